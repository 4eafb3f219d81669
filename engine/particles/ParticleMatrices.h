#pragma once
// The two matrices the older particle system builds: a turn about the y axis (impulses, offsets and the motion of
// particles in the x/z plane) and the orientation of an emitter from its direction and an up hint. Row vectors
// multiplied from the left, translation in row 3. Any thread; no state.

#include "core/QorMath.h"

namespace qormath
{

// Rows (cos a, 0, sin a, 0), (0, 1, 0, 0), (-sin a, 0, cos a, 0), (0, 0, 0, 1): for v x M, x' = x cos a - z sin a
// and z' = x sin a + z cos a.
Mat4<float> MatRotationY(float angle);

// Rows (right, 0), (up, 0), (forward, 0), (position, 1) with right = up hint x direction, up = direction x right
// (from the right before it is normalised) and forward = direction, each normalised unless its squared length is
// exactly 1; a zero vector stays zero.
Mat4<float> MatLookDir(const Vec3<float>& position, const Vec3<float>& direction, const Vec3<float>& upHint);

} // namespace qormath
