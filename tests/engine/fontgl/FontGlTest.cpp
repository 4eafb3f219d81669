// Text drawn off screen through the render system with the demo settings: the glyphs land where the layout puts
// them, in the text colour, and nothing is drawn between them. Read back from the back buffer with a tolerance.
// With QOR_TEST_IMAGE_DIR set, the frame is also written there as a TGA to look at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/DebugLog.h"
#include "engine/font/FontFixture.h"
#include "files/BaseGlobalFilesManager.h"
#include "font/BaseFontManager.h"
#include "font/Font.h"
#include "gpu/GpuDevice.h"
#include "render/RenderSystemWinClassic.h"
#include "resources/BaseResourcesManager.h"
#include "support/DemoGame.h"
#include "support/GlRenderSystem.h"
#include "support/GlTestWindow.h"
#include "support/TempDir.h"
#include "window/WindowPlatform.h"

using namespace qorcore;
using namespace qorplatform;

namespace
{

using qortest::SPixel;

// Colour only: the alpha a glyph leaves in the back buffer is its texel's, not what the eye sees.
::testing::AssertionResult NearColour(SPixel actual, SPixel expected, int tolerance = 3)
{
    return qortest::Near(actual, SPixel{expected.b, expected.g, expected.r, actual.a}, tolerance);
}

const SPixel kClear{255, 64, 0, 255};
const SPixel kText{0, 255, 255, 255};

// A 256 x 256 glyph texture where only the cell of 'a' (0, 0 to 7, 7) is ink: white, opaque. The space's cell
// (16, 0 to 23, 7) is empty, and the cell of 'b' (32, 0 to 39, 7) holds ink only in its left half, so a glyph's
// texture coordinates show.
std::string GlyphTexture()
{
    std::string bytes = fonttest::Tga(256, 256, 0x00FFFFFFu);
    for (int y = 0; y < 8; ++y)
    {
        for (int x = 0; x < 36; ++x)
        {
            if (x < 8 || x >= 32)
            {
                bytes[18 + (y * 256 + x) * 4 + 3] = static_cast<char>(0xFF);
            }
        }
    }
    return bytes;
}

class FontGl : public qortest::GlRenderSystemTest
{
protected:
    static void SetUpTestSuite() { qortest::OpenHiddenWindow("Font test", "font", 64, 32, s_Window); }
    static void TearDownTestSuite() { qortest::CloseHiddenWindow("Font test", s_Window); }
    void SetUp() override
    {
        qortest::GlRenderSystemTest::SetUp();
        ASSERT_TRUE(qortest::WriteFileBytes(dir / "game/mono.tga", GlyphTexture()));
        ASSERT_TRUE(
            qortest::WriteFileBytes(dir / "game/mono.xml", fonttest::MetricXml(fonttest::FixedWidthFont(L"a b"))));
        ASSERT_NO_FATAL_FAILURE(qortest::StartRenderSystem(rs, &s_Window, 64, 32));
        rs->SetColorClear(0xFF0040FFu);
        ASSERT_TRUE(rs->AddResourceFont(L"mono.tga", L"mono.xml", L"en", 1.0f, TEXTURE_LOAD_NOW));
        ASSERT_TRUE(rs->CreateFontW(font, L"Mono", true, 32, 1));
        font.SetRenderSettingsID(rs->GetRenderSettingsID(L"MT_TEXTURE_ALPHA_COLOR_MODULATE"));
    }
    void TearDown() override
    {
        font.Release(1);
        qortest::GlRenderSystemTest::TearDown();
    }

    std::vector<SPixel> DrawFrame(const std::wstring& text, float x, float y)
    {
        rs->Clear();
        EXPECT_EQ(rs->BeginRender(), 1);
        qormath::Rect2<float> rect;
        rect.left = x;
        rect.top = y;
        rect.right = 64;
        rect.bottom = 32;
        EXPECT_TRUE(rs->RenderText(font, 0, 0, rect, text, false, 0xFFFFFF00u, 0, 1.0f));
        EXPECT_TRUE(rs->EndRender());
        EXPECT_EQ(rs->GetDevice()->GetLastMessage(), "");
        CGpuTexture2D* back = rs->GetRenderTargetView()->GetTexture();
        std::vector<SPixel> pixels(64 * 32);
        EXPECT_EQ(back->GetDesc().width, 64u);
        EXPECT_EQ(rs->GetDeviceContext()->ReadTexture2D(back, 0, pixels.data(), 64 * 4), kGpuOk);
        if (const char* folder = std::getenv("QOR_TEST_IMAGE_DIR"))
        {
            std::string image = fonttest::Tga(64, 32);
            std::memcpy(&image[18], pixels.data(), pixels.size() * 4);
            qortest::WriteFileBytes(std::string(folder) + "/fontgl.tga", image);
        }
        return pixels;
    }

