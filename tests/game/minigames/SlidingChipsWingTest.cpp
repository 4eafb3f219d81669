// The sliding chips of back 35 played headless through the wing's door in slot 18 (tests/support/DemoSceneFixture.h):
// the kept move list dragged with the mouse from each chip's cell, each slide and the computer's hops checked against
// the rules, the win once with its value and "b35_mg2" once; the door stays open and the scene entered again at 3,
// also after a save and resume, shows the homes and takes no drag or reload. The skip only puts the chips home, sets
// the value and goes back; the extras' replay plays the board afresh. Nothing may log an error.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "minigames/Level_e8B35_mg2.h"
#include "minigames/SlidingChipsBoard.h"
#include "saves/InfoPlayer.h"
#include "support/DemoClassTest.h"
#include "support/wing/SlidingChipsDrags.h"

namespace
{

using Chips = SSlidingChipsBoard;

class SlidingChipsWingTest : public qortest::DemoClassTest<CLevel_e8B35_mg2>
{
protected:
    CLevel_e8B35_mg2* Board() { return Level(); }
    void OpenChips()
    {
        OpenMiniGame();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(Board(), nullptr);
    }
    bool Busy()
    {
        CLevel_e8B35_mg2* board = Board();
        return board->IsPlayerMoving() || board->IsComputerMoving();
    }
    void DragChip(int32_t chip, int32_t direction) { slidingchips::DragChip(*this, chip, direction); }
    // The scene-plane point `dx`, `dz` units from the chip's place.
    qorgame::Vec3f Beside(int32_t chip, float dx, float dz)
    {
        const qorgame::Vec3f at = Board()->GetChip(chip).m_position;
        return qorgame::Vec3f(at.x + dx, 0.0f, at.z + dz);
    }
    // The pointer moved to the scene-plane point in steps of at most 5 units, a frame each.
    void GlideTo(const qorgame::Vec3f& from, const qorgame::Vec3f& to)
    {
        const float length = std::hypot(to.x - from.x, to.z - from.z);
        const int steps = std::max(1, static_cast<int>(std::ceil(length / 5.0f)));
        for (int i = 1; i <= steps; ++i)
        {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            MoveTo(ScenePoint(SceneFile(),
                              qorgame::Vec3f(from.x + (to.x - from.x) * t, 0.0f, from.z + (to.z - from.z) * t)));
        }
    }
    bool AllHome()
    {
        for (int32_t chip = 0; chip < Chips::kChips; ++chip)
        {
            if (!Board()->GetChip(chip).m_atHome)
            {
                return false;
            }
        }
        return true;
    }
    // The scene shown with the board solved: the homes shown, a drag and the reload taken by nothing.
    void ExpectSolvedShown()
    {
        ASSERT_NE(Board(), nullptr);
        EXPECT_TRUE(Board()->IsWon());
        EXPECT_TRUE(AllHome());
        const auto squares = Board()->GetBoard().squares;
        // Chip 4 (row 1, column 1) would slide right over three free cells if the board took the drag.
        DragChip(4, Chips::kRight);
        PanelButton(L"reload");
        Frames(10);
        EXPECT_EQ(Board()->GetBoard().squares, squares) << "no drag and no reload at 3";
        EXPECT_TRUE(AllHome());
        EXPECT_EQ(SoundCount(L"b35mg2_reset"), 0);
    }
};

TEST_F(SlidingChipsWingTest, TheKeptMovesDraggedWinOnceAndTheSolvedBoardStaysShown)
{
    // Opened by the wing's row, as the walk opens it.
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(Board(), nullptr);
    EXPECT_EQ(Gating(), 1);
    CBaseLevel* scene = Scene(SceneFile());
    EXPECT_EQ(scene->m_arObjects[static_cast<size_t>(RecordIndex(SceneFile(), L"s_e8b35doska"))].m_bCustomRender, 1);
    EXPECT_EQ(Board()->GetBoard().squares, Chips::kStartArrangement);
    // Every chip stands on its cell's zone.
    for (int32_t chip = 0; chip < Chips::kChips; ++chip)
    {
        const int32_t zone = Chips::kBoard[static_cast<std::size_t>(Board()->GetBoard().SquareOf(chip))].zone;
        EXPECT_EQ(ScenePoint(SceneFile(), Board()->GetChip(chip).m_position),
                  RecordPoint(SceneFile(), L"t_e8b35mg2_fishka" + std::to_wstring(zone)))
            << chip;
    }

    // The wing's scripted solve, the board checked against the rules' after every move (the computer's hops
    // included); no win before the last.
    SSlidingChipsBoard expected;
    int32_t hops = 0;
    Solve(
        [&](size_t i)
        {
            const slidingchips::SSlide move = slidingchips::kSolution[i];
            expected.Slide(move.chip, move.direction);
            SSlidingChipsBoard::ComputerMove hop;
            if (!expected.IsSolved() && expected.CountPlayerMove(hop) && hop.Moved())
            {
                ++hops;
            }
            ASSERT_EQ(Board()->GetBoard().squares, expected.squares) << "move " << i;
            ASSERT_EQ(Board()->IsWon(), i + 1 == slidingchips::kSolution.size()) << i;
        });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(hops, 9);
    EXPECT_EQ(SoundCount(L"b35mg2_hod_drugogo_igroka"), hops);
    EXPECT_EQ(ActionCount(SceneFile(), L"a_chk_vis_helpchain_e8b35mg"), hops);
    EXPECT_TRUE(Board()->IsWon());
    EXPECT_TRUE(AllHome());
    EXPECT_EQ(WinsRun(), 1);
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});

    WaitForScene(qortest::demoscene::kWing);
    EXPECT_TRUE(Done());
    EXPECT_EQ(WinsRun(), 1) << "the win once";
    EXPECT_EQ(Gating(), 3);
    EXPECT_TRUE(DoorMarked());
    OpenDoor(SceneFile());
    ASSERT_FALSE(HasFatalFailure());
    ExpectSolvedShown();
    ASSERT_FALSE(HasFatalFailure());

    // Saved inside the solved scene: the resumed game starts it again at 3.
    SaveAndResume();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Shown(), SceneFile());
    EXPECT_EQ(Gating(), 3);
    ExpectSolvedShown();
    EXPECT_EQ(WinsRun(), 1);
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    ExpectNoErrors();
}

