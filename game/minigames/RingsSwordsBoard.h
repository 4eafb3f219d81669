#pragma once
// The rules of the rings, swords and crystals of back 10, without a scene: 39 fixed places (slots) for seven
// crystals; three concentric rings (6, 12 and 12 slots) turn in whole steps and two swords (11 slots each) slide in
// whole steps, at most two either way from where they started, each carrying the crystals on its slots. Rings and
// swords share the slots where they cross (slot 32 is the crossing of both swords). The puzzle is solved when
// exactly the seven slots of the solution hold crystals, whichever crystals they are. The scene drives it; tables
// and searches test it. Any thread; plain values.

#include <array>
#include <cstdint>
#include <span>

struct SRingsSwordsBoard
{
    static constexpr int32_t kSlots = 39;
    static constexpr int32_t kCrystals = 7;
    // Rings 0 (inner), 1 and 2 (outer), then swords 0 (left) and 1 (right).
    static constexpr int32_t kRings = 3;
    static constexpr int32_t kSwords = 2;
    static constexpr int32_t kElements = kRings + kSwords;
    // How many steps a sword may move either way from its origin.
    static constexpr int32_t kSwordReach = 2;
    // The slot of each crystal at the start: crystal k on slot k for the inner ring, crystal 6 on the crossing.
    static constexpr std::array<int32_t, kCrystals> kStartSlots = {0, 1, 2, 3, 4, 5, 32};
    static constexpr std::array<int32_t, kCrystals> kSolutionSlots = {1, 2, 3, 4, 5, 8, 16};

    // The element's slots in order along it.
    static std::span<const int32_t> SlotsOf(int32_t element);
    static bool IsRing(int32_t element) { return element < kRings; }

    // For each slot the crystal on it, -1 when empty.
    std::array<int32_t, kSlots> slots{};

    SRingsSwordsBoard() { Reset(); }

    // The start table.
    void Reset();
    // One step along the element: the crystal on position i of its slot list moves to i + 1, the last to position
    // 0; backward the reverse. Only the table changes.
    void ShiftForward(int32_t element);
    void ShiftBackward(int32_t element);
    // Shifts by a signed number of steps (forward for positive).
    void Shift(int32_t element, int32_t steps);
    // Exactly the solution's slots are occupied.
    bool IsSolved() const;
    // The occupied slots as bits (bit s for slot s).
    uint64_t Occupancy() const;
};
