#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderSystemTestSupport.h"

using namespace qorcore;
using rendertest::LogCapture;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace
{

class FontManager : public rstest::RenderSystemTest
{
protected:
    void SetUp() override
    {
        rstest::RenderSystemTest::SetUp();
        Start();
        Fonts().AddFont(L"Arial", *System().Textures(), 2);
    }
    rstest::CRecordingFontManager& Fonts() { return *System().Fonts(); }

    // Glyphs of two languages: "en" (slot 0) on page 0, "de" (slot 1) on page 1.
    std::shared_ptr<SFontManagedInfo> TwoLanguages()
    {
        std::shared_ptr<SFontManagedInfo> info = Fonts().Find(L"Arial");
        info->m_aLanguages[0] = L"en";
        info->m_aLanguages[1] = L"de";
        const struct
        {
            uint16_t code;
            int16_t language;
        } glyphs[] = {{'A', 0}, {'B', 1}, {'C', 0}, {0xDF, 1}};
        for (const auto& g : glyphs)
        {
            SFontSymbolInfo symbol;
            symbol.m_wCode = g.code;
            symbol.m_wLanguage = g.language;
            symbol.m_wTexture = g.language;
            info->m_vSymbols.push_back(symbol);
        }
        return info;
    }
};

std::vector<int> Codes(const SFontManagedInfo& info)
{
    std::vector<int> codes;
    for (const SFontSymbolInfo& symbol : info.m_vSymbols)
    {
        codes.push_back(symbol.m_wCode);
    }
    return codes;
}

} // namespace

TEST_F(FontManager, HandlesAreBoundByNameAndCounted)
{
    CFont first;
    CFont second;
    ASSERT_TRUE(System().CreateFontW(first, L"Arial", false, 16, 0));
    ASSERT_TRUE(System().CreateFontW(second, L"Arial", true, 8, 1));
    const std::shared_ptr<SFontManagedInfo> info = Fonts().Find(L"Arial");
    EXPECT_EQ(info->m_iRefCount, 2);
    EXPECT_TRUE(first == second);
    EXPECT_EQ(first.m_sFontName, L"Arial");
    EXPECT_EQ(first.m_fMaxHeight, 20.0f);
    EXPECT_EQ(first.m_iMaxSymbols, 16);
    EXPECT_TRUE(second.m_bDynamic);
    // Only flag bit 0 makes the glyph buffer: 120 bytes a glyph, rewritten in place when dynamic.
    EXPECT_TRUE(first.m_VertexBuffer.Empty());
    EXPECT_FALSE(second.m_VertexBuffer.Empty());
    EXPECT_THAT(System().VertexBuffers()->m_Creates, ElementsAre("960/20 usage 2 fvf 258 pooled"));

    second.Release(0);
    EXPECT_TRUE(second.Empty());
    EXPECT_TRUE(second.m_VertexBuffer.Empty());
    EXPECT_EQ(info->m_iRefCount, 1);
    // Binding again gives up the old binding first.
    ASSERT_TRUE(System().CreateFontW(first, L"Arial", false, 16, 0));
    EXPECT_EQ(info->m_iRefCount, 1);

    LogCapture log;
    EXPECT_FALSE(System().CreateFontW(first, L"Missing", false, 16, 0));
    EXPECT_THAT(log.Text(), HasSubstr("No find font Missing in resources."));
    EXPECT_TRUE(first.Empty());
    EXPECT_EQ(info->m_iRefCount, 0);
}

TEST_F(FontManager, AGlyphBufferThatCannotBeMadeLeavesTheHandleBound)
{
    CFont font;
    System().VertexBuffers()->m_bFailCreate = true;
    {
        LogCapture log;
        EXPECT_FALSE(System().CreateFontW(font, L"Arial", false, 16, 1));
        EXPECT_THAT(log.Text(), HasSubstr("CreateFont. Create font buffer."));
    }
    EXPECT_FALSE(font.Empty());
    System().VertexBuffers()->m_bFailCreate = false;

    // A symbol limit whose buffer would not fit a 32-bit length is refused.
    LogCapture log;
    EXPECT_FALSE(System().CreateFontW(font, L"Arial", false, 0x7FFFFFFFu, 1));
    EXPECT_THAT(log.Text(), HasSubstr("CreateFont. Create font buffer."));
    EXPECT_EQ(System().VertexBuffers()->m_Creates.size(), 1u);
}

