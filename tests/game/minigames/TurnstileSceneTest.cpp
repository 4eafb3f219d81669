// The gold chip among the turnstiles of back 25 played headless through the wing's door in slot 12
// (DemoSceneFixture.h): the stored moves dragged to the win with achievement 12, the replay id and the win action once,
// the exit and the door, and the scene reopened slid away, also after a save and resume; a win after 180 s of running
// play without the achievement; short, off-board and blocked drags, steps into taken cells, bumps on an arm and on a
// chip, the gates and the timer; the reload, refused while skipping or finished; the skip with the door's early
// action; and the extras' replay. Nothing may log an error.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "support/wing/TurnstileDrags.h"
#include "minigames/Level_e8B25_mg.h"
#include "objects/StaticObject3D.h"
#include "shell/GamePanel.h"
#include "support/DemoClassTest.h"

namespace
{

class TurnstileSceneTest : public qortest::DemoClassTest<CLevel_e8B25_mg>
{
protected:
    CLevel_e8B25_mg* Board() { return Level(); }
    // Into the wing and through the door as the wing's row opens it.
    void OpenTurnstiles()
    {
        OpenMiniGame();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(Board(), nullptr);
    }
    void DragMove(int32_t cell, int32_t direction) { turnstiles::DragMove(*this, cell, direction); }
    // The first move from the board's present state that the rules decide so, with that bump; -1 when none.
    static std::pair<int32_t, int32_t> FindMove(const STurnstileBoard& board, STurnstileBoard::EMove kind,
                                                float bumpUnits = 0.0f)
    {
        for (int32_t cell = 0; cell < STurnstileBoard::kCells; ++cell)
        {
            for (int32_t direction = 0; direction < 4 && board.cells[static_cast<size_t>(cell)] >= 0; ++direction)
            {
                const STurnstileBoard::SMove move = board.Decide(cell, direction);
                if (move.kind == kind && move.bumpUnits == bumpUnits)
                {
                    return {cell, direction};
                }
            }
        }
        return {-1, -1};
    }
    // Every piece stands slid up by the door from its start, the lid at its open place; nothing takes input.
    void ExpectSlidAway()
    {
        CLevel_e8B25_mg* board = Board();
        EXPECT_TRUE(board->IsFinished());
        for (int32_t chip = 0; chip < STurnstileBoard::kChips; ++chip)
        {
            const qorgame::Vec3f at = board->ChipPosition(chip);
            const qorgame::Vec3f home = board->GetChips()[static_cast<size_t>(chip)].m_vHome;
            EXPECT_NEAR(at.x, home.x, 1e-3f) << chip;
            EXPECT_NEAR(at.z, home.z + CLevel_e8B25_mg::kDoorSlide, 1e-3f) << chip;
        }
        const qorgame::Vec3f turnstile = board->GetTurnstiles()[0].m_pModel->GetPosition3D();
        EXPECT_NEAR(turnstile.z, CLevel_e8B25_mg::TurnstilePosition(0).z + CLevel_e8B25_mg::kDoorSlide, 1e-3f);
        ASSERT_NE(board->GetLid(), nullptr);
        EXPECT_NEAR(board->GetLid()->GetPosition3D().x, 5.0f, 1e-3f);
        EXPECT_NEAR(board->GetLid()->GetPosition3D().z, 608.483f, 1e-3f);
        Press(ScenePoint(SceneFile(), board->ChipPosition(3)));
        EXPECT_FALSE(board->IsDragging());
        Release();
    }
};

TEST_F(TurnstileSceneTest, TheStoredMovesWinWithAchievement12TheExitAndTheDoorAndTheSceneReopensSlidAway)
{
    OpenTurnstiles();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B25_mg* board = Board();
    for (int32_t chip = 0; chip < STurnstileBoard::kChips; ++chip)
    {
        const CLevel_e8B25_mg::SChip& c = board->GetChips()[static_cast<size_t>(chip)];
        ASSERT_TRUE(c.m_pModel && c.m_pShadow && c.m_pZone) << chip;
        EXPECT_EQ(c.m_iKind, chip == 0 ? 2 : 1);
    }
    for (const CLevel_e8B25_mg::STurnstile& t : board->GetTurnstiles())
    {
        ASSERT_TRUE(t.m_pModel && t.m_pShadow && t.m_pZone);
    }
    const qorgame::Vec3f gold = board->ChipPosition(0);
    EXPECT_FLOAT_EQ(gold.x, -544.0f);
    EXPECT_FLOAT_EQ(gold.z, 65.5f);
    ASSERT_NE(board->GetLid(), nullptr);
    EXPECT_FLOAT_EQ(board->GetLid()->GetPosition3D().z, 35.0f);

    // The wing's scripted solve; before its last move the clock runs down.
    const size_t last = turnstiles::kSolution.size() - 1;
    const auto onStep = [&](size_t i)
    {
        if (i + 1 != last)
        {
            return;
        }
        EXPECT_EQ(WinsRun(), 0);
        EXPECT_TRUE(SoundPlayed(L"b25mg_fishka_prohodit_peregorodku"));
        EXPECT_TRUE(SoundPlayed(L"b25mg_fishka_dvizhetsya_na_shag"));
        // The last move with under a second of the 180 left still earns the achievement.
        const float left = board->GetTimeLeft();
        ASSERT_GT(left, 2.0f);
        Advance(left - 1.0f, 0.5f);
        EXPECT_LT(board->GetTimeLeft(), 1.05f);
    };
    Solve(onStep);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(WinsRun(), 1);
    EXPECT_EQ(game.achievements, std::vector<int32_t>{CLevel_e8B25_mg::kAchievement});
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    EXPECT_TRUE(board->GetBoard().IsSolved());
    // The exit ran (0.5 s) and the door followed on the scene's action (0.67 s), or runs now.
    RunUntil(40, [&] { return board->IsFinished() && !board->IsDoorOpening(); });
    EXPECT_TRUE(ActionRan(SceneFile(), L"start_anim_dver_e8b25mg"));
    const qorgame::Vec3f out = board->ChipPosition(0);
    EXPECT_NEAR(out.x, CLevel_e8B25_mg::CellCentre(29).x + CLevel_e8B25_mg::kExitStep, 1e-3f);
    EXPECT_NEAR(out.z, CLevel_e8B25_mg::CellCentre(29).z + CLevel_e8B25_mg::kDoorSlide, 1e-3f);
    EXPECT_NEAR(board->GetLid()->GetPosition3D().z, 608.483f, 1e-3f);
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_EQ(Gating(), 3);
    EXPECT_TRUE(Done());
    EXPECT_TRUE(DoorMarked());
    EXPECT_EQ(WinsRun(), 1);
    EXPECT_EQ(game.achievements, std::vector<int32_t>{CLevel_e8B25_mg::kAchievement});

    OpenDoor(SceneFile());
    ASSERT_FALSE(HasFatalFailure());
    ExpectSlidAway();
    SaveAndResume();
    ASSERT_FALSE(HasFatalFailure());
    if (Shown() == qortest::demoscene::kWing)
    {
        EXPECT_TRUE(DoorMarked());
        OpenDoor(SceneFile());
        ASSERT_FALSE(HasFatalFailure());
    }
    ASSERT_EQ(Shown(), SceneFile());
    ExpectSlidAway();
    ExpectNoErrors();
}

TEST_F(TurnstileSceneTest, AWinAfter180SecondsOfRunningPlayEarnsNoAchievementAndItsExitRefusesTheReload)
{
    OpenTurnstiles();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B25_mg* board = Board();
    const size_t last = turnstiles::kSolution.size() - 1;
    const auto onStep = [&](size_t i)
    {
        if (i + 1 != last)
        {
            return;
        }
        // Time with the gate closed does not count.
        const float left = board->GetTimeLeft();
        SetValue(L"find", GatingName(), 0);
        Advance(5.0f, 0.5f);
        EXPECT_FLOAT_EQ(board->GetTimeLeft(), left);
        SetValue(L"find", GatingName(), 1);
        Advance(left + 0.5f, 0.5f);
        EXPECT_FLOAT_EQ(board->GetTimeLeft(), 0.0f);
    };
    Solve(onStep);
    ASSERT_FALSE(HasFatalFailure());
    // The gold chip leaves the won board: a reload now would put an unsolved board under the door.
    ASSERT_TRUE(board->IsExiting());
    RunAction(SceneFile(), L"a_reload_minigame");
    EXPECT_FALSE(SoundPlayed(L"b25mg_reset"));
    EXPECT_TRUE(board->GetBoard().IsSolved());
    RunUntil(40, [&] { return board->IsFinished() && !board->IsDoorOpening(); });
    EXPECT_TRUE(board->GetBoard().IsSolved());
    EXPECT_NEAR(board->ChipPosition(0).x, CLevel_e8B25_mg::CellCentre(29).x + CLevel_e8B25_mg::kExitStep, 1e-3f);
    EXPECT_EQ(WinsRun(), 1);
    EXPECT_TRUE(game.achievements.empty());
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_EQ(Gating(), 3);
    ExpectNoErrors();
}

TEST_F(TurnstileSceneTest, DragsStepsBumpsGatesTheTimerAndTheReload)
{
    OpenTurnstiles();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B25_mg* board = Board();
    // Hover: the chip under the pointer glows up to 0.4.
    MoveTo(turnstiles::CellOnScreen(*this, 21));
    Frames(10);
    EXPECT_EQ(board->GetSelected(), 3);
    EXPECT_FLOAT_EQ(board->GetChips()[3].m_fGlow, CLevel_e8B25_mg::kMaxGlow);
    // A drag of 15 units moves nothing; the release ends it.
    Press(turnstiles::CellOnScreen(*this, 21));
    EXPECT_TRUE(board->IsDragging());
    MoveTo(turnstiles::CellOnScreen(*this, 21, STurnstileBoard::kRight, 15.0f));
    Frames(2);
    EXPECT_TRUE(board->IsDragging());
    EXPECT_FALSE(board->IsMoving());
    Release();
    EXPECT_FALSE(board->IsDragging());
    // Off the board's right edge: nothing, the drag goes on until a valid way is pointed.
    const STurnstileBoard start = board->GetBoard();
    Press(turnstiles::CellOnScreen(*this, 19));
    MoveTo(turnstiles::CellOnScreen(*this, 19, STurnstileBoard::kRight, 40.0f));
    Frames(2);
    EXPECT_TRUE(board->IsDragging());
    EXPECT_EQ(board->GetBoard().cells, start.cells);
    MoveTo(turnstiles::CellOnScreen(*this, 19, STurnstileBoard::kUp, 40.0f));
    EXPECT_TRUE(board->IsMoving());
    Release();
    RunUntil(20, [&] { return !board->IsMoving(); });
    EXPECT_EQ(board->GetBoard().cells[9], 22) << "chip 22 one cell up";

    // A step into a taken cell without an arm: the step sound, nothing moves.
    const auto occupied = FindMove(board->GetBoard(), STurnstileBoard::EMove::Occupied);
    ASSERT_GE(occupied.first, 0);
    const auto before = board->GetBoard().cells;
    DragMove(occupied.first, occupied.second);
    EXPECT_EQ(board->GetBoard().cells, before);
    EXPECT_TRUE(SoundPlayed(L"b25mg_fishka_dvizhetsya_na_shag"));

    // Bumps: on a neighbour's arm 68 units and 64 degrees, on a chip 16 units and 10 degrees; both come back.
    for (const float bump : {STurnstileBoard::kArmBumpUnits, STurnstileBoard::kChipBumpUnits})
    {
        const auto blocked = FindMove(board->GetBoard(), STurnstileBoard::EMove::Blocked, bump);
        ASSERT_GE(blocked.first, 0) << bump;
        const STurnstileBoard::SMove move = board->GetBoard().Decide(blocked.first, blocked.second);
        const int32_t chip = board->GetBoard().cells[static_cast<size_t>(blocked.first)];
        const qorgame::Vec3f home = CLevel_e8B25_mg::CellCentre(blocked.first);
        Press(turnstiles::CellOnScreen(*this, blocked.first));
        MoveTo(turnstiles::CellOnScreen(*this, blocked.first, blocked.second, 40.0f));
        ASSERT_TRUE(board->IsMoving()) << bump;
        EXPECT_EQ(board->GetMoveResult(), 2);
        // Where chip and turnstile stand as the bump's leg ends and the way back begins.
        float reach = -1.0f;
        float angle = 0.0f;
        for (int frame = 0; frame < 30 && board->IsMoving() && reach < 0.0f; ++frame)
        {
            Frames(1);
            if (board->GetMoveResult() == 3)
            {
                const qorgame::Vec3f at = board->ChipPosition(chip);
                reach = std::hypot(at.x - home.x, at.z - home.z);
                angle = board->GetTurnstiles()[static_cast<size_t>(move.turnstile)].m_fAngle;
            }
        }
        Release();
        RunUntil(20, [&] { return !board->IsMoving(); });
        EXPECT_NEAR(reach, bump, 1e-2f) << bump;
        EXPECT_NEAR(angle, move.bumpDegrees * CLevel_e8B25_mg::kDegrees, 1e-4f) << bump;
        EXPECT_NEAR(board->ChipPosition(chip).x, home.x, 1e-3f);
        EXPECT_NEAR(board->ChipPosition(chip).z, home.z, 1e-3f);
        EXPECT_NEAR(board->GetTurnstiles()[static_cast<size_t>(move.turnstile)].m_fAngle, 0.0f, 1e-5f);
        EXPECT_EQ(board->GetBoard().cells[static_cast<size_t>(blocked.first)], chip);
        Frames(4);
    }
    EXPECT_TRUE(SoundPlayed(L"b25mg_fishka_upiraetsya"));

    // The timer runs only while the puzzle does: not with the gate closed, nor in another panel mode.
    const float running = board->GetTimeLeft();
    EXPECT_LT(running, CLevel_e8B25_mg::kTimeLimit);
    SetValue(L"find", GatingName(), 0);
    Frames(10);
    Press(turnstiles::CellOnScreen(*this, 21));
    EXPECT_FALSE(board->IsDragging());
    Release();
    SetValue(L"find", GatingName(), 1);
    CGamePanel* panel = GetLogicGamePanel();
    panel->m_eMode = 0;
    Frames(10);
    Press(turnstiles::CellOnScreen(*this, 21));
    EXPECT_FALSE(board->IsDragging());
    Release();
    panel->m_eMode = 2;
    EXPECT_FLOAT_EQ(board->GetTimeLeft(), running);
    Frames(10);
    EXPECT_LT(board->GetTimeLeft(), running);

    // A stored move, then the reload: the start again, the 180 s restored.
    DragMove(turnstiles::kSolution[0].cell, turnstiles::kSolution[0].direction);
    EXPECT_NE(board->GetBoard().cells, STurnstileBoard().cells);
    PanelButton(L"reload");
    EXPECT_TRUE(SoundPlayed(L"b25mg_reset"));
    EXPECT_EQ(board->GetBoard().cells, STurnstileBoard().cells);
    EXPECT_EQ(board->GetBoard().arms, STurnstileBoard().arms);
    EXPECT_NEAR(board->GetTimeLeft(), CLevel_e8B25_mg::kTimeLimit, 0.5f);
    EXPECT_NEAR(board->ChipPosition(22).x, CLevel_e8B25_mg::CellCentre(19).x, 1e-3f);
    ExpectNoErrors();
}

TEST_F(TurnstileSceneTest, TheSkipFliesTheGoldChipOutAndTheDoorItsActionStartedEarlyWaitsForIt)
{
    OpenTurnstiles();
    ASSERT_FALSE(HasFatalFailure());
    CLevel_e8B25_mg* board = Board();
    WaitForSkip();
    PanelButton(L"skip");
    EXPECT_TRUE(ActionRan(SceneFile(), L"a_skip"));
    // The scene's skip ran the door's action at once; the door waits for the flight.
    EXPECT_TRUE(ActionRan(SceneFile(), L"start_anim_dver_e8b25mg"));
    EXPECT_EQ(Played(), std::vector<std::wstring>{ReplayId()});
    ASSERT_TRUE(board->IsSkipping() || board->IsFinished());
    EXPECT_FALSE(board->IsDoorOpening() && board->IsSkipping());
    const size_t resets = static_cast<size_t>(std::count(SoundsPlayed().begin(), SoundsPlayed().end(), L"b25mg_reset"));
    if (board->IsSkipping())
    {
        RunAction(SceneFile(), L"a_reload_minigame");
        EXPECT_TRUE(board->IsSkipping()) << "no reload while skipping";
    }
    RunUntil(20, [&] { return board->IsFinished(); });
    ASSERT_TRUE(board->IsFinished());
    // The door starts from where the pieces stand, from its beginning: the lid only a step up, not open.
    const float lid = board->GetLid()->GetPosition3D().z;
    EXPECT_GE(lid, 35.0f);
    EXPECT_LT(lid, 300.0f);
    EXPECT_TRUE(board->IsDoorOpening());
    RunAction(SceneFile(), L"a_reload_minigame");
    EXPECT_EQ(static_cast<size_t>(std::count(SoundsPlayed().begin(), SoundsPlayed().end(), L"b25mg_reset")), resets)
        << "no reload while skipping or finished";
    RunUntil(30, [&] { return !board->IsDoorOpening(); });
    const qorgame::Vec3f out = board->ChipPosition(0);
    EXPECT_NEAR(out.x, CLevel_e8B25_mg::CellCentre(29).x + CLevel_e8B25_mg::kExitStep, 1e-3f);
    EXPECT_NEAR(out.z, CLevel_e8B25_mg::CellCentre(29).z + CLevel_e8B25_mg::kDoorSlide, 1e-3f);
    const qorgame::Vec3f blue = board->ChipPosition(3);
    EXPECT_NEAR(blue.z, CLevel_e8B25_mg::CellCentre(21).z + CLevel_e8B25_mg::kDoorSlide, 1e-3f);
    EXPECT_NEAR(board->GetLid()->GetPosition3D().z, 608.483f, 1e-3f);
    EXPECT_EQ(WinsRun(), 0);
    EXPECT_TRUE(game.achievements.empty());
    WaitForScene(qortest::demoscene::kWing);
    EXPECT_EQ(Gating(), 3);
    EXPECT_TRUE(DoorMarked());
    ExpectNoErrors();
}

TEST_F(TurnstileSceneTest, TheExtrasReplayEndsAfterTheSkip)
{
    OpenTurnstiles();
    ASSERT_FALSE(HasFatalFailure());
    ReplayFromExtras(ReplayId());
    ASSERT_FALSE(HasFatalFailure());
    WaitForScene(SceneFile());
    ASSERT_NE(Board(), nullptr);
    EXPECT_EQ(Gating(), 1);
    DragMove(turnstiles::kSolution[0].cell, turnstiles::kSolution[0].direction);
    EXPECT_NE(Board()->GetBoard().cells, STurnstileBoard().cells) << "the extras' panel mode takes input";
    WaitForSkip();
    PanelButton(L"skip");
    EXPECT_TRUE(ActionRan(SceneFile(), L"a_skip"));
    RunUntil(100, [&] { return !game.states.empty(); });
    EXPECT_EQ(game.states, std::vector<int32_t>{9});
    EXPECT_EQ(qorgame::GetCurrentPlayer().PlayedMiniGames, std::vector<std::wstring>{ReplayId()});
    ExpectNoErrors();
}

} // namespace
