#pragma once
// The rules of the eight pieces of back 9 on nine cells joined by paths, without a scene: the joins, the start, a
// slide of a piece into the empty cell it is joined to, and the win (every piece on its own cell, the ninth cell, the
// one joined to four, empty). Cells and pieces are indices from 0 (the scene's names count from 1). The scene drives
// it; tables and a search test it. Any thread; plain values.

#include <array>
#include <cstdint>
#include <vector>

struct SNineCellGraph
{
    static constexpr int32_t kCells = 9;
    static constexpr int32_t kPieces = 8;
    // The cell left empty when solved.
    static constexpr int32_t kHub = 8;
    // Each cell's joined cells, in the order they are searched for the empty one.
    static const std::array<std::vector<int32_t>, kCells> kJoins;
    // The piece on each cell at the start, -1 for the empty one.
    static constexpr std::array<int32_t, kCells> kStart = {3, 7, -1, 0, 1, 6, 4, 2, 5};

    std::array<int32_t, kCells> pieces = kStart;

    void Reset() { pieces = kStart; }
    // Every piece on its own cell, the hub empty.
    void Solve();
    bool IsSolved() const;
    int32_t EmptyCell() const;
    // The empty cell joined to `cell`, -1 when none (or when `cell` is itself empty).
    int32_t EmptyNeighbour(int32_t cell) const;
    // The goal piece of a cell: its own index, -1 for the hub.
    static int32_t GoalOf(int32_t cell) { return cell == kHub ? -1 : cell; }
    // Moves the piece of `from` into the empty `to`.
    void Slide(int32_t from, int32_t to);
};
