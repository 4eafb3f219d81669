// Font metric files and registration: the two rectangle notations, refusals with their messages, languages that
// replace, delete and reuse, the © fallback and glyph lookup with its fallbacks.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FontTestSupport.h"
#include "font/Font.h"
#include "render/TextureManagedInfo.h"

using namespace qorcore;
using fonttest::LogCapture;
using fonttest::SGlyph;
using fonttest::SMetric;
using ::testing::HasSubstr;
using ::testing::Not;

namespace
{

class FontLoad : public fonttest::FontSystemTest
{
protected:
    const SFontSymbolInfo* Glyph(const std::wstring& font, uint16_t code)
    {
        const auto info = Info(font);
        if (!info)
        {
            return nullptr;
        }
        for (const SFontSymbolInfo& s : info->m_vSymbols)
        {
            if (s.m_wCode == code)
            {
                return &s;
            }
        }
        return nullptr;
    }
    std::wstring Codes(const std::wstring& font)
    {
        std::wstring codes;
        for (const SFontSymbolInfo& s : Info(font)->m_vSymbols)
        {
            codes.push_back(static_cast<wchar_t>(s.m_wCode));
        }
        return codes;
    }
};

} // namespace

TEST_F(FontLoad, GlyphRectanglesInBothNotationsAreInclusive)
{
    struct Case
    {
        const char* symbol;
        uint16_t code;
        float u, v, width, height;
    };
    // The texture is 100 x 50 pixels.
    const Case cases[] = {
        // x, y, w, h: one pixel more than w and h
        {R"(<Symbol Char="A" x="10" y="5" w="7" h="9"/>)", 'A', 0.1f, 0.1f, 8, 10},
        // left, top, right, bottom, also reversed
        {R"(<Symbol Char="B" left="10" top="5" right="17" bottom="14"/>)", 'B', 0.1f, 0.1f, 8, 10},
        {R"(<Symbol Char="C" left="17" top="14" right="10" bottom="5"/>)", 'C', 0.17f, 0.28f, 8, 10},
        // without w and h the far edges are 0, not x and y
        {R"(<Symbol Char="D" x="10" y="5"/>)", 'D', 0.1f, 0.1f, 11, 6},
        // a Rect child wins over the symbol's own attributes
        {R"(<Symbol Char="E" x="1" y="1" w="1" h="1"><Rect left="20" top="10" right="29" bottom="19"/></Symbol>)", 'E',
         0.2f, 0.2f, 10, 10},
        // names in any letter case; text that is no number is 0
        {R"(<SYMBOL CHAR="F" X="3" Y="4" W="5" H="6"/>)", 'F', 0.03f, 0.08f, 6, 7},
        {R"(<Symbol Char="G" x="abc" y="4" w="5" h="6"/>)", 'G', 0.0f, 0.08f, 6, 7},
        // the first code unit of a longer value; past the 16-bit plane its high surrogate; empty is code 0
        {R"(<Symbol Char="HI" x="0" y="0" w="1" h="1"/>)", 'H', 0, 0, 2, 2},
        {"<Symbol Char=\"\xF0\x9F\x98\x80\" x=\"0\" y=\"0\" w=\"1\" h=\"1\"/>", 0xD83D, 0, 0, 2, 2},
        {R"(<Symbol Char="" x="0" y="0" w="0" h="0"/>)", 0, 0, 0, 1, 1},
    };
    std::string xml = R"(<Font Name="Rects" Width="100" Height="50" MaxH="12">)";
    for (const Case& c : cases)
    {
        xml += c.symbol;
    }
    // A symbol without Char brings no glyph.
    xml += R"(<Symbol x="1" y="1" w="1" h="1"/></Font>)";
    Write("rects.xml", xml);
    Write("rects.tga", fonttest::Tga(4, 4));
    ASSERT_TRUE(Fonts().AddResourceFont(L"rects.tga", L"rects.xml", L"en", 1.0f, 0));
    EXPECT_EQ(Info(L"Rects")->m_vSymbols.size(), std::size(cases));

    for (const Case& c : cases)
    {
        const SFontSymbolInfo* g = Glyph(L"Rects", c.code);
        ASSERT_NE(g, nullptr) << c.symbol;
        EXPECT_FLOAT_EQ(g->m_fU, c.u) << c.symbol;
        EXPECT_FLOAT_EQ(g->m_fV, c.v) << c.symbol;
        EXPECT_EQ(g->m_fWidth, c.width) << c.symbol;
        EXPECT_EQ(g->m_fHeight, c.height) << c.symbol;
        EXPECT_EQ(g->m_fQuadWidth, c.width) << c.symbol;
        EXPECT_FLOAT_EQ(g->m_fSizeU, c.width / 100.0f) << c.symbol;
        EXPECT_FLOAT_EQ(g->m_fSizeV, c.height / 50.0f) << c.symbol;
        EXPECT_EQ(g->m_wNoEffect, 1) << c.symbol;
        EXPECT_EQ(g->m_wLanguage, 0) << c.symbol;
    }
}

