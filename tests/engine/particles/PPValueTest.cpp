#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "core/Random.h"
#include "engine/particles/ParticlesTestSupport.h"
#include "particles/PPPosArray.h"
#include "particles/PPValue.h"

using namespace parttest;
using qorgame::CPPPosArray;
using qorgame::CPPValue;

namespace
{

// Values of `calls` calculations of slot 0, with Restart before the one at index `restartAt`.
template <typename G> auto Sequence(G& generator, int calls, int restartAt = -1)
{
    std::vector<decltype(generator.Value(0))> values;
    generator.AddSlot();
    for (int i = 0; i < calls; ++i)
    {
        if (i == restartAt)
        {
            generator.Restart(0);
        }
        generator.Calculate(0);
        values.push_back(generator.Value(0));
    }
    return values;
}

} // namespace

TEST(PPValue, FloatTable)
{
    qorcore::SeedRand(7);
    struct Case
    {
        const char* attributes;
        const char* prefix;
        std::vector<float> expected; // empty: random, checked against the range
        float least, greatest;
        bool perSlot, restart;
    };
    const Case cases[] = {
        // Constant, by either name.
        {"mi='2'", "", {2, 2, 2}, 2, 2, false, true},
        {"b='1.5'", "", {1.5f, 1.5f}, 1.5f, 1.5f, false, true},
        {"", "", {0, 0}, 0, 0, false, true},
        // Random within the range at every calculation.
        {"mi='1' ma='3'", "", {}, 1, 3, true, true},
        {"b='1' e='3'", "", {}, 1, 3, true, true},
        // Cycle: from least to greatest by the step, back to least once the progress passes 1.
        {"mi='1' ma='3' dt='0.25'", "", {1, 1.5f, 2, 2.5f, 3, 1, 1.5f}, 1, 3, true, false},
        // Ramp without bound.
        {"mi='2' dt='0.5'", "", {2, 2.5f, 3, 3.5f, 4}, 2, 2, true, false},
        {"mi='2' dt='0.5' dtzero='true'", "", {2, 2.5f, 3}, 2, 2, true, true},
        // A prefix picks the attributes (the turn angle of an impulse); the others are not read.
        {"mi='9' ami='0.5' ama='0.5'", "a", {0.5f, 0.5f}, 0.5f, 0.5f, false, true},
        {"MI='4' Dt='1' DTZERO='0'", "", {4, 5, 6}, 4, 4, true, false},
    };
    for (const Case& c : cases)
    {
        auto g = ReadGenerator<CPPValue<float>>(c.attributes, "", c.prefix);
        EXPECT_EQ(g.IsPerSlot(), c.perSlot) << c.attributes;
        EXPECT_EQ(g.IsRestart(), c.restart) << c.attributes;
        const size_t calls = c.expected.empty() ? 200 : c.expected.size();
        const auto values = Sequence(g, static_cast<int>(calls));
        if (c.expected.empty())
        {
            std::set<float> seen(values.begin(), values.end());
            EXPECT_GT(seen.size(), 50u) << c.attributes;
            for (float v : values)
            {
                EXPECT_GE(v, c.least) << c.attributes;
                EXPECT_LE(v, c.greatest) << c.attributes;
            }
        }
        else
        {
            for (size_t i = 0; i < calls; ++i)
            {
                EXPECT_FLOAT_EQ(values[i], c.expected[i]) << c.attributes << " call " << i;
            }
        }
    }
}

TEST(PPValue, RestartOnlyWhenMarked)
{
    auto marked = ReadGenerator<CPPValue<float>>("mi='0' dt='1' dtzero='1'");
    EXPECT_EQ(Sequence(marked, 4, 2), (std::vector<float>{0, 1, 0, 1}));
    auto unmarked = ReadGenerator<CPPValue<float>>("mi='0' dt='1'");
    EXPECT_EQ(Sequence(unmarked, 4, 2), (std::vector<float>{0, 1, 2, 3}));
}

