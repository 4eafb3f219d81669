// Text layout over a fixed-width font made in the test: every glyph 8 x 8 pixels, 1 pixel between glyphs and
// between lines (the handle's default intervals). The vertices in the glyph buffer are read back and compared.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "FontTestSupport.h"
#include "font/Font.h"
#include "render/BaseRenderSystem.h"
#include "support/LogCapture.h"

using namespace qorcore;
using fonttest::LogCapture;
using ::testing::HasSubstr;

namespace
{

struct SVertex
{
    float x, y, z, u, v;
};
using Quad = std::array<SVertex, 6>;

qormath::Rect2<float> Rect(float left, float top, float right, float bottom)
{
    qormath::Rect2<float> rect;
    rect.left = left;
    rect.top = top;
    rect.right = right;
    rect.bottom = bottom;
    return rect;
}

// "abcd" and the space on cells of 16 pixels (a at u 0, b at 16/256, c at 32/256 ...).
class FontLayout : public fonttest::FontSystemTest
{
protected:
    void SetUp() override
    {
        fonttest::FontSystemTest::SetUp();
        ASSERT_TRUE(Register(fonttest::FixedWidthFont(L"abcd \u25A1")));
        ASSERT_TRUE(rs->CreateFontW(font, L"Mono", false, 512, 1));
    }
    void TearDown() override
    {
        SetRenderRectCharFont(false);
        font.Release(0);
        other.Release(0);
        fonttest::FontSystemTest::TearDown();
    }
    bool Draw(const std::wstring& text, uint32_t flags = 0, uint32_t color = 0xFFFFFFFFu,
              const qormath::Rect2<float>& rect = Rect(10, 20, 110, 70))
    {
        return Fonts().RenderText(font, 0, 0, rect, text, false, rect, color, 0, 0, flags);
    }
    // The quads the last layout wrote, in buffer order.
    std::vector<Quad> Quads(CFont& f, int32_t count)
    {
        std::vector<Quad> quads(static_cast<size_t>(count));
        void* data = nullptr;
        if (count == 0 || !f.m_VertexBuffer.Lock(0, static_cast<uint32_t>(count) * 120u, &data, 0) || !data)
        {
            return quads;
        }
        std::memcpy(quads.data(), data, quads.size() * sizeof(Quad));
        f.m_VertexBuffer.Unlock();
        return quads;
    }

    // Zeroes the glyph buffer, so that a layout that writes it again shows.
    void Clear(CFont& f)
    {
        void* data = nullptr;
        ASSERT_TRUE(f.m_VertexBuffer.Lock(0, 120, &data, 0));
        std::memset(data, 0, 120);
        f.m_VertexBuffer.Unlock();
    }
    bool Written(CFont& f) { return Quads(f, 1)[0][1].x != 0.0f; }

    CFont font;
    CFont other;
};

} // namespace

