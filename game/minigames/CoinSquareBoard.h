#pragma once
// The rules of the coin square, without a scene: 25 coins on a 5 x 5 board, coin c of colour c / 5 (blue, green,
// violet, orange, yellow) and value index c mod 5 (1, 2, 5, 10, 25). A coin is correct when no other coin of its row
// or of its column shares its colour or its value; the square is solved when every coin is correct, whatever the
// arrangement. At the start row r holds the coins of colour r in rising order. The stored solution, which only the
// skip shows, is the one the slots' zone names spell (the metal the colour, the number the value). Slot s lies in
// row s / 5, column s mod 5. The scene drives it; tables test it. Any thread; plain values.

#include <array>
#include <cstdint>

struct SCoinSquareBoard
{
    static constexpr int32_t kSide = 5;
    static constexpr int32_t kCoins = kSide * kSide;
    static constexpr std::array<int32_t, kSide> kValues = {1, 2, 5, 10, 25};
    // The colour words of the coin models, by colour.
    static constexpr std::array<const wchar_t*, kSide> kColourWords = {L"blue", L"green", L"violet", L"orange",
                                                                         L"yellow"};
    // The metal of a slot's zone names the colour of its solution coin, in colour order.
    static constexpr std::array<const wchar_t*, kSide> kMetals = {L"platina", L"zoloto", L"bronza", L"medj",
                                                                    L"serebro"};
    // Each slot's zone as (metal, number from 1): the metal the solution coin's colour, the number its value.
    static constexpr std::array<std::array<int32_t, 2>, kCoins> kSlotZones = {{
        {0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5},
        {4, 2}, {0, 3}, {1, 4}, {2, 5}, {3, 1},
        {3, 3}, {4, 4}, {0, 5}, {1, 1}, {2, 2},
        {2, 4}, {3, 5}, {4, 1}, {0, 2}, {1, 3},
        {1, 5}, {2, 1}, {3, 2}, {4, 3}, {0, 4},
    }};

    static constexpr int32_t ColourOf(int32_t coin) { return coin / kSide; }
    static constexpr int32_t ValueIndexOf(int32_t coin) { return coin % kSide; }
    // The coin the stored solution puts on the slot.
    static constexpr int32_t SolutionCoin(int32_t slot)
    {
        return kSlotZones[slot][0] * kSide + kSlotZones[slot][1] - 1;
    }
    // The stored solution, slot by slot.
    static std::array<int32_t, kCoins> Solution();

    // For each slot, the coin on it.
    std::array<int32_t, kCoins> slotCoins{};
    // For each coin, whether it is correct (as of the last Evaluate).
    std::array<bool, kCoins> correct{};

    SCoinSquareBoard() { Reset(); }

    // The start arrangement, evaluated.
    void Reset();
    // The coins of the two slots change places (no evaluation).
    void Swap(int32_t slotA, int32_t slotB);
    // Every coin's correctness from the arrangement.
    void Evaluate();
    // A line is correct when its five coins are.
    bool RowCorrect(int32_t row) const;
    bool ColumnCorrect(int32_t column) const;
    int32_t CorrectRows() const;
    int32_t CorrectColumns() const;
    bool IsSolved() const;
};
