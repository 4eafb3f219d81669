// The scenes' value tween: the float run there and back as a table of frames (arrival, return, restart while
// returning, the enabled form, NaN), the one-way step, the vector step and the shared cells.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "scenes/PropertyTween.h"

namespace
{

using TweenVec = qormath::Vec3<float>;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

void ExpectVec(const TweenVec& actual, const TweenVec& expected, const std::string& what)
{
    EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
    EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
    EXPECT_FLOAT_EQ(actual.z, expected.z) << what;
}

} // namespace

TEST(PropertyTween, FloatStepTable)
{
    struct Case
    {
        const char* name;
        float start, end, speed;
        bool forward;
        float current, progress;
        bool enabled;
        std::vector<float> dts;
        // The value after each step (NaN expects NaN); the start or end value must be met exactly.
        std::vector<float> values;
        bool forwardAfter;
        float progressAfter; // NaN expects NaN
    };
    const float seventh = 1.0f / 7.0f;
    const Case cases[] = {
        // Parked at its end and let go: back to the start along end + (start - end) x (t - 1), landing exactly.
        {"parked end returns", 1, 0, 3.5f, false, 0, 1, true, {seventh, seventh, seventh}, {0.5f, 1, 1}, false, 0},
        // At rest and set forward: a linear fall that lands exactly on the end and parks there...
        {"forward arrives", 1, 0, 3.5f, true, 1, 0, true, {0.15f, 0.15f}, {0.475f, 0}, false, 1},
        // ...and returns on the very next step unless the owner sets the flag again.
        {"arrival then return", 1, 0, 3.5f, true, 1, 0, true, {0.15f, 0.15f, 0.1f}, {0.475f, 0, 0.35f}, false, 1.35f},
        // A tween whose start equals its end has nothing to return.
        {"start equals end", 5, 5, 1, true, 5, 0, true, {0.5f, 0.5f, 0.5f}, {5, 5, 5}, false, 1},
        // dt 0 recomputes the value at the same progress and changes nothing else.
        {"dt 0", 0, 10, 1, true, 999, 0.25f, true, {0}, {2.5f}, true, 0.25f},
        // Set forward while returning: the run goes on from where the value stands.
        {"restart from 0", 0, 8, 1, true, 4, 1.5f, true, {0.125f}, {5}, true, 0.625f},
        {"restart from 2", 2, 8, 1, true, 5, 1.5f, true, {0.125f}, {5.75f}, true, 0.625f},
        {"restart to end 0", -4, 0, 1, true, -2, 1.5f, true, {0.125f}, {-1.5f}, true, 0.625f},
        {"restart, end equals start", 3, 3, 1, true, 1, 1.2f, true, {0.1f}, {3}, false, 1},
        // The end lowered below the value: the progress is kept and the run completes at once.
        {"end below value", 0, 2, 1, true, 5, 1.5f, true, {0.1f}, {2}, false, 1},
        // Without enabled the value returns and the flag stays as the owner left it.
        {"not enabled", 0, 1, 1, true, 1, 1, false, {0.25f}, {0.75f}, true, 1.25f},
        // Returning from below the end first completes the way out, then comes back.
        {"return from below end", 0, 1, 1, false, 0.5f, 0.5f, true, {0.25f, 0.5f}, {0.75f, 0.75f}, false, 1.25f},
        // At rest: nothing moves, and the value form still answers the value.
        {"at rest", 0, 1, 1, false, 0, 0, true, {0.5f}, {0}, false, 0},
        // A NaN progress never completes a run, in either direction.
        {"NaN forward", 0, 1, 1, true, 0, kNaN, true, {1, 1}, {kNaN, kNaN}, true, kNaN},
        {"NaN return", 0, 1, 1, false, 0.5f, kNaN, true, {1, 1}, {kNaN, kNaN}, false, kNaN},
    };
    for (const Case& c : cases)
    {
        PropertyInterpolator<float> tween(c.start, c.end, c.speed, c.forward);
        *tween.m_current = c.current;
        tween.m_progress = c.progress;
        for (size_t i = 0; i < c.dts.size(); ++i)
        {
            const float answered = tween.Update(c.dts[i], c.enabled);
            const std::string what = std::string(c.name) + ", step " + std::to_string(i);
            EXPECT_TRUE(answered == *tween.m_current || std::isnan(answered)) << what;
            if (std::isnan(c.values[i]))
            {
                EXPECT_TRUE(std::isnan(*tween.m_current)) << what;
            }
            else if (c.values[i] == c.start || c.values[i] == c.end)
            {
                // Arrivals are exact copies of the cell, not computed values.
                EXPECT_EQ(*tween.m_current, c.values[i]) << what;
            }
            else
            {
                EXPECT_NEAR(*tween.m_current, c.values[i], 1e-5f) << what;
            }
        }
        EXPECT_EQ(tween.m_forward, c.forwardAfter) << c.name;
        if (std::isnan(c.progressAfter))
        {
            EXPECT_TRUE(std::isnan(tween.m_progress)) << c.name;
        }
        else
        {
            EXPECT_NEAR(tween.m_progress, c.progressAfter, 1e-6f) << c.name;
        }
    }
}

