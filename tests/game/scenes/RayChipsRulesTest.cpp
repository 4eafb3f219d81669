// The ray chips' board of region 7 of back 30, without a scene: the ray walk, moves, the win in any order, the drag
// area and a ray model's pose.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "scenes/RayChipsBoard.h"

namespace
{
int32_t RayCell(int32_t row, int32_t column)
{
    return row * SRayChipsBoard::kColumns + column;
}

std::vector<int32_t> LitCrystals(const SRayChipsBoard& board)
{
    std::vector<int32_t> lit;
    for (int32_t k = 0; k < SRayChipsBoard::kCrystals; ++k)
    {
        if (board.lit[static_cast<size_t>(k)])
        {
            lit.push_back(k);
        }
    }
    return lit;
}
} // namespace

TEST(RayChipsRules, RaysPassChipsAndCrystalsAndStopAtTheFirstPlainBlock)
{
    SRayChipsBoard board;
    // At the start the left rays of chips 0 and 3 light crystal 2 and the down ray of chip 2 crystal 3.
    EXPECT_EQ(LitCrystals(board), (std::vector<int32_t>{2, 3}));
    // Where each of the thirteen rays stops: a plain block's number, or -1 for the edge. Chip 3's left ray passes
    // chips 2, 1 and 0 and crystal 2 before block 11; chip 0's right ray runs over three chips to the edge; chips on
    // the edge (4 to the left, 5 to the right) reach it at once.
    const std::array<int32_t, SRayChipsBoard::kSegments> stops = {-1, 17, 11, -1, 13, -1, -1, -1, 11, -1, -1, -1, -1};
    EXPECT_EQ(board.segmentStop, stops);

    // Moved to the solution in any order, the tenth crystal lights with the sixth move and not before.
    std::array<int32_t, SRayChipsBoard::kChips> order = {0, 1, 2, 3, 4, 5};
    int32_t orders = 0;
    do
    {
        board.Reset();
        for (size_t made = 0; made < order.size(); ++made)
        {
            const int32_t chip = order[made];
            int32_t target = -1;
            for (int32_t c = 0; c < SRayChipsBoard::kCells; ++c)
            {
                const SRayChipsBoard::SCell& cell = SRayChipsBoard::SolutionLayout()[static_cast<size_t>(c)];
                target = cell.kind == SRayChipsBoard::kChip && cell.index == chip ? c : target;
            }
            ASSERT_TRUE(board.Move(board.CellOfChip(chip), target)) << "chip " << chip;
            ASSERT_EQ(board.AllLit(), made + 1 == order.size()) << "after " << made + 1 << " moves";
        }
        EXPECT_EQ(board.cells, SRayChipsBoard::SolutionLayout());
        ++orders;
    } while (std::next_permutation(order.begin(), order.end()));
    EXPECT_EQ(orders, 720);
}

TEST(RayChipsRules, OnlyChipsMoveAndOnlyOntoEmptyCells)
{
    SRayChipsBoard board;
    const SRayChipsBoard::Layout before = board.cells;
    EXPECT_FALSE(board.Move(RayCell(0, 8), RayCell(0, 2))) << "onto a plain block";
    EXPECT_FALSE(board.Move(RayCell(0, 8), RayCell(0, 1))) << "onto a crystal";
    EXPECT_FALSE(board.Move(RayCell(0, 8), RayCell(0, 9))) << "onto a chip";
    EXPECT_FALSE(board.Move(RayCell(4, 4), RayCell(4, 5))) << "from an empty cell";
    EXPECT_FALSE(board.Move(RayCell(0, 8), -1)) << "off the board";
    EXPECT_EQ(board.cells, before);

    // Chip 3 moves down to the empty row: its left ray now runs to the edge, and crystal 2 stays lit by chip 0's.
    ASSERT_TRUE(board.Move(RayCell(0, 11), RayCell(4, 11)));
    EXPECT_EQ(board.CellOfChip(3), RayCell(4, 11));
    EXPECT_EQ(board.segmentStop[8], -1);
    EXPECT_EQ(LitCrystals(board), (std::vector<int32_t>{2, 3}));

    board.ApplySolution();
    EXPECT_TRUE(board.AllLit());
    board.Reset();
    EXPECT_EQ(board.cells, SRayChipsBoard::StartLayout());
    EXPECT_EQ(LitCrystals(board), (std::vector<int32_t>{2, 3}));
}

