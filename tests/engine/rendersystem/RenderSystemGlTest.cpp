// The render system drawing off screen: Init on a test window, frames cleared and presented, a triangle drawn
// through the per-draw chain with the demo settings, a forced device loss and a resize, each read back from the back
// buffer with a tolerance.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/DebugLog.h"
#include "files/BaseGlobalFilesManager.h"
#include "gpu/GpuDevice.h"
#include "render/RenderSystemWinClassic.h"
#include "render/Texture.h"
#include "render/VertexBuffer.h"
#include "resources/BaseResourcesManager.h"
#include "support/GlRenderSystem.h"
#include "support/GlTestWindow.h"
#include "support/DemoGame.h"
#include "support/TempDir.h"
#include "support/TwoWindingQuads.h"
#include "window/WindowPlatform.h"
#include "window/WindowSystemWinClassic.h"

using namespace qorcore;
using namespace qorplatform;

namespace
{

using qortest::SPixel;

::testing::AssertionResult Near(SPixel actual, SPixel expected)
{
    return qortest::Near(actual, expected, 3);
}

const SPixel kClearBlue{255, 64, 0, 255};
const SPixel kRed{0, 0, 255, 255};

class RenderSystemGl : public qortest::GlRenderSystemTest
{
protected:
    static void SetUpTestSuite() { qortest::OpenHiddenWindow("Render system test", "render system", 32, 32, s_Window); }
    static void TearDownTestSuite() { qortest::CloseHiddenWindow("Render system test", s_Window); }

    void TearDown() override
    {
        triangle.Release(1);
        qortest::GlRenderSystemTest::TearDown();
    }

    // Init on the test window with the demo settings, a blue clear colour and a red triangle in pixels.
    void Start(int32_t width, int32_t height)
    {
        params.iWidth = width;
        params.iHeight = height;
        params.iScreenOrientation = 1;
        ASSERT_TRUE(rs->Init(&s_Window, params));
        rs->SetSyncInterval(false);
        ASSERT_TRUE(rs->LoadRenderSettingsFromXml(L"Data/XML/BaseSettings_WinClassic.xml", true));
        rs->SetColorClear(0xFF0040FFu);
        // Top-left, top-right and a point below the top-left corner: clockwise on the screen.
        const float corners[9] = {4, 4, 0.5f, 28, 4, 0.5f, 4, 16, 0.5f};
        ASSERT_TRUE(rs->CreateVertexBuffer(sizeof(corners), 12, QOR_USAGE_DEFAULT, QOR_FVF_XYZ, corners, triangle));
    }

    void DrawFrame()
    {
        rs->Clear();
        ASSERT_EQ(rs->BeginRender(), 1);
        DrawTriangle();
        ASSERT_TRUE(rs->EndRender());
    }

    void DrawTriangle()
    {
        rs->Begin2DDraw(false);
        SColorMaterial red;
        red.diffuse = SRGBColor(1, 0, 0, 1);
        red.ambient = SRGBColor(1, 0, 0, 1);
        ASSERT_TRUE(rs->SetMaterial(&red));
        ASSERT_TRUE(rs->BindRenderSettings(rs->GetRenderSettingsID(L"MT_RENDER_RECT"), 0, false, false, false));
        ASSERT_TRUE(rs->BindDeclaration(rs->GetDeclarationID(L"XYZ")));
        ASSERT_TRUE(rs->SetVertexBuffer(0, triangle, 0));
        ASSERT_TRUE(rs->DrawPrimitive(QOR_PT_TRIANGLELIST, 0, 1));
        rs->End2DDraw(false);
        EXPECT_EQ(rs->GetDevice()->GetLastMessage(), "");
    }

    std::vector<SPixel> ReadBack(uint32_t& width, uint32_t& height)
    {
        CGpuTexture2D* back = rs->GetRenderTargetView()->GetTexture();
        width = back->GetDesc().width;
        height = back->GetDesc().height;
        std::vector<SPixel> pixels(width * height);
        EXPECT_EQ(rs->GetDeviceContext()->ReadTexture2D(back, 0, pixels.data(), width * 4), kGpuOk);
        return pixels;
    }

