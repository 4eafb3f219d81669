// The chip board's track apart from the scene: the fixed layout's trace and the ball's path along it, two straight
// chips joined into one row of points, and layouts whose trace fails (a loop, a broken track, no start or goal).

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "scenes/ChipBallTrack.h"

namespace
{

using chipball::SChip;

float FlatDistance(const qorgame::Vec3f& a, const qorgame::Vec3f& b)
{
    return std::hypot(a.x - b.x, a.z - b.z);
}

int32_t Cell(int32_t column, int32_t row)
{
    return column * chipball::kRows + row;
}

// A layout of the given (column, row, type) chips, every other cell empty.
std::array<int32_t, chipball::kCells> LayoutOf(const std::vector<std::tuple<int32_t, int32_t, int32_t>>& chips)
{
    std::array<int32_t, chipball::kCells> layout{};
    for (const auto& [column, row, type] : chips)
    {
        layout[static_cast<size_t>(Cell(column, row))] = type;
    }
    return layout;
}

std::vector<int32_t> RouteCells(const std::vector<SChip>& chips, const std::vector<int32_t>& route)
{
    std::vector<int32_t> cells;
    for (int32_t index : route)
    {
        cells.push_back(chips[static_cast<size_t>(index)].cell);
    }
    return cells;
}

} // namespace

TEST(ChipBallTrack, TheFixedLayoutsTraceAndTheBallsPath)
{
    const std::vector<SChip> chips = chipball::ChipsOf(chipball::Layout());
    ASSERT_EQ(chips.size(), 25u) << "every cell holds a chip";
    EXPECT_FLOAT_EQ(chipball::CellCentre(Cell(0, 0)).x, -198.5f);
    EXPECT_FLOAT_EQ(chipball::CellCentre(Cell(0, 0)).z, 154.5f);
    EXPECT_FLOAT_EQ(chipball::CellCentre(Cell(4, 4)).x, 205.5f);
    EXPECT_FLOAT_EQ(chipball::CellCentre(Cell(4, 4)).z, -249.5f);

    const std::vector<int32_t> route = chipball::TraceRoute(chips);
    const std::vector<std::pair<int32_t, int32_t>> track = {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {2, 0}, {2, 1}, {3, 1},
                                                            {3, 2}, {4, 2}, {4, 3}, {3, 3}, {2, 3}, {2, 4}};
    std::vector<int32_t> expected;
    for (const auto& [column, row] : track)
    {
        expected.push_back(Cell(column, row));
    }
    EXPECT_EQ(RouteCells(chips, route), expected);

    const std::vector<qorgame::Vec3f> path = chipball::BuildBallPath(chips, route);
    ASSERT_EQ(path.size(), 191u);
    EXPECT_EQ(path.front().x, -198.5f) << "from the start chip's centre";
    EXPECT_EQ(path.front().z, 154.5f);
    EXPECT_EQ(path.back().x, chipball::CellCentre(Cell(2, 4)).x) << "exactly to the goal's centre";
    EXPECT_EQ(path.back().z, chipball::CellCentre(Cell(2, 4)).z);
    EXPECT_LT(path[1].z, path[0].z) << "leaving downwards";
    for (size_t i = 1; i < path.size(); ++i)
    {
        const float step = FlatDistance(path[i - 1], path[i]);
        EXPECT_GE(step, chipball::kMergeDistance) << i;
        EXPECT_LE(step, 6.25f) << i << ": a merged edge leaves at most a curve's chord (5.24) + 1 unit";
    }
}

TEST(ChipBallTrack, TwoStraightChipsMakeOneRowWithTheirTouchingEdgesMerged)
{
    // The start leaving downwards, two straights under it and the goal entered from above.
    const std::vector<SChip> chips = chipball::ChipsOf(LayoutOf({{1, 0, 201}, {1, 1, 100}, {1, 2, 221}, {1, 3, 210}}));
    const std::vector<int32_t> route = chipball::TraceRoute(chips);
    ASSERT_EQ(route.size(), 4u);
    const std::vector<qorgame::Vec3f> path = chipball::BuildBallPath(chips, route);
    // 11 + 21 + 21 + 11 points, three touching edges merged.
    ASSERT_EQ(path.size(), 61u);
    int32_t merged = 0;
    for (size_t i = 1; i < path.size(); ++i)
    {
        EXPECT_EQ(path[i].x, path[0].x);
        const float step = path[i - 1].z - path[i].z;
        EXPECT_TRUE(step == 5.0f || step == 6.0f) << i << ": " << step;
        merged += step == 6.0f ? 1 : 0;
    }
    EXPECT_EQ(merged, 3);
    EXPECT_EQ(path.back().z, chipball::CellCentre(Cell(1, 3)).z);
}

TEST(ChipBallTrack, ALoopABrokenTrackAndAMissingEndGiveNoRoute)
{
    struct SCase
    {
        const char* name;
        std::vector<std::tuple<int32_t, int32_t, int32_t>> chips;
    };
    const SCase cases[] = {
        // Down into a square of curves that leads back into itself; the goal is never reached.
        {"loop", {{0, 0, 201}, {0, 1, 105}, {1, 1, 103}, {1, 2, 104}, {0, 2, 105}, {4, 4, 210}}},
        // A straight left-right under a start leaving downwards.
        {"broken", {{0, 0, 201}, {0, 1, 101}, {0, 2, 210}}},
        // Off the board's lower edge.
        {"off the board", {{0, 3, 201}, {0, 4, 100}, {2, 2, 210}}},
        {"no goal", {{0, 0, 201}, {0, 1, 100}}},
        {"no start", {{0, 1, 100}, {0, 2, 210}}},
    };
    for (const SCase& c : cases)
    {
        const std::vector<SChip> chips = chipball::ChipsOf(LayoutOf(c.chips));
        const std::vector<int32_t> route = chipball::TraceRoute(chips);
        EXPECT_TRUE(route.empty()) << c.name;
        EXPECT_TRUE(chipball::BuildBallPath(chips, route).empty()) << c.name;
    }
}
