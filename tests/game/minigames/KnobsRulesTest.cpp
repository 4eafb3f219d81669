// The knobs and chip circles' rules without a scene: the rotations of each part, the scramble and the four presses
// that undo it, a cross's half turn twice, and the cross's slot for a position below its turn index.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "minigames/KnobsBoard.h"

namespace
{

TEST(KnobsRulesTest, PartsRotateTheirSlotsAndWrap)
{
    struct Case
    {
        const char* what;
        int32_t part;
        bool forward;
        // (slot, chip) after one step from the solved board.
        std::vector<std::pair<int32_t, int32_t>> expect;
    };
    const std::vector<Case> cases = {
        {"circle 0 forward: slot 5's chip wraps to 0", 2, true, {{0, 5}, {1, 0}, {5, 4}, {6, 6}}},
        {"circle 1 back: slot 6's chip wraps to 11", 3, false, {{11, 6}, {6, 7}, {10, 11}, {0, 0}}},
        // A cross step is two rotations: 5, 7, 8, 4 becomes 8, 4, 5, 7.
        {"cross 0 forward", 0, true, {{5, 8}, {7, 4}, {8, 5}, {4, 7}, {6, 6}}},
        {"cross 1 back", 1, false, {{1, 10}, {11, 2}, {10, 1}, {2, 11}, {0, 0}}},
    };
    for (const Case& c : cases)
    {
        SKnobsBoard board;
        c.forward ? board.StepForward(c.part) : board.StepBack(c.part);
        for (const auto& [slot, chip] : c.expect)
        {
            EXPECT_EQ(board.chipAt[slot], chip) << c.what << ", slot " << slot;
        }
        EXPECT_FALSE(board.IsSolved()) << c.what;
    }
}

TEST(KnobsRulesTest, TheScrambleIsUndoneByBothCrossesBackThenBothCircles)
{
    SKnobsBoard board;
    board.Scramble();
    EXPECT_FALSE(board.IsSolved());
    EXPECT_EQ(board.index, (std::array<int32_t, SKnobsBoard::kParts>{2, 2, 1, 1}));
    // The crosses first, in either order, then the circles, in either order.
    for (const std::vector<int32_t>& order : {std::vector<int32_t>{0, 1, 2, 3}, std::vector<int32_t>{1, 0, 3, 2}})
    {
        SKnobsBoard again;
        again.Scramble();
        for (size_t i = 0; i < order.size(); ++i)
        {
            EXPECT_FALSE(again.IsSolved()) << "solved after " << i << " presses";
            again.StepBack(order[i]);
        }
        EXPECT_TRUE(again.IsSolved());
        EXPECT_EQ(again.index, (std::array<int32_t, SKnobsBoard::kParts>{0, 0, 0, 0}));
    }
    // A circle undone before its cross does not solve it.
    board.StepBack(2);
    board.StepBack(3);
    board.StepBack(0);
    board.StepBack(1);
    EXPECT_FALSE(board.IsSolved());
}

TEST(KnobsRulesTest, ACrossHalfTurnTwiceRestoresItAndPositionsBelowTheIndexStayInRange)
{
    for (int32_t cross = 0; cross < SKnobsBoard::kCrosses; ++cross)
    {
        SKnobsBoard board;
        board.StepForward(cross);
        board.StepForward(cross);
        EXPECT_TRUE(board.IsSolved()) << cross;
        EXPECT_EQ(board.index[cross], 0) << cross;
        board.StepBack(cross);
        EXPECT_EQ(board.index[cross], 2) << "back from 0 wraps";
    }
    // Position i shows slot (i - index) mod 4 of the list, never a negative place: cross 0's list is 5, 7, 8, 4.
    struct Case
    {
        int32_t position;
        int32_t index;
        int32_t slot;
    };
    for (const Case& c : {Case{0, 2, 8}, Case{1, 2, 4}, Case{2, 2, 5}, Case{3, 2, 7}, Case{0, 3, 7}, Case{1, 0, 7}})
    {
        EXPECT_EQ(SKnobsBoard::CrossSlotAt(0, c.position, c.index), c.slot) << c.position << " at " << c.index;
    }
    // After a half turn each position shows the chip that came to it: the picture and the table agree.
    SKnobsBoard board;
    board.StepForward(0);
    const std::vector<int32_t> list = {5, 7, 8, 4};
    for (int32_t i = 0; i < 4; ++i)
    {
        // The chip drawn at position i is the one whose home is the list's position i turned by half.
        EXPECT_EQ(board.chipAt[SKnobsBoard::CrossSlotAt(0, i, board.index[0])], list[static_cast<size_t>(i)]) << i;
    }
}

} // namespace
