// Word splitting, wrapping and scale fitting over a fixed-width font made in the test: every glyph 8 pixels wide
// with 1 pixel between glyphs, so a word of n characters is 9n - 1 pixels wide.

#include <gtest/gtest.h>

#include "FontTestSupport.h"
#include "font/Font.h"

using namespace qorcore;

namespace
{

const wchar_t kCharacters[] = L"abcdefghijklmnopqrstuvwxyz0123456789.,!?:;- >"
                              L"\u4E00\u4E8C\u4E09\u56DB\u4E94\u516D\u4E03\u30A2\u30A4\u30E9\u3002"
                              L"\uFF10\uFF11\uFF12\uFF13\uFF14\uFF15\uFF0E\uFF0C";

class FontWrap : public fonttest::FontSystemTest
{
protected:
    void SetUp() override
    {
        fonttest::FontSystemTest::SetUp();
        ASSERT_TRUE(Register(fonttest::FixedWidthFont(kCharacters)));
        ASSERT_TRUE(rs->CreateFontW(font, L"Mono", false, 64, 1));
    }
    void TearDown() override
    {
        font.Release(0);
        fonttest::FontSystemTest::TearDown();
    }
    static qormath::Rect2<float> Box(float width, float height)
    {
        qormath::Rect2<float> box;
        box.right = width;
        box.bottom = height;
        box.width = width;
        box.height = height;
        return box;
    }

    CFont font;
};

std::string Narrow(const std::wstring& text)
{
    std::string out;
    for (wchar_t c : text)
    {
        if (c == L'\n')
        {
            out += "\\n";
        }
        else if (c < 128)
        {
            out.push_back(static_cast<char>(c));
        }
        else
        {
            char code[12];
            std::snprintf(code, sizeof(code), "<%X>", static_cast<unsigned>(c));
            out += code;
        }
    }
    return out;
}

} // namespace

TEST_F(FontWrap, TextsSplitIntoWordsSpacesAndBreaks)
{
    const struct
    {
        const wchar_t* text;
        const char* elements;
    } cases[] = {
        {L"ab cd", "ab/0 ' '/1 cd/0"},
        // closing punctuation stays with its word, spaces before it too
        {L"ab, cd !", "ab,/5 ' '/1 cd !/5"},
        // a number keeps its separator when two digits stand before it
        {L"12.5", "12.5/0"},
        {L"12,500", "12,500/0"},
        {L"3.14", "3./5 14/0"},
        {L"1,500", "1,/5 500/0"},
        {L"\uFF11\uFF12\uFF0E\uFF15", "<FF11><FF12><FF0E><FF15>/0"},
        {L"\uFF13\uFF0E\uFF11\uFF14", "<FF13><FF0E>/5 <FF11><FF14>/0"},
        // soft hyphens, line feeds and carriage returns
        {L"ab\u00ADcd", "ab/0 \\n/3 cd/0"},
        {L"a\r\nb", "a/0 \\r/4 \\n/2 b/0"},
        // a line may end before the listed katakana (not before U+30E9)
        {L"ab \u30A2\u30A4\u30E9", "ab/0 ' '/1 \\n/3 <30A2><30A4><30E9>/0"},
    };
    for (const auto& c : cases)
    {
        std::string elements;
        for (const auto& slovo : font.FindSlovaPr(c.text, 0, 0))
        {
            std::string text = slovo->m_sText == L" " ? "' '" : Narrow(slovo->m_sText);
            if (slovo->m_sText == L"\r")
            {
                text = "\\r";
            }
            elements += (elements.empty() ? "" : " ") + text + "/" + std::to_string(slovo->m_iType);
            // Elements that are not breaks are measured.
            if (slovo->m_iType == SFontSlovo::WORD)
            {
                EXPECT_EQ(slovo->m_fWidth, 9.0f * slovo->m_sText.size() - 1.0f) << Narrow(slovo->m_sText);
            }
        }
        EXPECT_EQ(elements, c.elements) << Narrow(c.text);
    }
    EXPECT_TRUE(font.FindSlovaPr(L"", 0, 0).empty());
}

