// Measuring, carets and hit tests over a fixed-width font made in the test (glyphs 8 x 8, 1 pixel between glyphs
// and between lines), the line model with glyphs of different heights, raster scaling and the unit conversions.

#include <gtest/gtest.h>

#include "FontTestSupport.h"
#include "font/Font.h"
#include "font/FontTextMath.h"

using namespace qorcore;

namespace
{

class FontMeasure : public fonttest::FontSystemTest
{
protected:
    void SetUp() override
    {
        fonttest::FontSystemTest::SetUp();
        ASSERT_TRUE(Register(fonttest::FixedWidthFont(L"abcdef ")));
        ASSERT_TRUE(rs->CreateFontW(font, L"Mono", false, 64, 1));
    }
    void TearDown() override
    {
        font.Release(0);
        fonttest::FontSystemTest::TearDown();
    }

    CFont font;
};

} // namespace

TEST_F(FontMeasure, SizesOfCharactersAndTexts)
{
    const struct
    {
        const wchar_t* text;
        int32_t count;
        float width, height;
    } cases[] = {
        {L"", 0, 0, 0},
        {L"a", 0, 8, 8},
        {L"ab", 0, 17, 8},
        // one line, with or without its line feed; two lines with an interval between them
        {L"ab\n", 0, 17, 8},
        {L"ab\ncd", 0, 17, 17},
        {L"a\nbcd\n", 0, 26, 17},
        // carriage returns count for nothing; a count takes the first characters
        {L"a\rb", 0, 17, 8},
        {L"abcd", 2, 17, 8},
        {L"ab\ncd", 3, 17, 8},
    };
    for (const auto& c : cases)
    {
        float width = -1.0f;
        float height = -1.0f;
        ASSERT_TRUE(font.GetTextLength(0, 0, c.text, c.count, width, height)) << WideToUtf8String(c.text);
        EXPECT_EQ(width, c.width) << WideToUtf8String(c.text);
        EXPECT_EQ(height, c.height) << WideToUtf8String(c.text);
    }
    float width = -1.0f;
    float height = -1.0f;
    EXPECT_TRUE(font.GetCharLength(0, 0, L'a', width, height));
    EXPECT_EQ(width, 8.0f);
    EXPECT_EQ(height, 8.0f);
    EXPECT_TRUE(font.GetCharLength(0, 0, L'\n', width, height));
    EXPECT_EQ(width, 0.0f);
    EXPECT_EQ(font.GetIntervalX(0, 0, L'a'), 1.0f);
    EXPECT_EQ(font.GetIntervalX(0, 0, L'\r'), 0.0f);
    EXPECT_EQ(font.GetIntervalY(0, 0, L'b'), 1.0f);
    EXPECT_EQ(font.GetHeightFirstChar(0, 0), 8.0f);

    // An unbound handle measures nothing.
    CFont unbound;
    EXPECT_FALSE(unbound.GetTextLength(0, 0, L"ab", width, height));
    EXPECT_EQ(width, 0.0f);
}

TEST_F(FontMeasure, WhatFitsAWidthOrAHeight)
{
    const struct
    {
        const wchar_t* text;
        float width;
        int32_t fits;
    } widths[] = {
        {L"abcd", 18, 2}, {L"abcd", 17, 2}, {L"abcd", 16.5f, 1}, {L"abcd", 100, 4}, {L"ab\ncd", 100, 2}, {L"", 10, 0},
    };
    for (const auto& c : widths)
    {
        EXPECT_EQ(font.TestTextWidth(0, 0, c.text, c.width), c.fits) << WideToUtf8String(c.text) << " " << c.width;
    }
    const struct
    {
        const wchar_t* text;
        float height;
        int32_t fits;
    } heights[] = {
        // lines of 8 with an interval of 1: 8, 17, 26
        {L"ab\ncd\nef", 17, 6},
        {L"ab\ncd\nef", 26, 8},
        {L"ab\ncd\nef", 7, 0},
        {L"ab", 8, 2},
    };
    for (const auto& c : heights)
    {
        EXPECT_EQ(font.TestTextHeight(0, 0, c.text, c.height), c.fits) << WideToUtf8String(c.text) << " " << c.height;
    }
}

