// The plank pallets' rules without a scene: the table's solution, the rows of each level, where a dropped plank
// lands and whether it fits, the drop and refill bounds, which loose plank a take moves in, and the numbers of a
// change of stage.

#include <gtest/gtest.h>

#include <vector>

#include "minigames/PlankPalletsBoard.h"

namespace
{

using Pallets = SPlankPallets;
using qorgame::Vec3f;

// The table index of plank `number` of `pallet`.
int32_t PlankIndexOf(int32_t pallet, int32_t number)
{
    for (int32_t i = 0; i < Pallets::kPlanks; ++i)
    {
        if (Pallets::kPlankTable[static_cast<size_t>(i)].pallet == pallet &&
            Pallets::kPlankTable[static_cast<size_t>(i)].number == number)
        {
            return i;
        }
    }
    return -1;
}

} // namespace

TEST(PlankPalletsRules, EachPalletsSolutionCoversItsCellsOnceAndTheWidthsFollowTheFeet)
{
    for (int32_t pallet = 0; pallet < Pallets::kPallets; ++pallet)
    {
        Pallets board;
        int32_t planks = 0;
        for (const Pallets::SPlankRow& entry : Pallets::kPlankTable)
        {
            if (entry.pallet != pallet)
            {
                continue;
            }
            ++planks;
            EXPECT_EQ(entry.feet & 1u, 1u) << entry.number;
            EXPECT_NE(entry.feet & (1u << (entry.width - 1)), 0u) << entry.number;
            EXPECT_EQ(entry.feet >> entry.width, 0u) << entry.number;
            ASSERT_TRUE(board.FitsAt(entry.feet, entry.width, entry.target)) << pallet << " " << entry.number;
            board.MarkCells(entry.feet, entry.target, true);
        }
        EXPECT_EQ(planks, pallet == 2 ? 8 : 7);
        EXPECT_TRUE(board.AllCovered()) << pallet;
    }
    // Plank 7 of the middle pallet stands on plank 6's feet and takes its models.
    const Pallets::SPlankRow& seventh = Pallets::kPlankTable[static_cast<size_t>(PlankIndexOf(1, 7))];
    EXPECT_EQ(seventh.modelNumber, 6);
    EXPECT_EQ(seventh.feet, Pallets::kPlankTable[static_cast<size_t>(PlankIndexOf(1, 6))].feet);
}

TEST(PlankPalletsRules, StartLevelRowsHomesAndTargets)
{
    struct SCase
    {
        bool read;
        int32_t saved;
        int32_t level;
    };
    for (const SCase& c : {SCase{false, 2, 0}, SCase{true, -1, 0}, SCase{true, 0, 0}, SCase{true, 1, 1},
                           SCase{true, 2, 2}, SCase{true, 3, 0}})
    {
        EXPECT_EQ(Pallets::StartLevel(c.read, c.saved), c.level) << c.read << " " << c.saved;
    }
    // The current pallet's row: 72 apart from x -595, at z -37, -17 and -13 for the levels 0, 1, 2.
    const float rowZ[3] = {-37.0f, -17.0f, -13.0f};
    for (int32_t level = 0; level < 3; ++level)
    {
        const std::vector<Vec3f> row = Pallets::CellRow(level, level);
        ASSERT_EQ(row.size(), 17u);
        EXPECT_FLOAT_EQ(row[0].x, -595.0f);
        EXPECT_FLOAT_EQ(row[16].x, -595.0f + 16 * 72.0f);
        EXPECT_FLOAT_EQ(row[5].z, rowZ[level]);
    }
    // The home row is handed out in table order and starts again with the 22nd plank.
    EXPECT_FLOAT_EQ(Pallets::HomePoint(0).x, 200.0f);
    EXPECT_FLOAT_EQ(Pallets::HomePoint(20).x, 50.0f);
    EXPECT_FLOAT_EQ(Pallets::HomePoint(21).x, 200.0f);
    EXPECT_FLOAT_EQ(Pallets::HomePoint(7).z, 300.0f);
    // Targets: the finished pallet's x taken by its shrink, the rest as the row puts them.
    const int32_t bottom = PlankIndexOf(0, 1); // target cell 9
    EXPECT_FLOAT_EQ(Pallets::TargetPoint(bottom, 0).x, -595.0f + 9 * 72.0f);
    EXPECT_FLOAT_EQ(Pallets::TargetPoint(bottom, 1).x, (-595.0f + 9 * 72.0f) * 0.5f);
    EXPECT_FLOAT_EQ(Pallets::TargetPoint(bottom, 1).z, -25.0f - 7.0f);
    const int32_t middle = PlankIndexOf(1, 2); // target cell 5
    EXPECT_FLOAT_EQ(Pallets::TargetPoint(middle, 1).x, -595.0f + 5 * 72.0f);
    EXPECT_FLOAT_EQ(Pallets::TargetPoint(middle, 2).x, (-595.0f + 5 * 72.0f) * 0.6f);
    EXPECT_FLOAT_EQ(Pallets::TargetPoint(middle, 2).z, -25.0f + 6.0f);
}

