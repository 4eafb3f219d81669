// The effects' value curve: its answers as a timeline, the blend over a key, a fresh draw on every entry of a random
// key, endless repeats, and the bound on keys of no length.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/Random.h"
#include "particles/PPMoveSystemTimeOld.h"

using qorgame::CPPValueCurve;

namespace
{

CPPValueCurve::SKey CurveKey(float duration, float value, bool inter, float durationMax = -1.0f,
                             float valueMax = -1.0f)
{
    CPPValueCurve::SKey key;
    key.duration.SetRange(duration, durationMax < 0.0f ? duration : durationMax, durationMax >= 0.0f);
    key.value.SetRange(value, valueMax < 0.0f ? value : valueMax, valueMax >= 0.0f);
    key.inter = inter ? 1 : 0;
    return key;
}

} // namespace

TEST(PPValueCurve, AnswersAndValuesAsATimeline)
{
    struct Case
    {
        const char* name;
        std::vector<CPPValueCurve::SKey> keys;
        int32_t repeats;
        std::vector<float> dts;
        // One answer a step, as a character: '1' a key entered, '0' none, 'E' -1, 'P' -2.
        const char* answers;
        std::vector<float> values;
    };
    const Case cases[] = {
        // Two blended keys played once: 0 -> 4 over 1 s, then 4 -> 2 over 2 s; the end answers -1, then -2.
        {"two keys once",
         {CurveKey(1, 4, true), CurveKey(2, 2, true)},
         0,
         {0.5f, 0.5f, 1.0f, 1.0f, 1.0f, 1.0f},
         "010EPP",
         {2, 4, 3, 2, 2, 2}},
        // A key that does not blend holds the previous target until it ends.
        {"held key", {CurveKey(1, 4, false), CurveKey(1, 8, false)}, 0, {0.5f, 0.75f, 0.5f}, "010", {0, 4, 4}},
        // The time left over at a key's end carries into the next key.
        {"carry", {CurveKey(1, 10, true), CurveKey(1, 20, true)}, 0, {1.5f}, "1", {15}},
        // One key repeated twice more: after that the repeats are used up.
        {"repeats", {CurveKey(1, 6, true)}, 2, {1.0f, 1.0f, 1.0f, 0.5f}, "11EP", {6, 6, 6, 6}},
    };
    for (const Case& c : cases)
    {
        CPPValueCurve curve;
        for (const CPPValueCurve::SKey& key : c.keys)
        {
            curve.AddKey(key);
        }
        curve.SetRepeatCount(c.repeats);
        const int slot = curve.Start();
        ASSERT_EQ(slot, 0) << c.name;
        std::string answers;
        for (size_t i = 0; i < c.dts.size(); ++i)
        {
            curve.Push(slot, c.dts[i]);
            const int answer = curve.Update(slot);
            answers += answer == -1 ? 'E' : (answer == -2 ? 'P' : static_cast<char>('0' + answer));
            EXPECT_NEAR(curve.GetValue(slot), c.values[i], 1e-5f) << c.name << ", step " << i;
        }
        EXPECT_EQ(answers, c.answers) << c.name;
    }
}

TEST(PPValueCurve, EmptyAndBadPlays)
{
    CPPValueCurve curve;
    EXPECT_EQ(curve.Start(), -1);
    EXPECT_EQ(curve.Update(0), -1);
    EXPECT_EQ(curve.GetValue(0), 0.0f);

    curve.AddKey(CurveKey(1, 5, true));
    EXPECT_EQ(curve.Update(0), -1) << "no play started";
    EXPECT_EQ(curve.GetValue(3), 0.0f);
    ASSERT_EQ(curve.Start(), 0);
    EXPECT_EQ(curve.Update(0), 0) << "nothing pushed";
    EXPECT_EQ(curve.Update(-1), -1);

    curve.Clear();
    EXPECT_FALSE(curve.HasKeys());
    EXPECT_EQ(curve.Update(0), -1);
    EXPECT_EQ(curve.GetRepeatCount(), 0);
}

TEST(PPValueCurve, RandomKeysDrawAfreshOnEveryEntryAndRepeatForEver)
{
    qorcore::SeedRand(5);
    CPPValueCurve curve;
    curve.AddKey(CurveKey(0.2f, 0.5f, true, 0.5f, 1.0f));
    curve.SetRepeatCount(-1);
    const int slot = curve.Start();
    std::set<float> targets;
    for (int frame = 0; frame < 2000; ++frame)
    {
        curve.Push(slot, 0.05f);
        ASSERT_NE(curve.Update(slot), -1) << "an endless curve never runs out, frame " << frame;
        const float value = curve.GetValue(slot);
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        const CPPValueCurve::SPlay* play = curve.Play(slot);
        ASSERT_GE(play->current, 0.5f);
        ASSERT_LE(play->current, 1.0f);
        ASSERT_GE(play->stepEnd - play->stepBegin, 0.2f);
        ASSERT_LE(play->stepEnd - play->stepBegin, 0.5f);
        targets.insert(play->current);
    }
    // Every entry draws its own target: hundreds of different ones in 100 s.
    EXPECT_GT(targets.size(), 150u);
}

TEST(PPValueCurve, KeysOfNoLengthRepeatingForEverEndTheirUpdate)
{
    CPPValueCurve curve;
    curve.AddKey(CurveKey(0, 1, true));
    curve.AddKey(CurveKey(0, 2, true));
    curve.SetRepeatCount(-1);
    const int slot = curve.Start();
    curve.Push(slot, 1.0f);
    EXPECT_EQ(curve.Update(slot), 1);
    EXPECT_EQ(curve.Play(slot)->pending, 0.0f);
    // The next update starts from nothing pushed.
    EXPECT_EQ(curve.Update(slot), 0);
}
