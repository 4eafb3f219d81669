// A frame of 200 unchanged texts of 40 characters, each with its own font handle as every widget has, drawn with
// the render system's RenderText (the layout cache answers, then the font's render setting, colour material, glyph
// texture and glyph buffer are bound and the quads drawn), against two baselines in the same run and on the same
// window, both drawing the very same quads (copied from the engine's glyph buffers) from one prepared vertex buffer:
// - BM_TextFramePlainGl, the fair one: plain OpenGL calls from a context of its own into the window's framebuffer:
//   program, buffers, texture and colour bound once, then one draw per text, then the swap. This is what the target
//   is measured against.
// - BM_TextFrameGpuLayer: the same through bare calls of the GPU layer (each one OpenGL call or two).
// The engine must also check each text against its cached layout and set its colour; an unchanged text is never
// laid out again, which the engine side checks after its run. Each side checks that its frame shows the texts
// before it is timed. Run with SDL_VIDEODRIVER=offscreen where there is no display; the ratio of the engine's CPU
// time per frame to the plain-GL baseline's is what counts. Run it from inside the source tree (a build folder) or
// name the demo data folder in QOR_DATA_DIR.
//
// The rich text box's append (BM_RichTextAppend against BM_RichTextLayoutOnce) is measured on the same render system:
// see the comment above those two.
#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "BenchSmoke.h"
#include "core/DebugLog.h"
#include "files/BaseGlobalFilesManager.h"
#include "font/BaseFontManager.h"
#include "font/Font.h"
#include "gpu/GpuDevice.h"
#include "gpu/GpuVertexDeclarations.h"
#include "guiext/GUIRichTextBox.h"
#include "render/RenderSystemWinClassic.h"
#include "render/TextureManagedInfo.h"
#include "resources/BaseResourcesManager.h"
#include "support/TempDir.h"
#include "window/WindowPlatform.h"

#include "BenchGl.h"

