#pragma once
// The rules of the jointed bodies of region 9 of back 30, without a scene: four chains of 4, 6, 6 and 5 segments
// (a head at each end) on a grid of 12 columns by 6 rows among fixed blocks. A head moves one cell into a free
// neighbouring cell and every other segment follows into the cell of the one before it, the far end freeing its
// cell; the puzzle is solved when every one of the 21 marked cells carries a segment of some body. Also the turn
// rules of the segments, in single-precision radians. The scene drives it; tables test it. Any thread; plain values.

#include <array>
#include <cstdint>
#include <vector>

struct SJointedBodiesBoard
{
    static constexpr int32_t kColumns = 12;
    static constexpr int32_t kRows = 6;
    static constexpr int32_t kCells = kColumns * kRows;
    static constexpr int32_t kBodies = 4;
    // Cell kinds.
    static constexpr int32_t kPlain = 0;
    static constexpr int32_t kMarked = 1;
    static constexpr int32_t kBlock = -1;
    static constexpr std::array<int32_t, kCells> kLayout = {
        0,  -1, 0, 0,  -1, 0,  0,  0,  0,  0,  0,  -1, //
        0,  -1, 1, 1,  1,  1,  -1, 0,  -1, 0,  0,  -1, //
        0,  0,  1, -1, -1, 1,  1,  1,  1,  -1, 0,  0,  //
        0,  0,  -1, 1, 1,  -1, 1,  -1, -1, 1,  1,  0,  //
        -1, 0,  0, 1,  1,  1,  1,  -1, 1,  1,  1,  0,  //
        -1, 0,  0, 0,  -1, 0,  0,  -1, 0,  0,  0,  -1, //
    };
    using Bodies = std::array<std::vector<int32_t>, kBodies>;
    // Each body's cells, segment 0 first.
    static const Bodies& StartCells();
    static const Bodies& SolutionCells();
    // Each body's segment angles at the start, in degrees.
    static const std::array<std::vector<float>, kBodies>& StartAnglesDegrees();

    std::array<int32_t, kCells> kind = kLayout;
    // The body whose segment stands on each cell; -1 for none.
    std::array<int32_t, kCells> occupant{};
    // Whether a segment may move onto each cell.
    std::array<bool, kCells> free{};
    Bodies bodies;

    SJointedBodiesBoard() { Reset(); }
    // The start: every cell's kind and freedom from the layout map (a skip leaves them changed), the bodies on their
    // start cells.
    void Reset();
    // The skip's picture: the bodies on their solution cells, every cell marked and carried by body 0, as the
    // scene shows it; the board is then only a picture until the next reset.
    void ShowSolution();
    // The cell next to `cell` in direction 0 (-x, column - 1), 1 (+z, row - 1), 2 (+x, column + 1) or 3 (-z,
    // row + 1); -1 beyond the grid.
    static int32_t Neighbour(int32_t cell, int32_t direction);
    // Whether `segment` is a head of the body (its first or last).
    bool IsHead(int32_t body, int32_t segment) const;
    // The free cell the head would move onto; -1 when it is off the grid, a block or taken (its own far end
    // included, which still stands there when the target is tested).
    int32_t HeadTarget(int32_t body, int32_t head, int32_t direction) const;
    // The head moves one cell and the body follows; false, and nothing changes, when HeadTarget is -1 or `head` is
    // not a head.
    bool MoveHead(int32_t body, int32_t head, int32_t direction);
    // Every marked cell carries a segment.
    bool AllMarkedCovered() const;

    // --- The segments' turns, in radians made from degrees as d × 0.0174532924 in single precision.
    static float Degrees(float degrees) { return degrees * 0.0174532924f; }
    // The angle a segment ends a move at, from its current angle and the move's direction: a segment moving along x
    // keeps 90° or 270° and otherwise turns to 270° (-x) or 90° (+x); along z it keeps 0° or 180° and otherwise
    // turns to 180° (+z) or 0° (-z). Compared exactly.
    static float TargetAngle(float current, int32_t direction);
    // The far end's angle: its neighbour's target turned by 180°, less 360° when the sum reaches 360°.
    static float FarEndAngle(float neighbourTarget);
    // The turn still to make from `angle` to `target`, taken the short way round (a half turn of +π becomes −π and
    // −π becomes +π).
    static float TurnLeft(float target, float angle);

private:
    void Place(const Bodies& cells);
};
