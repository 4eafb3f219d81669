#pragma once
// The rules of the plank pallets of back 4, without a scene: a staircase built in three stages (levels 0, 1, 2),
// each a pallet of 17 cells 72 units apart and a set of planks, each standing on one to four feet spread over one to
// six neighbouring cells. A plank dropped inside the row's bounds goes to the cell nearest to it (lowered so that it
// ends on the row) when its feet find free cells there; taking a plank off the pallet frees its cells, and the first
// loose plank lying near enough whose feet now fit slides in. When every cell is covered the stage ends: the finished
// planks shrink and close up, the next pallet comes into view. Pallet p at level L is pallet p seen from the stage L
// (pallet 0 the bottom one). The scene drives it; tables test it. Any thread; plain values.

#include <array>
#include <cstdint>
#include <vector>

#include "objects/GeometryMath.h"

struct SPlankPallets
{
    static constexpr int32_t kCells = 17;
    // Pallets and levels: the pallet of level L is pallet L.
    static constexpr int32_t kPallets = 3;
    static constexpr int32_t kPlanks = 22;
    static constexpr int32_t kMaxWidth = 6;
    static constexpr float kCellPitch = 72.0f;
    static constexpr float kRowX = -595.0f;
    static constexpr float kRowZ = -25.0f;
    // The row of loose planks.
    static constexpr float kHomeZ = 300.0f;
    // A drop lands on the pallet only inside these: x > kDropLeft, x < kDropRight - (width - 1) * pitch, z <
    // kDropFront.
    static constexpr float kDropLeft = -640.0f;
    static constexpr float kDropRight = 605.0f;
    static constexpr float kDropFront = 180.0f;
    // A loose plank farther than this in z from where the taken plank lay is not moved in.
    static constexpr float kRefillReach = 100.0f;
    // Slides onto a cell, units a second.
    static constexpr float kSlideSpeed = 450.0f;
    // The height of a flight's arc over its length, at the middle of the flight a quarter of this.
    static constexpr float kArc = 1.5f;

    // One plank of the table: its pallet, the numbers in its model names, its feet (bit i set: a foot on the cell i
    // beyond its first one), its width (last foot + 1) and its cell in the solution.
    struct SPlankRow
    {
        int32_t pallet = 0;
        int32_t number = 0;
        // The number its model names use (one plank shares another's models).
        int32_t modelNumber = 0;
        uint32_t feet = 0;
        int32_t width = 0;
        int32_t target = 0;
    };
    // In table order, pallet by pallet; the targets of each pallet cover its 17 cells once.
    static constexpr std::array<SPlankRow, kPlanks> kPlankTable = {{
        {0, 1, 1, 0b101, 3, 9},    {0, 2, 2, 0b1101, 4, 12},   {0, 3, 3, 0b100111, 6, 1}, {0, 4, 4, 0b10001, 5, 0},
        {0, 5, 5, 0b101, 3, 5},    {0, 6, 6, 0b1001, 4, 13},   {0, 7, 7, 0b101, 3, 8},    {1, 1, 1, 0b11, 2, 3},
        {1, 2, 2, 0b11001, 5, 5},  {1, 3, 3, 0b10001, 5, 7},   {1, 4, 4, 0b11, 2, 0},     {1, 5, 5, 0b10001, 5, 2},
        {1, 6, 6, 0b11001, 5, 12}, {1, 7, 6, 0b11001, 5, 10},  {2, 1, 1, 0b10001, 5, 0},  {2, 2, 2, 0b11, 2, 1},
        {2, 3, 3, 0b1001, 4, 11},  {2, 4, 4, 0b10101, 5, 3},   {2, 6, 6, 0b10001, 5, 9},  {2, 7, 7, 0b10101, 5, 6},
        {2, 9, 9, 0b1, 1, 16},     {2, 10, 10, 0b1001, 4, 12},
    }};
    // The x of the places in the row of loose planks, handed out to the planks in table order, round again after
    // the last.
    static constexpr std::array<float, 21> kHomeRow = {200.0f,  250.0f,  -550.0f, -200.0f, 300.0f,  -500.0f, -450.0f,
                                                       -400.0f, -350.0f, -150.0f, -100.0f, -250.0f, -300.0f, -600.0f,
                                                       100.0f,  -50.0f,  0.0f,    350.0f,  400.0f,  150.0f,  50.0f};

