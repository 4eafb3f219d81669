// The lizard trap's rules and its feather without a scene: pointer to cell, the blocks' cells, the three boards, the
// cones' cycle, the lizard's step choice and path search; the feather's path, spacing, spring and flight, and the
// feather display's fades.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/wing/LizardTrapSearch.h"
#include "core/Random.h"
#include "minigames/Level_e8B24_mg3.h"
#include "minigames/LizardFeather.h"
#include "minigames/LizardTrapBoard.h"

namespace
{

std::string CellText(const SLizardCell& cell)
{
    return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")";
}

// An empty board (walls only) with the lizard at `at` and cones with turns left on `cones`.
CLizardTrapBoard OpenBoard(const SLizardCell& at, const std::vector<SLizardCell>& cones = {},
                           const SLizardLevel& level = SLizardLevel())
{
    CLizardTrapBoard board;
    board.Build(level);
    board.SetLizardCell(at);
    for (size_t i = 0; i < cones.size(); ++i)
    {
        board.Cone(static_cast<int32_t>(i)).cell = cones[i];
        board.Cone(static_cast<int32_t>(i)).turnsLeft = 2;
    }
    return board;
}

TEST(LizardTrapRules, PointerToCell)
{
    struct Case
    {
        float x;
        float z;
        SLizardCell cell;
        const char* what;
    };
    const Case cases[] = {
        // Cell centres.
        {-606.0f, 293.0f, {0, 0}, "first centre"},
        {603.0f, -172.0f, {13, 5}, "last centre"},
        // Lines between cells belong to the larger column or row.
        {-559.5f, 293.0f, {1, 0}, "on the line between columns 0 and 1"},
        {-606.0f, 246.5f, {0, 1}, "on the line between rows 0 and 1"},
        {-559.6f, 246.6f, {0, 0}, "just inside cell (0, 0)"},
        // The borders are outside.
        {-652.5f, 0.0f, {-1, -1}, "left border"},
        {649.5f, 0.0f, {-1, -1}, "right border"},
        {0.0f, 339.5f, {-1, -1}, "top border"},
        {0.0f, -218.5f, {-1, -1}, "bottom border"},
        {649.4f, -218.4f, {13, 5}, "inside the bottom right corner"},
        {-2000.0f, 2000.0f, {-1, -1}, "far away"},
        {NAN, 0.0f, {-1, -1}, "not a number"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(CLizardTrapBoard::PointerCell(c.x, c.z), c.cell) << c.what;
    }
    const qorgame::Vec3f last = CLizardTrapBoard::CellCentre({13, 5});
    EXPECT_FLOAT_EQ(last.x, 603.0f);
    EXPECT_FLOAT_EQ(last.z, -172.0f);
}

TEST(LizardTrapRules, BlocksConesAndTheThreeBoards)
{
    SLizardElement large{{8, 0}, SLizardElement::kLargeBlock, -1};
    for (const SLizardCell& cell : {SLizardCell{8, 0}, SLizardCell{9, 0}, SLizardCell{8, 1}, SLizardCell{9, 1}})
    {
        EXPECT_TRUE(large.IsAt(cell)) << CellText(cell);
    }
    for (const SLizardCell& cell : {SLizardCell{7, 0}, SLizardCell{10, 0}, SLizardCell{8, 2}, SLizardCell{10, 2}})
    {
        EXPECT_FALSE(large.IsAt(cell)) << CellText(cell);
    }
    // A cone stands only while it has turns left.
    SLizardElement cone{{4, 2}, SLizardElement::kCone, 1};
    EXPECT_TRUE(cone.IsAt({4, 2}));
    for (const int32_t turns : {0, -1, -5})
    {
        cone.turnsLeft = turns;
        EXPECT_FALSE(cone.IsAt({4, 2})) << turns;
    }

    // The level by the feathers collected.
    EXPECT_EQ(&CLizardTrapBoard::LevelFor(0), &CLizardTrapBoard::LevelFor(0));
    EXPECT_NE(&CLizardTrapBoard::LevelFor(0), &CLizardTrapBoard::LevelFor(1));
    for (const int32_t feathers : {2, 3, 5, -1})
    {
        EXPECT_EQ(&CLizardTrapBoard::LevelFor(feathers), &CLizardTrapBoard::LevelFor(2)) << feathers;
    }
    struct Board
    {
        int32_t feathers;
        size_t large;
        size_t small;
        SLizardCell firstGoal;
    };
    const Board boards[] = {{0, 3, 2, {3, 1}}, {1, 2, 3, {1, 3}}, {2, 3, 3, {1, 3}}};
    for (const Board& b : boards)
    {
        const SLizardLevel& level = CLizardTrapBoard::LevelFor(b.feathers);
        EXPECT_EQ(level.largeBlocks.size(), b.large) << b.feathers;
        EXPECT_EQ(level.smallBlocks.size(), b.small) << b.feathers;
        ASSERT_EQ(level.startCells.size(), 6u) << b.feathers;
        ASSERT_EQ(level.goalCells.size(), 5u) << b.feathers;
        EXPECT_EQ(level.goalCells.front(), b.firstGoal) << b.feathers;
        CLizardTrapBoard board;
        board.Build(level);
        // Blocks, eight walls, four cones off the board, the lizard last.
        ASSERT_EQ(board.Elements().size(), b.large + b.small + 8 + 4 + 1) << b.feathers;
        EXPECT_EQ(board.Elements().back().type, SLizardElement::kLizard);
        ASSERT_EQ(board.Cones().size(), 4u);
        for (int32_t c = 0; c < 4; ++c)
        {
            EXPECT_EQ(board.Cone(c).turnsLeft, -1);
        }
        EXPECT_TRUE(board.IsOccupied({0, 0})) << "a wall";
        EXPECT_TRUE(board.IsOccupied({13, 5})) << "a wall";
        // Every start and goal cell of the table is free but for the lizard itself.
        for (const SLizardCell& cell : level.startCells)
        {
            EXPECT_FALSE(board.IsOccupied(cell)) << b.feathers << " start " << CellText(cell);
        }
        for (const SLizardCell& cell : level.goalCells)
        {
            EXPECT_FALSE(board.IsOccupied(cell)) << b.feathers << " goal " << CellText(cell);
        }
        // The draw picks among the free start cells by its value modulo their count.
        board.PlaceLizard(level, [] { return 32767 + 8; });
        EXPECT_EQ(board.LizardCell(), level.startCells[2]) << b.feathers;
        EXPECT_TRUE(board.IsOccupied(level.startCells[2]));
    }
    // A taken start cell is passed over.
    CLizardTrapBoard board;
    board.Build(CLizardTrapBoard::LevelFor(0));
    board.Cone(0).cell = CLizardTrapBoard::LevelFor(0).startCells[0];
    board.Cone(0).turnsLeft = 3;
    board.PlaceLizard(CLizardTrapBoard::LevelFor(0), [] { return 0; });
    EXPECT_EQ(board.LizardCell(), CLizardTrapBoard::LevelFor(0).startCells[1]);
}

TEST(LizardTrapRules, TheConeCycle)
{
    CLizardTrapBoard board = OpenBoard({6, 3});
    // Clicks on distinct cells: the cone set down and how many cones start their change.
    struct Click
    {
        int32_t placed;
        size_t changed;
    };
    const Click clicks[] = {{3, 0}, {2, 1}, {1, 2}, {0, 3}, {3, 3}, {2, 3}, {1, 3}, {0, 3}, {3, 3}};
    int32_t n = 0;
    for (const Click& click : clicks)
    {
        const SLizardCell cell{2 + n % 10, 1 + n / 10};
        const CLizardTrapBoard::SAgeing ageing = board.AgeAndPlace(cell);
        EXPECT_EQ(ageing.placed, click.placed) << "click " << n;
        EXPECT_EQ(ageing.changed.size(), click.changed) << "click " << n;
        EXPECT_EQ(board.Cone(click.placed).cell, cell) << "click " << n;
        EXPECT_EQ(board.Cone(click.placed).turnsLeft, 3) << "click " << n;
        EXPECT_TRUE(board.IsActiveTrapAt(cell));
        ++n;
    }
    // A cone blocks its cell for three clicks after the one that sets it, then fades (0 turns) and frees it.
    board = OpenBoard({6, 3});
    board.AgeAndPlace({2, 2});
    board.AgeAndPlace({3, 2});
    board.AgeAndPlace({4, 2});
    EXPECT_TRUE(board.IsOccupied({2, 2}));
    board.AgeAndPlace({5, 2});
    EXPECT_EQ(board.Cone(3).turnsLeft, 0);
    EXPECT_FALSE(board.IsOccupied({2, 2}));
    EXPECT_FALSE(board.IsActiveTrapAt({2, 2}));
}

TEST(LizardTrapRules, FindPath)
{
    // Open board: a shortest path, the goal first and the start last, every step to a neighbour.
    CLizardTrapBoard open = OpenBoard({3, 2});
    std::vector<SLizardCell> path = open.FindPath({3, 2}, {7, 4});
    ASSERT_EQ(path.size(), 7u);
    EXPECT_EQ(path.front(), (SLizardCell{7, 4}));
    EXPECT_EQ(path.back(), (SLizardCell{3, 2}));
    for (size_t i = 1; i < path.size(); ++i)
    {
        EXPECT_EQ(std::abs(path[i].x - path[i - 1].x) + std::abs(path[i].y - path[i - 1].y), 1) << i;
    }
    // A neighbour is a path of two cells.
    EXPECT_EQ(open.FindPath({3, 2}, {4, 2}), (std::vector<SLizardCell>{{4, 2}, {3, 2}}));
    // A detour round a wall of cones and a large block.
    SLizardLevel level;
    level.largeBlocks = {{5, 0}};
    CLizardTrapBoard walled = OpenBoard({3, 1}, {{5, 2}, {5, 3}, {5, 4}}, level);
    path = walled.FindPath({3, 1}, {7, 1});
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.size(), 4u + 1u + 2u * 4u) << "down to row 5, across and back up";
    for (const SLizardCell& cell : path)
    {
        EXPECT_FALSE(walled.IsOccupied(cell) && !(cell == SLizardCell{3, 1})) << CellText(cell);
    }
    // Unreachable: the goal shut in by cones and the walls of the corner.
    CLizardTrapBoard shut = OpenBoard({6, 3}, {{3, 0}, {2, 1}});
    EXPECT_TRUE(shut.FindPath({6, 3}, {2, 0}).empty()) << "no way into a closed pocket";
    EXPECT_TRUE(shut.FindPath({6, 3}, {0, 0}).empty()) << "a wall cell is never entered";
}

TEST(LizardTrapRules, StepChoice)
{
    SLizardLevel level;
    // Any draw: the cases have a goal to walk to or a single way out.
    const auto anyDraw = []() -> int32_t { return 12345; };
    struct Case
    {
        const char* what;
        SLizardCell lizard;
        std::vector<SLizardCell> cones;
        std::vector<SLizardCell> goals;
        int32_t step;
    };
    const Case cases[] = {
        {"nearest goal", {6, 3}, {}, {{10, 3}, {6, 1}}, CLizardTrapBoard::kUp},
        {"equal distance: the earlier goal", {6, 3}, {}, {{8, 3}, {4, 3}}, CLizardTrapBoard::kRight},
        {"equal distance, other order", {6, 3}, {}, {{4, 3}, {8, 3}}, CLizardTrapBoard::kLeft},
        {"a cone on a diagonal neighbour guards the goal",
         {6, 3},
         {{5, 2}},
         {{4, 3}, {9, 3}},
         CLizardTrapBoard::kRight},
        {"a cone two cells away does not", {6, 3}, {{2, 3}}, {{4, 3}, {9, 3}}, CLizardTrapBoard::kLeft},
        {"a cone on the goal", {6, 3}, {{4, 3}}, {{4, 3}, {9, 3}}, CLizardTrapBoard::kRight},
        {"the lizard on a goal takes the next", {6, 3}, {}, {{6, 3}, {6, 5}}, CLizardTrapBoard::kDown},
        {"one free neighbour, no goal", {13, 2}, {{13, 1}, {12, 2}}, {}, CLizardTrapBoard::kDown},
        {"caught in a corner pocket", {13, 1}, {{12, 1}, {13, 2}}, {{6, 3}}, CLizardTrapBoard::kCaught},
        {"caught beside a wall", {2, 5}, {{3, 5}, {2, 4}}, {{6, 3}}, CLizardTrapBoard::kCaught},
        {"an unreachable goal falls back to the one free neighbour",
         {1, 1},
         {{2, 1}, {1, 2}, {0, 2}},
         {{6, 3}},
         CLizardTrapBoard::kLeft},
    };
    for (const Case& c : cases)
    {
        CLizardTrapBoard board = OpenBoard(c.lizard, c.cones, level);
        EXPECT_EQ(board.ChooseStep(c.goals, anyDraw), c.step) << c.what;
    }
    // The fallback draws among right, left, down, up by the value modulo 32767, then modulo their count.
    CLizardTrapBoard free = OpenBoard({6, 3});
    struct Draw
    {
        int32_t value;
        int32_t step;
    };
    const Draw draws[] = {{0, CLizardTrapBoard::kRight},     {1, CLizardTrapBoard::kLeft},
                          {2, CLizardTrapBoard::kDown},      {3, CLizardTrapBoard::kUp},
                          {32767, CLizardTrapBoard::kRight}, {32767 + 5, CLizardTrapBoard::kLeft}};
    for (const Draw& d : draws)
    {
        EXPECT_EQ(free.ChooseStep({}, [&d] { return d.value; }), d.step) << d.value;
    }
    // Seeded, the engine's generator gives the same steps again.
    std::vector<int32_t> first;
    std::vector<int32_t> second;
    for (std::vector<int32_t>* run : {&first, &second})
    {
        qorcore::SeedRand(139);
        for (int i = 0; i < 8; ++i)
        {
            run->push_back(free.ChooseStep({}, nullptr));
        }
    }
    EXPECT_EQ(first, second);
}

// From every start cell of every level, a few clicks catch the lizard (the scene tests play such a catch).
TEST(LizardTrapRules, EveryStartCanBeCaught)
{
    for (int32_t feathers = 0; feathers < 3; ++feathers)
    {
        const SLizardLevel& level = CLizardTrapBoard::LevelFor(feathers);
        for (const SLizardCell& start : level.startCells)
        {
            CLizardTrapBoard board;
            board.Build(level);
            board.SetLizardCell(start);
            const std::vector<SLizardCell> clicks =
                lizardtrap::SearchCatch(board, level.goalCells, lizardtrap::kDepth, lizardtrap::kBeam);
            EXPECT_FALSE(clicks.empty()) << "level " << feathers + 1 << " from " << CellText(start);
        }
    }
}

TEST(LizardFeatherPath, ArcsSpacingAndDegeneratePoints)
{
    const qorgame::Vec3f from(300.0f, 0.0f, -50.0f);
    const qorgame::Vec3f to(-616.0f, 0.0f, 250.0f);
    const std::vector<qorgame::Vec3f> built = lizardfeather::BuildPath(from, to);
    ASSERT_GE(built.size(), 4u);
    const std::vector<qorgame::Vec3f> path = lizardfeather::ResamplePath(built);
    EXPECT_EQ(path.size(), built.size());
    // The path starts near the lizard and ends beside the slot, where the hook round it stops.
    EXPECT_LT(std::hypot(path.front().x - from.x, path.front().z - from.z), 60.0f);
    EXPECT_LT(std::hypot(path.back().x - to.x, path.back().z - to.z), 30.0f);
    EXPECT_FLOAT_EQ(path.back().x, built.back().x);
    // Evenly spaced.
    std::vector<float> steps;
    for (size_t i = 1; i < path.size(); ++i)
    {
        steps.push_back(std::hypot(path[i].x - path[i - 1].x, path[i].z - path[i - 1].z));
    }
    for (size_t i = 1; i + 1 < steps.size(); ++i)
    {
        EXPECT_NEAR(steps[i], steps[0], steps[0] * 0.02f) << i;
    }

    // Degenerate input: no division by zero, no endless spacing.
    qorgame::Vec3f a;
    qorgame::Vec3f b;
    EXPECT_FALSE(lizardfeather::CircleIntersection(from, 10.0f, from, 10.0f, a, b)) << "one centre";
    EXPECT_FALSE(lizardfeather::CircleIntersection(from, 1.0f, to, 1.0f, a, b)) << "too far apart";
    EXPECT_FLOAT_EQ(lizardfeather::DirectionAngle(from, from), 0.0f);
    EXPECT_TRUE(lizardfeather::BuildPath(to, to).empty());
    const std::vector<qorgame::Vec3f> one = {from};
    const std::vector<qorgame::Vec3f> still = {from, from, from};
    EXPECT_EQ(lizardfeather::ResamplePath({}).size(), 0u);
    EXPECT_EQ(lizardfeather::ResamplePath(one).size(), 1u);
    EXPECT_EQ(lizardfeather::ResamplePath(still).size(), 3u);
    EXPECT_FALSE(lizardfeather::IsFlyable(one));
    EXPECT_FALSE(lizardfeather::IsFlyable(still));
    EXPECT_TRUE(lizardfeather::IsFlyable(path));
}

TEST(LizardFeatherFlight, FliesThenSettlesAndReportsOnce)
{
    const qorgame::Vec3f from(300.0f, 0.0f, -50.0f);
    const qorgame::Vec3f to(-564.0f, 0.0f, 250.0f);
    struct Case
    {
        const char* what;
        qorgame::Vec3f from;
        bool flown;
    };
    const Case cases[] = {{"a flight", from, true}, {"no path: the swing alone", to, false}};
    for (const Case& c : cases)
    {
        CLizardFeather feather;
        // Never started (a skip): no arrival, however long it swings.
        int reports = 0;
        for (int i = 0; i < 200; ++i)
        {
            reports += feather.Update(1.0f / 30.0f) ? 1 : 0;
        }
        EXPECT_EQ(reports, 0) << c.what;
        feather.Start(c.from, to);
        EXPECT_EQ(feather.m_PathPos->m_forward, c.flown) << c.what;
        float arrival = -1.0f;
        float flightEnd = -1.0f;
        for (int i = 0; i < 600; ++i)
        {
            const float t = static_cast<float>(i + 1) / 60.0f;
            if (feather.Update(1.0f / 60.0f))
            {
                ++reports;
                arrival = arrival < 0.0f ? t : arrival;
            }
            if (flightEnd < 0.0f && !feather.m_PathPos->m_forward)
            {
                flightEnd = t;
            }
        }
        EXPECT_EQ(reports, 1) << c.what;
        ASSERT_GT(arrival, 0.0f) << c.what;
        if (c.flown)
        {
            // The flight takes 1 / 0.45 s while the feather grows to 3.5; the swing settles after it.
            EXPECT_NEAR(flightEnd, 1.0f / 0.45f, 0.05f);
            EXPECT_GE(arrival, flightEnd);
            EXPECT_FLOAT_EQ(*feather.m_Scale->m_current, 3.5f);
            EXPECT_FLOAT_EQ(*feather.m_PathPos->m_current, static_cast<float>(feather.m_Path.size() - 1));
        }
        EXPECT_FLOAT_EQ(feather.m_Swing->m_Rest, CLizardFeather::kRestAngle) << c.what;
        EXPECT_NEAR(feather.m_Swing->m_Position, CLizardFeather::kRestAngle, 0.1f) << c.what;
        // The fade ran out after the arrival.
        EXPECT_FLOAT_EQ(*feather.m_FadeOut->m_current, 0.0f) << c.what;
        // Put back, it reports nothing until the next start.
        feather.Reset();
        EXPECT_TRUE(feather.m_Path.empty());
        for (int i = 0; i < 200; ++i)
        {
            EXPECT_FALSE(feather.Update(1.0f / 60.0f)) << c.what;
        }
    }
    // The spring alone from rest: one settling step towards 1.309, clamped by its limit.
    SDampedOscillations spring;
    spring.m_Rest = 1.309f;
    int settled = 0;
    for (int i = 0; i < 600; ++i)
    {
        settled += spring.Update(1.0f / 60.0f) ? 1 : 0;
    }
    EXPECT_GE(settled, 1);
    EXPECT_NEAR(spring.m_Value, 1.309f, 0.1f);
    spring.m_Rest = 100.0f;
    for (int i = 0; i < 600; ++i)
    {
        spring.Update(1.0f / 60.0f);
        ASSERT_LE(std::fabs(spring.m_Value), 30.0f);
    }
}

TEST(LizardFeatherDisplay, SlotsFadeByTheCount)
{
    CLevel_e8B24_mg3::SProgressBar bar;
    for (int i = 0; i < 3; ++i)
    {
        CLevel_e8B24_mg3::SProgressSegment slot;
        slot.m_Fade = std::make_shared<PropertyInterpolator<float>>(1.0f, 0.0f, 3.5f);
        *slot.m_Fade->m_current = 0.0f;
        slot.m_Fade->m_progress = 1.0f;
        bar.m_Segments.push_back(slot);
    }
    auto alpha = [&bar](int i) { return *bar.m_Segments[static_cast<size_t>(i)].m_Fade->m_current; };
    bar.m_Filled = 2;
    bar.Update(0.0f);
    bar.Update(0.5f / 3.5f);
    EXPECT_NEAR(alpha(0), 0.5f, 1e-4f);
    bar.Update(0.6f / 3.5f);
    EXPECT_FLOAT_EQ(alpha(0), 1.0f);
    EXPECT_FLOAT_EQ(alpha(1), 1.0f);
    EXPECT_FLOAT_EQ(alpha(2), 0.0f);
    // Filled stays filled.
    bar.Update(5.0f);
    EXPECT_FLOAT_EQ(alpha(1), 1.0f);
    // Emptied, it fades out in the same time.
    bar.m_Filled = 0;
    bar.Update(1.0f / 3.5f + 0.01f);
    EXPECT_FLOAT_EQ(alpha(0), 0.0f);
    // A count that does not match the slots leaves them alone.
    bar.m_Filled = 3;
    bar.m_Total = 4;
    bar.Update(1.0f);
    EXPECT_FLOAT_EQ(alpha(0), 0.0f);
}

} // namespace
