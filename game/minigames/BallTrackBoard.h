#pragma once
// The rules of the ball track of back 6, without a scene: 16 square chips on 5 x 4 cells (four cells stay empty),
// each a plain block, a straight or a quarter bend, some fixed. A movable chip slides into an empty neighbour; after
// every slide the track is traced from the chip where the ball enters the board to the chip beside its hole, and a
// complete track gives the ball its route: the lead-in, the chips' track points, the lead-out. Three layouts
// (levels 0 to 2). Sides are numbered 0 left (-x), 1 top (+z), 2 right (+x), 3 bottom (-z); row 0 is the top row. A
// drag's direction is the side the chip leaves through. The scene drives it; tables test it. Any thread; plain values.

#include <array>
#include <cstdint>
#include <vector>

#include "objects/GeometryMath.h"

struct SBallTrackBoard
{
    static constexpr int32_t kColumns = 5;
    static constexpr int32_t kRows = 4;
    static constexpr int32_t kChips = 16;
    static constexpr int32_t kLevels = 3;
    static constexpr int32_t kLeft = 0;
    static constexpr int32_t kTop = 1;
    static constexpr int32_t kRight = 2;
    static constexpr int32_t kBottom = 3;
    static constexpr int32_t kBlock = 0;
    static constexpr int32_t kStraight = 1;
    static constexpr int32_t kBend = 2;
    // A drag picks its direction once the cursor is farther than this from where it was pressed.
    static constexpr float kDragThreshold = 40.0f;

    // One chip of a level's layout.
    struct SChipLayout
    {
        int32_t kind = kBlock;
        int32_t sideA = 0;
        int32_t sideB = 0;
        bool fixed = false;
        int32_t column = 0;
        int32_t row = 0;
    };
    using Layout = std::array<SChipLayout, kChips>;
    static const std::array<Layout, kLevels> kLayouts;

    // What differs between the levels besides the layout.
    struct SLevelInfo
    {
        // The chip where the ball enters, its side facing the ball; the chip beside the hole, its side facing it.
        int32_t entryColumn;
        int32_t entryRow;
        int32_t entrySide;
        int32_t exitColumn;
        int32_t exitRow;
        int32_t exitSide;
        qorgame::Vec3f ballPlace;
        qorgame::Vec3f entryStart;
        std::array<qorgame::Vec3f, 2> leadIn;
        std::array<qorgame::Vec3f, 3> leadOut;
        qorgame::Vec3f skipTarget;
    };
    static const std::array<SLevelInfo, kLevels> kLevelInfo;

    // A chip as it stands: its layout entry with its present cell, and whether it may be taken now.
    struct SChip : SChipLayout
    {
        bool movable = false;
    };

    int32_t level = 0;
    std::array<SChip, kChips> chips{};

    // The level's kinds, sides and fixed flags with every chip on its start cell, movable flags computed.
    void Reset(int32_t newLevel);
    // Every chip back on its level's start cell (kinds and sides kept), movable flags computed.
    void PlaceAtStart();
    // The chip on the cell, -1 when it is empty or off the board.
    int32_t ChipAt(int32_t column, int32_t row) const;
    static bool OnBoard(int32_t column, int32_t row);
    // A chip is movable when it is not fixed and an empty cell is a step away.
    void UpdateMovable();
    // The side of a drag by (dx, dz): -1 while it is 40 units long or less, or for the one angle that has none.
    static int32_t DragSide(float dx, float dz);
    // The cell beside (column, row) through the side.
    static void Neighbour(int32_t side, int32_t& column, int32_t& row);
    static int32_t Opposite(int32_t side) { return (side + 2) % 4; }
    // Whether the chip may slide through that side now: a movable chip, the cell on the board and empty. Fills the
    // target cell.
    bool CanSlide(int32_t chip, int32_t side, int32_t& column, int32_t& row) const;
    // Moves the chip to the cell and recomputes the movable flags.
    void Slide(int32_t chip, int32_t column, int32_t row);

    // Passing a chip of that kind and sides entered through `entry`: false for a block, a straight entered from the
    // side or a chip without the entry side; else true with the side it leaves through.
    static bool Pass(int32_t kind, int32_t sideA, int32_t sideB, int32_t entry, int32_t& exit);
    // Traces the track from the level's entry chip: true with the chips in order (entry first, the exit chip last)
    // when it reaches the exit chip and leaves toward the hole. At most 2 x chipCount steps are walked.
    bool Trace(std::vector<int32_t>& track, int32_t chipCount = kChips) const;

    // The centre of a cell (y 0).
    static qorgame::Vec3f CellCentre(int32_t column, int32_t row);
    // The track's points through a chip of that shape on the reference cell (column 0, row 0), in order; empty for a
    // block.
    static std::vector<qorgame::Vec3f> ShapePoints(int32_t kind, int32_t sideA, int32_t sideB);
    // The models a chip of that shape loads: its top model and the one under the ball (none for a block).
    static const wchar_t* TopModel(int32_t kind, int32_t sideA, int32_t sideB, bool fixed);
    static const wchar_t* LowerModel(int32_t kind, int32_t sideA, int32_t sideB, bool fixed);

    // Appends a chip's world points to the route: from the first to the second-to-last when the route's last point
    // lies farther from the chip's last point than from its first, else all of them from the last to the first.
    static void AppendChipPoints(std::vector<qorgame::Vec3f>& route, const std::vector<qorgame::Vec3f>& points);

    // One frame of the ball's roll along the route. `segment` is the segment the ball is on, `time` its progress
    // (0 to 1); the ball is moved along it. Each segment's progress grows by dt x 7 x speed / its length; a segment
    // of length 0 is passed at once (no division by it); past the last point, by dt x 7.
    enum class ERoll
    {
        Rolling,
        // The ball reached the route's last point (the hole) in this frame.
        InHole,
        // The ball passed the last point: the roll is over.
        Done,
    };
    static ERoll Roll(const std::vector<qorgame::Vec3f>& route, float speed, float dt, int32_t& segment, float& time,
                      qorgame::Vec3f& ball);
};
