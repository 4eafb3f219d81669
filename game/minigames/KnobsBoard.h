#pragma once
// The rules of the knobs and chip circles of back 10, without a scene: twelve chips in twelve slots, two circles of
// six slots and two crosses of four slots that take two slots from each circle. Part c is turned by button c: cross
// 0, cross 1 (the arrow), circle 0, circle 1. A circle steps one slot, a cross a half turn (two slots). The board
// starts scrambled by one forward step of each part and is solved when every chip stands in its own slot. The scene
// drives it; tables test it. Any thread; plain values.

#include <array>
#include <cstdint>
#include <span>

struct SKnobsBoard
{
    static constexpr int32_t kSlots = 12;
    static constexpr int32_t kParts = 4;
    static constexpr int32_t kCrosses = 2;
    // The number in "s_fishka%i" of each slot's home chip.
    static constexpr std::array<int32_t, kSlots> kChipNumbers = {1, 6, 5, 4, 3, 2, 7, 12, 11, 10, 9, 8};
    // Turn positions: a circle's six slots; a cross's four quarter turns (a step is two of them).
    static constexpr int32_t kCircleIndices = 6;
    static constexpr int32_t kCrossIndices = 4;

    static std::span<const int32_t> SlotsOf(int32_t part);
    static bool IsCross(int32_t part) { return part < kCrosses; }
    // The slot of the part's list whose chip a cross shows at its position i while turned to `index`:
    // (i - index) mod 4, kept in 0 to 3 also when i is below the index.
    static int32_t CrossSlotAt(int32_t part, int32_t position, int32_t index);

    // For each slot the chip standing in it (chip i's home is slot i).
    std::array<int32_t, kSlots> chipAt{};
    // Each part's turn position.
    std::array<int32_t, kParts> index{};

    SKnobsBoard() { Reset(); }

    // Every chip home, every part at position 0.
    void Reset();
    // The start: one forward step of circle 1, circle 0, cross 1 and cross 0, in that order.
    void Scramble();
    // The chip of s[k - 1] into s[k], the last one's into s[0]; back the reverse. The table only.
    void RotateForward(int32_t part);
    void RotateBack(int32_t part);
    // One step of the part, as its button or the scramble makes it: a circle one slot, a cross two; the turn
    // position moves with it and wraps.
    void StepForward(int32_t part);
    void StepBack(int32_t part);
    bool IsSolved() const;
    // Whether slot i holds chip i.
    bool IsHome(int32_t slot) const { return chipAt[slot] == slot; }
};
