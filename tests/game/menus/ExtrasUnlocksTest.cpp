// The extras window's unlocks over the menus' fixture: a profile set up in each test, the message box, the play
// window and the main menu as recording windows, the action button's command run by name.

#include <algorithm>
#include <functional>
#include <string>

#include "MenusFixture.h"
#include "menus/ExtrasMenuExt.h"
#include "mesh/BaseMeshManager.h"
#include "objects/ScriptFunctions.h"
#include "support/LogCapture.h"
#include "support/RecordingShellWindow.h"

namespace menutest
{
// Named apart from the window's other tests, which are built together with these.
namespace extrasunlocks
{
namespace
{

using qorgame::CExtrasMenuExt;

constexpr const wchar_t* kName = L"ExtrasExtWindow";

std::wstring Wide(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

std::wstring& ConsoleCommand()
{
    static std::wstring command;
    return command;
}

// The window with the console's last command given by the test, and the indices the bonus scenes write reachable.
class CUnlockExtras : public CExtrasMenuExt
{
public:
    void SetPuzzle(int32_t puzzle) { m_currentPuzzle = puzzle; }
    void SetMachineLevel(int32_t level) { m_machineLevel = level; }

protected:
    std::wstring LastConsoleCommand() const override { return ConsoleCommand(); }
};

// Every child the unlocks touch; eight counter rows with their pictures, names and counts.
std::string UnlockForm()
{
    std::string form = "<Label Name='ExtrMExt_LTitle'/><Label Name='ExtrMExt_LPage'/>"
                       "<Button Name='ExtrMExt_BtPrevImg'/><Button Name='ExtrMExt_BtNextImg'/>"
                       "<Button Name='ExtrMExt_BtSetSaveEtc'/><Background Name='ExtrMExt_BgLock'/>"
                       "<Background Name='ExtrMExt_BgLockBackground'/><Background Name='ExtrMExt_BgMachinaICO'/>"
                       "<Background Name='ExtrMExt_BgPodlogkaNumPuzzles'/>"
                       "<Background Name='ExtrMExt_BgPodlogkaPuzzlesBig'/><Label Name='ExtrMExt_LTitle_puzzles'/>"
                       "<Label Name='ExtrMExt_BgIconMorfingPuzzles1'/><Label Name='ExtrMExt_BgIconMorfingPuzzles2'/>";
    for (int i = 1; i <= 5; ++i)
    {
        form += "<Background Name='ExtrMExt_BgIconPuzzles" + std::to_string(i) + "'/>";
    }
    for (int i = 1; i <= 20; ++i)
    {
        form += "<Background Name='ExtrMExt_BgMashineBackground" + std::to_string(i) + "'/>";
    }
    for (int i = 0; i < 8; ++i)
    {
        const std::string row = std::to_string(i);
        form += "<Background Name='ico_" + row + "'/><Label Name='name_" + row + "'/><Label Name='count_" + row + "'/>";
    }
    form += "<Cutscenes><Cutscene Number='1' NameCutscene='intro'/><Cutscene Number='3' NameCutscene='ending'/>"
            "</Cutscenes><Minigames><Minigame Number='1' NameMinigame='mg_a'/></Minigames><Puzzles>";
    for (int i = 1; i <= 6; ++i)
    {
        form += "<Puzzle Number='" + std::to_string(i) + "' PuzzleFileName='pz_" + std::to_string(i) + "'/>";
    }
    form += "</Puzzles><BonusParts>";
    for (int i = 0; i < 8; ++i)
    {
        const std::string row = std::to_string(i);
        form += "<BonusPart NameICO='ico_" + row + "' NameTitle='name_" + row + "' NameLabel='count_" + row + "'/>";
    }
    return form + "</BonusParts>";
}

class ExtrasUnlocks : public MenuWindows
{
protected:
    void SetUp() override
    {
        MenuWindows::SetUp();
        qortest::ShellWindowJournal() = &windows;
        ConsoleCommand().clear();
        WriteForm("extrasmenuext.xml", UnlockForm());
        SetShellWindowMaker<CUnlockExtras>(kName);
        for (const wchar_t* name : {L"GameMsgWindow", L"PlayWindow", L"MainMenuWindow"})
        {
            SetShellWindowMaker<qortest::CRecordingShellWindow>(name);
        }
        game.reset();
        game = std::make_unique<CGame>();
        game->m_globalDark = std::make_shared<qorgame::CStaticObject3D>();
        ASSERT_TRUE(game->RegisterWindows());
        // Loaded ahead, as the game has it by the time a menu asks for a message.
        ASSERT_TRUE(game->LoadWindowPr(game->GetWindowInfo(L"GameMsgWindow")));
    }
    void TearDown() override
    {
        qortest::ShellWindowJournal() = nullptr;
        MenuWindows::TearDown();
    }
    CUnlockExtras& Open()
    {
        if (!game->GetWindow(kName))
        {
            EXPECT_TRUE(game->LoadWindowPr(game->GetWindowInfo(kName)));
        }
        auto* window = dynamic_cast<CUnlockExtras*>(game->GetWindow(kName).get());
        EXPECT_TRUE(game->OpenModalWindow(kName, L"MainMenu"));
        Run(*window, kAppearFrames);
        return *window;
    }
    static void Command(const std::string& name)
    {
        qorgame::CGlobalScriptSystemGetInstance()->ExecuteCommandVoid(Wide(name).c_str());
    }
    static void Press() { Command("ExtrMExt_SetSaveEtc"); }
    qorgame::CGUIBaseObject* Child(CExtrasMenuExt& window, const std::string& name)
    {
        qorgame::CGUIBaseObject* widget = window.GetChild(Wide(name).c_str());
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    bool Shown(CExtrasMenuExt& window, const std::string& name)
    {
        qorgame::CGUIBaseObject* widget = Child(window, name);
        return widget != nullptr && widget->GetVisible();
    }
    bool Enabled(CExtrasMenuExt& window, const std::string& name)
    {
        qorgame::CGUIBaseObject* widget = Child(window, name);
        return widget != nullptr && widget->GetEnable();
    }
    std::string Text(CExtrasMenuExt& window, const std::string& name)
    {
        auto* label = dynamic_cast<qorgame::CGUILabel*>(Child(window, name));
        return label == nullptr ? "?" : guitest::Narrow(label->GetText());
    }
    // The messages asked of the message box, as "title message", and whether it opened.
    std::vector<std::string> Messages()
    {
        std::vector<std::string> messages;
        for (const std::wstring& line : windows.lines)
        {
            // The recording window is named by its form file.
            const std::wstring marker = L"gamemessagewindow.xml SetKeys ";
            const size_t at = line.find(marker);
            if (at != std::wstring::npos)
            {
                messages.push_back(guitest::Narrow(line.substr(at + marker.size())));
            }
        }
        return messages;
    }
    // What the last press handed to the game: "" when nothing, else the target after the profile was checked.
    std::string HandedOver(CExtrasMenuExt& window)
    {
        const qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
        if (window.GetScreenFadeState() != CExtrasMenuExt::kFadeDarkening)
        {
            return "";
        }
        EXPECT_EQ(player.CurrentEpisode, 2);
        EXPECT_EQ(player.Episodes[2].StepName, L"Step_001");
        return guitest::Narrow(player.TempEpisodeName);
    }
    static std::vector<std::wstring> Pages(int count) { return std::vector<std::wstring>(count, L"page"); }

    qortest::SShellWindowJournal windows;
};

const std::string kCaution = "t_gmsgwnd_title_caution ";

TEST_F(ExtrasUnlocks, PuzzlesFollowTheirCollectionCounters)
{
    struct Case
    {
        int puzzle;
        int counter;
        int value;
        bool reached;
        const char* label;    // "" when open
        const char* icon;     // the icon shown with the lock
        const char* message;  // when locked
    };
    const Case cases[] = {
        {3, 3, 6, false, "6/7", "ExtrMExt_BgIconPuzzles3", "t_gmsgwnd_msg_collect_ItemTypeThird"},
        {3, 3, 7, false, "", "", ""},
        {3, 3, 6, true, "", "", ""},
        {1, 1, 0, false, "0/8", "ExtrMExt_BgIconPuzzles1", "t_gmsgwnd_msg_collect_ItemTypeFirst"},
        {5, 5, 11, false, "11/12", "ExtrMExt_BgIconPuzzles5", "t_gmsgwnd_msg_collect_ItemTypeFifth"},
        // A count past the total is not the total.
        {2, 2, 8, false, "8/7", "ExtrMExt_BgIconPuzzles2", "t_gmsgwnd_msg_collect_ItemTypeSecond"},
        {6, 0, 12, false, "12/30", "ExtrMExt_BgIconMorfingPuzzles1", "t_gmsgwnd_msg_collect_ghost"},
        {6, 0, 30, false, "", "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.puzzle * 100 + c.value);
        qorgame::GetCurrentPlayer().Clear();
        qorgame::GetCurrentPlayer().AchievementCounters[static_cast<size_t>(c.counter)] = {c.value, c.reached};
        windows.lines.clear();
        CUnlockExtras& window = Open();
        Command("ExtrMExt_OpenPuzzles");
        // Stepping from a locked puzzle clears its lock before the next one is shown.
        while (window.GetCurrentPuzzle() != c.puzzle)
        {
            Command("ExtrMExt_NextImg");
        }
        const bool locked = *c.label != '\0';
        EXPECT_EQ(window.GetLockText(), Wide(c.label));
        for (const char* widget : {"ExtrMExt_BgLock", "ExtrMExt_BgLockBackground", "ExtrMExt_BgPodlogkaNumPuzzles",
                                   "ExtrMExt_BgPodlogkaPuzzlesBig", "ExtrMExt_LTitle_puzzles"})
        {
            EXPECT_EQ(Shown(window, widget), locked) << widget;
        }
        int iconsShown = 0;
        for (const char* icon : {"ExtrMExt_BgIconPuzzles1", "ExtrMExt_BgIconPuzzles2", "ExtrMExt_BgIconPuzzles3",
                                 "ExtrMExt_BgIconPuzzles4", "ExtrMExt_BgIconPuzzles5", "ExtrMExt_BgIconMorfingPuzzles1",
                                 "ExtrMExt_BgIconMorfingPuzzles2"})
        {
            iconsShown += Shown(window, icon) ? 1 : 0;
        }
        EXPECT_EQ(iconsShown, !locked ? 0 : c.puzzle == 6 ? 2 : 1);
        if (locked)
        {
            EXPECT_EQ(Text(window, "ExtrMExt_LTitle_puzzles"), c.label);
            EXPECT_TRUE(Shown(window, c.icon));
        }
        if (c.puzzle == 6 && locked)
        {
            // The two morph icons start apart and cross-fade.
            EXPECT_FLOAT_EQ(Child(window, "ExtrMExt_BgIconMorfingPuzzles1")->GetAlpha(), 1.0f);
            EXPECT_FLOAT_EQ(Child(window, "ExtrMExt_BgIconMorfingPuzzles2")->GetAlpha(), 0.0f);
            EXPECT_TRUE(window.GetIconFadeOn());
            Run(window, 150);
            EXPECT_NEAR(Child(window, "ExtrMExt_BgIconMorfingPuzzles2")->GetAlpha(), 0.5f, 0.05f);
        }
        Press();
        EXPECT_EQ(Messages(), locked ? std::vector<std::string>{kCaution + c.message} : std::vector<std::string>{});
        EXPECT_EQ(IsOpen(L"GameMsgWindow"), locked);
        EXPECT_EQ(HandedOver(window), locked ? "" : "pz_" + std::to_string(c.puzzle));
        game->CloseWindow(L"GameMsgWindow");
        game->CloseWindow(kName);
    }
}

TEST_F(ExtrasUnlocks, APuzzleOrLevelOutsideTheTablesIsWarnedAbout)
{
    qorgame::GetCurrentPlayer().AchievementCounters[3].Reached = true;
    CUnlockExtras& window = Open();
    qortest::LogCapture log;
    window.SetPuzzle(9);
    Command("ExtrMExt_OpenPuzzles");
    EXPECT_FALSE(Shown(window, "ExtrMExt_BgLock"));
    EXPECT_EQ(window.GetLockText(), L"");
    Press();
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(HandedOver(window), "");

    window.SetMachineLevel(25);
    Command("ExtrMExt_OpenMagicMachine");
    EXPECT_EQ(window.GetMachineLevel(), 1);
    EXPECT_EQ(Text(window, "ExtrMExt_LPage"), "1/20");
    EXPECT_TRUE(Shown(window, "ExtrMExt_BgMashineBackground1"));
    const std::string text = log.Text();
    EXPECT_NE(text.find("No puzzle 9 in the extras window."), std::string::npos) << text;
    EXPECT_NE(text.find("No machine level 25 in the extras window; level 1 taken."), std::string::npos) << text;
    EXPECT_EQ(text.find("ERROR"), std::string::npos) << text;
}

TEST_F(ExtrasUnlocks, CutScenesAndMiniGamesOpenOnceWatchedOrWon)
{
    struct Case
    {
        const char* opener;
        int steps;
        std::vector<std::wstring> watched;
        std::vector<std::wstring> won;
        const char* message; // "" when open
        const char* target;
    };
    const Case cases[] = {
        {"ExtrMExt_OpenVideo", 0, {}, {L"intro"}, "t_gmsgwnd_msg_video_not_available", ""},
        {"ExtrMExt_OpenVideo", 0, {L"ending", L"intro"}, {}, "", "rolik_intro"},
        {"ExtrMExt_OpenVideo", 2, {L"intro"}, {}, "t_gmsgwnd_msg_video_not_available", ""},
        {"ExtrMExt_OpenVideo", 2, {L"ending"}, {}, "", "rolik_ending"},
        // Number 2 is not in the form's list: its empty name opens only when the watched list holds one.
        {"ExtrMExt_OpenVideo", 1, {L"intro", L"ending"}, {}, "t_gmsgwnd_msg_video_not_available", ""},
        {"ExtrMExt_OpenVideo", 1, {L""}, {}, "", "rolik_"},
        {"ExtrMExt_OpenMinigames", 0, {L"mg_a"}, {}, "t_gmsgwnd_msg_mg_after_end_mg", ""},
        {"ExtrMExt_OpenMinigames", 0, {}, {L"mg_a"}, "", "mg_a"},
        {"ExtrMExt_OpenMinigames", 1, {}, {L"mg_a"}, "t_gmsgwnd_msg_mg_after_end_mg", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.opener) + " +" + std::to_string(c.steps) + " " + c.target);
        qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
        player.Clear();
        player.PlayedRoliki = c.watched;
        player.PlayedMiniGames = c.won;
        windows.lines.clear();
        CUnlockExtras& window = Open();
        Command(c.opener);
        for (int i = 0; i < c.steps; ++i)
        {
            Command("ExtrMExt_NextImg");
        }
        const bool locked = *c.message != '\0';
        EXPECT_EQ(Shown(window, "ExtrMExt_BgLock"), locked);
        EXPECT_EQ(Shown(window, "ExtrMExt_BgLockBackground"), locked);
        Press();
        EXPECT_EQ(Messages(), locked ? std::vector<std::string>{kCaution + c.message} : std::vector<std::string>{});
        EXPECT_EQ(HandedOver(window), c.target);
        game->CloseWindow(L"GameMsgWindow");
        game->CloseWindow(kName);
    }
}

TEST_F(ExtrasUnlocks, TheBonusGameOpensWithTenBookPages)
{
    struct Case
    {
        int slot3;
        int slot0;
        bool counterDone;
        const char* label; // "" when no lock is shown
        bool plays;
    };
    const Case cases[] = {
        {9, 0, false, "9/10", false},
        {0, 9, false, "9/10", false},
        // The lock counts slot 3 while it has pages, the button takes either slot at exactly ten.
        {4, 10, false, "4/10", true},
        {10, 0, false, "", true},
        {0, 10, false, "", true},
        {0, 0, true, "", true},
        {11, 0, false, "", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.slot3) + "/" + std::to_string(c.slot0));
        qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
        player.Clear();
        player.Episodes[3].BookPages = Pages(c.slot3);
        player.Episodes[0].BookPages = Pages(c.slot0);
        player.AchievementCounters[10].Reached = c.counterDone;
        windows.lines.clear();
        CUnlockExtras& window = Open();
        Command("ExtrMExt_OpenMagicMachine");
        const bool lockShown = *c.label != '\0';
        for (const char* widget : {"ExtrMExt_BgLock", "ExtrMExt_BgLockBackground", "ExtrMExt_BgMachinaICO",
                                   "ExtrMExt_BgPodlogkaNumPuzzles", "ExtrMExt_BgPodlogkaPuzzlesBig",
                                   "ExtrMExt_LTitle_puzzles"})
        {
            EXPECT_EQ(Shown(window, widget), lockShown) << widget;
        }
        EXPECT_EQ(window.GetLockText(), Wide(c.label));
        if (lockShown)
        {
            EXPECT_EQ(Text(window, "ExtrMExt_LTitle_puzzles"), c.label);
        }
        Press();
        EXPECT_EQ(Messages(), c.plays ? std::vector<std::string>{}
                                      : std::vector<std::string>{kCaution + "t_gmsgwnd_msg_collect_BonusGame"});
        EXPECT_EQ(HandedOver(window), c.plays ? "BMM_MG" : "");
        game->CloseWindow(L"GameMsgWindow");
        game->CloseWindow(kName);
    }
}

TEST_F(ExtrasUnlocks, TheMachineStepsWithinTheLevelsWon)
{
    // Actions: n next, p previous, v the window shown again. The page is opened on level 1 first.
    struct Case
    {
        int won;
        const char* actions;
        int level;
        bool previous;
        bool next;
    };
    const Case cases[] = {
        {3, "", 1, false, true},      {3, "n", 2, true, true},     {3, "nn", 3, true, true},
        {3, "nnn", 4, true, false},   {3, "nnnp", 3, true, true},  {3, "np", 1, false, true},
        {0, "", 1, false, false},
        // One level short of all: the opening allows the step back to 20, a step or showing again does not.
        {19, "", 1, true, true},      {19, "p", 20, false, true},  {19, "v", 1, false, true},
        {19, "np", 1, false, true},
        {20, "", 1, true, true},      {20, "p", 20, true, true},   {20, "pn", 1, true, true},
        {20, "v", 1, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.won) + " " + c.actions);
        qorgame::GetCurrentPlayer().Clear();
        qorgame::GetCurrentPlayer().ExtrasCounter = c.won;
        CUnlockExtras& window = Open();
        window.SetMachineLevel(1);
        Command("ExtrMExt_OpenMagicMachine");
        for (const char* a = c.actions; *a != '\0'; ++a)
        {
            if (*a == 'v')
            {
                window.SetVisible(true);
            }
            else
            {
                Command(*a == 'n' ? "ExtrMExt_NextImg" : "ExtrMExt_PrevImg");
            }
        }
        EXPECT_EQ(window.GetMachineLevel(), c.level);
        EXPECT_EQ(Enabled(window, "ExtrMExt_BtPrevImg"), c.previous);
        EXPECT_EQ(Enabled(window, "ExtrMExt_BtNextImg"), c.next);
        EXPECT_EQ(Text(window, "ExtrMExt_LPage"), std::to_string(c.level) + "/20");
        EXPECT_TRUE(Shown(window, "ExtrMExt_BgMashineBackground" + std::to_string(c.level)));
        game->CloseWindow(kName);
    }
}

TEST_F(ExtrasUnlocks, CounterRowsShowTheCollectionAndFollowTheProfile)
{
    qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
    for (size_t k = 0; k <= 5; ++k)
    {
        player.AchievementCounters[k].Value = static_cast<int32_t>(k) + 10;
    }
    player.Episodes[3].BookPages = Pages(4);
    player.Episodes[0].BookPages = Pages(10);
    CUnlockExtras& window = Open();
    Command("ExtrMExt_BonusPart");
    const std::vector<std::string> expected = {"11 / 8", "12 / 7", "13 / 7", "14 / 8", "15 / 12",
                                               "4 / 10", "10 / 30", ""};
    auto rows = [&] {
        std::vector<std::string> texts;
        for (int row = 0; row < 8; ++row)
        {
            texts.push_back(Text(window, "count_" + std::to_string(row)));
            EXPECT_EQ(guitest::Narrow(window.GetBonusParts()[static_cast<size_t>(row)].counterText), texts.back());
        }
        return texts;
    };
    EXPECT_EQ(rows(), expected);

    // Each refresh reads the profile again: a page switch, showing the bonus part again, a text reload.
    struct Step
    {
        const char* what;
        std::function<void()> change;
        std::function<void()> refresh;
        std::string row5;
    };
    const Step steps[] = {
        {"slot 3 empty: slot 0 counts, on a page switch", [&] { player.Episodes[3].BookPages.clear(); },
         [&] { Command("ExtrMExt_OpenPuzzles"); }, "10 / 10"},
        {"the page opened", [&] { player.Episodes[0].BookPages = Pages(2); }, [&] { Command("ExtrMExt_BonusPart"); },
         "2 / 10"},
        {"counter 10 done, shown again", [&] { player.AchievementCounters[10].Reached = true; },
         [&] { window.SetVisible(true); }, "10 / 10"},
        {"texts reloaded",
         [&] {
             player.AchievementCounters[10].Reached = false;
             player.Episodes[3].BookPages = Pages(7);
         },
         [&] { window.ReLoadTexts(); }, "7 / 10"},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        step.change();
        EXPECT_NE(Text(window, "count_5"), step.row5);
        step.refresh();
        EXPECT_EQ(Text(window, "count_5"), step.row5);
    }
}

// The collection page shows what the profile has collected: every collection's picture, name and count, the complete
// ones and those under way alike, and offers nothing to play.
TEST_F(ExtrasUnlocks, TheCollectionPageShowsEveryCollectionsPictureNameAndCount)
{
    qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
    // Counters 1, 3 and 5 and the morphing objects complete, 2 and 4 under way; four book pages in slot 3.
    const int32_t counts[] = {30, 8, 3, 7, 0, 12};
    for (size_t k = 0; k < std::size(counts); ++k)
    {
        player.AchievementCounters[k].Value = counts[k];
    }
    player.Episodes[3].BookPages = Pages(4);
    CUnlockExtras& window = Open();
    const std::vector<std::string> expected = {"8 / 8", "3 / 7", "7 / 7", "0 / 8", "12 / 12", "4 / 10", "30 / 30", ""};
    auto rowsShown = [&]
    {
        std::string shown;
        for (int row = 0; row < 8; ++row)
        {
            for (const char* part : {"ico_", "name_", "count_"})
            {
                shown += Shown(window, part + std::to_string(row)) ? '+' : '.';
            }
        }
        return shown;
    };
    const std::string all(24, '+');
    const std::string none(24, '.');
    Command("ExtrMExt_OpenWallpapers");
    EXPECT_EQ(rowsShown(), none) << "another page";
    Command("ExtrMExt_OpenCollection");
    ASSERT_EQ(window.GetPage(), CExtrasMenuExt::kPageCollection);
    EXPECT_EQ(rowsShown(), all) << "the collection page";
    for (int row = 0; row < 8; ++row)
    {
        EXPECT_EQ(Text(window, "count_" + std::to_string(row)), expected[static_cast<size_t>(row)]) << row;
    }
    EXPECT_FALSE(Shown(window, "ExtrMExt_BtSetSaveEtc")) << "nothing to play from the collection page";
    // Shown again (back from a message) it reads the profile again.
    player.AchievementCounters[2].Value = 7;
    window.SetVisible(true);
    EXPECT_EQ(Text(window, "count_1"), "7 / 7");
    Command("ExtrMExt_OpenPuzzles");
    EXPECT_EQ(rowsShown(), none) << "the puzzle page";
}

TEST_F(ExtrasUnlocks, TheActionButtonActsByPageOncePerPress)
{
    qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
    // Everything earned: pages 8 and 9 still do nothing.
    player.AchievementCounters[3].Reached = true;
    CUnlockExtras& window = Open();
    for (const char* opener : {"ExtrMExt_OpenAchievements", "ExtrMExt_OpenCollection"})
    {
        SCOPED_TRACE(opener);
        Command(opener);
        Press();
        EXPECT_EQ(Messages(), std::vector<std::string>{});
        EXPECT_EQ(HandedOver(window), "");
        EXPECT_FALSE(IsOpen(L"PlayWindow"));
    }

    // The bonus part before and after the main story.
    Command("ExtrMExt_BonusPart");
    Press();
    EXPECT_EQ(Messages(), std::vector<std::string>{kCaution + "t_gmsgwnd_msg_complete_se_part"});
    EXPECT_FALSE(IsOpen(L"PlayWindow"));
    game->CloseWindow(L"GameMsgWindow");
    player.PartFinished = true;
    windows.lines.clear();
    Press();
    EXPECT_TRUE(IsOpen(L"PlayWindow"));
    // Shown in its extras mode.
    EXPECT_EQ(std::count_if(windows.lines.begin(), windows.lines.end(),
                            [](const std::wstring& line) { return line.find(L"playmenu.xml Show 1") != line.npos; }),
              1);
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    game->CloseWindow(L"PlayWindow");

    // One press, one message.
    player.AchievementCounters[3].Reached = false;
    Command("ExtrMExt_OpenPuzzles");
    window.SetPuzzle(3);
    windows.lines.clear();
    Press();
    EXPECT_EQ(Messages().size(), 1u);
    game->CloseWindow(L"GameMsgWindow");

    // Without the game object nothing is asked or handed over.
    player.AchievementCounters[3].Reached = true;
    windows.lines.clear();
    CGame* saved = g_pGame;
    g_pGame = nullptr;
    window.RunPageAction();
    g_pGame = saved;
    EXPECT_EQ(HandedOver(window), "");
    EXPECT_TRUE(windows.lines.empty());
}

TEST_F(ExtrasUnlocks, AReplayReturnsToThePageAndItemItStartedFrom)
{
    qorgame::GetCurrentPlayer().PlayedRoliki = {L"ending"};
    CUnlockExtras& window = Open();
    Command("ExtrMExt_OpenVideo");
    Command("ExtrMExt_NextImg");
    Command("ExtrMExt_NextImg");
    Press();
    ASSERT_EQ(HandedOver(window), "rolik_ending");
    Run(window, 101);
    EXPECT_EQ(Queued(), std::vector<int32_t>{6});
    EXPECT_FALSE(IsOpen(kName));
    EXPECT_EQ(window.GetScreenFadeState(), CExtrasMenuExt::kFadeDark);

    // The replay is over: the shell's return state reopens the window where it was.
    game->m_stateQueue.clear();
    game->PushState(9);
    game->ProcessStates();
    EXPECT_TRUE(IsOpen(kName));
    EXPECT_TRUE(window.GetVisible());
    EXPECT_EQ(window.GetPage(), 4);
    EXPECT_EQ(window.GetCutscenes().at(3), L"ending");
    EXPECT_EQ(Text(window, "ExtrMExt_LPage"), "3/16");
    EXPECT_EQ(window.GetScreenFadeState(), CExtrasMenuExt::kFadeBrightening);
    EXPECT_EQ(qorgame::GetCurrentPlayer().TempEpisodeName, L"");
}

TEST_F(ExtrasUnlocks, OpenTypedUnderCheatModeUnlocksEverythingEveryFrame)
{
    struct Case
    {
        bool cheat;
        const wchar_t* command;
        bool unlocks;
    };
    const Case cases[] = {{true, L"OPEN", true}, {true, L"open", true}, {false, L"open", false},
                          {true, L"opens", false}, {true, L"", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(guitest::Narrow(c.command) + (c.cheat ? " cheat" : ""));
        CAppConfig::GetInstance()->SetCheatOn(c.cheat, true);
        qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
        player.Clear();
        player.AchievementCounters[9].Value = 5;
        player.PlayedRoliki = {L"old"};
        CUnlockExtras& window = Open();
        ConsoleCommand() = c.command;
        Run(window, 1);
        if (!c.unlocks)
        {
            EXPECT_EQ(player.AchievementCounters[9].Value, 5);
            EXPECT_FALSE(player.AchievementCounters[0].Reached);
            EXPECT_EQ(player.ExtrasCounter, 0);
            EXPECT_EQ(player.PlayedRoliki, std::vector<std::wstring>{L"old"});
            game->CloseWindow(kName);
            continue;
        }
        for (const qorgame::SAchievementCounter& counter : player.AchievementCounters)
        {
            EXPECT_TRUE(counter.Reached);
        }
        EXPECT_EQ(player.AchievementCounters[9].Value, 0);
        EXPECT_EQ(player.ExtrasCounter, 20);
        std::vector<std::wstring> minigames(22);
        minigames[0] = L"mg_a";
        EXPECT_EQ(player.PlayedMiniGames, minigames);
        std::vector<std::wstring> cutscenes(17);
        cutscenes[1] = L"intro";
        cutscenes[3] = L"ending";
        EXPECT_EQ(player.PlayedRoliki, cutscenes);
        // Written again in the next frame while the command stands.
        player.ExtrasCounter = 3;
        Run(window, 1);
        EXPECT_EQ(player.ExtrasCounter, 20);
        ConsoleCommand().clear();
        player.ExtrasCounter = 3;
        Run(window, 1);
        EXPECT_EQ(player.ExtrasCounter, 3);
        game->CloseWindow(kName);
    }
}

} // namespace
} // namespace extrasunlocks
} // namespace menutest
