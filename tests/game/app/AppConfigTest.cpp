#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/AppConfig.h"
#include "game/app/AppConfigSamples.h"
#include "game/app/AppConfigTestSupport.h"
#include "support/LogCapture.h"
#include "xml/XmlAccess.h"

using Strings = std::vector<std::wstring>;

namespace
{
class AppConfigFiles : public apptest::DataRootTest
{
};

std::wstring Sub(const SFontConfig& font, size_t index)
{
    if (index >= font.m_arSubFonts.size())
    {
        return L"-";
    }
    const SSubFontConfig& sub = font.m_arSubFonts[index];
    return sub.m_sFileFont + L"|" + sub.m_sFileEffect + L"|" + sub.m_sFileMetrik + L"|" + std::to_wstring(sub.m_fScale);
}
} // namespace

TEST_F(AppConfigFiles, LogoTimesWithAndWithoutClearing)
{
    struct Case
    {
        const char* logo;
        bool clear;
        float plus, visible, minus;
        bool skip;
    };
    const Case cases[] = {
        // Without a `Logo` element the cleared values hold; without clearing the constructor's.
        {"", true, 0.5f, 2.0f, 0.5f, false},
        {"", false, 0.5f, 1.0f, 0.5f, true},
        {"<Logo TimeVisible=\"3.25\"/>", true, 0.5f, 3.25f, 0.5f, false},
        {"<LOGO timeplus=\"1.5\" TimeMinus=\"0.25\" Skip=\"yes\"/>", true, 1.5f, 2.0f, 0.25f, true},
        {"<Logo Skip=\"False\"/>", false, 0.5f, 1.0f, 0.5f, false},
    };
    for (const Case& c : cases)
    {
        CAppConfig config;
        ASSERT_TRUE(LoadConfig(config, "config.xml", c.logo, c.clear)) << c.logo;
        EXPECT_FLOAT_EQ(config.GetLogoTimePlus(), c.plus) << c.logo;
        EXPECT_FLOAT_EQ(config.GetLogoTimeVisible(), c.visible) << c.logo;
        EXPECT_FLOAT_EQ(config.GetLogoTimeMinus(), c.minus) << c.logo;
        EXPECT_EQ(config.IsLogoSkip(), c.skip) << c.logo;
    }
}

TEST_F(AppConfigFiles, MissingFileOrRootFails)
{
    CAppConfig config;
    EXPECT_FALSE(config.Load(L"dataunpack\\config.xml", true));
    Make("dataunpack/other.xml", "<Settings><DefaultLanguage Name=\"en\"/></Settings>");
    EXPECT_FALSE(config.Load(L"dataunpack\\other.xml", false));
    EXPECT_EQ(config.GetDefLanguage(), L"");
    // The root is found without regard to case.
    Make("dataunpack/lower.xml", "<config><defaultlanguage name=\"de\"/></config>");
    EXPECT_TRUE(config.Load(L"dataunpack\\lower.xml", false));
    EXPECT_EQ(config.GetDefLanguage(), L"de");
}

