#pragma once
// The four pull directions of the region boards that are played by pulling a piece: 0 left (-x), 1 up (+z),
// 2 right (+x), 3 down (-z). Any thread; plain values.

#include <cstdint>

#include "objects/GeometryMath.h"

// The direction whose unit vector lies nearest to the pull `v` (x and z; y is ignored), compared in the order 0 to 3,
// a later one winning only when strictly nearer: a tie keeps the earlier one, and no pull at all gives 0 (left).
int32_t NearestDirection(const qorgame::Vec3f& v);