TEST_F(FontLayout, TwoAlignedLinesGiveTheGoldenVertices)
{
    // Right and bottom aligned in 10, 20 - 110, 70, expanded by a pixel to 9, 19 - 111, 71: "ab" (17 wide) ends
    // at 111, "c" too; the text is 8 + 1 + 8 high, so its top is 71 - 17.
    ASSERT_TRUE(Draw(L"ab\nc", FONT_ALIGN_RIGHT | FONT_ALIGN_BOTTOM));
    ASSERT_EQ(font.m_iCountDrawSymbols, 3);
    ASSERT_EQ(font.m_vTextureRanges.size(), 1u);
    EXPECT_EQ(font.m_vTextureRanges[0].m_iCountPrimitive, 6);
    EXPECT_EQ(font.m_vTextureRanges[0].m_iStartVertex, 0);
    EXPECT_EQ(font.m_vCharQuads, (std::vector<int32_t>{0, 6, -1, 12}));

    const float s = 1.0f / 256.0f;
    struct Golden
    {
        float left, top, right, bottom, u;
    };
    const Golden golden[] = {
        {94, 54, 102, 62, 0},
        {103, 54, 111, 62, 16 * s},
        {103, 63, 111, 71, 32 * s},
    };
    const std::vector<Quad> quads = Quads(font, 3);
    for (size_t i = 0; i < quads.size(); ++i)
    {
        const Golden& g = golden[i];
        const float du = 8 * s;
        const float dv = 8 * s;
        const SVertex expected[6] = {{g.left, g.bottom, 0, g.u, dv},       {g.left, g.top, 0, g.u, 0},
                                     {g.right, g.top, 0, g.u + du, 0},     {g.right, g.top, 0, g.u + du, 0},
                                     {g.right, g.bottom, 0, g.u + du, dv}, {g.left, g.bottom, 0, g.u, dv}};
        for (int k = 0; k < 6; ++k)
        {
            EXPECT_FLOAT_EQ(quads[i][k].x, expected[k].x) << "quad " << i << " vertex " << k;
            EXPECT_FLOAT_EQ(quads[i][k].y, expected[k].y) << "quad " << i << " vertex " << k;
            EXPECT_FLOAT_EQ(quads[i][k].z, 0.0f) << "quad " << i << " vertex " << k;
            EXPECT_FLOAT_EQ(quads[i][k].u, expected[k].u) << "quad " << i << " vertex " << k;
            EXPECT_FLOAT_EQ(quads[i][k].v, expected[k].v) << "quad " << i << " vertex " << k;
        }
    }
}

TEST_F(FontLayout, AlignmentFlagsPlaceTheFirstGlyph)
{
    const struct
    {
        uint32_t flags;
        float left, top;
    } cases[] = {
        // one pixel left of and above the corner
        {0, 9, 19},
        // centred: (111 - 9 - 17) / 2 + 9 = 51.5, a half rounds toward zero; (71 - 19 - 17) / 2 + 19 = 36.5
        {FONT_ALIGN_CENTER_X, 51, 19},
        {FONT_ALIGN_CENTER_Y, 9, 36},
        {FONT_ALIGN_RIGHT, 94, 19},
        {FONT_ALIGN_BOTTOM, 9, 54},
        // right and bottom win over centring when drawing
        {FONT_ALIGN_CENTER_X | FONT_ALIGN_RIGHT, 94, 19},
        {FONT_ALIGN_CENTER_Y | FONT_ALIGN_BOTTOM, 9, 54},
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE(Draw(L"ab\nc", c.flags)) << c.flags;
        const std::vector<Quad> quads = Quads(font, 1);
        EXPECT_EQ(quads[0][1].x, c.left) << c.flags;
        EXPECT_EQ(quads[0][1].y, c.top) << c.flags;
    }
}

TEST_F(FontLayout, LongLinesManyLineFeedsAndTheSymbolLimit)
{
    {
        LogCapture log;
        ASSERT_TRUE(Draw(std::wstring(352, L'a')));
        EXPECT_EQ(font.m_iCountDrawSymbols, 350);
        EXPECT_EQ(qortest::CountOf(log.Text(), "RenderTextPr. Long draw text!!!"), 2u);
    }
    std::wstring lines;
    for (int i = 0; i < 120; ++i)
    {
        lines += L"a\n";
    }
    ASSERT_TRUE(Draw(lines));
    EXPECT_EQ(font.m_iCountDrawSymbols, 99);
    // Every line a glyph's height and an interval below the one before.
    const std::vector<Quad> quads = Quads(font, 99);
    EXPECT_EQ(quads[98][1].y - quads[0][1].y, 98.0f * 9.0f);

    CFont small;
    ASSERT_TRUE(rs->CreateFontW(small, L"Mono", false, 3, 1));
    const qormath::Rect2<float> rect = Rect(0, 0, 100, 100);
    ASSERT_TRUE(Fonts().RenderText(small, 0, 0, rect, L"abcdab", false, rect, 0, 0, 0, 0));
    EXPECT_EQ(small.m_iCountDrawSymbols, 3);
    EXPECT_EQ(small.m_vCharQuads, (std::vector<int32_t>{0, 6, 12, -1, -1, -1}));
}