TEST_F(FontWrap, LinesWrapByTheirModes)
{
    const struct
    {
        const char* what;
        const wchar_t* text;
        float width;
        int32_t mode;
        const wchar_t* prefix;
        const wchar_t* wrapped;
    } cases[] = {
        {"fits", L"ab cd", 100, 1, L"", L"ab cd"},
        {"no wrapping", L"ab\ncd  ", 1, 0, L"", L"ab\ncd  "},
        {"a long word overflows on its own line", L"aa bbbbbbbbbb cc", 40, 1, L"", L"aa\nbbbbbbbbbb\ncc"},
        {"ideographs are cut where the width ends, with the prefix", L"\u4E00\u4E8C\u4E09\u56DB\u4E94\u516D\u4E03", 30,
         1, L">", L"\u4E00\u4E8C\u4E09\n>\u56DB\u4E94\n>\u516D\u4E03"},
        {"closing punctuation never starts a line", L"ab cd!", 40, 1, L"", L"ab\ncd!"},
        {"a soft hyphen ends a line unprinted", L"abc\u00ADdef", 30, 1, L"", L"abc\ndef"},
        {"a soft hyphen inside a line disappears", L"abc\u00ADdef", 100, 1, L"", L"abcdef"},
        {"mode 1 keeps line feeds", L"ab\ncd", 100, 1, L"", L"ab\ncd"},
        {"mode 2 joins a paragraph's lines", L"ab\ncd", 100, 2, L"", L"ab cd"},
        {"mode 3 keeps a line feed after a sentence", L"ab.\ncd\nef", 100, 3, L"", L"ab.\ncd ef"},
        {"mode 4 cuts anywhere", L"abcdef", 30, 4, L"", L"abc\ndef"},
        {"leading spaces of a wrapped line go", L"aaaa   bbb", 30, 1, L"", L"aaaa\nbbb"},
        {"spaces after a kept line feed stay", L"ab\n  cd", 100, 1, L"", L"ab\n  cd"},
        {"width 0: a word a line", L"ab cd", 0, 1, L"", L"ab\ncd"},
        {"width 0: an ideograph a line", L"\u4E00\u4E8C\u4E09", 0, 1, L"", L"\u4E00\n\u4E8C\n\u4E09"},
        {"trailing line feeds of the text are dropped", L"ab\n\n", 100, 1, L"", L"ab"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(font.InsertPerenos(0, 0, c.text, c.width, c.mode, c.prefix, 0, 0.0f, 1.0f), c.wrapped)
            << c.what << ": " << Narrow(font.InsertPerenos(0, 0, c.text, c.width, c.mode, c.prefix, 0, 0.0f, 1.0f));
    }
    CFont unbound;
    EXPECT_EQ(unbound.InsertPerenos(0, 0, L"ab cd", 10.0f, 1, L"", 0, 0.0f, 1.0f), L"");
}

TEST_F(FontWrap, FittingShrinksGrowsAndStopsAtItsBounds)
{
    const struct
    {
        const char* what;
        const wchar_t* text;
        float width, height;
        int32_t fit;
        float minScale, maxScale;
        float scale;
    } cases[] = {
        // 35 pixels into 20: shrinks until the glyphs are 4 wide (4 x 4 + 3 = 19)
        {"shrink", L"abcd", 20, 100, 1, 0.0f, 1.0f, 0.5214f},
        {"mode 1 never grows", L"ab", 100, 100, 1, 0.0f, 3.0f, 1.0f},
        {"mode 2 grows to the maximum", L"ab", 100, 100, 2, 0.0f, 3.0f, 3.0f},
        {"the minimum is a floor", L"abcd", 20, 100, 1, 0.8f, 1.0f, 0.8f},
        {"no fitting", L"abcd", 20, 100, 0, 0.0f, 1.0f, 1.0f},
    };
    for (const auto& c : cases)
    {
        font.SetScaleX(1.0f);
        font.SetScaleY(1.0f);
        font.CorrectFontScale(0, 0, c.text, Box(c.width, c.height), c.fit, c.minScale, c.maxScale);
        EXPECT_NEAR(font.GetScaleX(), c.scale, 0.001f) << c.what;
        EXPECT_EQ(font.GetScaleY(), font.GetScaleX()) << c.what;
    }

    // Wrapped and fitted: three lines of 26 do not fit 20 high at scale 1; at the scale that fits they do.
    font.SetScaleX(1.0f);
    font.SetScaleY(1.0f);
    const std::wstring wrapped = font.InsertPerenos(0, 0, L"aaa bbb ccc", Box(30, 20), 1, L"", 1, 0.0f, 1.0f);
    EXPECT_EQ(wrapped, L"aaa\nbbb\nccc");
    EXPECT_LT(font.GetScaleX(), 1.0f);
    float width = 0.0f;
    float height = 0.0f;
    ASSERT_TRUE(font.GetTextLength(0, 0, wrapped, width, height));
    EXPECT_LE(width, 30.0f);
    EXPECT_LE(height, 20.0f);
    EXPECT_TRUE(font.m_bChange);

    // Mode 2 grows the wrapped text while it still fits.
    font.SetScaleX(1.0f);
    font.SetScaleY(1.0f);
    const std::wstring grown = font.InsertPerenos(0, 0, L"ab", Box(100, 100), 1, L"", 2, 0.0f, 2.0f);
    EXPECT_EQ(grown, L"ab");
    EXPECT_NEAR(font.GetScaleX(), 2.0f, 0.03f);
}