TEST_F(FontLoad, EffectRectanglesAreRelativeToTheCell)
{
    Write("fx.xml", R"(<Font Name="Fx" Width="100" Height="50" MaxH="12" DTop="2" DBottom="3" IntervalX="4"
                           IntervalY="5" EnableRTLWriting="1">
                         <Symbol Char="A" x="20" y="10" w="9" h="9"><RectE x="-2" y="-1" w="13" h="11"/></Symbol>
                       </Font>)");
    Write("fx.tga", fonttest::Tga(4, 4));
    Write("fxe.tga", fonttest::Tga(4, 4));
    ASSERT_TRUE(Fonts().AddResourceFontEffect(L"", L"fx.tga", L"fxe.tga", L"fx.xml", L"en", 1.5f, 0));
    const SFontSymbolInfo* g = Glyph(L"Fx", 'A');
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->m_wNoEffect, 0);
    EXPECT_FLOAT_EQ(g->m_fEffectU, 0.18f);
    EXPECT_FLOAT_EQ(g->m_fEffectV, 0.18f);
    EXPECT_EQ(g->m_fEffectOffsetX, -2.0f);
    EXPECT_EQ(g->m_fEffectOffsetY, -1.0f);
    EXPECT_EQ(g->m_fEffectWidth, 14.0f);
    EXPECT_EQ(g->m_fEffectQuadHeight, 12.0f);
    EXPECT_FLOAT_EQ(g->m_fEffectSizeU, 0.14f);

    const SFontTextureInfo& page = Info(L"Fx")->m_vTextures.at(0);
    EXPECT_EQ(page.m_iMaxH, 12);
    EXPECT_EQ(page.m_fDTop, 2.0f);
    EXPECT_EQ(page.m_fDBottom, 3.0f);
    EXPECT_EQ(page.m_fIntervalX, 4.0f);
    EXPECT_EQ(page.m_fIntervalY, 5.0f);
    EXPECT_EQ(page.m_fScale, 1.5f);
    EXPECT_TRUE(page.m_bRTL);
    EXPECT_FALSE(page.m_TextureEffect.Empty());
    EXPECT_EQ(Info(L"Fx")->m_fMaxHeight, 12.0f);
}

TEST_F(FontLoad, RightToLeftFromEitherAttribute)
{
    const struct
    {
        const char* attributes;
        bool rtl;
    } cases[] = {
        {"", false},
        {R"( Ivrit="true")", true},
        {R"( Ivrit="0")", false},
        {R"( Ivrit="false" EnableRTLWriting="yes")", true},
        {R"( enablertlwriting="FALSE")", false},
    };
    int n = 0;
    for (const auto& c : cases)
    {
        SMetric m = fonttest::FixedWidthFont(L"a");
        m.name = "R" + std::to_string(n++);
        m.attributes = c.attributes;
        ASSERT_TRUE(Register(m, L"en", m.name)) << c.attributes;
        EXPECT_EQ(Info(qorcore::Utf8ToWideString(m.name))->m_vTextures.at(0).m_bRTL, c.rtl) << c.attributes;
    }
}

