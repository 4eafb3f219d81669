// The chips on the marks of back 32 played headless through the wing's door in slot 15 (DemoSceneFixture.h): the
// stored moves dragged to the win with achievement 19, the replay id and the win action once, the door closed and
// marked; a click that keeps the chip, a drag whose axis stays, the gate and the reload back to the start layout with
// 175 pick-ups; the skip that hops only the misplaced chips home without the win action; and the extras' replay.
// Nothing may log an error.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "minigames/Level_e8B32_mg.h"
#include "shell/GamePanel.h"
#include "support/DemoClassTest.h"
#include "support/wing/MarkChipsDrags.h"

namespace
{

class MarkChipsSceneTest : public qortest::DemoClassTest<CLevel_e8B32_mg>
{
protected:
    CLevel_e8B32_mg* Board() { return Level(); }
    void OpenMarkChips()
    {
        OpenMiniGame();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(Board(), nullptr);
    }
    // Every chip stands on the mark the board holds it on, within a hundredth of a unit.
    void ExpectChipsOnTheirMarks()
    {
        CLevel_e8B32_mg* board = Board();
        for (int32_t mark = 0; mark < SMarkChipsBoard::kMarks; ++mark)
        {
            const int32_t chip = board->GetBoard().marks[static_cast<size_t>(mark)];
            if (chip < 0)
            {
                continue;
            }
            const qorgame::Vec3f at = board->ChipPosition(chip);
            const qorgame::Vec3f want = board->MarkPosition(mark);
            EXPECT_NEAR(at.x, want.x, 1e-2f) << "chip " << chip << " on mark " << mark;
            EXPECT_NEAR(at.z, want.z, 1e-2f) << "chip " << chip << " on mark " << mark;
        }
    }
    // The sounds of that name asked for since the driver started.
    int32_t Sounds(const wchar_t* name) { return SoundCount(name); }
};

TEST_F(MarkChipsSceneTest, TheStoredMovesWinWithAchievement19AndTheDoorClosesMarked)
{
    // Opened by the wing's row, as the walk opens it.
    OpenClass();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(Board(), nullptr);
    EXPECT_EQ(Gating(), 1);
    CLevel_e8B32_mg* board = Board();
    // The marks as the point sets give them: rows top to bottom, the column marks between them.
    EXPECT_FLOAT_EQ(board->MarkPosition(0).x, -390.0f);
    EXPECT_FLOAT_EQ(board->MarkPosition(0).z, 250.0f);
    EXPECT_FLOAT_EQ(board->MarkPosition(20).x, 390.0f);
    EXPECT_FLOAT_EQ(board->MarkPosition(20).z, -250.0f);
    EXPECT_FLOAT_EQ(board->MarkPosition(21).x, -260.0f);
    EXPECT_FLOAT_EQ(board->MarkPosition(21).z, 125.0f);
    EXPECT_FLOAT_EQ(board->MarkPosition(26).x, 260.0f);
    EXPECT_FLOAT_EQ(board->MarkPosition(26).z, -125.0f);
    for (int32_t chip = 0; chip < SMarkChipsBoard::kChips; ++chip)
    {
        const CLevel_e8B32_mg::MgElem& c = board->GetChips()[static_cast<size_t>(chip)];
        EXPECT_EQ(c.set, SMarkChipsBoard::ChipSet(chip));
        EXPECT_EQ(c.number, SMarkChipsBoard::ChipNumber(chip));
    }
    EXPECT_EQ(board->GetBoard().marks, SMarkChipsBoard::StartLayout());
    ExpectChipsOnTheirMarks();

    // The wing's scripted solve; before its last move no win yet, every pick-up heard, every chip on its mark.
    const size_t last = markchips::kSolution.size() - 1;
    Solve(
        [&](size_t i)
        {
            if (i + 1 == last)
            {
                EXPECT_EQ(WinsRun(), 0);
                EXPECT_EQ(Sounds(L"b32mg_berem"), static_cast<int32_t>(last));
                EXPECT_EQ(Sounds(L"b32mg_otpuskaem"), static_cast<int32_t>(last));
                ExpectChipsOnTheirMarks();
            }
        });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(board->GetBoard().IsSolved());
    EXPECT_TRUE(board->IsWon());
    EXPECT_EQ(WinsRun(), 1);
    EXPECT_EQ(board->GetBoard().pickUpsLeft, SMarkChipsBoard::kPickUps - static_cast<int32_t>(last + 1));
    EXPECT_EQ(game.achievements, std::vector<int32_t>{CLevel_e8B32_mg::kAchievement});
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    // Won, the chips take no more pick-ups.
    Press(markchips::MarkOnScreen(*this, 0));
    EXPECT_FALSE(board->IsHolding());
    Release();
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_TRUE(Done());
    EXPECT_EQ(Gating(), 3);
    EXPECT_EQ(Value(L"portal", SceneFile()), 3) << "the door closed";
    EXPECT_TRUE(DoorMarked());
    EXPECT_EQ(WinsRun(), 1);
    ExpectNoErrors();
}

TEST_F(MarkChipsSceneTest, AClickKeepsTheChipTheAxisStaysTheGateHoldsAndTheReloadRestoresTheStart)
{
    OpenMarkChips();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B32_mg* board = Board();
    const int32_t chip = board->GetBoard().marks[0];
    ASSERT_GE(chip, 0);
    ASSERT_LT(board->GetBoard().marks[1], 0) << "the start leaves mark 1 free";
    // Hover: the chip under the pointer glows up to 0.5.
    MoveTo(markchips::MarkOnScreen(*this, 0));
    Frames(10);
    EXPECT_FLOAT_EQ(*board->GetChips()[static_cast<size_t>(chip)].glow->m_current, CLevel_e8B32_mg::kGlowMax);
    EXPECT_FLOAT_EQ(*board->GetChips()[static_cast<size_t>(board->GetBoard().marks[2])].glow->m_current, 0.0f);

    // A click without a drag keeps the chip; it follows the pointer along its row and the next click lets it go.
    Click(markchips::MarkOnScreen(*this, 0));
    EXPECT_TRUE(board->IsHolding());
    EXPECT_EQ(board->GetBoard().pickUpsLeft, SMarkChipsBoard::kPickUps - 1);
    EXPECT_EQ(Sounds(L"b32mg_otpuskaem"), 0);
    MoveTo(markchips::MarkOnScreen(*this, 1));
    Frames(2);
    EXPECT_NEAR(board->ChipPosition(chip).x, board->MarkPosition(1).x, 2.0f) << "within a pixel";
    Click(markchips::MarkOnScreen(*this, 1));
    RunUntil(20, [&] { return board->IsSettled(); });
    EXPECT_EQ(board->GetBoard().marks[1], chip);
    EXPECT_EQ(board->GetBoard().pickUpsLeft, SMarkChipsBoard::kPickUps - 1) << "one pick-up";
    EXPECT_EQ(Sounds(L"b32mg_otpuskaem"), 1);

    // Taken along the row first, a drag down the free column keeps to the row: the chip settles back on its mark.
    ASSERT_LT(board->GetBoard().marks[21], 0);
    ASSERT_LT(board->GetBoard().marks[8], 0);
    Press(markchips::MarkOnScreen(*this, 1));
    qorgame::Vec3f aside = board->MarkPosition(1);
    aside.x -= 30.0f;
    MoveTo(ScenePoint(SceneFile(), aside));
    MoveTo(markchips::MarkOnScreen(*this, 8));
    Frames(2);
    EXPECT_EQ(board->GetBoard().axis, SMarkChipsBoard::kAxisRow);
    EXPECT_NEAR(board->ChipPosition(chip).z, board->MarkPosition(1).z, 1e-2f);
    Release();
    RunUntil(20, [&] { return board->IsSettled(); });
    EXPECT_EQ(board->GetBoard().marks[1], chip);
    EXPECT_LT(board->GetBoard().marks[8], 0);
    ExpectChipsOnTheirMarks();

    // With the gate closed nothing is taken.
    SetValue(L"find", GatingName(), 0);
    Press(markchips::MarkOnScreen(*this, 1));
    EXPECT_FALSE(board->IsHolding());
    Release();
    SetValue(L"find", GatingName(), 1);

    // The reload hops the chips back to the start layout and gives the 175 pick-ups back.
    markchips::PlayMove(*this, 2, 0);
    EXPECT_NE(board->GetBoard().marks, SMarkChipsBoard::StartLayout());
    PanelButton(L"reload");
    EXPECT_EQ(Sounds(L"b32mg_reset"), 1);
    RunUntil(20, [&] { return !board->IsReloading() && board->IsSettled(); });
    EXPECT_EQ(board->GetBoard().marks, SMarkChipsBoard::StartLayout());
    EXPECT_EQ(board->GetBoard().pickUpsLeft, SMarkChipsBoard::kPickUps);
    ExpectChipsOnTheirMarks();
    ExpectNoErrors();
}

TEST_F(MarkChipsSceneTest, TheSkipHopsOnlyTheMisplacedChipsHomeWithoutTheWinAction)
{
    OpenMarkChips();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B32_mg* board = Board();
    markchips::PlayMoves(*this, 0, 20);
    const std::array<int32_t, SMarkChipsBoard::kMarks> before = board->GetBoard().marks;
    WaitForSkip();
    PanelButton(L"skip");
    EXPECT_TRUE(ActionRan(SceneFile(), L"a_skip"));
    EXPECT_EQ(Sounds(L"b32mg_skip"), 1);
    ASSERT_TRUE(board->IsSkipping());
    for (int32_t chip = 0; chip < SMarkChipsBoard::kChips; ++chip)
    {
        const bool home = before[static_cast<size_t>(chip)] == chip;
        EXPECT_EQ(board->GetChips()[static_cast<size_t>(chip)].skip->m_forward, !home) << "chip " << chip;
    }
    RunUntil(20, [&] { return board->IsSettled(); });
    EXPECT_TRUE(board->GetBoard().IsSolved());
    ExpectChipsOnTheirMarks();
    EXPECT_FALSE(board->IsWon());
    EXPECT_EQ(WinsRun(), 0);
    EXPECT_TRUE(game.achievements.empty());
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_EQ(Gating(), 3);
    EXPECT_TRUE(DoorMarked());
    ExpectNoErrors();
}

TEST_F(MarkChipsSceneTest, TheExtrasReplayEndsAfterTheSkip)
{
    OpenMarkChips();
    ASSERT_FALSE(HasFatalFailure());
    ReplayFromExtras(ReplayId());
    ASSERT_FALSE(HasFatalFailure());
    WaitForScene(SceneFile());
    ASSERT_NE(Board(), nullptr);
    EXPECT_EQ(Gating(), 1);
    markchips::PlayMove(*this, markchips::kSolution[0].from, markchips::kSolution[0].to);
    EXPECT_NE(Board()->GetBoard().marks, SMarkChipsBoard::StartLayout()) << "the extras' panel mode takes input";
    WaitForSkip();
    PanelButton(L"skip");
    EXPECT_TRUE(ActionRan(SceneFile(), L"a_skip"));
    RunUntil(100, [&] { return !game.states.empty(); });
    EXPECT_EQ(game.states, std::vector<int32_t>{9});
    EXPECT_EQ(qorgame::GetCurrentPlayer().PlayedMiniGames, std::vector<std::wstring>{ReplayId()});
    ExpectNoErrors();
}

} // namespace
