// The ray figure's rules without a scene: strokes with their corners, the band and the foot outside the segment,
// the cuts of a retraced ray, clicks during a cut, the stroke stopping at a joined centre; the solution test; the
// rays' growth as a timeline; the selection's cross-fade.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "scenes/RayFigurePath.h"

namespace
{

using Centres = std::vector<qorgame::Vec3f>;

// The demo's board: centres 0 to 8 on a 3 by 3 grid, 120 apart, row by row from the top left; a tenth off the grid.
Centres Grid()
{
    Centres centres;
    for (int32_t row = 0; row < 3; ++row)
    {
        for (int32_t column = 0; column < 3; ++column)
        {
            centres.emplace_back(-120.0f + 120.0f * static_cast<float>(column), 0.0f,
                                 120.0f - 120.0f * static_cast<float>(row));
        }
    }
    centres.emplace_back(300.0f, 0.0f, -170.0f);
    return centres;
}

// A path over `centres` after the clicks, each ray grown and each cut carried out before the next click.
struct SPlayedPath
{
    Centres centres;
    SRayPath path;
    std::vector<int32_t> returned;

    explicit SPlayedPath(Centres list) : centres(std::move(list)) { path.m_centres = &centres; }
    SPlayedPath& Click(std::initializer_list<int32_t> clicks)
    {
        for (const int32_t c : clicks)
        {
            returned.push_back(path.Extend(c));
            path.Update(1.0f);
        }
        return *this;
    }
};

TEST(RayFigureRules, StrokesPickUpCornersByDistanceWithinTheBand)
{
    struct SCase
    {
        const char* what;
        Centres centres;
        std::vector<int32_t> clicks;
        std::vector<int32_t> points;
        int32_t lastReturned;
    };
    Centres offLine = {{0, 0, 0}, {29, 0, 100}, {0, 0, 200}, {-31, 0, 150}};
    Centres outside = {{0, 0, 0}, {0, 0, 100}, {0, 0, -20}, {0, 0, 120}};
    const std::vector<SCase> cases = {
        {"a stroke over one centre", Grid(), {0, 8}, {0, 4, 8}, 8},
        {"a stroke over two, nearest first", Grid(), {6, 0}, {6, 3, 0}, 0},
        {"the far corner last, from either end", Grid(), {2, 6}, {2, 4, 6}, 6},
        {"neighbours join directly", Grid(), {0, 1, 2}, {0, 1, 2}, 2},
        {"29 units off the line is a corner, 31 not", offLine, {0, 2}, {0, 1, 2}, 2},
        {"a foot beyond either end is no corner", outside, {0, 1}, {0, 1}, 1},
        {"the tenth centre lies on no grid line", Grid(), {4, 9}, {4, 9}, 9},
    };
    for (const SCase& c : cases)
    {
        SPlayedPath played(c.centres);
        for (const int32_t click : c.clicks)
        {
            played.Click({click});
        }
        EXPECT_EQ(played.path.m_points, c.points) << c.what;
        EXPECT_EQ(played.returned.back(), c.lastReturned) << c.what;
        EXPECT_EQ(played.path.m_count, static_cast<int32_t>(c.points.size())) << c.what;
        EXPECT_EQ(played.path.m_lengths.size() + 1, c.points.size()) << c.what;
    }
}

TEST(RayFigureRules, RetracingARayCutsTheFigureBackAfterAFifthOfASecond)
{
    struct SCase
    {
        const char* what;
        std::vector<int32_t> clicks;
        int32_t retrace;
        int32_t cutIndex;
        int32_t returned;
        std::vector<int32_t> after;
    };
    const std::vector<SCase> cases = {
        {"back along the last ray", {0, 1, 2}, 1, 1, 1, {0, 1}},
        {"back along the only ray: the whole figure", {0, 1}, 0, 0, 0, {}},
        // 4 stands at entries 0 and 3; only the earlier one has 1 beside it.
        {"the occurrence with the matching neighbour", {4, 1, 0, 4}, 1, 1, 1, {4, 1}},
        {"along an earlier ray, forwards", {1, 0, 3, 4, 1}, 0, 1, 0, {1, 0}},
        {"along the first ray to the figure's start", {0, 1, 2, 5, 1}, 0, 0, 0, {}},
        // From 2 to 0 over 1: the ray 2-1 is drawn, so the stroke ends at 1 with a cut there.
        {"a stroke over a corner, cut at the drawn ray", {0, 1, 2}, 0, 1, 1, {0, 1}},
    };
    for (const SCase& c : cases)
    {
        SPlayedPath played(Grid());
        for (const int32_t click : c.clicks)
        {
            played.Click({click});
        }
        const int32_t returned = played.path.Extend(c.retrace);
        EXPECT_EQ(played.path.m_cutIndex, c.cutIndex) << c.what;
        EXPECT_EQ(returned, c.returned) << c.what;
        // A click during the cut changes nothing and answers the cut point (-1 while everything goes).
        const std::vector<int32_t> pending = played.path.m_points;
        EXPECT_EQ(played.path.Extend(8), c.cutIndex == 0 ? -1 : pending[static_cast<size_t>(c.cutIndex)]) << c.what;
        EXPECT_EQ(played.path.m_points, pending) << c.what;
        played.path.Update(0.1f);
        EXPECT_NEAR(played.path.m_cutFade, 0.5f, 1e-5f) << c.what;
        EXPECT_NE(played.path.m_cutIndex, -1) << c.what;
        played.path.Update(0.1001f);
        EXPECT_EQ(played.path.m_cutIndex, -1) << c.what;
        EXPECT_EQ(played.path.m_cutFade, 1.0f) << c.what;
        EXPECT_EQ(played.path.m_points, c.after) << c.what;
        EXPECT_EQ(played.path.m_count, static_cast<int32_t>(c.after.size())) << c.what;
        EXPECT_EQ(played.path.m_lengths.size(), c.after.empty() ? 0u : c.after.size() - 1) << c.what;
    }
}

TEST(RayFigureRules, AStrokeStopsAtACentreItsNextCornerAlreadyJoinsAndCutsAtADrawnRayMidway)
{
    // A column 0 to 3 (100 apart) and three centres beside it; a stroke from 0 to 3 passes over 1 and 2.
    Centres line = {{0, 0, 0}, {0, 0, 100}, {0, 0, 200}, {0, 0, 300}, {100, 0, 0}, {100, 0, 100}};

    // 2-1 is drawn further up the path (entry 2 is 1, entry 1 is 2): the stroke stops at 1, appended, no cut.
    SPlayedPath joined(line);
    joined.Click({4, 2, 1, 5, 0});
    ASSERT_EQ(joined.path.m_points, (std::vector<int32_t>{4, 2, 1, 5, 0}));
    EXPECT_EQ(joined.path.Extend(3), 1);
    EXPECT_EQ(joined.path.m_points, (std::vector<int32_t>{4, 2, 1, 5, 0, 1}));
    EXPECT_EQ(joined.path.m_cutIndex, -1);
    EXPECT_EQ(joined.path.m_lastPoint, 1);

    // 1-2 drawn the other way round (entry 2 is 1, entry 3 is 2): the stroke runs 0-1, then along 1-2, a cut.
    SPlayedPath midway(line);
    midway.Click({4, 5, 1, 2, 5, 0});
    ASSERT_EQ(midway.path.m_points, (std::vector<int32_t>{4, 5, 1, 2, 5, 0}));
    EXPECT_EQ(midway.path.Extend(3), 2);
    EXPECT_EQ(midway.path.m_points, (std::vector<int32_t>{4, 5, 1, 2, 5, 0, 1}));
    EXPECT_EQ(midway.path.m_cutIndex, 3);

    // The matching entry at index 1 is too early for the stop: the stroke goes on along 1-2, drawn from the
    // figure's start, and the whole figure goes.
    SPlayedPath early(line);
    early.Click({2, 1, 5, 0});
    EXPECT_EQ(early.path.Extend(3), 2);
    EXPECT_EQ(early.path.m_cutIndex, 0);
}

TEST(RayFigureRules, TheSolutionTestTakesEachSegmentOnceInAnyOrderAndDirection)
{
    const std::vector<int32_t> solution = {1, 2, 4, 1, 0, 4, 8, 5, 4, 3, 6, 4};
    std::vector<int32_t> reversed(solution.rbegin(), solution.rend());
    // The same segments walked from centre 6: 6-3, 3-4, 4-6 ... (an Euler path through the same eleven segments).
    const std::vector<int32_t> shuffled = {6, 3, 4, 6, 4, 5, 8, 4, 0, 1, 4, 2};
    std::vector<int32_t> shuffledTrail = {4, 8, 5, 4, 3, 6, 4, 2, 1, 0, 4, 1};
    std::vector<int32_t> oneWrong = solution;
    oneWrong[11] = 7;
    std::vector<int32_t> eleven(solution.begin(), solution.end() - 1);
    std::vector<int32_t> thirteen = solution;
    thirteen.push_back(7);
    std::vector<int32_t> twiceOne = {1, 2, 1, 2, 4, 1, 0, 4, 8, 5, 4, 3};
    EXPECT_TRUE(RayFigureMatches(solution, solution));
    EXPECT_TRUE(RayFigureMatches(reversed, solution));
    EXPECT_TRUE(RayFigureMatches(shuffledTrail, solution));
    EXPECT_FALSE(RayFigureMatches(shuffled, solution)) << "6-3, 3-4, 4-6, 6-4 repeats 4-6";
    EXPECT_FALSE(RayFigureMatches(oneWrong, solution));
    EXPECT_FALSE(RayFigureMatches(eleven, solution));
    EXPECT_FALSE(RayFigureMatches(thirteen, solution));
    EXPECT_FALSE(RayFigureMatches(twiceOne, solution)) << "a segment drawn twice";
}

TEST(RayFigureRules, RaysGrowInTurnAndALongFrameFinishesSeveral)
{
    SPlayedPath played(Grid());
    SRayPath& path = played.path;
    path.Extend(0);
    // 0 to 8 over 4: two rays of 169.7 units, 0.1131 s each; then 8 to 5 (120 units, 0.08 s) waits for them.
    path.Extend(8);
    path.Extend(5);
    ASSERT_EQ(path.m_points, (std::vector<int32_t>{0, 4, 8, 5}));
    const float diagonal = std::sqrt(2.0f) * 120.0f / 1500.0f;
    EXPECT_EQ(path.m_animIndex, 1);
    EXPECT_NEAR(path.m_timeLeft, diagonal, 1e-6f);
    EXPECT_TRUE(path.Drawn(0));
    EXPECT_FALSE(path.Drawn(1));
    path.Update(diagonal / 2.0f);
    EXPECT_NEAR(path.Grown(0), 0.5f, 1e-4f);
    // A frame of 0.2 s finishes the first ray, the second, and half of the third's 0.08 s... all of it: 0.0566 +
    // 0.1131 + 0.08 > 0.2, so the third stands at (0.2 - 0.0566 - 0.1131) / 0.08.
    path.Update(0.2f);
    EXPECT_EQ(path.m_animIndex, 3);
    EXPECT_NEAR(path.Grown(2), (0.2f - diagonal / 2.0f - diagonal) / 0.08f, 1e-3f);
    EXPECT_TRUE(path.Drawn(2));
    path.Update(1.0f);
    EXPECT_FALSE(path.Growing());
    EXPECT_EQ(path.m_animIndex, 3);
    EXPECT_EQ(path.Grown(2), 1.0f);
    // The win timer runs once started and holds at 3.
    path.m_winTime = 1e-30f;
    path.Update(2.0f);
    EXPECT_NEAR(path.m_winTime, 2.0f, 1e-5f);
    path.Update(2.0f);
    EXPECT_EQ(path.m_winTime, 3.0f);
}

TEST(RayFigureRules, TwoCentresAtOnePlaceGiveARayGrownAtOnceAndNoNaN)
{
    Centres twins = {{0, 0, 0}, {0, 0, 0}, {100, 0, 0}};
    SPlayedPath first(twins);
    first.path.Extend(0);
    first.path.Extend(1);
    EXPECT_EQ(first.path.m_points, (std::vector<int32_t>{0, 1}));
    EXPECT_FALSE(first.path.Growing());
    EXPECT_EQ(first.path.Grown(0), 1.0f);

    // From 2 to 0 the stroke picks up 1 at 0's place: the ray 1-0 of length 0 follows 2-1 and passes at once.
    SPlayedPath chained(twins);
    SRayPath& path = chained.path;
    path.Extend(2);
    path.Extend(0);
    ASSERT_EQ(path.m_points, (std::vector<int32_t>{2, 1, 0}));
    EXPECT_EQ(path.m_lengths[1], 0.0f);
    path.Update(100.0f / 1500.0f + 1e-4f);
    EXPECT_FALSE(path.Growing());
    EXPECT_EQ(path.m_animIndex, 2);
    EXPECT_EQ(path.Grown(1), 1.0f);
    EXPECT_EQ(path.Grown(0), 1.0f);
}

TEST(RayFigureRules, RaysToACentreThatIsNoPlaceAreGrownAtOnce)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const qorgame::Vec3f& nowhere :
         {qorgame::Vec3f(nan, 0, 0), qorgame::Vec3f(0, 0, -inf), qorgame::Vec3f(3.0e38f, 0, 3.0e38f)})
    {
        Centres centres = {{0, 0, 0}, nowhere, {100, 0, 0}};
        SPlayedPath played(centres);
        SRayPath& path = played.path;
        path.Append(0);
        path.Append(1);
        path.Append(2);
        EXPECT_FALSE(path.Growing());
        path.Update(0.05f);
        EXPECT_FALSE(path.Growing());
        EXPECT_EQ(path.m_animIndex, 2);
        EXPECT_EQ(path.Grown(0), 1.0f);
        EXPECT_EQ(path.Grown(1), 1.0f);
    }
}

