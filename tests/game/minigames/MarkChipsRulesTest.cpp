// The chips on the marks' rules without a scene: the field's links and point sets, the shuffled start, the paths of a
// held chip, the axis chosen once, the drag along the path and never past an occupied mark, the drop on the nearest
// free mark and its tie, a click that keeps the chip, paths with nowhere to slide, the glide, the pick-up count and
// the reload, the skip; the stored move list to the win within the achievement's pick-ups, and the search behind it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "support/wing/MarkChipsSearch.h"
#include "support/wing/MarkChipsSolution.h"
#include "minigames/MarkChipsBoard.h"

namespace
{

using McBoard = SMarkChipsBoard;
using McPoint = SMarkChipsBoard::SPoint;

// Marks on a grid: rows 40, 20 and 0 units up in z (row 0 on top), columns 10 units apart in x; the column marks
// between the rows halfway.
McBoard GridMarkChipsBoard()
{
    McBoard board;
    for (int32_t k = 0; k < 21; ++k)
    {
        board.positions[k] = {10.0f * static_cast<float>(k % 7), 0.0f, 40.0f - 20.0f * static_cast<float>(k / 7)};
    }
    for (int32_t c = 0; c < 3; ++c)
    {
        board.positions[21 + c] = {10.0f + 20.0f * static_cast<float>(c), 0.0f, 30.0f};
        board.positions[24 + c] = {10.0f + 20.0f * static_cast<float>(c), 0.0f, 10.0f};
    }
    return board;
}

// The grid with only the given chips on their marks.
McBoard SparseMarkChipsBoard(const std::vector<std::pair<int32_t, int32_t>>& chipsOnMarks)
{
    McBoard board = GridMarkChipsBoard();
    board.marks.fill(-1);
    for (const auto& [chip, mark] : chipsOnMarks)
    {
        board.marks[mark] = chip;
    }
    board.start = board.marks;
    return board;
}

TEST(MarkChipsRules, FieldChipsPointSetsAndTheShuffledStart)
{
    const std::array<int32_t, McBoard::kMarks> expected = {19, -1, 10, 3,  15, 5, 11, -1, -1, 9,  -1, 14, 16, 6,
                                                           13, 4,  1,  17, 18, 7, 20, -1, 2,  12, -1, 0,  8};
    EXPECT_EQ(McBoard::StartLayout(), expected);
    const McBoard board;
    EXPECT_EQ(board.marks, expected);
    EXPECT_FALSE(board.IsSolved());
    EXPECT_EQ(board.pickUpsLeft, 175);

    struct SLinks
    {
        int32_t mark, left, right, up, down;
    };
    for (const SLinks& l : {SLinks{0, -1, 1, -1, -1}, SLinks{1, 0, 2, -1, 21}, SLinks{6, 5, -1, -1, -1},
                            SLinks{7, -1, 8, -1, -1}, SLinks{8, 7, 9, 21, 24}, SLinks{12, 11, 13, 23, 26},
                            SLinks{15, 14, 16, 24, -1}, SLinks{21, -1, -1, 1, 8}, SLinks{25, -1, -1, 10, 17},
                            SLinks{20, 19, -1, -1, -1}})
    {
        const McBoard::SNeighbours n = McBoard::Neighbours(l.mark);
        EXPECT_EQ((std::array<int32_t, 4>{n.left, n.right, n.up, n.down}),
                  (std::array<int32_t, 4>{l.left, l.right, l.up, l.down}))
            << "mark " << l.mark;
    }
    // Each point set fills its own marks, whatever the others did.
    EXPECT_EQ(McBoard::MarkOfPoint(1, 0), 0);
    EXPECT_EQ(McBoard::MarkOfPoint(2, 0), 7);
    EXPECT_EQ(McBoard::MarkOfPoint(3, 6), 20);
    EXPECT_EQ(McBoard::MarkOfPoint(4, 5), 26);
    EXPECT_EQ(McBoard::MarkOfPoint(4, 6), -1);
    EXPECT_EQ(McBoard::MarkOfPoint(5, 0), -1);
    // Chip set, number and model name index; the numbers within a set are all different.
    EXPECT_EQ((std::array<int32_t, 3>{McBoard::ChipSet(0), McBoard::ChipNumber(0), McBoard::ChipModelIndex(0)}),
              (std::array<int32_t, 3>{1, 2, 1}));
    EXPECT_EQ((std::array<int32_t, 3>{McBoard::ChipSet(13), McBoard::ChipNumber(13), McBoard::ChipModelIndex(13)}),
              (std::array<int32_t, 3>{2, 1, 7}));
    EXPECT_EQ((std::array<int32_t, 3>{McBoard::ChipSet(20), McBoard::ChipNumber(20), McBoard::ChipModelIndex(20)}),
              (std::array<int32_t, 3>{3, 1, 7}));
}

TEST(MarkChipsRules, PathsAxisDragAndDrop)
{
    // Chip 8 on mark 8 between free marks, held in by chips on marks 24 and 10.
    McBoard board = SparseMarkChipsBoard({{8, 8}, {3, 24}, {10, 10}});
    const McPoint at8 = board.positions[8];
    ASSERT_TRUE(board.PickUp(8, at8, at8));
    EXPECT_FALSE(board.PickUp(3, board.positions[24], board.positions[24]));
    EXPECT_EQ(board.columnPath, (std::vector<int32_t>{1, 21, 8}));
    EXPECT_EQ(board.rowPath, (std::vector<int32_t>{7, 8, 9}));
    EXPECT_EQ(board.marks[8], -1);
    EXPECT_EQ((std::array<float, 4>{board.minX, board.maxX, board.minZ, board.maxZ}),
              (std::array<float, 4>{0.0f, 20.0f, 20.0f, 40.0f}));

    McPoint pos{};
    // Within 10 units nothing moves and no axis is chosen.
    EXPECT_FALSE(board.Drag({at8.x + 6.0f, 0.0f, at8.z + 8.0f}, pos));
    EXPECT_EQ(board.axis, McBoard::kAxisNone);
    // Farther along x than z: the row, kept when the pointer then goes up the column.
    ASSERT_TRUE(board.Drag({at8.x + 8.0f, 0.0f, at8.z - 7.0f}, pos));
    EXPECT_EQ(board.axis, McBoard::kAxisRow);
    ASSERT_TRUE(board.Drag({15.0f, 0.0f, 60.0f}, pos));
    EXPECT_EQ(board.axis, McBoard::kAxisRow);
    EXPECT_EQ(pos, (McPoint{15.0f, 0.0f, 20.0f}));
    // Never onto or past the chip on mark 10.
    ASSERT_TRUE(board.Drag({100.0f, 0.0f, 20.0f}, pos));
    EXPECT_EQ(pos, board.positions[9]);
    ASSERT_TRUE(board.Drag({-50.0f, 0.0f, 20.0f}, pos));
    EXPECT_EQ(pos, board.positions[7]);
    // Halfway between marks 8 and 9 the earlier one of the path wins.
    EXPECT_EQ(board.Release({15.0f, 0.0f, 60.0f}, {15.0f, 0.0f, 20.0f}), 8);
    EXPECT_FALSE(board.holding);
    EXPECT_TRUE(board.rowPath.empty() && board.columnPath.empty());

    ASSERT_TRUE(board.PickUp(8, at8, at8));
    ASSERT_TRUE(board.Drag({30.0f, 0.0f, 20.0f}, pos));
    ASSERT_TRUE(board.Drag({16.0f, 0.0f, 20.0f}, pos));
    EXPECT_EQ(board.Release({16.0f, 0.0f, 20.0f}, pos), 9);
    EXPECT_EQ(board.marks[9], 8);
    EXPECT_EQ(board.marks[8], -1);

    // Up the column from mark 8: the path runs up to down, so greater z is its start.
    board = SparseMarkChipsBoard({{8, 8}, {3, 24}});
    ASSERT_TRUE(board.PickUp(8, at8, at8));
    ASSERT_TRUE(board.Drag({at8.x + 1.0f, 0.0f, 35.0f}, pos));
    EXPECT_EQ(board.axis, McBoard::kAxisColumn);
    EXPECT_EQ(pos, (McPoint{10.0f, 0.0f, 35.0f}));
    ASSERT_TRUE(board.Drag({at8.x + 1.0f, 0.0f, 41.0f}, pos));
    EXPECT_EQ(board.Release({at8.x + 1.0f, 0.0f, 41.0f}, pos), 1);
    EXPECT_EQ(board.pickUpsLeft, 174);
}

TEST(MarkChipsRules, ClickKeepsTheChipAndPathsWithNowhereToSlide)
{
    McBoard board = SparseMarkChipsBoard({{8, 8}});
    const McPoint at8 = board.positions[8];
    ASSERT_TRUE(board.PickUp(8, at8, at8));
    // Released within 5 units: still held; the next release puts it down on the nearest free mark of its path.
    EXPECT_EQ(board.Release({at8.x + 3.0f, 0.0f, at8.z + 4.0f}, at8), -1);
    EXPECT_TRUE(board.holding);
    EXPECT_EQ(board.Release({at8.x + 3.0f, 0.0f, at8.z + 4.0f}, at8), 8);
    EXPECT_FALSE(board.holding);
    EXPECT_EQ(board.Release(at8, at8), -1);
    // Released just beyond 5 units without an axis: put down at once, along the column.
    ASSERT_TRUE(board.PickUp(8, at8, at8));
    EXPECT_EQ(board.Release({at8.x + 3.0f, 0.1f, at8.z + 4.0f}, board.positions[21]), 21);

    // A chip boxed in on mark 0 can only go back to it; the pick-up counts.
    board = SparseMarkChipsBoard({{0, 0}, {1, 1}});
    ASSERT_TRUE(board.PickUp(0, board.positions[0], board.positions[0]));
    EXPECT_EQ(board.pickUpsLeft, 174);
    McPoint pos{};
    ASSERT_TRUE(board.Drag({40.0f, 0.0f, 40.0f}, pos));
    EXPECT_EQ(pos, board.positions[0]);
    EXPECT_EQ(board.Release({40.0f, 0.0f, 40.0f}, pos), 0);

    // Marks whose points never loaded all lie on one spot: the chip stays on its mark instead of dividing by zero.
    board = McBoard();
    board.marks.fill(-1);
    board.marks[8] = 8;
    ASSERT_TRUE(board.PickUp(8, {}, {}));
    ASSERT_TRUE(board.Drag({0.0f, 0.0f, 30.0f}, pos));
    EXPECT_EQ(pos, (McPoint{}));
    EXPECT_EQ(board.Release({0.0f, 0.0f, 30.0f}, pos), 1);

    // The glide's progress: a fixed speed over its length, and a glide of no length ends at once.
    EXPECT_FLOAT_EQ(McBoard::GlideStep(220.5f, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(McBoard::GlideStep(22.05f, 0.05f), 0.5f);
    EXPECT_EQ(McBoard::GlideStep(0.0f, 0.016f), 1.0f);
}

TEST(MarkChipsRules, PickUpCountReloadSkipAndWin)
{
    McBoard board = GridMarkChipsBoard();
    board.Reset();
    // Chip 19 on mark 0 picked up and put back 175 times keeps the achievement; the 176th loses it.
    const McPoint at0 = board.positions[0];
    for (int32_t n = 0; n < 176; ++n)
    {
        EXPECT_TRUE(board.EarnsAchievement()) << n;
        ASSERT_TRUE(board.PickUp(19, at0, at0));
        ASSERT_EQ(board.Release({at0.x + 6.0f, 0.0f, at0.z}, at0), 0);
    }
    EXPECT_EQ(board.pickUpsLeft, -1);
    EXPECT_FALSE(board.EarnsAchievement());
    // Moved and then reloaded: the start layout and 175 again, nothing held.
    McPoint pos{};
    ASSERT_TRUE(board.PickUp(10, board.positions[2], board.positions[2]));
    ASSERT_TRUE(board.Drag({0.0f, 0.0f, 40.0f}, pos));
    ASSERT_EQ(board.Release({0.0f, 0.0f, 40.0f}, pos), 1);
    ASSERT_TRUE(board.PickUp(3, board.positions[3], board.positions[3]));
    board.Reload();
    EXPECT_EQ(board.marks, McBoard::StartLayout());
    EXPECT_EQ(board.pickUpsLeft, 175);
    EXPECT_FALSE(board.holding);

    // The skip moves exactly the misplaced chips and ends solved.
    std::vector<int32_t> misplaced;
    for (int32_t k = 0; k < McBoard::kMarks; ++k)
    {
        if (board.marks[k] >= 0 && board.marks[k] != k)
        {
            misplaced.push_back(board.marks[k]);
        }
    }
    std::vector<int32_t> moved = board.Skip();
    std::sort(moved.begin(), moved.end());
    std::sort(misplaced.begin(), misplaced.end());
    EXPECT_EQ(moved, misplaced);
    EXPECT_TRUE(board.IsSolved());
    EXPECT_TRUE(board.Skip().empty());

    // From the solved field with two chips exchanged and one on a column mark: only those three move.
    std::swap(board.marks[4], board.marks[11]);
    std::swap(board.marks[9], board.marks[25]);
    EXPECT_FALSE(board.IsSolved());
    moved = board.Skip();
    std::sort(moved.begin(), moved.end());
    EXPECT_EQ(moved, (std::vector<int32_t>{4, 9, 11}));
    EXPECT_TRUE(board.IsSolved());
}

// One move as a player makes it: pressed on the chip, a first step of 11 units toward the target mark chooses the
// axis, then the pointer on the target and released there.
void PlayMarkChipsMove(McBoard& board, const markchips::SMove& move)
{
    const McPoint from = board.positions[move.from];
    const McPoint to = board.positions[move.to];
    ASSERT_TRUE(board.PickUp(board.marks[move.from], from, from)) << move.from;
    const float dx = to.x - from.x;
    const float dz = to.z - from.z;
    const float length = std::sqrt(dx * dx + dz * dz);
    ASSERT_GT(length, 0.0f);
    McPoint pos{};
    ASSERT_TRUE(board.Drag({from.x + 11.0f * dx / length, 0.0f, from.z + 11.0f * dz / length}, pos));
    ASSERT_TRUE(board.Drag(to, pos));
    ASSERT_EQ(board.Release(to, pos), move.to) << move.from << " -> " << move.to;
}

TEST(MarkChipsRules, StoredMovesWinWithinTheAchievementsPickUps)
{
    McBoard board = GridMarkChipsBoard();
    board.Reset();
    for (const markchips::SMove& move : markchips::kSolution)
    {
        EXPECT_FALSE(board.IsSolved());
        PlayMarkChipsMove(board, move);
        ASSERT_FALSE(HasFatalFailure());
    }
    EXPECT_TRUE(board.IsSolved());
    EXPECT_EQ(board.pickUpsLeft, 175 - static_cast<int32_t>(markchips::kSolution.size()));
    EXPECT_TRUE(board.EarnsAchievement());

    // The search on a layout two moves from the win: chip 1 up on mark 21, chip 8 below it on mark 24.
    markchips::Layout near{};
    for (int32_t k = 0; k < McBoard::kMarks; ++k)
    {
        near[k] = McBoard::HomeChip(k);
    }
    std::swap(near[1], near[21]);
    std::swap(near[8], near[24]);
    const std::vector<markchips::SMove> moves = markchips::Search(near, 2.0, 10000);
    ASSERT_EQ(moves.size(), 2u);
    board = GridMarkChipsBoard();
    board.marks = near;
    for (const markchips::SMove& move : moves)
    {
        PlayMarkChipsMove(board, move);
        ASSERT_FALSE(HasFatalFailure());
    }
    EXPECT_TRUE(board.IsSolved());
}

} // namespace