namespace
{

constexpr int kTexts = 200;
constexpr int kCharacters = 40;
constexpr int kSize = 512;
constexpr uint32_t kVertexBytes = 20;
constexpr uint32_t kColor = 0xFFFFFF00u;

std::filesystem::path FindDataDir()
{
    if (const char* dir = std::getenv("QOR_DATA_DIR"))
    {
        return dir;
    }
    std::error_code error;
    for (std::filesystem::path dir = std::filesystem::current_path(error); !dir.empty(); dir = dir.parent_path())
    {
        if (std::filesystem::exists(dir / "data/data/xml/BaseSettings_WinClassic.xml", error))
        {
            return dir / "data/data";
        }
        if (dir == dir.parent_path())
        {
            break;
        }
    }
    return "data/data";
}

const std::filesystem::path kDataDir = FindDataDir();

int64_t Procedure(qorplatform::WindowHandle, const qorplatform::SWindowMessage&)
{
    return 0;
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A bitmap font of the printable ASCII characters, 8 x 12 cells on an opaque white 256 x 256 texture.
void WriteFont(const qortest::TempDir& dir)
{
    std::string tga(18, '\0');
    tga[2] = 2;
    tga[13] = 1;
    tga[15] = 1;
    tga[16] = 32;
    tga[17] = 0x28;
    tga.append(256 * 256 * 4, '\xFF');
    std::string xml = R"(<Font Name="Bench" Width="256" Height="256" MaxH="12">)";
    for (int c = 32; c < 127; ++c)
    {
        const int i = c - 32;
        const std::string character = c == '"' ? "&quot;" : c == '&' ? "&amp;" : c == '<' ? "&lt;" : std::string(1, c);
        xml += "<Symbol Char=\"" + character + "\" x=\"" + std::to_string((i % 16) * 16) + "\" y=\"" +
               std::to_string((i / 16) * 16) + "\" w=\"7\" h=\"11\"/>";
    }
    xml += "</Font>";
    std::ofstream(dir / "bench.tga", std::ios::binary) << tga;
    std::ofstream(dir / "bench.xml", std::ios::binary) << xml;
}

struct SScene
{
    qorplatform::WindowHandle window = qorplatform::WindowHandle::None;
    qorcore::CRenderSystemWinClassic* rs = nullptr;
    qortest::TempDir dir;
    std::vector<std::unique_ptr<qorcore::CFont>> fonts;
    std::vector<std::wstring> texts;
    std::vector<qormath::Rect2<float>> rects;
    std::vector<float> data;
    std::vector<uint32_t> firstVertex;
    std::vector<uint32_t> vertexCount;

    // The baseline's own objects.
    std::shared_ptr<qorplatform::CGpuVertexShader> vertexShader;
    std::shared_ptr<qorplatform::CGpuPixelShader> pixelShader;
    std::shared_ptr<qorplatform::CGpuInputLayout> layout;
    std::shared_ptr<qorplatform::CGpuBuffer> vertexBuffer;
    std::shared_ptr<qorplatform::CGpuBuffer> transform;
    std::shared_ptr<qorplatform::CGpuBuffer> color;
    std::shared_ptr<qorplatform::CGpuTexture2D> baseTexture;
    std::shared_ptr<qorplatform::CGpuShaderResourceView> view;
    std::shared_ptr<qorplatform::CGpuSamplerState> sampler;
    std::shared_ptr<qorplatform::CGpuBlendState> blend;
    std::shared_ptr<qorplatform::CGpuDepthStencilState> depth;
    std::shared_ptr<qorplatform::CGpuRasterizerState> rasterizer;
    std::string error;

    bool Start()
    {
        qorcore::DestroyGlobalDebugLogs();
        qorcore::InitAllDebugSystemForConsole();
        qorplatform::CWindowPlatform* platform = qorplatform::GetWindowPlatform();
        platform->AddWindowClass(qorplatform::SWindowClass{"Text bench", 0, &Procedure});
        window = platform->NewWindow("Text bench", "bench", qorplatform::kStylePopup,
                                     qorplatform::SRect{0, 0, kSize, kSize}, qorplatform::WindowHandle::None);
        if (window == qorplatform::WindowHandle::None)
        {
            error = "no window (run with SDL_VIDEODRIVER=offscreen)";
            return false;
        }
        WriteFont(dir);
        qorfile::CBaseResourcesManager* resources = qorfile::CGlobalResourcesManagerGetInstance();
        resources->PushFolderResources(kDataDir.parent_path().wstring().c_str(), qorfile::RESOURCE_ALL);
        resources->PushFolderResources((kDataDir / "shaders").wstring().c_str(), qorfile::RESOURCE_SHADERS);
        resources->PushFolderResources(dir.Wide("").c_str(), qorfile::RESOURCE_ALL);

        rs = qorcore::CGlobalRenderSystemGetInstance2();
        qorcore::SDevInitParams params;
        params.iWidth = kSize;
        params.iHeight = kSize;
        params.iScreenOrientation = 1;
        if (!rs->Init(&window, params) ||
            !rs->LoadRenderSettingsFromXml(L"Data/XML/BaseSettings_WinClassic.xml", true) ||
            !rs->AddResourceFont(L"bench.tga", L"bench.xml", L"en", 1.0f, qorcore::TEXTURE_LOAD_NOW))
        {
            error = "render system init";
            return false;
        }
        rs->SetSyncInterval(false);
        // The game's reservations for glyph buffers, made at start-up before any font: the glyph buffers of all
        // handles share big buffers instead of one each.
        rs->AddInfoVertexBuffer(QOR_USAGE_DEFAULT, 258, 2500000);
        rs->AddInfoVertexBuffer(QOR_USAGE_REWRITTEN, 258, 2200000);
        const int32_t settings = rs->GetRenderSettingsID(L"MT_TEXTURE_ALPHA_COLOR_MODULATE");
        for (int i = 0; i < kTexts; ++i)
        {
            auto font = std::make_unique<qorcore::CFont>();
            if (!rs->CreateFontW(*font, L"Bench", false, kCharacters, 1))
            {
                error = "font handle";
                return false;
            }
            font->SetRenderSettingsID(settings);
            fonts.push_back(std::move(font));
            std::wstring text = L"Text " + std::to_wstring(i) + L": the quick brown fox jumps over the lazy dog";
            texts.push_back(text.substr(0, kCharacters));
            qormath::Rect2<float> rect;
            rect.left = static_cast<float>((i % 4) * 10);
            rect.top = static_cast<float>((i * 13) % (kSize - 16));
            rect.right = static_cast<float>(kSize);
            rect.bottom = static_cast<float>(kSize);
            rects.push_back(rect);
        }
        // One frame lays every text out; its quads become the baseline's vertex buffer.
        if (!EngineFrame())
        {
            error = "first frame";
            return false;
        }
        for (auto& font : fonts)
        {
            const uint32_t vertices = static_cast<uint32_t>(font->m_iCountDrawSymbols) * 6;
            void* bits = nullptr;
            if (vertices == 0 || !font->m_VertexBuffer.Lock(0, vertices * kVertexBytes, &bits, 0))
            {
                error = "glyph buffer";
                return false;
            }
            firstVertex.push_back(static_cast<uint32_t>(data.size() / 5));
            vertexCount.push_back(vertices);
            const float* floats = static_cast<const float*>(bits);
            data.insert(data.end(), floats, floats + vertices * 5);
            font->m_VertexBuffer.Unlock();
        }
        return MakeBaseline();
    }

    bool MakeBaseline()
    {
        using namespace qorplatform;
        CGpuDevice* device = rs->GetDevice();
        const std::string vsCode = ReadFile(kDataDir / "shaders/Tex_disablelight.cso");
        const std::string psCode = ReadFile(kDataDir / "shaders/ps_texture_colormodulate.cso");
        const SGpuVertexDeclaration* layoutDesc = FindGpuVertexDeclaration("XYZTex1");
        SGpuBufferDesc vertexDesc;
        vertexDesc.byteWidth = static_cast<uint32_t>(data.size() * sizeof(float));
        vertexDesc.bindFlags = kGpuBindVertexBuffer;
        // Pixels to clip space, transposed as the shaders read it: x' = 2x / W - 1, y' = 1 - 2y / H.
        const float mvp[16] = {2.0f / kSize, 0, 0, -1, 0, -2.0f / kSize, 0, 1, 0, 0, 1, 0, 0, 0, 0, 1};
        const float yellow[4] = {1, 1, 0, 1};
        SGpuBufferDesc constantDesc;
        constantDesc.bindFlags = kGpuBindConstantBuffer;
        constantDesc.byteWidth = sizeof(mvp);
        SGpuBufferDesc colorDesc = constantDesc;
        colorDesc.byteWidth = sizeof(yellow);
        std::vector<uint32_t> pixels(256 * 256, 0xFFFFFFFFu);
        SGpuTexture2DDesc textureDesc;
        textureDesc.width = 256;
        textureDesc.height = 256;
        textureDesc.format = EGpuFormat::B8G8R8A8Unorm;
        SGpuSubresourceData level{pixels.data(), 256 * 4};
        SGpuBlendDesc blendDesc;
        blendDesc.renderTarget[0].blendEnable = true;
        blendDesc.renderTarget[0].srcBlend = kGpuBlendSrcAlpha;
        blendDesc.renderTarget[0].destBlend = kGpuBlendInvSrcAlpha;
        SGpuDepthStencilDesc depthDesc;
        depthDesc.depthEnable = false;
        depthDesc.depthWriteMask = kGpuDepthWriteZero;
        SGpuRasterizerDesc rasterizerDesc;
        rasterizerDesc.cullMode = kGpuCullNone;
        if (layoutDesc == nullptr ||
            GpuFailed(device->CreateVertexShader(vsCode.data(), vsCode.size(), vertexShader)) ||
            GpuFailed(device->CreatePixelShader(psCode.data(), psCode.size(), pixelShader)) ||
            GpuFailed(device->CreateInputLayout(layoutDesc->elements.data(),
                                                static_cast<uint32_t>(layoutDesc->elements.size()), vsCode.data(),
                                                vsCode.size(), layout)) ||
            GpuFailed(device->CreateBuffer(vertexDesc, data.data(), vertexBuffer)) ||
            GpuFailed(device->CreateBuffer(constantDesc, mvp, transform)) ||
            GpuFailed(device->CreateBuffer(colorDesc, yellow, color)) ||
            GpuFailed(device->CreateTexture2D(textureDesc, &level, baseTexture)) ||
            GpuFailed(device->CreateShaderResourceView(baseTexture, view)) ||
            GpuFailed(device->CreateSamplerState(SGpuSamplerDesc(), sampler)) ||
            GpuFailed(device->CreateBlendState(blendDesc, blend)) ||
            GpuFailed(device->CreateDepthStencilState(depthDesc, depth)) ||
            GpuFailed(device->CreateRasterizerState(rasterizerDesc, rasterizer)))
        {
            error = "baseline resources: " + device->GetLastMessage();
            return false;
        }
        return true;
    }

    // What a game frame of labels asks of the render system: each widget draws its own unchanged text.
    bool EngineFrame()
    {
        rs->Clear();
        if (rs->BeginRender() != 1)
        {
            return false;
        }
        bool ok = true;
        for (int i = 0; i < kTexts; ++i)
        {
            ok = rs->RenderText(*fonts[i], 0, 0, rects[i], texts[i], false, kColor, 0, 1.0f) && ok;
        }
        return rs->EndRender() && ok;
    }

    bool BaselineFrame()
    {
        using namespace qorplatform;
        CGpuContext* context = rs->GetDeviceContext();
        const float clear[4] = {0, 0, 0, 1};
        context->ClearRenderTargetView(rs->GetRenderTargetView(), clear);
        context->ClearDepthStencilView(rs->GetDepthStencilView(), kGpuClearDepth, 1.0f, 0);
        context->OMSetRenderTargets(rs->GetRenderTargetView(), rs->GetDepthStencilView());
        context->RSSetViewports(1, &rs->GetViewport());
        context->OMSetBlendState(blend.get(), nullptr, 0xFFFFFFFFu);
        context->OMSetDepthStencilState(depth.get(), 0);
        context->RSSetState(rasterizer.get());
        context->VSSetShader(vertexShader.get());
        context->PSSetShader(pixelShader.get());
        CGpuBuffer* vsBuffers[3] = {transform.get(), nullptr, color.get()};
        context->VSSetConstantBuffers(0, 3, vsBuffers);
        CGpuShaderResourceView* views[1] = {view.get()};
        context->PSSetShaderResources(0, 1, views);
        CGpuSamplerState* samplers[1] = {sampler.get()};
        context->PSSetSamplers(0, 1, samplers);
        context->IASetInputLayout(layout.get());
        CGpuBuffer* buffers[1] = {vertexBuffer.get()};
        const uint32_t stride = kVertexBytes;
        const uint32_t offset = 0;
        context->IASetVertexBuffers(0, 1, buffers, &stride, &offset);
        context->IASetPrimitiveTopology(EGpuTopology::TriangleList);
        for (int i = 0; i < kTexts; ++i)
        {
            context->Draw(vertexCount[i], firstVertex[i]);
        }
        return !GpuFailed(rs->GetSwapChain()->Present(0, 0));
    }

    // The first glyph of the first text and of the last one are yellow; a corner far from every text is clear.
    bool TextDrawn()
    {
        std::vector<uint32_t> back(kSize * kSize);
        qorplatform::CGpuTexture2D* target = rs->GetRenderTargetView()->GetTexture();
        if (qorplatform::GpuFailed(rs->GetDeviceContext()->ReadTexture2D(target, 0, back.data(), kSize * 4)))
        {
            return false;
        }
        const auto at = [&](const qormath::Rect2<float>& rect)
        {
            const int x = static_cast<int>(rect.left) + 2;
            const int y = static_cast<int>(rect.top) + 4;
            return back[static_cast<size_t>(y * kSize + x)] & 0x00FFFFFFu;
        };
        const uint32_t outside = back[(kSize - 1) * kSize + kSize - 2] & 0x00FFFFFFu;
        return at(rects.front()) == 0x00FFFF00u && at(rects.back()) == 0x00FFFF00u && outside == 0;
    }

    void Refresh()
    {
        rs->GetDeviceContext()->ClearState();
        rs->GetDeviceContext()->RSSetViewports(1, &rs->GetViewport());
        for (int32_t position = 0; position < qorcore::kConstantBufferCount; ++position)
        {
            rs->SetConstantBufferStale(position);
        }
        rs->SetUpdateShaderConstants(true, true);
        rs->BindRenderSettings(fonts.front()->m_iRenderSettingsID, 0, false, false, true);
    }
};

// The plain-GL baseline: the engine's quads, shaders and colour, one draw a text.
bool StartPlainGl(SScene& scene, qorbench::SPlainGlQuads& plain, std::string& error)
{
    std::vector<uint32_t> pixels(256 * 256, 0xFFFFFFFFu);
    const float yellow[4] = {1, 1, 0, 1};
    for (int i = 0; i < kTexts; ++i)
    {
        plain.draws.emplace_back(static_cast<GLint>(scene.firstVertex[i]), static_cast<GLsizei>(scene.vertexCount[i]));
    }
    return plain.Start(scene.window, kSize, ReadFile(kDataDir / "shaders/Tex_disablelight.cso"),
                       ReadFile(kDataDir / "shaders/ps_texture_colormodulate.cso"), scene.data, yellow, 256, 256,
                       pixels.data(), error);
}

SScene* Scene(benchmark::State& state)
{
    return qorbench::KeptScene<SScene>(state);
}

void BM_TextFrameRenderSystem(benchmark::State& state)
{
    SScene* scene = Scene(state);
    if (scene == nullptr)
    {
        return;
    }
    scene->Refresh();
    if (!scene->EngineFrame() || !scene->TextDrawn())
    {
        state.SkipWithError("the render system drew no text");
        return;
    }
    for (auto _ : state)
    {
        if (!scene->EngineFrame())
        {
            state.SkipWithError("frame");
            return;
        }
    }
    // Every text kept its layout: none is marked for laying out again.
    for (const auto& font : scene->fonts)
    {
        if (font->m_bChange)
        {
            state.SkipWithError("a text was laid out again");
            return;
        }
    }
    state.counters["texts"] = kTexts;
}

void BM_TextFrameGpuLayer(benchmark::State& state)
{
    SScene* scene = Scene(state);
    if (scene == nullptr)
    {
        return;
    }
    scene->Refresh();
    if (!scene->BaselineFrame() || !scene->TextDrawn())
    {
        state.SkipWithError("the baseline drew no text");
        return;
    }
    for (auto _ : state)
    {
        if (!scene->BaselineFrame())
        {
            state.SkipWithError("frame");
            return;
        }
    }
    state.counters["texts"] = kTexts;
}

void BM_TextFramePlainGl(benchmark::State& state)
{
    SScene* scene = Scene(state);
    // The first glyph of the first text and of the last one are yellow; a corner far from every text is clear.
    const auto drawn = [scene](const std::function<uint32_t(int, int)>& at)
    {
        const auto glyph = [&at](const qormath::Rect2<float>& rect)
        { return at(static_cast<int>(rect.left) + 2, static_cast<int>(rect.top) + 4); };
        return glyph(scene->rects.front()) == 0x00FFFF00u && glyph(scene->rects.back()) == 0x00FFFF00u &&
               at(kSize - 2, kSize - 1) == 0;
    };
    qorbench::RunPlainGlQuads<SScene>(state, scene, &StartPlainGl, drawn, "text");
    state.counters["texts"] = kTexts;
}

// A rich text box filled with 2,000 blocks (1,000 lines of a run and a hard line break each) in a wrapping
// multi-line box of 24 lines: appended one line at a time (a run, then a line break), each append laid out
// as the box does it (BM_RichTextAppend), against the same blocks added without a layout and laid out once
// (BM_RichTextLayoutOnce, the baseline). Both end in the same lines, which each side checks.
constexpr int kRichLines = 1000;

class CBenchRichTextBox : public qorgame::CGUIRichTextBox
{
public:
    using CGUIRichTextBox::AppendBlock;
    using CGUIRichTextBox::AppendNewLine;
};

std::unique_ptr<CBenchRichTextBox> RichTextBox(qorgame::CBaseTextBlockStyle& style)
{
    TiXmlDocument document;
    document.Parse(R"(<RichTextBox Name="log"><BaseProperty><TriggerMouse3D><Rect x="0" y="0" w="400" h="288"/>
        </TriggerMouse3D></BaseProperty><Style Name="s"><DefFont Name="Bench"/></Style>
        <Properties MultiLine="true" WordWrap="true" Editable="false" HOrientation="LEFT" VOrientation="TOP"/>
        </RichTextBox>)");
    auto box = std::make_unique<CBenchRichTextBox>();
    if (!box->Load(document.RootElement(), 0u))
    {
        return nullptr;
    }
    style = box->GetDefStyle();
    return box;
}

std::wstring RichLine(int i)
{
    return L"Line " + std::to_wstring(i) + L": the quick brown fox jumps";
}

// Empty when the box holds every line and shows the first page; else what it holds.
std::string RichTextCheck(const qorgame::CGUIRichTextBox& box)
{
    if (box.GetBlocksCount() == 2 * kRichLines && box.GetLinesCount() == kRichLines && box.GetFirstVisibleLine() == 0 &&
        box.GetLastVisibleLine() > 0)
    {
        return "";
    }
    return std::to_string(box.GetBlocksCount()) + " blocks, " + std::to_string(box.GetLinesCount()) +
           " lines, last shown " + std::to_string(box.GetLastVisibleLine());
}

void BM_RichTextAppend(benchmark::State& state)
{
    if (Scene(state) == nullptr)
    {
        return;
    }
    for (auto _ : state)
    {
        qorgame::CBaseTextBlockStyle style;
        auto box = RichTextBox(style);
        if (!box)
        {
            state.SkipWithError("rich text box");
            return;
        }
        for (int i = 0; i < kRichLines; ++i)
        {
            box->AppendText(RichLine(i).c_str(), style);
            box->AppendNewLine();
        }
        const std::string check = RichTextCheck(*box);
        if (!check.empty())
        {
            state.SkipWithError(("the appended lines: " + check).c_str());
            return;
        }
    }
    state.counters["blocks"] = 2 * kRichLines;
}

void BM_RichTextLayoutOnce(benchmark::State& state)
{
    if (Scene(state) == nullptr)
    {
        return;
    }
    for (auto _ : state)
    {
        qorgame::CBaseTextBlockStyle style;
        auto box = RichTextBox(style);
        if (!box)
        {
            state.SkipWithError("rich text box");
            return;
        }
        for (int i = 0; i < kRichLines; ++i)
        {
            auto run = std::make_unique<qorgame::CTextBlockBase>(L"", style);
            run->SetText(RichLine(i));
            box->AppendBlock(std::move(run), false);
            box->AppendNewLine(false);
        }
        box->ReInit();
        const std::string check = RichTextCheck(*box);
        if (!check.empty())
        {
            state.SkipWithError(("the lines laid out: " + check).c_str());
            return;
        }
    }
    state.counters["blocks"] = 2 * kRichLines;
}

BENCHMARK(BM_TextFramePlainGl)->Unit(benchmark::kMicrosecond)->MinTime(qorbench::MinTime(1.0));
BENCHMARK(BM_TextFrameGpuLayer)->Unit(benchmark::kMicrosecond)->MinTime(qorbench::MinTime(1.0));
BENCHMARK(BM_TextFrameRenderSystem)->Unit(benchmark::kMicrosecond)->MinTime(qorbench::MinTime(1.0));
BENCHMARK(BM_RichTextLayoutOnce)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RichTextAppend)->Unit(benchmark::kMillisecond);

} // namespace