TEST(PropertyTween, ConstructionAndSharedCells)
{
    PropertyInterpolator<float> stopped;
    EXPECT_FALSE(stopped.m_forward);
    EXPECT_EQ(*stopped.m_start, 0.0f);
    EXPECT_EQ(stopped.m_speed, 1.0f);
    EXPECT_NE(stopped.m_start, stopped.m_current);
    EXPECT_NE(stopped.m_current, stopped.m_end);

    // Start and current begin equal but in cells of their own: an owner holding the current cell sees the run.
    PropertyInterpolator<float> fade(1.0f, 0.0f, 2.0f);
    EXPECT_NE(fade.m_start, fade.m_current);
    std::shared_ptr<float> held = fade.m_current;
    fade.m_forward = true;
    fade.Update(0.25f);
    EXPECT_FLOAT_EQ(*held, 0.5f);
    EXPECT_EQ(*fade.m_start, 1.0f);

    PropertyInterpolator<TweenVec> vector;
    EXPECT_EQ(vector.m_speed, 1.0f);
    EXPECT_NE(vector.m_start, vector.m_end);
}

TEST(PropertyTween, OneWayStaysAtItsEnd)
{
    PropertyInterpolator<float> fade(1.0f, 0.0f, 2.0f, true);
    const float expected[] = {0.5f, 0.0f, 0.0f, 0.0f};
    for (int i = 0; i < 4; ++i)
    {
        fade.UpdateOneWay(0.25f);
        EXPECT_EQ(*fade.m_current, expected[i]) << "step " << i;
    }
    EXPECT_FALSE(fade.m_forward);
    // Progress back to 0, so that the owner's next run starts from the beginning.
    EXPECT_EQ(fade.m_progress, 0.0f);

    // The vector form steps the same way, component by component.
    PropertyInterpolator<TweenVec> path(TweenVec(0, 0, 0), TweenVec(4, -2, 8), 0.5f, true);
    path.UpdateOneWay(1.0f);
    ExpectVec(*path.m_current, TweenVec(2, -1, 4), "half way");
    path.UpdateOneWay(1.5f);
    ExpectVec(*path.m_current, TweenVec(4, -2, 8), "arrived");
    EXPECT_FALSE(path.m_forward);
    EXPECT_EQ(path.m_progress, 0.0f);
    path.UpdateOneWay(1.0f);
    ExpectVec(*path.m_current, TweenVec(4, -2, 8), "stays");
}

TEST(PropertyTween, VectorStep)
{
    const TweenVec start(0, 10, 0);
    const TweenVec end(4, 2, -8);

    // Forward: straight to the end, landing exactly.
    PropertyInterpolator<TweenVec> tween(start, end, 2.0f, true);
    tween.Update(0.25f, true);
    ExpectVec(*tween.m_current, TweenVec(2, 6, -4), "half way out");
    tween.Update(0.5f, true);
    ExpectVec(*tween.m_current, end, "arrived");
    EXPECT_FALSE(tween.m_forward);
    EXPECT_EQ(tween.m_progress, 1.0f);

    // Back along end + (start - end) x (t - 1).
    tween.Update(0.25f, true);
    ExpectVec(*tween.m_current, TweenVec(2, 6, -4), "half way back");
    EXPECT_FLOAT_EQ(tween.m_progress, 1.5f);

    // Set forward while returning: the progress is kept, so one step puts it on the end.
    tween.m_forward = true;
    tween.Update(0.01f, true);
    ExpectVec(*tween.m_current, end, "snapped to the end");
    EXPECT_FALSE(tween.m_forward);

    // Not enabled: the return runs even with the flag set, and lands exactly on the start.
    tween.m_forward = true;
    tween.Update(0.5f, false);
    tween.Update(0.5f, false);
    ExpectVec(*tween.m_current, start, "back at the start");
    EXPECT_EQ(tween.m_progress, 0.0f);
    EXPECT_TRUE(tween.m_forward);

    // The vector form has no way-out case on its return: below progress 1 it is already coming back.
    PropertyInterpolator<TweenVec> below(start, end, 1.0f);
    *below.m_current = TweenVec(1, 1, 1);
    below.m_progress = 0.5f;
    below.Update(0.25f, true);
    ExpectVec(*below.m_current, TweenVec(5, 0, -10), "beyond the end");

    // At rest nothing moves.
    PropertyInterpolator<TweenVec> rest(start, end, 1.0f);
    rest.Update(0.5f, true);
    ExpectVec(*rest.m_current, start, "at rest");
    EXPECT_EQ(rest.m_progress, 0.0f);
}
