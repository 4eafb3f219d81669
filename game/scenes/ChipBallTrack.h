#pragma once
// The rules of the chip board and its ball run in hidden-object region 6 of back 15, apart from the scene: the fixed
// 5 x 5 layout (cell index 5 x column + row, centres 101 units apart), the chip types and which sides their track
// pieces open, the trace from the start chip to the goal, each piece's points 5 units apart, and the ball's path
// joined from them. They work on a list of chips alone, so tables test them without a scene. Pure; no allocation
// beyond the results.

#include <array>
#include <cstdint>
#include <vector>

#include "objects/GeometryMath.h"

namespace chipball
{

constexpr int32_t kColumns = 5;
constexpr int32_t kRows = 5;
constexpr int32_t kCells = kColumns * kRows;
// Points of a straight piece and of a start or goal half lie this far apart; a curve has 16 points in 6-degree
// steps on a radius of half a chip.
constexpr float kPointStep = 5.0f;
constexpr float kHalfChip = 50.0f;
constexpr int32_t kCurvePoints = 16;
constexpr float kCurveStep = 0.10472f;
// Neighbouring points closer than this are merged (the touching edges of two chips lie 1 unit apart).
constexpr float kMergeDistance = 4.5f;
// The ball rolls this many path points a second.
constexpr float kBallPointsPerSecond = 65.0f;

// Chip types: blank 1 to 20 and 220; straight up-down 100 (221) and left-right 101 (222); curves down-right 102
// (223), down-left 103 (224), up-left 104 (225), up-right 105 (226); start leaving up, down, left, right 200 to 203;
// goal entered from above, below, left, right 210 to 213. Other types carry no piece.
enum EDirection : int32_t
{
    kUp = 0,
    kDown = 1,
    kLeft = 2,
    kRight = 3,
};

struct SChip
{
    int32_t type = 0;
    int32_t cell = -1;
    // Where the chip stands (its model's place; a chip without a model keeps its place all the same).
    qorgame::Vec3f position{0.0f, 0.0f, 0.0f};
};

// The fixed layout by cell index; 0 is an empty cell.
const std::array<int32_t, kCells>& Layout();
// The centre of cell i: x = -198.5 + 101 column, z = 154.5 - 101 row.
qorgame::Vec3f CellCentre(int32_t cell);
// One chip per non-empty cell of the layout, in cell order, each at its cell's centre.
std::vector<SChip> ChipsOf(const std::array<int32_t, kCells>& layout);

bool IsStart(int32_t type);
bool IsGoal(int32_t type);
bool IsFixed(int32_t type);

// The first chip within 1 unit of the cell's centre in x and z; -1 outside the board or when none is.
int32_t ChipAt(const std::vector<SChip>& chips, int32_t cell);
// The chips from the start chip to the goal along the pieces, as indices into `chips`; empty when there is no start
// or goal, a piece leads off the board or into a chip not open towards it, or the trace runs in a loop (it stops at
// a chip already on the route, or after as many steps as there are chips).
std::vector<int32_t> TraceRoute(const std::vector<SChip>& chips);
// The chip's piece points in the x-z plane (y 0): straights edge to edge, curves about the corner between their open
// sides, start and goal halves from the centre to their open edge; none for other types.
std::vector<qorgame::Vec3f> PiecePoints(const SChip& chip);
// The piece appended to the path from its end nearer to where the path stands; onto an empty path only a start
// chip's points go.
void AppendPiecePath(const SChip& chip, std::vector<qorgame::Vec3f>& path);
// The ball's path along the route: every piece appended in order, then points closer than kMergeDistance to the
// point before them merged (the earlier one removed).
std::vector<qorgame::Vec3f> BuildBallPath(const std::vector<SChip>& chips, const std::vector<int32_t>& route);

} // namespace chipball