TEST_F(FontLayout, AGlyphPastItsEntrysRoomIsCountedButNotWritten)
{
    // "a" on one texture, "b" on another: "bab" with room for 3 glyphs puts a's two at vertex 0 and b's three
    // at vertex 12, so b's second falls past the buffer.
    fonttest::SMetric second = fonttest::FixedWidthFont(L"b");
    ASSERT_TRUE(Register(fonttest::FixedWidthFont(L"a"), L"en", "pa", "pa.tga", L"Two"));
    ASSERT_TRUE(Register(second, L"en", "pb", "pb.tga", L"Two"));
    ASSERT_TRUE(rs->CreateFontW(other, L"Two", false, 3, 1));
    const qormath::Rect2<float> rect = Rect(0, 0, 100, 100);
    ASSERT_TRUE(Fonts().RenderText(other, 0, 0, rect, L"babab", false, rect, 0, 0, 0, 0));
    EXPECT_EQ(other.m_iCountDrawSymbols, 3);
    ASSERT_EQ(other.m_vTextureRanges.size(), 2u);
    EXPECT_EQ(other.m_vTextureRanges[0].m_iStartVertex, 0);
    EXPECT_EQ(other.m_vTextureRanges[0].m_iCountPrimitive, 2);
    EXPECT_EQ(other.m_vTextureRanges[1].m_iStartVertex, 12);
    EXPECT_EQ(other.m_vTextureRanges[1].m_iCountPrimitive, 2);
    EXPECT_EQ(other.m_vCharQuads, (std::vector<int32_t>{12, 0, -1, -1, -1}));
}

TEST_F(FontLayout, AnUnchangedTextOnlyTakesItsNewColour)
{
    ASSERT_TRUE(Draw(L"abc", 0, 0xFF0000FFu));
    Clear(font);
    ASSERT_TRUE(Draw(L"abc", 0, 0x8000FF00u));
    EXPECT_FALSE(Written(font)) << "the buffer was written again";
    EXPECT_EQ(font.m_dwColor, 0x8000FF00u);
    EXPECT_FLOAT_EQ(font.m_Material.diffuse.g, 1.0f);

    // A different text, scale or a deleted language lays it out again.
    struct Case
    {
        const char* what;
        void (*change)(CFont&, CBaseFontManager&);
    };
    const Case cases[] = {
        {"scale", [](CFont& f, CBaseFontManager&) { f.SetScaleX(2.0f); }},
        {"language deleted", [](CFont& f, CBaseFontManager&) { ++f.m_pInfo->m_iChangeCounter; }},
        {"text", [](CFont& f, CBaseFontManager&) { f.m_sText = L"abd"; }},
    };
    for (const Case& c : cases)
    {
        Clear(font);
        c.change(font, Fonts());
        ASSERT_TRUE(Draw(L"abc"));
        EXPECT_TRUE(Written(font)) << c.what;
    }
}

TEST_F(FontLayout, ALayoutThatCouldNotFillItsBufferIsRetried)
{
    ASSERT_TRUE(rs->CreateFontW(other, L"Mono", false, 16, 0));
    const qormath::Rect2<float> rect = Rect(0, 0, 100, 100);
    {
        LogCapture log;
        EXPECT_FALSE(Fonts().RenderText(other, 0, 0, rect, L"abc", false, rect, 0, 0, 0, 0));
        EXPECT_THAT(log.Text(), HasSubstr("RenderTextPr. Lock font buffer."));
    }
    EXPECT_TRUE(other.m_bChange);
    other.m_VertexBuffer = CVertexBuffer();
    other.Load(1);
    ASSERT_TRUE(Fonts().RenderText(other, 0, 0, rect, L"abc", false, rect, 0, 0, 0, 0));
    EXPECT_EQ(other.m_iCountDrawSymbols, 3);
    EXPECT_FALSE(other.m_bChange);
}

