// The light path's rules without a scene: the 30 links in their order, the start, swords blocking their links until
// a reset, no way back along a used link while a visited cell over an unused one is a move, a dead end, the win on
// the last cell with no link left, and a search over every game that finds the solution the scene tests play.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "minigames/LightPathBoard.h"
#include "support/wing/LightPathSearch.h"

namespace
{

using LightPathRules = SLightPathBoard;

std::vector<int32_t> LightAvailableCells(const LightPathRules& board)
{
    std::vector<int32_t> cells;
    for (int32_t cell = 0; cell < LightPathRules::kCells; ++cell)
    {
        if (board.available[static_cast<size_t>(cell)])
        {
            cells.push_back(cell);
        }
    }
    return cells;
}

// The moves played one after another; the swords that came out, in order.
std::vector<int32_t> LightPlayAll(LightPathRules& board, const std::vector<int32_t>& cells)
{
    std::vector<int32_t> swords;
    for (const int32_t cell : cells)
    {
        int32_t sword = -1;
        EXPECT_TRUE(board.Play(cell, sword)) << "cell " << cell;
        if (sword >= 0)
        {
            swords.push_back(sword);
        }
    }
    return swords;
}

TEST(LightPathRulesTest, TheLinksInRecordOrderAndTheStart)
{
    const std::array<std::array<int32_t, 2>, LightPathRules::kLinks> expected = {{
        {0, 1},  {0, 5},  {0, 6},   {1, 2},   {1, 6},   {1, 7},   {2, 3},   {2, 7},   {2, 8},   {3, 4},
        {3, 8},  {3, 9},  {4, 9},   {5, 6},   {5, 10},  {5, 11},  {6, 7},   {6, 11},  {6, 12},  {7, 8},
        {7, 12}, {7, 13}, {8, 9},   {8, 13},  {8, 14},  {9, 14},  {10, 11}, {11, 12}, {12, 13}, {13, 14},
    }};
    EXPECT_EQ(LightPathRules::kLinkCells, expected);
    EXPECT_EQ(LightPathRules::LinkBetween(6, 0), 2);
    EXPECT_EQ(LightPathRules::LinkBetween(1, 5), -1) << "no link along the other diagonal";
    const LightPathRules board;
    EXPECT_EQ(LightAvailableCells(board), (std::vector<int32_t>{1, 5, 6}));
    EXPECT_TRUE(board.visited[0]);
    EXPECT_EQ(board.current, 0);
}

TEST(LightPathRulesTest, SwordsBlockTheirLinksUntilTheResetAndUsedLinksAreNotWalkedBack)
{
    LightPathRules board;
    // Link 0 brings sword 0 out, which blocks link 4 too: from cell 1 neither cell 0 nor cell 6 can be reached.
    EXPECT_EQ(LightPlayAll(board, {1}), std::vector<int32_t>{0});
    EXPECT_FALSE(board.usable[0]);
    EXPECT_FALSE(board.usable[4]);
    EXPECT_EQ(LightAvailableCells(board), (std::vector<int32_t>{2, 7}));
    int32_t sword = -1;
    EXPECT_FALSE(board.Play(0, sword)) << "back along the used link";
    EXPECT_EQ(board.current, 1);
    board.Reset();
    EXPECT_TRUE(board.usable[0]);
    EXPECT_TRUE(board.usable[4]);

    // Which sword each link brings out.
    const std::array<int32_t, LightPathRules::kLinks> swords = {0,  1,  -1, 2, 0,  2, 3, -1, 4, -1, 3, -1, -1, 1, -1,
                                                       -1, 2,  1,  2, 4, -1, 4, 3, -1, 5, 5,  -1, -1, 4, -1};
    for (int32_t link = 0; link < LightPathRules::kLinks; ++link)
    {
        EXPECT_EQ(LightPathRules::SwordOf(link), swords[static_cast<size_t>(link)]) << link;
    }

    // A visited cell over a link not yet used is a move: cell 2, lit second, again from cell 8.
    EXPECT_EQ(LightPlayAll(board, {1, 2, 3, 4, 9, 14, 13, 8}), (std::vector<int32_t>{0, 2, 3, 5}));
    ASSERT_TRUE(board.available[2]);
    EXPECT_TRUE(board.Play(2, sword));
    EXPECT_EQ(sword, 4);
    EXPECT_EQ(board.prev, 8);
    EXPECT_EQ(board.current, 2);
}

TEST(LightPathRulesTest, ADeadEndAndTheWinOnTheLastCellWithNoLinkLeft)
{
    LightPathRules board;
    // 0 - 5 brings sword 1 out (links 1, 13 and 17); back at 5 by 11 no link is left.
    LightPlayAll(board, {5, 10, 11});
    int32_t sword = -1;
    ASSERT_TRUE(board.Play(5, sword));
    EXPECT_FALSE(board.UpdateAvailable());
    EXPECT_FALSE(board.AllVisited());

    board.Reset();
    LightPlayAll(board, {1, 2, 3, 4, 9, 14, 13, 8, 7, 12, 11, 10, 5, 0});
    EXPECT_FALSE(board.AllVisited());
    ASSERT_TRUE(board.Play(6, sword));
    EXPECT_TRUE(board.AllVisited());
    EXPECT_FALSE(board.UpdateAvailable()) << "solved with no link left";
}

TEST(LightPathRulesTest, ASearchFindsTheSolutionThatBringsOutEverySwordTheLastAtTheWinningMove)
{
    const std::vector<std::vector<int32_t>> solutions = lightpath::Solutions();
    EXPECT_EQ(solutions.size(), 73u);
    const std::vector<int32_t> played = lightpath::kSolution;
    EXPECT_NE(std::find(solutions.begin(), solutions.end(), played), solutions.end());
    LightPathRules board;
    for (size_t i = 0; i < played.size(); ++i)
    {
        EXPECT_FALSE(board.AllVisited()) << i;
        int32_t sword = -1;
        ASSERT_TRUE(board.Play(played[i], sword)) << i;
    }
    EXPECT_TRUE(board.AllVisited());
    LightPathRules again;
    EXPECT_EQ(LightPlayAll(again, played), (std::vector<int32_t>{0, 2, 3, 5, 4, 1}));
}

} // namespace
