#pragma once
// The rules of the ray chips of region 7 of back 30, without a scene: a board of 12 columns by 6 rows (cell
// c = row × 12 + column, row 0 at the top) with six chips, ten crystal blocks and ten plain blocks. Each chip sends
// rays in its fixed directions; a ray runs to the board's edge over empty cells, chips and crystal blocks, lights
// every crystal block it passes and stops at the first plain block. Chips move onto empty cells; the puzzle is
// solved when all ten crystals are lit. Also where a ray model stands between two points. The scene drives it;
// tables test it. Any thread; plain values.

#include <array>
#include <cstdint>

#include "objects/GeometryMath.h"

struct SRayChipsBoard
{
    static constexpr int32_t kColumns = 12;
    static constexpr int32_t kRows = 6;
    static constexpr int32_t kCells = kColumns * kRows;
    static constexpr int32_t kChips = 6;
    static constexpr int32_t kCrystals = 10;
    static constexpr int32_t kBlocks = 20;
    static constexpr int32_t kSegments = 13;
    // Cell kinds.
    static constexpr int32_t kEmpty = 0;
    static constexpr int32_t kChip = 1;
    static constexpr int32_t kCrystal = 2;
    static constexpr int32_t kPlain = -1;
    // The board's edges in the scene, directions 0 up (+z), 1 right (+x), 2 down (-z), 3 left (-x); the same values
    // bound the drag area.
    static constexpr float kEdgeUp = 245.0f;
    static constexpr float kEdgeRight = 380.0f;
    static constexpr float kEdgeDown = -175.0f;
    static constexpr float kEdgeLeft = -380.0f;
    // The segment of each chip's ray in each direction (up, right, down, left); -1 where the chip sends none.
    static constexpr std::array<std::array<int32_t, 4>, kChips> kChipSegments = {{
        {-1, 0, 1, 2},
        {-1, 3, 4, -1},
        {-1, 5, 6, -1},
        {-1, -1, 7, 8},
        {9, -1, -1, 10},
        {11, 12, -1, -1},
    }};

    struct SCell
    {
        int32_t kind = kEmpty;
        // The chip's index for a chip, the block's (crystals 0 to 9, plain blocks 10 to 19) for a block, else -1.
        int32_t index = -1;
        bool operator==(const SCell& other) const { return kind == other.kind && index == other.index; }
    };
    using Layout = std::array<SCell, kCells>;
    // Set by every reset, and the solution (where the pieces are placed when the board is built, and the skip).
    static const Layout& StartLayout();
    static const Layout& SolutionLayout();

    Layout cells = StartLayout();
    std::array<bool, kCrystals> lit{};
    // The plain block at which each segment's ray stops; -1 when it runs to the edge.
    std::array<int32_t, kSegments> segmentStop{};

    SRayChipsBoard() { Reset(); }
    // The start layout, the rays walked.
    void Reset();
    // The solution layout with every crystal lit (the skip).
    void ApplySolution();
    // The cell next to `cell` in `direction`; -1 beyond the board.
    static int32_t Neighbour(int32_t cell, int32_t direction);
    // Whether the chip sends a ray in the direction.
    static bool SendsRay(int32_t chip, int32_t direction);
    // Walks every chip's rays in cell order: which crystals are lit and where each ray stops.
    void UpdateRays();
    bool AllLit() const;
    bool IsFree(int32_t cell) const;
    int32_t CellOfChip(int32_t chip) const;
    // The chip on `origin` moves onto the free cell `target` (the cells exchange kind and index), then the rays are
    // walked again; false, and nothing changes, when `origin` holds no chip or `target` is not free.
    bool Move(int32_t origin, int32_t target);

    // Whether a dragged chip's point lies inside the drag area (the edges excluded).
    static bool InsideDragArea(const qorgame::Vec3f& point);
    // The point of the board's edge that a ray from `start` in `direction` reaches.
    static qorgame::Vec3f EdgePoint(const qorgame::Vec3f& start, int32_t direction);

    // Where a ray model stands when stretched from `start` to `end`: at the start, turned a quarter turn about Y
    // from its course, scaled in x by the length over the model's own length. A model of length 0 (flat or
    // missing) keeps its scale: `scaled` is false then.
    struct SSegmentPose
    {
        qorgame::Vec3f position;
        qorgame::Vec3f direction;
        float scaleX = 1.0f;
        bool scaled = false;
    };
    static SSegmentPose SegmentPose(const qorgame::Vec3f& start, const qorgame::Vec3f& end, float modelLength);
};
