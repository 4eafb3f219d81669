// The texture manager and the render settings of this platform drawing off screen with the demo game's settings
// file and shaders: textures decoded from files made by the tests, drawn through the settings the engine names,
// read back with a tolerance.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/DebugLog.h"
#include "files/BaseGlobalFilesManager.h"
#include "gpu/GpuDevice.h"
#include "gpu/GpuVertexDeclarations.h"
#include "render/RenderSettingsManagerWinClassic.h"
#include "render/RenderSystemLink.h"
#include "render/TextureManagerWinClassic.h"
#include "resources/BaseResourcesManager.h"
#include "support/GlTestWindow.h"
#include "support/DemoGame.h"
#include "support/TempDir.h"
#include "window/WindowPlatform.h"

using namespace qorcore;
using namespace qorplatform;

namespace
{

constexpr uint32_t kSize = 64;

using qortest::SPixel;

::testing::AssertionResult Near(SPixel actual, SPixel expected)
{
    return qortest::Near(actual, expected, 3);
}

// The render system as the platform managers see it: a GPU device on the test window and its context, with the
// stale constant buffers noted.
class CGlRenderLink : public CRenderSystemLink
{
public:
    CGpuDevice* GetDevice() override { return device.get(); }
    CGpuContext* GetDeviceContext() override { return context.get(); }
    void SetConstantBufferStale(int32_t position) override { stale.push_back(position); }

    std::shared_ptr<CGpuSwapChain> swapChain;
    std::shared_ptr<CGpuDevice> device;
    std::shared_ptr<CGpuContext> context;
    std::vector<int32_t> stale;

    static CGlRenderLink* s_pCurrent;
    static CRenderSystemLink* Accessor() { return s_pCurrent; }
};

CGlRenderLink* CGlRenderLink::s_pCurrent = nullptr;

// The engine's settings file and shaders as the game finds them: a root folder holding "data".
class RenderGl : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { qortest::OpenHiddenWindow("Render gl test", "render", kSize, kSize, s_Window); }
    static void TearDownTestSuite() { qortest::CloseHiddenWindow("Render gl test", s_Window); }

    void SetUp() override
    {
        DestroyGlobalDebugLogs();
        InitAllDebugSystemForConsole();
        qortest::MountDemoGame(dir);
        std::filesystem::create_directories(dir / "textures");
        qorfile::CGlobalResourcesManagerGetInstance()->PushFolderResources(dir.Wide("textures").c_str(),
                                                                           qorfile::RESOURCE_TEXTURE);
        CGlRenderLink::s_pCurrent = &link;
        SetRenderSystemLinkAccessor(&CGlRenderLink::Accessor);
        CreateDevice();
        textures = std::make_unique<CTextureManagerWinClassic>();
        settings = std::make_unique<CRenderSettingsManagerWinClassic>();
    }
    void TearDown() override
    {
        settings.reset();
        textures.reset();
        if (link.context)
        {
            link.context->ClearState();
        }
        ReleaseDeviceObjects();
        link.context.reset();
        link.device.reset();
        link.swapChain.reset();
        SetRenderSystemLinkAccessor(nullptr);
        CGlRenderLink::s_pCurrent = nullptr;
        qorfile::GlobalResourcesManagerDestroy();
        qorfile::GlobalFilesManagerDestroy();
        DestroyGlobalDebugLogs();
    }

    void ReleaseDeviceObjects()
    {
        layout.reset();
        vertices.reset();
        for (auto& buffer : constants)
        {
            buffer.reset();
        }
        target.reset();
        depth.reset();
        backBuffer.reset();
    }

