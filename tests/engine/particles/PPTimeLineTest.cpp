#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/particles/EmiterStateFixture.h"
#include "engine/particles/ParticlesTestSupport.h"
#include "particles/PPTimeLine.h"
#include "particles/ParticleEmiterState.h"

using namespace parttest;
using qorgame::CParticleEmiterState;
using qorgame::CPPTimeLine;
using qorgame::CPPValue;

namespace
{

CPPValue<float> Duration(const std::string& attributes)
{
    return ReadGenerator<CPPValue<float>>(attributes);
}

struct SCrossing
{
    float time;
    uint32_t mask;
};

// Pushes `dt` `frames` times and records every crossing (the play's time right after it) and the last result.
std::vector<SCrossing> Play(CPPTimeLine& timeline, float dt, int frames, int* last = nullptr)
{
    std::vector<SCrossing> crossings;
    int result = 0;
    for (int frame = 0; frame < frames; ++frame)
    {
        timeline.Push(0, dt);
        uint32_t mask = 0;
        float toBoundary = 0;
        while ((result = timeline.Advance(0, mask, toBoundary)) == 1)
        {
            crossings.push_back({timeline.GetTime(0), mask});
        }
    }
    if (last)
    {
        *last = result;
    }
    return crossings;
}

std::unique_ptr<CParticleEmiterState> LoadState(const std::string& text)
{
    auto state = std::make_unique<CParticleEmiterState>();
    SXml xml(text);
    EXPECT_TRUE(state->Load(xml.root)) << text;
    return state;
}

} // namespace

TEST(PPTimeLine, CrossingsRepeatsAndTheCarry)
{
    CPPTimeLine timeline;
    timeline.AddStep(Duration("mi='0.5'"), 0x1);
    timeline.AddStep(Duration("mi='0.25'"), 0x2);
    timeline.SetRepeatCount(1);
    timeline.AddSlot();
    timeline.Restart(0);

    uint32_t mask = 0;
    float toBoundary = -1;
    for (int frame = 0; frame < 4; ++frame)
    {
        timeline.Push(0, 0.1f);
        EXPECT_EQ(timeline.Advance(0, mask, toBoundary), 0);
    }
    // The push that reaches 0.5: the advance carried on is the 0.1 that remained before the end, so the play stands
    // at 0.6 after this frame although 0.5 was pushed.
    timeline.Push(0, 0.1f);
    ASSERT_EQ(timeline.Advance(0, mask, toBoundary), 1);
    EXPECT_EQ(mask, 0x1u);
    EXPECT_NEAR(toBoundary, 0.1f, 1e-5f);
    EXPECT_EQ(timeline.Advance(0, mask, toBoundary), 0);
    EXPECT_NEAR(timeline.GetTime(0), 0.6f, 1e-5f);

    int last = 0;
    const auto crossings = Play(timeline, 0.1f, 40, &last);
    ASSERT_EQ(crossings.size(), 3u);
    const SCrossing expected[] = {{0.75f, 0x2}, {1.25f, 0x1}, {1.5f, 0x2}};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(crossings[i].time, expected[i].time, 1e-5f) << i;
        EXPECT_EQ(crossings[i].mask, expected[i].mask) << i;
    }
    EXPECT_EQ(last, -2);
    EXPECT_TRUE(timeline.IsRunOut(0));
}

TEST(PPTimeLine, RepeatCounts)
{
    struct Case
    {
        int repeat;
        int crossings;
        int last;
    };
    // One step of 1.0 pushed 0.25 at a time for 6.0.
    const Case cases[] = {{0, 1, -2}, {2, 3, -2}, {-1, 7, 0}};
    for (const Case& c : cases)
    {
        CPPTimeLine timeline;
        timeline.AddStep(Duration("mi='1'"), 0x4);
        timeline.SetRepeatCount(c.repeat);
        timeline.AddSlot();
        timeline.Restart(0);
        int last = 0;
        EXPECT_EQ(static_cast<int>(Play(timeline, 0.25f, 24, &last).size()), c.crossings) << c.repeat;
        EXPECT_EQ(last, c.last) << c.repeat;
    }
    CPPTimeLine empty;
    empty.AddSlot();
    uint32_t mask = 0;
    float toBoundary = 0;
    EXPECT_EQ(empty.Advance(0, mask, toBoundary), -1);
}

