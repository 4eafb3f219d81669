#pragma once
// One press of the pointer told apart as a click or a drag: where it went down, the way the pointer has moved since,
// and whether that way has grown longer than the owner's threshold. Once a drag, the gesture stays one until the
// next press, so a pointer that comes back near the press point does not turn it into a click again. Each class
// keeps its own threshold (as a squared distance) and says whether it measures in space or on the ground plane
// (x and z), where the height of the pointer's point means nothing. Any thread; plain values.

#include "objects/GeometryMath.h"

struct SPressGesture
{
    enum class EMeasure
    {
        Space,
        Ground,
    };

    // A movement longer than this squared distance makes the press a drag; equal to it is still a press.
    float squaredThreshold = 0.0f;
    EMeasure measure = EMeasure::Space;
    qorgame::Vec3f pressPoint{0.0f, 0.0f, 0.0f};
    bool dragging = false;

    // A new press at `at`: not a drag yet.
    void Press(const qorgame::Vec3f& at)
    {
        pressPoint = at;
        dragging = false;
    }

    // The way from the press point to `at` (its height 0 when measured on the ground).
    qorgame::Vec3f Movement(const qorgame::Vec3f& at) const
    {
        qorgame::Vec3f d = qorgame::Sub(at, pressPoint);
        if (measure == EMeasure::Ground)
        {
            d.y = 0.0f;
        }
        return d;
    }

    // Whether `at` lies farther from the press point than the threshold.
    bool Beyond(const qorgame::Vec3f& at) const
    {
        const float squared = measure == EMeasure::Ground ? qorgame::FlatDistanceSquared(at, pressPoint)
                                                          : qorgame::DistanceSquared(at, pressPoint);
        return squared > squaredThreshold;
    }

    // Follows the pointer to `at` and answers whether the gesture is a drag by now.
    bool Follow(const qorgame::Vec3f& at)
    {
        dragging = dragging || Beyond(at);
        return dragging;
    }
};
