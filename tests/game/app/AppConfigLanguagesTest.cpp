#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AppConfig.h"
#include "engine/zip/ZipFixture.h"
#include "game/app/AppConfigTestSupport.h"
#include "support/FontRecordingRenderSystem.h"
#include "support/LogCapture.h"
#include "text/TextManager.h"

using Strings = std::vector<std::wstring>;

namespace
{
class AppConfigLanguages : public apptest::DataRootTest
{
protected:
    Strings Codes(CAppConfig& config)
    {
        Strings codes;
        for (uint32_t i = 0; i < config.GetCountLanguages(); ++i)
        {
            codes.push_back(config.GetLanguage(i));
        }
        return codes;
    }
    // The lines of the log that hold `marker`, from the marker on.
    static std::vector<std::string> Lines(const std::string& log, const std::string& marker)
    {
        std::vector<std::string> lines;
        for (size_t at = log.find(marker); at != std::string::npos; at = log.find(marker, at + 1))
        {
            const size_t end = log.find_first_of("\r\n<", at);
            lines.push_back(log.substr(at, end == std::string::npos ? std::string::npos : end - at));
        }
        return lines;
    }
    // A configuration whose localisation root "loc" is known to the resources manager (through a localised
    // texture), with the language folders made below it.
    std::string LocalisedRoot(const std::vector<std::string>& folders)
    {
        for (const std::string& folder : folders)
        {
            MakeFolder("loc/" + folder);
        }
        return R"(<Localisation><DefPath Value="loc"><TexturesPath Value="tex"><Texture name="logo.tga"/>
                  </TexturesPath></DefPath></Localisation>)";
    }
};
} // namespace

TEST_F(AppConfigLanguages, TheTableFollowsTheLanguageFolders)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> folders;
        std::string children;
        Strings codes;
        std::wstring defLanguage;
        std::vector<std::string> logged;
    };
    const Case cases[] = {
        {"missing folder, embargo, folder without configuration",
         {"de", "DefFont", "en", "zh-hant"},
         R"(<DefaultLanguage Name="en"/><EmbargoLanguages><Language Name="de"/></EmbargoLanguages>
            <Languages><Language name="en"><Path Value="en"/><Text><File Name="en.xml"/></Text></Language>
            <Language name="fr"><Path Value="fr"/></Language></Languages>)",
         {L"en", L"zh-Hant"},
         L"en",
         {}},
        {"default without a folder",
         {"en", "de"},
         R"(<DefaultLanguage Name="fr"/>)",
         {L"de", L"en"},
         L"de",
         {"DefLanguage: not find directory def language fr", "DefLanguage: replace def languag by de"}},
        {"default found without regard to case", {"EN"}, R"(<DefaultLanguage Name="en"/>)", {L"EN"}, L"en", {}},
        {"no folders",
         {},
         R"(<DefaultLanguage Name="en"/><Languages><Language name="en"><Path Value="en"/></Language></Languages>)",
         {},
         L"en",
         {"CBaseAppConfig::InitResourcesManager: not find directories languages!!!"}},
        {"a code in capitals is a code of its own",
         {"en", "zh-hant", "ZH-HANT"},
         R"(<DefaultLanguage Name="en"/><Languages><Language name="zh-hant"><Path Value="zh"/></Language>
            </Languages>)",
         {L"ZH-HANT", L"en", L"zh-Hant"},
         L"en",
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir / "root/loc");
        CAppConfig config;
        ASSERT_TRUE(LoadConfig(config, "config.xml", LocalisedRoot(c.folders) + c.children, true));
        qortest::LogCapture log;
        EXPECT_TRUE(config.InitResourcesManager(nullptr));
        const std::string text = log.Text();
        EXPECT_EQ(Codes(config), c.codes);
        EXPECT_EQ(config.GetDefLanguage(), c.defLanguage);
        for (const std::string& line : c.logged)
        {
            EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
        }
        qorfile::GlobalResourcesManagerDestroy();
        resources = qorfile::CGlobalResourcesManagerGetInstance();
        ASSERT_TRUE(resources->PushFolderResources(E("root").c_str(), qorfile::RESOURCE_ALL));
    }
}

TEST_F(AppConfigLanguages, RecordsKeptOrMadeByReconciling)
{
    CAppConfig config;
    ASSERT_TRUE(LoadConfig(config, "config.xml", LocalisedRoot({"en", "zh-hant", "ZH-HANT"}) + R"(
        <Languages><Language name="en"><Path Value="english"/><Text><File Name="en.xml"/></Text></Language>
        </Languages>)",
                           true));
    ASSERT_TRUE(config.InitResourcesManager(nullptr));
    EXPECT_EQ(config.m_mapLanguages[L"en"].m_sPath, L"english");
    EXPECT_EQ(config.m_mapLanguages[L"en"].m_arTextFiles, (Strings{L"en.xml"}));
    const SLanguageConfig& made = config.m_mapLanguages[L"zh-Hant"];
    EXPECT_EQ(made.m_sPath, L"zh-Hant");
    EXPECT_TRUE(made.m_arTextFiles.empty());
    EXPECT_TRUE(made.m_mapFonts.empty());
    EXPECT_EQ(config.m_mapLanguages[L"ZH-HANT"].m_sPath, L"ZH-HANT");
}