    // The triangle's inside and outside, both sides of its slanted edge.
    void ExpectTriangle()
    {
        uint32_t width = 0, height = 0;
        const std::vector<SPixel> pixels = ReadBack(width, height);
        auto at = [&](uint32_t x, uint32_t y) { return pixels[y * width + x]; };
        EXPECT_TRUE(Near(at(6, 6), kRed));
        EXPECT_TRUE(Near(at(20, 6), kRed));
        EXPECT_TRUE(Near(at(6, 13), kRed));
        EXPECT_TRUE(Near(at(6, 24), kClearBlue)) << "below the triangle: y grows downwards";
        EXPECT_TRUE(Near(at(24, 14), kClearBlue));
        EXPECT_TRUE(Near(at(1, 1), kClearBlue));
    }

    static WindowHandle s_Window;
    SDevInitParams params;
    CVertexBuffer triangle;
};

WindowHandle RenderSystemGl::s_Window = WindowHandle::None;

} // namespace

TEST_F(RenderSystemGl, ClearedFramePresentsTheClearColourAndADrawnTriangleLandsWhereTheMatricesSay)
{
    Start(32, 32);
    EXPECT_EQ(rs->GetModeWidth(), 32);
    EXPECT_EQ(rs->GetModeHeight(), 32);
    EXPECT_EQ(rs->GetSwapChainDesc().width, 32u);
    EXPECT_EQ(rs->GetDriverType(), EGpuDriverType::Software) << "the software renderer is refused as hardware";

    rs->Clear();
    ASSERT_EQ(rs->BeginRender(), 1);
    ASSERT_TRUE(rs->EndRender());
    uint32_t width = 0, height = 0;
    const std::vector<SPixel> cleared = ReadBack(width, height);
    ASSERT_EQ(width, 32u);
    for (const SPixel& pixel : cleared)
    {
        ASSERT_TRUE(Near(pixel, kClearBlue));
    }

    DrawFrame();
    ExpectTriangle();

    // The screenshot holds the same picture.
    CTexture shot;
    ASSERT_TRUE(rs->CreateScreenShot(shot, 0));
    EXPECT_EQ(shot.GetWidth(), 32);
    EXPECT_EQ(shot.GetHeight(), 32);
    void* bits = nullptr;
    ASSERT_TRUE(shot.Lock(&bits, 0));
    const auto* shotPixels = static_cast<const SPixel*>(bits);
    EXPECT_TRUE(Near(shotPixels[6 * 32 + 6], kRed));
    EXPECT_TRUE(Near(shotPixels[24 * 32 + 6], kClearBlue));
    shot.Unlock();
    shot.Release(1);
}

TEST_F(RenderSystemGl, AForcedLossIsRecoveredAndTheNextFrameDrawsTheSamePixels)
{
    Start(32, 32);
    DrawFrame();
    ExpectTriangle();
    CGpuDevice* lostDevice = rs->GetDevice();

    rs->GetDevice()->ForceDeviceLoss();
    rs->Clear();
    ASSERT_EQ(rs->BeginRender(), 1) << "the probe finds the loss and the device is made again";
    EXPECT_NE(rs->GetDevice(), lostDevice);
    EXPECT_FALSE(rs->IsDeviceLost());
    DrawTriangle();
    ASSERT_TRUE(rs->EndRender());

    DrawFrame();
    ExpectTriangle();
}

TEST_F(RenderSystemGl, AResizeKeepsTheDeviceAndDrawsInTheNewBackBuffer)
{
    Start(32, 32);
    DrawFrame();
    CGpuDevice* device = rs->GetDevice();

    SDevInitParams resized = params;
    resized.iWidth = 48;
    resized.iHeight = 40;
    ASSERT_TRUE(rs->ReInitChangeSizeWindow(&s_Window, resized));
    EXPECT_EQ(rs->GetDevice(), device) << "only the size changed";
    EXPECT_EQ(rs->GetModeWidth(), 48);
    EXPECT_EQ(rs->GetModeHeight(), 40);
    EXPECT_EQ(resized.iWidth, 48);

    DrawFrame();
    uint32_t width = 0, height = 0;
    const std::vector<SPixel> pixels = ReadBack(width, height);
    ASSERT_EQ(width, 48u);
    ASSERT_EQ(height, 40u);
    EXPECT_TRUE(Near(pixels[6 * 48 + 6], kRed));
    EXPECT_TRUE(Near(pixels[6 * 48 + 20], kRed)) << "the 2D view follows the new mode size";
    EXPECT_TRUE(Near(pixels[30 * 48 + 40], kClearBlue));
}