    void CreateDevice()
    {
        SGpuSwapChainDesc desc;
        desc.width = kSize;
        desc.height = kSize;
        desc.window = s_Window;
        ASSERT_EQ(GetGpuPlatform()->CreateDeviceAndSwapChain(EGpuDriverType::Software, desc, link.swapChain,
                                                             link.device, link.context),
                  kGpuOk);
        ASSERT_EQ(link.swapChain->GetBuffer(0, backBuffer), kGpuOk);
        ASSERT_EQ(link.device->CreateRenderTargetView(backBuffer, target), kGpuOk);
        SGpuTexture2DDesc depthDesc;
        depthDesc.width = kSize;
        depthDesc.height = kSize;
        depthDesc.format = EGpuFormat::D24UnormS8Uint;
        depthDesc.bindFlags = kGpuBindDepthStencil;
        std::shared_ptr<CGpuTexture2D> depthTexture;
        ASSERT_EQ(link.device->CreateTexture2D(depthDesc, nullptr, depthTexture), kGpuOk);
        ASSERT_EQ(link.device->CreateDepthStencilView(depthTexture, depth), kGpuOk);
        link.context->OMSetRenderTargets(target.get(), depth.get());
        SGpuViewport viewport;
        viewport.width = kSize;
        viewport.height = kSize;
        link.context->RSSetViewports(1, &viewport);

        // The constant buffers a draw of these tests reads, by the render system's index: the identity transform
        // and a white material.
        const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        const float white[8] = {1, 1, 1, 1, 1, 1, 1, 1};
        const float zero[80] = {};
        for (int32_t index = 1; index <= 8; ++index)
        {
            const uint32_t bytes = index == 1 || index == 3   ? 64
                                   : index == 2               ? 192
                                   : index == 5 || index == 6 ? 32
                                                              : 16;
            const void* data = (index == 1 || index == 3) ? identity : (index >= 4 && index <= 6) ? white : zero;
            SGpuBufferDesc bufferDesc;
            bufferDesc.byteWidth = bytes;
            bufferDesc.bindFlags = kGpuBindConstantBuffer;
            ASSERT_EQ(link.device->CreateBuffer(bufferDesc, index == 2 ? nullptr : data, constants[index]), kGpuOk);
        }
        SGpuBufferDesc transformDesc;
        transformDesc.byteWidth = 80;
        transformDesc.bindFlags = kGpuBindConstantBuffer;
        std::vector<float> transform(identity, identity + 16);
        transform.resize(20, 0.0f);
        ASSERT_EQ(link.device->CreateBuffer(transformDesc, transform.data(), constants[20]), kGpuOk);

        // The "XYZTex1" layout, made from its declaration shader as the vertex-buffer manager does.
        const std::string code = qortest::ReadFileBytes(qortest::DemoDataDir() + "/shaders/VD_XYZTex1.cso");
        const SGpuVertexDeclaration* declaration = FindGpuVertexDeclaration("XYZTex1");
        ASSERT_NE(declaration, nullptr);
        ASSERT_EQ(link.device->CreateInputLayout(declaration->elements.data(),
                                                 static_cast<uint32_t>(declaration->elements.size()), code.data(),
                                                 code.size(), layout),
                  kGpuOk)
            << link.device->GetLastMessage();
    }

    bool LoadDemoSettings() { return settings->LoadSettingsFromXml(L"Data/XML/BaseSettings_WinClassic.xml", true); }

    void Clear(float r, float g, float b)
    {
        const float color[4] = {r, g, b, 1.0f};
        link.context->ClearRenderTargetView(target.get(), color);
        link.context->ClearDepthStencilView(depth.get(), kGpuClearDepth | kGpuClearStencil, 1.0f, 0);
    }

    // A quad over the rectangle (clip space, clockwise on the screen) with the whole texture, drawn with the named
    // setting as a draw of the render system would: textures, settings, constants, then the vertices.
    void DrawQuad(const wchar_t* setting, float left, float top, float right, float bottom, bool alpha = false)
    {
        ASSERT_TRUE(settings->BindRenderSettings(settings->GetRenderSettingsID(setting), 0, alpha, false, false));
        textures->PreDraw(info, false);
        settings->PreDraw(info, false);
        ASSERT_NE(info.pVertexShader, nullptr);
        ASSERT_NE(info.pPixelShader, nullptr);
        for (const SShaderConstantSlot& slot : info.pVertexShader->ConstantSlots)
        {
            CGpuBuffer* buffer = constants[slot.iIndex].get();
            link.context->VSSetConstantBuffers(static_cast<uint32_t>(slot.iSlot), 1, &buffer);
        }
        for (const SShaderConstantSlot& slot : info.pPixelShader->ConstantSlots)
        {
            CGpuBuffer* buffer = constants[slot.iIndex].get();
            link.context->PSSetConstantBuffers(static_cast<uint32_t>(slot.iSlot), 1, &buffer);
        }
        const float z = 0.5f;
        const float quad[] = {left, top, z, 0, 0, right, top,    z, 1, 0, right, bottom, z, 1, 1,
                              left, top, z, 0, 0, right, bottom, z, 1, 1, left,  bottom, z, 0, 1};
        SGpuBufferDesc desc;
        desc.byteWidth = sizeof(quad);
        desc.bindFlags = kGpuBindVertexBuffer;
        ASSERT_EQ(link.device->CreateBuffer(desc, quad, vertices), kGpuOk);
        CGpuBuffer* raw = vertices.get();
        const uint32_t stride = 20, offset = 0;
        link.context->IASetInputLayout(layout.get());
        link.context->IASetVertexBuffers(0, 1, &raw, &stride, &offset);
        link.context->IASetPrimitiveTopology(EGpuTopology::TriangleList);
        link.context->Draw(6, 0);
        EXPECT_EQ(link.device->GetLastMessage(), "");
    }