TEST(AppConfigAccessors, WrapAndFallBack)
{
    CAppConfig config;
    config.m_sDefPath = L"loc";
    for (const wchar_t* code : {L"en", L"fr", L"zh-Hant"})
    {
        config.m_mapLanguages[code].m_sPath = std::wstring(L"path-") + code;
    }
    config.m_sDefLanguage = L"fr";
    EXPECT_EQ(config.GetNextLanguage(L"en"), L"fr");
    EXPECT_EQ(config.GetNextLanguage(L"zh-Hant"), L"en");
    EXPECT_EQ(config.GetNextLanguage(L"EN"), L"en"); // unknown: the first
    EXPECT_EQ(config.GetPrevLanguage(L"en"), L"zh-Hant");
    EXPECT_EQ(config.GetPrevLanguage(L"fr"), L"en");
    EXPECT_EQ(config.GetPrevLanguage(L"xx"), L"en");
    EXPECT_EQ(config.GetLanguage(2), L"zh-Hant");
    EXPECT_EQ(config.GetLanguage(3), L"");
    EXPECT_EQ(config.GetLanguagePath(L"en"), L"path-en");
    EXPECT_EQ(config.GetLanguagePath(L"xx"), L"path-fr");
    EXPECT_EQ(config.GetLanguagePath(nullptr), L"path-fr");
    EXPECT_EQ(config.GetLanguageFolder(L"zh-Hant"), L"loc\\zh-Hant");
    EXPECT_EQ(config.GetLanguageFolder(nullptr), L"loc\\fr");
    EXPECT_FALSE(config.SetDefLanguage(L"de"));
    EXPECT_FALSE(config.SetDefLanguage(L"ZH-HANT"));
    EXPECT_TRUE(config.SetDefLanguage(L"zh-Hant"));
    EXPECT_EQ(config.GetDefLanguage(), L"zh-Hant");

    config.m_sDefLanguage = L"xx";
    EXPECT_EQ(config.GetLanguagePath(L"yy"), L"");
    EXPECT_EQ(config.GetLanguageFolder(L"yy"), L"loc");

    config.m_mapLanguages.clear();
    EXPECT_EQ(config.GetNextLanguage(L"en"), L"");
    EXPECT_EQ(config.GetPrevLanguage(L"en"), L"");
    EXPECT_EQ(config.GetLanguage(0), L"");
    EXPECT_EQ(config.GetCountLanguages(), 0u);
}

TEST_F(AppConfigLanguages, ResourceRootsObservedThroughLookups)
{
    for (const auto& [pack, content] : {std::pair<std::string, std::string>{"one.zip", "one"}, {"two.zip", "two"}})
    {
        ASSERT_TRUE(qortest::WriteZip(dir / ("root/" + pack), {{"same.txt", content}, {pack + ".txt", content}}));
    }
    const std::pair<const char*, uint32_t> kinds[] = {{"models", qorfile::RESOURCE_MODEL},
                                                      {"textures", qorfile::RESOURCE_TEXTURE},
                                                      {"sounds", qorfile::RESOURCE_SOUND},
                                                      {"videos", qorfile::RESOURCE_VIDEO},
                                                      {"animations", qorfile::RESOURCE_ANIM}};
    for (const auto& [folder, mask] : kinds)
    {
        Make(std::string("data/") + folder + "/in-" + folder + ".bin");
    }
    Make("loc/en/tex/logo.tga", "en logo");
    Make("loc/en/tex/badge.tga", "en badge");
    Make("loc/de/tex/logo.tga", "de logo");
    CAppConfig config;
    ASSERT_TRUE(LoadConfig(config, "config.xml", R"(
        <Data><File Name="one.zip"/><File Name="two.zip"/></Data>
        <Path><Models><Path Value="data\models"/></Models><Textures><Path Value="data\textures"/></Textures>
          <Sounds><Path Value="data\sounds"/></Sounds><Videos><Path Value="data\videos"/></Videos>
          <Animations><Path Value="data\animations"/></Animations></Path>
        <Localisation><DefPath Value="loc"><TexturesPath Value="tex"><Texture name="logo.tga"/>
          <Texture name="badge.tga"/></TexturesPath></DefPath></Localisation>
        <DefaultLanguage Name="en"/>)",
                           true));
    ASSERT_TRUE(config.InitResourcesManager(L"en"));

    // Both packs are mounted; the later one is searched first.
    EXPECT_TRUE(resources->IsExistResource(L"one.zip.txt", qorfile::RESOURCE_ALL, true));
    EXPECT_TRUE(resources->IsExistResource(L"two.zip.txt", qorfile::RESOURCE_ALL, true));
    void* same = resources->GetResource(L"same.txt", qorfile::RESOURCE_ALL, true);
    ASSERT_NE(same, nullptr);
    EXPECT_NE(resources->GetResourceFullPath(same).find(L"two.zip"), std::wstring::npos);
    resources->CloseResource(same);
    // Each kind's folder is searched for that kind only.
    for (const auto& [folder, mask] : kinds)
    {
        const std::wstring name = L"in-" + std::wstring(folder, folder + std::strlen(folder)) + L".bin";
        for (const auto& [other, otherMask] : kinds)
        {
            EXPECT_EQ(resources->IsExistResource(name.c_str(), otherMask, true), mask == otherMask)
                << folder << " looked up as " << other;
        }
    }
    // Localised textures come from the language's folder, which the language given selects.
    EXPECT_EQ(resources->GetTempLanguage(), L"en");
    for (const wchar_t* name : {L"logo.tga", L"badge.tga"})
    {
        void* texture = resources->GetResource(name, qorfile::RESOURCE_TEXTURE, true);
        ASSERT_NE(texture, nullptr) << name;
        EXPECT_EQ(resources->GetResourceFullPath(texture), E("root/loc/en/tex/") + name);
        resources->CloseResource(texture);
    }
    EXPECT_EQ(config.m_mapLanguages.size(), 2u);

    qorfile::GlobalResourcesManagerDestroy();
    EXPECT_FALSE(config.InitResourcesManager(nullptr));
    EXPECT_FALSE(config.InitFileSystemForLanguage(L"en"));
}

