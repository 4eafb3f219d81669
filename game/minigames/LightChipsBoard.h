#pragma once
// The rules of the light chips of back 36, without a scene: 28 hexagonal chips, each carrying lines on some of its
// six sides, turned a sixth at a time; light enters at two gates and runs from chip to chip where lines face each
// other. Side j of a chip points at 120 - 60·j degrees about Y; a beam joins side m of a chip with side (m + 3) mod 6
// of its neighbour and bears one index on both. Beams 0 and 1 come from the gates into chips 11 and 16; six beams
// lead from the chips round the hole into the crystal, which ends light. The tracing works pass by pass from the
// start chips, opening the beams it crosses and marking the dead ends (a beam that meets a blank side or the crystal)
// and the sides where light is blocked; the puzzle is solved when every chip is lit and no beam is a dead end.
// The scene drives it and draws from it; tables test it. Any thread; plain values.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

struct SLightChipsBoard
{
    static constexpr int32_t kChips = 28;
    static constexpr int32_t kBeams = 70;
    static constexpr int32_t kSides = 6;
    static constexpr int32_t kPassLimit = 1000;
    // The gate beams and the chips they enter, with the sides they enter by.
    static constexpr int32_t kGateBeams = 2;
    static constexpr std::array<int32_t, kGateBeams> kStartChips = {11, 16};
    static constexpr std::array<int32_t, kGateBeams> kGateSides = {5, 2};
    // The target of a beam that runs into the crystal, and of one not traced.
    static constexpr int32_t kCrystal = -2;
    static constexpr int32_t kNone = -1;

    struct SChipRow
    {
        // The number of its click zone ("tm_e8b36_mg_fishka_%.1d").
        int32_t zone;
        std::array<int32_t, kSides> neighbours;
        std::array<int32_t, kSides> beams;
        // Bit j: side j carries a line in the solved position.
        uint8_t solvedLines;
    };
    static const std::array<SChipRow, kChips> kTable;
    // The chips a running board's reset turns, in order.
    static constexpr std::array<int32_t, 13> kScramble = {6, 12, 12, 11, 14, 24, 5, 8, 1, 1, 3, 9, 22};

    // The angle of side j in radians (120° - 60°·j), as a side marker is turned.
    static float SideAngle(int32_t side);
    // The lines one turn (+60°) moves: new side j takes the old side j + 1, side 5 the old side 0.
    static uint8_t TurnedLines(uint8_t lines);
    static bool Has(uint8_t sides, int32_t side) { return ((sides >> side) & 1) != 0; }

    // Every chip in the solved position, nothing traced, every list empty (the previous tracing too).
    void Reset();
    // The scramble list's turns, at once.
    void Scramble();
    void TurnChip(int32_t chip) { lines[static_cast<size_t>(chip)] = TurnedLines(lines[static_cast<size_t>(chip)]); }
    // Clears the blocked sides, the crystal sides and the dead ends (what the skip clears before it re-traces).
    void ClearMarks();
    // Traces the light from the gates. False when the spreading reached the pass limit; it then stops before its
    // ending, so the growing list and the previous tracing are left as they were.
    bool Trace();
    // Every chip lit and no dead end.
    bool IsSolved() const;
    bool IsDeadEnd(int32_t beam) const { return beam >= 0 && deadEnd[static_cast<size_t>(beam)]; }

    // Bit j of a chip: its side j carries a line now, in board directions.
    std::array<uint8_t, kChips> lines{};
    // --- The last tracing.
    std::array<bool, kChips> lit{};
    // Bit j: a side marker shows blocked light there.
    std::array<uint8_t, kChips> blocked{};
    // Bit j: the crystal's side j shows its ray.
    uint8_t crystalSides = 0;
    std::array<bool, kBeams> open{};
    std::array<bool, kBeams> deadEnd{};
    // Where each beam opened by the spreading runs: from a chip to a chip or into the crystal (kCrystal).
    std::array<int32_t, kBeams> beamFrom{};
    std::array<int32_t, kBeams> beamTo{};
    std::vector<int32_t> deadEnds;
    // The beams lit by the last tracing (its ending moves them here), and those of them the tracing before did not
    // light: these grow, the others stand at full length at once.
    std::vector<int32_t> previous;
    std::vector<int32_t> growing;
    int32_t passes = 0;
    // Whether the spreading ran (a start chip was lit), so that the light grows and the win is tested.
    bool spread = false;

private:
    void MarkDeadEnd(int32_t beam);
    // One pass over the frontier; the chips it lights go to `next`.
    void SpreadFrom(int32_t chip, std::vector<int32_t>& next, std::vector<int32_t>& traced);
};
