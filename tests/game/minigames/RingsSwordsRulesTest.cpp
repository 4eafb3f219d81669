// The rings, swords and crystals' rules without a scene: each element's shifts (wrapping, crossing slots carried by
// whichever element moves), the win on occupancy only, and a breadth-first search that finds the shortest solution.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "minigames/RingsSwordsBoard.h"
#include "support/wing/RingsSwordsSearch.h"

namespace
{

// The crystal on each listed slot after the moves from the start; -1 for empty.
struct SShiftCase
{
    const char* what;
    std::vector<ringsswords::SMove> moves;
    std::vector<std::pair<int32_t, int32_t>> expect;
};

TEST(RingsSwordsRulesTest, ShiftsCarryTheCrystalsOnTheElementsSlots)
{
    const std::vector<SShiftCase> cases = {
        {"inner ring forward: slot 5 wraps to 0", {{0, 1}}, {{0, 5}, {1, 0}, {5, 4}, {32, 6}}},
        {"inner ring back: slot 0 wraps to 5", {{0, -1}}, {{0, 1}, {5, 0}, {4, 5}, {32, 6}}},
        {"inner ring forward and back", {{0, 1}, {0, -1}}, {{0, 0}, {1, 1}, {5, 5}}},
        {"left sword forward: 1 to 32, 32 to 4, 4 to 14", {{3, 1}}, {{1, -1}, {32, 1}, {4, 6}, {14, 4}, {2, 2}}},
        {"right sword back: 5 to 16, 32 to 5, 2 to 32", {{4, -1}}, {{16, 5}, {5, 6}, {32, 2}, {2, -1}, {10, -1}}},
        // The left sword puts crystal 1 on slot 8, which ring 1 then carries on to slot 9.
        {"slot 8 on the left sword and ring 1", {{3, -1}, {1, 1}}, {{9, 1}, {8, -1}, {1, 6}, {32, 4}}},
        {"slot 32 moved by either sword", {{3, 1}, {4, 1}}, {{32, 5}, {2, 1}, {10, 2}, {4, 6}}},
        // A ring's slots stay cyclic past a full turn.
        {"the inner ring a full turn and one", std::vector<ringsswords::SMove>(7, {0, 1}), {{0, 5}, {1, 0}, {5, 4}}},
    };
    for (const SShiftCase& c : cases)
    {
        SRingsSwordsBoard board;
        for (const ringsswords::SMove& move : c.moves)
        {
            board.Shift(move.element, move.step);
        }
        for (const auto& [slot, crystal] : c.expect)
        {
            EXPECT_EQ(board.slots[slot], crystal) << c.what << ", slot " << slot;
        }
        int32_t count = 0;
        for (int32_t crystal : board.slots)
        {
            count += crystal >= 0 ? 1 : 0;
        }
        EXPECT_EQ(count, SRingsSwordsBoard::kCrystals) << c.what << ": no crystal lost or doubled";
    }
}

TEST(RingsSwordsRulesTest, OnlyOccupancyWins)
{
    SRingsSwordsBoard board;
    EXPECT_FALSE(board.IsSolved());
    board.slots.fill(-1);
    // Any crystals on the solution's slots win, in any order.
    const int32_t order[] = {6, 5, 4, 3, 2, 1, 0};
    for (int32_t i = 0; i < SRingsSwordsBoard::kCrystals; ++i)
    {
        board.slots[SRingsSwordsBoard::kSolutionSlots[i]] = order[i];
    }
    EXPECT_TRUE(board.IsSolved());
    // One more occupied slot, or one missing, does not.
    board.slots[0] = 0;
    EXPECT_FALSE(board.IsSolved());
    board.slots[0] = -1;
    board.slots[16] = -1;
    EXPECT_FALSE(board.IsSolved());
}

TEST(RingsSwordsRulesTest, TheSearchFindsAFiveMoveSolutionWithinTheSwordsReach)
{
    bool found = false;
    const std::vector<ringsswords::SMove> path = ringsswords::ShortestSolution({}, &found);
    ASSERT_TRUE(found);
    ASSERT_EQ(path.size(), 5u);
    ringsswords::SState state;
    for (const ringsswords::SMove& move : path)
    {
        ASSERT_TRUE(ringsswords::Legal(state, move)) << ringsswords::MoveName(move);
        EXPECT_FALSE(state.board.IsSolved()) << "solved before the last move";
        ringsswords::Apply(state, move);
    }
    EXPECT_TRUE(state.board.IsSolved());
    // A sword never goes past two steps.
    ringsswords::SState far;
    far.swordSteps[0] = SRingsSwordsBoard::kSwordReach;
    EXPECT_FALSE(ringsswords::Legal(far, {3, 1}));
    EXPECT_TRUE(ringsswords::Legal(far, {3, -1}));
    EXPECT_TRUE(ringsswords::Legal(far, {0, 1}));
}

} // namespace
