#pragma once
// Shared pieces of the object tests: a concrete geometry object with a model box of its own, the matrices the test
// composes from an object's stored values, and (from the shared support) comparisons of vectors and matrices and the
// render system over the recording GPU layer.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "objects/BaseGeometryObject.h"
#include "support/MathNear.h"
#include "support/RenderSystemFixture.h"

namespace objtest
{

using qorgame::Mat4f;
using qorgame::Vec3f;

using qortest::MatNear;
using qortest::Show;
using qortest::VecNear;

inline bool Finite(const Mat4f& m)
{
    for (const auto& row : m.m)
    {
        for (float v : row)
        {
            if (!std::isfinite(v))
            {
                return false;
            }
        }
    }
    return true;
}

inline Mat4f Rows(const Vec3f& r0, const Vec3f& r1, const Vec3f& r2, const Vec3f& r3)
{
    Mat4f m;
    const Vec3f rows[4] = {r0, r1, r2, r3};
    for (int i = 0; i < 4; ++i)
    {
        m.m[i][0] = rows[i].x;
        m.m[i][1] = rows[i].y;
        m.m[i][2] = rows[i].z;
        m.m[i][3] = i == 3 ? 1.0f : 0.0f;
    }
    return m;
}

// A geometry object that draws nothing, with a model box and open access to its state.
class CTestGeometry : public qorgame::CBaseGeometryObject
{
public:
    explicit CTestGeometry(bool calculateTemp2D = false) : CBaseGeometryObject(calculateTemp2D) {}
    bool Render() override { return true; }
    int32_t Update(float, qorgame::CMouseCursor*) override { return 0; }
    qormath::AABBox3<float> GetAABBoxPr() override { return box; }
    void UpdateTempMatrix() override
    {
        CBaseGeometryObject::UpdateTempMatrix();
        ++tempUpdates;
    }

    const Mat4f& TempWorld() const { return m_matTempWorld; }
    const Mat4f& Temp2D() const { return m_matTemp2D; }
    const Mat4f& Temp() const { return m_matTemp; }

    qormath::AABBox3<float> box;
    int tempUpdates = 0;
};

using Step = std::function<void(CTestGeometry&)>;

// The matrices as the test composes them from the object's stored values.
inline ::testing::AssertionResult Consistent(CTestGeometry& o)
{
    const Vec3f p = o.GetPosition3D(), q = o.GetOpornPoint3D(), l = o.GetLocalOpornPoint3D(), s = o.GetScale();
    const Vec3f r = o.GetRight3D(), u = o.GetUp3D(), d = o.GetDirection3D();
    const Vec3f t(p.x - q.x, p.y - q.y, p.z - q.z);
    Mat4f orientation = Rows(r, u, d, Vec3f());
    Mat4f translate;
    translate.Identity();
    translate.m[3][0] = t.x, translate.m[3][1] = t.y, translate.m[3][2] = t.z;
    const Mat4f location = Rows(Vec3f(s.x * r.x, s.x * r.y, s.x * r.z), Vec3f(s.y * u.x, s.y * u.y, s.y * u.z),
                                Vec3f(s.z * d.x, s.z * d.y, s.z * d.z), t);
    Mat4f pivot;
    pivot.Identity();
    pivot.m[3][0] = -l.x, pivot.m[3][1] = -l.y, pivot.m[3][2] = -l.z;
    const Mat4f temp = pivot * location * o.GetWorldMatrix3D();
    const struct
    {
        const char* name;
        Mat4f actual;
        Mat4f expected;
    } checks[] = {
        {"orientation", o.GetOrientationMatrix3D(), orientation},
        {"translate", o.GetTranslateMatrix3D(), translate},
        {"location", o.GetLocationMatrix3D(), location},
        {"temp", o.GetTempMatrix3D(), temp},
        {"temp world", o.TempWorld(), temp},
        {"temp 2D", o.Temp2D(), temp},
    };
    for (const auto& check : checks)
    {
        ::testing::AssertionResult near = MatNear(check.actual, check.expected);
        if (!near)
        {
            return ::testing::AssertionFailure() << check.name << ": " << near.message();
        }
    }
    return ::testing::AssertionSuccess();
}

using RenderSystemTest = qortest::RenderSystemTest;

} // namespace objtest