TEST_F(FontLoad, RefusedFilesLeaveTheRegistryAsItWas)
{
    struct Case
    {
        const char* xml;
        const wchar_t* texture;
        const wchar_t* effect;
        const char* message;
    };
    const char* kGood =
        R"(<Font Name="Bad" Width="8" Height="8" MaxH="8"><Symbol Char="a" x="0" y="0" w="1" h="1"/></Font>)";
    const Case cases[] = {
        // the file
        {nullptr, L"mono.tga", L"", "CBaseFontManager. Load file info for font."},
        {"<Font Name=", L"mono.tga", L"", "CBaseFontManager. Load file info for font."},
        {"<Fonts/>", L"mono.tga", L"", "CBaseFontManager. No find teg <Font>"},
        // the name and the root's values
        {R"(<Font Width="8" Height="8" MaxH="8"/>)", L"mono.tga", L"", "CBaseFontManager. No find attribute Name."},
        {R"(<Font Name="" Width="8" Height="8" MaxH="8"/>)", L"mono.tga", L"", "CBaseFontManager. Empty font name."},
        {R"(<Font Name="Bad" Width="0" Height="8" MaxH="8"/>)", L"mono.tga", L"",
         "CBaseFontManager. Invalid parameters texture font."},
        {R"(<Font Name="Bad" Width="8" MaxH="8"/>)", L"mono.tga", L"",
         "CBaseFontManager. Invalid parameters texture font."},
        {R"(<Font Name="Bad" Width="8" Height="8" MaxH="zero"/>)", L"mono.tga", L"",
         "CBaseFontManager. Height font == 0"},
        // the textures
        {kGood, L"missing.tga", L"", "CBaseFontManager. Load texture for font."},
        {kGood, L"mono.tga", L"missing.tga", "CBaseFontManager. Load texture effect for font."},
        // the glyphs
        {R"(<Font Name="Bad" Width="8" Height="8" MaxH="8"><Glyph/></Font>)", L"mono.tga", L"",
         "CBaseFontManager. No find teg Symbol."},
        {R"(<Font Name="Bad" Width="8" Height="8" MaxH="8"><Symbol Char="a"><RectE x="0"/></Symbol>
             <Symbol Char="b"/></Font>)",
         L"mono.tga", L"effect.tga", "CBaseFontManager. No find teg Rect effect for Symbol."},
    };
    Write("mono.tga", fonttest::Tga(4, 4));
    Write("effect.tga", fonttest::Tga(4, 4));
    for (const Case& c : cases)
    {
        std::filesystem::remove(dir / "game/bad.xml");
        if (c.xml)
        {
            Write("bad.xml", c.xml);
        }
        LogCapture log;
        // Textures load at once, so a missing one is known here.
        EXPECT_FALSE(Fonts().AddResourceFontEffect(L"", c.texture, c.effect, L"bad.xml", L"en", 1.0f, TEXTURE_LOAD_NOW))
            << (c.xml ? c.xml : "no file");
        EXPECT_THAT(log.Text(), HasSubstr(c.message)) << (c.xml ? c.xml : "no file");
        EXPECT_EQ(Fonts().GetCountFonts(), 0u) << (c.xml ? c.xml : "no file");
    }

    // A refusal for a font that is registered leaves its glyphs alone.
    ASSERT_TRUE(Register(fonttest::FixedWidthFont(L"ab")));
    Write("bad.xml", R"(<Font Name="Mono" Width="8" Height="8" MaxH="8"><Symbol Char="a"/><Symbol Char="c"/></Font>)");
    LogCapture log;
    EXPECT_FALSE(Fonts().AddResourceFontEffect(L"", L"mono.tga", L"effect.tga", L"bad.xml", L"de", 1.0f, 0));
    EXPECT_EQ(Codes(L"Mono"), L"ab");
    EXPECT_EQ(Info(L"Mono")->m_aLanguages[1], L"");
    EXPECT_EQ(Info(L"Mono")->m_vTextures.size(), 1u);
}

