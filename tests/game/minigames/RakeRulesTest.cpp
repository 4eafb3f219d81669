// The rake's rules without a scene: the start layout, cells of scene points (strict bounds, truncation), the arrow
// table (free, a pile with a free cell beyond, a blocked pile, the edge), a stroke on several sides, the cloth taking
// piles one after another, and the kept solution clearing the board on its last stroke.

#include <gtest/gtest.h>

#include "minigames/RakeBoard.h"
#include "support/wing/RakeSolution.h"

namespace
{

using Rake = SRakeBoard;
using RakeArrows = std::array<bool, Rake::kDirections>;

TEST(RakeRulesTest, StartLayoutHoldsEightPilesAndTheClothInTheBottomWall)
{
    Rake board;
    EXPECT_EQ(board.PilesLeft(), 0) << "value-initialised";
    board.Reset();
    EXPECT_EQ(board.PilesLeft(), 8);
    const struct
    {
        int32_t x;
        int32_t y;
        int32_t value;
    } cells[] = {{6, 5, Rake::kCloth}, {6, 1, 1}, {7, 1, 2}, {6, 2, 3}, {9, 1, 4}, {1, 4, 5}, {1, 3, 6}, {2, 3, 7},
                 {11, 4, 8},           {3, 0, 61}, {8, 4, 41}, {0, 5, 21}, {12, 2, 27}, {5, 3, 20}, {12, 5, 0}};
    for (const auto& c : cells)
    {
        EXPECT_EQ(board.At(c.x, c.y), c.value) << c.x << ", " << c.y;
    }
    EXPECT_TRUE(board.IsFree(6, 5));
    EXPECT_TRUE(board.IsFree(12, 5));
    EXPECT_FALSE(board.IsFree(5, 3));
    EXPECT_FALSE(board.IsFree(6, 1));
    EXPECT_FALSE(board.IsFree(-1, 2));
    EXPECT_FALSE(board.IsFree(13, 2));
    EXPECT_FALSE(board.IsFree(2, 6));
}

TEST(RakeRulesTest, CellsOfPointsTakeTheOpenRectangleAndTruncate)
{
    const struct
    {
        float x;
        float z;
        bool inside;
        int32_t cx;
        int32_t cy;
    } cases[] = {
        {-636.0f, 300.0f, false, 0, 0}, {-635.9f, 353.9f, true, 0, 0}, {637.9f, 300.0f, true, 12, 0},
        {638.0f, 300.0f, false, 0, 0},  {0.0f, 354.0f, false, 0, 0},   {0.0f, -234.0f, false, 0, 0},
        {0.0f, -233.9f, true, 6, 5},    {-538.1f, 256.1f, true, 0, 0}, {-537.9f, 255.9f, true, 1, 1},
        {2.0f, -185.0f, true, 6, 5},    {-700.0f, 0.0f, false, 0, 0},  {0.0f, 500.0f, false, 0, 0},
    };
    for (const auto& c : cases)
    {
        int32_t x = -1;
        int32_t y = -1;
        EXPECT_EQ(Rake::CellAt(qorgame::Vec3f(c.x, 0.0f, c.z), x, y), c.inside) << c.x << ", " << c.z;
        if (c.inside)
        {
            EXPECT_EQ(x, c.cx) << c.x << ", " << c.z;
            EXPECT_EQ(y, c.cy) << c.x << ", " << c.z;
        }
    }
    for (int32_t x = 0; x < Rake::kCols; ++x)
    {
        for (int32_t y = 0; y < Rake::kRows; ++y)
        {
            int32_t cx = -1;
            int32_t cy = -1;
            ASSERT_TRUE(Rake::CellAt(Rake::CellCentre(x, y), cx, cy));
            EXPECT_EQ(cx, x);
            EXPECT_EQ(cy, y);
        }
    }
    EXPECT_FLOAT_EQ(Rake::CellCentre(6, 5).x, 1.0f);
    EXPECT_FLOAT_EQ(Rake::CellCentre(6, 5).z, -185.0f);
}

TEST(RakeRulesTest, ArrowTableOnTheStartLayout)
{
    Rake board;
    board.Reset();
    const struct
    {
        int32_t x;
        int32_t y;
        RakeArrows arrows; // up, down, left, right
    } cases[] = {
        // The top edge; pile 1 with pile 3 behind it; a wall; free.
        {6, 0, {false, false, false, true}},
        // Pile 2 with (7, 0) free beyond; free; pile 3 with the obstacle 31 behind it; free.
        {7, 2, {true, true, false, true}},
        // Free; free; the left edge; pile 6 with pile 7 behind it.
        {0, 3, {true, true, false, false}},
        // Pile 5 with pile 6 behind it; the bottom edge; the obstacle 21; free.
        {1, 5, {false, false, false, true}},
        // The cloth counts as free.
        {6, 4, {true, true, true, true}},
        // Pile 8 with (10, 4) free beyond; the right edge.
        {12, 4, {true, true, true, false}},
        // Pile 8 with (11, 3) free beyond; the bottom edge; the obstacle 22; free.
        {11, 5, {true, false, false, true}},
        // The obstacle 24; free; pile 4 with (8, 1) free beyond; a wall.
        {10, 1, {false, true, true, false}},
        {Rake::kNoCell, Rake::kNoCell, {false, false, false, false}},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(board.Arrows(c.x, c.y), c.arrows) << c.x << ", " << c.y;
    }
}

TEST(RakeRulesTest, APileGoesOnOnlyIntoAFreeCellOnTheBoard)
{
    // Rake at (3, 3), a pile at (3, 2); what stands behind it at (3, 1), and a pile at the board's edge.
    const struct
    {
        int32_t behind;
        bool enabled;
    } cases[] = {{Rake::kEmpty, true}, {Rake::kCloth, true}, {Rake::kWall, false}, {23, false}, {2, false}};
    for (const auto& c : cases)
    {
        Rake board;
        board.cells[3][2] = 1;
        board.cells[3][1] = c.behind;
        EXPECT_EQ(board.ArrowEnabled(3, 3, Rake::kUp), c.enabled) << c.behind;
    }
    Rake edge;
    edge.cells[12][3] = 1;
    EXPECT_FALSE(edge.ArrowEnabled(11, 3, Rake::kRightward));
    edge.cells[0][3] = 2;
    EXPECT_FALSE(edge.ArrowEnabled(1, 3, Rake::kLeftward));
    EXPECT_TRUE(edge.ArrowEnabled(1, 3, Rake::kRightward));
}

TEST(RakeRulesTest, AStrokePushesEveryPileWithAFreeCellBehindIt)
{
    Rake board;
    board.cells[5][1] = 1; // up, free behind
    board.cells[5][3] = 2; // down, a wall behind: stays
    board.cells[5][4] = Rake::kWall;
    board.cells[4][2] = 3;          // left, free behind
    board.cells[6][2] = 4;          // right, onto the cloth
    board.cells[7][2] = Rake::kCloth;
    const RakeArrows arrows = board.Arrows(5, 2);
    EXPECT_EQ(arrows, (RakeArrows{true, false, true, true}));
    const std::vector<Rake::SPush> pushes = board.Stroke(5, 2, arrows);
    ASSERT_EQ(pushes.size(), 3u);
    EXPECT_EQ(pushes[0].direction, Rake::kUp);
    EXPECT_EQ(pushes[0].value, 1);
    EXPECT_EQ(pushes[0].toY, 0);
    EXPECT_FALSE(pushes[0].onCloth);
    EXPECT_EQ(pushes[1].direction, Rake::kLeftward);
    EXPECT_EQ(pushes[1].toX, 3);
    EXPECT_EQ(pushes[2].direction, Rake::kRightward);
    EXPECT_TRUE(pushes[2].onCloth);
    EXPECT_EQ(pushes[2].toX, 7);
    EXPECT_EQ(board.At(5, 0), 1);
    EXPECT_EQ(board.At(5, 1), 0);
    EXPECT_EQ(board.At(5, 3), 2);
    EXPECT_EQ(board.At(3, 2), 3);
    EXPECT_EQ(board.At(4, 2), 0);
    EXPECT_EQ(board.At(6, 2), 0);
    EXPECT_EQ(board.At(7, 2), Rake::kCloth);
    EXPECT_EQ(board.PilesLeft(), 3);
    // Clicked again with the arrows the rake showed before: the neighbours are free now and nothing moves.
    EXPECT_TRUE(board.Stroke(5, 2, arrows).empty());
    EXPECT_EQ(board.PilesLeft(), 3);
}

TEST(RakeRulesTest, TheClothTakesPilesOneAfterAnother)
{
    Rake board;
    board.cells[6][5] = Rake::kCloth;
    board.cells[6][4] = 1;
    board.cells[6][2] = 2;
    // The first lands and the second is pushed away from the rake in the same stroke; then it comes down.
    const struct
    {
        int32_t y;
        size_t pushes;
        int32_t left;
    } strokes[] = {{3, 2, 1}, {0, 1, 1}, {1, 1, 1}, {2, 1, 1}, {3, 1, 0}};
    for (const auto& s : strokes)
    {
        EXPECT_EQ(board.Stroke(6, s.y, board.Arrows(6, s.y)).size(), s.pushes) << s.y;
        EXPECT_EQ(board.PilesLeft(), s.left) << s.y;
        EXPECT_EQ(board.At(6, 5), Rake::kCloth);
    }
}

TEST(RakeRulesTest, TheKeptSolutionClearsTheBoardOnItsLastStroke)
{
    Rake board;
    board.Reset();
    for (size_t i = 0; i < kRakeSolution.size(); ++i)
    {
        const SRakeStroke s = kRakeSolution[i];
        // The rake can stand only on an empty cell.
        ASSERT_EQ(board.At(s.x, s.y), Rake::kEmpty) << "stroke " << i;
        ASSERT_FALSE(board.Stroke(s.x, s.y, board.Arrows(s.x, s.y)).empty()) << "stroke " << i;
        ASSERT_EQ(board.PilesLeft() == 0, i + 1 == kRakeSolution.size()) << "stroke " << i;
    }
}

} // namespace
