// The falling heads' rules without a scene: each layout's build (columns, steps, the heads and 19 blocks in their
// rows), the level values, the shift bounds, the settling (a head resting, landing on a head, seated in its body,
// lost; only the moved row and those above; two heads in one settling) and the shortest press lists per layout.

#include <gtest/gtest.h>

#include <vector>

#include "support/wing/FallingHeadsSearch.h"
#include "minigames/FallingHeadsBoard.h"

namespace
{

using FhBoard = SFallingHeadsBoard;

// A board of the first layout with only the listed pieces (piece, row, column) in its rows.
FhBoard HeadsBoardOf(std::initializer_list<std::array<int32_t, 3>> placed)
{
    FhBoard board;
    board.Reset(0);
    for (std::vector<int32_t>& row : board.rows)
    {
        row.clear();
    }
    for (const auto& p : placed)
    {
        board.pieces[static_cast<size_t>(p[0])].column = p[2];
        board.rows[static_cast<size_t>(p[1])].push_back(p[0]);
    }
    return board;
}

TEST(FallingHeadsRules, EachLayoutsBuildAndTheLevelValues)
{
    struct Case
    {
        int32_t level;
        int32_t columns;
        float originX;
        float step;
        std::vector<int32_t> heads;
        std::vector<int32_t> bodies;
        std::vector<size_t> rowSizes;
    };
    const Case cases[] = {
        {0, 11, -532.0f, 103.4f, {1, 3, 7, 9}, {3, 1, 7, 9}, {6, 7, 4, 6}},
        {1, 10, -522.0f, 112.6667f, {1, 3, 6, 8}, {1, 3, 5, 7}, {9, 5, 5, 4}},
        {2, 11, -532.0f, 103.4f, {1, 3, 7, 9}, {3, 1, 9, 7}, {6, 7, 6, 4}},
    };
    for (const Case& c : cases)
    {
        FhBoard board;
        board.Reset(c.level);
        EXPECT_EQ(board.columns, c.columns);
        EXPECT_FLOAT_EQ(board.originX, c.originX);
        EXPECT_NEAR(board.columnStep, c.step, 1e-3f);
        size_t pieces = 0;
        for (int32_t row = 0; row < FhBoard::kRows; ++row)
        {
            EXPECT_EQ(board.rows[static_cast<size_t>(row)].size(), c.rowSizes[static_cast<size_t>(row)]) << row;
            pieces += board.rows[static_cast<size_t>(row)].size();
        }
        EXPECT_EQ(pieces, static_cast<size_t>(FhBoard::kPieces));
        for (int32_t head = 0; head < FhBoard::kHeads; ++head)
        {
            EXPECT_EQ(board.rows[0][static_cast<size_t>(head)], head) << "heads first in row 0";
            EXPECT_EQ(board.pieces[static_cast<size_t>(head)].column, c.heads[static_cast<size_t>(head)]);
            EXPECT_EQ(board.BodyColumn(head), c.bodies[static_cast<size_t>(head)]);
        }
    }
    // Level 3's row 1 lists column 10 first; the blocks are taken in order.
    FhBoard third;
    third.Reset(2);
    EXPECT_EQ(third.rows[1].front(), 6);
    EXPECT_EQ(third.pieces[6].column, 10);
    EXPECT_NEAR(FhBoard::RowZ(3), -13.0f, 1e-3f);
    EXPECT_EQ(FhBoard::LevelOf(0, 0), 0);
    EXPECT_EQ(FhBoard::LevelOf(1, 0), 1);
    EXPECT_EQ(FhBoard::LevelOf(1, 1), 2);
    EXPECT_EQ(FhBoard::LevelOf(0, 1), 2);
    EXPECT_EQ(FhBoard::LevelOf(3, 3), 0);
}

TEST(FallingHeadsRules, ShiftBounds)
{
    FhBoard board = HeadsBoardOf({{4, 1, 0}, {5, 1, 5}, {6, 2, 10}});
    EXPECT_FALSE(board.CanShift(1, true)) << "a piece on column 0";
    EXPECT_TRUE(board.CanShift(1, false));
    EXPECT_FALSE(board.CanShift(2, false)) << "a piece on the last column";
    EXPECT_TRUE(board.CanShift(2, true));
    EXPECT_TRUE(board.CanShift(3, true)) << "an empty row moves either way";
    board.Shift(1, false);
    EXPECT_EQ(board.pieces[4].column, 1);
    EXPECT_EQ(board.pieces[5].column, 6);
}

TEST(FallingHeadsRules, Settling)
{
    // Head 0 on row 0 over a block on row 1: it rests.
    FhBoard rest = HeadsBoardOf({{0, 0, 2}, {4, 1, 2}});
    EXPECT_TRUE(rest.Settle(0).empty());
    // Over nothing until a head on row 3: it lands in row 2.
    FhBoard onHead = HeadsBoardOf({{0, 0, 5}, {1, 3, 5}, {4, 3, 4}});
    std::vector<FhBoard::SDrop> drops = onHead.Settle(0);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].toRow, 2);
    EXPECT_EQ(onHead.RowOf(0), 2);
    // Nothing below: into its body (head 0's is column 3), else lost.
    FhBoard seat = HeadsBoardOf({{0, 0, 3}, {1, 0, 4}});
    drops = seat.Settle(0);
    ASSERT_EQ(drops.size(), 2u);
    EXPECT_TRUE(drops[0].placed);
    EXPECT_TRUE(seat.pieces[0].placed);
    EXPECT_EQ(seat.RowOf(0), -1);
    EXPECT_TRUE(drops[1].lost) << "head 1's body is on column 1";
    EXPECT_FALSE(seat.pieces[1].placed);
    // Only the moved row and those above: a head on row 2 over a gap stays while row 1 moves.
    FhBoard above = HeadsBoardOf({{0, 0, 6}, {4, 1, 6}, {1, 2, 0}});
    drops = above.Settle(1);
    EXPECT_TRUE(drops.empty());
    EXPECT_EQ(above.RowOf(1), 2);
    drops = above.Settle(2);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].head, 1);
    // The moved row's heads first: head 2 from row 1 lands, then head 0 from row 0 lands on it.
    FhBoard stack = HeadsBoardOf({{0, 0, 8}, {2, 1, 8}, {4, 3, 8}});
    drops = stack.Settle(1);
    ASSERT_EQ(drops.size(), 2u);
    EXPECT_EQ(drops[0].head, 2);
    EXPECT_EQ(drops[0].toRow, 2);
    EXPECT_EQ(drops[1].head, 0);
    EXPECT_EQ(drops[1].toRow, 1);
    // Two heads leaving one row in one settling: the walk does not skip the second.
    FhBoard two = HeadsBoardOf({{0, 0, 3}, {1, 0, 1}});
    drops = two.Settle(0);
    ASSERT_EQ(drops.size(), 2u);
    EXPECT_FALSE(two.AllPlaced()) << "heads 2 and 3 still stand";
    EXPECT_TRUE(two.pieces[0].placed && two.pieces[1].placed);
}

TEST(FallingHeadsRules, ShortestPressesPerLayout)
{
    const std::vector<int32_t> expected = {10, 4, 11};
    for (int32_t level = 0; level < FhBoard::kLevels; ++level)
    {
        const std::vector<int32_t> presses = fallingheads::ShortestPresses(level);
        EXPECT_EQ(presses.size(), static_cast<size_t>(expected[static_cast<size_t>(level)])) << level;
        FhBoard board;
        board.Reset(level);
        for (int32_t button : presses)
        {
            bool lost = false;
            ASSERT_TRUE(fallingheads::Press(board, button, lost));
            EXPECT_FALSE(lost);
        }
        EXPECT_TRUE(board.AllPlaced()) << level;
    }
}

} // namespace
