#include "ResourcesTestSupport.h"

#include <set>

using namespace qorfile;

class Localized : public qortest::ResourcesFixture
{
protected:
    std::vector<std::pair<bool, std::wstring>> List(void* list)
    {
        std::vector<std::pair<bool, std::wstring>> entries;
        qor::CFileListObj<wchar_t> entry;
        while (manager->FileListNext(list, entry))
        {
            entries.emplace_back(entry.m_isFile, entry.m_name);
        }
        EXPECT_FALSE(manager->FileListNext(list, entry));
        EXPECT_TRUE(manager->FileListClose(list));
        return entries;
    }
};

TEST_F(Localized, LanguageScenarios)
{
    Make("R/data/loc/en/textures/sign.tga", "en");
    Make("R/data/loc/de/other/x", "");
    manager->PushFolderResources(W("R").c_str(), RESOURCE_ALL);
    manager->InsertLocalizedFile(L"data\\loc", L"textures", L"sign.tga", RESOURCE_TEXTURE);
    manager->SetTempLanguage(L"en");
    const std::wstring english = E("R/data/loc/en/textures/sign.tga");
    struct Case
    {
        const wchar_t* language;
        const wchar_t* name;
        std::wstring expected;
    };
    const Case cases[] = {
        {L"en", L"textures\\sign.tga", english},
        {L"en", L"sign.tga", english}, // the full path ends with the name
        {L"en", L"other\\sign.tga", L"-"},
        {L"de", L"textures\\sign.tga", L"-"}, // no fall-back to another language
    };
    for (const Case& c : cases)
    {
        manager->SetTempLanguage(c.language);
        EXPECT_EQ(Resolve(c.name, RESOURCE_TEXTURE), c.expected) << c.language << " " << c.name;
    }
    manager->SetTempLanguage("");
    EXPECT_EQ(manager->GetTempLanguage(), L"de"); // an empty narrow name keeps the language
    for (const wchar_t* refused : {L"..", L"en/../x", L"de\\", L"e n", L"fr*"})
    {
        ::testing::internal::CaptureStdout();
        manager->SetTempLanguage(refused);
        EXPECT_NE(::testing::internal::GetCapturedStdout().find("Invalid language name"), std::string::npos);
        EXPECT_EQ(manager->GetTempLanguage(), L"de") << refused;
    }
    manager->SetTempLanguage(L"pt-BR_2");
    EXPECT_EQ(manager->GetTempLanguage(), L"pt-BR_2");
    manager->SetTempLanguage(L"en");
    EXPECT_TRUE(manager->IsLocalizedResource(L"sign.tga"));
    EXPECT_TRUE(manager->IsLocalizedResource(english.c_str()));
    EXPECT_TRUE(manager->IsLocalizedFolder((E("R/data/loc/en") + L"\\textures").c_str()));
    manager->SetFindLocalizedFolderResources(false, W("R").c_str());
    EXPECT_FALSE(manager->IsLocalizedFolder((E("R/data/loc/en") + L"\\textures").c_str()));

    // A file that a root holds itself wins over the localised copy.
    Make("R/textures/sign.tga", "plain");
    manager->ClearCache();
    EXPECT_EQ(Resolve(L"textures\\sign.tga", RESOURCE_TEXTURE), E("R/textures/sign.tga"));
    EXPECT_FALSE(manager->IsLocalizedResource(L"textures\\sign.tga"));
}

TEST_F(Localized, RecordsMoveBetweenTypeGroups)
{
    Make("R/loc/en/a/f.png");
    Make("R/loc/en/b/f.png");
    manager->PushFolderResources(W("R").c_str(), RESOURCE_ALL);
    manager->SetTempLanguage(L"en");
    manager->InsertLocalizedFile(L"loc", L"a", L"f.png", RESOURCE_TEXTURE);
    manager->InsertLocalizedFile(L"loc", L"b", L"f.png", RESOURCE_TEXTURE); // updated in place
    EXPECT_EQ(Resolve(L"f.png", RESOURCE_TEXTURE), E("R/loc/en/b/f.png"));
    manager->InsertLocalizedFile(L"loc", L"a", L"f.png", RESOURCE_MODEL); // moves to Texture | Model
    EXPECT_EQ(Resolve(L"f.png", RESOURCE_TEXTURE), E("R/loc/en/a/f.png"));
    manager->EraseLocalizedFile(L"f.png", RESOURCE_TEXTURE);
    EXPECT_EQ(Resolve(L"f.png", RESOURCE_TEXTURE), L"-");
    EXPECT_EQ(Resolve(L"f.png", RESOURCE_MODEL), E("R/loc/en/a/f.png"));
    manager->EraseLocalizedFile(L"f.png", RESOURCE_MODEL);
    EXPECT_EQ(Resolve(L"f.png", RESOURCE_MODEL), L"-");
}

