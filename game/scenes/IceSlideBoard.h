#pragma once
// The rules of the sliding chips of region 6 of back 30, without a scene: eight chips on a track of sixteen cells
// joined by links; a chip pulled in a direction slides cell by cell along the links until the next cell is missing
// or taken; solved when every cell holds the chip of the solution layout. The scene drives it a step at a time (it
// animates each step); tables test it. Any thread; plain values.

#include <array>
#include <cstdint>
#include <vector>

struct SIceSlideBoard
{
    static constexpr int32_t kCells = 16;
    static constexpr int32_t kChips = 8;
    static constexpr int32_t kFree = -1;
    // Each cell's neighbour to the left, up, right and down (the pull directions 0 to 3); -1 for none.
    static constexpr std::array<std::array<int32_t, 4>, kCells> kLinks = {{
        {-1, -1, 3, -1}, {-1, -1, 5, -1}, {-1, -1, -1, 3}, {0, 2, -1, 4},
        {-1, 3, 7, 5},   {1, 4, -1, 6},   {-1, 5, -1, -1}, {4, -1, 8, -1},
        {7, -1, 11, -1}, {-1, -1, -1, 10}, {-1, 9, 14, 11}, {8, 10, -1, 12},
        {-1, 11, 15, 13}, {-1, 12, -1, -1}, {10, -1, -1, -1}, {12, -1, -1, -1},
    }};
    // The chip on each cell (-1 free): at every reset, and the solution (where the board is built and the skip ends).
    static constexpr std::array<int32_t, kCells> kStart = {3, 1, 0, 5, -1, 6, 2, -1, -1, 4, -1, -1, -1, -1, -1, 7};
    static constexpr std::array<int32_t, kCells> kSolution = {0, 2, 1, -1, -1, -1, 3, -1, -1, 5, -1, -1, -1, 7, 4, 6};

    std::array<int32_t, kCells> cells = kStart;

    void Reset() { cells = kStart; }
    // The cell holding the chip; -1 when none does.
    int32_t CellOfChip(int32_t chip) const;
    // The cell a chip on `cell` steps to in `direction`: the linked cell when there is one and it is free, else -1.
    int32_t NextStep(int32_t cell, int32_t direction) const;
    // One step: the chip on `from` moves onto the free cell `to` (the cells exchange their values).
    void Step(int32_t from, int32_t to);
    // A whole slide of the chip on `cell` in `direction`, step by step: the cells it stands on after each step
    // (empty when it cannot move). The board ends with the chip on the last of them.
    std::vector<int32_t> Slide(int32_t cell, int32_t direction);
    // Every cell holds the chip of the solution, free cells included.
    bool IsSolved() const { return cells == kSolution; }
};
