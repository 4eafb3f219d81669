#pragma once
// The rules of the ships and harbours, without a scene: a board of 8 x 8 positions of which 40 are water, four ships
// (red, yellow, green, violet), three loose pieces of debris and three rocks. A drag in one of four directions moves
// every ship and loose debris one cell at once, unless the edge of the water, a rock, a harbour (for debris) or a
// piece that stays stops it; a chain of pieces behind a moving one moves with it. Every ship that could step turns to
// the direction, also when a piece in front then holds it back. The puzzle is won when each ship lies in the harbour
// of its colour. Direction 0 is (x, y + 1), 1 (x - 1, y), 2 (x, y - 1), 3 (x + 1, y). The scene drives it; tables
// and a search test it. Any thread; plain values.

#include <array>
#include <cstdint>
#include <vector>

struct SShipsBoard
{
    static constexpr int32_t kSize = 8;
    static constexpr int32_t kShips = 4;
    static constexpr int32_t kDebris = 6;
    static constexpr int32_t kCells = 40;
    // The blocking passes of one move stop here.
    static constexpr int32_t kMaxPasses = 100;
    // A drag is recognised beyond this squared distance (scene units squared).
    static constexpr float kDragThreshold = 4000.0f;
    static constexpr std::array<std::array<int32_t, 2>, 4> kSteps = {{{0, 1}, {-1, 0}, {0, -1}, {1, 0}}};
    struct SCell
    {
        int32_t x = 0;
        int32_t y = 0;
        bool operator==(const SCell&) const = default;
    };
    // Ships by colour: cell and facing.
    static constexpr std::array<SCell, kShips> kShipStart = {{{5, 5}, {4, 0}, {7, 3}, {2, 5}}};
    static constexpr std::array<int32_t, kShips> kShipStartFacing = {0, 1, 2, 3};
    // The harbour of each colour.
    static constexpr std::array<SCell, kShips> kHarbours = {{{6, 3}, {2, 6}, {3, 7}, {3, 2}}};
    // Debris 0 to 2 move, 3 to 5 are rocks.
    static constexpr std::array<SCell, kDebris> kDebrisStart = {{{3, 5}, {5, 3}, {5, 4}, {3, 3}, {7, 4}, {6, 4}}};
    static constexpr std::array<bool, kDebris> kDebrisMovable = {true, true, true, false, false, false};

    // Whether the position is a water cell (off the board: false).
    static bool IsWater(int32_t x, int32_t y);
    // The number of the cell's zone ("t_%.2d"), 1 to 40; 0 without a cell.
    static int32_t ZoneNumber(int32_t x, int32_t y);
    // The direction of a drag by (dx, dz) in the scene plane, with the quadrants' borders on the axes.
    static int32_t DragDirection(float dx, float dz);

    std::array<SCell, kShips> ships = kShipStart;
    std::array<int32_t, kShips> facings = kShipStartFacing;
    std::array<SCell, kDebris> debris = kDebrisStart;

    void Reset();
    // The pieces that move one cell in the direction, in candidate order: ships as 0 to 3, debris as 4 + index.
    // Empty when nothing can move. Candidate ships turn to the direction; nothing else changes.
    std::vector<int32_t> Movers(int32_t direction);
    // Movers, then every mover stepped; the movers.
    std::vector<int32_t> Move(int32_t direction);
    bool IsHarbour(const SCell& cell) const;
    bool IsSolved() const;
};