TEST_F(FontLayout, MissingGlyphsAndLineBreaksDrawNothingOrTheSquare)
{
    ASSERT_TRUE(Draw(L"a\r\nz"));
    EXPECT_EQ(font.m_iCountDrawSymbols, 2);
    EXPECT_EQ(font.m_vCharQuads, (std::vector<int32_t>{0, -1, -1, 6}));
    // z has no glyph: the square's cell (the 6th cell, at u 80/256).
    EXPECT_FLOAT_EQ(Quads(font, 2)[1][1].u, 80.0f / 256.0f);

    // A font emptied by a language deletion lays nothing out and measures 0.
    ASSERT_TRUE(Fonts().DeleteLanguageFont(L"Mono", L"en"));
    float width = -1.0f;
    float height = -1.0f;
    EXPECT_TRUE(font.GetTextLength(0, 0, L"ab", width, height));
    EXPECT_EQ(width, 0.0f);
    EXPECT_FALSE(Draw(L"ab"));
}

TEST_F(FontLayout, TheCentreOfACharacterIsFoundThroughItsQuad)
{
    const qormath::Rect2<float> rect = Rect(10, 20, 110, 70);
    qormath::Vec3<float> center;
    ASSERT_TRUE(Fonts().GetCenterSymbol(font, 0, 0, 0, rect, L"ab\nc", false, rect, FONT_ALIGN_RIGHT, 3, center));
    EXPECT_EQ(center.x, 107.0f);
    // Lines at 19 and 19 + 8 + 1.
    EXPECT_EQ(center.y, 32.0f);
    EXPECT_FALSE(Fonts().GetCenterSymbol(font, 0, 0, 0, rect, L"ab\nc", false, rect, FONT_ALIGN_RIGHT, 2, center));
    EXPECT_FALSE(Fonts().GetCenterSymbol(font, 0, 0, 0, rect, L"ab\nc", false, rect, FONT_ALIGN_RIGHT, 4, center));

    // Glyphs are grouped by texture in the buffer: b is the second quad there but the first character.
    ASSERT_TRUE(Register(fonttest::FixedWidthFont(L"a"), L"en", "pa", "pa.tga", L"Two"));
    ASSERT_TRUE(Register(fonttest::FixedWidthFont(L"b"), L"en", "pb", "pb.tga", L"Two"));
    ASSERT_TRUE(rs->CreateFontW(other, L"Two", false, 8, 1));
    const qormath::Rect2<float> corner = Rect(1, 1, 100, 100);
    ASSERT_TRUE(Fonts().GetCenterSymbol(other, 0, 0, 0, corner, L"ba", false, corner, 0, 0, center));
    EXPECT_EQ(center.x, 4.0f);
    ASSERT_TRUE(Fonts().GetCenterSymbol(other, 0, 0, 0, corner, L"ba", false, corner, 0, 1, center));
    EXPECT_EQ(center.x, 13.0f);
}

