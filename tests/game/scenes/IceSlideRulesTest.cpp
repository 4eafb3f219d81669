// The pull directions and the sliding chips' track of region 6 of back 30, without a scene.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "scenes/BoardDirections.h"
#include "scenes/IceSlideBoard.h"
#include "support/wing/IceSlideSolution.h"

TEST(BoardDirections, APullGoesToTheNearestUnitVectorAndTiesKeepTheEarlier)
{
    struct SCase
    {
        qorgame::Vec3f pull;
        int32_t direction;
    };
    const SCase cases[] = {
        {{-30.0f, 0.0f, 2.0f}, 0},  {{1.0f, 0.0f, 25.0f}, 1},   {{21.0f, 0.0f, -3.0f}, 2},
        {{0.0f, 0.0f, -40.0f}, 3},  {{0.0f, 0.0f, 0.0f}, 0},    // no pull at all: left
        {{15.0f, 0.0f, 15.0f}, 1},  {{-15.0f, 0.0f, -15.0f}, 0}, // diagonals: the earlier of the two
        {{15.0f, 0.0f, -15.0f}, 2}, {{-15.0f, 0.0f, 15.0f}, 0},
        {{0.0f, 99.0f, -0.5f}, 3},  // y plays no part
    };
    for (const SCase& c : cases)
    {
        EXPECT_EQ(NearestDirection(c.pull), c.direction) << c.pull.x << ", " << c.pull.z;
    }
}

TEST(IceSlideRules, ChipsSlideUntilTheNextCellIsMissingOrTaken)
{
    SIceSlideBoard board;
    // Chip 5 stands on cell 3; pulled down it stops on cell 4, since chip 6 holds cell 5.
    EXPECT_EQ(board.Slide(3, 3), (std::vector<int32_t>{4}));
    EXPECT_EQ(board.cells[4], 5);
    EXPECT_EQ(board.cells[3], SIceSlideBoard::kFree);
    // Pulled right from cell 4 over the free row it stops on cell 11, which has no right link.
    EXPECT_EQ(board.Slide(4, 2), (std::vector<int32_t>{7, 8, 11}));
    EXPECT_EQ(board.CellOfChip(5), 11);

    // Blocked pulls move nothing: chip 1 on cell 1 to the left (no link), chip 6 on cell 5 to the left (chip 1's
    // cell), a free cell, a cell off the board.
    const auto before = board.cells;
    EXPECT_TRUE(board.Slide(1, 0).empty());
    EXPECT_TRUE(board.Slide(5, 0).empty());
    EXPECT_TRUE(board.Slide(4, 1).empty()) << "a free cell has no chip to slide";
    EXPECT_TRUE(board.Slide(-1, 0).empty());
    EXPECT_EQ(board.cells, before);
    EXPECT_EQ(board.NextStep(2, 3), 3) << "the free cell below";
    EXPECT_EQ(board.NextStep(2, 0), -1) << "no link";
    EXPECT_EQ(board.NextStep(5, 0), -1) << "taken";

    board.Reset();
    EXPECT_EQ(board.cells, SIceSlideBoard::kStart);
}

TEST(IceSlideRules, TheShortestSolutionWinsAtItsLastSlideOnly)
{
    // The shortest solution (IceSlideSolution.h).
    const auto& slides = kIceSlideSolution;
    SIceSlideBoard board;
    EXPECT_FALSE(board.IsSolved());
    size_t made = 0;
    for (const auto& [cell, direction] : slides)
    {
        ASSERT_FALSE(board.Slide(cell, direction).empty()) << "slide " << made << " from cell " << cell;
        ++made;
        EXPECT_EQ(board.IsSolved(), made == std::size(slides)) << "after slide " << made;
    }
    EXPECT_EQ(board.cells, SIceSlideBoard::kSolution);
}