TEST(PlankPalletsRules, DropCellFitAndBounds)
{
    const std::vector<Vec3f> row = Pallets::CellRow(0, 0);
    // The nearest cell, lowered so that the plank ends on the row; of two at one distance the lower one.
    EXPECT_EQ(Pallets::DropCell(row, Vec3f(-595.0f + 3 * 72.0f + 10.0f, 0.0f, 40.0f), 3), 3);
    EXPECT_EQ(Pallets::DropCell(row, Vec3f(-595.0f + 3 * 72.0f + 36.0f, 0.0f, -37.0f), 3), 3);
    EXPECT_EQ(Pallets::DropCell(row, Vec3f(-595.0f + 15 * 72.0f, 0.0f, -37.0f), 6), 11);
    EXPECT_EQ(Pallets::DropCell(row, Vec3f(-2000.0f, 0.0f, -37.0f), 2), 0);
    EXPECT_EQ(Pallets::CellIndexOf(row, row[11]), 11);
    EXPECT_EQ(Pallets::CellIndexOf(row, Vec3f(row[11].x + 1.0f, 0.0f, row[11].z)), -1);

    Pallets board;
    board.MarkCells(0b101, 4, true); // cells 4 and 6
    EXPECT_FALSE(board.FitsAt(0b1, 1, 4));
    EXPECT_TRUE(board.FitsAt(0b1, 1, 5));
    EXPECT_TRUE(board.FitsAt(0b101, 3, 5)); // feet on 5 and 7: the plank's middle spans the covered 6
    EXPECT_FALSE(board.FitsAt(0b11, 2, 5));
    EXPECT_FALSE(board.FitsAt(0b1, 3, 15)); // would end past the row
    board.MarkCells(0b101, 4, false);
    EXPECT_FALSE(board.occupied[4] || board.occupied[6]);

    // Each bound on both sides; the right one moves left by a cell for each cell of width beyond the first.
    struct SBound
    {
        Vec3f p;
        int32_t width;
        bool drops;
    };
    for (const SBound& c :
         {SBound{{-639.0f, 0.0f, 0.0f}, 1, true}, SBound{{-640.0f, 0.0f, 0.0f}, 1, false},
          SBound{{604.0f, 0.0f, 0.0f}, 1, true}, SBound{{605.0f, 0.0f, 0.0f}, 1, false},
          SBound{{604.0f - 72.0f, 0.0f, 0.0f}, 2, true}, SBound{{605.0f - 72.0f, 0.0f, 0.0f}, 2, false},
          SBound{{0.0f, 0.0f, 179.0f}, 3, true}, SBound{{0.0f, 0.0f, 180.0f}, 3, false}})
    {
        EXPECT_EQ(Pallets::InDropBounds(c.p, c.width), c.drops) << c.p.x << " " << c.p.z << " " << c.width;
    }
    EXPECT_TRUE(Pallets::InSideBounds(Vec3f(0.0f, 0.0f, 500.0f), 3)); // the refill's bounds ignore z
}