TEST_F(SlidingChipsWingTest, TheSkipPutsTheChipsHomeWithoutAWinAndTheExtrasReplayPlaysAfresh)
{
    OpenChips();
    ASSERT_FALSE(HasFatalFailure());
    DragChip(slidingchips::kSolution[0].chip, slidingchips::kSolution[0].direction);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(SoundPlayed(L"b35mg2_hod"));
    const auto squares = Board()->GetBoard().squares;
    EXPECT_NE(squares, Chips::kStartArrangement);

    WaitForSkip();
    PanelButton(L"skip");
    EXPECT_TRUE(ActionRan(SceneFile(), L"a_skip"));
    EXPECT_TRUE(Board()->IsSkipped());
    EXPECT_TRUE(AllHome());
    EXPECT_EQ(Board()->GetBoard().squares, squares) << "the skip keeps the squares";
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_FALSE(ActionRan(SceneFile(), WinAction()));
    EXPECT_EQ(Gating(), 3);
    EXPECT_TRUE(DoorMarked());

    ReplayFromExtras(ReplayId());
    ASSERT_FALSE(HasFatalFailure());
    WaitForScene(SceneFile());
    ASSERT_NE(Board(), nullptr);
    EXPECT_EQ(Gating(), 1);
    EXPECT_FALSE(Board()->IsWon());
    EXPECT_EQ(Board()->GetBoard().squares, Chips::kStartArrangement);
    DragChip(slidingchips::kSolution[0].chip, slidingchips::kSolution[0].direction);
    EXPECT_NE(Board()->GetBoard().squares, Chips::kStartArrangement) << "the extras' panel mode takes the drag";
    WaitForSkip();
    PanelButton(L"skip");
    RunUntil(100, [&] { return !game.states.empty(); });
    EXPECT_EQ(game.states, std::vector<int32_t>{9});
    ExpectNoErrors();
}

