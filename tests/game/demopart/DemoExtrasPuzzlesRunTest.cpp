// The extras' puzzle page over the demo data, headless (tests/support/DemoSceneFixture.h), with the real extras
// window loaded by the shell from its form: the six rows and their locks by the collection counters, and row 1's
// region puzzle replayed through the page's play button, skipped with the panel, back on the page at row 1; and
// the other five rows' replays as the play button hands them over, each region opening over its location and its
// skip ending the replay. Nothing may log an error.

#include <gtest/gtest.h>

#include <list>
#include <map>
#include <memory>
#include <string>

#include "menus/ExtrasMenuExt.h"
#include "objects/ScriptFunctions.h"
#include "saves/InfoPlayer.h"
#include "support/DemoSceneFixture.h"

namespace
{

using qorgame::CExtrasMenuExt;

constexpr const wchar_t* kExtras = L"ExtrasExtWindow";
constexpr const wchar_t* kVault = L"e8back_24.xml";
constexpr const wchar_t* kButtons = L"e8back_24_reg_8.xml";

class DemoExtrasPuzzlesRunTest : public qortest::DemoSceneTest
{
protected:
    void TearDown() override
    {
        // The shell's windows hold models of the process's render system, which the base's tear-down ends first.
        for (const wchar_t* name : {kExtras, L"MainMenuWindow"})
        {
            if (CGame::WindowInfoPtr info = shell ? shell->GetWindowInfo(name) : nullptr)
            {
                shell->CloseWindow(name);
                info->m_window.reset();
            }
        }
        DemoSceneTest::TearDown();
    }
    static void Command(const wchar_t* name) { qorgame::CGlobalScriptSystemGetInstance()->ExecuteCommandVoid(name); }
    // The window's frames, as the shell gives them while it is open.
    void WindowFrames(CExtrasMenuExt& window, int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            window.Update(0.05f, cursor.get());
        }
    }
    // The replayed region opened in its frame window, whose frame picture loaded from the main game's part.
    static void ExpectFramed(const wchar_t* region)
    {
        CBaseLevel* level = Scene(region);
        ASSERT_NE(level, nullptr);
        ASSERT_NE(level->m_pRegionWindow, nullptr) << "a frame window";
        EXPECT_NE(level->m_pRegionWindow->GetChildModel(L"S_Frame"), nullptr) << "its frame picture";
    }
    static bool WidgetShown(CExtrasMenuExt& window, const wchar_t* name)
    {
        qorgame::CGUIBaseObject* widget = window.GetChild(name);
        EXPECT_NE(widget, nullptr) << qorcore::WideToUtf8String(name);
        return widget != nullptr && widget->GetVisible();
    }
};

} // namespace

