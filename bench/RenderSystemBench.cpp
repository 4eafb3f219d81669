// A frame of 2,000 sprites (two triangles each, one texture, one render setting) drawn through the render system,
// against two baselines in the same run and on the same window:
// - BM_SpriteFramePlainGl, the fair one: the same vertices, shaders and texture drawn with plain OpenGL calls into
//   the window's own framebuffer, from a context of its own (so neither side sees the other's state): program,
//   buffers and texture bound once, then one draw per sprite, then the swap. This is what the target is measured
//   against.
// - BM_SpriteFrameGpuLayer: the same through bare calls of the GPU layer (each one OpenGL call or two), which shows
//   what the layer costs by itself and what the render system adds above it.
// Each side checks that its frame shows the sprites before it is timed. Run with SDL_VIDEODRIVER=offscreen where
// there is no display; the ratio of the engine's CPU time per frame to the plain-GL baseline's is what counts. Run
// it from inside the source tree (a build folder) or name the demo data folder in QOR_DATA_DIR.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "BenchSmoke.h"
#include "core/DebugLog.h"
#include "files/BaseGlobalFilesManager.h"
#include "gpu/GpuDevice.h"
#include "gpu/GpuVertexDeclarations.h"
#include "render/RenderSystemWinClassic.h"
#include "render/Texture.h"
#include "render/VertexBuffer.h"
#include "resources/BaseResourcesManager.h"
#include "window/WindowPlatform.h"

#include "BenchGl.h"

namespace
{

constexpr int kSprites = 2000;
constexpr int kSize = 256;
constexpr int kSpriteSide = 8;
constexpr uint32_t kVertexBytes = 20;

// The demo data: $QOR_DATA_DIR, else the first "data/data" folder with the render settings from the working folder up
// (the benchmark runs from a build folder inside the source tree).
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

// The engine and the baseline on one window and one device.
struct SScene
{
    qorplatform::WindowHandle window = qorplatform::WindowHandle::None;
    qorcore::CRenderSystemWinClassic* rs = nullptr;
    qorcore::CTexture texture;
    qorcore::CVertexBuffer vertices;
    int32_t settings = -1;
    int32_t declaration = -1;
    std::vector<float> data;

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
        platform->AddWindowClass(qorplatform::SWindowClass{"Render system bench", 0, &Procedure});
        window = platform->NewWindow("Render system bench", "bench", qorplatform::kStylePopup,
                                     qorplatform::SRect{0, 0, kSize, kSize}, qorplatform::WindowHandle::None);
        if (window == qorplatform::WindowHandle::None)
        {
            error = "no window (run with SDL_VIDEODRIVER=offscreen)";
            return false;
        }
        // The demo data as the game finds it: "Data/XML/..." and the shaders by file name.
        qorfile::CBaseResourcesManager* resources = qorfile::CGlobalResourcesManagerGetInstance();
        resources->PushFolderResources(kDataDir.parent_path().wstring().c_str(), qorfile::RESOURCE_ALL);
        resources->PushFolderResources((kDataDir / "shaders").wstring().c_str(), qorfile::RESOURCE_SHADERS);

        rs = qorcore::CGlobalRenderSystemGetInstance2();
        qorcore::SDevInitParams params;
        params.iWidth = kSize;
        params.iHeight = kSize;
        params.iScreenOrientation = 1;
        if (!rs->Init(&window, params) || !rs->LoadRenderSettingsFromXml(L"Data/XML/BaseSettings_WinClassic.xml", true))
        {
            error = "render system init";
            return false;
        }
        rs->SetSyncInterval(false);
        std::vector<uint32_t> pixels(16 * 16, 0xFFFF8040u);
        // A plain source-alpha blend without depth, as the baseline draws (the overlay settings "2" add instead).
        settings = rs->GetRenderSettingsID(L"MT_TEXTURE_ALPHA_OVERLAY");
        declaration = rs->GetDeclarationID(L"XYZTex1");
        for (int i = 0; i < kSprites; ++i)
        {
            const float x = static_cast<float>((i * 7) % (kSize - kSpriteSide));
            const float y = static_cast<float>((i * 13) % (kSize - kSpriteSide));
            const float r = x + kSpriteSide;
            const float b = y + kSpriteSide;
            const float quad[30] = {x, y, 0.5f, 0, 0, r, y, 0.5f, 1, 0, r, b, 0.5f, 1, 1,
                                    x, y, 0.5f, 0, 0, r, b, 0.5f, 1, 1, x, b, 0.5f, 0, 1};
            data.insert(data.end(), quad, quad + 30);
        }
        const uint32_t bytes = static_cast<uint32_t>(data.size() * sizeof(float));
        if (settings < 0 || declaration < 0 ||
            !rs->CreateTexture(texture, 16, 16, qorcore::QOR_IMAGE_FORMAT_B8G8R8A8, pixels.data(), QOR_USAGE_DEFAULT,
                               false, false) ||
            !rs->CreateVertexBuffer(bytes, kVertexBytes, QOR_USAGE_DEFAULT, 0, data.data(), vertices))
        {
            error = "engine resources";
            return false;
        }
        if (!MakeBaseline(pixels))
        {
            return false;
        }
        return true;
    }