TEST(RayFigureRules, TheSelectionCrossFadesAndAClearWaitsForTheFade)
{
    SRayHighlight h;
    h.Select(3);
    EXPECT_EQ(h.m_current, 3);
    EXPECT_EQ(h.m_previous, -1);
    EXPECT_EQ(h.m_fade, 1.0f);
    h.Update(0.1f);
    h.Select(5);
    EXPECT_EQ(h.m_previous, 3);
    EXPECT_EQ(h.m_current, 5);
    // A clear during the fade waits; when the fade ends, the clear runs and fades the selection out.
    h.Clear();
    EXPECT_TRUE(h.m_clearPending);
    EXPECT_EQ(h.m_current, 5);
    h.Update(0.25f);
    EXPECT_FALSE(h.m_clearPending);
    EXPECT_EQ(h.m_current, -1);
    EXPECT_EQ(h.m_previous, 5);
    EXPECT_EQ(h.m_fade, 1.0f);
    h.Update(0.25f);
    EXPECT_EQ(h.m_previous, -1);
    EXPECT_EQ(h.m_fade, 0.0f);
    // At rest a clear acts at once; a fade that lands on 0 exactly ends too.
    h.Select(2);
    h.Update(0.2f);
    EXPECT_EQ(h.m_fade, 0.0f);
    EXPECT_EQ(h.m_previous, -1);
    h.Clear();
    EXPECT_EQ(h.m_current, -1);
    EXPECT_EQ(h.m_previous, 2);
}

} // namespace