TEST_F(DemoExtrasPuzzlesRunTest, RowsOneAndTwoOpenByTheirCountersAndRowOneReplaysItsRegionAndComesBack)
{
    // Fifteen regions solved: eight items of the first kind and seven of the second, nothing else.
    qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
    player.AchievementCounters[1] = {8, false};
    player.AchievementCounters[2] = {7, false};
    player.Difficulty.Tutor = false;
    PrepareGame();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(logic.LoadGlobalInterface());
    ASSERT_TRUE(shell->RegisterWindows());
    ASSERT_TRUE(shell->LoadWindowPr(shell->GetWindowInfo(kExtras)));
    std::shared_ptr<CExtrasMenuExt> extras = CGame::GetWindow<CExtrasMenuExt>(kExtras);
    ASSERT_NE(extras, nullptr);
    EXPECT_EQ(extras->GetPuzzles(), (std::map<int32_t, std::wstring>{{1, L"e8back_24_reg_8.xml"},
                                                                     {2, L"e8back_11_reg_2.xml"},
                                                                     {3, L"e8back_20_reg_9.xml"},
                                                                     {4, L"e8back_15_hog_reg_6.xml"},
                                                                     {5, L"e8back_13_hog_reg_1.xml"},
                                                                     {6, L"e8back_15_hog_reg_9.xml"}}));
    ASSERT_TRUE(shell->OpenModalWindow(kExtras, L"MainMenu"));
    WindowFrames(*extras, 20);

    // Each row's picture, and the lock with the count and the kind's icon on the rows not yet earned.
    struct Row
    {
        const wchar_t* lock; // the lock label's count, "" when open
        const wchar_t* icon; // the icon shown with the lock
    };
    const Row rows[] = {{L"", nullptr},
                        {L"", nullptr},
                        {L"0/7", L"ExtrMExt_BgIconPuzzles3"},
                        {L"0/8", L"ExtrMExt_BgIconPuzzles4"},
                        {L"0/12", L"ExtrMExt_BgIconPuzzles5"},
                        {L"0/30", L"ExtrMExt_BgIconMorfingPuzzles1"}};
    Command(L"ExtrMExt_OpenPuzzles");
    for (int32_t n = 1; n <= 6; ++n)
    {
        SCOPED_TRACE(n);
        const Row& row = rows[n - 1];
        EXPECT_EQ(extras->GetCurrentPuzzle(), n);
        EXPECT_TRUE(WidgetShown(*extras, (L"ExtrMExt_BgPuzzle" + std::to_wstring(n)).c_str()));
        const bool locked = *row.lock != L'\0';
        EXPECT_EQ(extras->GetLockText(), row.lock);
        for (const wchar_t* widget :
             {L"ExtrMExt_BgLock", L"ExtrMExt_BgLockBackground", L"ExtrMExt_BgPodlogkaNumPuzzles",
              L"ExtrMExt_BgPodlogkaPuzzlesBig", L"ExtrMExt_LTitle_puzzles"})
        {
            EXPECT_EQ(WidgetShown(*extras, widget), locked) << qorcore::WideToUtf8String(widget);
        }
        if (locked)
        {
            EXPECT_TRUE(WidgetShown(*extras, row.icon));
        }
        Command(L"ExtrMExt_NextImg");
    }

    // Back at row 1 (stepped round), its play button hands the region over and darkens the screen into the game.
    ASSERT_EQ(extras->GetCurrentPuzzle(), 1);
    Command(L"ExtrMExt_SetSaveEtc");
    EXPECT_EQ(player.CurrentEpisode, 2);
    EXPECT_EQ(player.TempEpisodeName, L"e8back_24_reg_8.xml");
    WindowFrames(*extras, 25);
    EXPECT_EQ(extras->GetScreenFadeState(), CExtrasMenuExt::kFadeDark);
    EXPECT_EQ(shell->m_stateQueue, std::list<int32_t>{6});
    shell->m_stateQueue.clear();

    // The extras part opens the vault with the button region over it, the main game's part mounted for its files;
    // the region takes input at once, and the panel's skip ends the replay.
    PlayHandedOverReplay();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(logic.m_GamePart, 3);
    EXPECT_EQ(logic.m_LoadedParts, (std::list<int32_t>{3, 1}));
    RunUntil(200,
             [&]
             {
                 CBaseLevel* region = Scene(kButtons);
                 return Top() == kButtons && region != nullptr && region->m_nRegionState == 1;
             });
    ASSERT_EQ(Top(), kButtons);
    EXPECT_EQ(Shown(), kVault);
    ExpectFramed(kButtons);
    EXPECT_EQ(Value(L"find", L"active_minigame_b24r8"), 1);
    WaitForSkip();
    PanelButton(L"skip");
    EXPECT_TRUE(ActionRan(kButtons, L"a_skip"));
    RunUntil(100, [&] { return !game.states.empty(); });
    EXPECT_EQ(game.states, std::vector<int32_t>{9});
    // No item is handed out again.
    EXPECT_EQ(player.AchievementCounters[1].Value, 8);

    // The shell's return to the menus opens the extras again on the puzzle page at row 1.
    shell->PushState(9);
    shell->ProcessStates();
    EXPECT_TRUE(CGame::IsWindowOpen(kExtras));
    EXPECT_EQ(extras->GetPage(), 7);
    EXPECT_EQ(extras->GetCurrentPuzzle(), 1);
    EXPECT_TRUE(WidgetShown(*extras, L"ExtrMExt_BgPuzzle1"));
    EXPECT_EQ(extras->GetScreenFadeState(), CExtrasMenuExt::kFadeBrightening);
    EXPECT_EQ(player.TempEpisodeName, L"");
    ExpectNoErrors();
}

TEST_F(DemoExtrasPuzzlesRunTest, EveryRowsRegionOpensOverItsLocationAndItsSkipEndsTheReplay)
{
    struct Row
    {
        const wchar_t* region;
        const wchar_t* location;
    };
    const Row rows[] = {{L"e8back_11_reg_2.xml", L"e8back_11.xml"},
                        {L"e8back_20_reg_9.xml", L"e8back_20.xml"},
                        {L"e8back_15_hog_reg_6.xml", L"e8back_15_hog.xml"},
                        {L"e8back_13_hog_reg_1.xml", L"e8back_13_hog.xml"},
                        {L"e8back_15_hog_reg_9.xml", L"e8back_15_hog.xml"}};
    qorgame::GetCurrentPlayer().Difficulty.Tutor = false;
    PrepareGame();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(logic.LoadGlobalInterface());
    for (const Row& row : rows)
    {
        SCOPED_TRACE(qorcore::WideToUtf8String(row.region));
        // What the page's play button writes for the row.
        qorgame::SInfoPlayer& player = qorgame::GetCurrentPlayer();
        player.CurrentEpisode = 2;
        player.Episodes[2].StepName = L"Step_001";
        player.TempEpisodeName = row.region;
        game.states.clear();
        PlayHandedOverReplay();
        ASSERT_FALSE(HasFatalFailure());
        RunUntil(200,
                 [&]
                 {
                     CBaseLevel* region = Scene(row.region);
                     return Top() == row.region && region != nullptr && region->m_nRegionState == 1;
                 });
        ASSERT_EQ(Top(), row.region);
        EXPECT_EQ(Shown(), row.location);
        ExpectFramed(row.region);
        WaitForSkip();
        PanelButton(L"skip");
        EXPECT_TRUE(ActionRan(row.region, L"a_skip"));
        RunUntil(300, [&] { return !game.states.empty(); });
        EXPECT_EQ(game.states, std::vector<int32_t>{9});
    }
    ExpectNoErrors();
}