TEST_F(Localized, ListingsMergeRootsWithoutDuplicates)
{
    Make("A/saves/a.dat");
    Make("A/saves/sub/z");
    Make("B/saves/a.dat");
    Make("B/saves/b.dat");
    Make("B/saves/B.XML");
    manager->PushFolderResources(W("A").c_str(), RESOURCE_ALL);
    manager->PushFolderResources(W("B").c_str(), RESOURCE_ALL);
    auto names = [](const std::vector<std::pair<bool, std::wstring>>& entries)
    {
        std::multiset<std::wstring> result;
        for (const auto& e : entries)
        {
            result.insert((e.first ? L"f:" : L"d:") + e.second);
        }
        return result;
    };
    struct Case
    {
        const wchar_t* pattern;
        uint32_t flags;
        std::multiset<std::wstring> expected;
    };
    const Case cases[] = {
        {L"*.*", 1, {L"f:a.dat", L"f:b.dat", L"f:B.XML"}},
        {L"*.*", 2, {L"d:sub"}},
        {L"", 3, {L"f:a.dat", L"f:b.dat", L"f:B.XML", L"d:sub"}},
        {L"*.xml", 1, {L"f:B.XML"}}, // disk names match without regard to case
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(names(List(manager->GetFileListDirectory(L"saves", c.pattern, c.flags, true))), c.expected)
            << c.pattern << " " << c.flags;
    }
    // The newest root comes first.
    auto ordered = List(manager->GetFileListDirectory(L"saves", L"a.dat", 1, true));
    ASSERT_EQ(ordered.size(), 1u);
    EXPECT_TRUE(List(manager->GetFileListDirectory(L"nowhere", L"*.*", 3, true)).empty());
    EXPECT_EQ(names(List(manager->GetFileListDirectory(E("A/saves").c_str(), L"*.*", 1, true))),
              std::multiset<std::wstring>{L"f:a.dat"});
    EXPECT_FALSE(manager->FileListClose(nullptr));
}

TEST_F(Localized, LanguageFolderListings)
{
    Make("A/loc/en/x");
    Make("A/loc/de/x");
    Make("B/loc/fr/x");
    manager->PushFolderResources(W("A").c_str(), RESOURCE_ALL);
    manager->PushFolderResources(W("B").c_str(), RESOURCE_ALL);
    manager->InsertLocalizedFile(L"loc", L"", L"x", RESOURCE_TEXTURE);
    auto names = [&](void* list)
    {
        std::set<std::wstring> result;
        for (const auto& e : List(list))
        {
            result.insert(e.second);
        }
        return result;
    };
    EXPECT_EQ(names(manager->GetAllLanguageFolderListDirectory(true)), (std::set<std::wstring>{L"en", L"de", L"fr"}));
    manager->SetFindFoldersLocalizedFolderResources(false, W("B").c_str());
    EXPECT_EQ(names(manager->GetAllLanguageFolderListDirectory(true)), (std::set<std::wstring>{L"en", L"de"}));
    manager->SetFindLocalizedFolderResources(false, W("A").c_str());
    EXPECT_EQ(names(manager->GetLanguageFolderListDirectory(L"loc", true)), (std::set<std::wstring>{L"fr"}));
}

TEST_F(Localized, InfoLogs)
{
    Make("A/x");
    manager->PushFolderResources(W("A").c_str(), RESOURCE_ALL);
    manager->PushSubFolderResources(L"textures", RESOURCE_TEXTURE);
    manager->PushSubFolderResources(L"all", RESOURCE_ALL);
    manager->PushSubFolderResources(L"mix", RESOURCE_MODEL | RESOURCE_SHADERS);
    ::testing::internal::CaptureStdout();
    manager->AddLogInfoSubFolderResources();
    manager->AddLogInfoFolderResources();
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("INFO: SubFolder - textures  TypePath -  Texture\n"), std::string::npos);
    EXPECT_NE(out.find("INFO: SubFolder - all  TypePath - AllDir\n"), std::string::npos);
    EXPECT_NE(out.find("INFO: SubFolder - mix  TypePath -  Model Shaders\n"), std::string::npos);
    EXPECT_NE(out.find("INFO: CBaseResourcesManager::AddLogInfoFolderResources. Beg.\nINFO: Load resources pack - "),
              std::string::npos);
}
