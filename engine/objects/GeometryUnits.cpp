#include "objects/GeometryUnits.h"

namespace qorgame
{

Vec3f Point2DTo3D(qorcore::CBaseRenderSystem& rs, const Vec3f& v, int32_t kind)
{
    return rs.Convert2DTo3D(v, kind);
}

Vec3f Point3DTo2D(qorcore::CBaseRenderSystem& rs, const Vec3f& v, int32_t kind)
{
    return rs.Convert3DTo2D(v, kind);
}

Vec3f SwapDirection(const Vec3f& v)
{
    return Vec3f(v.x, v.z, v.y);
}

Vec3f LocalPivot2DTo3D(qorcore::CBaseRenderSystem& rs, const Vec3f& v, int32_t kind)
{
    if (kind == 0)
    {
        return Vec3f(v.x / rs.GetKW(), v.z, -v.y / rs.GetKH());
    }
    return Vec3f(v.x, v.z, -v.y);
}

Vec3f LocalPivot3DTo2D(qorcore::CBaseRenderSystem& rs, const Vec3f& v, int32_t kind)
{
    if (kind == 0)
    {
        return Vec3f(rs.GetKW() * v.x, -rs.GetKH() * v.z, v.y);
    }
    return Vec3f(v.x, -v.z, v.y);
}

Mat4f Matrix2DForm(qorcore::CBaseRenderSystem& rs, const Mat4f& m, int32_t kind)
{
    const auto& a = m.m;
    Mat4f r;
    SetMatrixRow(r, 0, Vec3f(a[0][0], -a[0][2], a[0][1]), 0.0f);
    SetMatrixRow(r, 1, Vec3f(-a[2][0], a[2][2], -a[2][1]), 0.0f);
    SetMatrixRow(r, 2, Vec3f(a[1][0], -a[1][2], a[1][1]), 0.0f);
    SetMatrixRow(r, 3, Vec3f(rs.Convert3DToX2D(a[3][0], kind), rs.Convert3DToY2D(a[3][2], kind), a[3][1]), 1.0f);
    return r;
}

Mat4f Matrix3DForm(qorcore::CBaseRenderSystem& rs, const Mat4f& n, int32_t kind)
{
    const auto& a = n.m;
    Mat4f r;
    SetMatrixRow(r, 0, Vec3f(a[0][0], a[0][2], -a[0][1]), 0.0f);
    SetMatrixRow(r, 1, Vec3f(a[2][0], a[2][2], -a[2][1]), 0.0f);
    SetMatrixRow(r, 2, Vec3f(-a[1][0], -a[1][2], a[1][1]), 0.0f);
    SetMatrixRow(r, 3, Vec3f(rs.Convert2DToX3D(a[3][0], kind), a[3][2], rs.Convert2DToZ3D(a[3][1], kind)), 1.0f);
    return r;
}

} // namespace qorgame
