// Region 8 of back 30 (linked lights) played headless: the wing's door in slot 37 into the hub, region 7 solved
// first (the chain opens region 8 once the player is back at the hub, Back30Chain.h), the pedestal's zone into the
// region, and the chips clicked at their triangles (DemoSceneFixture.h). The start's dark set, the scripted
// solve in two orders with the win told once at the settling frame, a triangle without a chip, a click during a
// fade, a chip twice, the skip, the lock at 3 and the reload; the win closes the region, starts the green clock,
// and when its 240 s have run the region plays again. Nothing may log an error.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "objects/MouseCursor.h"
#include "scenes/Level_e8B30.h"
#include "scenes/Level_e8B30_reg_8.h"
#include "support/DemoClassTest.h"
#include "support/wing/Back30Chain.h"

namespace
{

const wchar_t* const kHub = L"e8back_30.xml";
const wchar_t* const kLock = L"activate_mg_e8b30r8";

// The chips the start shuffle leaves dark, and the triangles whose clicks light them all.
const std::vector<int32_t> kStartDark = {0, 1, 3, 4, 8, 10, 14, 15, 17, 18, 19, 23};
const std::vector<int32_t> kSolvingTriangles = back30::kLightsSolution;

class LinkedLightsSceneTest : public qortest::DemoClassTest<CLevel_e8B30_reg_8>
{
protected:
    CLevel_e8B30_reg_8* Board() { return Level(); }
    CLevel_e8B30* Hub() { return dynamic_cast<CLevel_e8B30*>(Scene(kHub)); }
    // The wing, the hub's door, region 7 solved (which opens region 8), the pedestal's zone: region 8 open and
    // settled.
    void OpenBoard()
    {
        back30::EnterHub(*this);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(Hub(), nullptr) << "the factory made no hub";
        back30::SolveRegion7(*this);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(OpenRegion(kHub, back30::kZone8), SceneFile());
        ASSERT_NE(Board(), nullptr);
    }
    Point TrianglePoint(int32_t triangle)
    {
        return RecordPoint(SceneFile(), CScenePuzzleLevel::FormatName(L"t_kletka_%.2d", triangle));
    }
    std::vector<int32_t> DarkChips()
    {
        std::vector<int32_t> dark;
        const auto& cells = Board()->Cells();
        for (size_t i = 0; i < cells.size(); ++i)
        {
            if (!cells[i].lit)
            {
                dark.push_back(static_cast<int32_t>(i));
            }
        }
        return dark;
    }
    // A click on the triangle, then the frames until every fade has settled.
    void ClickAndSettle(int32_t triangle) { back30::ClickLight(*this, triangle); }
    int32_t Wins() { return ActionCount(SceneFile(), CLevel_e8B30_reg_8::kWinAction); }
};

TEST_F(LinkedLightsSceneTest, TheScriptedClicksSolveInAnyOrderAndTheWinIsToldOnceAtTheSettlingFrame)
{
    OpenBoard();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B30_reg_8* board = Board();
    ASSERT_EQ(board->Cells().size(), 27u);
    ASSERT_EQ(board->Links().size(), 39u);
    for (const auto& link : board->Links())
    {
        EXPECT_NE(link.triangle, nullptr);
    }
    for (const auto& cell : board->Cells())
    {
        EXPECT_TRUE(cell.chip && cell.fire && cell.highlight) << "the chip's three models load";
        EXPECT_FLOAT_EQ(cell.fireAlpha, cell.lit ? 1.0f : 0.0f) << "no fade at the start";
    }
    EXPECT_EQ(DarkChips(), kStartDark);

    // The hover (where the click cursor shows) raises the chip's highlight.
    MoveTo(TrianglePoint(2));
    Frames(2);
    EXPECT_EQ(board->HoverCell(), 1);
    EXPECT_GT(board->Cells()[1].highlightAlpha, 0.0f);

    // The wing's scripted solve; the win only at its last click, in the frame the fades settled (the solve checks
    // that frame by frame).
    Solve(
        [&](size_t i)
        {
            if (i + 1 < kSolvingTriangles.size())
            {
                EXPECT_EQ(Wins(), 0);
                if (i + 2 == kSolvingTriangles.size())
                {
                    EXPECT_EQ(SoundCount(L"b30_reg8_klik"), 4);
                }
                return;
            }
            EXPECT_EQ(Wins(), 1);
            EXPECT_TRUE(ActionRan(SceneFile(), CLevel_e8B30_reg_8::kFinalAction));
            const std::vector<std::wstring> run = ActionsRun(SceneFile());
            const auto win = std::find(run.begin(), run.end(), CLevel_e8B30_reg_8::kWinAction);
            ASSERT_NE(win, run.end());
            EXPECT_NE(std::find(win, run.end(), CLevel_e8B30_reg_8::kFinalAction), run.end())
                << "the final after the win";
            EXPECT_TRUE(DarkChips().empty());
            EXPECT_EQ(Value(L"find", kLock), 3) << "the win's report locks the board";
            EXPECT_EQ(DoneValue(), 1);
        });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Done());