TEST_F(AppConfigLanguages, FontsRegisteredForDefAndTheLanguage)
{
    CAppConfig config;
    ASSERT_TRUE(LoadConfig(config, "config.xml", R"(
        <DefaultLanguage Name="en"/>
        <RenderSetings><File Name="rs.xml"/></RenderSetings>
        <DefFonts><Path Value="df"/>
          <Font FontName="Main"><SubFont FileFont="m1.tga" FileMetrik="m1.xml" Scale="0.5"/>
            <SubFont FileFont="m2.tga" FileEffect="m2e.tga" FileMetrik="m2.xml"/></Font>
          <Font FileFont="s.tga" FileEffect="se.tga" FileMetrik="s.xml" Scale="2"/></DefFonts>
        <Localisation><DefPath Value="loc"><FontPath Value="f"/></DefPath></Localisation>
        <Languages><Language name="en"><Path Value="en"/><Fonts>
          <Font FontName="Broken"><SubFont FileFont="b1.tga" FileMetrik="b1.xml"/>
            <SubFont FileFont="b2.tga" FileMetrik="b2.xml"/></Font>
          <Font FontName="Title"><SubFont FileFont="t.tga" FileMetrik="t.xml"/></Font>
          <Font FileFont="e.tga" FileMetrik="e.xml"/></Fonts></Language></Languages>)",
                           false));
    ASSERT_TRUE(
        LoadConfig(config, "config_pc.xml", R"(<RenderSetings><File Name="rs_pc.xml"/></RenderSetings>)", false));
    auto* recorder = new qortest::CFontRecordingRenderSystem();
    recorder->failing.insert(L"loc\\en\\f\\b1.xml");
    qorcore::SetGlobalRenderSystem(recorder);

    qortest::LogCapture log;
    EXPECT_TRUE(config.InitRenderSystem(L"en"));
    EXPECT_NE(log.Text().find("No add ResourceFont loc\\en\\f\\b1.xml."), std::string::npos);
    // Names in code order: the single-file font's empty name comes first.
    EXPECT_EQ(recorder->journal, (Strings{
                                     L"settings rs.xml",
                                     L"settings rs_pc.xml",
                                     L"language en",
                                     L"effect - df\\s.tga df\\se.tga df\\s.xml def 2",
                                     L"font Main df\\m1.tga df\\m1.xml def 0.5",
                                     L"effect Main df\\m2.tga df\\m2e.tga df\\m2.xml def 1",
                                     L"font - loc\\en\\f\\e.tga loc\\en\\f\\e.xml en 1",
                                     L"font Broken loc\\en\\f\\b1.tga loc\\en\\f\\b1.xml en 1",
                                     L"font Title loc\\en\\f\\t.tga loc\\en\\f\\t.xml en 1",
                                 }));

    // An unknown language takes the default's record; without a default only the "def" fonts.
    recorder->journal.clear();
    EXPECT_TRUE(config.InitRenderSystemForLanguage(L"xx"));
    EXPECT_EQ(recorder->journal.size(), 7u);
    EXPECT_EQ(recorder->journal[0], L"language en");
    config.m_sDefLanguage = L"de";
    recorder->journal.clear();
    EXPECT_TRUE(config.InitRenderSystemForLanguage(nullptr));
    EXPECT_EQ(recorder->journal.size(), 4u);
    EXPECT_EQ(recorder->journal[0], L"language de");

    // A settings file that fails stops the step before any font.
    recorder->failing.insert(L"rs.xml");
    recorder->journal.clear();
    qortest::LogCapture failed;
    EXPECT_FALSE(config.InitRenderSystem(L"en"));
    EXPECT_NE(failed.Text().find("Init render setings. File rs.xml"), std::string::npos);
    EXPECT_EQ(recorder->journal, (Strings{L"settings rs.xml"}));
}

