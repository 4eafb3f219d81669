// The ball track's rules without a scene: cell centres, movable flags, the drag's side at the quadrant borders and
// the 40-unit threshold, refused slides, the trace over small boards (complete, a block, a straight entered from the
// side, a gap, an exit chip not facing the hole, the step cap), each level's start and stored solution, the route's
// chip order, the roll's timing with a zero-length segment, and the shapes' models.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "support/wing/BallTrackSlides.h"
#include "minigames/BallTrackBoard.h"

namespace
{

using BtBoard = SBallTrackBoard;

struct SPlaced
{
    int32_t kind;
    int32_t sideA;
    int32_t sideB;
    int32_t column;
    int32_t row;
};

// A level-1 board holding only the listed chips (the others off the board).
BtBoard TrackBoardOf(std::initializer_list<SPlaced> placed)
{
    BtBoard board;
    board.Reset(0);
    for (BtBoard::SChip& chip : board.chips)
    {
        chip.column = -10;
        chip.row = -10;
    }
    size_t i = 0;
    for (const SPlaced& p : placed)
    {
        BtBoard::SChip& chip = board.chips[i++];
        chip.kind = p.kind;
        chip.sideA = p.sideA;
        chip.sideB = p.sideB;
        chip.column = p.column;
        chip.row = p.row;
    }
    return board;
}

// Level 1's way along row 2 and up into the exit cell (0, 1).
BtBoard TrackRowTwoPath()
{
    return TrackBoardOf({{BtBoard::kStraight, 0, 2, 4, 2},
                         {BtBoard::kStraight, 0, 2, 3, 2},
                         {BtBoard::kStraight, 2, 0, 2, 2},
                         {BtBoard::kStraight, 0, 2, 1, 2},
                         {BtBoard::kBend, 2, 1, 0, 2},
                         {BtBoard::kBend, 3, 0, 0, 1}});
}

TEST(BallTrackRules, CellCentresAndMovableFlags)
{
    struct Case
    {
        int32_t column;
        int32_t row;
        float x;
        float z;
    };
    for (const Case& c : {Case{0, 0, -292.0f, 283.0f}, Case{4, 3, 287.0f, -150.0f}, Case{1, 2, -147.25f, -5.6667f},
                          Case{3, 1, 142.25f, 138.6667f}})
    {
        const qorgame::Vec3f at = BtBoard::CellCentre(c.column, c.row);
        EXPECT_NEAR(at.x, c.x, 1e-3f) << c.column << "," << c.row;
        EXPECT_NEAR(at.z, c.z, 1e-3f) << c.column << "," << c.row;
        EXPECT_EQ(at.y, 0.0f);
    }
    // Level 1 leaves (4, 0), (1, 1), (3, 2) and (4, 3) empty; fixed chips 10, 14 and 15 never move.
    BtBoard board;
    board.Reset(0);
    std::vector<int32_t> movable;
    for (int32_t i = 0; i < BtBoard::kChips; ++i)
    {
        if (board.chips[static_cast<size_t>(i)].movable)
        {
            movable.push_back(i);
        }
    }
    EXPECT_EQ(movable, (std::vector<int32_t>{0, 4, 6, 8, 11, 12, 13}));
    for (int32_t level = 0; level < BtBoard::kLevels; ++level)
    {
        board.Reset(level);
        int32_t empty = 0;
        for (int32_t column = 0; column < BtBoard::kColumns; ++column)
        {
            for (int32_t row = 0; row < BtBoard::kRows; ++row)
            {
                empty += board.ChipAt(column, row) < 0 ? 1 : 0;
            }
        }
        EXPECT_EQ(empty, 4) << "level " << level;
    }
}

TEST(BallTrackRules, DragSideByAngleAndLength)
{
    struct Case
    {
        float dx;
        float dz;
        int32_t side;
    };
    const Case cases[] = {
        {0.0f, 40.0f, -1},
        {0.0f, 40.01f, BtBoard::kTop},
        {40.01f, 0.0f, BtBoard::kRight},
        {-40.01f, 0.0f, BtBoard::kLeft},
        {0.0f, -40.01f, BtBoard::kBottom},
        {28.0f, 28.0f, -1},
        // The quadrant borders: the diagonals on screen.
        {-30.0f, 30.0f, BtBoard::kTop},
        {30.0f, 30.0f, BtBoard::kRight},
        {-30.0f, -30.0f, BtBoard::kLeft},
        {30.0f, -30.0f, -1},
        {31.0f, -30.0f, BtBoard::kRight},
        {30.0f, -31.0f, BtBoard::kBottom},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(BtBoard::DragSide(c.dx, c.dz), c.side) << c.dx << "," << c.dz;
    }
}

TEST(BallTrackRules, RefusedAndTakenSlides)
{
    BtBoard board;
    board.Reset(0);
    int32_t column = 0;
    int32_t row = 0;
    // Chip 12 on (4, 2): down into the empty (4, 3), left into the empty (3, 2); up is taken, right off the board.
    EXPECT_TRUE(board.CanSlide(12, BtBoard::kBottom, column, row));
    EXPECT_EQ(column, 4);
    EXPECT_EQ(row, 3);
    EXPECT_TRUE(board.CanSlide(12, BtBoard::kLeft, column, row));
    EXPECT_FALSE(board.CanSlide(12, BtBoard::kTop, column, row));
    EXPECT_FALSE(board.CanSlide(12, BtBoard::kRight, column, row));
    // Fixed chip 15 beside the empty (4, 3); chip 3 with no empty neighbour.
    EXPECT_FALSE(board.CanSlide(15, BtBoard::kRight, column, row));
    EXPECT_FALSE(board.chips[3].movable);
    EXPECT_FALSE(board.CanSlide(3, BtBoard::kBottom, column, row));
    board.Slide(12, 4, 3);
    EXPECT_EQ(board.ChipAt(4, 3), 12);
    EXPECT_EQ(board.ChipAt(4, 2), -1);
    // The flags follow: chip 0 above the new hole may move now, chip 12 still may.
    EXPECT_TRUE(board.chips[0].movable);
    EXPECT_TRUE(board.chips[12].movable);
    board.PlaceAtStart();
    EXPECT_EQ(board.ChipAt(4, 2), 12);
}

TEST(BallTrackRules, TraceOverSmallBoards)
{
    std::vector<int32_t> track;
    BtBoard path = TrackRowTwoPath();
    ASSERT_TRUE(path.Trace(track));
    EXPECT_EQ(track, (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
    // Five steps before the exit chip: a cap of 2 x 3 lets them pass, 2 x 2 does not.
    EXPECT_TRUE(path.Trace(track, 3));
    EXPECT_FALSE(path.Trace(track, 2));

    struct Case
    {
        const char* what;
        size_t chip;
        int32_t kind;
        int32_t sideA;
        int32_t sideB;
    };
    const Case broken[] = {
        {"a block", 2, BtBoard::kBlock, 0, 0},
        {"a straight entered from the side", 2, BtBoard::kStraight, 1, 3},
        {"a bend without the entry side", 2, BtBoard::kBend, 1, 3},
        {"an exit chip not facing the hole", 5, BtBoard::kBend, 2, 3},
        {"an entry chip not facing the ball", 0, BtBoard::kBend, 0, 1},
    };
    for (const Case& c : broken)
    {
        BtBoard board = TrackRowTwoPath();
        board.chips[c.chip].kind = c.kind;
        board.chips[c.chip].sideA = c.sideA;
        board.chips[c.chip].sideB = c.sideB;
        EXPECT_FALSE(board.Trace(track)) << c.what;
    }
    // A gap in the row, and a bend that leads off the board.
    BtBoard gap = TrackRowTwoPath();
    gap.chips[3].column = -10;
    EXPECT_FALSE(gap.Trace(track));
    BtBoard off = TrackRowTwoPath();
    off.chips[0].kind = BtBoard::kBend;
    off.chips[0].sideA = 2;
    off.chips[0].sideB = 1;
    off.chips[1].kind = BtBoard::kBend;
    off.chips[1].sideA = 3;
    off.chips[1].sideB = 2;
    off.chips[1].column = 4;
    off.chips[1].row = 1;
    EXPECT_FALSE(off.Trace(track));
}

TEST(BallTrackRules, EachLevelStartsWithoutATrackAndItsSlidesComplete)
{
    std::vector<int32_t> track;
    for (int32_t level = 0; level < BtBoard::kLevels; ++level)
    {
        const std::vector<balltrack::SSlide>& slides = balltrack::kSlides[static_cast<size_t>(level)];
        BtBoard board;
        board.Reset(level);
        EXPECT_FALSE(board.Trace(track)) << "level " << level;
        ASSERT_TRUE(balltrack::PlaySlides(board, slides, slides.size() - 1)) << "level " << level;
        EXPECT_FALSE(board.Trace(track)) << "level " << level << " complete before its last slide";
        ASSERT_TRUE(balltrack::PlaySlides(board, {slides.back()}, 1)) << "level " << level;
        ASSERT_TRUE(board.Trace(track)) << "level " << level;
        const BtBoard::SLevelInfo& info = BtBoard::kLevelInfo[static_cast<size_t>(level)];
        EXPECT_EQ(track.front(), board.ChipAt(info.entryColumn, info.entryRow));
        EXPECT_EQ(track.back(), board.ChipAt(info.exitColumn, info.exitRow));
    }
    // Level 1's list is a shortest one.
    EXPECT_EQ(balltrack::ShortestSlides(0).size(), balltrack::kSlides[0].size());
}

TEST(BallTrackRules, RouteTakesEachChipFromItsNearEnd)
{
    const qorgame::Vec3f a(10.0f, 0.0f, 0.0f);
    const qorgame::Vec3f b(20.0f, 0.0f, 0.0f);
    const qorgame::Vec3f c(30.0f, 0.0f, 0.0f);
    // Entered at its first point: all but the last, which the next chip's first point continues.
    std::vector<qorgame::Vec3f> route{qorgame::Vec3f(0.0f, 0.0f, 0.0f)};
    BtBoard::AppendChipPoints(route, {a, b, c});
    ASSERT_EQ(route.size(), 3u);
    EXPECT_EQ(route[1].x, 10.0f);
    EXPECT_EQ(route[2].x, 20.0f);
    // Entered at its last point: every point, last first.
    route = {qorgame::Vec3f(40.0f, 0.0f, 0.0f)};
    BtBoard::AppendChipPoints(route, {a, b, c});
    ASSERT_EQ(route.size(), 4u);
    EXPECT_EQ(route[1].x, 30.0f);
    EXPECT_EQ(route[3].x, 10.0f);
}

TEST(BallTrackRules, RollTimingAndAZeroSegment)
{
    const std::vector<qorgame::Vec3f> route = {qorgame::Vec3f(0.0f, 0.0f, 0.0f), qorgame::Vec3f(140.0f, 0.0f, 0.0f),
                                               qorgame::Vec3f(140.0f, 0.0f, 0.0f), qorgame::Vec3f(140.0f, 0.0f, 70.0f)};
    int32_t segment = 0;
    float time = 0.0f;
    qorgame::Vec3f ball(0.0f, 0.0f, 0.0f);
    // 140 units at 7 x 140 / 140 a second.
    EXPECT_EQ(BtBoard::Roll(route, 140.0f, 0.1f, segment, time, ball), BtBoard::ERoll::Rolling);
    EXPECT_NEAR(ball.x, 98.0f, 1e-3f);
    EXPECT_NEAR(time, 0.7f, 1e-5f);
    EXPECT_EQ(BtBoard::Roll(route, 140.0f, 0.1f, segment, time, ball), BtBoard::ERoll::Rolling);
    EXPECT_EQ(segment, 1);
    EXPECT_EQ(ball.x, 140.0f);
    EXPECT_EQ(time, 0.0f);
    // Two equal points: passed in one frame, no division by their length.
    EXPECT_EQ(BtBoard::Roll(route, 140.0f, 0.001f, segment, time, ball), BtBoard::ERoll::Rolling);
    EXPECT_EQ(segment, 2);
    EXPECT_FALSE(std::isnan(ball.x) || std::isnan(ball.z));
    EXPECT_EQ(time, 0.0f);
    // 70 units twice as fast.
    EXPECT_EQ(BtBoard::Roll(route, 140.0f, 0.05f, segment, time, ball), BtBoard::ERoll::Rolling);
    EXPECT_NEAR(ball.z, 49.0f, 1e-3f);
    EXPECT_EQ(BtBoard::Roll(route, 140.0f, 0.05f, segment, time, ball), BtBoard::ERoll::InHole);
    EXPECT_EQ(ball.z, 70.0f);
    // In the hole, a seventh of a second more.
    EXPECT_EQ(BtBoard::Roll(route, 140.0f, 0.1f, segment, time, ball), BtBoard::ERoll::Rolling);
    EXPECT_EQ(BtBoard::Roll(route, 140.0f, 0.05f, segment, time, ball), BtBoard::ERoll::Done);
    EXPECT_EQ(segment, 4);
}

TEST(BallTrackRules, ShapesModelsAndPoints)
{
    struct Case
    {
        int32_t kind;
        int32_t sideA;
        int32_t sideB;
        const wchar_t* movableTop;
        const wchar_t* fixedLower;
        size_t points;
    };
    const Case cases[] = {
        {BtBoard::kBlock, 0, 0, L"s_fishka_dvijetsya_1", nullptr, 0},
        {BtBoard::kStraight, 2, 0, L"s_fishka_dvijetsya_8", L"s_fishka6mebel", 2},
        {BtBoard::kStraight, 1, 3, L"s_fishka_dvijetsya_4", L"s_fishka4mebel", 2},
        {BtBoard::kBend, 3, 0, L"s_fishka_dvijetsya_10", L"s_fishka8mebel", 4},
        {BtBoard::kBend, 0, 1, L"s_fishka_dvijetsya_3", L"s_fishka5ten", 4},
        {BtBoard::kBend, 2, 3, L"s_fishka_dvijetsya_9", L"s_fishka7mebel", 4},
        {BtBoard::kBend, 1, 2, L"s_fishka_dvijetsya_2", L"s_fishka2mebel", 4},
    };
    for (const Case& c : cases)
    {
        EXPECT_STREQ(BtBoard::TopModel(c.kind, c.sideA, c.sideB, false), c.movableTop);
        const wchar_t* lower = BtBoard::LowerModel(c.kind, c.sideA, c.sideB, true);
        if (c.fixedLower == nullptr)
        {
            EXPECT_EQ(lower, nullptr);
        }
        else
        {
            EXPECT_STREQ(lower, c.fixedLower);
        }
        const std::vector<qorgame::Vec3f> points = BtBoard::ShapePoints(c.kind, c.sideA, c.sideB);
        ASSERT_EQ(points.size(), c.points);
        // Every shape's ends lie on the reference cell's edges of its two sides.
        for (const qorgame::Vec3f& end :
             {points.empty() ? qorgame::Vec3f() : points.front(), points.empty() ? qorgame::Vec3f() : points.back()})
        {
            if (points.empty())
            {
                break;
            }
            const bool onSide = std::fabs(end.x + 363.0f) < 3.0f || std::fabs(end.x + 226.0f) < 3.0f ||
                                std::fabs(end.z - 353.0f) < 3.0f || std::fabs(end.z - 217.5f) < 3.0f;
            EXPECT_TRUE(onSide) << end.x << "," << end.z;
        }
    }
}

} // namespace