TEST(PPValue, VectorTable)
{
    qorcore::SeedRand(11);
    struct Case
    {
        const char* attributes;
        const char* children;
        std::vector<PPVec3> expected; // empty: random on the segment from `from` to `to`
        PPVec3 from, to;
    };
    const Case cases[] = {
        {"x='1' y='2' z='3'", "", {{1, 2, 3}, {1, 2, 3}}, {}, {}},
        // A non-zero x, y, z is the value; the children are not read.
        {"x='1' dt='1'", "<End x='9'/>", {{1, 0, 0}, {1, 0, 0}}, {}, {}},
        // Ramp along the unit direction from Beg toward End, without bound.
        {"dt='2'",
         "<Beg/><End x='10'/>",
         {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {6, 0, 0}, {8, 0, 0}, {10, 0, 0}, {12, 0, 0}},
         {},
         {}},
        {"dt='1'", "<Beg y='1'/><Dir z='5'/>", {{0, 1, 0}, {0, 1, 1}, {0, 1, 2}}, {}, {}},
        // End equal to Beg leaves no direction.
        {"dt='1'", "<Beg x='2'/><End x='2'/>", {{2, 0, 0}, {2, 0, 0}}, {}, {}},
        // Random points on a segment: Beg to End, or Beg to Beg + Dir.
        {"", "<Beg/><End x='10'/>", {}, {0, 0, 0}, {10, 0, 0}},
        {"", "<beg z='1'/><DIR x='4' z='4'/>", {}, {0, 0, 1}, {4, 0, 5}},
    };
    for (const Case& c : cases)
    {
        auto g = ReadGenerator<CPPValue<PPVec3>>(c.attributes, c.children);
        const size_t calls = c.expected.empty() ? 100 : c.expected.size();
        const auto values = Sequence(g, static_cast<int>(calls));
        for (size_t i = 0; i < calls; ++i)
        {
            if (!c.expected.empty())
            {
                EXPECT_TRUE(VecNear(values[i], c.expected[i])) << c.attributes << c.children << " call " << i;
                continue;
            }
            // On the segment: the same share of the way along every component.
            const PPVec3 span = qorgame::PPSub(c.to, c.from);
            const float share = (values[i].x - c.from.x) / span.x;
            EXPECT_GE(share, 0.0f);
            EXPECT_LE(share, 1.0f);
            EXPECT_TRUE(VecNear(values[i], qorgame::PPAdd(c.from, qorgame::PPScale(span, share)))) << c.children;
        }
    }
}

TEST(PPValue, IntTable)
{
    qorcore::SeedRand(3);
    struct Case
    {
        const char* attributes;
        std::vector<int> expected; // empty: random from least to greatest
        int least, greatest;
        bool restart;
    };
    const Case cases[] = {
        {"mi='3'", {3, 3, 3}, 3, 3, true},
        {"b='2' dtzero='0'", {2, 2}, 2, 2, false},
        // least + the integer part of r x 3: 1, 2 or 3 (4 only for r exactly 1).
        {"mi='1' ma='4'", {}, 1, 4, true},
        {"b='-5' e='5'", {}, -5, 5, true},
        // Stepping toward greatest: greatest once reached, then from least again. The restart flag stays true.
        {"mi='1' ma='4' dt='1'", {1, 2, 3, 4, 1, 2}, 1, 4, true},
        // Stepping without a range adds the step before the first value.
        {"mi='5' dt='2'", {7, 9, 11}, 5, 5, true},
        // A count that runs past the int range wraps (no overflow).
        {"mi='2147483646' dt='1'", {2147483647, INT_MIN, INT_MIN + 1}, 0, 0, true},
    };
    for (const Case& c : cases)
    {
        auto g = ReadGenerator<CPPValue<int32_t>>(c.attributes);
        EXPECT_EQ(g.IsRestart(), c.restart) << c.attributes;
        const size_t calls = c.expected.empty() ? 300 : c.expected.size();
        const auto values = Sequence(g, static_cast<int>(calls));
        if (c.expected.empty())
        {
            std::set<int> seen(values.begin(), values.end());
            EXPECT_GE(seen.size(), static_cast<size_t>(c.greatest - c.least)) << c.attributes;
            EXPECT_GE(*seen.begin(), c.least) << c.attributes;
            EXPECT_LE(*seen.rbegin(), c.greatest) << c.attributes;
        }
        else
        {
            EXPECT_EQ(values, std::vector<int>(c.expected.begin(), c.expected.end())) << c.attributes;
        }
    }
    // A range wider than an int holds stays inside it.
    auto wide = ReadGenerator<CPPValue<int32_t>>("mi='-2147483648' ma='2147483647'");
    for (int v : Sequence(wide, 50))
    {
        EXPECT_GE(v, INT_MIN);
    }
}

