// The jointed bodies' grid of region 9 of back 30, without a scene: head moves and their followers, the blocked
// targets, the win by the shortest move list (also after a skip and a reset), and the turn rules.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "scenes/JointedBodiesBoard.h"
#include "support/wing/JointedBodiesPlay.h"

namespace
{
void PlayJointedBodiesSolution(SJointedBodiesBoard& board)
{
    size_t made = 0;
    for (const jointedbodies::SHeadMove& move : jointedbodies::kSolution)
    {
        ASSERT_TRUE(board.MoveHead(move.body, move.head, move.direction)) << "move " << made;
        ++made;
        ASSERT_EQ(board.AllMarkedCovered(), made == jointedbodies::kSolutionLength) << "after move " << made;
    }
}
} // namespace

TEST(JointedBodiesRules, TheHeadLeadsTheBodyFollowsAndTheFarEndFreesItsCell)
{
    SJointedBodiesBoard board;
    EXPECT_FALSE(board.AllMarkedCovered());
    for (int32_t b = 0; b < SJointedBodiesBoard::kBodies; ++b)
    {
        for (const int32_t cell : board.bodies[static_cast<size_t>(b)])
        {
            EXPECT_EQ(board.occupant[static_cast<size_t>(cell)], b);
            EXPECT_FALSE(board.free[static_cast<size_t>(cell)]);
        }
    }
    EXPECT_FALSE(board.free[1]) << "a block";
    EXPECT_TRUE(board.free[2]);

    // Body 0 (3, 15, 16, 17) moved by its first head to the left: each segment takes the cell of the one before it.
    ASSERT_TRUE(board.MoveHead(0, 0, 0));
    EXPECT_EQ(board.bodies[0], (std::vector<int32_t>{2, 3, 15, 16}));
    EXPECT_TRUE(board.free[17]);
    EXPECT_EQ(board.occupant[17], -1);
    EXPECT_EQ(board.occupant[2], 0);
    // Then down: its first head stands beside its own far end, which it cannot enter.
    ASSERT_TRUE(board.MoveHead(0, 0, 3));
    EXPECT_EQ(board.bodies[0], (std::vector<int32_t>{14, 2, 3, 15}));

    struct SBlocked
    {
        int32_t body, head, direction;
        const char* why;
    };
    const SBlocked blocked[] = {
        {0, 0, 2, "its own far end"}, {3, 0, 3, "off the grid"},     {2, 5, 2, "a block"},
        {1, 0, 2, "another body"},    {0, 3, 1, "its own middle"},   {0, 1, 0, "not a head"},
        {4, 0, 0, "no such body"},
    };
    const SJointedBodiesBoard before = board;
    for (const SBlocked& b : blocked)
    {
        EXPECT_EQ(board.HeadTarget(b.body, b.head, b.direction), -1) << b.why;
        EXPECT_FALSE(board.MoveHead(b.body, b.head, b.direction)) << b.why;
    }
    EXPECT_EQ(board.bodies, before.bodies);
    EXPECT_EQ(board.occupant, before.occupant);
    EXPECT_EQ(board.free, before.free);
}

TEST(JointedBodiesRules, TheShortestListWinsAtItsLastMoveAlsoAfterASkipAndAReset)
{
    SJointedBodiesBoard board;
    PlayJointedBodiesSolution(board);

    // The skip's picture marks every cell; the reset takes the kinds from the layout map again, so the blocks are
    // blocks and the list wins once more (otherwise all 72 cells would have to be covered).
    board.ShowSolution();
    EXPECT_EQ(board.kind[1], SJointedBodiesBoard::kMarked);
    board.Reset();
    EXPECT_EQ(board.kind, SJointedBodiesBoard::kLayout);
    EXPECT_FALSE(board.free[1]);
    PlayJointedBodiesSolution(board);
}

TEST(JointedBodiesRules, SegmentsTurnToTheirCourseAndTheShortWayRound)
{
    const auto deg = SJointedBodiesBoard::Degrees;
    struct STurn
    {
        float current;
        int32_t direction;
        float target;
    };
    const STurn turns[] = {
        {deg(90), 0, deg(90)},   {deg(270), 2, deg(270)}, {deg(0), 0, deg(270)},  {deg(180), 2, deg(90)},
        {deg(0), 1, deg(0)},     {deg(180), 3, deg(180)}, {deg(90), 1, deg(180)}, {deg(270), 3, deg(0)},
        {deg(90) + 1e-6f, 0, deg(270)}, // compared exactly: nearly 90° is not 90°
    };
    for (const STurn& t : turns)
    {
        EXPECT_EQ(SJointedBodiesBoard::TargetAngle(t.current, t.direction), t.target)
            << t.current << " moving " << t.direction;
    }
    EXPECT_EQ(SJointedBodiesBoard::FarEndAngle(deg(90)), deg(90) + deg(180));
    EXPECT_FLOAT_EQ(SJointedBodiesBoard::FarEndAngle(deg(180)), deg(180) + deg(180) - deg(360));
    EXPECT_FLOAT_EQ(SJointedBodiesBoard::FarEndAngle(deg(270)), deg(270) + deg(180) - deg(360));

    const float pi = 3.14159265f;
    struct SLeft
    {
        float target, angle, left;
    };
    const SLeft lefts[] = {
        {deg(90), 0.0f, deg(90)},  {pi, 0.0f, -pi},          {0.0f, pi, pi},
        {deg(270), 0.0f, -deg(90)}, {0.0f, deg(270), deg(90)}, {deg(180), deg(180), 0.0f},
    };
    for (const SLeft& l : lefts)
    {
        EXPECT_NEAR(SJointedBodiesBoard::TurnLeft(l.target, l.angle), l.left, 1e-5f) << l.target << " from " << l.angle;
    }
}
