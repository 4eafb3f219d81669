#pragma once
// The conversions of the geometry object between 3D units and the 2D kinds (0 screen pixels, 1 2D design units)
// over the render system's single-coordinate conversions. The 2D picture is the 3D X-Z plane; the third 2D value
// is the 3D Y. Main thread (the render system's sizes are read at each call).

#include <cstdint>

#include "objects/GeometryMath.h"
#include "render/BaseRenderSystem.h"

namespace qorgame
{

// Points, with the shift of the origin to the 2D area's top-left corner.
Vec3f Point2DTo3D(qorcore::CBaseRenderSystem& rs, const Vec3f& v, int32_t kind);
Vec3f Point3DTo2D(qorcore::CBaseRenderSystem& rs, const Vec3f& v, int32_t kind);
// Directions both ways: the last two components swap, no sign changes.
Vec3f SwapDirection(const Vec3f& v);
// Offsets (no origin shift): kind 1 (x, z, -y), kind 0 with the pixel factors too.
Vec3f LocalPivot2DTo3D(qorcore::CBaseRenderSystem& rs, const Vec3f& v, int32_t kind);
Vec3f LocalPivot3DTo2D(qorcore::CBaseRenderSystem& rs, const Vec3f& v, int32_t kind);
// The 2D form of a 3D matrix and the 3D form of a 2D one (each other's inverse mapping).
Mat4f Matrix2DForm(qorcore::CBaseRenderSystem& rs, const Mat4f& m, int32_t kind);
Mat4f Matrix3DForm(qorcore::CBaseRenderSystem& rs, const Mat4f& n, int32_t kind);

} // namespace qorgame
