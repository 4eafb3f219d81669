#pragma once
// The rules of the numeral slots of back 2, without a scene: 26 letter pieces worth 1 (I), 5 (A, the V of the
// numerals) and 10 (X) on three piles, and twelve slots that must spell I to XII. A slot's place 0 is its entry
// point; places 1 and on take letters, the numeral read from the last place back to place 1. A letter is taken from
// its pile (the lowest letter not in use), dropped into the highest free place of a slot, lifted out of the lowest
// occupied one, or sent home to the pile of its value. The scene drives it with the positions; tables test it. Any
// thread; plain values.

#include <array>
#include <cstdint>
#include <vector>

struct SNumeralSlotsBoard
{
    static constexpr int32_t kSlots = 12;
    static constexpr int32_t kLetters = 26;
    // The piles, in the order the scene tests their zones: I, A, X.
    static constexpr int32_t kPiles = 3;
    static constexpr std::array<int32_t, kPiles> kPileValues = {1, 5, 10};
    static constexpr std::array<int32_t, kPiles> kPileSizes = {17, 5, 4};
    // The longest row of required values (slot 8, VIII).
    static constexpr int32_t kMaxRow = 4;

    struct SPlace
    {
        // Letter index; -1 for a free place.
        int32_t occupant = -1;
        // 1, 5 or 10; 0 for the entry point.
        int32_t required = 0;
    };
    struct SLetter
    {
        // -1 (none), 1, 5 or 10.
        int32_t value = -1;
        bool placed = false;
        bool inUse = false;
    };

    // The required values of a slot's places 1.. (slot 1 to 12); empty out of range.
    static std::vector<int32_t> RequiredRow(int32_t slot);
    // The pile (0 I, 1 A, 2 X) of a value; -1 for another value.
    static int32_t PileOf(int32_t value);

    std::array<int32_t, kPiles> pileCounts = kPileSizes;
    std::array<SLetter, kLetters> letters{};
    // Slot N (1..12) at index N - 1; each holds its entry (place 0) and at most its row's places.
    std::array<std::vector<SPlace>, kSlots> slots{};

    // The slots for point sets of these sizes (entry included; 0 for a missing set): the entry and at most the
    // row's places, each with its required value. The slots whose set holds fewer places than their row are
    // returned (1..12), for the scene to warn about.
    std::vector<int32_t> Build(const std::array<int32_t, kSlots>& pointCounts);
    // Every letter home and out of use, every place free, the piles full; the places and required values kept.
    void Reset();

    // The lowest letter not in use from the pile, now in use with the pile's value; -1 when the pile is empty.
    int32_t Take(int32_t pile);
    // The lowest occupied place of the slot (1..), -1 when none; the highest free place, -1 when the slot is full.
    int32_t LowestOccupied(int32_t slot) const;
    int32_t HighestFree(int32_t slot) const;
    // The letter of the slot's lowest occupied place, now out of its place and not placed; -1 when none.
    int32_t Lift(int32_t slot);
    // The letter into the slot's highest free place (not yet placed: the fly-in ends that); the place, -1 when full.
    int32_t Drop(int32_t slot, int32_t letter);
    // The letter back on the pile of its value: out of use, value -1, the pile one larger.
    void SendHome(int32_t letter);
    // No place from 1 on is free (a slot without places counts as full).
    bool IsFull() const;
    // Full, and every place holds a letter of its required value.
    bool IsSolved() const;
    // The skip's assignment: the letters in index order take the places of the slots in order, each with the
    // place's required value, in use and placed; the piles empty. Letters beyond the places are left as they are.
    // The (slot, place) of each letter, -1s for a letter without a place.
    std::array<std::array<int32_t, 2>, kLetters> Solve();
};