    // The region closes (the solve ends back at the hub); set free again as the run-out clock does it, it opens
    // shuffled anew, and the same clicks in the other order solve it; the new start's latch lets the win be told
    // again, once.
    ASSERT_EQ(Top(), kHub);
    Running().m_pEpisod->RunAction(L"a_active_minigame_e8b30_reg_8", 0, nullptr, static_cast<uint32_t>(-1), nullptr);
    ASSERT_EQ(OpenRegion(kHub, L"e8b30_reg_8_zone"), SceneFile());
    board = Board();
    EXPECT_EQ(DarkChips(), kStartDark);
    for (auto it = kSolvingTriangles.rbegin(); it != kSolvingTriangles.rend(); ++it)
    {
        ClickAndSettle(*it);
    }
    EXPECT_TRUE(DarkChips().empty());
    EXPECT_EQ(Wins(), 2);
    Frames(10);
    EXPECT_EQ(Wins(), 2) << "a settled, lit board tells nothing more";
    ExpectNoErrors();
}

TEST_F(LinkedLightsSceneTest, AnEmptyTriangleAFadeAChipTwiceTheLockAndTheReload)
{
    OpenBoard();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B30_reg_8* board = Board();
    // The board's record is the only custom-drawn record the class draws.
    EXPECT_EQ(DrawsOfAnotherCustomRecord(board, CLevel_e8B30_reg_8::kAnchor), 0);

    // Triangle 9 has no chip: no hover (so no click cursor), nothing toggles.
    MoveTo(TrianglePoint(9));
    Frames(2);
    EXPECT_EQ(board->HoverCell(), -1);
    Click(TrianglePoint(9));
    EXPECT_EQ(DarkChips(), kStartDark);
    EXPECT_EQ(SoundCount(L"b30_reg8_klik"), 0);

    // A click during the fade of the previous one is not taken; a chip clicked twice restores the board.
    Press(TrianglePoint(2));
    Release();
    ASSERT_TRUE(board->IsAnimating());
    const std::vector<int32_t> afterOne = DarkChips();
    EXPECT_NE(afterOne, kStartDark);
    PointerTo(TrianglePoint(4));
    PointerButton(kLeft, true);
    Frame(kFrameSeconds);
    PointerButton(kLeft, false);
    Frame(kFrameSeconds);
    EXPECT_EQ(DarkChips(), afterOne) << "a click during a fade is ignored";
    RunUntil(20, [&] { return !board->IsAnimating(); });
    Frames(kClickGap);
    ClickAndSettle(2);
    EXPECT_EQ(DarkChips(), kStartDark);

    // At 3 the board takes no input and the highlights stay as they were.
    SetValue(L"find", kLock, 3);
    std::vector<float> highlights;
    for (const auto& cell : board->Cells())
    {
        highlights.push_back(cell.highlightAlpha);
    }
    MoveTo(TrianglePoint(23));
    Frames(3);
    Click(TrianglePoint(23));
    EXPECT_EQ(DarkChips(), kStartDark);
    for (size_t i = 0; i < highlights.size(); ++i)
    {
        EXPECT_FLOAT_EQ(board->Cells()[i].highlightAlpha, highlights[i]) << i;
    }
    SetValue(L"find", kLock, 0);

    // The panel's reload puts the start shuffle back after a click.
    ClickAndSettle(23);
    EXPECT_NE(DarkChips(), kStartDark);
    PanelButton(L"reload");
    EXPECT_EQ(DarkChips(), kStartDark);
    EXPECT_FALSE(board->IsAnimating());
    EXPECT_TRUE(SoundPlayed(L"b30_reg8_reset"));
    EXPECT_EQ(Wins(), 0);
    ExpectNoErrors();
}

TEST_F(LinkedLightsSceneTest, TheSkipLightsEveryChipWithoutAWinAndTakesNoMoreInput)
{
    OpenBoard();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B30_reg_8* board = Board();
    WaitForSkip();
    ASSERT_EQ(Top(), SceneFile());
    PanelButton(L"skip");
    EXPECT_TRUE(SoundPlayed(L"b30_reg8_skip"));
    EXPECT_TRUE(board->IsSkipped());
    EXPECT_TRUE(DarkChips().empty());
    // The fires fade in though no input is taken.
    Frames(6);
    for (const auto& cell : board->Cells())
    {
        EXPECT_FLOAT_EQ(cell.fireAlpha, 1.0f);
    }
    EXPECT_EQ(Wins(), 0) << "the class runs no win on a skip";
    EXPECT_FALSE(board->IsWinLatched());
    // The skip reports the region solved as the win would, and the region closes.
    EXPECT_EQ(DoneValue(), 1);
    EXPECT_EQ(Value(L"find", kLock), 3);
    RunUntil(80, [&] { return Top() == kHub; });
    EXPECT_EQ(Top(), kHub);
    EXPECT_EQ(qorgame::GetCurrentPlayer().CollectionItems,
              (std::vector<std::wstring>{L"e8b30_reg7_kollekciya", L"e8b30_reg8_kollekciya"}))
        << "region 7's item, then region 8's";
    ExpectNoErrors();
}