TEST_F(AppConfigFiles, TheSecondFileAddsToTheFirst)
{
    const std::string first = apptest::kFirstConfig;
    const std::string second = apptest::kSecondConfig;
    CAppConfig config;
    ASSERT_TRUE(LoadConfig(config, "config.xml", first, true));
    EXPECT_TRUE(config.IsGuideOn());
    EXPECT_TRUE(config.SetCheatOn(true, true));
    ASSERT_TRUE(LoadConfig(config, "config_pc.xml", second, false));

    EXPECT_FALSE(config.IsCheatOn());
    Strings paths;
    config.GetTexturesPaths(paths);
    EXPECT_EQ(paths, (Strings{L"tex1", L"tex2"}));
    config.GetModelsPaths(paths);
    EXPECT_EQ(paths, (Strings{L"mod1"}));
    EXPECT_EQ(config.m_arRenderSettingsFiles, (Strings{L"rs1.xml", L"rs2.xml"}));
    EXPECT_EQ(config.m_arDataFiles, (Strings{L"pack1.zip", L"pack2.zip"}));
    EXPECT_EQ(config.m_arTextFiles, (Strings{L"texts1.xml", L"texts2.xml"}));
    EXPECT_EQ(config.m_arTextRoots, (Strings{L"root1"}));
    // Same-named default fonts are replaced; the folder of the first file still applies.
    ASSERT_EQ(config.m_mapDefFonts.size(), 2u);
    EXPECT_EQ(Sub(config.m_mapDefFonts[L"Main"], 0), L"fonts\\b.tga||fonts\\b.xml|1.000000");
    EXPECT_EQ(Sub(config.m_mapDefFonts[L"Title"], 0), L"fonts\\t.tga||fonts\\t.xml|1.000000");
    EXPECT_EQ(config.m_mapLocalizedTextures[L"logo.tga"], std::make_pair(std::wstring(L"loc2"), std::wstring(L"tex2")));
    EXPECT_EQ(config.m_mapLocalizedTextures[L"sign.tga"], std::make_pair(std::wstring(L"loc"), std::wstring(L"tex")));
    // Single values stay unless the second file has them.
    EXPECT_EQ(config.GetDefLanguage(), L"en");
    EXPECT_EQ(config.m_sDefPath, L"loc");
    EXPECT_EQ(config.m_sTextPath, L"text");
    EXPECT_EQ(config.m_sFontPath, L"font");
    EXPECT_EQ(config.m_sTextFile, L"main.xml");
    EXPECT_FLOAT_EQ(config.GetLogoTimePlus(), 1.0f);
    // A known language gains fonts and files; a new one with a path joins; one without a path does not.
    EXPECT_EQ(config.GetCountLanguages(), 2u);
    const SLanguageConfig& en = config.m_mapLanguages[L"en"];
    EXPECT_EQ(en.m_sPath, L"en");
    EXPECT_EQ(en.m_arTextFiles, (Strings{L"en1.xml", L"en2.xml"}));
    ASSERT_EQ(en.m_mapFonts.size(), 2u);
    EXPECT_EQ(Sub(en.m_mapFonts.at(L"Main"), 0), L"loc\\en\\font\\m.tga||loc\\en\\font\\m.xml|1.000000");
    EXPECT_TRUE(config.IsLanguage(L"fr"));
    // Each file says again whether the guide is on; the links stay from the first file, where the first
    // `Beta_Test` with a URL counts.
    EXPECT_FALSE(config.IsGuideOn());
    EXPECT_EQ(config.GetGuideUrl(), L"guide");
    EXPECT_EQ(config.GetBetaTestUrl(), L"beta");
}