    // The first and last sprites' middles have the texture's colour (B 0x40, G 0x80, R 0xFF), the corner outside the
    // clear one.
    bool SpriteDrawn()
    {
        std::vector<uint32_t> back(kSize * kSize);
        qorplatform::CGpuTexture2D* target = rs->GetRenderTargetView()->GetTexture();
        if (qorplatform::GpuFailed(rs->GetDeviceContext()->ReadTexture2D(target, 0, back.data(), kSize * 4)))
        {
            return false;
        }
        const int last = kSprites - 1;
        const int lastX = (last * 7) % (kSize - kSpriteSide) + kSpriteSide / 2;
        const int lastY = (last * 13) % (kSize - kSpriteSide) + kSpriteSide / 2;
        const uint32_t first = back[4 * kSize + 4] & 0x00FFFFFFu;
        const uint32_t final = back[lastY * kSize + lastX] & 0x00FFFFFFu;
        const uint32_t outside = back[(kSize - 1) * kSize + 1] & 0x00FFFFFFu;
        return first == 0x00FF8040u && final == 0x00FF8040u && outside == 0;
    }

    bool MakeBaseline(const std::vector<uint32_t>& pixels)
    {
        using namespace qorplatform;
        CGpuDevice* device = rs->GetDevice();
        const std::string vsCode = ReadFile(kDataDir / "shaders/Tex_disablelight.cso");
        const std::string psCode = ReadFile(kDataDir / "shaders/ps_texture.cso");
        const SGpuVertexDeclaration* layoutDesc = FindGpuVertexDeclaration("XYZTex1");
        SGpuBufferDesc vertexDesc;
        vertexDesc.byteWidth = static_cast<uint32_t>(data.size() * sizeof(float));
        vertexDesc.bindFlags = kGpuBindVertexBuffer;
        // Pixels to clip space, transposed as the shaders read it: x' = 2x / W - 1, y' = 1 - 2y / H.
        const float mvp[16] = {2.0f / kSize, 0, 0, -1, 0, -2.0f / kSize, 0, 1, 0, 0, 1, 0, 0, 0, 0, 1};
        const float white[4] = {1, 1, 1, 1};
        SGpuBufferDesc constantDesc;
        constantDesc.bindFlags = kGpuBindConstantBuffer;
        constantDesc.byteWidth = sizeof(mvp);
        SGpuBufferDesc colorDesc = constantDesc;
        colorDesc.byteWidth = sizeof(white);
        SGpuTexture2DDesc textureDesc;
        textureDesc.width = 16;
        textureDesc.height = 16;
        textureDesc.format = EGpuFormat::B8G8R8A8Unorm;
        SGpuSubresourceData level{pixels.data(), 16 * 4};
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
            GpuFailed(device->CreateBuffer(colorDesc, white, color)) ||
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

    // What a game frame of sprites asks of the render system: each sprite binds its setting, texture, layout and
    // vertices and draws two triangles; the managers skip what is already bound.
    bool EngineFrame()
    {
        rs->Clear();
        if (rs->BeginRender() != 1)
        {
            return false;
        }
        rs->Begin2DDraw(false);
        for (int i = 0; i < kSprites; ++i)
        {
            rs->BindRenderSettings(settings, 0, false, false, false);
            rs->BindTexture(0, texture);
            rs->BindDeclaration(declaration);
            rs->SetVertexBuffer(0, vertices, 0);
            rs->DrawPrimitive(QOR_PT_TRIANGLELIST, static_cast<uint32_t>(i * 6), 2);
        }
        rs->End2DDraw(false);
        return rs->EndRender();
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
        for (int i = 0; i < kSprites; ++i)
        {
            context->Draw(6, static_cast<uint32_t>(i * 6));
        }
        return !GpuFailed(rs->GetSwapChain()->Present(0, 0));
    }

    // Between the two the context goes back to its defaults, and the engine forgets what it had bound there: its
    // setting and constants go on the context again at its next draw.
    void Refresh()
    {
        rs->GetDeviceContext()->ClearState();
        rs->GetDeviceContext()->RSSetViewports(1, &rs->GetViewport());
        for (int32_t position = 0; position < qorcore::kConstantBufferCount; ++position)
        {
            rs->SetConstantBufferStale(position);
        }
        rs->SetUpdateShaderConstants(true, true);
        rs->BindRenderSettings(settings, 0, false, false, true);
    }
};

// The plain-GL baseline: the same vertices, shaders and texture, one draw a sprite.
bool StartPlainGl(SScene& scene, qorbench::SPlainGlQuads& plain, std::string& error)
{
    std::vector<uint32_t> pixels(16 * 16, 0xFFFF8040u);
    const float white[4] = {1, 1, 1, 1};
    for (int i = 0; i < kSprites; ++i)
    {
        plain.draws.emplace_back(i * 6, 6);
    }
    return plain.Start(scene.window, kSize, ReadFile(kDataDir / "shaders/Tex_disablelight.cso"),
                       ReadFile(kDataDir / "shaders/ps_texture.cso"), scene.data, white, 16, 16, pixels.data(), error);
}

// The first and last sprites' middles have the texture's colour, the corner outside the clear one.
bool PlainSpritesDrawn(const std::function<uint32_t(int, int)>& at)
{
    const int last = kSprites - 1;
    return at(4, 4) == 0x00FF8040u &&
           at((last * 7) % (kSize - kSpriteSide) + kSpriteSide / 2,
              (last * 13) % (kSize - kSpriteSide) + kSpriteSide / 2) == 0x00FF8040u &&
           at(1, kSize - 1) == 0;
}

SScene* Scene(benchmark::State& state)
{
    return qorbench::KeptScene<SScene>(state);
}

void BM_SpriteFrameRenderSystem(benchmark::State& state)
{
    SScene* scene = Scene(state);
    if (scene == nullptr)
    {
        return;
    }
    // Both draw the same picture, or the comparison means nothing.
    scene->Refresh();
    if (!scene->EngineFrame() || !scene->SpriteDrawn())
    {
        state.SkipWithError("the render system drew no sprite");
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
    state.counters["draws"] = kSprites;
}

void BM_SpriteFrameGpuLayer(benchmark::State& state)
{
    SScene* scene = Scene(state);
    if (scene == nullptr)
    {
        return;
    }
    scene->Refresh();
    if (!scene->BaselineFrame() || !scene->SpriteDrawn())
    {
        state.SkipWithError("the baseline drew no sprite");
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
    state.counters["draws"] = kSprites;
}

void BM_SpriteFramePlainGl(benchmark::State& state)
{
    qorbench::RunPlainGlQuads<SScene>(state, Scene(state), &StartPlainGl, &PlainSpritesDrawn, "sprite");
    state.counters["draws"] = kSprites;
}

BENCHMARK(BM_SpriteFramePlainGl)->Unit(benchmark::kMicrosecond)->MinTime(qorbench::MinTime(1.0));
BENCHMARK(BM_SpriteFrameGpuLayer)->Unit(benchmark::kMicrosecond)->MinTime(qorbench::MinTime(1.0));
BENCHMARK(BM_SpriteFrameRenderSystem)->Unit(benchmark::kMicrosecond)->MinTime(qorbench::MinTime(1.0));

} // namespace
