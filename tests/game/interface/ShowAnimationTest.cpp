// The shared show animation: the eased curve at chosen phases for appearing and disappearing, the fade-only and
// 0.5-floor variants, the end of each animation, and a close that arrives while the window still appears.

#include <gtest/gtest.h>

#include <cmath>

#include "interface/ShowAnimation.h"

using namespace qorgame;

namespace
{

constexpr float kPi = 3.14159265358979f;

struct SShowCase
{
    const char* what;
    bool appear;
    bool moves;
    float floor;
    float phase; // the phase reached by the step
    bool ended;
    float t, alpha, scale, x, z;
};

TEST(ShowAnimation, CurveAtChosenPhases)
{
    // Start offset (100, 0, -40) for appearing, end offset (-60, 0, 80) for disappearing.
    const SShowCase cases[] = {
        {"appear start", true, true, 0.2f, 0.0f, false, 0.0f, 0.0f, 0.2f, 100.0f, -40.0f},
        {"appear half", true, true, 0.2f, kPi / 2, false, 0.5f, 0.5f, 0.6f, 50.0f, -20.0f},
        {"appear end", true, true, 0.2f, 3.2f, true, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f},
        {"appear fade only", true, false, 0.2f, kPi / 2, false, 0.5f, 0.5f, 0.6f, 0.0f, 0.0f},
        {"appear floor 0.5", true, true, 0.5f, kPi / 3, false, 0.25f, 0.25f, 0.625f, 75.0f, -30.0f},
        {"disappear start", false, true, 0.2f, 0.0f, false, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f},
        {"disappear half", false, true, 0.2f, kPi / 2, false, 0.5f, 0.5f, 0.6f, -30.0f, 40.0f},
        {"disappear end", false, true, 0.2f, 3.2f, true, 1.0f, 0.0f, 0.2f, -60.0f, 80.0f},
        {"disappear floor 0.5", false, false, 0.5f, 2 * kPi / 3, false, 0.75f, 0.25f, 0.625f, 0.0f, 0.0f},
    };
    for (const SShowCase& c : cases)
    {
        SShowAnimationConstants constants;
        constants.startOffset = Vec3f(100.0f, 0.0f, -40.0f);
        constants.endOffset = Vec3f(-60.0f, 0.0f, 80.0f);
        constants.moves = c.moves;
        constants.scaleFloor = c.floor;
        // Reach the phase from half of it in one step of the window's own speed.
        const float speed = c.appear ? kShowAppearSpeed : kShowDisappearSpeed;
        const float dt = c.phase / 2 / speed;
        const SShowAnimationStep step =
            c.appear ? StepAppear(constants, c.phase / 2, dt) : StepDisappear(constants, c.phase / 2, dt);
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(step.phase, c.phase, 1e-5f);
        EXPECT_EQ(step.ended, c.ended);
        EXPECT_NEAR(step.t, c.t, 1e-5f);
        EXPECT_NEAR(step.alpha, c.alpha, 1e-5f);
        EXPECT_NEAR(step.scale, c.scale, 1e-5f);
        EXPECT_NEAR(step.position.x, c.x, 1e-3f);
        EXPECT_FLOAT_EQ(step.position.y, 0.0f);
        EXPECT_NEAR(step.position.z, c.z, 1e-3f);
    }
}

TEST(ShowAnimation, DurationsAndOvershoot)
{
    const SShowAnimationConstants constants;
    // Appearing takes pi / 5 s, disappearing pi / 7 s; a step past the end is clamped to the end values.
    EXPECT_FALSE(StepAppear(constants, 0.0f, kPi / 5 - 0.001f).ended);
    EXPECT_TRUE(StepAppear(constants, 0.0f, kPi / 5 + 0.001f).ended);
    EXPECT_FALSE(StepDisappear(constants, 0.0f, kPi / 7 - 0.001f).ended);
    const SShowAnimationStep past = StepDisappear(constants, 3.0f, 1.0f);
    EXPECT_TRUE(past.ended);
    EXPECT_FLOAT_EQ(past.alpha, 0.0f);
    EXPECT_FLOAT_EQ(past.scale, 0.2f);
}

TEST(ShowAnimation, CloseMidAppearStartsFromFullSize)
{
    SShowAnimationConstants constants;
    constants.startOffset = Vec3f(100.0f, 0.0f, 0.0f);
    const SShowAnimationStep appearing = StepAppear(constants, 0.0f, 0.1f);
    ASSERT_LT(appearing.scale, 1.0f);
    // The close starts the disappear animation from phase 0, whatever the appear phase was.
    const SShowAnimationStep closing = StepDisappear(constants, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(closing.phase, 0.0f);
    EXPECT_FLOAT_EQ(closing.alpha, 1.0f);
    EXPECT_FLOAT_EQ(closing.scale, 1.0f);
    EXPECT_FLOAT_EQ(closing.position.x, 0.0f);
}

} // namespace
