#pragma once
// The one hit test of the program: an orthographic pick of a point against a set of triangles, looking along the
// X, Y or Z axis. Each triangle is carried by the object's matrix, flattened across the axis onto its first
// corner's coordinate h, and tested in the plane across the axis ((y, z) for X, (x, z) for Y, (x, y) for Z) by the
// exact edge test, or, on a touch device, by the touch test with the mouse's touch radius. The first triangle hit
// in mesh order decides, and h (the first corner's coordinate along the axis, not the surface's height under the
// point) is what a scene compares between objects. No allocation, no square root: scenes pick every clickable
// object each frame. Main thread (the touch state is the objects' mouse, GetObjectMouse).

#include <cstdint>

#include "objects/GeometryMath.h"

namespace qorgame
{

enum EPickAxis : int32_t
{
    EPA_X = 0,
    EPA_Y = 1,
    EPA_Z = 2,
};

// Pick modes: from the mouse (touch while touch input is in use), always touch, never touch (any other value).
constexpr int32_t kPickModeFromMouse = 0;
constexpr int32_t kPickModeExact = 1;
constexpr int32_t kPickModeTouch = 2;

// A point of the plane across the pick axis.
struct SPickPoint
{
    float u = 0.0f;
    float v = 0.0f;
};

// The point's plane coordinates for the axis.
SPickPoint PickPlanePoint(const Vec3f& p, EPickAxis axis);
// The point's coordinate along the axis.
float PickAxisValue(const Vec3f& p, EPickAxis axis);

// Strictly inside (either winding), or on a closed edge whose edge value is exactly 0: the first such edge of AB,
// BC, CA decides. A degenerate triangle thus counts only its segment AB.
bool PickExactTest(const SPickPoint& p, const SPickPoint& a, const SPickPoint& b, const SPickPoint& c);
// Within the radius of a corner, inside (U >= 0, V >= 0, U + V < D; a negative zero counts as negative), or within
// the radius of an edge whose perpendicular foot lies strictly inside it.
bool PickTouchTest(const SPickPoint& p, const SPickPoint& a, const SPickPoint& b, const SPickPoint& c, float radius);

// The touch radius the mode picks with, 0 meaning the exact test: mode 0 asks the mouse whether touch input is in
// use, 2 is touch, anything else exact; a radius of exactly 0 is always exact.
float PickTouchRadius(int32_t mode);

// One triangle (model-space corners) under the matrix (row vectors, w = 1) against the point; on a hit, h is the
// first transformed corner's coordinate along the axis. A radius of 0 runs the exact test.
bool PickTriangle(EPickAxis axis, const Vec3f& point, const Vec3f& a, const Vec3f& b, const Vec3f& c,
                  const Mat4f& matrix, float radius, float& h);

// The pick over count triangles, fetched in order by getTriangle(i, a, b, c); the first hit stores its h in result
// (when not null) and answers true. No hit (or no triangle): false, result untouched.
template <typename GetTriangle>
bool PickOrtho(EPickAxis axis, const Vec3f& point, int32_t mode, const Mat4f& matrix, uint32_t count,
               GetTriangle&& getTriangle, float* result)
{
    const float radius = PickTouchRadius(mode);
    for (uint32_t i = 0; i < count; ++i)
    {
        Vec3f a, b, c;
        getTriangle(i, a, b, c);
        float h = 0.0f;
        if (PickTriangle(axis, point, a, b, c, matrix, radius, h))
        {
            if (result != nullptr)
            {
                *result = h;
            }
            return true;
        }
    }
    return false;
}

} // namespace qorgame