TEST_F(AppConfigFiles, SingleFileReadingRules)
{
    struct Case
    {
        const char* what;
        const char* children;
        std::function<void(CAppConfig&)> check;
    };
    const Case cases[] = {
        {"fonts before the folder are not read",
         R"(<DefFonts><Font FontName="A"><SubFont FileFont="a.tga" FileMetrik="a.xml"/></Font><Path Value="f"/>
            <Font FontName="B"><SubFont FileFont="b.tga" FileMetrik="b.xml"/></Font></DefFonts>)",
         [](CAppConfig& c)
         {
             ASSERT_EQ(c.m_mapDefFonts.size(), 1u);
             EXPECT_EQ(Sub(c.m_mapDefFonts[L"B"], 0), L"f\\b.tga||f\\b.xml|1.000000");
         }},
        {"without a folder every font is read",
         R"(<DefFonts><Font FontName="A"><SubFont FileFont="a.tga" FileMetrik="a.xml"/></Font></DefFonts>)",
         [](CAppConfig& c) { EXPECT_EQ(Sub(c.m_mapDefFonts[L"A"], 0), L"a.tga||a.xml|1.000000"); }},
        {"localisation children before any folder are ignored",
         R"(<Localisation><Other><TextPath Value="early"/><TextFile Value="early.xml"/></Other><Path Value="loc"/>
            <Other2><TextPath Value="late"/><AddTextFile Value="b.xml"/><AddTextFile Value=""/>
            <AddTextFile Value="a.xml"/></Other2></Localisation>)",
         [](CAppConfig& c)
         {
             EXPECT_EQ(c.m_sTextPath, L"late");
             EXPECT_EQ(c.m_sTextFile, L"");
             EXPECT_EQ(c.m_sDefPath, L"");
             EXPECT_EQ(c.m_setAddTextFiles, (std::set<std::wstring>{L"a.xml", L"b.xml"}));
         }},
        {"codes normalised",
         R"(<DefaultLanguage Name="ZH-HANT"/><EmbargoLanguages><Language Name="zh-HANS"/><Language Name="zh-tw"/>
            </EmbargoLanguages>)",
         [](CAppConfig& c)
         {
             EXPECT_EQ(c.GetDefLanguage(), L"zh-Hant");
             EXPECT_EQ(c.m_setEmbargoLanguages, (std::set<std::wstring>{L"zh-Hans", L"zh-tw"}));
         }},
        {"a regional code stays as written", R"(<DefaultLanguage Name="zh-TW"/>)",
         [](CAppConfig& c) { EXPECT_EQ(c.GetDefLanguage(), L"zh-TW"); }},
        {"analytics keys",
         R"(<AnalyticsKeys><Key name="id" value="first"/><Key name="id" value="second"/><Key name="novalue"/>
            <Key value="noname"/><Key name="caf&#xE9;" value="&#x20AC;"/></AnalyticsKeys>)",
         [](CAppConfig& c)
         {
             EXPECT_EQ(c.GetAnalyticsKey("id"), "first");
             EXPECT_EQ(c.GetAnalyticsKey("novalue"), "");
             EXPECT_EQ(c.m_mapAnalyticsKeys.count("novalue"), 0u);
             EXPECT_EQ(c.GetAnalyticsKey("unknown"), "");
             EXPECT_EQ(c.GetAnalyticsKey("caf\xC3\xA9"), "\xE2\x82\xAC");
             EXPECT_EQ(c.m_mapAnalyticsKeys.size(), 2u);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CAppConfig config;
        ASSERT_TRUE(LoadConfig(config, "config.xml", c.children, true));
        c.check(config);
    }
}

