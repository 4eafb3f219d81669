#pragma once
// The rules of the chips and rays of back 24, without a scene: seven chips on a circular track, six rays each
// joining two of them. A chip dropped too close to another is pushed forward (towards greater angles) past every
// chip that crowds it; the puzzle is solved when every ray's line passes near both ends of one of six target
// segments. Angles are radians on the track; the point of angle a is (cx - r sin a, cy, cz + r cos a). The scene
// drives it; tables test it. Any thread; plain values.

#include <array>
#include <cstdint>
#include <vector>

#include "objects/GeometryMath.h"

struct SChipsRaysTrack
{
    static constexpr int32_t kChips = 7;
    static constexpr int32_t kRays = 6;
    // The least angle between two chips.
    static constexpr float kMinSpacing = 0.187f;
    // A chip closer than this many spacings to the candidate place crowds it too.
    static constexpr float kCrowding = 1.05f;
    // A target segment's ends must lie less than this from a ray's line.
    static constexpr float kWinDistance = 10.0f;
    static constexpr float kCentreX = -2.0f;
    static constexpr float kCentreZ = 56.0f;
    static constexpr float kRadiusSquared = 77549.0f;
    // The chips (from 0) each ray joins.
    static constexpr std::array<std::array<int32_t, 2>, kRays> kRayChips = {{{1, 5}, {0, 2}, {1, 6}, {0, 3},
                                                                              {2, 6}, {0, 4}}};
    // The target segments, by ray (any ray may lie on any of them).
    static constexpr std::array<std::array<float, 4>, kRays> kTargets = {{{-186.0f, 7.0f, 21.0f, 213.0f},
                                                                           {21.0f, 213.0f, 127.0f, 59.0f},
                                                                           {127.0f, 59.0f, 125.0f, -8.0f},
                                                                           {125.0f, -8.0f, 31.0f, 84.0f},
                                                                           {31.0f, 84.0f, 80.0f, -63.0f},
                                                                           {80.0f, -63.0f, -186.0f, 7.0f}}};
    // The chips' angles after a reset.
    static constexpr std::array<float, kChips> kStartAngles = {0.0f, 0.6f, -1.2f, -2.0f, 2.5f, 3.0f, -0.8f};

    static qorgame::Vec3f Centre() { return qorgame::Vec3f(kCentreX, 0.0f, kCentreZ); }
    static float Radius();
    // The target segment's two ends (y 0).
    static qorgame::Vec3f TargetFrom(int32_t segment);
    static qorgame::Vec3f TargetTo(int32_t segment);

    // The angle brought into [-pi, pi]: a - 2 pi trunc(a / 2 pi), then w - 2 pi trunc(w / pi).
    static float Wrap(float angle);
    // The track's point of that angle (the centre's height).
    static qorgame::Vec3f PointAt(float angle, const qorgame::Vec3f& centre, float radius);
    // The track angle of a point (between -5 pi / 4 and 3 pi / 4, not wrapped).
    static float AngleOf(const qorgame::Vec3f& point, const qorgame::Vec3f& centre);

    // Where a chip dropped at angles[dropped] must slide, given every chip's angle: false when no other chip lies
    // within the spacing (the chip stays); else true with `to` just past the last chip that crowds the place, one
    // spacing further on. The rescans are bounded by the number of chips, so a track packed tighter than the
    // spacing still ends.
    static bool SettleDrop(const std::vector<float>& angles, int32_t dropped, float spacing, float& to);
    // The distance in the x-z plane from the point to the infinite line through a and b (to a when they meet).
    static float LineDistance(const qorgame::Vec3f& a, const qorgame::Vec3f& b, const qorgame::Vec3f& point);
    // Whether both ends of some target segment lie within the win distance of the line through a and b.
    static bool RayOnTarget(const qorgame::Vec3f& a, const qorgame::Vec3f& b);
    // Whether every ray lies on a target, given the chips' places.
    static bool IsSolved(const std::array<qorgame::Vec3f, kChips>& chips);
};
