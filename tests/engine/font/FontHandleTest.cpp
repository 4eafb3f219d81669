// The font handle: copy, assignment and self-assignment, its settings and dirty flag, per-language overrides,
// colours into materials, and its glyph buffer following Load and UnLoad.

#include <gtest/gtest.h>

#include "FontTestSupport.h"
#include "font/Font.h"

using namespace qorcore;
using fonttest::LogCapture;

namespace
{

class FontHandle : public fonttest::FontSystemTest
{
protected:
    void SetUp() override
    {
        fonttest::FontSystemTest::SetUp();
        ASSERT_TRUE(Register(fonttest::FixedWidthFont(L"abc")));
        fonttest::SMetric serif = fonttest::FixedWidthFont(L"xyz");
        serif.name = "Serif";
        ASSERT_TRUE(Register(serif, L"en", "serif", "serif.tga"));
    }
    int32_t Refs(const std::wstring& name) { return Info(name)->m_iRefCount; }
};

} // namespace

TEST_F(FontHandle, CopiesAreBoundToTheSameFontWithTheirOwnBuffer)
{
    CFont font;
    ASSERT_TRUE(rs->CreateFontW(font, L"Mono", true, 16, 1));
    font.SetScaleX(2.0f);
    font.SetIntervalY(3);
    font.SetScaleRaster(2);
    font.SetScaleLanguage(L"de", 0.5f);
    font.SetRenderSettingsID(4);
    font.SetEnableRTLWriting(true);

    CFont copy(font);
    EXPECT_EQ(Refs(L"Mono"), 2);
    EXPECT_TRUE(copy == font);
    EXPECT_EQ(copy.m_sFontName, L"Mono");
    EXPECT_EQ(copy.GetScaleX(), 2.0f);
    EXPECT_EQ(copy.GetIntervalY(), 3);
    EXPECT_EQ(copy.GetScaleRaster(), 2);
    EXPECT_EQ(copy.GetScaleLanguage(L"de"), 0.5f);
    EXPECT_EQ(copy.m_iRenderSettingsID, 4);
    EXPECT_TRUE(copy.GetEnableRTLWriting());
    EXPECT_EQ(copy.m_iMaxSymbols, 16);
    EXPECT_TRUE(copy.m_bDynamic);
    ASSERT_FALSE(copy.m_VertexBuffer.Empty());
    EXPECT_NE(copy.m_VertexBuffer.GetBufferInfo(), font.m_VertexBuffer.GetBufferInfo());

    // A copy of an unbound handle is unbound.
    CFont unbound;
    CFont copyOfNothing(unbound);
    EXPECT_TRUE(copyOfNothing.Empty());
}

TEST_F(FontHandle, AssignmentRebindsAndSelfAssignmentKeepsTheHandle)
{
    CFont mono;
    CFont serif;
    ASSERT_TRUE(rs->CreateFontW(mono, L"Mono", false, 8, 1));
    ASSERT_TRUE(rs->CreateFontW(serif, L"Serif", false, 8, 1));

    serif = mono;
    EXPECT_TRUE(serif == mono);
    EXPECT_EQ(Refs(L"Mono"), 2);
    EXPECT_EQ(Refs(L"Serif"), 0);

    // The handle stays bound, with its buffer and its count.
    CFont& same = mono;
    const auto buffer = mono.m_VertexBuffer.GetBufferInfo();
    mono = same;
    EXPECT_FALSE(mono.Empty());
    EXPECT_EQ(Refs(L"Mono"), 2);
    EXPECT_EQ(mono.m_VertexBuffer.GetBufferInfo(), buffer);
    EXPECT_EQ(mono.m_sFontName, L"Mono");

    // Assigning an unbound handle unbinds.
    CFont unbound;
    serif = unbound;
    EXPECT_TRUE(serif.Empty());
    EXPECT_EQ(Refs(L"Mono"), 1);
    EXPECT_TRUE(serif != mono);
}

TEST_F(FontHandle, SettersMarkTheLayoutStaleOnlyWhenTheyChangeSomething)
{
    CFont font;
    ASSERT_TRUE(rs->CreateFontW(font, L"Mono", false, 8, 0));
    struct Case
    {
        const char* what;
        void (*change)(CFont&);
        bool dirty;
    };
    const Case cases[] = {
        {"same scale", [](CFont& f) { f.SetScaleX(1.0f); }, false},
        {"scale x", [](CFont& f) { f.SetScaleX(1.5f); }, true},
        {"scale y", [](CFont& f) { f.SetScaleY(0.5f); }, true},
        {"same interval", [](CFont& f) { f.SetIntervalX(1); }, false},
        {"interval y", [](CFont& f) { f.SetIntervalY(4); }, true},
        {"raster mode", [](CFont& f) { f.SetScaleRaster(0); }, true},
        {"language scale", [](CFont& f) { f.SetScaleLanguage(L"en", 1.0f); }, true},
        {"deleting no language", [](CFont& f) { f.DelLanguageParameters(L"xx"); }, false},
        {"render settings", [](CFont& f) { f.SetRenderSettingsID(3); }, false},
        {"right to left", [](CFont& f) { f.SetEnableRTLWriting(true); }, false},
        {"colour", [](CFont& f) { f.SetColorPr(0x12345678u); }, false},
        {"ReInit", [](CFont& f) { f.ReInit(); }, true},
        {"ReLoadTexts", [](CFont& f) { f.ReLoadTexts(); }, true},
    };
    for (const Case& c : cases)
    {
        font.m_bChange = false;
        c.change(font);
        EXPECT_EQ(font.m_bChange, c.dirty) << c.what;
    }
}