TEST_F(AppConfigLanguages, TextSourcesInTheirOrder)
{
    for (const char* file : {"en1.xml", "en2.xml", "global1.xml", "global2.xml", "loc/fr/text/main.xml",
                             "loc/fr/text/add_a.xml", "loc/fr/text/add_b.xml"})
    {
        std::string key = file;
        key = key.substr(key.rfind('/') + 1);
        Make(file, "<texts><phrase Name=\"t_" + key + "\" text=\"" + key + "\"/></texts>");
    }
    const std::string base = R"(
        <DefaultLanguage Name="en"/>
        <Text><File Name="global1.xml"/><File Name="missing.xml"/><File Name="global2.xml"/><AddRoot Name="r1"/>
          <AddRoot Name=""/></Text>
        <Languages><Language name="en"><Path Value="en"/><Text><File Name="en2.xml"/><File Name="en1.xml"/></Text>
          </Language><Language name="fr"><Path Value="fr"/></Language><Language name="de"><Path Value="de"/>
          </Language></Languages>)";
    const std::string localisation = R"(
        <Localisation><DefPath Value="loc"><TextPath Value="text"/><TextFile Value="main.xml"/>
          <AddTextFile Value="add_b.xml"/><AddTextFile Value="add_a.xml"/><AddTextFile Value="gone.xml"/>
        </DefPath></Localisation>)";
    struct Case
    {
        const char* what;
        bool withTextFile;
        const wchar_t* language;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"the language's own files, as written",
         true,
         L"en",
         {"InitTextManagerForLanguage. File = en2.xml", "InitTextManagerForLanguage. File = en1.xml"}},
        {"the main file, then the added ones in code order",
         true,
         L"fr",
         {"InitTextManagerForLanguage. File = loc\\fr\\text\\main.xml",
          "InitTextManagerForLanguage. Add file = loc\\fr\\text\\add_a.xml",
          "InitTextManagerForLanguage. Add file = loc\\fr\\text\\add_b.xml",
          "InitTextManagerForLanguage. Add file = loc\\fr\\text\\gone.xml",
          "Add text from file loc\\fr\\text\\gone.xml"}},
        {"the global files, a missing one skipped",
         false,
         L"fr",
         {"InitTextManagerForLanguage. File = global1.xml", "InitTextManagerForLanguage. File = missing.xml",
          "Load text from file missing.xml", "InitTextManagerForLanguage. File = global2.xml"}},
        {"an unknown language takes the default's files",
         false,
         L"xx",
         {"InitTextManagerForLanguage. File = en2.xml", "InitTextManagerForLanguage. File = en1.xml"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CAppConfig config;
        ASSERT_TRUE(LoadConfig(config, "config.xml", base + (c.withTextFile ? localisation : ""), true));
        qorgame::GlobalTextManagerDestroy();
        qortest::LogCapture log;
        EXPECT_TRUE(config.InitTextManager(c.language));
        const std::string text = log.Text();
        std::vector<std::string> lines;
        for (const std::string& line : Lines(text, "InitTextManagerForLanguage."))
        {
            lines.push_back(line);
        }
        std::vector<std::string> expected;
        for (const std::string& line : c.lines)
        {
            if (line.rfind("InitTextManagerForLanguage.", 0) == 0)
            {
                expected.push_back(line);
            }
            else
            {
                EXPECT_NE(text.find(line), std::string::npos) << line;
            }
        }
        EXPECT_EQ(lines, expected);
        qorgame::CTextManager* texts = qorgame::CGlobalTextManagerGetInstance();
        EXPECT_EQ(texts->GetGroupRoots().size(), 1u);
        const std::string first = c.lines.front().substr(c.lines.front().find_last_of("\\= ") + 1);
        const std::wstring key = L"t_" + std::wstring(first.begin(), first.end());
        EXPECT_EQ(std::wstring(texts->GetText(key)), std::wstring(first.begin(), first.end()));
    }
}