// A two-sided quad (both windings in one buffer, as every quad of the demo's models) drawn blended makes the same
// picture when the engine draws it by one winding as when it draws both: the same quads in a buffer that has been
// written since it was made, which the engine draws whole. Every byte of the back buffer compared, its colours within
// two levels of rounding (two blends round twice, one once) and its alpha exactly, at several material alphas, for
// the settings it cuts (depth not written, no depth test, depth written under less or equal, a strict test that
// writes depth) and those it must not (culled, added, quads over one another).
TEST_F(RenderSystemGl, ABlendedTwoSidedQuadDrawnByOneWindingMakesThePictureOfBoth)
{
    Start(32, 32);
    qortest::TempDir dir;
    ASSERT_TRUE(qortest::WriteFileBytes(dir / "two.xml", qortest::TwoWindingMaterialsXml()));
    ASSERT_TRUE(rs->LoadRenderSettingsFromXml(dir.Wide("two.xml").c_str(), false));
    using qortest::SQuadCorners;
    const SQuadCorners left{{{3, 5, 0.5f}, {20, 3, 0.5f}, {18, 27, 0.5f}, {4, 24, 0.5f}}};
    const SQuadCorners right{{{20, 3, 0.5f}, {29, 6, 0.5f}, {28, 22, 0.5f}, {18, 27, 0.5f}}};
    const SQuadCorners over{{{10, 10, 0.5f}, {30, 10, 0.5f}, {30, 30, 0.5f}, {10, 30, 0.5f}}};
    struct SPair
    {
        CVertexBuffer cut, whole;
        uint32_t primitives = 0;
    };
    const auto make = [&](const std::vector<SQuadCorners>& quads, SPair& pair)
    {
        const std::vector<float> vertices = qortest::TwoWindingQuads(quads);
        const uint32_t bytes = static_cast<uint32_t>(vertices.size() * sizeof(float));
        ASSERT_TRUE(rs->CreateVertexBuffer(bytes, 12, QOR_USAGE_DEFAULT, QOR_FVF_XYZ, vertices.data(), pair.cut));
        ASSERT_TRUE(rs->CreateVertexBuffer(bytes, 12, QOR_USAGE_DEFAULT, QOR_FVF_XYZ, vertices.data(), pair.whole));
        void* data = nullptr;
        ASSERT_TRUE(pair.whole.Lock(&data, 0));
        ASSERT_TRUE(pair.whole.Unlock());
        pair.primitives = static_cast<uint32_t>(quads.size() * 4);
    };
    SPair sideBySide, overlapping;
    make({left, right}, sideBySide);
    make({left, over}, overlapping);

    const auto picture = [&](const wchar_t* setting, CVertexBuffer& buffer, uint32_t primitives, float alpha)
    {
        rs->Clear();
        EXPECT_EQ(rs->BeginRender(), 1);
        rs->Begin2DDraw(false);
        // An opaque quad under the blended one, so that the target is not one colour.
        SColorMaterial under;
        under.diffuse = SRGBColor(0.1f, 0.8f, 0.3f, 1.0f);
        under.ambient = under.diffuse;
        EXPECT_TRUE(rs->SetMaterial(&under));
        EXPECT_TRUE(rs->BindRenderSettings(rs->GetRenderSettingsID(L"MT_RENDER_RECT"), 0, false, false, false));
        EXPECT_TRUE(rs->BindDeclaration(rs->GetDeclarationID(L"XYZ")));
        EXPECT_TRUE(rs->SetVertexBuffer(0, triangle, 0));
        EXPECT_TRUE(rs->DrawPrimitive(QOR_PT_TRIANGLELIST, 0, 1));
        SColorMaterial material;
        material.diffuse = SRGBColor(0.9f, 0.35f, 0.6f, alpha);
        material.ambient = material.diffuse;
        EXPECT_TRUE(rs->SetMaterial(&material));
        EXPECT_TRUE(rs->BindRenderSettings(rs->GetRenderSettingsID(setting), 0, false, false, false));
        EXPECT_TRUE(rs->BindDeclaration(rs->GetDeclarationID(L"XYZ")));
        EXPECT_TRUE(rs->SetVertexBuffer(0, buffer, 0));
        EXPECT_TRUE(rs->DrawPrimitive(QOR_PT_TRIANGLELIST, 0, primitives));
        rs->End2DDraw(false);
        EXPECT_TRUE(rs->EndRender());
        uint32_t width = 0, height = 0;
        return ReadBack(width, height);
    };
    struct SCase
    {
        const char* name;
        const wchar_t* setting;
        SPair* pair;
        bool culled;
    };
    const SCase cases[] = {
        {"depth not written", L"TW_OVER", &sideBySide, false},
        {"no depth test", L"TW_OVER_NO_DEPTH", &sideBySide, false},
        {"depth written, less or equal", L"TW_OVER_DEPTH_WRITTEN", &sideBySide, false},
        {"depth written, strict", L"TW_OVER_STRICT", &sideBySide, false},
        {"the demo's rectangles", L"MT_RENDER_RECT", &sideBySide, false},
        {"culled", L"TW_OVER_CULLED", &sideBySide, true},
        {"added", L"TW_ADDED", &sideBySide, false},
        {"quads over one another", L"TW_OVER", &overlapping, false},
    };
    for (const SCase& k : cases)
    {
        rs->SetGlobalCullModeEnable(k.culled, true);
        for (const float alpha : {0.1f, 0.45f, 0.7f, 0.93f})
        {
            const std::vector<SPixel> cut = picture(k.setting, k.pair->cut, k.pair->primitives, alpha);
            const std::vector<SPixel> whole = picture(k.setting, k.pair->whole, k.pair->primitives, alpha);
            ASSERT_EQ(cut.size(), whole.size());
            int colour = 0;
            int alphaApart = 0;
            for (size_t i = 0; i < cut.size(); ++i)
            {
                colour = std::max({colour, std::abs(cut[i].b - whole[i].b), std::abs(cut[i].g - whole[i].g),
                                   std::abs(cut[i].r - whole[i].r)});
                alphaApart = std::max(alphaApart, std::abs(cut[i].a - whole[i].a));
            }
            EXPECT_LE(colour, 2) << k.name << ", alpha " << alpha;
            EXPECT_EQ(alphaApart, 0) << k.name << ", alpha " << alpha;
        }
        rs->PopGlobalCullModeEnable();
    }
    EXPECT_EQ(rs->GetDevice()->GetLastMessage(), "");
    for (SPair* pair : {&sideBySide, &overlapping})
    {
        pair->cut.Release(1);
        pair->whole.Release(1);
    }
}

