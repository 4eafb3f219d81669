// The sand-clock hub's rules without a scene: the clocks' rows and the chain of regions they open, the sphere's
// pulse and glow in turn, the flask's fade and its sand over a count, the count running out, and the finale's
// timeline from the fast pulse through the swell to its end.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "scenes/SandClockBoard.h"

namespace
{

using Clocks = SSandClockBoard;

TEST(SandClockRulesTest, TheClocksOpenTheRegionsInTheChainSevenEightSixNine)
{
    std::vector<std::wstring> colours;
    for (const Clocks::SClockRow& row : Clocks::kClockRows)
    {
        colours.push_back(row.colour);
    }
    EXPECT_EQ(colours, (std::vector<std::wstring>{L"blue", L"yellow", L"green", L"red"}));
    // Following each clock's next region from region 7 visits every region once, ending with 9.
    std::vector<int32_t> chain = {7};
    for (int32_t guard = 0; guard < Clocks::kClocks; ++guard)
    {
        int32_t next = -1;
        for (const Clocks::SClockRow& row : Clocks::kClockRows)
        {
            if (row.region == chain.back())
            {
                next = row.nextRegion;
            }
        }
        if (next < 0)
        {
            break;
        }
        chain.push_back(next);
    }
    EXPECT_EQ(chain, (std::vector<int32_t>{7, 8, 6, 9}));
}

TEST(SandClockRulesTest, TheSpherePulsesUpAndDownAndItsGlowRisesAndFallsInTurn)
{
    struct Case
    {
        const char* name;
        Clocks::SSphereMotion from;
        float d;
        float pulse;
        int32_t pulseDir;
        float alpha;
        int32_t alphaMode;
    };
    const std::vector<Case> cases = {
        {"both rise", {0.0f, 1.0f, 0, 0.5f, 1.0f, 0}, 0.5f, 0.35f, 0, 0.85f, 0},
        {"at the top both turn", {1.0f, 1.0f, 0, 1.0f, 1.0f, 0}, 0.5f, 1.0f, 1, 1.0f, 1},
        {"both fall", {1.0f, 1.0f, 1, 1.0f, 2.0f, 1}, 0.5f, 0.75f, 1, 0.5f, 1},
        {"at the bottom both turn", {0.0f, 1.0f, 1, 0.0f, 1.0f, 1}, 0.5f, 0.0f, 0, 0.0f, 0},
        {"the glow only falls out", {0.0f, 1.0f, 0, 0.1f, 1.0f, 2}, 0.5f, 0.35f, 0, -0.15f, 2},
        {"and stays out", {0.0f, 1.0f, 0, -0.15f, 1.0f, 2}, 0.5f, 0.35f, 0, 0.0f, 2},
    };
    for (const Case& c : cases)
    {
        Clocks::SSphereMotion sphere = c.from;
        sphere.StepSphere(c.d);
        EXPECT_NEAR(sphere.pulse, c.pulse, 1e-5f) << c.name;
        EXPECT_EQ(sphere.pulseDir, c.pulseDir) << c.name;
        EXPECT_NEAR(sphere.sphereAlpha, c.alpha, 1e-5f) << c.name;
        EXPECT_EQ(sphere.sphereAlphaMode, c.alphaMode) << c.name;
    }
    Clocks::SSphereMotion sphere;
    sphere.pulse = 1.0f;
    sphere.pulseAmp = 10.0f;
    EXPECT_FLOAT_EQ(sphere.SphereScale(), 1.83f);
}

TEST(SandClockRulesTest, TheFlaskFadesAndItsSandRunsDownOverTheCount)
{
    struct Fade
    {
        const char* name;
        int32_t mode;
        float alpha;
        float d;
        int32_t modeAfter;
        float alphaAfter;
    };
    const std::vector<Fade> fades = {
        {"fades in", Clocks::kFadingIn, 0.0f, 0.3f, Clocks::kFadingIn, 0.699f},
        {"held at 1", Clocks::kFadingIn, 0.9f, 0.3f, Clocks::kFadingIn, 1.0f},
        {"fades out", Clocks::kFadingOut, 1.0f, 0.1f, Clocks::kFadingOut, 0.567f},
        {"out, then hidden", Clocks::kFadingOut, 0.2f, 0.1f, Clocks::kHidden, 0.0f},
        {"hidden stays", Clocks::kHidden, 0.4f, 1.0f, Clocks::kHidden, 0.4f},
    };
    for (const Fade& f : fades)
    {
        Clocks::SFlaskRun run;
        run.fadeMode = f.mode;
        run.fadeAlpha = f.alpha;
        run.StepFade(f.d);
        EXPECT_EQ(run.fadeMode, f.modeAfter) << f.name;
        EXPECT_NEAR(run.fadeAlpha, f.alphaAfter, 1e-5f) << f.name;
    }
    Clocks::SFlaskRun run;
    run.duration = Clocks::kDuration;
    run.StartLevel();
    EXPECT_FLOAT_EQ(run.level, 1.0f);
    run.StepLevel(60.0f);
    EXPECT_NEAR(run.level, 0.75f, 1e-5f) << "a quarter of the count";
    run.StepLevel(180.0f);
    run.StepLevel(1.0f);
    EXPECT_FLOAT_EQ(run.level, 0.0f) << "held at 0 once run down";
    // A display without a duration never runs down.
    Clocks::SFlaskRun still;
    still.StartLevel();
    still.StepLevel(10.0f);
    EXPECT_FLOAT_EQ(still.level, 1.0f);
}

TEST(SandClockRulesTest, ACountRunsOutOnlyInTheStepAfterItsTimeIsGone)
{
    float timeLeft = Clocks::kDuration;
    EXPECT_FALSE(Clocks::StepTimer(timeLeft, 200.0f));
    EXPECT_FALSE(Clocks::StepTimer(timeLeft, 50.0f)) << "the step that uses the time up";
    EXPECT_LT(timeLeft, 0.0f);
    EXPECT_TRUE(Clocks::StepTimer(timeLeft, 0.1f));
    EXPECT_FLOAT_EQ(timeLeft, 0.0f);
}

TEST(SandClockRulesTest, TheFinalePulsesFasterThenSwellsOnceAndEndsAfterAboutThreeAndAHalfSeconds)
{
    float time = 0.0f;
    float elapsed = 0.0f;
    int32_t swells = 0;
    float swellAt = 0.0f;
    float lastSphere = 0.0f;
    bool done = false;
    for (int32_t frame = 0; frame < 1000 && !done; ++frame)
    {
        const float before = time;
        const Clocks::SFinaleStep step = Clocks::StepFinale(time, 0.01f);
        elapsed += 0.01f;
        if (step.done)
        {
            done = true;
            EXPECT_FLOAT_EQ(time, 0.0f) << "ready for another start";
            break;
        }
        // The flasks step only before the swell, three times as fast.
        EXPECT_EQ(step.flask, before < 1.0f) << elapsed;
        if (step.flask)
        {
            EXPECT_FLOAT_EQ(step.flaskStep, 0.03f);
        }
        EXPECT_GE(step.sphere, lastSphere) << "the pulse only quickens";
        lastSphere = step.sphere;
        if (step.swell)
        {
            ++swells;
            swellAt = elapsed;
        }
    }
    EXPECT_TRUE(done);
    EXPECT_EQ(swells, 1);
    EXPECT_NEAR(swellAt, 1.0f / 0.33f, 0.02f);
    EXPECT_NEAR(elapsed, 1.0f / 0.33f + 1.0f / 2.1f, 0.05f);
}

} // namespace