TEST_F(FontLayout, RightToLeftLinesAreReorderedIntoVisualOrder)
{
    const wchar_t A = 0x05D0;
    const wchar_t B = 0x05D1;
    const struct
    {
        std::wstring logical, visual;
    } cases[] = {
        {{A, B, L' ', L'c', L'd'}, {L'c', L'd', L' ', B, A}},
        // brackets are mirrored
        {{A, L' ', L'(', B, L')'}, {L'(', B, L')', L' ', A}},
        {{A, L' ', L'[', B, L']'}, {L'[', B, L']', L' ', A}},
        // each line on its own
        {{A, B, L'\n', L'x', A}, {B, A, L'\n', A, L'x'}},
        // punctuation follows the direction around it
        {{A, L'.', L' ', L'x', L'.'}, {L'x', L'.', L' ', L'.', A}},
        {L"plain text.", L"plain text."},
    };
    for (const auto& c : cases)
    {
        std::vector<int32_t> source;
        EXPECT_EQ(ReorderRightToLeft(c.logical, &source), c.visual) << WideToUtf8String(c.logical);
        for (size_t i = 0; i < source.size(); ++i)
        {
            const wchar_t original = c.logical[static_cast<size_t>(source[i])];
            const bool mirrored = original != c.visual[i];
            EXPECT_TRUE(!mirrored || std::wstring(L"()[]").find(original) != std::wstring::npos);
        }
    }

    // A right-to-left font lays the text out in visual order, and each character keeps its own quad.
    fonttest::SMetric hebrew = fonttest::FixedWidthFont(std::wstring{A, B, L' ', L'c', L'd'});
    hebrew.name = "Hebrew";
    hebrew.attributes = R"( Ivrit="true")";
    ASSERT_TRUE(Register(hebrew, L"he", "hebrew", "hebrew.tga"));
    ASSERT_TRUE(rs->CreateFontW(other, L"Hebrew", false, 8, 1));
    const qormath::Rect2<float> rect = Rect(1, 1, 100, 100);
    const std::wstring text{A, B, L' ', L'c', L'd'};
    ASSERT_TRUE(Fonts().RenderText(other, 0, 0, rect, text, false, rect, 0, 0, 0, 0));
    const std::vector<Quad> quads = Quads(other, 5);
    // Left to right on screen: c, d, space, B, A.
    const int order[] = {3, 4, 2, 1, 0};
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(quads[static_cast<size_t>(other.m_vCharQuads[order[i]] / 6)][1].x, 9.0f * i) << i;
    }
}

TEST_F(FontLayout, ThreeDimensionalTextLiesInTheXZPlaneWithRisingDepth)
{
    const qormath::Rect2<float> rect = Rect(0, 0, 100, -100);
    ASSERT_TRUE(Fonts().RenderText(font, 1, 2, rect, L"ab", false, rect, 0, 0, 0, 0));
    const std::vector<Quad> quads = Quads(font, 2);
    // x to the right, z up (the rectangle widened by a pixel, its top edge moves to -1), y the depth: 1 (no
    // depth given), then one step per glyph.
    EXPECT_EQ(quads[0][1].x, -1.0f);
    EXPECT_EQ(quads[0][1].z, -1.0f);
    EXPECT_EQ(quads[0][0].z, -9.0f);
    EXPECT_FLOAT_EQ(quads[0][0].y, 1.0f);
    EXPECT_FLOAT_EQ(quads[1][0].y, 1.001f);
    float depth = 0.0f;
    EXPECT_TRUE(font.GetTextDepth(L"a\r\nb", depth));
    EXPECT_FLOAT_EQ(depth, 0.002f);
}

TEST_F(FontLayout, ASingleGlyphIsDrawnFromItsOwnQuad)
{
    // "ba" over two textures: a's quad is the first of the buffer, b's follows it; the render system draws the
    // character at index 0 (b) from vertex 6, 120 bytes in.
    ASSERT_TRUE(rs->LoadRenderSettingsFromXml(L"Data/XML/BaseSettings_WinClassic.xml", true));
    ASSERT_TRUE(Register(fonttest::FixedWidthFont(L"a"), L"en", "pa", "pa.tga", L"Two"));
    ASSERT_TRUE(Register(fonttest::FixedWidthFont(L"b"), L"en", "pb", "pb.tga", L"Two"));
    ASSERT_TRUE(rs->CreateFontW(other, L"Two", false, 8, 1));
    other.SetRenderSettingsID(rs->GetRenderSettingsID(L"MT_TEXTURE_ALPHA_COLOR_MODULATE"));
    const qormath::Rect2<float> rect = Rect(1, 1, 100, 100);
    const struct
    {
        int32_t index;
        const char* offset;
    } cases[] = {{0, " 20 120"}, {1, " 20 0"}};
    for (const auto& c : cases)
    {
        rs->Clear();
        ASSERT_EQ(rs->BeginRender(), 1);
        const size_t from = platform.journal->calls.size();
        ASSERT_TRUE(rs->RenderSymbol(c.index, other, 0, 0, rect, L"ba", false, 0xFFFFFFFFu, 0, 1.0f));
        std::string streams;
        for (size_t i = from; i < platform.journal->calls.size(); ++i)
        {
            const std::string& call = platform.journal->calls[i];
            if (call.rfind("IASetVertexBuffers", 0) == 0)
            {
                streams = call;
            }
        }
        ASSERT_TRUE(rs->EndRender());
        EXPECT_THAT(streams, ::testing::EndsWith(c.offset)) << "character " << c.index;
    }
}

