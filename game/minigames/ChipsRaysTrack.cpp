// The chips and rays of back 24: the track's geometry, the drop's settling and the win test.
#include "minigames/ChipsRaysTrack.h"

#include <cmath>
#include <numbers>

float SChipsRaysTrack::Radius()
{
    return std::sqrt(kRadiusSquared);
}

qorgame::Vec3f SChipsRaysTrack::TargetFrom(int32_t segment)
{
    return qorgame::Vec3f(kTargets[segment][0], 0.0f, kTargets[segment][1]);
}

qorgame::Vec3f SChipsRaysTrack::TargetTo(int32_t segment)
{
    return qorgame::Vec3f(kTargets[segment][2], 0.0f, kTargets[segment][3]);
}

float SChipsRaysTrack::Wrap(float angle)
{
    constexpr float pi = std::numbers::pi_v<float>;
    const float w = angle - 2.0f * pi * std::trunc(angle / (2.0f * pi));
    return w - 2.0f * pi * std::trunc(w / pi);
}

qorgame::Vec3f SChipsRaysTrack::PointAt(float angle, const qorgame::Vec3f& centre, float radius)
{
    return qorgame::Vec3f(centre.x - radius * std::sin(angle), centre.y, centre.z + radius * std::cos(angle));
}

float SChipsRaysTrack::AngleOf(const qorgame::Vec3f& point, const qorgame::Vec3f& centre)
{
    const float dx = point.x - centre.x;
    const float dz = point.z - centre.z;
    return std::atan2(dz - dx, dz + dx) - std::numbers::pi_v<float> / 4.0f;
}

bool SChipsRaysTrack::SettleDrop(const std::vector<float>& angles, int32_t dropped, float spacing, float& to)
{
    const int32_t count = static_cast<int32_t>(angles.size());
    int32_t last = -1;
    for (int32_t p = 0; p < count; ++p)
    {
        if (p != dropped && std::fabs(Wrap(angles[p] - angles[dropped])) <= spacing)
        {
            last = p;
            break;
        }
    }
    if (last < 0)
    {
        return false;
    }
    float candidate = angles[last] + spacing;
    // Each scan that finds a crowding chip moves the candidate past it and starts again; at most one rescan per
    // chip, so chips packed tighter than the spacing cannot keep it going round the track.
    for (int32_t rescan = 0; rescan < count; ++rescan)
    {
        bool found = false;
        for (int32_t q = 0; q < count; ++q)
        {
            if (q == dropped || q == last)
            {
                continue;
            }
            if (std::fabs(Wrap(candidate - angles[q])) < kCrowding * spacing)
            {
                candidate = Wrap(angles[q] + spacing);
                last = q;
                found = true;
                break;
            }
        }
        if (!found)
        {
            break;
        }
    }
    to = Wrap(angles[last] + spacing);
    return true;
}

float SChipsRaysTrack::LineDistance(const qorgame::Vec3f& a, const qorgame::Vec3f& b, const qorgame::Vec3f& point)
{
    const float dx = b.x - a.x;
    const float dz = b.z - a.z;
    const float px = point.x - a.x;
    const float pz = point.z - a.z;
    const float length2 = dx * dx + dz * dz;
    if (length2 <= 0.0f)
    {
        return qorgame::FlatDistance(point, a);
    }
    const float t = (px * dx + pz * dz) / length2;
    const float ex = px - t * dx;
    const float ez = pz - t * dz;
    return std::sqrt(ex * ex + ez * ez);
}

bool SChipsRaysTrack::RayOnTarget(const qorgame::Vec3f& a, const qorgame::Vec3f& b)
{
    for (int32_t m = 0; m < kRays; ++m)
    {
        if (LineDistance(a, b, TargetFrom(m)) < kWinDistance && LineDistance(a, b, TargetTo(m)) < kWinDistance)
        {
            return true;
        }
    }
    return false;
}

bool SChipsRaysTrack::IsSolved(const std::array<qorgame::Vec3f, kChips>& chips)
{
    for (const std::array<int32_t, 2>& ray : kRayChips)
    {
        if (!RayOnTarget(chips[ray[0]], chips[ray[1]]))
        {
            return false;
        }
    }
    return true;
}