    // By level: the x and z scale of the background and of the stair objects.
    static constexpr std::array<float, kPallets> kBackScales = {1.1f, 1.05f, 1.0f};
    static constexpr std::array<float, kPallets> kStairScales = {1.5f, 0.75f, 0.44f};
    // [pallet][level]: where the pallet's model stands (its cell row moves with it) and its x and z scale.
    static constexpr std::array<std::array<std::array<float, 3>, kPallets>, kPallets> kPalletOffsets = {{
        {{{0.0f, 0.0f, -12.0f}, {0.0f, 0.0f, -7.0f}, {0.0f, 0.0f, -5.0f}}},
        {{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 8.0f}, {0.0f, 0.0f, 6.0f}}},
        {{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 12.0f}}},
    }};
    static constexpr std::array<std::array<float, kPallets>, kPallets> kPalletScales = {{
        {1.0f, 0.5f, 0.29f},
        {1.0f, 1.0f, 0.585f},
        {1.0f, 1.0f, 1.0f},
    }};

    // The cells of the current pallet a placed plank covers.
    std::array<bool, kCells> occupied{};

    static qorgame::Vec3f PalletOffset(int32_t pallet, int32_t level);
    // Cell k of pallet p's row at level L.
    static qorgame::Vec3f CellPoint(int32_t pallet, int32_t level, int32_t cell);
    static std::vector<qorgame::Vec3f> CellRow(int32_t pallet, int32_t level);
    // The level a visit starts at: the saved one when it could be read and is 1 or 2, else 0.
    static int32_t StartLevel(bool read, int32_t saved);
    // The place in the row of loose planks of the plank at that index of the table.
    static qorgame::Vec3f HomePoint(int32_t plank);
    // Where a plank stands in the solution seen from level L: its target cell on its pallet's row at L, the x of
    // pallet 0's targets halved at level 1 and that of pallet 1's taken by 0.6 at level 2 (the planks of a finished
    // pallet shrink to that).
    static qorgame::Vec3f TargetPoint(int32_t plank, int32_t level);
    // The size of a finished pallet's planks: 0.5 for pallet 0, 0.6 for pallet 1 (and for a plank of pallet 2,
    // which never finishes into view).
    static float FinishedScale(int32_t pallet);
    // The closed-up row of the pallet finished at level L (0 or 1): cell k at x0 + k * pitch * scale, where the
    // finished planks end their change of stage.
    static qorgame::Vec3f ClosedUpPoint(int32_t level, int32_t cell, float scale);
    // The scale at which pallet j starts its change of stage from level L: its table scale, but the pallet coming
    // into view (j = L + 1) starts as large as it would look over the pallet below it.
    static float StageStartScale(int32_t pallet, int32_t level);

    // The index of the first point of the row nearest to p, in x and z; -1 for an empty row.
    static int32_t NearestCell(const std::vector<qorgame::Vec3f>& row, const qorgame::Vec3f& p);
    // The cell a plank of that width at p drops to: the nearest one, lowered so that the plank ends on the row.
    static int32_t DropCell(const std::vector<qorgame::Vec3f>& row, const qorgame::Vec3f& p, int32_t width);
    // The index of the first point of the row within 1 unit of p, in x and z; -1 for none.
    static int32_t CellIndexOf(const std::vector<qorgame::Vec3f>& row, const qorgame::Vec3f& p);
    static bool InSideBounds(const qorgame::Vec3f& p, int32_t width);
    static bool InDropBounds(const qorgame::Vec3f& p, int32_t width);
    // The speed (a tween's progress a second) of a slide from one point to another at kSlideSpeed, measured in x and
    // z; 0 when the two points are one, a slide that ends at once.
    static float SlideSpeed(const qorgame::Vec3f& from, const qorgame::Vec3f& to);
    // How high a flight of that length stands above its straight line at progress t.
    static float ArcLift(float t, float length);

    // Whether feet of that pattern find every cell they stand on free when the plank's first foot is on cell.
    bool FitsAt(uint32_t feet, int32_t width, int32_t cell) const;
    // Covers or frees the cells the feet stand on with the first foot on cell.
    void MarkCells(uint32_t feet, int32_t cell, bool covered);
    bool AllCovered() const;

    // A plank of the current pallet as the refill sees it.
    struct SLoosePlank
    {
        qorgame::Vec3f position;
        uint32_t feet = 0;
        int32_t width = 0;
        bool loose = true;
    };
    // Which plank (index into planks) slides into the cells freed by a plank taken at takenAt: the first loose one
    // within kRefillReach in z, inside the side bounds, whose drop cell fits; -1 for none. Its drop cell goes to cell.
    int32_t RefillChoice(const std::vector<SLoosePlank>& planks, const qorgame::Vec3f& takenAt,
                         const std::vector<qorgame::Vec3f>& row, int32_t& cell) const;
};
