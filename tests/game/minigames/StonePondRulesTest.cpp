// The pond's rules without a scene: the wave's pushes on small boards, where a stone may land, the pointer's cells at
// the grid's strict borders, arrivals in either order, the win, and a found throw list that solves the real board.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "minigames/StonePondBoard.h"
#include "support/wing/StonePondMoves.h"

namespace
{

using Cell = std::array<int32_t, 3>; // column, row, code

SStonePondBoard PondWith(const std::vector<Cell>& cells)
{
    std::array<int32_t, SStonePondBoard::kCells> layout{};
    for (const Cell& c : cells)
    {
        layout[SStonePondBoard::CellOf(c[0], c[1])] = c[2];
    }
    SStonePondBoard board;
    board.Reset(layout);
    return board;
}

TEST(StonePondRulesTest, WavePushesFloatersOutward)
{
    struct Case
    {
        const char* what;
        std::vector<Cell> before;
        std::array<int32_t, 2> impact;
        // Every element afterwards, in board order.
        std::vector<Cell> after;
    };
    const Case cases[] = {
        {"a pair on an axis with free water at 3 both move one", {{5, 2, 21}, {6, 2, 22}}, {4, 2},
         {{6, 2, 21}, {7, 2, 22}}},
        {"the near floater slides two over free water", {{5, 2, 21}}, {4, 2}, {{7, 2, 21}}},
        {"a hummock at 3 leaves one cell", {{5, 2, 21}, {7, 2, 31}}, {4, 2}, {{6, 2, 21}, {7, 2, 31}}},
        {"a stone at 2 blocks", {{5, 2, 21}, {6, 2, 32}}, {4, 2}, {{5, 2, 21}, {6, 2, 32}}},
        {"a pair blocked at 3 stays", {{5, 2, 21}, {6, 2, 22}, {7, 2, 31}}, {4, 2},
         {{5, 2, 21}, {6, 2, 22}, {7, 2, 31}}},
        {"a floater at 2 alone moves one", {{6, 2, 21}}, {4, 2}, {{7, 2, 21}}},
        {"upward and downward", {{4, 1, 21}, {4, 4, 22}}, {4, 2}, {{4, 0, 21}, {4, 5, 22}}},
        {"a diagonal neighbour moves one", {{5, 3, 21}}, {4, 2}, {{6, 4, 21}}},
        {"a diagonal neighbour before a stone stays", {{5, 3, 21}, {6, 4, 32}}, {4, 2}, {{5, 3, 21}, {6, 4, 32}}},
        {"a diagonal at two cells is out of reach", {{6, 4, 21}}, {4, 2}, {{6, 4, 21}}},
        {"not pushed off the edge", {{12, 2, 21}}, {11, 2}, {{12, 2, 21}}},
        {"a third cell outside keeps the far floater", {{12, 2, 21}}, {10, 2}, {{12, 2, 21}}},
        {"next to the edge one cell", {{11, 2, 21}}, {10, 2}, {{12, 2, 21}}},
        {"the diagonal at the corner stays", {{12, 5, 21}}, {11, 4}, {{12, 5, 21}}},
        {"a finish counts as free water", {{5, 4, 1}, {6, 5, 100}}, {4, 3}, {{6, 5, 1}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SStonePondBoard board = PondWith(c.before);
        ASSERT_TRUE(board.CanThrow(c.impact[0], c.impact[1]));
        board.Throw(c.impact[0], c.impact[1]);
        std::vector<Cell> after;
        for (const SStonePondBoard::Element& e : board.elements)
        {
            after.push_back({SStonePondBoard::ColumnOf(e.cell), SStonePondBoard::RowOf(e.cell), e.code});
            EXPECT_EQ(board.layout[e.cell], e.code);
        }
        std::sort(after.begin(), after.end(), [](const Cell& a, const Cell& b) { return a[1] != b[1] ? a[1] < b[1] : a[0] < b[0]; });
        EXPECT_EQ(after, c.after);
        int32_t pieces = 0;
        for (int32_t code : board.layout)
        {
            pieces += SStonePondBoard::IsElementCode(code) ? 1 : 0;
        }
        EXPECT_EQ(pieces, static_cast<int32_t>(c.after.size())) << "the layout lost or doubled a piece";
    }
}

TEST(StonePondRulesTest, ThrowsOnlyIntoFreeWater)
{
    const SStonePondBoard board;
    EXPECT_FALSE(board.CanThrow(11, 1)) << "the bottle";
    EXPECT_FALSE(board.CanThrow(6, 0)) << "a reed";
    EXPECT_FALSE(board.CanThrow(8, 1)) << "a hummock";
    EXPECT_FALSE(board.CanThrow(9, 1)) << "a stone";
    EXPECT_TRUE(board.CanThrow(5, 5)) << "a finish";
    EXPECT_TRUE(board.CanThrow(0, 0));
    EXPECT_FALSE(board.CanThrow(13, 0));
    EXPECT_FALSE(board.CanThrow(0, -1));
    EXPECT_EQ(board.elements[board.bottle].cell, SStonePondBoard::CellOf(11, 1));
    EXPECT_FALSE(board.IsWon());
}

TEST(StonePondRulesTest, PointerCellsAtTheStrictBorders)
{
    const float left = SStonePondBoard::kOriginX;
    const float right = SStonePondBoard::kOriginX + SStonePondBoard::kWidth;
    const float top = SStonePondBoard::kOriginZ;
    const float bottom = SStonePondBoard::kOriginZ - SStonePondBoard::kHeight;
    const float midZ = SStonePondBoard::CentreZ(2);
    const float midX = SStonePondBoard::CentreX(4);
    struct Case
    {
        float x;
        float z;
        bool on;
        int32_t column;
        int32_t row;
    };
    const Case cases[] = {
        {left, midZ, false, 0, 0},
        {std::nextafter(left, 0.0f), midZ, true, 0, 2},
        {right, midZ, false, 0, 0},
        {std::nextafter(right, 0.0f), midZ, true, 12, 2},
        {midX, top, false, 0, 0},
        {midX, std::nextafter(top, 0.0f), true, 4, 0},
        {midX, bottom, false, 0, 0},
        {midX, std::nextafter(bottom, 0.0f), true, 4, 5},
        {SStonePondBoard::CentreX(7), SStonePondBoard::CentreZ(3), true, 7, 3},
    };
    for (const Case& c : cases)
    {
        int32_t column = -1;
        int32_t row = -1;
        ASSERT_EQ(SStonePondBoard::CellAt(c.x, c.z, column, row), c.on) << c.x << ", " << c.z;
        if (c.on)
        {
            EXPECT_EQ(column, c.column) << c.x;
            EXPECT_EQ(row, c.row) << c.z;
        }
    }
}

TEST(StonePondRulesTest, ArrivalsInEitherOrderKeepTheLayout)
{
    for (bool followerFirst : {false, true})
    {
        SStonePondBoard board = PondWith({{5, 2, 21}, {6, 2, 22}});
        const std::vector<SStonePondBoard::Move> moves = board.PushWave(4, 2);
        ASSERT_EQ(moves.size(), 2u);
        EXPECT_EQ(moves[0].target, SStonePondBoard::CellOf(7, 2)) << "the far floater starts first";
        EXPECT_TRUE(board.PushWave(4, 2).empty()) << "moving floaters are not started again";
        board.Arrive(moves[followerFirst ? 1 : 0].element);
        board.Arrive(moves[followerFirst ? 0 : 1].element);
        EXPECT_EQ(board.layout[SStonePondBoard::CellOf(5, 2)], 0);
        EXPECT_EQ(board.layout[SStonePondBoard::CellOf(6, 2)], 21) << followerFirst;
        EXPECT_EQ(board.layout[SStonePondBoard::CellOf(7, 2)], 22);
    }
}

TEST(StonePondRulesTest, WinOnlyAtRestOnAFinish)
{
    // A two-cell slide over a finish onto open water does not win; the bottle then sits on open water.
    SStonePondBoard passing = PondWith({{4, 5, 1}, {5, 5, 100}});
    passing.Throw(3, 5);
    EXPECT_EQ(passing.elements[passing.bottle].cell, SStonePondBoard::CellOf(6, 5));
    EXPECT_FALSE(passing.IsWon());

    SStonePondBoard landing = PondWith({{4, 5, 1}, {5, 5, 100}, {6, 5, 31}});
    const std::vector<SStonePondBoard::Move> moves = landing.PushWave(3, 5);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_FALSE(landing.IsWon()) << "still moving";
    landing.Arrive(moves[0].element);
    EXPECT_TRUE(landing.IsWon());
    EXPECT_EQ(landing.layout[SStonePondBoard::CellOf(4, 5)], 0);
    EXPECT_EQ(landing.layout[SStonePondBoard::CellOf(5, 5)], 1);
    EXPECT_EQ(landing.elements[landing.bottle].under, 100);
}

TEST(StonePondRulesTest, FoundThrowListSolvesTheBoard)
{
    bool found = false;
    const std::vector<stonepond::SThrow> path = stonepond::FindSolution(SStonePondBoard(), &found);
    ASSERT_TRUE(found);
    const std::vector<stonepond::SThrow>& kept = stonepond::kThrows;
    EXPECT_EQ(path, kept);
    SStonePondBoard board;
    for (std::size_t i = 0; i < kept.size(); ++i)
    {
        ASSERT_FALSE(board.IsWon()) << i;
        ASSERT_TRUE(board.CanThrow(kept[i].column, kept[i].row)) << i;
        board.Throw(kept[i].column, kept[i].row);
    }
    EXPECT_TRUE(board.IsWon());
}

} // namespace
