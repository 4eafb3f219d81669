// The ring buttons' rules without a scene: a press's turn both ways with the wrap, the presses before activation
// with the block and the tip, the turn's two motions and the ring's frame changes, the ring steps' timing, and the
// win test.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "scenes/RingButtonsBoard.h"

namespace
{

using RingBoard = SRingButtonsBoard;

TEST(RingButtonsRulesTest, APressTurnsItsRingOnePositionWithTheWrap)
{
    struct Case
    {
        const char* name;
        int32_t ring;
        bool forward;
        int32_t from;
        int32_t to;
    };
    const std::vector<Case> cases = {
        {"ring 1 forward from 0", 0, true, 0, 1},         {"ring 1 forward from 7 wraps", 0, true, 7, 0},
        {"ring 2 backward from 0 wraps", 1, false, 0, 7}, {"ring 3 backward from 5", 2, false, 5, 4},
        {"ring 3 forward from 6", 2, true, 6, 7},
    };
    for (const Case& c : cases)
    {
        RingBoard board;
        board.positions = {3, 3, 3};
        board.positions[static_cast<size_t>(c.ring)] = c.from;
        const RingBoard::SPress press = board.Press(c.ring, c.forward, 1, 0);
        EXPECT_TRUE(press.turns) << c.name;
        EXPECT_EQ(board.positions[static_cast<size_t>(c.ring)], c.to) << c.name;
        for (int32_t other = 0; other < RingBoard::kRings; ++other)
        {
            if (other != c.ring)
            {
                EXPECT_EQ(board.positions[static_cast<size_t>(other)], 3) << c.name << ": ring " << other + 1;
            }
        }
        EXPECT_TRUE(board.turning) << c.name;
        EXPECT_EQ(board.turningRing, c.ring) << c.name;
        EXPECT_EQ(board.pressedForward, c.forward) << c.name;
        EXPECT_EQ(RingBoard::FrameOf(c.to), 3 * c.to + 2) << c.name;
    }
}

TEST(RingButtonsRulesTest, PressesBeforeActivationBlockAfterTheThirdAndThenOnlyShowTheTip)
{
    struct Case
    {
        const char* name;
        int32_t active;
        int32_t blocked; // the block value at the press
        int32_t pressNumber;
        bool turns;
        bool block;
        bool tip;
    };
    const std::vector<Case> cases = {
        {"inactive, first press turns", 0, 0, 1, true, false, false},
        {"inactive, third press turns, blocks and tips", 0, 0, 3, true, true, true},
        {"inactive and blocked, fourth press only tips", 0, 1, 4, false, false, true},
        {"inactive, unblocked, fourth press turns", 0, 0, 4, true, false, false},
        {"active, third press turns and blocks without a tip", 1, 0, 3, true, true, false},
        {"active and blocked, fifth press turns", 1, 1, 5, true, false, false},
        {"inactive and blocked, second press neither turns nor tips", 0, 1, 2, false, false, false},
    };
    for (const Case& c : cases)
    {
        RingBoard board;
        board.pressCount = c.pressNumber - 1;
        const RingBoard::SPress press = board.Press(0, true, c.active, c.blocked);
        EXPECT_EQ(board.pressCount, c.pressNumber) << c.name;
        EXPECT_EQ(press.turns, c.turns) << c.name;
        EXPECT_EQ(press.block, c.block) << c.name;
        EXPECT_EQ(press.tip, c.tip) << c.name;
        EXPECT_EQ(board.positions[0], c.turns ? 1 : 0) << c.name;
        EXPECT_EQ(board.turning, c.turns) << c.name;
    }
}

TEST(RingButtonsRulesTest, ATurnEndsWithItsSecondMotionAfterThreeFrameChanges)
{
    RingBoard board;
    board.Press(1, false, 1, 0);
    // No ring step before the button has started back out.
    EXPECT_EQ(board.TakeRingSteps(1.0f), 0);
    board.pressDone = true;
    struct Step
    {
        const char* name;
        float seconds;
        int32_t steps;
    };
    const std::vector<Step> steps = {
        {"less than a step", RingBoard::kRingStep * 0.5f, 0},
        {"the rest of the first step", RingBoard::kRingStep * 0.5f, 1},
        {"two and a half steps", RingBoard::kRingStep * 2.5f, 2},
    };
    for (const Step& s : steps)
    {
        EXPECT_EQ(board.TakeRingSteps(s.seconds), s.steps) << s.name;
    }
    const std::array<bool, 4> lastChange = {false, false, true, false};
    for (size_t i = 0; i < lastChange.size(); ++i)
    {
        EXPECT_EQ(board.CountFrameChange(), lastChange[i]) << "frame change " << i + 1;
    }
    EXPECT_FALSE(board.EndRingWithoutFrames()) << "the ring's motion has already ended";
    board.MotionEnded();
    EXPECT_TRUE(board.turning) << "one motion still runs";
    board.MotionEnded();
    EXPECT_FALSE(board.turning);
    EXPECT_EQ(board.turningRing, -1);
    EXPECT_EQ(board.pressedRing, -1);
    EXPECT_EQ(board.TakeRingSteps(1.0f), 0) << "no steps without a turn";
    // A ring without frames ends its motion once.
    board.Press(2, true, 1, 0);
    EXPECT_TRUE(board.EndRingWithoutFrames());
    EXPECT_FALSE(board.EndRingWithoutFrames());
}

TEST(RingButtonsRulesTest, OnlySevenSixFiveWins)
{
    struct Case
    {
        std::array<int32_t, RingBoard::kRings> positions;
        bool solved;
    };
    const std::vector<Case> cases = {
        {{7, 6, 5}, true}, {{0, 0, 0}, false}, {{5, 6, 7}, false}, {{7, 6, 4}, false}, {{6, 6, 5}, false},
    };
    for (const Case& c : cases)
    {
        RingBoard board;
        board.positions = c.positions;
        EXPECT_EQ(board.IsSolved(), c.solved) << c.positions[0] << c.positions[1] << c.positions[2];
    }
    // The skip's solution and the reload's return, which keeps the count of presses.
    RingBoard board;
    board.Press(0, true, 1, 0);
    board.ShowSolution();
    EXPECT_TRUE(board.IsSolved());
    EXPECT_FALSE(board.turning);
    board.ReturnRings();
    EXPECT_EQ(board.Number(), 0);
    EXPECT_EQ(board.pressCount, 1);
    board.Reset();
    EXPECT_EQ(board.pressCount, 0);
}

} // namespace