TEST_F(FontHandle, LanguageOverrides)
{
    CFont font;
    font.SetScaleLanguage(L"de", 0.0f);
    font.SetScaleLanguage(L"fr", -2.0f);
    font.SetIntervalXLanguage(L"ja", 3);
    font.SetIntervalYLanguage(L"ja", 4);
    font.SetIntervalYLanguage(L"zh", 5);
    EXPECT_FLOAT_EQ(font.GetScaleLanguage(L"de"), 0.01f);
    EXPECT_FLOAT_EQ(font.GetScaleLanguage(L"fr"), 0.01f);
    EXPECT_EQ(font.GetScaleLanguage(L"ja"), 1.0f);
    EXPECT_EQ(font.GetIntervalXLanguage(L"ja"), 3);
    EXPECT_EQ(font.GetIntervalYLanguage(L"ja"), 4);
    EXPECT_EQ(font.GetIntervalXLanguage(L"zh"), 0);
    EXPECT_EQ(font.GetScaleLanguage(L"xx"), 1.0f);
    EXPECT_EQ(font.GetIntervalYLanguage(L"xx"), 0);
    font.DelLanguageParameters(L"fr");
    ASSERT_EQ(font.m_vLanguageParameters.size(), 3u);
    EXPECT_EQ(font.m_vLanguageParameters[0].m_sLanguage, L"de");
    EXPECT_EQ(font.m_vLanguageParameters[1].m_sLanguage, L"ja");
    EXPECT_EQ(font.m_vLanguageParameters[2].m_sLanguage, L"zh");
}

TEST_F(FontHandle, ColoursBecomeDiffuseAndAmbient)
{
    const struct
    {
        uint32_t argb;
        float r, g, b, a;
    } cases[] = {
        {0x80FF0000u, 1.0f, 0.0f, 0.0f, 128.0f / 255.0f},
        {0xFF00FF00u, 0.0f, 1.0f, 0.0f, 1.0f},
        {0x000000FFu, 0.0f, 0.0f, 1.0f, 0.0f},
    };
    CFont font;
    font.m_Material.specular = SRGBColor(0.25f, 0.25f, 0.25f, 0.25f);
    font.m_Material.power = 7.0f;
    for (const auto& c : cases)
    {
        font.SetColorPr(c.argb);
        font.SetEffectColorPr(~c.argb);
        EXPECT_EQ(font.m_dwColor, c.argb);
        EXPECT_EQ(font.m_dwColorEffect, ~c.argb);
        for (const SRGBColor& color : {font.m_Material.diffuse, font.m_Material.ambient})
        {
            EXPECT_FLOAT_EQ(color.r, c.r) << std::hex << c.argb;
            EXPECT_FLOAT_EQ(color.g, c.g) << std::hex << c.argb;
            EXPECT_FLOAT_EQ(color.b, c.b) << std::hex << c.argb;
            EXPECT_FLOAT_EQ(color.a, c.a) << std::hex << c.argb;
        }
        EXPECT_FLOAT_EQ(font.m_MaterialEffect.diffuse.r, 1.0f - c.r);
        EXPECT_FLOAT_EQ(font.m_MaterialEffect.ambient.a, 1.0f - c.a);
    }
    EXPECT_EQ(font.m_Material.specular.r, 0.25f);
    EXPECT_EQ(font.m_Material.power, 7.0f);
}

TEST_F(FontHandle, TheGlyphBufferFollowsLoadAndUnLoad)
{
    CFont font;
    ASSERT_TRUE(rs->CreateFontW(font, L"Mono", false, 4, 0));
    EXPECT_TRUE(font.m_VertexBuffer.Empty());
    font.m_sText = L"old";
    font.m_iCountDrawSymbols = 3;
    font.Load(0);
    EXPECT_TRUE(font.m_VertexBuffer.Empty());
    EXPECT_EQ(font.m_sText, L"");
    font.Load(1);
    ASSERT_FALSE(font.m_VertexBuffer.Empty());
    EXPECT_EQ(font.m_VertexBuffer.GetLength(), 4u * 120u);
    const auto buffer = font.m_VertexBuffer.GetBufferInfo();
    font.Load(1);
    EXPECT_EQ(font.m_VertexBuffer.GetBufferInfo(), buffer);
    font.UnLoad(1);
    EXPECT_TRUE(font.m_VertexBuffer.Empty());
    EXPECT_FALSE(font.Empty());

    // An unbound handle asks nothing; a handle whose font has no bound count is reported.
    CFont unbound;
    unbound.Load(1);
    EXPECT_TRUE(unbound.m_VertexBuffer.Empty());
    Info(L"Mono")->m_iRefCount = 0;
    {
        LogCapture log;
        font.Load(1);
        EXPECT_NE(log.Text().find("LoadFont. Invalid pointer font info."), std::string::npos);
    }
    Info(L"Mono")->m_iRefCount = 1;

    // Copies always get a buffer of their own.
    CFont copy(font);
    EXPECT_FALSE(copy.m_VertexBuffer.Empty());
}
