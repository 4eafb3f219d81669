// The ships and harbours' rules without a scene: the water and its zones, a drag's direction around the quadrants'
// borders and the threshold, the move resolution from the start (chains, debris kept out of harbours, rocks, the
// edge, a blocked drag that only turns), and the kept drag list that solves the board.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>
#include <vector>

#include "ShipsSearch.h"
#include "support/wing/ShipsDrags.h"
#include "minigames/ShipsBoard.h"
#include "scenes/PressGesture.h"

namespace
{

using SCell = SShipsBoard::SCell;

TEST(ShipsRulesTest, FortyWaterCellsWithTheirZones)
{
    std::set<int32_t> numbers;
    for (int32_t y = -1; y <= SShipsBoard::kSize; ++y)
    {
        for (int32_t x = -1; x <= SShipsBoard::kSize; ++x)
        {
            if (SShipsBoard::IsWater(x, y))
            {
                numbers.insert(SShipsBoard::ZoneNumber(x, y));
            }
            else
            {
                EXPECT_EQ(SShipsBoard::ZoneNumber(x, y), 0) << x << "," << y;
            }
        }
    }
    ASSERT_EQ(numbers.size(), 40u);
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), 40);
    // The table's corners of each row and the harbours' zones.
    const std::vector<std::pair<SCell, int32_t>> zones = {
        {{4, 0}, 1},  {{3, 0}, 2},  {{5, 1}, 3},  {{2, 1}, 6},  {{6, 2}, 7},  {{1, 2}, 12}, {{7, 3}, 13},
        {{0, 3}, 20}, {{7, 4}, 21}, {{0, 4}, 28}, {{6, 5}, 29}, {{1, 5}, 34}, {{5, 6}, 35}, {{4, 7}, 39},
        {{6, 3}, 14}, {{2, 6}, 38}, {{3, 7}, 40}, {{3, 2}, 10},
    };
    for (const auto& [cell, number] : zones)
    {
        EXPECT_EQ(SShipsBoard::ZoneNumber(cell.x, cell.y), number) << cell.x << "," << cell.y;
    }
    EXPECT_FALSE(SShipsBoard::IsWater(2, 0));
    EXPECT_FALSE(SShipsBoard::IsWater(0, 2));
}

// Whether a press at the origin followed to (dx, dy, dz) is a drag by the ships' threshold.
bool ShipsDragBeyond(float dx, float dy, float dz)
{
    SPressGesture press{SShipsBoard::kDragThreshold};
    press.Press(qorgame::Vec3f(0.0f, 0.0f, 0.0f));
    return press.Beyond(qorgame::Vec3f(dx, dy, dz));
}

