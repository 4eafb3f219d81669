// The bolt lock's rules without a scene: slide ranges, which pegs may change bolt, the peg lists a drop moves, the
// drop's rounding, the stops' scale, and a breadth-first search over every position that confirms the shortest
// solution's length and its first moves.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "support/wing/BoltLockSearch.h"
#include "minigames/BoltLockBoard.h"
#include "minigames/Level_e8B1_mg.h"

namespace
{

using boltlock::Apply;
using boltlock::LegalMoves;
using boltlock::MoveName;
using SBoltLockMove = boltlock::SMove;

// The number of moves from the board to the nearest solved board; -1 when none is reachable.
int32_t MovesToSolve(const SBoltLockBoard& board)
{
    bool found = false;
    const std::vector<SBoltLockMove> path = boltlock::ShortestSolution(board, &found);
    return found ? static_cast<int32_t>(path.size()) : -1;
}

TEST(BoltLockRulesTest, SlideRangesAndPegsThatMayCross)
{
    struct Case
    {
        const char* what;
        std::vector<SBoltLockMove> before;
        std::array<std::array<int32_t, 2>, 4> ranges;
        std::array<bool, 6> mayCross;
    };
    const Case cases[] = {
        // Bolts 2 and 3 hold pegs with no neighbouring hole; peg 4 at slot 15 keeps bolt 1 at 4; bolt 4 is free.
        {"start", {}, {{{4, 4}, {0, 0}, {0, 0}, {0, 11}}}, {false, true, true, false, false, true}},
        // Bolt 4 at 0 faces peg 1 with a hole; lowered into it, peg 1 pins bolt 4, and bolt 3 keeps only peg 6,
        // which its holes at 13 and 14 let slide two slots.
        {"bolt 4 to 0",
         {{false, 3, 0}},
         {{{4, 4}, {0, 0}, {0, 0}, {0, 11}}},
         {true, true, true, false, false, false}},
        {"peg 1 lowered",
         {{false, 3, 0}, {true, 0, 0}},
         {{{4, 4}, {0, 0}, {0, 2}, {0, 0}}},
         {true, true, true, false, false, false}},
    };
    for (const Case& c : cases)
    {
        SBoltLockBoard board;
        for (const SBoltLockMove& move : c.before)
        {
            Apply(board, move);
        }
        for (int32_t bolt = 0; bolt < SBoltLockBoard::kBolts; ++bolt)
        {
            int32_t lowest = -1;
            int32_t highest = -1;
            board.SlideRange(bolt, lowest, highest);
            EXPECT_EQ(lowest, c.ranges[bolt][0]) << c.what << ", bolt " << bolt + 1;
            EXPECT_EQ(highest, c.ranges[bolt][1]) << c.what << ", bolt " << bolt + 1;
        }
        for (int32_t peg = 0; peg < SBoltLockBoard::kPegs; ++peg)
        {
            EXPECT_EQ(board.CanTakePeg(peg), c.mayCross[peg]) << c.what << ", peg " << peg + 1;
        }
    }
}

TEST(BoltLockRulesTest, PegDropsMoveThePegBetweenRows)
{
    SBoltLockBoard board;
    using Lists = std::array<std::vector<int32_t>, SBoltLockBoard::kBolts>;
    // The start: bolt 1 holds peg 4 above; bolt 2 pegs 2 and 5 above and peg 3 below; bolt 3 pegs 1 and 6 above.
    EXPECT_EQ(board.secondRowPegs, (Lists{{{3}, {1, 4}, {0, 5}, {}}}));
    EXPECT_EQ(board.firstRowPegs, (Lists{{{}, {2}, {}, {}}}));
    // Peg 2 lowered: from bolt 2's second row into bolt 3's first.
    board.PlacePeg(1, false);
    EXPECT_EQ(board.secondRowPegs[1], (std::vector<int32_t>{4}));
    EXPECT_EQ(board.firstRowPegs[2], (std::vector<int32_t>{1}));
    EXPECT_EQ(board.HolderOf(1), 2);
    // Peg 3 raised: from bolt 2's first row into bolt 1's second, after peg 4.
    board.PlacePeg(2, true);
    EXPECT_TRUE(board.firstRowPegs[1].empty());
    EXPECT_EQ(board.secondRowPegs[0], (std::vector<int32_t>{3, 2}));
    // A peg released in its own place keeps its row.
    board.PlacePeg(2, true);
    board.PlacePeg(5, true);
    EXPECT_EQ(board.secondRowPegs[0], (std::vector<int32_t>{3, 2}));
    EXPECT_EQ(board.secondRowPegs[2], (std::vector<int32_t>{0, 5}));
    board.Reset();
    EXPECT_EQ(board.positions, SBoltLockBoard::kStartPositions);
    EXPECT_EQ(board.firstRowPegs[2], (std::vector<int32_t>{}));
}

TEST(BoltLockRulesTest, DropRoundingStopScaleAndPegRelease)
{
    struct Drop
    {
        float q;
        int32_t slot;
    };
    // The last four are drops measured in slots of no real width: no int holds them, they stop where the hole search
    // stops (no number: slot 0).
    const Drop drops[] = {
        {0.0f, 0}, {2.4f, 2}, {2.5f, 3}, {2.6f, 3}, {10.51f, 11}, {11.03f, 11}, {-0.03f, 0}, {-0.5f, -1}, {-0.49f, 0},
        {-4.5e30f, -40}, {3.0e9f, 40}, {std::numeric_limits<float>::infinity(), 40},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Drop& d : drops)
    {
        EXPECT_EQ(SBoltLockBoard::DropSlot(d.q), d.slot) << d.q;
    }
    struct Stop
    {
        float distance;
        float scale;
    };
    // 0.965 at the goal, growing 0.035 every 30 units, never above 1.
    const Stop stops[] = {{0.0f, 0.965f}, {15.0f, 0.9825f}, {-15.0f, 0.9825f}, {30.0f, 1.0f}, {300.0f, 1.0f}};
    for (const Stop& s : stops)
    {
        EXPECT_NEAR(CLevel_e8B1_mg::StopScale(s.distance), s.scale, 1e-6f) << s.distance;
    }
    // A peg let go less than 15 units (half its lift of 30) above its lowered place drops there; from 15 up it rises.
    struct Release
    {
        float above;
        bool low;
    };
    const Release releases[] = {{0.0f, true}, {14.9f, true}, {15.0f, false}, {20.0f, false}, {30.0f, false}};
    for (const Release& r : releases)
    {
        EXPECT_EQ(CLevel_e8B1_mg::PegReleasedLow(-340.0f + r.above, -340.0f), r.low) << r.above;
    }
}

TEST(BoltLockRulesTest, ShortestSolutionTakesTwentyEightMoves)
{
    SBoltLockBoard board;
    EXPECT_EQ(MovesToSolve(board), 28);
    // The listed opening lies on a shortest path: each move is legal and leaves 20 moves to go.
    const SBoltLockMove opening[] = {
        {false, 3, 0}, {true, 0, 0}, {false, 2, 2}, {true, 0, 1},
        {false, 3, 4}, {true, 2, 1}, {true, 5, 0}, {false, 2, 4},
    };
    for (const SBoltLockMove& move : opening)
    {
        const std::vector<SBoltLockMove> legal = LegalMoves(board);
        const bool found = std::any_of(legal.begin(), legal.end(), [&move](const SBoltLockMove& m) {
            return m.peg == move.peg && m.index == move.index && m.to == move.to;
        });
        ASSERT_TRUE(found) << MoveName(move);
        Apply(board, move);
    }
    EXPECT_EQ(MovesToSolve(board), 20);
}

} // namespace