TEST_F(FontLayout, TheGlyphRectangleSwitchFillsAndDropsItsBuffer)
{
    SetRenderRectCharFont(true);
    ASSERT_TRUE(Draw(L"ab"));
    ASSERT_NE(font.m_pVertexBufferRect, nullptr);
    float* data = nullptr;
    ASSERT_TRUE(font.m_pVertexBufferRect->Lock(0, 2 * 72, reinterpret_cast<void**>(&data), 0));
    // The second glyph's cell, 18 to 26 by 19 to 27, as six positions.
    const float expected[18] = {18, 27, 0, 18, 19, 0, 26, 19, 0, 26, 19, 0, 26, 27, 0, 18, 27, 0};
    for (int i = 0; i < 18; ++i)
    {
        EXPECT_EQ(data[18 + i], expected[i]) << i;
    }
    font.m_pVertexBufferRect->Unlock();

    // Switched off, the same text keeps its layout and drops the buffer.
    SetRenderRectCharFont(false);
    ASSERT_TRUE(Draw(L"ab"));
    EXPECT_EQ(font.m_pVertexBufferRect, nullptr);
}

TEST_F(FontLayout, MeasuringAndCaretsAgreeWithTheLaidOutQuads)
{
    font.SetIntervalX(3);
    font.SetIntervalY(2);
    const std::wstring texts[] = {L"a", L"abc", L"ab\ncd", L"a\nbcd\nb", L"ab c\n\ndd"};
    for (const std::wstring& text : texts)
    {
        const qormath::Rect2<float> rect = Rect(10, 20, 300, 300);
        ASSERT_TRUE(Draw(text, 0, 0xFFFFFFFFu, rect));
        const std::vector<Quad> quads = Quads(font, font.m_iCountDrawSymbols);
        float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
        for (const Quad& q : quads)
        {
            left = std::min(left, q[1].x);
            right = std::max(right, q[2].x);
            top = std::min(top, q[1].y);
            bottom = std::max(bottom, q[0].y);
        }
        float width = 0.0f;
        float height = 0.0f;
        ASSERT_TRUE(font.GetTextLength(0, 0, text, width, height));
        EXPECT_EQ(right - left, width) << WideToUtf8String(text);
        EXPECT_EQ(bottom - top, height) << WideToUtf8String(text);
        // The caret after each character of the first line is that glyph's right edge.
        for (size_t i = 0; i < text.size() && text[i] != L'\n'; ++i)
        {
            const int32_t quad = font.m_vCharQuads[i] / 6;
            EXPECT_EQ(font.GetXChar(0, 0, 0, text, static_cast<int32_t>(i), 290, 0), quads[quad][2].x - left)
                << WideToUtf8String(text) << " " << i;
            // A point just inside the glyph's right half hits it.
            EXPECT_EQ(font.GetIndexChar(0, 0, text, quads[quad][2].x - left - 1, 290, 0), static_cast<int32_t>(i))
                << WideToUtf8String(text) << " " << i;
        }
    }
}