TEST(PPTimeLine, NextEnd)
{
    for (const int repeat : {0, -1})
    {
        CPPTimeLine timeline;
        timeline.AddStep(Duration("mi='0.5'"), 0x1);
        timeline.AddStep(Duration("mi='0.25'"), 0x2);
        timeline.AddStep(Duration("mi='1'"), 0x4);
        timeline.SetRepeatCount(repeat);
        timeline.AddSlot();
        timeline.Restart(0);
        float end = 0;
        ASSERT_TRUE(timeline.NextEnd(0, 0x1, end));
        EXPECT_FLOAT_EQ(end, 0.5f);
        // A bit only the next step carries: the current end plus that step's duration.
        ASSERT_TRUE(timeline.NextEnd(0, 0x2, end));
        EXPECT_FLOAT_EQ(end, 0.75f);
        ASSERT_TRUE(timeline.NextEnd(0, 0x4, end));
        EXPECT_FLOAT_EQ(end, 1.75f);
        // A bit no step carries: past the last step of a timeline that does not repeat there is nothing; a
        // repeating walk comes back to the current step and answers the end of the whole turn.
        EXPECT_EQ(timeline.NextEnd(0, 0x8, end), repeat != 0) << repeat;
        if (repeat != 0)
        {
            EXPECT_FLOAT_EQ(end, 1.75f);
        }
        // From step 1, bit 1 lies in the next turn, when there is one.
        Play(timeline, 0.3f, 1);
        Play(timeline, 0.25f, 1);
        ASSERT_EQ(timeline.Play(0)->step, 1);
        EXPECT_EQ(timeline.NextEnd(0, 0x1, end), repeat != 0) << repeat;
        if (repeat != 0)
        {
            EXPECT_FLOAT_EQ(end, 2.25f);
        }
    }
}

TEST(PPTimeLine, EndlessCrossingsStopWithinOnePush)
{
    struct Case
    {
        const char* duration;
        float dt;
    };
    // A repeating step pushed its whole length from its start: every crossing carries the full step on. NaN
    // durations never compare below the end.
    const Case cases[] = {{"mi='0.5'", 0.5f}, {"mi='0.01'", 0.016f}, {"mi='nan'", 0.1f}};
    for (const Case& c : cases)
    {
        CPPTimeLine timeline;
        timeline.AddStep(Duration(c.duration), 0x1);
        timeline.SetRepeatCount(-1);
        timeline.AddSlot();
        timeline.Restart(0);
        int frames = 0;
        for (; frames < 3; ++frames)
        {
            const auto crossings = Play(timeline, c.dt, 1);
            EXPECT_LE(crossings.size(), static_cast<size_t>(CPPTimeLine::kMaxCrossingsPerPush + 1)) << c.duration;
            if (frames == 0 && c.dt == 0.5f)
            {
                // The carry is kept: the first crossings run the play ahead of the time pushed.
                ASSERT_GE(crossings.size(), 3u);
                EXPECT_FLOAT_EQ(crossings[2].time, 1.5f);
            }
        }
    }
}

TEST(PPMoveSystemValue, FloatKeysBlendOverTwoSteps)
{
    // Drag keys 0 and 10, both blending, on two steps of 1.0 that repeat: no value in the first second, then 0,
    // rising to 10 over the second second, falling back to 0 over the third, and so on.
    auto owned = LoadState(qortest::EmiterStateText(
        "ks", "<Move><Emiter><Time mi='1'><KS mi='0' inter='1'/></Time><Time mi='1'><KS mi='10' inter='1'/></Time>"
              "<Loop Count='-1'/></Emiter></Move>"));
    CParticleEmiterState& state = *owned;
    const int slot = state.AddRef();
    state.Start(slot);
    int sampled = 0;
    for (int frame = 0; frame < 24; ++frame)
    {
        state.PushTime(slot, 0.25f);
        float toBoundary = 0;
        EXPECT_EQ(state.Calculate(slot, toBoundary), 0u);
        const float t = state.GetTimeLine().GetTime(slot);
        float value = -1;
        const bool answered = state.GetKoefSoprotiv(slot, value);
        if (t < 1.0f)
        {
            EXPECT_FALSE(answered) << t;
            continue;
        }
        ASSERT_TRUE(answered) << t;
        const float n = std::floor(t);
        const float expected = (static_cast<int>(n) % 2 == 1) ? 10.0f * (t - n) : 10.0f - 10.0f * (t - n);
        EXPECT_NEAR(value, expected, 1e-4f) << "time " << t;
        ++sampled;
    }
    EXPECT_GT(sampled, 15);
}