TEST_F(FontManager, DeleteFontOfACountThatIsGoneIsReported)
{
    CFont font;
    ASSERT_TRUE(System().CreateFontW(font, L"Arial", false, 16, 0));
    Fonts().Find(L"Arial")->m_iRefCount = 0;
    LogCapture log;
    EXPECT_FALSE(Fonts().DeleteFont(font, 0));
    EXPECT_THAT(log.Text(), HasSubstr("DeleteFont. Invalid ID font."));
    font.m_pInfo.reset();
}

TEST_F(FontManager, RegistrationChecksItsNamesAndItsMetricFile)
{
    const struct
    {
        const wchar_t *texture, *metric, *language;
        const char* message;
    } cases[] = {
        {L"", L"font.xml", L"en", "CBaseFontManager. Invalid parametr FileName."},
        {L"font.tga", L"", L"en", "CBaseFontManager. Invalid parametr MetrikFileName."},
        {L"font.tga", L"font.xml", L"", "CBaseFontManager. Invalid parametr sLanguage."},
        {L"font.tga", L"font.xml", L"en", "CBaseFontManager. Load file info for font."},
    };
    for (const auto& c : cases)
    {
        LogCapture log;
        EXPECT_FALSE(System().AddResourceFont(L"Verdana", c.texture, c.metric, c.language, 1.0f, 0));
        EXPECT_FALSE(System().AddResourceFontEffect(c.texture, L"effect.tga", c.metric, c.language, 1.0f, 0));
        EXPECT_THAT(log.Text(), HasSubstr(c.message));
    }
    // A null name from the caller is an empty one.
    LogCapture log;
    EXPECT_FALSE(System().AddResourceFont(nullptr, L"font.xml", L"en", 1.0f, 0));
    EXPECT_THAT(log.Text(), HasSubstr("Invalid parametr FileName."));
    EXPECT_EQ(Fonts().GetCountFonts(), 1u);
}

TEST_F(FontManager, DeletingALanguageRemovesItsGlyphsAndEmptiesTheirPages)
{
    std::shared_ptr<SFontManagedInfo> info = TwoLanguages();
    EXPECT_TRUE(System().DeleteLanguageFont(L"Arial", L"de"));
    EXPECT_THAT(Codes(*info), ElementsAre('A', 'C'));
    EXPECT_EQ(info->m_iChangeCounter, 1);
    EXPECT_TRUE(info->m_vTextures[1].m_Texture.Empty());
    EXPECT_FALSE(info->m_vTextures[0].m_Texture.Empty());
    // The slot keeps its name; the page stays in the table for reuse.
    EXPECT_EQ(info->m_aLanguages[1], L"de");
    EXPECT_EQ(info->m_vTextures.size(), 2u);

    // Unknown fonts and languages are nothing to do.
    EXPECT_TRUE(System().DeleteLanguageFont(L"Missing", L"en"));
    EXPECT_TRUE(System().DeleteLanguageFont(L"Arial", L"fr"));
    EXPECT_EQ(info->m_iChangeCounter, 1);

    info->m_iChangeCounter = 20000;
    EXPECT_TRUE(System().DeleteLanguageFontAll(L"en"));
    EXPECT_TRUE(info->m_vSymbols.empty());
    EXPECT_EQ(info->m_iChangeCounter, 0);
}

