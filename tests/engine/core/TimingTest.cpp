#include <gtest/gtest.h>

#include <thread>

#include "core/AverageFPS.h"
#include "core/Date.h"
#include "core/DevicePerformance.h"
#include "core/Timer.h"
#include "core/UseMemoryWinClassic.h"

using namespace qorcore;

namespace
{
int64_t g_nowMs = 0;
int64_t FakeCounter()
{
    return g_nowMs;
}

// Drives every timer from a hand-moved millisecond counter for the life of the fixture.
class FakeClock : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_nowMs = 1000;
        SetTimeCounter(&FakeCounter, 1000);
        GlobalAverageFPSDestroy();
    }
    void TearDown() override
    {
        SetTimeCounter(nullptr, 0);
        GlobalAverageFPSDestroy();
    }
    static void Advance(double seconds) { g_nowMs += static_cast<int64_t>(seconds * 1000.0 + 0.5); }
};

void PushFrames(CAverageFPS& fps, float duration, int count)
{
    for (int i = 0; i < count; ++i)
    {
        fps.PushTimeFrame(duration);
    }
}
} // namespace

TEST_F(FakeClock, TimerElapsedAndAbsolute)
{
    CTimerWinClassic timer;
    Advance(0.25);
    EXPECT_DOUBLE_EQ(timer.GetElapsedTime(), 0.25);
    Advance(0.5);
    EXPECT_DOUBLE_EQ(timer.GetAbsoluteTime(), 0.75);
    EXPECT_DOUBLE_EQ(timer.GetElapsedTime(), 0.5);
    g_nowMs -= 100; // a counter that goes backwards never gives a negative time
    EXPECT_EQ(timer.GetElapsedTime(), 0.0);
    timer.ZeroTimer();
    EXPECT_EQ(timer.GetAbsoluteTime(), 0.0);
}

// A hold gives its thread one reading until it ends; another thread, and the thread after the hold, see the
// counter move.
TEST_F(FakeClock, HeldReadingStaysOnItsThreadAndScope)
{
    CTimerWinClassic timer;
    Advance(0.1);
    int64_t otherThread = -1;
    {
        CTimeCounterHold hold;
        Advance(0.2);
        EXPECT_DOUBLE_EQ(timer.GetAbsoluteTime(), 0.1);
        {
            CTimeCounterHold inner; // keeps the outer reading
            Advance(0.2);
            EXPECT_DOUBLE_EQ(timer.GetElapsedTime(), 0.1);
        }
        EXPECT_EQ(timer.GetElapsedTime(), 0.0);
        std::thread([&otherThread] { otherThread = ReadTimeCounter(); }).join();
    }
    EXPECT_EQ(otherThread, 1500); // the live counter: 1000 ms + 0.5 s
    EXPECT_DOUBLE_EQ(timer.GetElapsedTime(), 0.4);
}

TEST(AverageFPS, SamplesAndSpikes)
{
    CAverageFPS first;
    first.PushTimeFrame(0.02f);
    EXPECT_EQ(first.GetAverageFPS(), 50);
    EXPECT_EQ(first.GetWindowCount(), 2); // the first sample enters twice

    CAverageFPS sixty;
    sixty.PushTimeFrame(1.0f / 60.0f); // 59.999996 truncates to 59
    EXPECT_EQ(sixty.GetAverageFPS(), 59);

    CAverageFPS steady;
    PushFrames(steady, 0.02f, 10);
    EXPECT_EQ(steady.GetAverageFPS(), 50);
    PushFrames(steady, 0.1f, 4); // up to four spikes are held back
    EXPECT_EQ(steady.GetAverageFPS(), 50);
    steady.PushTimeFrame(0.1f); // the fifth enters with the four
    EXPECT_LT(steady.GetAverageFPS(), 50);
    EXPECT_EQ(steady.GetWindowCount(), 16);

    // A frame longer than a second gives 0, which disables the spike test for the next frame.
    CAverageFPS slow(2);
    slow.PushTimeFrame(2.0f);
    slow.PushTimeFrame(0.01f);
    EXPECT_EQ(slow.GetAverageFPS(), 50);

    // Durations that cannot divide are skipped.
    CAverageFPS guarded;
    guarded.PushTimeFrame(0.0f);
    guarded.PushTimeFrame(-1.0f);
    EXPECT_EQ(guarded.GetWindowCount(), 0);
    EXPECT_EQ(guarded.GetAverageFPS(), 60);

    CAverageFPS limits(1);
    limits.SetDefaultFPS(0);
    EXPECT_EQ(limits.GetDefaultFPS(), 1);
    PushFrames(limits, 0.5f, 5);
    EXPECT_EQ(limits.GetWindowCount(), 2);
}