    std::vector<SPixel> ReadBack()
    {
        std::vector<SPixel> pixels(kSize * kSize);
        EXPECT_EQ(link.context->ReadTexture2D(backBuffer.get(), 0, pixels.data(), kSize * 4), kGpuOk);
        return pixels;
    }
    static SPixel At(const std::vector<SPixel>& pixels, uint32_t x, uint32_t y) { return pixels[y * kSize + x]; }

    // A 16 x 16 TGA in four flat quarters: opaque red, half-transparent green, opaque white, transparent black.
    std::string QuarterTga()
    {
        std::string bytes(18, '\0');
        bytes[2] = 2;
        bytes[12] = 16;
        bytes[14] = 16;
        bytes[16] = 32;
        bytes[17] = 0x20;
        for (int y = 0; y < 16; ++y)
        {
            for (int x = 0; x < 16; ++x)
            {
                const bool right = x >= 8;
                const bool bottom = y >= 8;
                const char* pixel = !bottom ? (right ? "\x00\xFF\x00\x80" : "\x00\x00\xFF\xFF")
                                            : (right ? "\x00\x00\x00\x00" : "\xFF\xFF\xFF\xFF");
                bytes.append(pixel, 4);
            }
        }
        return bytes;
    }

    static WindowHandle s_Window;
    qortest::TempDir dir;
    CGlRenderLink link;
    std::unique_ptr<CTextureManagerWinClassic> textures;
    std::unique_ptr<CRenderSettingsManagerWinClassic> settings;
    SPreDrawInfo info;
    std::shared_ptr<CGpuTexture2D> backBuffer;
    std::shared_ptr<CGpuRenderTargetView> target;
    std::shared_ptr<CGpuDepthStencilView> depth;
    std::shared_ptr<CGpuInputLayout> layout;
    std::shared_ptr<CGpuBuffer> vertices;
    std::shared_ptr<CGpuBuffer> constants[28];
};

WindowHandle RenderGl::s_Window = WindowHandle::None;

const SPixel kBlue{255, 0, 0, 255};

} // namespace

TEST_F(RenderGl, DemoSettingsDefineEveryNameTheEngineBindsWithItsTwin)
{
    ::testing::internal::CaptureStdout();
    const bool loaded = LoadDemoSettings();
    const std::string log = ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(log, "") << "every shader compiles and every name resolves";
    EXPECT_FALSE(settings->IsEmptyListShaders());
    for (const wchar_t* name : {L"MT_TEXTURE_ALPHA",
                                L"MT_TEXTURE_SOLID",
                                L"MT_TEXTURE_SOLID_ALPHA_DIFFUSE",
                                L"MT_DIFFUSE_ALPHA",
                                L"MT_DIFFUSE_SOLID",
                                L"MT_TEXTURE_ALPHA_OVERLAY2",
                                L"MT_TEXTURE_ALPHA_OVERLAY2_Z",
                                L"MT_TEXTURE_ALPHA_COLOR_MODULATE",
                                L"MT_TRUNCATE_ALPHA2",
                                L"MT_TRUNCATE_ALPHA",
                                L"MT_RENDER_RECT",
                                L"MT_MOUSE_CURSOR",
                                L"MT_MISLYA",
                                L"MT_DIFFUSE_ALPHA_3D_C",
                                L"MT_PARTICLE",
                                L"MT_PARTICLE_OVERLAY",
                                L"MT_PARTICLE_TEX_COLOR",
                                L"MT_PARTICLE_TEX_COLOR_OVERLAY",
                                L"MT_FIRE",
                                L"MT_LUCHI_PIL",
                                L"MT_STRUYA",
                                L"MT_PARTICLE_GAME",
                                L"MT_TEXTURE_ALPHA_LOGO",
                                L"MT_TEXTURE_ALPHA_OVERLAY",
                                L"MT_TEXTURE_ALPHA_SECONDTEX_MULTALPHA"})
    {
        const int32_t id = settings->GetRenderSettingsID(name);
        ASSERT_GE(id, 0) << "missing setting";
        EXPECT_EQ(settings->GetRenderSettingsID(std::wstring(name) + L"_SR_SMOOTH"), id + 1);
        CRenderSettingsWinClassic* setting = settings->GetSettings(id);
        EXPECT_NE(setting->m_VertexShaderGroup, nullptr);
        EXPECT_NE(setting->m_PixelShaderMap, nullptr);
    }
}