TEST_F(FontMeasure, CaretsAndHitTestsAgreeWithTheLayout)
{
    // "abc": cells 0-8, 9-17, 18-26 (a gap of 1 before each but the first).
    const struct
    {
        float x;
        uint32_t flags;
        int32_t index;
    } hits[] = {
        {-1, 0, -1},
        {2, 0, -1}, // left half of the first glyph
        {5, 0, 0},  // right half of the first
        {10, 0, 0}, // left half of the second
        {14, 0, 1}, // right half of the second
        {25, 0, 2},
        {100, 0, 3},
        // centred in 100: the text starts at 50 - 13 = 37
        {36, FONT_ALIGN_CENTER_X, -1},
        {42, FONT_ALIGN_CENTER_X, 0},
        {60, FONT_ALIGN_CENTER_X | FONT_ALIGN_RIGHT, 2},
        {80, FONT_ALIGN_RIGHT, 0},
    };
    for (const auto& c : hits)
    {
        EXPECT_EQ(font.GetIndexChar(0, 0, L"abc", c.x, 100, c.flags), c.index) << c.x << " flags " << c.flags;
    }
    EXPECT_EQ(font.GetIndexChar(0, 0, L"", 5, 100, 0), -1);
    EXPECT_EQ(font.GetIndexChar(0, 0, L"ab\ncd", 100, 100, 0), 2);

    const struct
    {
        const wchar_t* text;
        int32_t index;
        uint32_t flags;
        float x;
    } carets[] = {
        {L"abc", 0, 0, 8},
        {L"abc", 1, 0, 17},
        {L"abc", -1, 0, 0},
        {L"abc", 10, 0, 26},
        {L"abc", 1, FONT_ALIGN_CENTER_X, 54},
        {L"abc", 1, FONT_ALIGN_RIGHT, 91},
        {L"abc", 1, FONT_ALIGN_CENTER_X | FONT_ALIGN_RIGHT, 54},
        // the line that holds the character
        {L"ab\nc", 3, 0, 8},
        {L"ab\nc", 3, FONT_ALIGN_RIGHT, 100},
        {L"", 0, FONT_ALIGN_CENTER_X, 50},
        {L"", 0, FONT_ALIGN_RIGHT, 100},
    };
    for (const auto& c : carets)
    {
        EXPECT_EQ(font.GetXChar(0, 0, 0, c.text, c.index, 100, c.flags), c.x)
            << WideToUtf8String(c.text) << " " << c.index << " flags " << c.flags;
    }

    const struct
    {
        int32_t line;
        uint32_t flags;
        float y;
    } lines[] = {
        {0, 0, 8}, {1, 0, 17}, {5, 0, 17}, {-1, 0, 0}, {0, FONT_ALIGN_BOTTOM, 91}, {0, FONT_ALIGN_CENTER_Y, 49.5f},
    };
    for (const auto& c : lines)
    {
        EXPECT_EQ(font.GetYLine(0, 0, 0, L"ab\ncd", c.line, 100, c.flags), c.y) << c.line << " flags " << c.flags;
    }
    const struct
    {
        float y;
        int32_t line;
    } lineHits[] = {{-1, -1}, {5, 0}, {12, 1}, {50, 1}};
    for (const auto& c : lineHits)
    {
        EXPECT_EQ(font.GetIndexLine(0, 0, L"ab\ncd", c.y, 100, 0), c.line) << c.y;
    }
}

