// The chips and rays' rules without a scene: the track's points and angles, the wrap, where a dropped chip slides
// (also on a track packed tighter than the spacing), the win distance against any target, and the solution places
// of the demo's scene file.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "minigames/ChipsRaysTrack.h"

namespace
{

using ChipsTrack = SChipsRaysTrack;
constexpr float kChipsRaysPi = std::numbers::pi_v<float>;

// The chips' places in e8back_24_mg.meshes.xml: the solution, as the scene reads it.
const std::array<qorgame::Vec3f, ChipsTrack::kChips> kChipsRaysHomes = {{{229.31f, 0.0f, -99.07f},
                                                           {121.16f, 0.0f, 305.76f},
                                                           {-56.05f, 0.0f, 329.18f},
                                                           {-179.09f, 0.0f, 270.91f},
                                                           {-279.48f, 0.0f, 32.47f},
                                                           {-256.42f, 0.0f, -57.23f},
                                                           {127.77f, 0.0f, -190.39f}}};

TEST(ChipsRaysRules, PointsAndAnglesRoundTripAndWrap)
{
    const qorgame::Vec3f centre = ChipsTrack::Centre();
    const float r = ChipsTrack::Radius();
    EXPECT_NEAR(r, 278.476f, 1e-3f);
    const qorgame::Vec3f top = ChipsTrack::PointAt(0.0f, centre, r);
    EXPECT_FLOAT_EQ(top.x, -2.0f);
    EXPECT_FLOAT_EQ(top.z, 56.0f + r);
    // Every angle comes back as the same place; beyond the atan2 range only its wrap does.
    for (const float a : {-3.1f, -2.16f, -0.8f, 0.0f, 0.5f, 2.0f, 2.5f, 3.1f, 7.0f, -9.0f})
    {
        const float back = ChipsTrack::AngleOf(ChipsTrack::PointAt(a, centre, r), centre);
        EXPECT_NEAR(ChipsTrack::Wrap(back - a), 0.0f, 1e-4f) << a;
        EXPECT_GE(back, -1.25f * kChipsRaysPi - 1e-4f) << a;
        EXPECT_LE(back, 0.75f * kChipsRaysPi + 1e-4f) << a;
    }
    struct SWrap
    {
        float in;
        float out;
    };
    for (const SWrap& w : {SWrap{0.0f, 0.0f}, SWrap{3.0f, 3.0f}, SWrap{-3.0f, -3.0f}, SWrap{kChipsRaysPi + 0.1f, -kChipsRaysPi + 0.1f},
                           SWrap{-kChipsRaysPi - 0.1f, kChipsRaysPi - 0.1f}, SWrap{7.0f, 7.0f - 2.0f * kChipsRaysPi},
                           SWrap{-7.0f, -7.0f + 2.0f * kChipsRaysPi}, SWrap{20.0f, 20.0f - 6.0f * kChipsRaysPi}})
    {
        EXPECT_NEAR(ChipsTrack::Wrap(w.in), w.out, 1e-5f) << w.in;
    }
}

TEST(ChipsRaysRules, ADropTooCloseSlidesForwardPastEveryCrowdingChip)
{
    // The least angle between two chips.
    const float s = 0.187f;
    struct SDrop
    {
        const char* what;
        std::vector<float> angles;
        int32_t dropped;
        bool slides;
        float to;
    };
    const std::vector<SDrop> drops = {
        {"exactly one spacing short of a chip: pushed on", {0.0f, s, 2.0f}, 0, true, 2.0f * s},
        {"just behind a chip: past it", {1.0f, 1.1f, -2.0f}, 0, true, 1.1f + s},
        {"a chip behind crowds: still forward", {1.0f, 0.9f, -2.0f}, 0, true, 0.9f + s},
        {"two crowding chips: past both in one slide", {1.0f, 1.1f, 1.28f, -2.0f}, 0, true, 1.28f + s},
        {"across the wrap", {3.1f, -3.1f, 0.0f}, 0, true, ChipsTrack::Wrap(-3.1f + s)},
        {"apart by more than the spacing: stays", {1.0f, 1.0f + s + 0.01f, 1.0f - s - 0.01f}, 0, false, 0.0f},
    };
    for (const SDrop& d : drops)
    {
        float to = 99.0f;
        EXPECT_EQ(ChipsTrack::SettleDrop(d.angles, d.dropped, s, to), d.slides) << d.what;
        if (d.slides)
        {
            EXPECT_NEAR(to, d.to, 1e-5f) << d.what;
        }
    }
    // Forty chips round the track, closer than the spacing: every place is crowded, yet the settling ends.
    std::vector<float> packed;
    for (int32_t i = 0; i < 40; ++i)
    {
        packed.push_back(ChipsTrack::Wrap(2.0f * kChipsRaysPi * static_cast<float>(i) / 40.0f));
    }
    float to = 99.0f;
    EXPECT_TRUE(ChipsTrack::SettleDrop(packed, 5, s, to));
    EXPECT_LE(std::fabs(to), kChipsRaysPi);
}

TEST(ChipsRaysRules, ARayWinsWithinTenUnitsOfBothEndsOfAnyTarget)
{
    for (int32_t m = 0; m < ChipsTrack::kRays; ++m)
    {
        const qorgame::Vec3f from = ChipsTrack::TargetFrom(m);
        const qorgame::Vec3f to = ChipsTrack::TargetTo(m);
        const float dx = to.x - from.x;
        const float dz = to.z - from.z;
        const float length = std::sqrt(dx * dx + dz * dz);
        // The segment's line moved sideways; the ray's ends lie beyond the segment's, which does not matter.
        for (const float off : {0.0f, 9.9f, -9.9f, 10.1f, -10.1f})
        {
            const qorgame::Vec3f a(from.x - dx - dz / length * off, 0.0f, from.z - dz + dx / length * off);
            const qorgame::Vec3f b(to.x + dx - dz / length * off, 0.0f, to.z + dz + dx / length * off);
            EXPECT_NEAR(ChipsTrack::LineDistance(a, b, from), std::fabs(off), 1e-2f) << m;
            EXPECT_EQ(ChipsTrack::RayOnTarget(a, b), std::fabs(off) < 10.0f) << m << " " << off;
        }
    }
    // Two chips on one point: the distance to that point.
    EXPECT_FLOAT_EQ(ChipsTrack::LineDistance({3.0f, 0.0f, 4.0f}, {3.0f, 0.0f, 4.0f}, {0.0f, 0.0f, 0.0f}), 5.0f);
    // The solution places: every ray on some target, none by more than 2.6 units; one chip moved breaks it.
    EXPECT_TRUE(ChipsTrack::IsSolved(kChipsRaysHomes));
    std::array<qorgame::Vec3f, ChipsTrack::kChips> moved = kChipsRaysHomes;
    moved[3] = ChipsTrack::PointAt(ChipsTrack::AngleOf(kChipsRaysHomes[3], ChipsTrack::Centre()) + 0.15f, ChipsTrack::Centre(), ChipsTrack::Radius());
    EXPECT_FALSE(ChipsTrack::IsSolved(moved));
    std::array<qorgame::Vec3f, ChipsTrack::kChips> start{};
    for (int32_t i = 0; i < ChipsTrack::kChips; ++i)
    {
        start[i] = ChipsTrack::PointAt(ChipsTrack::kStartAngles[i], ChipsTrack::Centre(), ChipsTrack::Radius());
    }
    EXPECT_FALSE(ChipsTrack::IsSolved(start));
    // A ray lying on another ray's target counts: ray 1's chips on the target of ray 2.
    EXPECT_TRUE(ChipsTrack::RayOnTarget(ChipsTrack::TargetTo(1), ChipsTrack::TargetFrom(1)));
}

} // namespace
