// The rings' rules without a scene: the solved lists' sharing, four quarter turns as the identity with the
// neighbours' lists, the fixed unsolved shuffle and its undoing, and the in-place flags of shared parts.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>

#include "minigames/QuarterRingsBoard.h"

namespace
{

using RingsBoard = SQuarterRingsBoard;

// The rings (from 0) that undo the shuffle, each turned three quarters.
constexpr std::array<int32_t, 11> kRingsUndo = {1, 7, 5, 4, 3, 2, 0, 1, 4, 1, 0};

// Every shared slot holds the same part on both rings.
void ExpectSharedSlotsAgree(const RingsBoard& board)
{
    for (int32_t ring = 0; ring < RingsBoard::kRings; ++ring)
    {
        const auto& list = board.current[static_cast<size_t>(ring)];
        if (ring % 5 != 4)
        {
            EXPECT_EQ(list[2], board.current[static_cast<size_t>(ring + 1)][0]) << ring;
        }
        if (ring < 5)
        {
            EXPECT_EQ(list[3], board.current[static_cast<size_t>(ring + 5)][1]) << ring;
        }
    }
}

TEST(QuarterRingsRules, TheSolvedListsShareTheirMeetingPartsAndHold27Parts)
{
    RingsBoard board;
    board.Reset();
    ExpectSharedSlotsAgree(board);
    std::set<int32_t> parts;
    for (const auto& list : RingsBoard::kSolved)
    {
        parts.insert(list.begin(), list.end());
    }
    EXPECT_EQ(parts.size(), 27u);
    EXPECT_EQ(*parts.begin(), 0);
    EXPECT_EQ(*parts.rbegin(), 26);
    EXPECT_TRUE(board.CheckWin());
}

TEST(QuarterRingsRules, FourQuarterTurnsOfAnyRingAreTheIdentityNeighboursIncluded)
{
    for (int32_t ring = 0; ring < RingsBoard::kRings; ++ring)
    {
        RingsBoard board;
        board.Reset();
        board.Turn(ring);
        // One turn: slot s holds what slot s + 1 held, and the neighbours follow.
        const auto& home = RingsBoard::kSolved[static_cast<size_t>(ring)];
        const auto& now = board.current[static_cast<size_t>(ring)];
        EXPECT_EQ(now, (std::array<int32_t, 4>{home[1], home[2], home[3], home[0]})) << ring;
        ExpectSharedSlotsAgree(board);
        EXPECT_FALSE(board.CheckWin());
        EXPECT_FALSE(board.solved[static_cast<size_t>(ring)]);
        for (int32_t k = 0; k < 3; ++k)
        {
            board.Turn(ring);
            ExpectSharedSlotsAgree(board);
        }
        EXPECT_EQ(board.current, RingsBoard::kSolved) << ring;
        EXPECT_TRUE(board.CheckWin());
    }
}

TEST(QuarterRingsRules, TheShuffleIsFixedAndUnsolvedAndThreeQuartersOfEachTurnBackwardsUndoIt)
{
    RingsBoard a;
    RingsBoard b;
    a.Reset();
    b.Reset();
    for (const int32_t ring : RingsBoard::kShuffle)
    {
        a.Turn(ring);
        b.Turn(ring);
        EXPECT_FALSE(a.CheckWin()) << "no win on the way";
    }
    EXPECT_EQ(a.current, b.current);
    EXPECT_NE(a.current, RingsBoard::kSolved);
    ExpectSharedSlotsAgree(a);
    for (const int32_t ring : kRingsUndo)
    {
        for (int32_t k = 0; k < 3; ++k)
        {
            a.Turn(ring);
        }
    }
    EXPECT_EQ(a.current, RingsBoard::kSolved);
    EXPECT_TRUE(a.CheckWin());
}

TEST(QuarterRingsRules, ATurnTakesTheInPlaceFlagsOfItsPartsAndTheSolvedFlagsOfItsNeighbours)
{
    RingsBoard board;
    board.Reset();
    // Ring 2 (index 1) turned: its parts and the neighbours sharing them are out of place, the rest stays.
    board.Turn(1);
    EXPECT_FALSE(board.CheckWin());
    for (const int32_t part : RingsBoard::kSolved[1])
    {
        EXPECT_FALSE(board.inPlace[static_cast<size_t>(part)]) << part;
    }
    for (const int32_t ring : {0, 1, 2, 6})
    {
        EXPECT_FALSE(board.solved[static_cast<size_t>(ring)]) << ring;
    }
    for (const int32_t ring : {3, 4, 5, 7, 8, 9})
    {
        EXPECT_TRUE(board.solved[static_cast<size_t>(ring)]) << ring;
    }
    EXPECT_TRUE(board.inPlace[0]);
}

} // namespace