TEST(RayChipsRules, NeighboursEdgesAndTheDragArea)
{
    EXPECT_EQ(SRayChipsBoard::Neighbour(RayCell(0, 0), 0), -1);
    EXPECT_EQ(SRayChipsBoard::Neighbour(RayCell(0, 0), 3), -1);
    EXPECT_EQ(SRayChipsBoard::Neighbour(RayCell(0, 11), 1), -1) << "no wrap to the next row";
    EXPECT_EQ(SRayChipsBoard::Neighbour(RayCell(5, 3), 2), -1);
    EXPECT_EQ(SRayChipsBoard::Neighbour(RayCell(2, 3), 0), RayCell(1, 3));
    EXPECT_EQ(SRayChipsBoard::Neighbour(RayCell(2, 3), 1), RayCell(2, 4));
    EXPECT_EQ(SRayChipsBoard::Neighbour(RayCell(2, 3), 2), RayCell(3, 3));
    EXPECT_EQ(SRayChipsBoard::Neighbour(RayCell(2, 3), 3), RayCell(2, 2));

    const qorgame::Vec3f at = {10.0f, 2.0f, 20.0f};
    const qorgame::Vec3f ends[] = {{10, 2, 245}, {380, 2, 20}, {10, 2, -175}, {-380, 2, 20}};
    for (int32_t d = 0; d < 4; ++d)
    {
        const qorgame::Vec3f end = SRayChipsBoard::EdgePoint(at, d);
        EXPECT_TRUE(end.x == ends[d].x && end.y == ends[d].y && end.z == ends[d].z) << "direction " << d;
    }

    struct SCase
    {
        qorgame::Vec3f point;
        bool inside;
    };
    const SCase cases[] = {{{0, 0, 0}, true},         {{379.9f, 0, 0}, true}, {{380, 0, 0}, false},
                           {{-380, 0, 0}, false},     {{0, 0, 244.9f}, true}, {{0, 0, 245}, false},
                           {{0, 0, -175}, false},     {{0, 0, -174.9f}, true}};
    for (const SCase& c : cases)
    {
        EXPECT_EQ(SRayChipsBoard::InsideDragArea(c.point), c.inside) << c.point.x << ", " << c.point.z;
    }
}

TEST(RayChipsRules, ARayModelStandsAtItsStartTurnedAQuarterAndStretched)
{
    struct SCase
    {
        qorgame::Vec3f start, end;
        float modelLength;
        qorgame::Vec3f direction;
        float scaleX;
        bool scaled;
    };
    const SCase cases[] = {
        {{0, 0, 0}, {100, 0, 0}, 50.0f, {0, 0, 1}, 2.0f, true},    // along +x: the model faces +z
        {{5, 0, 5}, {5, 0, 105}, 25.0f, {-1, 0, 0}, 4.0f, true},   // along +z
        {{0, 0, 0}, {1, 0, 0}, 1.0f, {0, 0, 1}, 1.0f, true},       // a length of exactly 1
        {{3, 0, 3}, {3, 0, 3}, 10.0f, {0, 0, 1}, 0.0f, true},      // no length: the course counts as +x
        {{0, 0, 0}, {0, 0, -40}, 0.0f, {1, 0, 0}, 1.0f, false},    // a flat model keeps its scale
    };
    for (const SCase& c : cases)
    {
        const SRayChipsBoard::SSegmentPose pose = SRayChipsBoard::SegmentPose(c.start, c.end, c.modelLength);
        EXPECT_TRUE(pose.position.x == c.start.x && pose.position.z == c.start.z);
        EXPECT_NEAR(pose.direction.x, c.direction.x, 1e-6f);
        EXPECT_EQ(pose.direction.y, 0.0f);
        EXPECT_NEAR(pose.direction.z, c.direction.z, 1e-6f);
        EXPECT_EQ(pose.scaled, c.scaled);
        EXPECT_FLOAT_EQ(pose.scaleX, c.scaleX);
    }
}