// The reversed winding of a quad is rasterised from its corners in another order: its depth at a pixel may differ
// from the first winding's in the last bits. A sloped quad (its depth changes across it) and a quad over an opaque
// surface of its own plane, through the engine's one-winding draw and whole: the same picture wherever the engine
// cuts, and whole where a depth test can tell the windings apart. A probe of the quad's plane drawn last under an
// equal depth test shows the depth the draw left. Colours within two levels (two blends round twice, one once).
TEST_F(RenderSystemGl, ATwoSidedQuadUnderADepthTestMakesThePictureOfBothWindings)
{
    Start(32, 32);
    qortest::TempDir dir;
    ASSERT_TRUE(qortest::WriteFileBytes(dir / "two.xml", qortest::TwoWindingMaterialsXml()));
    ASSERT_TRUE(rs->LoadRenderSettingsFromXml(dir.Wide("two.xml").c_str(), false));
    // One plane, its depth rising to the right and downwards.
    const auto corner = [](float x, float y) { return qortest::SCorner{x, y, 0.2f + 0.017f * x + 0.0093f * y}; };
    const qortest::SQuadCorners sloped{{corner(3, 4), corner(28, 2), corner(30, 29), corner(2, 26)}};
    const std::vector<float> both = qortest::TwoWindingQuads({sloped});
    // The first winding alone: the opaque surface under the quad and the probe.
    const std::vector<float> one(both.begin(), both.begin() + static_cast<std::ptrdiff_t>(both.size() / 2));
    const uint32_t bytes = static_cast<uint32_t>(both.size() * sizeof(float));
    CVertexBuffer cut, whole, plane;
    ASSERT_TRUE(rs->CreateVertexBuffer(bytes, 12, QOR_USAGE_DEFAULT, QOR_FVF_XYZ, both.data(), cut));
    ASSERT_TRUE(rs->CreateVertexBuffer(bytes, 12, QOR_USAGE_DEFAULT, QOR_FVF_XYZ, both.data(), whole));
    ASSERT_TRUE(rs->CreateVertexBuffer(bytes / 2, 12, QOR_USAGE_DEFAULT, QOR_FVF_XYZ, one.data(), plane));
    // Written since it was made: the engine draws it whole.
    void* data = nullptr;
    ASSERT_TRUE(whole.Lock(&data, 0));
    ASSERT_TRUE(whole.Unlock());

    const auto draw = [&](const wchar_t* setting, CVertexBuffer& buffer, uint32_t primitives, SRGBColor colour)
    {
        SColorMaterial material;
        material.diffuse = colour;
        material.ambient = colour;
        EXPECT_TRUE(rs->SetMaterial(&material));
        EXPECT_TRUE(rs->BindRenderSettings(rs->GetRenderSettingsID(setting), 0, false, false, false));
        EXPECT_TRUE(rs->BindDeclaration(rs->GetDeclarationID(L"XYZ")));
        EXPECT_TRUE(rs->SetVertexBuffer(0, buffer, 0));
        EXPECT_TRUE(rs->DrawPrimitive(QOR_PT_TRIANGLELIST, 0, primitives));
    };
    struct Case
    {
        const char* name;
        const wchar_t* setting;
        bool overSurface;
        bool probe;
    };
    const Case cases[] = {
        {"blended, depth written, less or equal", L"TW_OVER_DEPTH_WRITTEN", false, true},
        {"blended, depth written, strict", L"TW_OVER_STRICT", false, true},
        {"blended over its plane, less or equal, not written", L"TW_OVER", true, false},
        {"blended over its plane, no depth test", L"TW_OVER_NO_DEPTH", true, true},
        {"blended over its plane, always, not written", L"TW_OVER_ALWAYS", true, true},
        {"blended over its plane, always, written", L"TW_OVER_ALWAYS_WRITTEN", true, true},
        {"solid, depth written, less or equal", L"TW_SOLID", false, true},
        {"solid, depth written, strict", L"TW_SOLID_STRICT", false, true},
        {"solid over its plane, less or equal, not written", L"TW_SOLID_NOT_WRITTEN", true, false},
        {"solid over its plane, no depth test", L"TW_SOLID_NO_DEPTH", true, true},
        {"solid over its plane, always, written", L"TW_SOLID_ALWAYS_WRITTEN", true, true},
    };
    for (const Case& k : cases)
    {
        const auto picture = [&](CVertexBuffer& buffer)
        {
            rs->Clear();
            EXPECT_EQ(rs->BeginRender(), 1);
            rs->SetGlobalZEnable(true, true);
            rs->Begin2DDraw(false);
            if (k.overSurface)
            {
                draw(L"TW_SOLID", plane, 2, SRGBColor(0.1f, 0.8f, 0.3f, 1.0f));
            }
            draw(k.setting, buffer, 4, SRGBColor(0.9f, 0.35f, 0.6f, 0.55f));
            if (k.probe)
            {
                draw(L"TW_DEPTH_EQUAL", plane, 2, SRGBColor(0.2f, 0.1f, 0.95f, 1.0f));
            }
            rs->End2DDraw(false);
            rs->PopGlobalZEnable();
            EXPECT_TRUE(rs->EndRender());
            uint32_t width = 0, height = 0;
            return ReadBack(width, height);
        };
        const std::vector<SPixel> once = picture(cut);
        const std::vector<SPixel> twice = picture(whole);
        ASSERT_EQ(once.size(), twice.size());
        int apart = 0;
        int worst = 0;
        for (size_t i = 0; i < once.size(); ++i)
        {
            const int d = std::max({std::abs(once[i].b - twice[i].b), std::abs(once[i].g - twice[i].g),
                                    std::abs(once[i].r - twice[i].r), std::abs(once[i].a - twice[i].a)});
            apart += d > 2 ? 1 : 0;
            worst = std::max(worst, d);
        }
        EXPECT_EQ(apart, 0) << k.name << ": " << apart << " pixels apart, by up to " << worst;
    }
    EXPECT_EQ(rs->GetDevice()->GetLastMessage(), "");
    for (CVertexBuffer* buffer : {&cut, &whole, &plane})
    {
        buffer->Release(1);
    }
}

TEST_F(RenderSystemGl, InitWithoutAWindowTakesTheWindowSystemsWindowAndDestroyTwiceIsSafe)
{
    CWindowSystemWinClassic* windows = CGlobalWindowSystemGetInstance2();
    ASSERT_TRUE(windows->Init(L"render system", 0, 24, 16, false, nullptr, WindowHandle::None));
    params.iWidth = 24;
    params.iHeight = 16;
    ASSERT_TRUE(rs->Init(nullptr, params));
    EXPECT_EQ(rs->GetSwapChainDesc().window, windows->GetHWND());
    rs->Clear();
    EXPECT_EQ(rs->BeginRender(), 1);
    EXPECT_TRUE(rs->EndRender());

    GlobalRenderSystemDestroy();
    GlobalRenderSystemDestroy();
    EXPECT_EQ(GetRenderSystem(), nullptr);
    EXPECT_EQ(GetRenderSystemLink(), nullptr);
    GlobalWindowSystemDestroy();
}