TEST(AppConfigFonts, FontElementsAcceptedOrRejected)
{
    struct Case
    {
        const char* element;
        bool accepted;
        std::wstring name, file, effect, metrik;
        float scale;
        std::vector<std::wstring> subs;
    };
    const Case cases[] = {
        {R"(<Font FileFont="a.tga" FileEffect="a_e.tga" FileMetrik="a.xml" Scale="0.5"/>)",
         true,
         L"",
         L"f\\a.tga",
         L"f\\a_e.tga",
         L"f\\a.xml",
         0.5f,
         {}},
        {R"(<Font FileFont="a.tga"/>)", false, L"", L"f\\a.tga", L"", L"", 1.0f, {}},
        {R"(<Font FileMetrik="a.xml"/>)", false, L"", L"", L"", L"f\\a.xml", 1.0f, {}},
        {R"(<Font FontName="Big"><SubFont FileFont="1.tga" FileMetrik="1.xml" Scale="2"/>
            <SubFont FileFont="2.tga" FileEffect="2e.tga" FileMetrik="2.xml"/></Font>)",
         true,
         L"Big",
         L"",
         L"",
         L"",
         1.0f,
         {L"f\\1.tga||f\\1.xml|2.000000", L"f\\2.tga|f\\2e.tga|f\\2.xml|1.000000"}},
        // A composite font needs sub-fonts, each with its glyph and metric files, and a name.
        {R"(<Font FontName="Big"/>)", false, L"Big", L"", L"", L"", 1.0f, {}},
        {R"(<Font FontName="Big"><SubFont FileFont="1.tga" FileMetrik="1.xml"/><SubFont FileFont="2.tga"/></Font>)",
         false,
         L"Big",
         L"",
         L"",
         L"",
         1.0f,
         {L"f\\1.tga||f\\1.xml|1.000000"}},
        {R"(<Font FontName=""><SubFont FileFont="1.tga" FileMetrik="1.xml"/></Font>)",
         false,
         L"",
         L"",
         L"",
         L"",
         1.0f,
         {}},
    };
    for (const Case& c : cases)
    {
        TiXmlDocument document;
        document.Parse(c.element);
        CAppConfig config;
        SFontConfig font;
        font.m_sFontName = L"stale";
        EXPECT_EQ(config.LoadFont(document.RootElement(), font, L"f"), c.accepted) << c.element;
        EXPECT_EQ(font.m_sFontName, c.name) << c.element;
        EXPECT_EQ(font.m_sFileFont, c.file) << c.element;
        EXPECT_EQ(font.m_sFileEffect, c.effect) << c.element;
        EXPECT_EQ(font.m_sFileMetrik, c.metrik) << c.element;
        EXPECT_FLOAT_EQ(font.m_fScale, c.scale) << c.element;
        std::vector<std::wstring> subs;
        for (size_t i = 0; i < font.m_arSubFonts.size(); ++i)
        {
            subs.push_back(Sub(font, i));
        }
        EXPECT_EQ(subs, c.subs) << c.element;
    }
}

TEST_F(AppConfigFiles, OfTwoSingleFileFontsTheLaterStays)
{
    CAppConfig config;
    ASSERT_TRUE(LoadConfig(config, "config.xml", R"(
        <Localisation><DefPath Value="loc"/></Localisation>
        <Languages><Language name="en"><Path Value="en"/><Fonts>
          <Font FileFont="a.tga" FileMetrik="a.xml"/><Font FileFont="b.tga" FileMetrik="b.xml"/>
        </Fonts></Language></Languages>)",
                           true));
    const SLanguageConfig& en = config.m_mapLanguages[L"en"];
    ASSERT_EQ(en.m_mapFonts.size(), 1u);
    EXPECT_EQ(en.m_mapFonts.at(L"").m_sFileMetrik, L"loc\\en\\b.xml");
}

TEST(AppConfigCheat, RefusedUnlessForced)
{
    qorcore::InitAllDebugSystemForConsole();
    struct Case
    {
        bool on, force, result;
        const char* line;
    };
    const Case cases[] = {
        {true, false, false, "CBaseAppConfig::SetCheatOn. QORCustomer. Cheating is not allowed."},
        {true, true, true, "CBaseAppConfig::SetCheatOn. Cheating is turned on."},
        {false, false, true, "CBaseAppConfig::SetCheatOn. QORCustomer. Cheating is not allowed."},
        {false, true, false, "CBaseAppConfig::SetCheatOn. Cheating is turned off."},
    };
    CAppConfig config;
    for (const Case& c : cases)
    {
        qortest::LogCapture log;
        EXPECT_EQ(c.force ? config.SetCheatOn(c.on, true) : config.SetCheatOn(c.on), c.result) << c.line;
        EXPECT_EQ(config.IsCheatOn(), c.result) << c.line;
        EXPECT_NE(log.Text().find(c.line), std::string::npos) << c.line;
    }
    qorcore::DestroyGlobalDebugLogs();
}

TEST(AppConfigInstance, OneObjectUntilReleased)
{
    CAppConfig* config = CAppConfig::GetInstance();
    EXPECT_EQ(CAppConfig::GetInstance(), config);
    EXPECT_FLOAT_EQ(config->GetLogoTimeVisible(), 1.0f); // the constructor's values
    EXPECT_TRUE(config->IsLogoSkip());
    CAppConfig::ReleaseInstance();
}