// Drags as the player makes them, from the start: a drag of 20 units slides nothing and one past 25 does; a blocked
// way keeps the drag so that it may go on another way; a drag that goes on after its slide slides the same chip
// again; the glow rises only over a chip that can move.
TEST_F(SlidingChipsWingTest, DragsSlideOnlyPastTheThresholdKeepBlockedWaysAndGoOnAfterASlide)
{
    OpenChips();
    ASSERT_FALSE(HasFatalFailure());
    // Chip 14 (row 0, column 0) is stuck between chip 15 and chip 16: hovering it lights nothing; chip 16 below it
    // can slide right, and hovering it lights it.
    ASSERT_FALSE(Board()->GetBoard().CanMove(14));
    MoveTo(ScenePoint(SceneFile(), Beside(14, 0.0f, 0.0f)));
    Frames(6);
    EXPECT_EQ(Board()->GetChip(14).m_highlight, 0.0f);
    MoveTo(ScenePoint(SceneFile(), Beside(16, 0.0f, 0.0f)));
    Frames(6);
    EXPECT_GT(Board()->GetChip(16).m_highlight, 0.0f);
    // An empty cell (row 1, column 2) lights nothing, and the glow of chip 16 fades.
    MoveTo(ScenePoint(SceneFile(), Beside(16, 220.0f, 0.0f)));
    Frames(10);
    for (int32_t chip = 0; chip < Chips::kChips; ++chip)
    {
        EXPECT_EQ(Board()->GetChip(chip).m_highlight, 0.0f) << chip;
    }

    // 20 units right: below the threshold, nothing slides; released there.
    const qorgame::Vec3f start16 = Beside(16, 0.0f, 0.0f);
    Press(ScenePoint(SceneFile(), start16));
    GlideTo(start16, Beside(16, 20.0f, 0.0f));
    Release();
    Frames(CDemoSceneDriver::kClickGap);
    EXPECT_FALSE(Busy());
    EXPECT_EQ(Board()->GetBoard().squares, Chips::kStartArrangement);

    // Up first (chip 14 blocks it: the drag is kept), then right of the press point: chip 16 slides right along row
    // 1 to column 4; the drag goes on up from there and slides it again, into row 0.
    Press(ScenePoint(SceneFile(), start16));
    GlideTo(start16, Beside(16, 0.0f, 40.0f));
    EXPECT_FALSE(Busy()) << "up is blocked";
    const qorgame::Vec3f turn = Beside(16, 60.0f, 40.0f);
    GlideTo(Beside(16, 0.0f, 40.0f), turn);
    ASSERT_TRUE(RunUntil(20, [&] { return !Busy(); }));
    SSlidingChipsBoard expected;
    expected.Slide(16, Chips::kRight);
    EXPECT_EQ(Board()->GetBoard().squares, expected.squares) << "the kept drag slid right";
    GlideTo(turn, qorgame::Vec3f(turn.x, 0.0f, turn.z + 40.0f));
    ASSERT_TRUE(RunUntil(20, [&] { return !Busy(); }));
    Release();
    Frames(CDemoSceneDriver::kClickGap);
    expected.Slide(16, Chips::kUp);
    EXPECT_EQ(Board()->GetBoard().squares, expected.squares) << "the same drag slid the chip again";
    EXPECT_EQ(Board()->GetBoard().SquareOf(16), 4);
    EXPECT_EQ(SoundCount(L"b35mg2_hod"), 2);
    ExpectNoErrors();
}

} // namespace