TEST(PPMoveSystemValue, StartValuesHeldKeysAndIndexPairs)
{
    auto owned = LoadState(
        qortest::EmiterStateText("pos", "<Move><Emiter><Start><Pos x='1'/><PosArray beg='0'/></Start>"
                                        "<Time mi='1'><Pos x='3' inter='1'/><PosArray beg='2' inter='1'/></Time>"
                                        "<Time mi='1'><Pos x='5'/><PosArray beg='4'/></Time></Emiter></Move>"));
    CParticleEmiterState& state = *owned;
    const int slot = state.AddRef();
    state.Start(slot);
    struct Sample
    {
        float pos;
        int index1, index2;
        float blend;
    };
    // Frames of 0.25: from the start value toward key 0 with a blend; key 1 does not blend, so key 0 holds until
    // the end of the second step (the carry puts the play at 1.25 right after the first end).
    const Sample expected[] = {
        {1.5f, 0, 2, 0.25f}, {2.0f, 0, 2, 0.5f}, {2.5f, 0, 2, 0.75f}, {3.0f, 2, 2, 0.0f},
        {3.0f, 2, 2, 0.0f},  {3.0f, 2, 2, 0.0f}, {5.0f, 2, 4, 1.0f},  {5.0f, 2, 4, 1.0f},
    };
    for (size_t frame = 0; frame < std::size(expected); ++frame)
    {
        state.PushTime(slot, 0.25f);
        float toBoundary = 0;
        state.Calculate(slot, toBoundary);
        PPVec3 pos;
        int i1 = 0, i2 = 0;
        float blend = -1;
        ASSERT_TRUE(state.GetPos(slot, pos)) << frame;
        ASSERT_TRUE(state.GetPosArray(slot, i1, i2, blend)) << frame;
        EXPECT_NEAR(pos.x, expected[frame].pos, 1e-5f) << frame;
        EXPECT_EQ(i1, expected[frame].index1) << frame;
        EXPECT_EQ(i2, expected[frame].index2) << frame;
        EXPECT_NEAR(blend, expected[frame].blend, 1e-5f) << frame;
    }
    // Systems without keys or start value give nothing.
    PPVec3 force;
    EXPECT_FALSE(state.GetSila(slot, force));
}

TEST(PPMoveSystemTimeOld, IndexOfTheLastKeyReached)
{
    // Keys 0, 1, 2; the second and third last 0.125 (the first key's duration is not waited for).
    auto owned = LoadState(qortest::EmiterStateText(
        "curve", "<Move><Particles><Time mi='10'/>"
                 "<TimeIndex mi='5'><Index beg='0'/></TimeIndex><TimeIndex mi='0.125'><Index beg='1'/></TimeIndex>"
                 "<TimeIndex mi='0.125'><Index beg='2'/></TimeIndex><TimeIndex mi='1'/></Particles></Move>"));
    CParticleEmiterState& state = *owned;
    ASSERT_EQ(state.GetMove(0)->timeIndex.Keys().size(), 3u);
    const int pslot = state.AddPartRef(0);
    state.StartParticle(pslot, 0);
    EXPECT_EQ(state.GetPartLoopIndex(pslot, 0), 0);
    // Frames of 0.0625. The second push reaches the first end and the carry takes the curve on to 0.1875; the
    // third reaches the last end, in the call that uses up the curve: no loop-index bit in that one only.
    const char* indices = "0122";
    const char* bits = "YYNY";
    for (int frame = 0; frame < 4; ++frame)
    {
        const uint32_t result = state.PartPushTime(pslot, 0, 0.0625f);
        EXPECT_EQ(result & qorgame::kStateEnded, 0u) << frame;
        EXPECT_EQ((result & qorgame::kStateLoopIndex) != 0, bits[frame] == 'Y') << frame;
        EXPECT_EQ(state.GetPartLoopIndex(pslot, 0), indices[frame] - '0') << frame;
    }
    EXPECT_EQ(state.GetPartLoopIndex(pslot, 7), 0);
}

TEST(PPMoveSystemTimeOld, ZeroDurationsWithEndlessRepeatsStop)
{
    auto owned = LoadState(qortest::EmiterStateText(
        "zero", "<Move><Particles><Time mi='10'/><LoopIndex/>"
                "<TimeIndex mi='0'><Index beg='0'/></TimeIndex><TimeIndex mi='0'><Index beg='1'/></TimeIndex>"
                "<TimeIndex mi='0'><Index beg='2'/></TimeIndex><TimeIndex mi='0'><Index beg='3'/></TimeIndex>"
                "</Particles><Particles Name='equal'><Time mi='10'/><LoopIndex/>"
                "<TimeIndex mi='0.5'><Index beg='0'/></TimeIndex><TimeIndex mi='0.5'><Index beg='1'/></TimeIndex>"
                "<TimeIndex mi='0.5'><Index beg='2'/></TimeIndex><TimeIndex mi='0.5'><Index beg='3'/></TimeIndex>"
                "</Particles></Move>"));
    CParticleEmiterState& state = *owned;
    for (int move = 0; move < 2; ++move)
    {
        const int pslot = state.AddPartRef(move);
        state.StartParticle(pslot, move);
        for (int frame = 0; frame < 3; ++frame)
        {
            state.PartPushTime(pslot, move, 0.5f);
        }
        EXPECT_GE(state.GetPartLoopIndex(pslot, move), 0);
    }
}
