// The chip board's track: the layout, the trace and the ball's path.
#include "scenes/ChipBallTrack.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "objects/GeometryMath.h"

namespace chipball
{
namespace
{

bool TypeIn(int32_t type, std::initializer_list<int32_t> types)
{
    return std::find(types.begin(), types.end(), type) != types.end();
}

// The neighbour of `cell` that way when it exists and opens back towards the cell; -1 otherwise.
int32_t OpenNeighbour(const std::vector<SChip>& chips, int32_t cell, int32_t direction)
{
    const int32_t row = cell % kRows;
    switch (direction)
    {
        case kUp:
        {
            const int32_t next = row == 0 ? -1 : ChipAt(chips, cell - 1);
            return next >= 0 && TypeIn(chips[static_cast<size_t>(next)].type, {100, 102, 103, 211, 221, 223, 224})
                       ? next
                       : -1;
        }
        case kDown:
        {
            const int32_t next = row == kRows - 1 ? -1 : ChipAt(chips, cell + 1);
            return next >= 0 && TypeIn(chips[static_cast<size_t>(next)].type, {100, 104, 105, 210, 221, 225, 226})
                       ? next
                       : -1;
        }
        case kLeft:
        {
            const int32_t next = ChipAt(chips, cell - kRows);
            return next >= 0 && TypeIn(chips[static_cast<size_t>(next)].type, {101, 102, 105, 213, 222, 223, 226})
                       ? next
                       : -1;
        }
        default:
        {
            const int32_t next = ChipAt(chips, cell + kRows);
            return next >= 0 && TypeIn(chips[static_cast<size_t>(next)].type, {101, 103, 104, 212, 222, 224, 225})
                       ? next
                       : -1;
        }
    }
}

// The way the ball leaves a chip of `type` it entered moving `moving`; -1 when the piece does not take it.
int32_t NextDirection(int32_t type, int32_t moving)
{
    switch (moving)
    {
        case kUp:
            return TypeIn(type, {100, 200, 221}) ? kUp
                   : TypeIn(type, {102, 223})    ? kRight
                   : TypeIn(type, {103, 224})    ? kLeft
                                                 : -1;
        case kDown:
            return TypeIn(type, {100, 201, 221}) ? kDown
                   : TypeIn(type, {104, 225})    ? kLeft
                   : TypeIn(type, {105, 226})    ? kRight
                                                 : -1;
        case kLeft:
            return TypeIn(type, {101, 202, 222}) ? kLeft
                   : TypeIn(type, {102, 223})    ? kDown
                   : TypeIn(type, {105, 226})    ? kUp
                                                 : -1;
        default:
            return TypeIn(type, {101, 203, 222}) ? kRight
                   : TypeIn(type, {103, 224})    ? kDown
                   : TypeIn(type, {104, 225})    ? kUp
                                                 : -1;
    }
}

// Points from `from` in `count` steps of kPointStep along (dx, dz).
std::vector<qorgame::Vec3f> StraightPoints(const qorgame::Vec3f& from, float dx, float dz, int32_t count)
{
    std::vector<qorgame::Vec3f> points;
    for (int32_t i = 0; i < count; ++i)
    {
        const float step = kPointStep * static_cast<float>(i);
        points.emplace_back(from.x + dx * step, 0.0f, from.z + dz * step);
    }
    return points;
}

} // namespace

const std::array<int32_t, kCells>& Layout()
{
    // By column, rows 0 to 4.
    static const std::array<int32_t, kCells> layout = {
        201, 105, 1,   1,   227, //
        102, 104, 1,   1,   227, //
        103, 105, 1,   102, 210, //
        1,   103, 105, 101, 227, //
        1,   1,   103, 104, 227, //
    };
    return layout;
}

qorgame::Vec3f CellCentre(int32_t cell)
{
    const int32_t column = cell / kRows;
    const int32_t row = cell % kRows;
    return qorgame::Vec3f(-198.5f + 101.0f * static_cast<float>(column), 0.0f,
                          154.5f - 101.0f * static_cast<float>(row));
}

std::vector<SChip> ChipsOf(const std::array<int32_t, kCells>& layout)
{
    std::vector<SChip> chips;
    for (int32_t cell = 0; cell < kCells; ++cell)
    {
        if (layout[static_cast<size_t>(cell)] != 0)
        {
            chips.push_back(SChip{layout[static_cast<size_t>(cell)], cell, CellCentre(cell)});
        }
    }
    return chips;
}

bool IsStart(int32_t type)
{
    return type >= 200 && type <= 203;
}

bool IsGoal(int32_t type)
{
    return type >= 210 && type <= 213;
}

bool IsFixed(int32_t type)
{
    return type >= 220 && type <= 226;
}

int32_t ChipAt(const std::vector<SChip>& chips, int32_t cell)
{
    if (cell < 0 || cell >= kCells)
    {
        return -1;
    }
    const qorgame::Vec3f centre = CellCentre(cell);
    for (size_t i = 0; i < chips.size(); ++i)
    {
        if (qorgame::FlatDistanceSquared(chips[i].position, centre) < 1.0f)
        {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

std::vector<int32_t> TraceRoute(const std::vector<SChip>& chips)
{
    const auto start = std::find_if(chips.begin(), chips.end(), [](const SChip& c) { return IsStart(c.type); });
    const auto goal = std::find_if(chips.begin(), chips.end(), [](const SChip& c) { return IsGoal(c.type); });
    if (start == chips.end() || goal == chips.end())
    {
        return {};
    }
    const int32_t goalIndex = static_cast<int32_t>(goal - chips.begin());
    std::vector<int32_t> route{static_cast<int32_t>(start - chips.begin())};
    int32_t direction = start->type - 200;
    // A layout whose pieces close a loop never reaches the goal: every chip can be on the route once at most.
    while (route.back() != goalIndex)
    {
        const SChip& current = chips[static_cast<size_t>(route.back())];
        const int32_t leaving = NextDirection(current.type, direction);
        if (leaving < 0 || route.size() > chips.size())
        {
            return {};
        }
        const int32_t next = OpenNeighbour(chips, current.cell, leaving);
        if (next < 0 || std::find(route.begin(), route.end(), next) != route.end())
        {
            return {};
        }
        route.push_back(next);
        direction = leaving;
    }
    return route;
}

std::vector<qorgame::Vec3f> PiecePoints(const SChip& chip)
{
    const qorgame::Vec3f p(chip.position.x, 0.0f, chip.position.z);
    const int32_t straightPoints = static_cast<int32_t>(2.0f * kHalfChip / kPointStep) + 1;
    const int32_t halfPoints = static_cast<int32_t>(kHalfChip / kPointStep) + 1;
    const int32_t type = chip.type;
    if (type == 100 || type == 221)
    {
        return StraightPoints({p.x, 0.0f, p.z + kHalfChip}, 0.0f, -1.0f, straightPoints);
    }
    if (type == 101 || type == 222)
    {
        return StraightPoints({p.x - kHalfChip, 0.0f, p.z}, 1.0f, 0.0f, straightPoints);
    }
    if ((type >= 102 && type <= 105) || (type >= 223 && type <= 226))
    {
        // The corner between the two open sides: to the right (+x) or the left, above (+z) or below.
        const int32_t curve = type >= 223 ? type - 121 : type;
        const float dx = (curve == 102 || curve == 105) ? 1.0f : -1.0f;
        const float dz = (curve == 104 || curve == 105) ? 1.0f : -1.0f;
        const qorgame::Vec3f corner(p.x + dx * kHalfChip, 0.0f, p.z + dz * kHalfChip);
        std::vector<qorgame::Vec3f> points;
        for (int32_t i = 0; i < kCurvePoints; ++i)
        {
            const float angle = kCurveStep * static_cast<float>(i);
            points.emplace_back(corner.x - dx * kHalfChip * std::cos(angle), 0.0f,
                                corner.z - dz * kHalfChip * std::sin(angle));
        }
        return points;
    }
    switch (type)
    {
        case 200:
        case 210:
            return StraightPoints(p, 0.0f, 1.0f, halfPoints);
        case 201:
        case 211:
            return StraightPoints(p, 0.0f, -1.0f, halfPoints);
        case 202:
        case 212:
            return StraightPoints(p, -1.0f, 0.0f, halfPoints);
        case 203:
        case 213:
            return StraightPoints(p, 1.0f, 0.0f, halfPoints);
        default:
            return {};
    }
}

void AppendPiecePath(const SChip& chip, std::vector<qorgame::Vec3f>& path)
{
    const std::vector<qorgame::Vec3f> points = PiecePoints(chip);
    if (path.empty())
    {
        if (IsStart(chip.type))
        {
            path.insert(path.end(), points.begin(), points.end());
        }
        return;
    }
    if (points.empty())
    {
        return;
    }
    const qorgame::Vec3f& last = path.back();
    if (qorgame::FlatDistanceSquared(last, points.back()) > qorgame::FlatDistanceSquared(last, points.front()))
    {
        path.insert(path.end(), points.begin(), points.end());
    }
    else
    {
        path.insert(path.end(), points.rbegin(), points.rend());
    }
}

std::vector<qorgame::Vec3f> BuildBallPath(const std::vector<SChip>& chips, const std::vector<int32_t>& route)
{
    std::vector<qorgame::Vec3f> path;
    for (int32_t index : route)
    {
        if (index >= 0 && index < static_cast<int32_t>(chips.size()))
        {
            AppendPiecePath(chips[static_cast<size_t>(index)], path);
        }
    }
    const float merge = kMergeDistance * kMergeDistance;
    for (size_t i = 1; i < path.size();)
    {
        if (qorgame::FlatDistanceSquared(path[i], path[i - 1]) < merge)
        {
            path.erase(path.begin() + static_cast<std::ptrdiff_t>(i - 1));
        }
        else
        {
            ++i;
        }
    }
    return path;
}

} // namespace chipball
