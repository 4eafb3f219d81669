// The motion rules the scenes share: the straight tween (not clamped), its eased progress and the hop, distances in
// space and on the ground plane, and the stepped fades: the strict ones never pass their bound, the loose ones pass
// it once and then sit on it.

#include <gtest/gtest.h>

#include "objects/GeometryMath.h"
#include "support/MathNear.h"

using namespace qorgame;
using qortest::VecNear;

namespace
{

TEST(GeometryMath, LerpFollowsTheLineBeyondBothEnds)
{
    const Vec3f from(10, -4, 2);
    const Vec3f to(20, 4, -2);
    const struct Case
    {
        float t;
        Vec3f expected;
    } cases[] = {
        {0.0f, {10, -4, 2}},
        {1.0f, {20, 4, -2}},
        {0.25f, {12.5f, -2, 1}},
        // An eased t past the ends overshoots along the same line instead of stopping.
        {1.5f, {25, 8, -4}},
        {-0.5f, {5, -8, 4}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.t);
        EXPECT_TRUE(VecNear(Lerp(from, to, c.t), c.expected));
        // One value follows the same rule as each coordinate.
        EXPECT_FLOAT_EQ(LerpValue(from.x, to.x, c.t), c.expected.x);
        EXPECT_FLOAT_EQ(LerpValue(from.z, to.z, c.t), c.expected.z);
    }
}

TEST(GeometryMath, EasedProgressEndsOnItsEndsAndLeadsTheLine)
{
    const struct Case
    {
        float t;
        float expected;
    } cases[] = {
        {0.0f, 0.0f},
        {1.0f, 1.0f},
        // Ahead of the straight line half way, and not clamped past the end.
        {0.5f, 0.70710678f},
        {1.5f, 0.70710678f},
        {-1.0f, -1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(EaseOutSine(c.t), c.expected, 1e-6f);
    }
}

TEST(GeometryMath, HopRisesByTheWaysLengthBetweenItsEnds)
{
    // A way of length 10 (in x and z), a hop of 1.5: the lift is 1.5 x 10 x t (1 - t), on z alone.
    const Vec3f from(0, 2, 0);
    const Vec3f to(6, 2, 8);
    const struct Case
    {
        float t;
        Vec3f expected;
    } cases[] = {
        {0.0f, {0, 2, 0}},
        {1.0f, {6, 2, 8}},
        {0.5f, {3, 2, 4 + 3.75f}},
        {0.25f, {1.5f, 2, 2 + 2.8125f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.t);
        EXPECT_TRUE(VecNear(HopLerp(from, to, c.t, 1.5f), c.expected));
    }
    EXPECT_TRUE(VecNear(HopLerp(from, from, 0.5f, 1.5f), from)) << "no way, no lift";
}

TEST(GeometryMath, DistancesInSpaceAndOnTheGround)
{
    const struct Case
    {
        const char* what;
        Vec3f a, b;
        float squared, flatSquared;
    } cases[] = {
        {"same point", {3, 4, 5}, {3, 4, 5}, 0, 0},
        {"along x", {1, 0, 0}, {4, 0, 0}, 9, 9},
        {"height alone is not flat distance", {2, 0, 7}, {2, 5, 7}, 25, 0},
        {"all three axes, either order", {1, 2, 3}, {-2, 6, -9}, 169, 153},
        {"all three axes, either order", {-2, 6, -9}, {1, 2, 3}, 169, 153},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_FLOAT_EQ(DistanceSquared(c.a, c.b), c.squared);
        EXPECT_FLOAT_EQ(Distance(c.a, c.b), std::sqrt(c.squared));
        EXPECT_FLOAT_EQ(FlatDistanceSquared(c.a, c.b), c.flatSquared);
        EXPECT_FLOAT_EQ(FlatDistance(c.a, c.b), std::sqrt(c.flatSquared));
    }
}

TEST(GeometryMath, StepsAgainstTheirBound)
{
    const struct Case
    {
        const char* what;
        float value, bound, step;
        float up, down, toward, looseUp, looseDown;
    } cases[] = {
        {"a step short of the bound", 0.5f, 1.0f, 0.25f, 0.75f, 1.0f, 0.75f, 0.75f, 1.0f},
        {"a step past the bound", 0.9f, 1.0f, 0.25f, 1.0f, 1.0f, 1.0f, 1.15f, 1.0f},
        {"falling to a bound below", 0.3f, 0.0f, 0.25f, 0.0f, 0.05f, 0.05f, 0.0f, 0.05f},
        {"falling past a bound below", 0.1f, 0.0f, 0.25f, 0.0f, 0.0f, 0.0f, 0.0f, -0.15f},
        {"on the bound stays", 0.4f, 0.4f, 0.25f, 0.4f, 0.4f, 0.4f, 0.4f, 0.4f},
        {"no step keeps the value", 0.2f, 0.6f, 0.0f, 0.2f, 0.6f, 0.2f, 0.2f, 0.6f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_FLOAT_EQ(StepUp(c.value, c.bound, c.step), c.up);
        EXPECT_FLOAT_EQ(StepDown(c.value, c.bound, c.step), c.down);
        EXPECT_FLOAT_EQ(StepToward(c.value, c.bound, c.step), c.toward);
        EXPECT_FLOAT_EQ(StepUpLoose(c.value, c.bound, c.step), c.looseUp);
        EXPECT_FLOAT_EQ(StepDownLoose(c.value, c.bound, c.step), c.looseDown);
        EXPECT_FLOAT_EQ(StepLooseToward(c.value, true, c.bound, c.step), c.looseUp);
        EXPECT_FLOAT_EQ(StepLooseToward(c.value, false, c.bound, c.step), c.looseDown);
    }
}

} // namespace