TEST_F(RenderGl, EveryDemoSettingLinksAndDraws)
{
    ASSERT_TRUE(LoadDemoSettings());
    std::vector<uint8_t> white(16 * 16 * 4, 0xFF);
    CTexture texture;
    ASSERT_TRUE(textures->CreateTexture(texture, 16, 16, QOR_IMAGE_FORMAT_B8G8R8A8, white.data(), QOR_USAGE_DEFAULT,
                                        false, false));
    ASSERT_TRUE(textures->BindTexture(0, texture));
    ASSERT_TRUE(textures->BindTexture(1, texture));
    for (int32_t id = 0; id < static_cast<int32_t>(settings->GetCountRenderSettings()); ++id)
    {
        wchar_t name[128] = {};
        ASSERT_TRUE(settings->GetNameRenderSettings(id, name, 128));
        SCOPED_TRACE(std::string(name, name + std::wcslen(name)));
        // Every variant of its vertex shader group, with either pixel shader of its map.
        for (int32_t lights : {0, 1})
        {
            info.iCountLights = lights;
            for (bool blend : {false, true})
            {
                settings->SetEnableVertexBlend(blend);
                DrawQuad(name, -1, 1, 1, -1, false);
                DrawQuad(name, -1, 1, 1, -1, true);
            }
        }
    }
}

TEST_F(RenderGl, TexturedQuadIsAlphaBlendedOverTheTarget)
{
    ASSERT_TRUE(LoadDemoSettings());
    qortest::WriteFileBytes(dir / "textures/quarters.tga", QuarterTga());
    CTexture texture;
    ASSERT_TRUE(textures->CreateTextureFromFile(L"quarters.tga", texture, TEXTURE_LOAD_NOW, QOR_USAGE_DEFAULT));
    ASSERT_TRUE(textures->BindTexture(0, texture));
    Clear(0, 0, 1);
    // The quad covers the left half of the target; the right half keeps the clear colour.
    DrawQuad(L"MT_TEXTURE_ALPHA", -1, 1, 0, -1);
    const std::vector<SPixel> pixels = ReadBack();
    EXPECT_TRUE(Near(At(pixels, 8, 8), SPixel{0, 0, 255, 255}));
    // Half-transparent green over blue. The alpha channel is not blended (source one, destination zero): it takes
    // the texel's alpha.
    EXPECT_TRUE(Near(At(pixels, 24, 8), SPixel{127, 128, 0, 128}));
    EXPECT_TRUE(Near(At(pixels, 8, 56), SPixel{255, 255, 255, 255}));
    // Transparent texels leave the target's colour as it was.
    EXPECT_TRUE(Near(At(pixels, 24, 56), SPixel{255, 0, 0, 0}));
    EXPECT_TRUE(Near(At(pixels, 48, 30), kBlue));

    // Truncated drawing drops what is below half alpha instead of blending it.
    Clear(0, 0, 1);
    DrawQuad(L"MT_TRUNCATE_ALPHA2", -1, 1, 1, -1);
    const std::vector<SPixel> truncated = ReadBack();
    EXPECT_TRUE(Near(At(truncated, 16, 16), SPixel{0, 0, 255, 255}));
    EXPECT_TRUE(Near(At(truncated, 48, 16), SPixel{0, 255, 0, 128}, 3) ||
                Near(At(truncated, 48, 16), SPixel{0, 255, 0, 255}));
    EXPECT_TRUE(Near(At(truncated, 48, 48), kBlue));
}

TEST_F(RenderGl, SolidTexturesIgnoreTheirFourthByte)
{
    ASSERT_TRUE(LoadDemoSettings());
    std::vector<uint8_t> gray(8 * 8 * 4, 0x40);
    CTexture solid;
    ASSERT_TRUE(
        textures->CreateTexture(solid, 8, 8, QOR_IMAGE_FORMAT_B8G8R8X8, gray.data(), QOR_USAGE_DEFAULT, false, true));
    ASSERT_TRUE(textures->BindTexture(0, solid));
    Clear(1, 0, 0);
    DrawQuad(L"MT_TEXTURE_SOLID", -1, 1, 1, -1);
    EXPECT_TRUE(Near(At(ReadBack(), 32, 32), SPixel{0x40, 0x40, 0x40, 255}));
}