    static WindowHandle s_Window;
    CFont font;
};

WindowHandle FontGl::s_Window = WindowHandle::None;

} // namespace

TEST_F(FontGl, GlyphsAreDrawnWhereTheLayoutPutsThem)
{
    // "a b" at 10, 6: the layout starts a pixel up and left, so 'a' covers 9..16 x 5..12, the space 18..25 and
    // 'b' 27..34, of which only the left half (27..30) has ink.
    const std::vector<SPixel> pixels = DrawFrame(L"a b", 10, 6);
    const auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y * 64 + x)]; };
    const struct
    {
        int x, y;
        SPixel expected;
        const char* what;
    } probes[] = {
        {9, 5, kText, "the first glyph's top-left pixel"},
        {16, 12, kText, "its bottom-right pixel"},
        {12, 8, kText, "its middle"},
        {8, 8, kClear, "left of it"},
        {12, 4, kClear, "above it"},
        {12, 13, kClear, "below it: y grows downwards"},
        {21, 8, kClear, "the space"},
        {28, 8, kText, "the ink of 'b'"},
        {33, 8, kClear, "the empty half of 'b'"},
        {50, 20, kClear, "far away"},
    };
    for (const auto& p : probes)
    {
        EXPECT_TRUE(NearColour(at(p.x, p.y), p.expected)) << p.what << " at " << p.x << ", " << p.y;
    }

    // The same text again takes the cached layout; a new position moves the glyphs.
    const std::vector<SPixel> again = DrawFrame(L"a b", 10, 6);
    EXPECT_TRUE(NearColour(again[8 * 64 + 12], kText));
    const std::vector<SPixel> moved = DrawFrame(L"a b", 30, 16);
    EXPECT_TRUE(NearColour(moved[8 * 64 + 12], kClear));
    EXPECT_TRUE(NearColour(moved[18 * 64 + 32], kText));
}

TEST_F(FontGl, AFontMadeByTheAtlasToolDrawsItsInkInsideTheMeasuredBox)
{
    ASSERT_TRUE(qortest::WriteFileBytes(dir / "game/Sans.tga",
                                        qortest::ReadFileBytes(qortest::AtlasDir() + "/Sans.tga")));
    ASSERT_TRUE(qortest::WriteFileBytes(dir / "game/Sans.xml",
                                        qortest::ReadFileBytes(qortest::AtlasDir() + "/Sans.xml")));
    ASSERT_TRUE(rs->AddResourceFont(L"Sans.tga", L"Sans.xml", L"en", 1.0f, TEXTURE_LOAD_NOW));
    ASSERT_TRUE(rs->CreateFontW(font, L"Sans", true, 32, 1));
    font.SetRenderSettingsID(rs->GetRenderSettingsID(L"MT_TEXTURE_ALPHA_COLOR_MODULATE"));
    font.SetIntervalX(0);
    float width = 0.0f;
    float height = 0.0f;
    ASSERT_TRUE(font.GetTextLength(0, 0, L"Hi!", width, height));

    const std::vector<SPixel> pixels = DrawFrame(L"Hi!", 10, 6);
    // The ink lies in the box the text measures (from 9, 5), and there is some of it in every glyph's third.
    int inkInThird[3] = {0, 0, 0};
    for (int y = 0; y < 32; ++y)
    {
        for (int x = 0; x < 64; ++x)
        {
            if (NearColour(pixels[static_cast<size_t>(y * 64 + x)], kClear, 40))
            {
                continue;
            }
            EXPECT_GE(x, 9);
            EXPECT_LT(x, 9 + static_cast<int>(width));
            EXPECT_GE(y, 5);
            EXPECT_LT(y, 5 + static_cast<int>(height));
            const int third = (x - 9) * 3 / static_cast<int>(width);
            if (third >= 0 && third < 3)
            {
                ++inkInThird[third];
            }
        }
    }
    EXPECT_GT(inkInThird[0], 10);
    EXPECT_GT(inkInThird[1], 3);
    EXPECT_GT(inkInThird[2], 3);
}