TEST_F(FontMeasure, ATallerGlyphKeepsTheLinesHeightAndIntervalAndALooserOneWidensIt)
{
    // a: 8 high, interval 1; b: 12 high, interval 4 + 1; c: 4 high, interval 20 + 1. The first glyph of the
    // table is a, so a line feed counts 8.
    fonttest::SMetric b = fonttest::FixedWidthFont(L"b", 8, 12);
    b.attributes = R"( IntervalY="4")";
    fonttest::SMetric c = fonttest::FixedWidthFont(L"c", 8, 4);
    c.attributes = R"( IntervalY="20")";
    ASSERT_TRUE(Register(fonttest::FixedWidthFont(L"a"), L"en", "ta", "ta.tga", L"Tall"));
    ASSERT_TRUE(Register(b, L"en", "tb", "tb.tga", L"Tall"));
    ASSERT_TRUE(Register(c, L"en", "tc", "tc.tga", L"Tall"));
    CFont tall;
    ASSERT_TRUE(rs->CreateFontW(tall, L"Tall", false, 8, 1));
    const struct
    {
        const wchar_t* text;
        float height;
    } cases[] = {
        // a then the taller b: 12 high, interval 8 + 1 - 12 = -3, so the sum stays 9
        {L"ab\nab", 12 - 3 + 12},
        // b then the looser c: 4 + 21 > 12 + 5, interval 25 - 12 = 13
        {L"bc\nb", 12 + 13 + 12},
        {L"b\nb", 12 + 5 + 12},
    };
    for (const auto& k : cases)
    {
        float width = 0.0f;
        float height = 0.0f;
        ASSERT_TRUE(tall.GetTextLength(0, 0, k.text, width, height));
        EXPECT_EQ(height, k.height) << WideToUtf8String(k.text);
    }
}

TEST_F(FontMeasure, RasterScalingAndUnits)
{
    // Interface factors of 1.37: the mode is 64 x 48 pixels, the 2D design area that divided by 1.37.
    rs->Set2DSizeInfo(64.0f / 1.37f, 48.0f / 1.37f);
    rs->Set2DOrthoInfo(32.0f, 24.0f);
    rs->CalculateInterfaceKoef();
    ASSERT_FLOAT_EQ(Fonts().GetKoefScaleRasterX(), 1.37f);
    const struct
    {
        int32_t raster;
        int32_t space;
        float width;
    } cases[] = {
        {0, 0, 8},
        {1, 0, 11}, // 8 x 1.37 = 10.96
        {2, 0, 8},  // the scale itself rounded: 1
        {1, 1, 8},  // 3D text is not raster scaled
    };
    for (const auto& c : cases)
    {
        font.SetScaleRaster(c.raster);
        float width = 0.0f;
        float height = 0.0f;
        ASSERT_TRUE(font.GetCharLength(c.space, c.space == 1 ? 1 : 0, L'a', width, height));
        EXPECT_EQ(width, c.width) << "raster " << c.raster << " space " << c.space;
    }
    // In interface units (2 pixels a unit) the same glyph is half as wide.
    font.SetScaleRaster(0);
    float width = 0.0f;
    float height = 0.0f;
    ASSERT_TRUE(font.GetCharLength(0, 1, L'a', width, height));
    EXPECT_EQ(width, 4.0f);

    const SUnitFactors k{2.0f, 4.0f};
    const struct
    {
        int32_t space, units;
        float x, y;
    } positions[] = {
        {0, 0, 3, 5}, {0, 1, 6, 20}, {0, 2, 6, -20}, {1, 0, 1.5f, -1.25f}, {1, 1, 3, -5}, {1, 2, 3, 5},
    };
    for (const auto& p : positions)
    {
        EXPECT_EQ(PositionXIn(3, p.space, p.units, k), p.x) << p.space << " " << p.units;
        EXPECT_EQ(PositionYIn(5, p.space, p.units, k), p.y) << p.space << " " << p.units;
        EXPECT_EQ(PositionXOut(p.x, p.space, p.units, k), 3.0f) << p.space << " " << p.units;
        EXPECT_EQ(PositionYOut(p.y, p.space, p.units, k), 5.0f) << p.space << " " << p.units;
    }
    const struct
    {
        float value, plain, nonZero;
    } roundings[] = {
        {0.4f, 0, 1}, {0.5f, 0, 1}, {0.6f, 1, 1}, {1.5f, 1, 1}, {-0.5f, 0, -1}, {-1.6f, -2, -2}, {0, 0, 0},
    };
    for (const auto& r : roundings)
    {
        EXPECT_EQ(RoundPlain(r.value), r.plain) << r.value;
        EXPECT_EQ(RoundNonZero(r.value), r.nonZero) << r.value;
    }
}