TEST_F(RenderGl, TexturesAndSettingsSurviveADeviceLoss)
{
    ASSERT_TRUE(LoadDemoSettings());
    std::vector<uint8_t> pixels(8 * 8 * 4);
    for (size_t i = 0; i < pixels.size(); i += 4)
    {
        pixels[i] = 0;
        pixels[i + 1] = 200;
        pixels[i + 2] = 100;
        pixels[i + 3] = 255;
    }
    CTexture made;
    ASSERT_TRUE(
        textures->CreateTexture(made, 8, 8, QOR_IMAGE_FORMAT_B8G8R8A8, pixels.data(), QOR_USAGE_DEFAULT, false, false));
    qortest::WriteFileBytes(dir / "textures/quarters.tga", QuarterTga());
    CTexture file;
    ASSERT_TRUE(textures->CreateTextureFromFile(L"quarters.tga", file, TEXTURE_LOAD_NOW, QOR_USAGE_DEFAULT));

    link.device->ForceDeviceLoss();
    ASSERT_TRUE(textures->PreReInit());
    ASSERT_TRUE(settings->PreReInit());
    link.context->ClearState();
    ReleaseDeviceObjects();
    link.context.reset();
    link.device.reset();
    link.swapChain.reset();
    CreateDevice();
    ASSERT_TRUE(settings->ReInit());
    ASSERT_TRUE(textures->ReInit());

    ASSERT_TRUE(textures->BindTexture(0, made));
    Clear(0, 0, 1);
    DrawQuad(L"MT_TEXTURE_ALPHA", -1, 1, 0, -1);
    ASSERT_TRUE(textures->BindTexture(0, file));
    DrawQuad(L"MT_TEXTURE_ALPHA", 0, 1, 1, -1);
    const std::vector<SPixel> read = ReadBack();
    EXPECT_TRUE(Near(At(read, 16, 32), SPixel{0, 200, 100, 255}));
    EXPECT_TRUE(Near(At(read, 40, 8), SPixel{0, 0, 255, 255}));
}

// The overlay of a highlight or a glow draws a picture once more over itself: it must add the picture, scaled by
// the texel's alpha and the material's strength, onto what is there, so a second draw visibly brightens the first.
TEST_F(RenderGl, OverlayAddsThePictureOntoItself)
{
    ASSERT_TRUE(LoadDemoSettings());
    // Grey 80 texels: opaque in the top half, half transparent in the bottom half.
    std::vector<uint8_t> grey(16 * 16 * 4, 80);
    for (size_t i = 3; i < grey.size(); i += 4)
    {
        grey[i] = i < grey.size() / 2 ? 255 : 128;
    }
    CTexture picture;
    ASSERT_TRUE(textures->CreateTexture(picture, 16, 16, QOR_IMAGE_FORMAT_B8G8R8A8, grey.data(), QOR_USAGE_DEFAULT,
                                        false, false));
    ASSERT_TRUE(textures->BindTexture(0, picture));
    struct Case
    {
        const wchar_t* setting;
        float strength;
        int top;    // the opaque half after the overlay
        int bottom; // the half-transparent half: 40 from the picture, then the overlay's share
    };
    const Case cases[] = {
        {L"MT_TEXTURE_ALPHA_OVERLAY2_SR_SMOOTH", 1.0f, 160, 80},
        {L"MT_TEXTURE_ALPHA_OVERLAY2_Z_SR_SMOOTH", 1.0f, 160, 80},
        {L"MT_TEXTURE_ALPHA_OVERLAY2_SR_SMOOTH", 0.5f, 120, 60},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.setting, c.setting + std::wcslen(c.setting)) + " " + std::to_string(c.strength));
        const float white[4] = {1, 1, 1, 1};
        const float strength[4] = {1, 1, 1, c.strength};
        Clear(0, 0, 0);
        link.context->UpdateSubresource(constants[4].get(), white);
        DrawQuad(L"MT_TEXTURE_ALPHA", -1, 1, 0, -1);
        link.context->UpdateSubresource(constants[4].get(), strength);
        DrawQuad(c.setting, -1, 1, 0, -1);
        const std::vector<SPixel> pixels = ReadBack();
        const uint8_t top = static_cast<uint8_t>(c.top), bottom = static_cast<uint8_t>(c.bottom);
        // The alpha channel takes the last draw's alpha, as every blended setting leaves it.
        const auto alpha = [&](float texel) { return static_cast<uint8_t>(texel * c.strength + 0.5f); };
        EXPECT_TRUE(Near(At(pixels, 16, 8), SPixel{top, top, top, alpha(255)}));
        EXPECT_TRUE(Near(At(pixels, 16, 56), SPixel{bottom, bottom, bottom, alpha(128)}));
        // Outside the picture nothing is added.
        EXPECT_TRUE(Near(At(pixels, 48, 32), SPixel{0, 0, 0, 255}));
    }
}
