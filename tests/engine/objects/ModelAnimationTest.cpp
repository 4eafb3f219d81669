// The frame-animated model's play queue and timing: the timing examples as timelines, the long-step cap, random
// durations from the engine's generator, start frames, the state machine, and deferred deletion of animations.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "AnimationTestSupport.h"
#include "core/Random.h"
#include "support/LogCapture.h"

using namespace qorgame;

namespace
{

std::vector<std::wstring> g_starts;
std::vector<std::wstring> g_ends;

void OnStart(const wchar_t* name)
{
    g_starts.emplace_back(name);
}

void OnEnd(const wchar_t* name)
{
    g_ends.emplace_back(name);
}

std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

// "<first animation>:<frame> <state> e<end calls>", state P playing, U paused, S stopped.
std::string Token(CModelAnimation3D& model)
{
    const char states[] = {'P', 'U', 'S'};
    return Narrow(model.GetTempAnimation()) + ":" + std::to_string(model.GetTempAnimationCadr()) + " " +
           states[model.IsState()] + " e" + std::to_string(g_ends.size());
}

class ModelAnimation : public animtest::AnimationTest
{
protected:
    void SetUp() override
    {
        AnimationTest::SetUp();
        g_starts.clear();
        g_ends.clear();
    }
};

TEST_F(ModelAnimation, TimingTimelines)
{
    using Action = std::function<void(CModelAnimation3D&)>;
    // A step either updates by dt (with no action) or runs an action and shows nothing.
    struct Step
    {
        float dt;
        Action action = nullptr;
    };
    const struct Case
    {
        const char* what;
        Action start;
        std::vector<Step> steps;
        const char* timeline; // one token per update, " | " between
    } cases[] = {
        // Frames of 0.1 s.
        {"once, 0.25 then 0.1",
         [](auto& m) { m.Play(L"three", true, false, 0.0f, OnStart, OnEnd); },
         {{0.25f}, {0.1f}},
         "three:2 P e0 | three:2 S e0"},
        {"once, uneven steps",
         [](auto& m) { m.Play(L"three", true, false, 0.0f); },
         {{0.05f}, {0.07f}, {0.01f}, {0.2f}},
         "three:0 P e0 | three:1 P e0 | three:1 P e0 | three:2 S e0"},
        {"zero and negative steps change nothing",
         [](auto& m) { m.Play(L"three", true, false, 0.0f); },
         {{0.15f}, {0.0f}, {-1.0f}},
         "three:1 P e0 | three:1 P e0 | three:1 P e0"},
        // A loop until the next request: the second request waits for the end of the pass, then starts and is
        // advanced by the same step.
        {"loop at 0 s, then a second request",
         [](auto& m) { m.PlayLoop(L"three", true, false, 0.0f); },
         {{0.25f}, {0.1f}, {0, [](auto& m) { m.Play(L"two", false, false, 0.0f); }}, {0.1f}, {0.1f}, {0.1f}, {0.1f}},
         "three:2 P e0 | three:0 P e0 | three:1 P e0 | three:2 P e0 | two:1 P e0 | two:1 S e0"},
        // Loop of 1.0 s over frames of 0.3 s: the pass in which the loop time is reached is played to its end.
        {"loop longer than the frames",
         [](auto& m) { m.PlayLoop(L"slow", true, false, 1.0f); },
         {{0.3f}, {0.3f}, {0.3f}, {0.3f}, {0.3f}, {0.3f}},
         "slow:1 P e0 | slow:2 P e0 | slow:0 P e0 | slow:1 P e0 | slow:2 P e0 | slow:2 S e0"},
        // Holds: forwards the end function comes when the frames are done, in reverse only without a hold.
        {"hold forwards",
         [](auto& m) { m.Play(L"three", true, false, 0.5f, OnStart, OnEnd); },
         {{0.35f}, {0.3f}, {0.3f}},
         "three:2 P e1 | three:2 P e1 | three:2 S e1"},
        {"hold in reverse",
         [](auto& m) { m.Play(L"three", true, true, 0.5f, OnStart, OnEnd); },
         {{0.35f}, {0.3f}, {0.3f}},
         "three:0 P e0 | three:0 P e0 | three:0 S e0"},
        {"no hold forwards",
         [](auto& m) { m.Play(L"three", true, false, 0.0f, OnStart, OnEnd); },
         {{0.35f}},
         "three:2 S e0"},
        {"no hold in reverse",
         [](auto& m) { m.Play(L"three", true, true, -2.0f, OnStart, OnEnd); },
         {{0.35f}},
         "three:0 S e1"},
        // One long step uses at most N + 1 frame times.
        {"long step cap",
         [](auto& m) { m.PlayLoop(L"three", true, false, 0.0f); },
         {{100.0f}, {100.0f}},
         "three:1 P e0 | three:2 P e0"},
        {"long step cap in reverse",
         [](auto& m) { m.PlayLoop(L"three", true, true, 0.0f); },
         {{100.0f}},
         "three:1 P e0"},
        // Start frames.
        {"start frame outside the frames",
         [](auto& m) { m.PlayCadr(L"three", 10, true, false, 0.0f); },
         {{0.01f}},
         "three:0 P e0"},
        {"start frame outside, reverse",
         [](auto& m) { m.PlayCadr(L"three", 10, true, true, 0.0f); },
         {{0.01f}},
         "three:2 P e0"},
        {"start frame inside",
         [](auto& m) { m.PlayCadrLoop(L"three", 1, true, false, 0.0f); },
         {{0.01f}},
         "three:1 P e0"},
        // Queue and states.
        {"unknown name with replace",
         [](auto& m) { m.Play(L"nothing", true, false, 0.0f, OnStart, OnEnd); },
         {{0.01f}},
         ":-1 S e0"},
        // The game makes an animation vanish after its end by queuing the empty name behind it.
        {"vanish after the end",
         [](auto& m)
         {
             m.Play(L"two", true, false, 0.0f);
             m.Play(L"", false, false, 0.0f);
         },
         {{0.15f}, {0.1f}},
         "two:1 P e0 | :-1 S e0"},
        {"animation without frames", [](auto& m) { m.Play(L"none", true, false, 0.0f); }, {{0.01f}}, "none:-1 S e0"},
        {"pause keeps the frame",
         [](auto& m) { m.Play(L"three", true, false, 0.0f); },
         {{0.15f}, {0, [](auto& m) { m.Pause(); }}, {0.3f}, {0, [](auto& m) { m.UnPause(); }}, {0.1f}},
         "three:1 P e0 | three:1 U e0 | three:2 P e0"},
        {"stop keeps the queue, play again restarts",
         [](auto& m) { m.Play(L"three", true, false, 0.0f); },
         {{0.15f}, {0, [](auto& m) { m.Stop(0); }}, {0.3f}, {0, [](auto& m) { m.Play(false); }}, {0.01f}},
         "three:1 P e0 | three:1 S e0 | three:0 P e0"},
        {"play next skips to the second",
         [](auto& m) { m.PlayLoop(L"three", true, false, 0.0f); },
         {{0, [](auto& m) { m.Play(L"two", false, true, 0.0f); }}, {0, [](auto& m) { m.Play(true); }}, {0.01f}},
         "two:1 P e0"},
        {"a request while stopped replaces the queue",
         [](auto& m) { m.Play(L"three", true, false, 0.0f); },
         {{0, [](auto& m) { m.Stop(0); }}, {0, [](auto& m) { m.Play(L"two", false, false, 0.0f); }}, {0.01f}},
         "two:0 P e0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        g_ends.clear();
        CModelAnimation3D model;
        LoadAll(model);
        c.start(model);
        std::string timeline;
        for (const Step& step : c.steps)
        {
            if (step.action)
            {
                step.action(model);
                continue;
            }
            model.Update(step.dt, nullptr);
            timeline += (timeline.empty() ? "" : " | ") + Token(model);
        }
        EXPECT_EQ(timeline, c.timeline);
    }
}

TEST_F(ModelAnimation, TimesInsideTheFrame)
{
    CModelAnimation3D model;
    LoadAll(model);
    model.Play(L"three", true, false, 0.0f);
    model.Update(0.25f, nullptr);
    const SInfoPlayAnimModel& entry = model.GetPlayList().front();
    EXPECT_EQ(entry.iCadr, 2);
    EXPECT_NEAR(entry.fTimeCadr, 0.05f, 1e-5f);
    EXPECT_FLOAT_EQ(entry.fDurationCadr, 0.1f);

    // Loop time counts the steps taken while looping.
    model.PlayLoop(L"slow", true, false, 1.0f);
    model.Update(0.2f, nullptr);
    model.Update(0.2f, nullptr);
    EXPECT_NEAR(model.GetPlayList().front().fTimeLoopElapsed, 0.4f, 1e-5f);
    EXPECT_EQ(model.GetPlayList().front().iStatePlay, kEntryLoopTime);
}

TEST_F(ModelAnimation, RandomDurationsUseTheEngineGenerator)
{
    CModelAnimation3D model;
    LoadAll(model);
    qorcore::SeedRand(1234);
    const int first = qorcore::Rand();
    const int second = qorcore::Rand();
    qorcore::SeedRand(1234);
    model.Play(L"random", true, false, 0.0f);
    EXPECT_FLOAT_EQ(model.GetPlayList().front().fDurationCadr, 1.0f + 1.0f * static_cast<float>(first) / 32767.0f);
    // The second frame has no random flag: its minimum, and no value drawn.
    model.Update(2.0f, nullptr);
    EXPECT_EQ(model.GetTempAnimationCadr(), 1);
    EXPECT_FLOAT_EQ(model.GetPlayList().front().fDurationCadr, 1.0f);
    EXPECT_EQ(qorcore::Rand(), second);

    // New times for this object's frames only; a running duration stays.
    model.UpdateAnimationByNewValues(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(model.GetPlayList().front().fDurationCadr, 1.0f);
    model.Play(L"random", true, false, 0.0f);
    EXPECT_FLOAT_EQ(model.GetPlayList().front().fDurationCadr, 0.5f) << "random flag kept, 0.5 + 0 x r";
    CModelAnimation3D other;
    ASSERT_TRUE(other.LoadAnimation(L"random", 0));
    other.PlayCadr(L"random", 1, true, false, 0.0f);
    EXPECT_FLOAT_EQ(other.GetPlayList().front().fDurationCadr, 1.0f);
}

TEST_F(ModelAnimation, StartFunctionsAndQueries)
{
    CModelAnimation3D model;
    LoadAll(model);
    EXPECT_EQ(model.IsState(), E_SA_STOP);
    EXPECT_FALSE(model.Play(true));
    model.Pause();
    EXPECT_EQ(model.IsState(), E_SA_STOP) << "pause on a stopped object changes nothing";
    model.Play(L"two", true, false, 0.0f, OnStart, OnEnd);
    model.PlayLoop(L"three", false, false, 0.0f, OnStart, OnEnd);
    model.UnPause();
    EXPECT_EQ(model.IsState(), E_SA_PLAY);
    EXPECT_EQ(g_starts, std::vector<std::wstring>{L"two"}) << "the second waits in the queue";
    EXPECT_EQ(model.GetTempAnimation(), L"two");
    EXPECT_EQ(model.GetEndAnimation(), L"three");
    EXPECT_EQ(model.GetCountPlayListAnimation(), 2);
    EXPECT_EQ(model.GetCountCadr(L"three"), 3);
    EXPECT_EQ(model.GetCountCadr(L"nothing"), -1);
    EXPECT_EQ(model.GetPlayList().back().iTypePlay, kPlayLoopUntilNext);
    model.Update(0.25f, nullptr);
    EXPECT_EQ((std::vector<std::wstring>{L"two", L"three"}), g_starts);
    model.Clear();
    EXPECT_EQ(model.IsState(), E_SA_STOP);
    EXPECT_EQ(model.GetTempAnimation(), L"");
    EXPECT_EQ(model.GetTempAnimationCadr(), -1);
}

// A start or end function that changes the queue of the object it belongs to.
CModelAnimation3D* g_model = nullptr;

void ReplaceOnEnd(const wchar_t*)
{
    g_model->Play(L"two", true, false, 0.0f);
}

void ClearOnStart(const wchar_t*)
{
    g_model->Release(0);
}

TEST_F(ModelAnimation, EventFunctionsMayChangeTheQueue)
{
    CModelAnimation3D model;
    LoadAll(model);
    g_model = &model;
    model.Play(L"three", true, true, 0.0f, nullptr, ReplaceOnEnd);
    model.Update(0.35f, nullptr);
    EXPECT_EQ(model.GetTempAnimation(), L"two");
    EXPECT_EQ(model.GetCountPlayListAnimation(), 1);
    model.Update(0.05f, nullptr);
    EXPECT_EQ(model.GetTempAnimationCadr(), 0);

    model.Play(L"three", true, false, 0.0f);
    model.Play(L"two", false, false, 0.0f, ClearOnStart);
    model.Update(0.35f, nullptr);
    EXPECT_EQ(model.GetCountPlayListAnimation(), 0);
    EXPECT_EQ(model.GetCountCadr(L"three"), -1);
    EXPECT_EQ(CacheCount(L"three"), 0);
    g_model = nullptr;
}

TEST_F(ModelAnimation, AnimationsAreHandedBackWhenTheirPlaysEnd)
{
    {
        CModelAnimation3D model;
        ASSERT_TRUE(model.LoadAnimation(L"three", 0));
        ASSERT_TRUE(model.LoadAnimation(L"three", 0));
        EXPECT_EQ(CacheCount(L"three"), 1);
        {
            qortest::LogCapture log;
            EXPECT_FALSE(model.LoadAnimation(L"nothing", 0));
            EXPECT_NE(log.Text().find("LoadAnimation. No load animation - nothing"), std::string::npos);
        }
        ASSERT_TRUE(model.LoadAnimation(L"two", 0));
        EXPECT_FALSE(model.DeleteAnimation(L"nothing", 0));

        // A queued animation waits for its entry to end.
        model.Play(L"three", true, false, 0.0f);
        model.Play(L"two", false, false, 0.0f);
        EXPECT_TRUE(model.DeleteAnimation(L"three", 1));
        EXPECT_TRUE(model.DeleteAnimation(L"three", 1)) << "already pending";
        EXPECT_EQ(model.GetCountCadr(L"three"), 3);
        EXPECT_EQ(CacheCount(L"three"), 1);
        model.Update(0.35f, nullptr);
        EXPECT_EQ(model.GetTempAnimation(), L"two");
        EXPECT_EQ(model.GetCountCadr(L"three"), -1);
        EXPECT_EQ(CacheCount(L"three"), 0);

        // Loading an animation again while its deletion waits calls the deletion off.
        ASSERT_TRUE(model.LoadAnimation(L"three", 0));
        model.Play(L"three", true, false, 0.0f);
        model.Play(L"two", false, false, 0.0f);
        EXPECT_TRUE(model.DeleteAnimation(L"three", 1));
        ASSERT_TRUE(model.LoadAnimation(L"three", 0));
        model.Update(0.35f, nullptr);
        EXPECT_EQ(model.GetTempAnimation(), L"two");
        EXPECT_EQ(model.GetCountCadr(L"three"), 3) << "kept after its queued play ended";
        EXPECT_EQ(CacheCount(L"three"), 1);
        model.Clear();
        EXPECT_TRUE(model.DeleteAnimation(L"three", 1));
        EXPECT_EQ(CacheCount(L"three"), 0);

        // An animation not queued goes at once; a free slot is reused.
        model.Clear();
        EXPECT_TRUE(model.DeleteAnimation(L"two", 0));
        EXPECT_EQ(CacheCount(L"two"), 0);
        ASSERT_TRUE(model.LoadAnimation(L"slow", 0));
        EXPECT_EQ(CacheCount(L"slow"), 1);

        // Release hands everything back; a name loaded before loads again.
        model.Play(L"slow", true, false, 0.0f);
        EXPECT_TRUE(model.Release(0));
        EXPECT_EQ(CacheCount(L"slow"), 0);
        EXPECT_EQ(model.IsState(), E_SA_STOP);
        ASSERT_TRUE(model.LoadAnimation(L"slow", 0));
        EXPECT_EQ(model.GetCountCadr(L"slow"), 3);
    }
    EXPECT_EQ(CacheCount(L"slow"), 0) << "the destructor hands back";

    // A record the cache no longer knows (the cache was destroyed meanwhile) is freed by the object.
    CModelAnimation3D orphan;
    ASSERT_TRUE(orphan.LoadAnimation(L"three", 0));
    qortest::LogCapture log;
    GlobalModelAnimationManagerDestroy();
    orphan.Release(0);
    EXPECT_NE(log.Text().find("DeleteAnimation. Invalid id animation."), std::string::npos);
}

} // namespace
