#pragma once
// A triangle in 3D: its three corners in order.

#include "core/QorMath.h"

namespace qormath
{

template <typename T> struct Triangle3
{
    Vec3<T> vA;
    Vec3<T> vB;
    Vec3<T> vC;
};

} // namespace qormath
