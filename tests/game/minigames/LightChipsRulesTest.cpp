// The light chips' rules without a scene: the board table's symmetry, a turn's move of the lines, the solved pattern
// lighting every chip, the scramble and its undoing, a dark start chip, the crystal, dead ends at shared sides, and
// a re-trace growing only the newly lit beams.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <vector>

#include "minigames/LightChipsBoard.h"

namespace
{

using LightBoard = SLightChipsBoard;

// The chip and side of every beam into the crystal.
const std::array<std::array<int32_t, 3>, 6> kLightCrystalBeams = {
    {{7, 3, 26}, {8, 4, 27}, {13, 2, 35}, {14, 5, 36}, {19, 1, 44}, {20, 0, 45}}};

LightBoard LightTracedFrom(const std::vector<std::pair<int32_t, int32_t>>& turns)
{
    LightBoard board;
    board.Reset();
    for (const auto& [chip, count] : turns)
    {
        for (int32_t k = 0; k < count; ++k)
        {
            board.TurnChip(chip);
        }
    }
    EXPECT_TRUE(board.Trace());
    return board;
}

TEST(LightChipsRules, TheTableIsSymmetricAndEveryBeamJoinsTwoSidesOrLeadsOut)
{
    std::vector<int32_t> uses(LightBoard::kBeams, 0);
    for (int32_t c = 0; c < LightBoard::kChips; ++c)
    {
        const LightBoard::SChipRow& row = LightBoard::kTable[static_cast<size_t>(c)];
        for (int32_t m = 0; m < LightBoard::kSides; ++m)
        {
            const int32_t n = row.neighbours[static_cast<size_t>(m)];
            const int32_t beam = row.beams[static_cast<size_t>(m)];
            if (beam >= 0)
            {
                ++uses[static_cast<size_t>(beam)];
            }
            if (n < 0)
            {
                continue;
            }
            const LightBoard::SChipRow& other = LightBoard::kTable[static_cast<size_t>(n)];
            EXPECT_EQ(other.neighbours[static_cast<size_t>((m + 3) % 6)], c) << c << " side " << m;
            EXPECT_EQ(other.beams[static_cast<size_t>((m + 3) % 6)], beam) << c << " side " << m;
        }
    }
    std::set<int32_t> once = {0, 1};
    for (const auto& crystal : kLightCrystalBeams)
    {
        once.insert(crystal[2]);
        EXPECT_EQ(LightBoard::kTable[static_cast<size_t>(crystal[0])].beams[static_cast<size_t>(crystal[1])], crystal[2]);
    }
    for (int32_t beam = 0; beam < LightBoard::kBeams; ++beam)
    {
        EXPECT_EQ(uses[static_cast<size_t>(beam)], once.count(beam) != 0 ? 1 : 2) << "beam " << beam;
    }
    // Zones 15 and 19 do not exist.
    EXPECT_EQ(LightBoard::kTable[13].zone, 14);
    EXPECT_EQ(LightBoard::kTable[14].zone, 16);
    EXPECT_EQ(LightBoard::kTable[17].zone, 20);
    EXPECT_EQ(LightBoard::kTable[27].zone, 30);
}

TEST(LightChipsRules, ATurnMovesEachLineOneSideOnAndSixTurnsAreTheIdentity)
{
    const struct
    {
        uint8_t before;
        uint8_t after;
    } cases[] = {{0b000010, 0b000001}, {0b000001, 0b100000}, {0b010100, 0b001010}, {0b101101, 0b110110}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(LightBoard::TurnedLines(c.before), c.after) << int(c.before);
        uint8_t lines = c.before;
        for (int32_t k = 0; k < 6; ++k)
        {
            lines = LightBoard::TurnedLines(lines);
        }
        EXPECT_EQ(lines, c.before);
    }
    EXPECT_NEAR(LightBoard::SideAngle(0), 2.0944f, 1e-4f);
    EXPECT_NEAR(LightBoard::SideAngle(2), 0.0f, 1e-6f);
    EXPECT_NEAR(LightBoard::SideAngle(5), -3.14159f, 1e-4f);
}

TEST(LightChipsRules, TheSolvedPatternLightsEveryChipTheScrambleDoesNotAndUndoingItSolvesAgain)
{
    LightBoard board = LightTracedFrom({});
    EXPECT_TRUE(std::all_of(board.lit.begin(), board.lit.end(), [](bool on) { return on; }));
    EXPECT_TRUE(board.deadEnds.empty());
    EXPECT_EQ(board.crystalSides, 0);
    EXPECT_TRUE(board.IsSolved());
    EXPECT_TRUE(board.spread);
    EXPECT_TRUE(board.open[0] && board.open[1]);
    // Every beam between two chips is lit, none into the crystal, and each grows on this first tracing.
    EXPECT_EQ(board.previous.size(), board.growing.size());
    for (const auto& crystal : kLightCrystalBeams)
    {
        EXPECT_FALSE(board.open[static_cast<size_t>(crystal[2])]);
    }

    board.Reset();
    board.Scramble();
    ASSERT_TRUE(board.Trace());
    EXPECT_FALSE(board.IsSolved());
    // Each scrambled chip turned on until its lines match again: once turned five more, twice turned four more.
    for (const int32_t chip : {6, 12, 11, 14, 24, 5, 8, 1, 3, 9, 22})
    {
        const int32_t turned = static_cast<int32_t>(std::count(LightBoard::kScramble.begin(), LightBoard::kScramble.end(), chip));
        for (int32_t k = 0; k < 6 - turned; ++k)
        {
            board.TurnChip(chip);
        }
        EXPECT_EQ(board.lines[static_cast<size_t>(chip)], LightBoard::kTable[static_cast<size_t>(chip)].solvedLines);
    }
    ASSERT_TRUE(board.Trace());
    EXPECT_TRUE(board.IsSolved());
}

TEST(LightChipsRules, AStartChipNotFacingItsGateLeavesADeadGateBeamAndBothTurnedLeaveTheBoardDark)
{
    for (size_t gate = 0; gate < 2; ++gate)
    {
        const int32_t start = LightBoard::kStartChips[gate];
        const LightBoard board = LightTracedFrom({{start, 1}});
        EXPECT_TRUE(board.IsDeadEnd(static_cast<int32_t>(gate)));
        EXPECT_TRUE(LightBoard::Has(board.blocked[static_cast<size_t>(start)], LightBoard::kGateSides[gate]));
        EXPECT_FALSE(board.IsSolved());
    }
    // Both dark: nothing spreads, nothing grows.
    const LightBoard dark = LightTracedFrom({{11, 1}, {16, 1}});
    EXPECT_FALSE(dark.spread);
    EXPECT_TRUE(std::none_of(dark.lit.begin(), dark.lit.end(), [](bool on) { return on; }));
    EXPECT_EQ(dark.deadEnds, (std::vector<int32_t>{0, 1}));
}

TEST(LightChipsRules, LightIntoTheCrystalShowsTheSideFacingItsChipAndPreventsTheWin)
{
    // A chip beside the hole turned, and any one other chip turned with it.
    int32_t hits = 0;
    for (const auto& crystal : kLightCrystalBeams)
    {
        for (int32_t turns = 1; turns < 6; ++turns)
        {
            for (int32_t other = 0; other < LightBoard::kChips; ++other)
            {
                for (int32_t otherTurns = 0; otherTurns < 6 && other != crystal[0]; ++otherTurns)
                {
                    const LightBoard board = LightTracedFrom({{crystal[0], turns}, {other, otherTurns}});
                    const int32_t beam = crystal[2];
                    if (!board.open[static_cast<size_t>(beam)])
                    {
                        continue;
                    }
                    ++hits;
                    EXPECT_TRUE(board.IsDeadEnd(beam));
                    EXPECT_EQ(board.beamTo[static_cast<size_t>(beam)], LightBoard::kCrystal);
                    EXPECT_EQ(board.beamFrom[static_cast<size_t>(beam)], crystal[0]);
                    EXPECT_EQ(__builtin_popcount(board.crystalSides), 1);
                    EXPECT_FALSE(board.IsSolved());
                    int32_t into = 0;
                    for (const auto& c : kLightCrystalBeams)
                    {
                        into += board.open[static_cast<size_t>(c[2])] ? 1 : 0;
                    }
                    if (into == 1)
                    {
                        EXPECT_EQ(board.crystalSides, 1u << ((crystal[1] + 3) % 6)) << crystal[0];
                    }
                }
            }
        }
    }
    EXPECT_GT(hits, 0);
}

TEST(LightChipsRules, EveryDeadEndBetweenTwoChipsHasALineOnOneSideOnlyAndAMarkerOnTheBlankOne)
{
    int32_t shared = 0;
    for (int32_t chip = 0; chip < LightBoard::kChips; ++chip)
    {
        for (int32_t turns = 1; turns < 6; ++turns)
        {
            const LightBoard board = LightTracedFrom({{chip, turns}});
            for (const int32_t beam : board.deadEnds)
            {
                if (beam < 2 || board.beamTo[static_cast<size_t>(beam)] == LightBoard::kCrystal)
                {
                    continue;
                }
                // Find the beam's two ends.
                std::vector<std::pair<int32_t, int32_t>> ends;
                for (int32_t c = 0; c < LightBoard::kChips; ++c)
                {
                    for (int32_t m = 0; m < 6; ++m)
                    {
                        if (LightBoard::kTable[static_cast<size_t>(c)].beams[static_cast<size_t>(m)] == beam)
                        {
                            ends.emplace_back(c, m);
                        }
                    }
                }
                ASSERT_EQ(ends.size(), 2u);
                const bool a = LightBoard::Has(board.lines[static_cast<size_t>(ends[0].first)], ends[0].second);
                const bool b = LightBoard::Has(board.lines[static_cast<size_t>(ends[1].first)], ends[1].second);
                EXPECT_NE(a, b) << "beam " << beam;
                const auto& blank = a ? ends[1] : ends[0];
                EXPECT_TRUE(LightBoard::Has(board.blocked[static_cast<size_t>(blank.first)], blank.second));
                EXPECT_FALSE(board.IsSolved());
                ++shared;
            }
        }
    }
    EXPECT_GT(shared, 0);
}

TEST(LightChipsRules, AReTraceKeepsTheBeamsLitBeforeAndGrowsOnlyTheNewOnes)
{
    LightBoard board;
    board.Reset();
    board.Scramble();
    ASSERT_TRUE(board.Trace());
    ASSERT_FALSE(board.previous.empty());
    ASSERT_TRUE(board.Trace());
    EXPECT_TRUE(board.growing.empty()) << "the same light again grows nothing";
    // The scramble undone chip by chip: each tracing grows exactly what the one before did not light.
    size_t grown = 0;
    for (const int32_t chip : {6, 12, 11, 14, 24, 5, 8, 1, 3, 9, 22})
    {
        const std::vector<int32_t> before = board.previous;
        const int32_t turned =
            static_cast<int32_t>(std::count(LightBoard::kScramble.begin(), LightBoard::kScramble.end(), chip));
        for (int32_t k = 0; k < 6 - turned; ++k)
        {
            board.TurnChip(chip);
        }
        ASSERT_TRUE(board.Trace());
        if (!board.spread)
        {
            continue;
        }
        for (const int32_t beam : board.previous)
        {
            const bool old = std::count(before.begin(), before.end(), beam) != 0;
            EXPECT_EQ(std::count(board.growing.begin(), board.growing.end(), beam), old ? 0 : 1) << beam;
        }
        grown += board.growing.size();
    }
    EXPECT_GT(grown, 0u);
    EXPECT_TRUE(board.IsSolved());
}

} // namespace
