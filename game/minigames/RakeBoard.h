#pragma once
// The rules of the rake and leaf piles of back 20, without a scene: a board of 13 columns by 6 rows of cell values
// (0 empty, 1 to 19 a pile, 20 a wall, 71 the cloth, any other an obstacle), the cells of scene points, the four
// arrows of the rake's cell and the stroke that pushes every pile next to the rake one cell on where the cell behind
// it is free; a pile pushed onto the cloth leaves the board. The scene drives it; tables and a kept solution test it.
// Any thread; plain values.

#include <array>
#include <cstdint>
#include <vector>

#include "objects/GeometryMath.h"

struct SRakeBoard
{
    static constexpr int32_t kCols = 13;
    static constexpr int32_t kRows = 6;
    static constexpr float kCellSize = 98.0f;
    // The board's top left corner in the scene plane and its far bounds (a smaller row lies higher: larger z).
    static constexpr float kLeft = -636.0f;
    static constexpr float kTop = 354.0f;
    static constexpr float kRight = kLeft + kCellSize * kCols;
    static constexpr float kBottom = kTop - kCellSize * kRows;
    static constexpr int32_t kEmpty = 0;
    static constexpr int32_t kWall = 20;
    static constexpr int32_t kCloth = 71;
    // The rake's cell when it has none.
    static constexpr int32_t kNoCell = -100;

    // The arrows and stroke directions, in the order they are evaluated and pushed.
    enum EDirection : int32_t
    {
        kUp,
        kDown,
        kLeftward,
        kRightward,
        kDirections,
    };
    static constexpr std::array<int32_t, kDirections> kStepX = {0, 0, -1, 1};
    static constexpr std::array<int32_t, kDirections> kStepY = {-1, 1, 0, 0};

    // Indexed [x][y].
    using Cells = std::array<std::array<int32_t, kRows>, kCols>;
    static const Cells kStart;

    // One pile a stroke moves: from the rake's neighbour one cell on; onto the cloth when the cell it reaches is it.
    struct SPush
    {
        int32_t direction;
        int32_t fromX;
        int32_t fromY;
        int32_t toX;
        int32_t toY;
        int32_t value;
        bool onCloth;
    };

    Cells cells{};

    void Reset() { cells = kStart; }
    static bool OnBoard(int32_t x, int32_t y) { return x >= 0 && x < kCols && y >= 0 && y < kRows; }
    static bool IsPile(int32_t value) { return value >= 1 && value <= 19; }
    // The value of a cell; a wall's off the board.
    int32_t At(int32_t x, int32_t y) const;
    // On the board and empty or the cloth.
    bool IsFree(int32_t x, int32_t y) const;
    // The centre of a cell in the scene plane (y = 0).
    static qorgame::Vec3f CellCentre(int32_t x, int32_t y);
    // The cell under a scene point: false outside the board's open rectangle; truncated toward zero inside it.
    static bool CellAt(const qorgame::Vec3f& point, int32_t& x, int32_t& y);
    // The arrow of a direction from the rake's cell: the neighbour is free, or it holds a pile and the cell behind it
    // is free. None from the no-cell.
    bool ArrowEnabled(int32_t x, int32_t y, int32_t direction) const;
    std::array<bool, kDirections> Arrows(int32_t x, int32_t y) const;
    // The stroke from the rake's cell with the arrows shown there: every enabled direction whose neighbour is not
    // free pushes that pile, the board updated; the pushes in direction order (none when nothing moves).
    std::vector<SPush> Stroke(int32_t x, int32_t y, const std::array<bool, kDirections>& arrows);
    // The piles still on the board.
    int32_t PilesLeft() const;
};