TEST_F(FontLoad, ASecondLanguageReplacesGlyphsAndItsDeletionDoesNotBringThemBack)
{
    SMetric en = fonttest::FixedWidthFont(L"ab");
    SMetric de = fonttest::FixedWidthFont(L"bc", 10);
    ASSERT_TRUE(Register(en, L"en", "en", "en.tga"));
    ASSERT_TRUE(Register(de, L"de", "de", "de.tga"));
    const auto info = Info(L"Mono");
    ASSERT_EQ(Codes(L"Mono"), L"abc");
    EXPECT_EQ(Glyph(L"Mono", 'b')->m_wLanguage, 1);
    EXPECT_EQ(Glyph(L"Mono", 'b')->m_wTexture, 1);
    EXPECT_EQ(Glyph(L"Mono", 'b')->m_fWidth, 10.0f);
    ASSERT_EQ(info->m_vTextures.size(), 2u);

    EXPECT_TRUE(Fonts().DeleteLanguageFont(L"Mono", L"de"));
    EXPECT_EQ(Codes(L"Mono"), L"a");
    EXPECT_TRUE(info->m_vTextures[1].m_Texture.Empty());
    EXPECT_EQ(info->m_iChangeCounter, 1);

    // The emptied entry is reused, not a third one appended.
    ASSERT_TRUE(Register(fonttest::FixedWidthFont(L"d"), L"fr", "fr", "fr.tga"));
    EXPECT_EQ(info->m_vTextures.size(), 2u);
    EXPECT_EQ(Glyph(L"Mono", 'd')->m_wTexture, 1);
    EXPECT_FALSE(info->m_vTextures[1].m_Texture.Empty());
    EXPECT_EQ(info->m_aLanguages[2], L"fr");

    // The same glyph texture again shares its entry.
    ASSERT_TRUE(Register(fonttest::FixedWidthFont(L"e"), L"it", "it", "en.tga"));
    EXPECT_EQ(info->m_vTextures.size(), 2u);
    EXPECT_EQ(Glyph(L"Mono", 'e')->m_wTexture, 0);
    // ... unless the effect textures differ.
    Write("fx.tga", fonttest::Tga(4, 4));
    Write("fx.xml", fonttest::MetricXml(fonttest::FixedWidthFont(L"f")));
    LogCapture log;
    EXPECT_FALSE(Fonts().AddResourceFontEffect(L"", L"en.tga", L"fx.tga", L"fx.xml", L"es", 1.0f, 0));
    EXPECT_THAT(log.Text(), HasSubstr("CBaseFontManager. Incorrect texture effect."));
}

TEST_F(FontLoad, TwentyLanguagesAndNoMore)
{
    const SMetric m = fonttest::FixedWidthFont(L"a");
    for (int i = 0; i < 20; ++i)
    {
        ASSERT_TRUE(Register(m, L"l" + std::to_wstring(i))) << i;
    }
    {
        LogCapture log;
        EXPECT_FALSE(Register(m, L"l20"));
        EXPECT_THAT(log.Text(), HasSubstr("CBaseFontManager. Not free language."));
    }
    EXPECT_TRUE(Register(m, L"l5"));
    // A deleted language keeps its slot's name, so the slot is not free either.
    EXPECT_TRUE(Fonts().DeleteLanguageFont(L"Mono", L"l7"));
    LogCapture log;
    EXPECT_FALSE(Register(m, L"l21"));
}

TEST_F(FontLoad, CopyrightDrawsAsSpaceWhenTheFileLacksIt)
{
    SMetric withSpace = fonttest::FixedWidthFont(L"a b");
    withSpace.name = "Spaced";
    ASSERT_TRUE(Register(withSpace, L"en", "spaced"));
    const SFontSymbolInfo* copyright = Glyph(L"Spaced", 0xA9);
    ASSERT_NE(copyright, nullptr);
    EXPECT_EQ(copyright->m_fU, Glyph(L"Spaced", ' ')->m_fU);

    SMetric own = fonttest::FixedWidthFont(L" \u00A9");
    own.name = "Own";
    ASSERT_TRUE(Register(own, L"en", "own"));
    EXPECT_NE(Glyph(L"Own", 0xA9)->m_fU, Glyph(L"Own", ' ')->m_fU);

    SMetric none = fonttest::FixedWidthFont(L"ab");
    none.name = "None";
    ASSERT_TRUE(Register(none, L"en", "none"));
    EXPECT_EQ(Glyph(L"None", 0xA9), nullptr);
}