TEST(PlankPalletsRules, RefillTakesTheFirstLooseFittingPlankWithinReach)
{
    const std::vector<Vec3f> row = Pallets::CellRow(0, 0);
    Pallets board;
    // Cells 0 to 9 covered but 2 and 3: the freed cells of a taken two-wide plank.
    for (int32_t c = 0; c < 10; ++c)
    {
        board.occupied[static_cast<size_t>(c)] = c != 2 && c != 3;
    }
    const Vec3f takenAt(-595.0f + 2 * 72.0f, 0.0f, -37.0f);
    const Vec3f overFreed(-595.0f + 2 * 72.0f, 0.0f, 30.0f);
    std::vector<Pallets::SLoosePlank> planks = {
        {overFreed, 0b11, 2, false},                              // placed: never moved
        {Vec3f(overFreed.x, 0.0f, 64.0f), 0b11, 2, true},         // 101 units away in z
        {Vec3f(overFreed.x, 0.0f, 20.0f), 0b111, 3, true},        // its feet would need cell 4
        {Vec3f(-650.0f, 0.0f, 20.0f), 0b1, 1, true},              // outside the side bounds
        {Vec3f(overFreed.x + 20.0f, 0.0f, 50.0f), 0b11, 2, true}, // fits: the first eligible
        {overFreed, 0b1, 1, true},                                // fits too, but later in the list
    };
    int32_t cell = -1;
    EXPECT_EQ(board.RefillChoice(planks, takenAt, row, cell), 4);
    EXPECT_EQ(cell, 2);
    // Exactly at the reach it still counts.
    planks[1].position.z = -37.0f + 100.0f;
    EXPECT_EQ(board.RefillChoice(planks, takenAt, row, cell), 1);
    // Nothing fits: none moves.
    board.occupied.fill(true);
    EXPECT_EQ(board.RefillChoice(planks, takenAt, row, cell), -1);
    EXPECT_EQ(cell, -1);
}

TEST(PlankPalletsRules, StageChangeSlidesAndFlights)
{
    // The closed-up rows: 36 and 43.2 apart from x -300 at z -25 and from x -349 at z -12.7.
    EXPECT_FLOAT_EQ(Pallets::ClosedUpPoint(0, 0, Pallets::FinishedScale(0)).x, -300.0f);
    EXPECT_FLOAT_EQ(Pallets::ClosedUpPoint(0, 1, Pallets::FinishedScale(0)).x, -264.0f);
    EXPECT_FLOAT_EQ(Pallets::ClosedUpPoint(0, 1, 0.5f).z, -25.0f);
    EXPECT_FLOAT_EQ(Pallets::ClosedUpPoint(1, 0, Pallets::FinishedScale(1)).x, -349.0f);
    EXPECT_NEAR(Pallets::ClosedUpPoint(1, 2, Pallets::FinishedScale(1)).x, -349.0f + 86.4f, 1e-3f);
    EXPECT_FLOAT_EQ(Pallets::ClosedUpPoint(1, 2, 0.6f).z, -12.7f);
    // The pallet coming into view starts twice as large (middle) or 1 / 0.585 (top); the others at their table.
    EXPECT_FLOAT_EQ(Pallets::StageStartScale(1, 0), 2.0f);
    EXPECT_FLOAT_EQ(Pallets::StageStartScale(2, 1), 1.0f / 0.585f);
    EXPECT_FLOAT_EQ(Pallets::StageStartScale(0, 0), 1.0f);
    EXPECT_FLOAT_EQ(Pallets::StageStartScale(0, 1), 0.5f);
    EXPECT_FLOAT_EQ(Pallets::StageStartScale(1, 1), 1.0f);
    // Slides at 450 units a second measured in x and z; one of length 0 ends at once instead of dividing.
    EXPECT_FLOAT_EQ(Pallets::SlideSpeed(Vec3f(0.0f, 5.0f, 0.0f), Vec3f(90.0f, 0.0f, 0.0f)), 5.0f);
    EXPECT_EQ(Pallets::SlideSpeed(Vec3f(3.0f, 0.0f, 4.0f), Vec3f(3.0f, 7.0f, 4.0f)), 0.0f);
    // The arc: none at the ends, a quarter of 1.5 times the length at the middle.
    EXPECT_FLOAT_EQ(Pallets::ArcLift(0.0f, 100.0f), 0.0f);
    EXPECT_FLOAT_EQ(Pallets::ArcLift(1.0f, 100.0f), 0.0f);
    EXPECT_FLOAT_EQ(Pallets::ArcLift(0.5f, 100.0f), 37.5f);
}