TEST(ShipsRulesTest, DragDirectionsAroundTheQuadrantBordersAndTheThreshold)
{
    struct Case
    {
        float dx;
        float dz;
        int32_t direction;
    };
    // The borders lie on the axes: right and up give 1, left and up give 2, left and down 3, right and down 0.
    const std::vector<Case> cases = {
        {100.0f, 1.0f, 1},   {100.0f, 0.0f, 1},   {100.0f, -1.0f, 0}, {1.0f, 100.0f, 1},   {0.0f, 100.0f, 1},
        {-1.0f, 100.0f, 2},  {-100.0f, 1.0f, 2},  {-100.0f, 0.0f, 2}, {-100.0f, -1.0f, 3}, {-1.0f, -100.0f, 3},
        {0.0f, -100.0f, 3},  {1.0f, -100.0f, 0},  {70.0f, 70.0f, 1},  {-70.0f, 70.0f, 2},  {-70.0f, -70.0f, 3},
        {70.0f, -70.0f, 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(SShipsBoard::DragDirection(c.dx, c.dz), c.direction) << c.dx << "," << c.dz;
    }
    EXPECT_FALSE(ShipsDragBeyond(60.0f, 0.0f, 20.0f)) << "exactly 4000";
    EXPECT_TRUE(ShipsDragBeyond(60.0f, 0.0f, 20.1f));
    EXPECT_FALSE(ShipsDragBeyond(0.0f, 63.0f, 0.0f));
    // The drags the scene tests make.
    for (int32_t d = 0; d < 4; ++d)
    {
        const auto& v = shipsearch::kDragVectors[d];
        EXPECT_EQ(SShipsBoard::DragDirection(v[0], v[1]), d);
        EXPECT_TRUE(ShipsDragBeyond(v[0], 0.0f, v[1]));
    }
}

TEST(ShipsRulesTest, MovesFromTheStart)
{
    struct Case
    {
        int32_t direction;
        std::vector<int32_t> movers;
        std::array<SCell, 4> ships;
        std::array<SCell, 6> debris;
        std::array<int32_t, 4> facings;
    };
    const std::vector<Case> cases = {
        // Debris 1 and 2 follow the red ship ahead of them; the violet ship enters the yellow harbour; the rock at
        // (7, 4) holds the green ship, which still turns.
        {0,
         {0, 1, 3, 4, 5, 6},
         {{{5, 6}, {4, 1}, {7, 3}, {2, 6}}},
         {{{3, 6}, {5, 4}, {5, 5}, {3, 3}, {7, 4}, {6, 4}}},
         {0, 0, 2, 0}},
        // Debris 0 and the violet ship behind it, and the red ship; debris 1 may not enter the red harbour, debris 2
        // meets a rock, the yellow ship's target is no water and the green ship would leave the board.
        {3,
         {0, 3, 4},
         {{{6, 5}, {4, 0}, {7, 3}, {3, 5}}},
         {{{4, 5}, {5, 3}, {5, 4}, {3, 3}, {7, 4}, {6, 4}}},
         {3, 1, 2, 3}},
    };
    for (const Case& c : cases)
    {
        SShipsBoard board;
        EXPECT_EQ(board.Move(c.direction), c.movers) << c.direction;
        EXPECT_EQ(board.ships, c.ships) << c.direction;
        EXPECT_EQ(board.debris, c.debris) << c.direction;
        EXPECT_EQ(board.facings, c.facings) << c.direction;
    }
    // A drag towards the top edge with every piece held: the yellow and red ships' targets are off the board, the
    // green ship's is no water, and the debris meet ships that stay. Nothing moves, but the violet ship, which
    // could have stepped onto the green ship's cell, turns to the drag.
    SShipsBoard board;
    board.ships = {{{3, 0}, {4, 0}, {0, 3}, {0, 4}}};
    board.debris = {{{4, 1}, {3, 1}, {5, 1}, {3, 3}, {7, 4}, {6, 4}}};
    board.facings = {0, 0, 0, 0};
    EXPECT_TRUE(board.Move(2).empty());
    EXPECT_EQ(board.ships, (std::array<SCell, 4>{{{3, 0}, {4, 0}, {0, 3}, {0, 4}}}));
    EXPECT_EQ(board.facings, (std::array<int32_t, 4>{0, 0, 0, 2}));
}

TEST(ShipsRulesTest, TheKeptDragsSolveTheBoardAndEveryOneMovesSomething)
{
    SShipsBoard board;
    for (size_t i = 0; i < shipsearch::kSolutionDrags.size(); ++i)
    {
        EXPECT_FALSE(board.IsSolved()) << "solved before drag " << i;
        EXPECT_FALSE(board.Move(shipsearch::kSolutionDrags[i]).empty()) << "drag " << i << " moves nothing";
    }
    EXPECT_TRUE(board.IsSolved());
    // Debris never entered a harbour on the way.
    for (const SShipsBoard::SCell& d : board.debris)
    {
        EXPECT_FALSE(board.IsHarbour(d));
    }
}

// Finds the kept list again (seconds in a release build, minutes under the sanitizers): run with
// --gtest_also_run_disabled_tests --gtest_filter='*FindsTheKeptDrags' after a change to the rules.
TEST(ShipsRulesTest, DISABLED_FindsTheKeptDrags)
{
    bool found = false;
    const std::vector<int32_t> drags = shipsearch::FindSolution(SShipsBoard(), &found);
    ASSERT_TRUE(found);
    EXPECT_EQ(drags, std::vector<int32_t>(shipsearch::kSolutionDrags.begin(), shipsearch::kSolutionDrags.end()));
}

} // namespace