// The average always covers the newest samples of a full window, also after outliers enter it together.
TEST(AverageFPS, FullWindowAveragesItsNewestSamples)
{
    CAverageFPS window(3);
    const struct
    {
        int rate;
        int average;
    } frames[] = {
        {8, 8},     // the first enters twice: 8 8
        {16, 10},   // 8 8 16
        {32, 18},   // 8 16 32
        {64, 37},   // 16 32 64
        {512, 37},  // an outlier: held back
        {512, 37},  // the second
        {512, 37},  // the third
        {512, 37},  // the fourth
        {512, 512}, // the fifth: all five enter, the window keeps 512 512 512
        {256, 426}, // 512 512 256
    };
    for (const auto& frame : frames)
    {
        window.PushTimeFrame(1.0f / static_cast<float>(frame.rate));
        EXPECT_EQ(window.GetAverageFPS(), frame.average) << frame.rate;
        EXPECT_LE(window.GetWindowCount(), 3);
    }
}

TEST(DevicePerformance, LevelsAndForcedModes)
{
    CDevicePerformance perf;
    perf.SetPerformance(1, EPOD_LOW);
    perf.SetPerformance(3, EPOD_AVERAGE);
    EXPECT_EQ(perf.GetPerformance(3), EPOD_LOW); // dynamic mode off: the static level
    perf.SetActiveDynamicDevicePerformance(true);
    EXPECT_EQ(perf.GetPerformance(3), EPOD_AVERAGE);
    perf.SetPerformance(2, static_cast<EPerformanceOfTheDevice>(7));
    EXPECT_EQ(perf.GetPerformance(2), EPOD_NONE);

    struct Case
    {
        int mode;
        EPerformanceOfTheDevice expected;
    };
    for (Case c : {Case{1, EPOD_HIGH}, Case{2, EPOD_VERY_LOW}, Case{9, EPOD_LOW}})
    {
        perf.SetPerformanceFromCheat(c.mode);
        for (int kind = 1; kind <= 3; ++kind)
        {
            EXPECT_EQ(perf.GetPerformance(kind), c.expected) << "mode " << c.mode << " kind " << kind;
        }
    }
    perf.SetPerformanceFromCheat(1);
    perf.SaveLastPerformanceDynamic();
    perf.SetPerformanceFromCheat(0);
    EXPECT_EQ(perf.GetPerformance(3), EPOD_HIGH);
}

TEST_F(FakeClock, DynamicLevelFallsToOneAndLatchesParticleEvent)
{
    CDevicePerformance perf;
    PushFrames(*CGlobalAverageFPSGetInstance(), 1.0f / 30.0f, 40); // half the default rate
    for (int check = 1; check <= 6; ++check)
    {
        Advance(0.31);
        perf.Update();
        EXPECT_EQ(perf.GetPerformance(2), static_cast<EPerformanceOfTheDevice>(std::max(1, 5 - check)));
        EXPECT_EQ(perf.IsEventDownPerformanceParticle(), check >= 3);
    }
}

TEST_F(FakeClock, DynamicLevelRisesOnHighRateAndOnStability)
{
    CDevicePerformance fast;
    fast.SetPerformance(2, EPOD_LOW);
    PushFrames(*CGlobalAverageFPSGetInstance(), 1.0f / 100.0f, 40);
    for (int expected : {3, 4, 5, 5})
    {
        Advance(0.31);
        fast.Update();
        EXPECT_EQ(fast.GetPerformance(2), expected);
    }

    GlobalAverageFPSDestroy();
    PushFrames(*CGlobalAverageFPSGetInstance(), 0.0165f, 40); // 60 frames per second
    CDevicePerformance steady;
    steady.SetPerformance(2, EPOD_AVERAGE);
    Advance(1.1); // the stability timer passes one second; the 0.3 s check finds the rate in range
    for (int frame = 0; frame < 5; ++frame)
    {
        steady.Update(); // counts one steady frame each
        EXPECT_EQ(steady.GetPerformance(2), EPOD_AVERAGE);
    }
    steady.Update(); // five steady frames counted: one level up
    EXPECT_EQ(steady.GetPerformance(2), EPOD_NORMAL);
    for (int frame = 0; frame < 10; ++frame)
    {
        steady.Update(); // cooling down: no further raise until 15 s have passed
    }
    EXPECT_EQ(steady.GetPerformance(2), EPOD_NORMAL);
}

TEST(DateAndMemory, DateFieldsAndMemoryQueries)
{
    SQORDate date;
    date.unused = 77;
    GetDate(date);
    EXPECT_GE(date.year, 2024);
    EXPECT_GE(date.month, 1);
    EXPECT_LE(date.month, 12);
    EXPECT_EQ(date.unused, 77);
    EXPECT_LT(date.millisecond, 1000);

    ASSERT_TRUE(qor::InitManagerUseMemory());
    qor::SUseMemoryInfo info;
    info.reserved = 5;
    ASSERT_TRUE(qor::GetInfoUseMemory(info));
    EXPECT_GT(info.current, 0u);
    EXPECT_GE(info.peak, info.current);
    EXPECT_EQ(info.reserved, 0u);
    EXPECT_GT(qor::GetUseMemory(), 0u);
    EXPECT_TRUE(qor::CloseManagerUseMemory());
    EXPECT_FALSE(qor::GetInfoUseMemory(info));
    EXPECT_EQ(info.current + info.peak, 0u);
    EXPECT_EQ(qor::GetMaxUseMemory(), 0u);
}