TEST_F(FontLoad, GlyphLookupFallsBackToTheSpaceTheSquareOrTheFirstGlyph)
{
    SMetric square = fonttest::FixedWidthFont(L"ba \u25A1");
    square.name = "Square";
    SMetric plain = fonttest::FixedWidthFont(L"cb");
    plain.name = "Plain";
    ASSERT_TRUE(Register(square, L"en", "square"));
    ASSERT_TRUE(Register(plain, L"en", "plain"));
    Fonts().SetTempLanguage(L"en");
    const auto squareInfo = Info(L"Square");
    const auto plainInfo = Info(L"Plain");

    struct Case
    {
        const char* what;
        const std::shared_ptr<SFontManagedInfo>* info;
        wchar_t character;
        bool log;
        int32_t kind;
        int code;
        const char* logged;
    };
    const Case cases[] = {
        {"a glyph", &squareInfo, L'a', true, FONT_CHAR_GLYPH, 'a', nullptr},
        {"line breaks", &squareInfo, L'\r', true, FONT_CHAR_RETURN, -1, nullptr},
        {"", &squareInfo, L'\n', true, FONT_CHAR_LINE_FEED, -1, nullptr},
        {"spaces without a log", &squareInfo, 0xA0, true, FONT_CHAR_GLYPH, ' ', nullptr},
        {"", &squareInfo, 0x3000, true, FONT_CHAR_GLYPH, ' ', nullptr},
        {"", &squareInfo, L'\t', true, FONT_CHAR_GLYPH, ' ', nullptr},
        {"missing: the square, logged", &squareInfo, L'z', true, FONT_CHAR_GLYPH, 0x25A1,
         "No find symbol code = 122 FontName = Square temp language = en!!!"},
        {"", &squareInfo, 0x1F600, true, FONT_CHAR_GLYPH, 0x25A1, "No find symbol code = 128512"},
        {"missing without the square: the lowest code", &plainInfo, L'z', true, FONT_CHAR_GLYPH, 'b', "code = 122"},
        {"a space without a space glyph", &plainInfo, 0xA0, false, FONT_CHAR_GLYPH, 'b', nullptr},
    };
    for (const Case& c : cases)
    {
        int32_t index = -7;
        LogCapture log;
        EXPECT_EQ(Fonts().GetNumberChar(c.character, index, *c.info, c.log), c.kind) << c.what;
        const std::string text = log.Text();
        if (c.code < 0)
        {
            EXPECT_EQ(index, -7) << c.what;
        }
        else
        {
            ASSERT_GE(index, 0) << c.what;
            EXPECT_EQ((*c.info)->m_vSymbols.at(index).m_wCode, c.code) << c.what;
        }
        if (c.logged)
        {
            EXPECT_THAT(text, HasSubstr(c.logged)) << c.what;
        }
        else
        {
            EXPECT_EQ(text, "") << c.what;
        }
    }

    // A table emptied by a language deletion has no glyph at all, and neither has a missing record.
    ASSERT_TRUE(Fonts().DeleteLanguageFont(L"Plain", L"en"));
    int32_t index = -7;
    EXPECT_EQ(Fonts().GetNumberChar(L'c', index, plainInfo, true), FONT_CHAR_NO_GLYPH);
    EXPECT_EQ(Fonts().GetNumberChar(L'c', index, nullptr, true), FONT_CHAR_NO_GLYPH);
    EXPECT_EQ(index, -7);

    CFont font;
    ASSERT_TRUE(rs->CreateFontW(font, L"Square", false, 8, 0));
    EXPECT_TRUE(font.IsChar(L'a'));
    EXPECT_TRUE(font.IsChar(0xA0));
    EXPECT_FALSE(font.IsChar(L'z'));
    font.Release(0);
    EXPECT_FALSE(font.IsChar(L'a'));
}

