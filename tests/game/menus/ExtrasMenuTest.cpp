// The extras window over the menus' fixture: its form, "Component" lists, entry models and point sets written in the
// test, opened through the game object as the main menu and the replay open it, its buttons' commands run by name.

#include <cmath>
#include <string>

#include "MenusFixture.h"
#include "gui/GUIButton.h"
#include "menus/ExtrasMenuExt.h"
#include "mesh/BaseMeshManager.h"
#include "objects/ScriptFunctions.h"
#include "support/LogCapture.h"
#include "support/PointModel.h"

namespace menutest
{
namespace
{

using qorgame::CExtrasMenuExt;

constexpr const wchar_t* kName = L"ExtrasExtWindow";

std::wstring Wide(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

// The window with the protected switch of the icon fade reachable, as the puzzle lock will set it.
class CTestExtras : public CExtrasMenuExt
{
public:
    void SwitchIconFadeOn()
    {
        m_iconFadeOn = true;
        m_iconFade = 0.0f;
    }
};

struct SPage
{
    int page;
    const char* tab;     // the tab's name part: ExtrMExt_Bt<tab>, ExtrMExt_BgBtAct<tab>, ExtrMExt_LblBtAct<tab>
    const char* opener;  // the command that opens it
    const char* picture; // the stepped pictures' name ("" for none)
    int count;           // the stepped items
};

const SPage kPages[] = {
    {2, "Wallpapers", "ExtrMExt_OpenWallpapers", "ExtrMExt_BgWallpaper", 10},
    {3, "Concept", "ExtrMExt_OpenConcept", "ExtrMExt_BgConcept", 14},
    {4, "Video", "ExtrMExt_OpenVideo", "ExtrMExt_BgVideo", 16},
    {5, "Music", "ExtrMExt_OpenMusic", "", 0},
    {6, "Minigames", "ExtrMExt_OpenMinigames", "ExtrMExt_BgMinigame", 22},
    {7, "Puzzles", "ExtrMExt_OpenPuzzles", "ExtrMExt_BgPuzzle", 6},
    {8, "Achievements", "ExtrMExt_OpenAchievements", "", 0},
    {9, "Collection", "ExtrMExt_OpenCollection", "", 0},
    {10, "Machine", "ExtrMExt_OpenMagicMachine", "ExtrMExt_BgMashineBackground", 20},
    {11, "BonusPart", "ExtrMExt_BonusPart", "", 0},
};

// Every child the window looks up, each text key shown as itself.
std::string FullForm(bool wallpaperTab = true)
{
    std::string form = "<Label Name='ExtrMExt_LTitle'/><Label Name='ExtrMExt_LPage'/><Button Name='ExtrMExt_BtMenu'/>"
                       "<Button Name='ExtrMExt_BtPrevImg'/><Button Name='ExtrMExt_BtNextImg'/>"
                       "<Button Name='ExtrMExt_BtSetSaveEtc'/><Button Name='ExtrMExt_BtSetSaveAllEtc'/>"
                       "<Background Name='ExtrMExt_BkgS_RamkaBUTTON'/><Background Name='ExtrMExt_BgSubstratePage'/>"
                       "<Background Name='ExtrMExt_BgPodlogkaAchievements'/><Label Name='TitleAchievements'/>"
                       "<Label Name='TextAchievements'/><Background Name='ExtrMExt_BgBonusPartField'/>"
                       "<Background Name='ExtrMExt_BgBonusMorfing'/><Background Name='ExtrMExt_BgMachinaICO'/>"
                       "<Label Name='ExtrMExt_BgIconMorfingPuzzles1'/><Label Name='ExtrMExt_BgIconMorfingPuzzles2'/>"
                       "<Label Name='ico_a'/><Label Name='ico_b'/><Label Name='name_a'/><Label Name='count_a'/>";
    for (const SPage& page : kPages)
    {
        const std::string tab = page.tab;
        if (wallpaperTab || page.page != 2)
        {
            form += "<Button Name='ExtrMExt_Bt" + tab + "'/>";
        }
        form += "<Background Name='ExtrMExt_BgBtAct" + tab + "'/><Label Name='ExtrMExt_LblBtAct" + tab + "'/>";
        for (int i = 1; i <= page.count; ++i)
        {
            form += "<Background Name='" + std::string(page.picture) + std::to_string(i) + "'/>";
        }
    }
    return form;
}

constexpr const char* kBonusParts =
    "<BonusParts><BonusPart NameICO='ico_a' NameICO2='ico_b' NameTitle='name_a' NameLabel='count_a'/></BonusParts>";

class ExtrasWindow : public MenuWindows
{
protected:
    void SetUp() override
    {
        MenuWindows::SetUp();
        Texts();
        WriteMesh("extras_window.qorm", EMeshFormat::Model,
                  {objtest::OneTriangleModel("ico_achievements"), objtest::OneTriangleModel("s_line_achievements")});
        Points(3);
        Form(kBonusParts);
        SetShellWindowMaker<CTestExtras>(kName);
        NewGame();
    }

    static void Texts()
    {
        std::string xml = "<texts><group Name='k_extras'>";
        for (const char* key : {"t_extr_menu_ext_wallpapers", "t_extr_menu_ext_concept", "t_extr_menu_ext_cut_scene",
                                "t_extr_menu_ext_music", "t_extr_menu_ext_minigames", "t_extr_menu_ext_puzzles",
                                "t_extr_menu_ext_achievements", "t_extr_menu_ext_collection",
                                "t_extr_menu_ext_bonus_game", "t_extr_menu_ext_set", "t_extr_menu_ext_save",
                                "t_extr_menu_ext_play_video", "t_extr_menu_ext_play", "t_extr_menu_ext_bonus_part",
                                "t_extr_menu_ext_menu"})
        {
            xml += std::string("<phrase Name='") + key + "' text='" + key + "'/>";
        }
        xml += "</group><group Name='k_achievement_window'><phrase Name='t_title_022' text='last'/></group></texts>";
        TiXmlDocument document;
        document.Parse(xml.c_str());
        qorgame::CGlobalTextManagerGetInstance()->Release();
        qorgame::CGlobalTextManagerGetInstance()->Load(document.RootElement());
    }
    // The achievement points, one along x each; a negative count writes no file.
    void Points(int count)
    {
        const std::string path = dir / "game/extras_window.qorp";
        std::filesystem::remove(path);
        if (count >= 0)
        {
            std::vector<qormath::Vec3<float>> points;
            for (int i = 0; i < count; ++i)
            {
                points.emplace_back(100.0f * static_cast<float>(i + 1), 0.0f, 10.0f);
            }
            WriteMesh("extras_window.qorp", EMeshFormat::Points,
                      {qortest::PointModel("p_ico_achievements", points), qortest::PointModel("p_trackname", points)});
        }
        qorfile::CGlobalResourcesManagerGetInstance()->ClearCache();
    }
    // The form: every child, and the window's own lists in the same "Component".
    void Form(const std::string& lists, bool wallpaperTab = true)
    {
        WriteForm("extrasmenuext.xml", FullForm(wallpaperTab) + lists);
    }
    void NewGame()
    {
        game.reset();
        rs->GetMeshManager()->FreeNullMemory();
        rs->GetMeshManager()->ClearCache();
        game = std::make_unique<CGame>();
        game->m_globalDark = std::make_shared<qorgame::CStaticObject3D>();
        ASSERT_TRUE(game->RegisterWindows());
    }
    // The window made and loaded; null when the loading failed.
    CTestExtras* Loaded()
    {
        if (!game->GetWindow(kName) && !game->LoadWindowPr(game->GetWindowInfo(kName)))
        {
            return nullptr;
        }
        return dynamic_cast<CTestExtras*>(game->GetWindow(kName).get());
    }
    // Opened from the main menu and standing still.
    CTestExtras& Open()
    {
        CTestExtras* window = Loaded();
        EXPECT_NE(window, nullptr);
        EXPECT_TRUE(game->OpenModalWindow(kName, L"MainMenu"));
        Run(*window, kAppearFrames);
        EXPECT_EQ(window->GetShowState(), CExtrasMenuExt::kShowStill);
        return *window;
    }
    static void Command(const std::string& name)
    {
        qorgame::CGlobalScriptSystemGetInstance()->ExecuteCommandVoid(Wide(name).c_str());
    }
    bool Shown(CExtrasMenuExt& window, const std::string& child)
    {
        qorgame::CGUIBaseObject* widget = window.GetChild(Wide(child).c_str());
        EXPECT_NE(widget, nullptr) << child;
        return widget != nullptr && widget->GetVisible();
    }
    std::string Text(CExtrasMenuExt& window, const std::string& child)
    {
        qorgame::CGUIBaseObject* widget = window.GetChild(Wide(child).c_str());
        if (auto* button = dynamic_cast<qorgame::CGUIButton*>(widget))
        {
            return guitest::Narrow(button->GetText());
        }
        auto* label = dynamic_cast<qorgame::CGUILabel*>(widget);
        return label == nullptr ? "?" : guitest::Narrow(label->GetText());
    }
    // The widgets shown among the common ones, as letters: p previous, n next, a action, s save-all,
    // u page substrate, l page label, c achievements substrate, b bonus-part background.
    std::string Common(CExtrasMenuExt& window)
    {
        const std::pair<char, const char*> widgets[] = {
            {'p', "ExtrMExt_BtPrevImg"},       {'n', "ExtrMExt_BtNextImg"},
            {'a', "ExtrMExt_BtSetSaveEtc"},    {'s', "ExtrMExt_BtSetSaveAllEtc"},
            {'u', "ExtrMExt_BgSubstratePage"}, {'l', "ExtrMExt_LPage"},
            {'c', "ExtrMExt_BgPodlogkaAchievements"}, {'b', "ExtrMExt_BgBonusPartField"}};
        std::string shown;
        for (const auto& [letter, name] : widgets)
        {
            if (Shown(window, name))
            {
                shown += letter;
            }
        }
        return shown;
    }
};

TEST_F(ExtrasWindow, ComponentListsAreReadByExactContainerAndAnyCaseEntries)
{
    struct Case
    {
        const char* lists;
        std::map<int32_t, std::wstring> cutscenes;
        std::map<int32_t, std::wstring> puzzles;
        size_t tracks;
        std::vector<int32_t> iconCounts;
        int32_t crossFade;
    };
    const Case cases[] = {
        // Entries without an attribute are skipped; a number given twice replaces the first.
        {"<Cutscenes><Cutscene Number='1' NameCutscene='a'/><Cutscene Number='2'/><cutscene number='3' "
         "namecutscene='c'/><CUTSCENE NUMBER='1' NAMECUTSCENE='b'/></Cutscenes>",
         {{1, L"b"}, {3, L"c"}},
         {},
         0,
         {},
         0},
        // Containers are found only by their exact names.
        {"<cutscenes><Cutscene Number='1' NameCutscene='a'/></cutscenes><PUZZLES><Puzzle Number='1' "
         "PuzzleFileName='p'/></PUZZLES><Puzzles><puzzle NUMBER='4' puzzlefilename='q'/></Puzzles>",
         {},
         {{4, L"q"}},
         0,
         {},
         0},
        // A track needs all four attributes.
        {"<MusicTracks><MusicTrack Number='1' MTrackLoadName='m' MTrackTitleName='t' MTrackDuration='90'/>"
         "<MusicTrack Number='2' MTrackLoadName='m' MTrackTitleName='t'/></MusicTracks>",
         {},
         {},
         1,
         {},
         0},
        // Bonus parts are always taken; the last one with a second icon cross-fades.
        {"<BonusParts><BonusPart/><BonusPart NameICO='ico_a' NameICO2='ico_b'/><bonuspart nameico='ico_a'/>"
         "<BonusPart NameICO='missing' NameICO2='ico_b' NameLabel='count_a'/></BonusParts>",
         {},
         {},
         0,
         {0, 2, 1, 2},
         3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lists);
        Form(c.lists);
        NewGame();
        CTestExtras* window = Loaded();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->GetCutscenes(), c.cutscenes);
        EXPECT_EQ(window->GetPuzzles(), c.puzzles);
        EXPECT_EQ(window->GetMusicTracks().size(), c.tracks);
        std::vector<int32_t> counts;
        for (const CExtrasMenuExt::SBonusPart& part : window->GetBonusParts())
        {
            counts.push_back(part.iconCount);
        }
        EXPECT_EQ(counts, c.iconCounts);
        EXPECT_EQ(window->GetCrossFadePart(), c.crossFade);
        EXPECT_FALSE(window->GetVisible());
    }
}

TEST_F(ExtrasWindow, AnUnloadableMusicBarStopsTheLoadingAndMissingPointsSkipTheLayout)
{
    // Named exactly: the bar is taken, fails to load and nothing after it is loaded.
    Form("<ProgressBar Name='ExtrMExt_PrBMusic'/>");
    NewGame();
    {
        qortest::LogCapture log;
        EXPECT_EQ(Loaded(), nullptr);
        EXPECT_NE(log.Text().find("No load _prbProgressMusic in ExtrasMenuExt."), std::string::npos) << log.Text();
        auto* window = dynamic_cast<CTestExtras*>(game->GetWindow(kName).get());
        if (window != nullptr)
        {
            EXPECT_EQ(window->GetAchievementPoints(), nullptr);
            EXPECT_EQ(window->GetAchievements()[0].icon, nullptr);
        }
    }
    // Another letter case is not the music bar.
    Form("<ProgressBar Name='extrmext_prbmusic'/>");
    NewGame();
    ASSERT_NE(Loaded(), nullptr);
    EXPECT_EQ(Loaded()->GetProgressBar(), nullptr);

    // Without the points: the error line, and the entries stay where they are.
    Form("");
    Points(-1);
    NewGame();
    qortest::LogCapture log;
    CTestExtras& window = Open();
    EXPECT_NE(log.Text().find("Load from extras_window.qorp model p_ico_achievements"), std::string::npos)
        << log.Text();
    Command("ExtrMExt_OpenAchievements");
    EXPECT_EQ(window.GetAchievements()[1].icon->GetPosition3D().x, 0.0f);
    EXPECT_EQ(window.GetAchievements()[21].subPage, 0);
}

TEST_F(ExtrasWindow, EachPageShowsItsWidgetsTitleActionAndLabel)
{
    struct Case
    {
        int page;
        const char* common;
        const char* title;
        const char* action;
        const char* label;
    };
    const Case cases[] = {
        {2, "pnasul", "t_extr_menu_ext_wallpapers", "t_extr_menu_ext_set", "1/10"},
        {3, "pnasul", "t_extr_menu_ext_concept", "t_extr_menu_ext_save", "1/14"},
        {4, "pnaul", "t_extr_menu_ext_cut_scene", "t_extr_menu_ext_play_video", "1/16"},
        {5, "pnasul", "t_extr_menu_ext_music", "t_extr_menu_ext_save", ""},
        {6, "pnaul", "t_extr_menu_ext_minigames", "t_extr_menu_ext_play", "1/22"},
        {7, "pnaul", "t_extr_menu_ext_puzzles", "t_extr_menu_ext_play", "1/6"},
        {8, "pnulc", "t_extr_menu_ext_achievements", "t_extr_menu_ext_play", "1"},
        {9, "lb", "t_extr_menu_ext_collection", "t_extr_menu_ext_play", ""},
        {10, "pnaul", "t_extr_menu_ext_bonus_game", "t_extr_menu_ext_play", "1/20"},
        {11, "ab", "t_extr_menu_ext_bonus_part", "t_extr_menu_ext_bonus_part", ""},
    };
    CTestExtras& window = Open();
    for (const Case& c : cases)
    {
        const SPage& page = kPages[c.page - 2];
        SCOPED_TRACE(page.tab);
        Command(page.opener);
        EXPECT_EQ(window.GetPage(), c.page);
        std::string common = Common(window);
        std::string expected = c.common;
        std::sort(common.begin(), common.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(common, expected);
        EXPECT_EQ(Text(window, "ExtrMExt_LTitle"), c.title);
        EXPECT_EQ(Text(window, "ExtrMExt_BtSetSaveEtc"), c.action);
        EXPECT_EQ(Text(window, "ExtrMExt_LPage"), c.label);
        // Only this page's tab is active; its current picture alone is shown.
        for (const SPage& other : kPages)
        {
            const bool active = other.page == c.page;
            EXPECT_EQ(Shown(window, std::string("ExtrMExt_Bt") + other.tab), !active) << other.tab;
            EXPECT_EQ(Shown(window, std::string("ExtrMExt_BgBtAct") + other.tab), active) << other.tab;
            if (other.count > 0)
            {
                EXPECT_EQ(Shown(window, other.picture + std::string("1")), active) << other.tab;
            }
        }
        // The collections' rows stand on the collection page and on the bonus part's.
        for (const char* row : {"ico_a", "ico_b", "name_a", "count_a"})
        {
            EXPECT_EQ(Shown(window, row), c.page == 9 || c.page == 11) << row;
        }
    }
}

TEST_F(ExtrasWindow, WithoutTheWallpapersTabTheWindowOpensOnTheCutScenes)
{
    Form("", false);
    NewGame();
    CTestExtras& window = Open();
    EXPECT_EQ(window.GetPage(), 4);
    EXPECT_EQ(Text(window, "ExtrMExt_LPage"), "1/16");
}

TEST_F(ExtrasWindow, ArrowsStepThroughEachPageWithWrap)
{
    CTestExtras& window = Open();
    for (const SPage& page : kPages)
    {
        if (page.count == 0 || page.page == 10)
        {
            continue;
        }
        SCOPED_TRACE(page.tab);
        const std::string count = std::to_string(page.count);
        const std::string first = page.picture + std::string("1");
        const std::string last = page.picture + count;
        Command(page.opener);
        Command("ExtrMExt_PrevImg");
        EXPECT_EQ(Text(window, "ExtrMExt_LPage"), count + "/" + count);
        EXPECT_TRUE(Shown(window, last));
        EXPECT_FALSE(Shown(window, first));
        Command("ExtrMExt_NextImg");
        EXPECT_EQ(Text(window, "ExtrMExt_LPage"), "1/" + count);
        EXPECT_TRUE(Shown(window, first));
        EXPECT_FALSE(Shown(window, last));
        Command("ExtrMExt_NextImg");
        EXPECT_EQ(Text(window, "ExtrMExt_LPage"), "2/" + count);
    }
    // The achievements: back from the first sub-page gives the eighth, whose only entry is the 22nd.
    Command("ExtrMExt_OpenAchievements");
    Command("ExtrMExt_PrevImg");
    EXPECT_EQ(Text(window, "ExtrMExt_LPage"), "8");
    std::vector<int> shown;
    for (size_t i = 0; i < window.GetAchievements().size(); ++i)
    {
        if (window.GetAchievements()[i].title->GetVisible())
        {
            shown.push_back(static_cast<int>(i) + 1);
        }
    }
    EXPECT_EQ(shown, std::vector<int>{22});
    EXPECT_EQ(guitest::Narrow(window.GetAchievements()[21].title->GetText()), "last");
    Command("ExtrMExt_NextImg");
    EXPECT_EQ(Text(window, "ExtrMExt_LPage"), "1");
}

TEST_F(ExtrasWindow, AchievementsShowEarnedAtFullAndUnearnedDimmedThreeToASubPage)
{
    qorgame::GetCurrentPlayer().Achievements = {1, 3};
    CTestExtras& window = Open();
    Command("ExtrMExt_OpenAchievements");
    const auto& entries = window.GetAchievements();
    EXPECT_EQ(entries[0].earned, 1);
    EXPECT_EQ(entries[1].earned, 0);
    EXPECT_FLOAT_EQ(entries[0].title->GetAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(entries[0].icon->GetAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(entries[1].title->GetAlpha(), 0.3f);
    EXPECT_FLOAT_EQ(entries[1].text->GetAlpha(), 0.3f);
    EXPECT_FLOAT_EQ(entries[1].icon->GetAlpha(), 0.4f);
    EXPECT_FLOAT_EQ(entries[1].line->GetAlpha(), 0.4f);
    for (size_t i = 0; i < entries.size(); ++i)
    {
        EXPECT_EQ(entries[i].subPage, static_cast<int>(i / 3)) << i;
        EXPECT_EQ(entries[i].title->GetVisible(), i < 3) << i;
        EXPECT_EQ(entries[i].text->GetVisible(), i < 3) << i;
        EXPECT_FLOAT_EQ(entries[i].icon->GetPosition3D().x, 100.0f * static_cast<float>(i % 3 + 1)) << i;
    }

    // A point set shorter than a sub-page: the entries beyond it stay put, with one warning.
    Points(2);
    NewGame();
    qortest::LogCapture log;
    CTestExtras& shorter = Open();
    Command("ExtrMExt_OpenAchievements");
    EXPECT_FLOAT_EQ(shorter.GetAchievements()[1].icon->GetPosition3D().x, 200.0f);
    EXPECT_FLOAT_EQ(shorter.GetAchievements()[2].icon->GetPosition3D().x, 0.0f);
    EXPECT_FLOAT_EQ(shorter.GetAchievements()[5].icon->GetPosition3D().x, 0.0f);
    EXPECT_EQ(shorter.GetAchievements()[5].subPage, 1);
    const std::string text = log.Text();
    const size_t warning = text.find("p_ico_achievements of extras_window.qorp");
    EXPECT_NE(warning, std::string::npos) << text;
    EXPECT_EQ(text.find("p_ico_achievements of extras_window.qorp", warning + 1), std::string::npos) << text;
    // The disappear moves only the entries that have a point.
    Command("ExtrMExt_CloseWindow");
    Run(shorter, kDisappearFrames);
    EXPECT_FLOAT_EQ(shorter.GetAchievements()[0].icon->GetPosition3D().x, -600.0f);
    EXPECT_FLOAT_EQ(shorter.GetAchievements()[2].icon->GetPosition3D().x, 0.0f);
}

TEST_F(ExtrasWindow, DropsInFromAboveAgainOnEveryOpeningAndShrinksAwayToTheLeft)
{
    CTestExtras* window = Loaded();
    ASSERT_NE(window, nullptr);
    for (int opening = 0; opening < 2; ++opening)
    {
        ASSERT_TRUE(game->OpenModalWindow(kName, L"MainMenu"));
        EXPECT_EQ(window->GetShowState(), CExtrasMenuExt::kShowAppearing);
        EXPECT_EQ(window->GetPosition3D().z, 600.0f);
        EXPECT_FLOAT_EQ(window->GetScaleX(), 0.2f);
        EXPECT_TRUE(window->GetVisible());
        // No sound on opening.
        EXPECT_TRUE(sounds.played.empty());
        Run(*window, kAppearFrames - 1);
        EXPECT_EQ(window->GetShowState(), CExtrasMenuExt::kShowAppearing);
        Run(*window, 1);
        EXPECT_EQ(window->GetShowState(), CExtrasMenuExt::kShowStill);
        EXPECT_EQ(window->GetPosition3D().z, 0.0f);
        EXPECT_FLOAT_EQ(window->GetScaleX(), 1.0f);
    }
    Command("ExtrMExt_OpenAchievements");
    Command("ExtrMExt_CloseWindow");
    EXPECT_EQ(window->GetShowState(), CExtrasMenuExt::kShowDisappearing);
    Run(*window, kDisappearFrames);
    EXPECT_FALSE(window->GetVisible());
    EXPECT_FALSE(IsOpen(kName));
    EXPECT_FLOAT_EQ(window->GetPosition3D().x, -600.0f);
    // The entries follow to the same place.
    EXPECT_FLOAT_EQ(window->GetAchievements()[4].line->GetPosition3D().x, -600.0f);
    EXPECT_TRUE(sounds.played.empty());
}

TEST_F(ExtrasWindow, ReopenedAfterAReplayItShowsWhereItWasAndBrightens)
{
    CTestExtras& window = Open();
    Command("ExtrMExt_OpenPuzzles");
    Command("ExtrMExt_NextImg");
    ASSERT_TRUE(game->OpenModalWindow(kName, L"GameProcess"));
    EXPECT_EQ(window.GetShowState(), CExtrasMenuExt::kShowStill);
    EXPECT_EQ(window.GetPage(), 7);
    EXPECT_EQ(window.GetCurrentPuzzle(), 2);
    EXPECT_EQ(window.GetScreenFadeState(), CExtrasMenuExt::kFadeBrightening);
    EXPECT_FLOAT_EQ(game->m_globalDark->GetAlpha(), 1.0f);
    Run(window, 50);
    EXPECT_NEAR(game->m_globalDark->GetAlpha(), 0.5f, 1e-4);
    Run(window, 51);
    EXPECT_EQ(window.GetScreenFadeState(), CExtrasMenuExt::kFadeNone);
    EXPECT_EQ(game->m_globalDarkVisible, 0.0f);
}

TEST_F(ExtrasWindow, EnteringTheGameDarkensForASecondThenQueuesTheGameAndCloses)
{
    CTestExtras& window = Open();
    window.Close(1);
    EXPECT_EQ(window.GetShowState(), CExtrasMenuExt::kShowStill);
    std::vector<float> overlay;
    for (int frame = 0; frame < 4; ++frame)
    {
        // Escape is no input while darkening.
        Frame({qorplatform::kVkEscape});
        window.Update(0.25f, &cursor);
        overlay.push_back(game->m_globalDark->GetAlpha());
        EXPECT_EQ(window.GetShowState(), CExtrasMenuExt::kShowStill);
        EXPECT_EQ(Queued().empty(), frame < 3) << frame;
    }
    EXPECT_EQ(overlay, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(Queued(), std::vector<int32_t>{6});
    EXPECT_FALSE(IsOpen(kName));
    EXPECT_EQ(window.GetScreenFadeState(), CExtrasMenuExt::kFadeDark);
    // Dark: still no input.
    Frame({qorplatform::kVkEscape});
    window.Update(kFrame, &cursor);
    EXPECT_EQ(window.GetShowState(), CExtrasMenuExt::kShowStill);
}

TEST_F(ExtrasWindow, EscapeIsIgnoredWhileAppearingAndClosesWhileStill)
{
    CTestExtras* window = Loaded();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(game->OpenModalWindow(kName, L"MainMenu"));
    Frame({qorplatform::kVkEscape});
    window->Update(kFrame, &cursor);
    EXPECT_EQ(window->GetShowState(), CExtrasMenuExt::kShowAppearing);
    Run(*window, kAppearFrames);
    Frame({qorplatform::kVkEscape});
    window->Update(kFrame, &cursor);
    EXPECT_EQ(window->GetShowState(), CExtrasMenuExt::kShowDisappearing);
}

TEST_F(ExtrasWindow, TwoIconsCrossFadeOverSixSecondsAndStartAgain)
{
    CTestExtras& window = Open();
    auto alphas = [&](const char* first, const char* second) {
        return std::make_pair(window.GetChild(Wide(first).c_str())->GetAlpha(),
                              window.GetChild(Wide(second).c_str())->GetAlpha());
    };
    // Steps of 1.5 s land exactly on both ends of the fade; it goes on past them. (The icons are labels here, whose
    // alpha reads back as set.)
    const std::pair<float, float> expected[] = {{0.5f, 0.5f}, {0.0f, 1.0f}, {0.5f, 0.5f}, {1.0f, 0.0f}, {0.5f, 0.5f}};
    struct Case
    {
        const char* opener;
        const char* first;
        const char* second;
    };
    for (const Case& c :
         {Case{"ExtrMExt_BonusPart", "ico_a", "ico_b"}, Case{"ExtrMExt_OpenCollection", "ico_a", "ico_b"},
          Case{"ExtrMExt_OpenPuzzles", "ExtrMExt_BgIconMorfingPuzzles1", "ExtrMExt_BgIconMorfingPuzzles2"}})
    {
        SCOPED_TRACE(c.opener);
        Command(c.opener);
        if (!window.GetIconFadeOn())
        {
            window.SwitchIconFadeOn();
        }
        EXPECT_FLOAT_EQ(window.GetIconFade(), 0.0f);
        for (const auto& [first, second] : expected)
        {
            Run(window, 1, 1.5f);
            const auto [a, b] = alphas(c.first, c.second);
            EXPECT_NEAR(a, first, 1e-5);
            EXPECT_NEAR(b, second, 1e-5);
        }
    }
}

TEST_F(ExtrasWindow, PadAArmsFirstThenRunsTheActionOnThePlayablePages)
{
    static int actions = 0;
    CTestExtras& window = Open();
    // Stands in for the action the unlocks give the button.
    qorgame::CGlobalScriptSystemGetInstance()->AddCommand(L"ExtrMExt_SetSaveEtc", +[](void*) { ++actions; });
    for (const SPage& page : kPages)
    {
        SCOPED_TRACE(page.tab);
        Command(page.opener);
        actions = 0;
        Frame({}, kPadA);
        window.Update(kFrame, &cursor);
        Frame({}, kPadA);
        window.Update(kFrame, &cursor);
        const bool runs = page.page >= 4 && page.page != 8;
        EXPECT_EQ(actions, runs ? 1 : 0);
        EXPECT_TRUE(window.GetPadArmed());
        // Button 5 disarms: the next A only arms again.
        Frame({}, 0, 0);
        pad->SetStateButton(5, 1, true);
        window.Update(kFrame, &cursor);
        EXPECT_FALSE(window.GetPadArmed());
    }
    // Up and down change no page; they give the pad interface control and set the repeat.
    Command("ExtrMExt_OpenConcept");
    Frame({}, kPadDown);
    window.Update(kFrame, &cursor);
    EXPECT_EQ(window.GetPage(), 3);
    EXPECT_TRUE(pad->IsInterfaceControl());
    EXPECT_FLOAT_EQ(window.GetPadRepeat(), 0.2f);
}

TEST_F(ExtrasWindow, TheBonusMachineAdvancesItsLevelWithLabelAndPictureAndWrapsAfterTwenty)
{
    CTestExtras& window = Open();
    Command("ExtrMExt_OpenMagicMachine");
    for (int level = 1; level < 20; ++level)
    {
        window.AdvanceMachineLevel();
    }
    EXPECT_EQ(window.GetMachineLevel(), 20);
    EXPECT_EQ(Text(window, "ExtrMExt_LPage"), "20/20");
    EXPECT_TRUE(Shown(window, "ExtrMExt_BgMashineBackground20"));
    window.AdvanceMachineLevel();
    EXPECT_EQ(window.GetMachineLevel(), 1);
    EXPECT_EQ(Text(window, "ExtrMExt_LPage"), "1/20");
    EXPECT_TRUE(Shown(window, "ExtrMExt_BgMashineBackground1"));
    EXPECT_FALSE(Shown(window, "ExtrMExt_BgMashineBackground20"));
}

TEST_F(ExtrasWindow, CommandsDoNothingWithoutTheGameOrTheWindow)
{
    auto runAll = [] {
        for (const SPage& page : kPages)
        {
            Command(page.opener);
        }
        for (const char* name : {"ExtrMExt_CloseWindow", "ExtrMExt_NextImg", "ExtrMExt_PrevImg", "ExtrMExt_SetSaveEtc",
                                 "ExtrMExt_SetSaveAllEtc", "ExtrMExt_SelectTrack", "ExtrMExt_PlayTrack",
                                 "ExtrMExt_StopTrack"})
        {
            Command(name);
        }
    };
    // A window made by an earlier game registered the commands; this game has not made its window yet.
    CTestExtras* earlier = Loaded();
    ASSERT_NE(earlier, nullptr);
    NewGame();
    ASSERT_FALSE(game->GetWindow(kName));
    runAll();
    EXPECT_FALSE(game->GetWindow(kName));
    game.reset();
    runAll();
}

} // namespace
} // namespace menutest
