#pragma once
// The rules of the butterflies of back 7, without a scene: four butterflies on a board of 11 columns by 7 rows, each
// facing one of the four board directions. A click moves the clicked butterfly one cell forward and pushes the
// unbroken line of butterflies ahead of it; the move is refused when a butterfly of that line stands on the edge it
// faces. A butterfly that lands on one of the four middle-of-edge cells turns around. Solved when every butterfly
// stands on its own target cell. Butterflies are counted from 0 here (butterfly 0 is the scene's number 1).
// The scene drives it; tables and searches test it. Any thread; plain values.

#include <array>
#include <cstdint>

struct SButterflyCell
{
    int32_t column = 0;
    int32_t row = 0;
    bool operator==(const SButterflyCell& other) const { return column == other.column && row == other.row; }
    bool operator!=(const SButterflyCell& other) const { return !(*this == other); }
};

struct SButterflyBoard
{
    static constexpr int32_t kButterflies = 4;
    static constexpr int32_t kColumns = 11;
    static constexpr int32_t kRows = 7;
    // Cell centres in the scene's XZ plane: x of column 0, z of row 0 (the row of the greatest z), and the steps.
    static constexpr float kOriginX = -431.0F;
    static constexpr float kOriginZ = 316.0F;
    static constexpr float kColumnStep = 85.1F;
    static constexpr float kRowStep = 85.0F;
    // Directions: 0 toward higher columns, 1 toward lower rows, 2 toward lower columns, 3 toward higher rows.
    static constexpr std::array<int32_t, kButterflies> kStartDirections = {2, 1, 3, 2};
    static constexpr std::array<SButterflyCell, kButterflies> kStartCells = {{{8, 2}, {7, 5}, {7, 1}, {8, 4}}};
    static constexpr std::array<SButterflyCell, kButterflies> kTargetCells = {{{5, 2}, {5, 5}, {5, 4}, {5, 3}}};
    static constexpr std::array<SButterflyCell, 4> kTurnCells = {{{5, 0}, {5, 6}, {0, 3}, {10, 3}}};

    std::array<SButterflyCell, kButterflies> cells = kStartCells;
    std::array<int32_t, kButterflies> directions = kStartDirections;

    // The start placement.
    void Reset();
    // The butterfly standing on the cell, or -1.
    int32_t At(const SButterflyCell& cell) const;
    // Moves the butterfly and the unbroken line ahead of it one cell in its direction. Returns false, changing
    // nothing, when a butterfly of the line faces the board edge. On success `line` (when given) receives the moved
    // butterflies in line order and their count, and `turning` the last of them that now stands on a turn cell
    // (-1 for none); the turn itself is left to TurnAround, which the scene calls when its turn tween ends.
    bool Push(int32_t butterfly, std::array<int32_t, kButterflies>* line = nullptr, int32_t* lineLength = nullptr,
              int32_t* turning = nullptr);
    // Reverses the butterfly's direction (3 and 1, 0 and 2).
    void TurnAround(int32_t butterfly);
    // A click as the player sees it: the push followed by the turn it causes. False when refused.
    bool Click(int32_t butterfly);
    bool IsSolved() const;

    static bool IsTurnCell(const SButterflyCell& cell);
    static SButterflyCell Step(const SButterflyCell& cell, int32_t direction);
    static int32_t Opposite(int32_t direction) { return (direction + 2) % 4; }
    // The centre of a cell in scene units (y is 0).
    static float CellX(int32_t column) { return kOriginX + kColumnStep * static_cast<float>(column); }
    static float CellZ(int32_t row) { return kOriginZ - kRowStep * static_cast<float>(row); }
};
