// The chip board and ball run of back 15's hidden-object region 6 played headless through the wing's door in slot 38,
// the location and its region zone (tests/support/DemoSceneFixture.h): the start chip's place clicked sets the value,
// the ball rolls the traced track to the goal's centre and the final action solves the region, hands out its
// collection item and closes it; at the value 0 the ball stays; a second run restarts the ball; the panel's skip does
// what the click does. Nothing may log an error.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "saves/InfoPlayer.h"
#include "scenes/Level_e8B15_hog_reg_6.h"
#include "support/DemoClassTest.h"

namespace
{

const wchar_t* const kBallLocation = L"e8back_15_hog.xml";

class BallRunSceneTest : public qortest::DemoClassTest<CLevel_e8B15_hog_reg_6>
{
protected:
    void OpenBoard()
    {
        // The wing's door, the location and the chip board's zone, as the wing's row opens them.
        OpenClass();
        ASSERT_FALSE(HasFatalFailure());
        // The first collection item's tutorial window belongs to the whole program's windows (the GL side).
        qorgame::GetCurrentPlayer().Difficulty.Tutor = false;
        ASSERT_EQ(Top(), SceneFile());
        ASSERT_NE(Board(), nullptr);
        ASSERT_EQ(Board()->Blocks().size(), 25u);
    }
    CLevel_e8B15_hog_reg_6* Board() { return Level(); }
    qorgame::Vec3f BallAt() { return Board()->GetBall()->model->GetPosition3D(); }
    // The roll's end: the ball on the goal's centre, the value 3, the item, the region closed.
    void ExpectRolledAndClosed()
    {
        EXPECT_TRUE(RunUntil(100, [&] { return Board() == nullptr || !Board()->IsRolling(); }));
        ASSERT_NE(Board(), nullptr);
        const qorgame::Vec3f goal = chipball::CellCentre(2 * chipball::kRows + 4);
        EXPECT_EQ(BallAt().x, goal.x);
        EXPECT_EQ(BallAt().z, goal.z);
        EXPECT_EQ(ActionCount(SceneFile(), L"a_final_minigame_e1b6_mg2"), 1);
        EXPECT_TRUE(RunUntil(60, [&] { return Top() == kBallLocation; })) << "the region stays open";
        EXPECT_EQ(DoneValue(), 3);
        EXPECT_TRUE(CollectionItemFound(L"e8h15r6_coll"));
        EXPECT_EQ(Collected(4), 8) << "the fourth kind's hoard, whole";
    }
};

} // namespace

// The player's way: the start chip's empty place clicked; the ball leaves the start downwards, passes under the
// bridge and stops on the goal's centre; then the region is solved and closes.
TEST_F(BallRunSceneTest, TheStartChipsPlaceSetsTheBallRollingToTheGoal)
{
    OpenBoard();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(DoneValue(), 0);
    EXPECT_FALSE(Board()->IsRolling());
    EXPECT_EQ(BallAt().x, -198.5f) << "the ball waits on the start chip";
    EXPECT_EQ(BallAt().z, 154.5f);

    // The wing's scripted solve: the click, then the roll until the region is solved.
    Solve(
        [&](size_t)
        {
            EXPECT_EQ(DoneValue(), 1);
            EXPECT_TRUE(ActionRan(SceneFile(), L"a_skip_e8h15r6"));
            ASSERT_EQ(Board()->Route().size(), 13u);
            EXPECT_EQ(Board()->Route().back()->type, 210);
            ASSERT_EQ(Board()->GetBall()->path.size(), 191u);
            EXPECT_TRUE(Board()->IsRolling());
            EXPECT_LT(BallAt().z, 154.5f) << "rolling downwards";
        });
    ASSERT_FALSE(HasFatalFailure());
    ExpectRolledAndClosed();
    EXPECT_TRUE(Done());
    ExpectNoErrors();
}

// At the value 0 a run builds the path but the ball does not move; at 1 it does; a second run starts it again
// from the start of a new path.
TEST_F(BallRunSceneTest, TheValueHoldsTheBallAndASecondRunRestartsIt)
{
    OpenBoard();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Board()->OnAction(L"a_skip_e8h15r6", 0));
    EXPECT_TRUE(Board()->IsRolling());
    Advance(0.5f);
    EXPECT_EQ(BallAt().z, 154.5f) << "the value 0 holds the ball";
    EXPECT_EQ(*Board()->GetBall()->travel->m_current, 0.0f);

    SetDoneValue(1);
    Advance(1.0f);
    const float travelled = *Board()->GetBall()->travel->m_current;
    EXPECT_NEAR(travelled, 65.0f, 3.0f) << "65 points a second";
    ASSERT_TRUE(Board()->OnAction(L"a_skip_e8h15r6", 0));
    EXPECT_EQ(*Board()->GetBall()->travel->m_current, 0.0f) << "restarted";
    EXPECT_EQ(BallAt().z, 154.5f);
    EXPECT_EQ(Board()->GetBall()->path.size(), 191u);

    // Each run ran the final action, which solves and closes the region after the roll.
    EXPECT_EQ(ActionCount(SceneFile(), L"a_final_minigame_e1b6_mg2"), 2);
    EXPECT_TRUE(RunUntil(100, [&] { return Top() == kBallLocation; }));
    EXPECT_EQ(DoneValue(), 3);
    ExpectNoErrors();
}

// The panel's skip does what the start's click does.
TEST_F(BallRunSceneTest, ThePanelsSkipRollsTheBall)
{
    OpenBoard();
    ASSERT_FALSE(HasFatalFailure());
    WaitForSkip();
    ASSERT_EQ(DoneValue(), 0);
    PanelButton(L"skip");
    EXPECT_TRUE(ActionRan(SceneFile(), L"a_skip"));
    EXPECT_EQ(DoneValue(), 1);
    EXPECT_TRUE(Board()->IsRolling());
    ExpectRolledAndClosed();
    ExpectNoErrors();
}
