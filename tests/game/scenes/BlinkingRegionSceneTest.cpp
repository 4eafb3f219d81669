// Region 8 of back 9 played headless through the wing's door in slot 46 and the location's flower bed
// (tests/support/DemoSceneFixture.h): the start draws the base, the periods and the pulse length from the engine's
// generator within their bounds (the same seed, the same values); timer A's first pulse starts at base + period,
// lasts the pulse length and restarts the timer from the base with a new period; the alternate models show while
// either pulse is on; the first sight marks the door. Nothing may log an error.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/Random.h"
#include "scenes/Level_e8B9_reg_8.h"
#include "support/DemoClassTest.h"

namespace
{

const wchar_t* const kBlinkLocation = L"e8back_9.xml";

class BlinkingRegionSceneTest : public qortest::DemoClassTest<CLevel_e8B9_reg_8>
{
protected:
    CLevel_e8B9_reg_8* Blink() { return Level(); }
    // Frames of 0.05 s until `done`, at most `limit`; the game time they took.
    template <class Done> float TimeUntil(int limit, Done done)
    {
        float time = 0.0f;
        for (int frame = 0; frame < limit && !done(); ++frame)
        {
            Frame(kFrameSeconds);
            time += kFrameSeconds;
        }
        return time;
    }
};

} // namespace

TEST_F(BlinkingRegionSceneTest, PulsesStartAtBasePlusPeriodAndShowTheAlternateModels)
{
    EnterWing();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(DoorMarked());
    // The wing's door, the location and its flower bed, as the wing's row opens them, the draws seeded first.
    qorcore::SeedRand(2024);
    Row().open(*this);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Top(), SceneFile());
    EXPECT_TRUE(DoorMarked()) << "the first sight marks the door";
    EXPECT_TRUE(Done());
    CLevel_e8B9_reg_8* blink = Blink();
    ASSERT_NE(blink, nullptr);
    const float base = blink->GetBase();
    const float period = blink->GetPeriodA();
    const float pulse = blink->GetPulse();
    EXPECT_TRUE(base >= 1.0f && base <= 2.0f) << base;
    EXPECT_TRUE(period >= 2.0f && period <= 5.0f) << period;
    EXPECT_TRUE(blink->GetPeriodB() >= 4.0f && blink->GetPeriodB() <= 6.0f) << blink->GetPeriodB();
    EXPECT_TRUE(pulse >= 0.07f && pulse <= 0.11f) << pulse;

    // The wing's show, timer A's first pulse: in the frame after the timer reaches base + period (frames of
    // 0.05 s), then the timer restarts from the base with a new period.
    const double opened = Elapsed();
    float started = 0.0f;
    float next = 0.0f;
    float lasted = 0.0f;
    Solve(
        [&](size_t i)
        {
            if (i == 0)
            {
                started = static_cast<float>(Elapsed() - opened);
                ASSERT_TRUE(blink->IsBlinkA());
                EXPECT_GE(started, base + period);
                EXPECT_LE(started, base + period + 0.11f);
                EXPECT_TRUE(blink->IsAlternate());
                EXPECT_FLOAT_EQ(blink->GetTimerA(), base);
                next = blink->GetPeriodA();
                EXPECT_TRUE(next >= 2.0f && next <= 5.0f);
                return;
            }
            lasted = static_cast<float>(Elapsed() - opened) - started;
        });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_GE(lasted, pulse) << "a pulse lasts its length";
    EXPECT_LE(lasted, pulse + 0.11f);
    EXPECT_EQ(blink->IsAlternate(), blink->IsBlinkB());
    const float again = TimeUntil(200, [&] { return blink->IsBlinkA(); }) + lasted;
    EXPECT_GE(again, next) << "the next pulse follows the new period from the base";
    EXPECT_LE(again, next + 0.11f);

    ExpectNoErrors();
}

// Either timer's pulse shows the alternate eyes and aphid: a frame drawn during a pulse of timer B alone draws what a
// frame during a pulse of timer A alone draws, and not what a frame between pulses draws.
TEST_F(BlinkingRegionSceneTest, EitherTimersPulseShowsTheAlternateModels)
{
    EnterWing();
    ASSERT_FALSE(HasFatalFailure());
    OpenDoor(kBlinkLocation);
    ASSERT_FALSE(HasFatalFailure());
    qorcore::SeedRand(2024);
    ASSERT_EQ(OpenRegion(kBlinkLocation, L"b9_reg8_zone"), SceneFile());
    CLevel_e8B9_reg_8* blink = Blink();
    ASSERT_NE(blink, nullptr);
    struct Case
    {
        const char* frame;
        bool a;
        bool b;
        std::vector<std::string> calls;
    };
    Case cases[] = {{"between pulses", false, false, {}},
                    {"timer A's pulse alone", true, false, {}},
                    {"timer B's pulse alone", false, true, {}}};
    // What a frame draws: the pictures and vertex buffers it binds, in order.
    const auto drawn = [&]
    {
        std::vector<std::string> binds;
        for (const std::string& call : CallsOfOneFrame())
        {
            if (call.rfind("PSSetShaderResources", 0) == 0 || call.rfind("IASetVertexBuffers", 0) == 0)
            {
                binds.push_back(call);
            }
        }
        return binds;
    };
    // A pulse lasts two frames or more: the frame after one that shows a state is recorded, and kept when it shows
    // the same state (recording every frame would cost seconds).
    const auto shows = [&](const Case& c) { return blink->IsBlinkA() == c.a && blink->IsBlinkB() == c.b; };
    for (int32_t frame = 0; frame < 600; ++frame)
    {
        Frame(kFrameSeconds);
        for (Case& c : cases)
        {
            if (c.calls.empty() && shows(c))
            {
                std::vector<std::string> calls = drawn();
                if (shows(c))
                {
                    c.calls = std::move(calls);
                }
            }
        }
        if (std::none_of(std::begin(cases), std::end(cases), [](const Case& c) { return c.calls.empty(); }))
        {
            break;
        }
    }
    for (const Case& c : cases)
    {
        ASSERT_FALSE(c.calls.empty()) << "no frame of " << c.frame;
    }
    EXPECT_NE(cases[1].calls, cases[0].calls) << "timer A's pulse shows the alternate models";
    EXPECT_EQ(cases[2].calls, cases[1].calls) << "timer B's pulse shows the same alternate models";
    ExpectNoErrors();
}

TEST_F(BlinkingRegionSceneTest, TheSameSeedDrawsTheSameTimes)
{
    EnterWing();
    ASSERT_FALSE(HasFatalFailure());
    OpenDoor(kBlinkLocation);
    ASSERT_FALSE(HasFatalFailure());
    qorcore::SeedRand(77);
    ASSERT_EQ(OpenRegion(kBlinkLocation, L"b9_reg8_zone"), SceneFile());
    const float base = Blink()->GetBase();
    const float period = Blink()->GetPeriodA();
    CloseRegion();
    ASSERT_FALSE(HasFatalFailure());
    qorcore::SeedRand(77);
    ASSERT_EQ(OpenRegion(kBlinkLocation, L"b9_reg8_zone"), SceneFile());
    EXPECT_EQ(Blink()->GetBase(), base);
    EXPECT_EQ(Blink()->GetPeriodA(), period);
    ExpectNoErrors();
}