TEST_F(FontLoad, FontsWithoutHandlesLeaveTheRegistryOnDeleteFreePointer)
{
    SMetric kept = fonttest::FixedWidthFont(L"a");
    kept.name = "Kept";
    SMetric dropped = fonttest::FixedWidthFont(L"a");
    dropped.name = "Dropped";
    ASSERT_TRUE(Register(kept, L"en", "kept"));
    ASSERT_TRUE(Register(dropped, L"en", "dropped"));
    CFont font;
    ASSERT_TRUE(rs->CreateFontW(font, L"Kept", false, 8, 0));
    EXPECT_TRUE(Fonts().DeleteFreePointer());
    EXPECT_EQ(Fonts().GetCountFonts(), 1u);
    EXPECT_NE(Info(L"Kept"), nullptr);
    CFont other;
    LogCapture log;
    EXPECT_FALSE(rs->CreateFontW(other, L"Dropped", false, 8, 0));
    EXPECT_THAT(log.Text(), HasSubstr("No find font Dropped in resources."));
}

TEST_F(FontLoad, TheGlyphInventoryPerTexture)
{
    ASSERT_TRUE(Register(fonttest::FixedWidthFont(L"ba"), L"en", "en", "en.tga"));
    ASSERT_TRUE(Register(fonttest::FixedWidthFont(L"c"), L"de", "de", "de.tga"));
    CFont font;
    EXPECT_EQ(font.GetCountSymbols(), 0u);
    EXPECT_EQ(font.GetSymbols(), L"");
    ASSERT_TRUE(rs->CreateFontW(font, L"Mono", false, 8, 0));
    EXPECT_EQ(font.GetCountSymbols(), 3u);
    EXPECT_EQ(font.GetSymbols(), L"abc");
    EXPECT_EQ(font.GetCountTextures(), 2u);
    EXPECT_EQ(font.GetCountSymbolsTexture(0), 2u);
    EXPECT_EQ(font.GetSymbolsTexture(1), L"c");
    LogCapture log;
    EXPECT_EQ(font.GetCountSymbolsTexture(2), 0u);
    EXPECT_EQ(font.GetSymbolsTexture(2), L"");
    const std::string text = log.Text();
    EXPECT_THAT(text, HasSubstr("CBaseFontManager::GetCountSymbolsTexture. Invaild number texture 2 font Mono"));
    EXPECT_THAT(text, HasSubstr("CBaseFontManager::GetSymbolsTexture. Invaild number texture 2 font Mono"));
}

TEST_F(FontLoad, DeletingALanguageKeepsATextureThatAnotherLanguageStillUses)
{
    // "en" and "de" on one glyph texture share its entry; "de" goes, "en" keeps drawing from it.
    ASSERT_TRUE(Register(fonttest::FixedWidthFont(L"a "), L"en", "en", "shared.tga"));
    ASSERT_TRUE(Register(fonttest::FixedWidthFont(L"b"), L"de", "de", "shared.tga"));
    ASSERT_TRUE(Register(fonttest::FixedWidthFont(L"c"), L"fr", "fr", "fr.tga"));
    const auto info = Info(L"Mono");
    ASSERT_EQ(info->m_vTextures.size(), 2u);
    EXPECT_TRUE(Fonts().DeleteLanguageFont(L"Mono", L"de"));
    EXPECT_EQ(Codes(L"Mono"), L" ac\u00A9");
    EXPECT_FALSE(info->m_vTextures[0].m_Texture.Empty());
    // A language alone on its texture gives it back.
    EXPECT_TRUE(Fonts().DeleteLanguageFont(L"Mono", L"fr"));
    EXPECT_TRUE(info->m_vTextures[1].m_Texture.Empty());
    EXPECT_FALSE(info->m_vTextures[0].m_Texture.Empty());
}
