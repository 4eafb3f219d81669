// The numeral slots' rules without a scene: the rows spell I to XII with exactly the piles' letters; the take order
// and an empty pile; lift lowest, fill highest, a full slot; home by value; a full board with one wrong letter; the
// skip's assignment; short and long point sets.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "minigames/NumeralSlotsBoard.h"

namespace
{
using NumeralBoard = SNumeralSlotsBoard;

// Every set holding the entry and its row exactly.
std::array<int32_t, NumeralBoard::kSlots> ExactCounts()
{
    std::array<int32_t, NumeralBoard::kSlots> counts{};
    for (int32_t slot = 1; slot <= NumeralBoard::kSlots; ++slot)
    {
        counts[static_cast<size_t>(slot - 1)] = static_cast<int32_t>(NumeralBoard::RequiredRow(slot).size()) + 1;
    }
    return counts;
}

// The numeral a row spells, read from the last place back to place 1.
std::string Spell(const std::vector<int32_t>& row)
{
    std::string numeral;
    for (auto it = row.rbegin(); it != row.rend(); ++it)
    {
        numeral += *it == 1 ? "I" : *it == 5 ? "V" : "X";
    }
    return numeral;
}
} // namespace

TEST(NumeralSlotsRules, TheRowsSpellOneToTwelveWithExactlyThePilesLetters)
{
    const char* const numerals[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};
    std::array<int32_t, NumeralBoard::kPiles> needed{};
    for (int32_t slot = 1; slot <= NumeralBoard::kSlots; ++slot)
    {
        const std::vector<int32_t> row = NumeralBoard::RequiredRow(slot);
        EXPECT_EQ(Spell(row), numerals[slot - 1]) << slot;
        for (const int32_t value : row)
        {
            ++needed[static_cast<size_t>(NumeralBoard::PileOf(value))];
        }
    }
    EXPECT_EQ(needed, NumeralBoard::kPileSizes);
    EXPECT_TRUE(NumeralBoard::RequiredRow(0).empty());
    EXPECT_TRUE(NumeralBoard::RequiredRow(13).empty());
    EXPECT_EQ(NumeralBoard::PileOf(7), -1);
}

TEST(NumeralSlotsRules, TakeLiftFillAndSendHome)
{
    NumeralBoard board;
    EXPECT_TRUE(board.Build(ExactCounts()).empty());
    // Takes go to the lowest letter not in use; an empty pile gives nothing.
    for (int32_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(board.Take(2), i);
    }
    EXPECT_EQ(board.Take(2), -1);
    EXPECT_EQ(board.pileCounts[2], 0);
    EXPECT_EQ(board.letters[3].value, 10);
    // Slot 3 (III): drops fill the highest free place first; a full slot takes nothing.
    EXPECT_EQ(board.Drop(3, 0), 3);
    EXPECT_EQ(board.Drop(3, 1), 2);
    EXPECT_EQ(board.Drop(3, 2), 1);
    EXPECT_EQ(board.HighestFree(3), -1);
    EXPECT_EQ(board.Drop(3, 3), -1);
    // Lifts take the lowest occupied place.
    EXPECT_EQ(board.LowestOccupied(3), 1);
    EXPECT_EQ(board.Lift(3), 2);
    EXPECT_EQ(board.LowestOccupied(3), 2);
    EXPECT_EQ(board.Lift(5), -1) << "an empty slot";
    // Home to the pile of its own value.
    board.SendHome(2);
    EXPECT_EQ(board.pileCounts[2], 1);
    EXPECT_FALSE(board.letters[2].inUse);
    EXPECT_EQ(board.letters[2].value, -1);
    EXPECT_EQ(board.Take(0), 2) << "the freed letter is the lowest again";
    EXPECT_EQ(board.letters[2].value, 1);
    int32_t inUse = 0;
    for (const NumeralBoard::SLetter& letter : board.letters)
    {
        inUse += letter.inUse ? 1 : 0;
    }
    EXPECT_EQ(inUse + board.pileCounts[0] + board.pileCounts[1] + board.pileCounts[2], NumeralBoard::kLetters);
    board.Reset();
    EXPECT_EQ(board.pileCounts, NumeralBoard::kPileSizes);
    EXPECT_EQ(board.LowestOccupied(3), -1);
    EXPECT_EQ(board.slots[2].size(), 4u);
}

TEST(NumeralSlotsRules, AFullBoardWithOneWrongLetterDoesNotWinAndTheSkipSolves)
{
    NumeralBoard board;
    board.Build(ExactCounts());
    board.Solve();
    EXPECT_TRUE(board.IsSolved());
    EXPECT_EQ(board.pileCounts, (std::array<int32_t, 3>{0, 0, 0}));
    // V where the I of IV's place 2 belongs (slot 4): full, not solved.
    const int32_t letter = board.slots[3][2].occupant;
    ASSERT_GE(letter, 0);
    board.letters[static_cast<size_t>(letter)].value = 5;
    EXPECT_TRUE(board.IsFull());
    EXPECT_FALSE(board.IsSolved());
    // One free place: not full.
    board.Solve();
    board.Lift(12);
    EXPECT_FALSE(board.IsFull());
}

TEST(NumeralSlotsRules, ShortAndLongPointSets)
{
    struct SCase
    {
        int32_t slot;
        int32_t points;
        size_t places;
        bool reportedShort;
    };
    for (const SCase& c : {SCase{8, 5, 5, false}, SCase{8, 9, 5, false}, SCase{8, 3, 3, true}, SCase{8, 0, 0, true},
                           SCase{1, 1, 1, true}, SCase{12, 4, 4, false}})
    {
        std::array<int32_t, NumeralBoard::kSlots> counts = ExactCounts();
        counts[static_cast<size_t>(c.slot - 1)] = c.points;
        NumeralBoard board;
        const std::vector<int32_t> shortSlots = board.Build(counts);
        EXPECT_EQ(board.slots[static_cast<size_t>(c.slot - 1)].size(), c.places) << c.slot << " " << c.points;
        EXPECT_EQ(shortSlots, c.reportedShort ? std::vector<int32_t>{c.slot} : std::vector<int32_t>{})
            << c.slot << " " << c.points;
        // The skip places only the letters that have a place; the others wait on their piles, and the board,
        // short or not, is solved.
        const auto where = board.Solve();
        int32_t placed = 0;
        for (const auto& w : where)
        {
            placed += w[0] > 0 ? 1 : 0;
        }
        const int32_t missing = c.reportedShort ? static_cast<int32_t>(NumeralBoard::RequiredRow(c.slot).size()) -
                                                      std::max(c.points - 1, 0)
                                                : 0;
        EXPECT_EQ(placed, NumeralBoard::kLetters - missing) << c.slot << " " << c.points;
        EXPECT_EQ(board.pileCounts[0] + board.pileCounts[1] + board.pileCounts[2], missing);
        EXPECT_TRUE(board.IsSolved());
    }
}