TEST_F(LinkedLightsSceneTest, TheWinStartsTheGreenClockAndAfterItsTimeTheRegionPlaysAgain)
{
    OpenBoard();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B30* hub = Hub();
    ASSERT_EQ(hub->Clocks().size(), 4u);
    EXPECT_EQ(hub->QuestState(), 0);
    const CLevel_e8B30::SSandClock& green = hub->Clocks()[2];
    EXPECT_EQ(green.progress.fadeMode, 2) << "hidden before the region is solved";
    EXPECT_TRUE(ActionRan(kHub, L"a_active_global_luch_green_e8b30")) << "the pillar at 3 lights the rays";

    Solve(
        [&](size_t i)
        {
            if (i + 1 < kSolvingTriangles.size())
            {
                return;
            }
            EXPECT_EQ(Wins(), 1);
            // The win's report starts the clock at once and shows its display; the final action closes the region.
            EXPECT_EQ(green.state, 0);
            EXPECT_EQ(green.progress.fadeMode, 0);
            EXPECT_TRUE(ActionRan(kHub, L"a_active_count_chasi_green_e8b30"));
            EXPECT_EQ(qorgame::GetCurrentPlayer().CollectionItems,
                      (std::vector<std::wstring>{L"e8b30_reg7_kollekciya", L"e8b30_reg8_kollekciya"}))
                << "region 7's item, then region 8's";
        });
    ASSERT_FALSE(HasFatalFailure());
    // Back at the hub (the solve ends two frames after the region closed), the solved region is followed up: its
    // first solve opens region 6, the next in the chain, and nothing else.
    ASSERT_EQ(Top(), kHub);
    EXPECT_EQ(DoneValue(), 3);
    EXPECT_EQ(ActionCount(kHub, L"a_open_region_e1b30_reg_6"), 1);
    EXPECT_EQ(Value(L"find", L"first_open_e8b30_reg_6"), 3);
    EXPECT_EQ(Value(L"find", L"activate_mg_e8b30r6"), 1);
    EXPECT_EQ(Value(L"region", L"e8b30_reg_6"), 1);
    EXPECT_FALSE(ActionRan(kHub, L"a_after_complite_minigame_e8b30_reg_8"));
    EXPECT_FALSE(ActionRan(kHub, L"a_inactive_luch_green_e8b30"));
    EXPECT_FLOAT_EQ(green.progress.fadeAlpha, 1.0f) << "the display has faded in";
    EXPECT_LT(green.progress.level, 1.0f);
    EXPECT_GT(green.progress.level, 0.9f);

    // 240 s later the ray returns, the board takes input again and the region plays again.
    Advance(240.0f, 0.5f);
    EXPECT_TRUE(ActionRan(kHub, L"a_active_luch_green_e8b30"));
    EXPECT_EQ(green.state, 1);
    EXPECT_EQ(Value(L"find", kLock), 1);
    Advance(0.5f);
    EXPECT_EQ(green.progress.fadeMode, 2);
    ASSERT_EQ(OpenRegion(kHub, L"e8b30_reg_8_zone"), SceneFile());
    EXPECT_EQ(DarkChips(), kStartDark);
    // Solved again (the clock counts once more), it is followed up by the after action only.
    Solve(
        [&](size_t i)
        {
            if (i == 0)
            {
                EXPECT_NE(DarkChips(), kStartDark) << "the board takes clicks again";
            }
        });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(DoneValue(), 3);
    EXPECT_EQ(ActionCount(kHub, L"a_after_complite_minigame_e8b30_reg_8"), 1);
    EXPECT_EQ(ActionCount(kHub, L"a_open_region_e1b30_reg_6"), 1) << "the chain opens a region once";

    // The written values survive a save and a resume.
    SaveAndResume();
    EXPECT_EQ(DoneValue(), 3);
    EXPECT_EQ(Value(L"collection", L"e8b30_reg8_kollekciya"), 3);
    EXPECT_EQ(Value(L"find", L"first_open_e8b30_reg_8"), 3);
    EXPECT_EQ(Value(L"find", L"first_open_e8b30_reg_6"), 3);
    ExpectNoErrors();
}

} // namespace
