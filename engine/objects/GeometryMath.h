#pragma once
// The vector and matrix rules the game objects share: the length and normalisation rule (a vector whose squared
// length is exactly 1 is left alone, and a zero vector stays zero rather than becoming NaN), points through an
// affine matrix, the rotation about an axis, translations and the 4x4 inverse (a singular matrix gives the
// identity). Row vectors multiplied from the left, translation in row 3. Also the small motion rules the scenes
// share: the straight tween, its eased progress and the hop, distances in space and on the ground plane, and a value
// stepped towards a bound.
// Any thread; no state.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/QorMath.h"

namespace qorgame
{

using Vec3f = qormath::Vec3<float>;
using Mat4f = qormath::Mat4<float>;

inline Vec3f Add(const Vec3f& a, const Vec3f& b)
{
    return Vec3f(a.x + b.x, a.y + b.y, a.z + b.z);
}

inline Vec3f Sub(const Vec3f& a, const Vec3f& b)
{
    return Vec3f(a.x - b.x, a.y - b.y, a.z - b.z);
}

inline Vec3f Mul(const Vec3f& a, const Vec3f& b)
{
    return Vec3f(a.x * b.x, a.y * b.y, a.z * b.z);
}

// The square root of the squared length, or exactly 1 when the squared length is exactly 1.
float VectorLength(const Vec3f& v);
// Divides by the length only when it is neither 1 nor 0.
Vec3f Normalised(const Vec3f& v);
inline void Normalise(Vec3f& v)
{
    v = Normalised(v);
}

Mat4f IdentityMatrix();
// The identity with row 3 = (v, 1).
Mat4f TranslationMatrix(const Vec3f& v);
// The rotation about an axis (used as given, not normalised) by an angle in radians, for v x M.
Mat4f RotationMatrix(const Vec3f& axis, float angle);
// Rows 0 to 2 of a matrix (first three elements) and row 3 (first three elements).
Vec3f MatrixRow(const Mat4f& m, int row);
void SetMatrixRow(Mat4f& m, int row, const Vec3f& v, float w);
// v x M as a point (row 3 added), without a division by w.
Vec3f TransformPoint(const Vec3f& v, const Mat4f& m);
// v x M as a direction (row 3 ignored).
Vec3f TransformNormal(const Vec3f& v, const Mat4f& m);
// The adjugate divided by the determinant; the identity when the determinant is exactly 0.
Mat4f InverseMatrix(const Mat4f& m);
// Whether the box's x interval (its corners' x values, smaller first) overlaps [left, right] and its z interval
// overlaps [bottom, top]; touching edges count.
bool BoxOverlapsRect(const qormath::AABBox3<float>& box, const qormath::Rect2<float>& rect);

// The point a fraction t of the way from `from` to `to`. t is not clamped, so an eased or overshooting t carries on
// along the same line.
inline Vec3f Lerp(const Vec3f& from, const Vec3f& to, float t)
{
    return Vec3f(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t);
}

// The same for one value (an angle, an alpha, a coordinate); named apart so that no file's own Lerp of two floats
// becomes ambiguous beside it.
inline float LerpValue(float from, float to, float t)
{
    return from + (to - from) * t;
}

inline float DistanceSquared(const Vec3f& a, const Vec3f& b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

inline float Distance(const Vec3f& a, const Vec3f& b)
{
    return std::sqrt(DistanceSquared(a, b));
}

// The flat distances are measured on the ground plane (x and z): the height (y) is left out.
inline float FlatDistanceSquared(const Vec3f& a, const Vec3f& b)
{
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return dx * dx + dz * dz;
}

inline float FlatDistance(const Vec3f& a, const Vec3f& b)
{
    return std::sqrt(FlatDistanceSquared(a, b));
}

// A hop: the straight tween lifted in z by `height` times the way's length times t (1 - t), so the lift is 0 at
// both ends and a quarter of height times the length half way.
inline Vec3f HopLerp(const Vec3f& from, const Vec3f& to, float t, float height)
{
    Vec3f at = Lerp(from, to, t);
    at.z += height * Distance(from, to) * t * (1.0f - t);
    return at;
}

// The quarter-sine ease of a tween's progress: 0 at 0 and 1 at 1, quick at first and settling at the end. t is not
// clamped.
inline float EaseOutSine(float t)
{
    return std::sin(t * std::numbers::pi_v<float> / 2.0f);
}

// A fade or timer moved by one frame's step (not negative) without passing its bound. StepUp stops at `ceiling`
// and StepDown at `floor`; a value already past the bound is put on it at once. StepToward goes whichever way
// the target lies and stops on it.
inline float StepUp(float value, float ceiling, float step)
{
    return std::min(value + step, ceiling);
}

inline float StepDown(float value, float floor, float step)
{
    return std::max(value - step, floor);
}

inline float StepToward(float value, float target, float step)
{
    return value < target ? StepUp(value, target, step) : StepDown(value, target, step);
}

// The looser step some fades keep: a value short of the bound takes the whole step, even past the bound, and is
// put on the bound only on the next step, so the fade overshoots for one frame and its way back starts from there.
inline float StepUpLoose(float value, float ceiling, float step)
{
    return value < ceiling ? value + step : ceiling;
}

inline float StepDownLoose(float value, float floor, float step)
{
    return value > floor ? value - step : floor;
}

// The loose step up to `bound` when rising, else down to it.
inline float StepLooseToward(float value, bool rising, float bound, float step)
{
    return rising ? StepUpLoose(value, bound, step) : StepDownLoose(value, bound, step);
}

// A highlight's loose fade: toward 1 while shown, toward 0 otherwise.
inline float FadeLoose(float alpha, bool shown, float step)
{
    return StepLooseToward(alpha, shown, shown ? 1.0f : 0.0f, step);
}

} // namespace qorgame
