// The extras window's take-home actions over the menus' fixture: a data root with dummy pictures and tracks of a
// few bytes, the recording shell with a documents folder in the test's temporary folder, and a message box that
// records the texts it is given and how often it opens.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "MenusFixture.h"
#include "app/AppGlobals.h"
#include "interface/GameMsgWnd.h"
#include "menus/ExtrasMenuExt.h"
#include "shell/ShellPlatformNull.h"
#include "support/LogCapture.h"
#include "support/PointModel.h"

namespace menutest
{
namespace
{

using qorgame::CExtrasMenuExt;
using EWallpaper = qorplatform::CShellPlatform::EWallpaper;

constexpr const wchar_t* kExtras = L"ExtrasExtWindow";
constexpr const char* kUnpack = "game/dataepisode_08_03/dataunpack/";

// The window with its current items set directly, as the arrows and the track rows would.
class CExportExtras : public CExtrasMenuExt
{
public:
    void Select(int32_t page, int32_t item)
    {
        m_page = page;
        if (page == kPageWallpapers)
        {
            m_currentWallpaper = item;
        }
        else if (page == kPageConcept)
        {
            m_currentConcept = item;
        }
        for (auto& entry : m_musicTracks)
        {
            entry.second.selected = false;
        }
        if (page == kPageMusic && item > 0)
        {
            m_musicTracks[item].selected = true;
        }
    }
};

class CRecordingMsgWnd : public qorgame::CGameMsgWnd
{
public:
    void SetMessage(const std::wstring& group, const std::wstring& title, const std::wstring& message) override
    {
        messages.push_back(guitest::Narrow(title) + " " + guitest::Narrow(message));
        CGameMsgWnd::SetMessage(group, title, message);
    }
    bool Open() override
    {
        ++opens;
        return CGameMsgWnd::Open();
    }
    std::vector<std::string> messages;
    int opens = 0;
};

class ExtrasExport : public MenuWindows
{
protected:
    void SetUp() override
    {
        MenuWindows::SetUp();
        savedAppName = AppName;
        savedLanguage = g_sLanguage;
        savedWidth = DesktopWidth;
        savedHeight = DesktopHeight;
        AppName = L"Game";
        g_sLanguage = L"de";
        DesktopWidth = 1280;
        DesktopHeight = 800;
        shell.documentsFolder = dir / "docs";
        qorplatform::SetShellPlatform(&shell);
        WriteMesh("extras_window.qorm", EMeshFormat::Model,
                  {objtest::OneTriangleModel("ico_achievements"), objtest::OneTriangleModel("s_line_achievements")});
        WriteForm("extrasmenuext.xml", "<Button Name='ExtrMExt_BtSetSaveAllEtc'/><Project Name='P'/>");
        WriteForm("gamemessagewindow.xml", "<Label Name='GameMsgWnd_LTitleWnd'/><Label Name='GameMsgWnd_LGameMsg'/>"
                                           "<Button Name='GameMsgWnd_BtOk'/>");
        SetShellWindowMaker<CExportExtras>(kExtras);
        SetShellWindowMaker<CRecordingMsgWnd>(L"GameMsgWindow");
        game = std::make_unique<CGame>();
        game->m_globalDark = std::make_shared<qorgame::CStaticObject3D>();
        ASSERT_TRUE(game->RegisterWindows());
        ASSERT_TRUE(game->LoadWindowPr(game->GetWindowInfo(kExtras)));
        ASSERT_TRUE(game->LoadWindowPr(game->GetWindowInfo(L"GameMsgWindow")));
        extras = dynamic_cast<CExportExtras*>(game->GetWindow(kExtras).get());
        box = dynamic_cast<CRecordingMsgWnd*>(game->GetWindow(L"GameMsgWindow").get());
        ASSERT_NE(extras, nullptr);
        ASSERT_NE(box, nullptr);
        extras->Show(0);
    }
    void TearDown() override
    {
        qorplatform::SetShellPlatform(nullptr);
        AppName = savedAppName;
        g_sLanguage = savedLanguage;
        DesktopWidth = savedWidth;
        DesktopHeight = savedHeight;
        MenuWindows::TearDown();
    }
    void Data(const std::vector<std::string>& files)
    {
        std::filesystem::remove_all(dir / kUnpack);
        for (const std::string& file : files)
        {
            const std::string path = dir / (kUnpack + file);
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            ASSERT_TRUE(qortest::WriteFileBytes(path, "bytes of " + file));
        }
        qorfile::CGlobalResourcesManagerGetInstance()->ClearCache();
    }
    // The files in the game's folder of the documents, sorted.
    std::vector<std::string> Copies() const
    {
        std::vector<std::string> names;
        if (std::filesystem::exists(dir / "docs/Game"))
        {
            for (const auto& entry : std::filesystem::directory_iterator(dir / "docs/Game"))
            {
                names.push_back(entry.path().filename().string());
            }
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string ItemPath()
    {
        std::wstring path;
        extras->GetItemFilePath(path);
        return guitest::Narrow(path);
    }

    qorplatform::CShellPlatformNull shell;
    CExportExtras* extras = nullptr;
    CRecordingMsgWnd* box = nullptr;

private:
    std::wstring savedAppName;
    std::wstring savedLanguage;
    int32_t savedWidth = 0;
    int32_t savedHeight = 0;
};

} // namespace

TEST_F(ExtrasExport, WallpaperSizeFollowsTheDesktopRatio)
{
    struct SCase
    {
        int32_t width;
        int32_t height;
        const char* size;
    };
    const SCase cases[] = {
        {1920, 1080, "1366x768"}, {1680, 1050, "1280x800"}, {1440, 900, "1280x800"}, {1500, 1000, "1280x800"},
        {1024, 768, "1280x960"},  {1280, 1024, "1280x960"}, {0, 0, "1280x800"},     {1920, 0, "1280x800"},
    };
    Data({});
    g_sLanguage = L"xx";
    extras->Select(CExtrasMenuExt::kPageWallpapers, 7);
    for (const SCase& c : cases)
    {
        DesktopWidth = c.width;
        DesktopHeight = c.height;
        qortest::LogCapture log;
        EXPECT_EQ(ItemPath(), std::string("dataepisode_08_03\\dataunpack\\wallpapers\\P_wallpaper_07_") + c.size +
                                  ".jpg")
            << c.width << "x" << c.height;
        const bool warned = log.Text().find("has no aspect ratio") != std::string::npos;
        EXPECT_EQ(warned, c.width == 0 || c.height == 0) << c.width << "x" << c.height;
    }
    DesktopWidth = 1920;
    DesktopHeight = 1080;
    extras->ChooseWallpaperFormat();
    const auto& formats = extras->GetWallpaperFormats();
    EXPECT_NEAR(formats[0].difference, 1920.0f / 1080.0f - 1.6f, 1e-5f);
    EXPECT_NEAR(formats[2].difference, std::fabs(1366.0f / 768.0f - 1920.0f / 1080.0f), 1e-5f);
}

TEST_F(ExtrasExport, ItemPathsByPageAndLanguageFolder)
{
    Data({"wallpapers/de/P_wallpaper_01_1280x800.jpg"});
    extras->Select(CExtrasMenuExt::kPageWallpapers, 7);
    EXPECT_TRUE(extras->IsWallpaperFolderLocalized());
    EXPECT_EQ(ItemPath(), "dataepisode_08_03\\dataunpack\\wallpapers\\de\\P_wallpaper_07_1280x800.jpg");
    g_sLanguage = L"fr";
    EXPECT_FALSE(extras->IsWallpaperFolderLocalized());
    EXPECT_EQ(ItemPath(), "dataepisode_08_03\\dataunpack\\wallpapers\\P_wallpaper_07_1280x800.jpg");

    extras->Select(CExtrasMenuExt::kPageConcept, 3);
    EXPECT_EQ(ItemPath(), "dataepisode_08_03\\dataunpack\\concept\\P_concept_03.jpg");
    extras->Select(CExtrasMenuExt::kPageMusic, 2);
    EXPECT_EQ(ItemPath(), "dataepisode_08_03\\dataunpack\\music\\P_music_02.mp3");
    extras->Select(CExtrasMenuExt::kPageMusic, 0);
    EXPECT_EQ(ItemPath(), "");
    extras->Select(CExtrasMenuExt::kPageVideo, 1);
    EXPECT_EQ(ItemPath(), "");
}

TEST_F(ExtrasExport, ActionsCopyConfirmAndOpenTheDocuments)
{
    const std::string saved = "t_gmsgwnd_title_confirm t_gmsgwnd_msg_save_in_mdoc_suc";
    const std::string music = "t_gmsgwnd_title_confirm t_gmsgwnd_msg_save_in_mdoc_musik";
    const std::string onDesktop = "t_gmsgwnd_title_confirm t_gmsgwnd_msg_wallpaper_on_desctop";
    const std::string wall1 = "wallpapers/P_wallpaper_01_1280x800.jpg";
    enum EAction
    {
        kSingle,
        kSaveAll
    };
    struct SCase
    {
        const char* name;
        int32_t page;
        int32_t item;
        EAction action;
        std::vector<std::string> files;
        EWallpaper answer;
        bool docsFail;
        bool nameTaken; // the wallpaper's name in the documents holds a different file
        std::vector<std::string> copies;
        std::vector<std::string> messages;
        bool opensDocuments;
        std::string wallpaperCall; // the end of the recorded wallpaper request; empty: none
        std::vector<std::string> logs;
    };
    const SCase cases[] = {
        {"wallpaper set", 2, 1, kSingle, {wall1, "wallpapers/P_wallpaper_01_1280x960.jpg"}, EWallpaper::Set, false,
         false, {"P_wallpaper_01_1280x800.jpg"}, {onDesktop}, false, "/docs/Game/P_wallpaper_01_1280x800.jpg",
         {"CExtrasMenuExt::SetWallpaper "}},
        {"wallpaper not available", 2, 1, kSingle, {wall1}, EWallpaper::NotAvailable, false, false,
         {"P_wallpaper_01_1280x800.jpg"}, {saved}, true, "/docs/Game/P_wallpaper_01_1280x800.jpg",
         {"not set (not available)"}},
        {"wallpaper failed", 2, 1, kSingle, {wall1}, EWallpaper::Failed, false, false,
         {"P_wallpaper_01_1280x800.jpg"}, {saved}, true, "/docs/Game/P_wallpaper_01_1280x800.jpg",
         {"not set (failed)"}},
        {"wallpaper renamed", 2, 1, kSingle, {wall1}, EWallpaper::Set, false, true,
         {"P_wallpaper_01_1280x800 (2).jpg", "P_wallpaper_01_1280x800.jpg"}, {onDesktop}, false,
         "/docs/Game/P_wallpaper_01_1280x800 (2).jpg", {}},
        {"concept", 3, 3, kSingle, {"concept/P_concept_03.jpg", "concept/P_concept_04.jpg"}, EWallpaper::Set, false,
         false, {"P_concept_03.jpg"}, {saved}, true, "", {"CExtrasMenuExt::SaveConceptFile "}},
        {"music", 5, 2, kSingle, {"music/P_music_02.mp3"}, EWallpaper::Set, false, false, {"P_music_02.mp3"}, {music},
         true, "", {"CExtrasMenuExt::SaveAudioFile "}},
        {"item not found", 3, 5, kSingle, {"concept/P_concept_03.jpg"}, EWallpaper::Set, false, false, {}, {}, false,
         "",
         {"CExtrasMenuExt::SaveConceptFile. Not find file in resource "
          "dataepisode_08_03\\dataunpack\\concept\\P_concept_05.jpg"}},
        {"no track selected", 5, 0, kSingle, {"music/P_music_02.mp3"}, EWallpaper::Set, false, false, {}, {}, false,
         "", {"CExtrasMenuExt::SaveAudioFile. Not find file in resource \n"}},
        {"save-all wallpapers in the language folder", 2, 1, kSaveAll,
         {"wallpapers/de/P_wallpaper_01_1280x800.jpg", "wallpapers/de/P_wallpaper_02_1280x800.jpg",
          "wallpapers/de/P_wallpaper_01_1366x768.jpg", wall1},
         EWallpaper::Set, false, false, {"P_wallpaper_01_1280x800.jpg", "P_wallpaper_02_1280x800.jpg"}, {saved},
         true, "", {}},
        {"save-all music", 5, 0, kSaveAll, {"music/P_music_01.mp3", "music/P_music_02.mp3", "music/notes.txt"},
         EWallpaper::Set, false, false, {"P_music_01.mp3", "P_music_02.mp3"}, {music}, true, "", {}},
        {"save-all concept art", 3, 1, kSaveAll, {"concept/P_concept_01.jpg", "concept/P_concept_02.jpg"},
         EWallpaper::Set, false, false, {"P_concept_01.jpg", "P_concept_02.jpg"}, {saved}, true, "",
         {"sConceptSourcePath: dataepisode_08_03\\dataunpack\\concept\\"}},
        {"save-all of an empty folder", 3, 1, kSaveAll, {"concept/readme.txt"}, EWallpaper::Set, false, false, {}, {},
         false, "", {}},
        {"save-all on another page", 4, 1, kSaveAll, {"concept/P_concept_01.jpg"}, EWallpaper::Set, false, false, {},
         {}, false, "", {}},
        {"failing copy", 3, 3, kSingle, {"concept/P_concept_03.jpg"}, EWallpaper::Set, true, false, {}, {}, false, "",
         {"CExtrasMenuExt::SaveConceptFile. The copy of"}},
        {"failing wallpaper copy", 2, 1, kSingle, {wall1}, EWallpaper::Set, true, false, {}, {}, false, "",
         {"CExtrasMenuExt::SetWallpaper. The copy of"}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Data(c.files);
        std::filesystem::remove_all(dir / "docs");
        if (c.nameTaken)
        {
            std::filesystem::create_directories(dir / "docs/Game");
            ASSERT_TRUE(qortest::WriteFileBytes(dir / "docs/Game/P_wallpaper_01_1280x800.jpg", "the user's own"));
        }
        shell.failing.clear();
        if (c.docsFail)
        {
            shell.failing.insert("LocateDocumentsFolder");
        }
        shell.wallpaperAnswer = c.answer;
        shell.calls.clear();
        box->messages.clear();
        box->opens = 0;
        extras->Select(c.page, c.item);
        std::string text;
        {
            qortest::LogCapture log;
            if (c.action == kSingle)
            {
                if (c.page == CExtrasMenuExt::kPageWallpapers)
                {
                    extras->SetWallpaper();
                }
                else if (c.page == CExtrasMenuExt::kPageConcept)
                {
                    extras->SaveConceptFile();
                }
                else
                {
                    extras->SaveAudioFile();
                }
            }
            else
            {
                qorgame::CGlobalScriptSystemGetInstance()->ExecuteCommandVoid(L"ExtrMExt_SetSaveAllEtc");
            }
            text = log.Text();
        }
        EXPECT_EQ(Copies(), c.copies);
        EXPECT_EQ(box->messages, c.messages);
        EXPECT_EQ(box->opens, c.messages.empty() ? 0 : 1);
        for (const std::string& line : c.logs)
        {
            EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
        }
        if (c.messages.empty())
        {
            EXPECT_EQ(qortest::ErrorLines(text).empty(), c.logs.empty() || c.logs[0].rfind("sConcept", 0) == 0)
                << text;
        }
        const auto wallpaper =
            std::find_if(shell.calls.begin(), shell.calls.end(),
                         [](const std::string& call) { return call.rfind("ApplyWallpaper ", 0) == 0; });
        if (c.wallpaperCall.empty())
        {
            EXPECT_EQ(wallpaper, shell.calls.end());
        }
        else
        {
            ASSERT_NE(wallpaper, shell.calls.end());
            const std::string expected = std::filesystem::canonical(dir.Path()).string() + c.wallpaperCall;
            EXPECT_EQ(*wallpaper, "ApplyWallpaper " + expected);
        }

        // Closing the box shows the game's folder of the documents after a copy, and nothing after a wallpaper.
        shell.calls.clear();
        box->Close();
        game->CloseWindow(L"GameMsgWindow");
        const size_t opened = shell.Count("StartFolderOpener");
        EXPECT_EQ(opened, c.opensDocuments ? 1u : 0u);
        if (c.opensDocuments && opened == 1)
        {
            EXPECT_EQ(shell.calls.back(),
                      "StartFolderOpener " + std::filesystem::canonical(dir / "docs/Game").string());
        }
    }
}

TEST_F(ExtrasExport, SaveAllEndsAtAnEntryThatCannotBeFound)
{
    // A second root that serves only textures: its files are listed but not found by the lookup the copies use.
    Data({"wallpapers/P_wallpaper_01_1280x800.jpg"});
    const std::string textures = dir / "textures/dataepisode_08_03/dataunpack/wallpapers/P_wallpaper_02_1280x800.jpg";
    std::filesystem::create_directories(std::filesystem::path(textures).parent_path());
    ASSERT_TRUE(qortest::WriteFileBytes(textures, "texture"));
    std::wstring root = dir.Wide("textures");
    std::replace(root.begin(), root.end(), L'/', L'\\');
    auto* resources = qorfile::CGlobalResourcesManagerGetInstance();
    ASSERT_TRUE(resources->PushFolderResources(root.c_str(), qorfile::RESOURCE_TEXTURE));
    resources->ClearCache();
    g_sLanguage = L"xx";
    extras->Select(CExtrasMenuExt::kPageWallpapers, 1);
    std::string text;
    {
        qortest::LogCapture log;
        extras->SaveAllOfPage();
        text = log.Text();
    }
    EXPECT_EQ(Copies(), std::vector<std::string>{});
    EXPECT_TRUE(box->messages.empty());
    EXPECT_EQ(box->opens, 0);
    EXPECT_NE(text.find("CExtrasMenuExt::SaveAllWallpaper. Not find file in resource. str - "
                        "dataepisode_08_03\\dataunpack\\wallpapers\\P_wallpaper_02_1280x800.jpg."),
              std::string::npos)
        << text;
}

TEST_F(ExtrasExport, OnlyConceptArtSavesListedNamesWithoutLookingThemUp)
{
    // A root that serves only textures: listed, but not found by the lookup the other pages make before copying.
    Data({});
    for (const char* file : {"concept/P_concept_01.jpg", "music/P_music_01.mp3"})
    {
        const std::string path = dir / (std::string("textures/dataepisode_08_03/dataunpack/") + file);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(qortest::WriteFileBytes(path, "bytes"));
    }
    std::wstring root = dir.Wide("textures");
    std::replace(root.begin(), root.end(), L'/', L'\\');
    auto* resources = qorfile::CGlobalResourcesManagerGetInstance();
    ASSERT_TRUE(resources->PushFolderResources(root.c_str(), qorfile::RESOURCE_TEXTURE));
    resources->ClearCache();

    extras->Select(CExtrasMenuExt::kPageMusic, 0);
    extras->SaveAllOfPage();
    EXPECT_EQ(Copies(), std::vector<std::string>{});
    EXPECT_TRUE(box->messages.empty());

    extras->Select(CExtrasMenuExt::kPageConcept, 1);
    extras->SaveAllOfPage();
    EXPECT_EQ(Copies(), std::vector<std::string>{"P_concept_01.jpg"});
    EXPECT_EQ(box->messages, std::vector<std::string>{"t_gmsgwnd_title_confirm t_gmsgwnd_msg_save_in_mdoc_suc"});
}

} // namespace menutest