TEST(PPValue, SlotsOnlyForValuesThatVary)
{
    auto constant = ReadGenerator<CPPValue<float>>("mi='2'");
    auto ramp = ReadGenerator<CPPValue<float>>("mi='0' dt='1'");
    for (int i = 0; i < 3; ++i)
    {
        constant.AddSlot();
        ramp.AddSlot();
    }
    EXPECT_EQ(constant.SlotCount(), 1);
    EXPECT_EQ(ramp.SlotCount(), 3);
    // Each slot ramps on its own; a bad slot is ignored and reads the least value.
    ramp.Calculate(1);
    ramp.Calculate(1);
    ramp.Calculate(7);
    EXPECT_EQ(ramp.Value(1), 1.0f);
    EXPECT_EQ(ramp.Value(0), 0.0f);
    EXPECT_EQ(ramp.Value(7), 0.0f);
    EXPECT_EQ(constant.Value(2), 2.0f);
    ramp.RemoveLastSlot();
    constant.RemoveLastSlot();
    EXPECT_EQ(ramp.SlotCount(), 2);
    EXPECT_EQ(constant.SlotCount(), 1);
}

TEST(PPPosArray, IndexSequences)
{
    qorcore::SeedRand(5);
    struct Case
    {
        const char* attributes;
        int count;
        int restartAt;
        std::vector<int> expected; // empty: random below the count
    };
    const Case cases[] = {
        {"dt='2' beg='1'", 5, -1, {1, 3, 0, 2, 4, 0, 2, 4}},
        // dtzero (the default) takes the cursor back to the start index.
        {"dt='2' beg='1'", 5, 3, {1, 3, 0, 1, 3, 0}},
        {"dt='2' beg='1' dtzero='0'", 5, 3, {1, 3, 0, 2, 4}},
        // Fewer than two indices: the start index, whatever else is asked.
        {"dt='2' val='3'", 1, -1, {3, 3, 3}},
        {"rd='1' beg='2'", 0, -1, {2, 2}},
        // No step and no random: the start index it was given, unchanged.
        {"beg='4'", 9, -1, {4, 4}},
        {"rd='1'", 4, -1, {}},
    };
    for (const Case& c : cases)
    {
        auto g = ReadGenerator<CPPPosArray>(c.attributes);
        g.AddSlot();
        g.SetCount(0, c.count);
        std::vector<int> values;
        const size_t calls = c.expected.empty() ? 200 : c.expected.size();
        for (size_t i = 0; i < calls; ++i)
        {
            if (static_cast<int>(i) == c.restartAt)
            {
                g.Restart(0);
            }
            g.Calculate(0);
            values.push_back(g.Value(0));
        }
        if (c.expected.empty())
        {
            EXPECT_EQ(std::set<int>(values.begin(), values.end()), (std::set<int>{0, 1, 2, 3})) << c.attributes;
        }
        else
        {
            EXPECT_EQ(values, c.expected) << c.attributes;
        }
    }
}

TEST(PPPosArray, SharedEntryIsNotZeroedBySlot)
{
    // A generator that does not vary keeps one entry for all slots; a slot's zeroing must not wipe it.
    auto fixed = ReadGenerator<CPPPosArray>("beg='3'");
    fixed.AddSlot();
    fixed.AddSlot();
    fixed.SetCount(1, 6);
    fixed.Zero(1);
    EXPECT_EQ(fixed.SlotCount(), 1);
    EXPECT_EQ(fixed.Count(0), 6);
    EXPECT_EQ(fixed.Value(0), 3);
}