TEST_F(FontManager, TexturesOfRegisteredFontsFollowTheRequests)
{
    Fonts().AddFont(L"Serif", *System().Textures(), 1, {0});
    Take();
    System().UnLoadTexturesFont(L"Arial", TEXTURE_LOAD_NOW);
    // A page without an effect texture has only its glyph texture to ask.
    EXPECT_EQ(Take(), (rstest::Journal{"unload glyph0 65536", "unload glyph1 65536"}));
    System().LoadTexturesFont(L"Serif", TEXTURE_LOAD_RESIDENT);
    EXPECT_EQ(Take(), (rstest::Journal{"load glyph0 524288", "load effect0 524288"}));
    System().LoadTexturesFont(L"Missing", TEXTURE_LOAD_NOW);
    EXPECT_TRUE(Take().empty());
    System().UnLoadAllTexturesFonts(1);
    EXPECT_EQ(Take().size(), 4u);
    System().LoadAllTexturesFonts(1);
    EXPECT_EQ(Take().size(), 4u);
}

TEST_F(FontManager, ReleaseReportsFontsStillBoundAndEmptiesTheRegistry)
{
    CFont font;
    ASSERT_TRUE(System().CreateFontW(font, L"Arial", false, 16, 0));
    const std::shared_ptr<SFontManagedInfo> info = Fonts().Find(L"Arial");
    {
        LogCapture log;
        EXPECT_FALSE(System().DeleteResourceFont(L"Arial"));
        EXPECT_THAT(log.Text(), HasSubstr("DeleteResourceFont. Invalid font Arial."));
    }
    EXPECT_EQ(Fonts().GetCountFonts(), 1u);
    LogCapture log;
    EXPECT_TRUE(Fonts().Release(1));
    EXPECT_THAT(log.Text(), HasSubstr("No release font. Name Arial."));
    EXPECT_EQ(Fonts().GetCountFonts(), 0u);
    EXPECT_TRUE(info->m_vTextures[0].m_Texture.Empty());
    // The handle still gives its count back.
    font.Release(0);
    EXPECT_EQ(info->m_iRefCount, 0);
}

TEST_F(FontManager, TextDepthAndSettings)
{
    CFont font;
    float depth = 5.0f;
    {
        LogCapture log;
        EXPECT_FALSE(Fonts().GetTextDepth(font, L"abc", depth));
        EXPECT_THAT(log.Text(), HasSubstr("GetTextDepth. Invalid pointer font info."));
        EXPECT_EQ(depth, 0.0f);
    }
    ASSERT_TRUE(System().CreateFontW(font, L"Arial", false, 16, 0));
    EXPECT_TRUE(Fonts().GetTextDepth(font, L"ab\r\nc", depth));
    EXPECT_FLOAT_EQ(depth, 0.003f);
    EXPECT_FLOAT_EQ(Fonts().GetDeltaDepthSymbol(), 0.001f);

    System().SetTempLanguage(L"de");
    EXPECT_EQ(Fonts().GetTempLanguage(), L"de");
    System().CalculateInterfaceKoef();
    EXPECT_TRUE(Fonts().Init());
    EXPECT_EQ(Fonts().GetTempLanguage(), L"");
    EXPECT_EQ(Fonts().GetKW(), 1.0f);
    EXPECT_EQ(Fonts().GetKoefScaleRasterY(), 1.0f);
    EXPECT_TRUE(Fonts().PreReInit());
    EXPECT_TRUE(Fonts().ReInit());
}

TEST_F(FontManager, LayoutOfAFontWithoutGlyphsFails)
{
    CFont font;
    ASSERT_TRUE(System().CreateFontW(font, L"Arial", false, 16, 1));
    qormath::Rect2<float> rect;
    qormath::Vec3<float> center;
    LogCapture log;
    EXPECT_FALSE(Fonts().CBaseFontManager::RenderText(font, 0, 0, rect, L"Hi", false, rect, 0, 0, 0, 0));
    // Still to be laid out on the next call.
    EXPECT_TRUE(font.m_bChange);
    EXPECT_FALSE(System().GetCenterSymbol(font, 0, 0, 0, rect, L"Hi", false, 0, 0, center));
    EXPECT_EQ(log.Text().find("not available"), std::string::npos);
}
