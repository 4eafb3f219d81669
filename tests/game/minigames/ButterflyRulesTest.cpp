// The butterflies' rules without a scene: pushes of lines with and without gaps, the refusal at the edge, the turn
// of a butterfly (pushed or clicked) that lands on a middle-of-edge cell, the win only on the own targets, and a
// breadth-first search that finds the shortest solution from the start.

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <cstdint>
#include <vector>

#include "minigames/ButterflyBoard.h"
#include "support/wing/ButterflySearch.h"

namespace
{

using Cells = std::array<SButterflyCell, SButterflyBoard::kButterflies>;
using Directions = std::array<int32_t, SButterflyBoard::kButterflies>;

TEST(ButterflyRulesTest, PushesRefusalsAndTurns)
{
    struct Case
    {
        const char* what;
        Cells cells;
        Directions directions;
        int32_t click;
        bool taken;
        Cells cellsAfter;
        int32_t lineLength;
        int32_t turning;
        Directions directionsAfter;
    };
    // Butterflies 3 and 4 wait in corners unless a case needs them.
    const Case cases[] = {
        {"faces the edge from an edge cell", {{{0, 2}, {0, 0}, {0, 6}, {10, 6}}}, {2, 0, 0, 0}, 0, false,
         {{{0, 2}, {0, 0}, {0, 6}, {10, 6}}}, 0, -1, {2, 0, 0, 0}},
        {"line reaches the edge", {{{8, 0}, {9, 0}, {10, 0}, {10, 6}}}, {0, 3, 3, 0}, 0, false,
         {{{8, 0}, {9, 0}, {10, 0}, {10, 6}}}, 0, -1, {0, 3, 3, 0}},
        {"line up to its gap", {{{2, 2}, {3, 2}, {5, 2}, {10, 6}}}, {0, 1, 1, 0}, 0, true,
         {{{3, 2}, {4, 2}, {5, 2}, {10, 6}}}, 2, -1, {0, 1, 1, 0}},
        {"pushed one lands on a turn cell", {{{8, 3}, {9, 3}, {0, 6}, {10, 6}}}, {0, 1, 0, 0}, 0, true,
         {{{9, 3}, {10, 3}, {0, 6}, {10, 6}}}, 2, 1, {0, 3, 0, 0}},
        {"clicked one lands on a turn cell", {{{5, 1}, {0, 0}, {0, 6}, {10, 6}}}, {1, 0, 0, 0}, 0, true,
         {{{5, 0}, {0, 0}, {0, 6}, {10, 6}}}, 1, 0, {3, 0, 0, 0}},
        {"moved off a turn cell", {{{10, 3}, {0, 0}, {0, 6}, {10, 6}}}, {2, 0, 0, 0}, 0, true,
         {{{9, 3}, {0, 0}, {0, 6}, {10, 6}}}, 1, -1, {2, 0, 0, 0}},
        {"pushed down through a gapless column", {{{5, 3}, {5, 4}, {5, 5}, {10, 6}}}, {3, 0, 0, 0}, 0, true,
         {{{5, 4}, {5, 5}, {5, 6}, {10, 6}}}, 3, 2, {3, 0, 2, 0}},
        {"the start, butterfly 2 up", SButterflyBoard::kStartCells, SButterflyBoard::kStartDirections, 1, true,
         {{{8, 2}, {7, 4}, {7, 1}, {8, 4}}}, 1, -1, SButterflyBoard::kStartDirections},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SButterflyBoard board;
        board.cells = c.cells;
        board.directions = c.directions;
        std::array<int32_t, SButterflyBoard::kButterflies> line{};
        int32_t lineLength = 0;
        int32_t turning = -1;
        SButterflyBoard pushed = board;
        EXPECT_EQ(pushed.Push(c.click, &line, &lineLength, &turning), c.taken);
        EXPECT_EQ(pushed.cells, c.cellsAfter);
        if (c.taken)
        {
            EXPECT_EQ(lineLength, c.lineLength);
            EXPECT_EQ(line[0], c.click);
            EXPECT_EQ(turning, c.turning);
        }
        // The push leaves the directions; the click turns the butterfly that landed on a turn cell.
        EXPECT_EQ(pushed.directions, c.directions);
        EXPECT_EQ(board.Click(c.click), c.taken);
        EXPECT_EQ(board.cells, c.cellsAfter);
        EXPECT_EQ(board.directions, c.directionsAfter);
    }
}

TEST(ButterflyRulesTest, ConstantsAndTheWin)
{
    EXPECT_FLOAT_EQ(SButterflyBoard::CellX(0), -431.0F);
    EXPECT_FLOAT_EQ(SButterflyBoard::CellX(10), -431.0F + 851.0F);
    EXPECT_FLOAT_EQ(SButterflyBoard::CellZ(6), 316.0F - 510.0F);
    for (const SButterflyCell& target : SButterflyBoard::kTargetCells)
    {
        EXPECT_EQ(target.column, 5) << "the targets lie in the middle column";
    }

    SButterflyBoard board;
    EXPECT_FALSE(board.IsSolved());
    board.cells = SButterflyBoard::kTargetCells;
    EXPECT_TRUE(board.IsSolved()) << "directions do not matter for the win";
    std::swap(board.cells[0], board.cells[3]);
    EXPECT_FALSE(board.IsSolved()) << "each butterfly must stand on its own target";
    board.Reset();
    EXPECT_EQ(board.cells, SButterflyBoard::kStartCells);
    EXPECT_EQ(board.directions, SButterflyBoard::kStartDirections);
}

TEST(ButterflyRulesTest, SearchSolvesTheStart)
{
    bool found = false;
    const std::vector<int32_t> clicks = butterflies::ShortestSolution(SButterflyBoard{}, &found);
    ASSERT_TRUE(found);
    SButterflyBoard board;
    for (size_t i = 0; i < clicks.size(); ++i)
    {
        EXPECT_FALSE(board.IsSolved()) << "solved early, before click " << i;
        ASSERT_TRUE(board.Click(clicks[i])) << "click " << i << " refused";
    }
    EXPECT_TRUE(board.IsSolved());
    EXPECT_EQ(clicks.size(), 19U) << "the shortest solution's length";
    EXPECT_EQ(clicks, butterflies::StartSolution()) << "the scripted solves' kept list";
}

} // namespace
