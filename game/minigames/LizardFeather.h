#pragma once
// The lizard trap's feather: the flight path from the caught lizard to its slot (two arcs in the board plane, then
// spaced evenly), the spring that swings the feather about the vertical axis at a fixed rate of 60 steps a second,
// and the flight itself (along the path while it grows, then the swing to its rest angle, the arrival reported once,
// and a fade). Degenerate input gives no path rather than a division by zero: coinciding circle centres do not meet,
// a path under two points or of length 0 is neither spaced nor flown, and the arrival still comes when the swing
// settles. The model is optional. Main thread only (the model); the functions are plain.

#include <memory>
#include <vector>

#include "objects/GeometryMath.h"
#include "scenes/PropertyTween.h"

namespace qorgame
{
class CStaticObject3D;
}

// A spring integrated in steps of 1/60 s; its output is clamped to the limit.
struct SDampedOscillations
{
    static constexpr float kStep = 1.0f / 60.0f;
    static constexpr float kSettled = 0.1f;

    float m_Stiffness = 20.0f;
    float m_Damping = 1.0f;
    float m_Acceleration = 0.0f;
    float m_Velocity = 0.0f;
    float m_Value = 0.0f;
    float m_Position = 0.0f;
    float m_Rest = 0.0f;
    float m_Limit = 30.0f;
    float m_Accumulator = 0.0f;

    // The steps the time allows; whether the swing came within 0.1 of its rest in one of them.
    bool Update(float dt);
};

namespace lizardfeather
{
// The two points where the circles meet (in the x-z plane), in the order the formula gives; false when they do not
// meet or share their centre.
bool CircleIntersection(const qorgame::Vec3f& p0, float r0, const qorgame::Vec3f& p1, float r1, qorgame::Vec3f& first,
                        qorgame::Vec3f& second);
// The angle of c - p from the +x axis, 0 to pi (0 when the points coincide).
float DirectionAngle(const qorgame::Vec3f& p, const qorgame::Vec3f& c);
// The arc's points around the centre, from a0 towards a1 in steps of `step` (at most 27 points).
void AppendArc(std::vector<qorgame::Vec3f>& path, const qorgame::Vec3f& centre, float radius, float a0, float a1,
               float step);
// The two arcs from `from` to `to`; empty when the first circles do not meet.
std::vector<qorgame::Vec3f> BuildPath(const qorgame::Vec3f& from, const qorgame::Vec3f& to);
// The points spaced evenly along the path (x-z lengths), the last point kept; unchanged under two points or at
// length 0.
std::vector<qorgame::Vec3f> ResamplePath(const std::vector<qorgame::Vec3f>& path);
// Whether a path can be flown: two points or more and a length above 0.
bool IsFlyable(const std::vector<qorgame::Vec3f>& path);
} // namespace lizardfeather

class CLizardFeather
{
public:
    // The rest angle the swing ends at, radians.
    static constexpr float kRestAngle = 1.309f;
    static constexpr float kFlightSpeed = 0.45f;
    static constexpr float kEndScale = 3.5f;
    static constexpr float kFadeSpeed = 3.5f;

    CLizardFeather();

    // A new flight from `from` to `to`: the path built and spaced, the path and scale tweens started when it can be
    // flown, the fade stopped and the arrival re-armed.
    void Start(const qorgame::Vec3f& from, const qorgame::Vec3f& to);
    // Back to rest: no path, the tweens on their starts, the swing still at 0.
    void Reset();
    // One frame; true exactly once per flight, when the swing first settles after the path.
    bool Update(float dt);

    std::shared_ptr<PropertyInterpolator<float>> m_PathPos;
    std::shared_ptr<PropertyInterpolator<float>> m_Scale;
    std::shared_ptr<SDampedOscillations> m_Swing;
    std::shared_ptr<PropertyInterpolator<float>> m_FadeOut;
    // Set by Start, so that a feather that never flew reports no arrival.
    bool m_bArmed = false;
    bool m_bArrived = false;
    std::shared_ptr<qorgame::CStaticObject3D> m_Model;
    std::vector<qorgame::Vec3f> m_Path;
};
