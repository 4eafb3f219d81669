// The geometry object's operations with a coordinate kind (0 screen pixels, 1 2D design units, 2 3D units), its
// 2D temp matrix, its bounding box and its rectangle.

#include <cmath>

#include "objects/BaseGeometryObject.h"
#include "objects/GeometryUnits.h"
#include "objects/ObjectRenderSystem.h"

namespace qorgame
{

namespace
{
bool IsKind2D(int32_t kind)
{
    return kind == kCoordScreen || kind == kCoordUnits2D;
}

qorcore::CBaseRenderSystem& RenderSystem()
{
    return *GetObjectRenderSystem();
}

// The rotation and scale part of a matrix moved into 2D, with the translation mapped by the kind.
Mat4f TranslateMatrix2D(const Mat4f& m, int32_t kind)
{
    qorcore::CBaseRenderSystem& rs = RenderSystem();
    Mat4f result = IdentityMatrix();
    SetMatrixRow(result, 3, Vec3f(rs.Convert3DToX2D(m.m[3][0], kind), rs.Convert3DToY2D(m.m[3][2], kind), m.m[3][1]),
                 1.0f);
    return result;
}
} // namespace

void CBaseGeometryObject::UpdateTempMatrix2D()
{
    m_matTemp2D = Matrix2DForm(RenderSystem(), m_matTemp, kCoordScreen);
    m_matTemp2D.m[3][2] = 0.0f;
}

// ---------------------------------------------------------------------------------------------------------------
// Position, direction and pivots

void CBaseGeometryObject::SetPosition(const Vec3f& v, int32_t kind)
{
    if (kind == kCoordUnits3D)
    {
        SetPosition3D(v);
    }
    else if (IsKind2D(kind))
    {
        m_vPosition = Point2DTo3D(RenderSystem(), v, kind);
        UpdateTranslateMatrix();
    }
}

void CBaseGeometryObject::SetPositionX(float x, int32_t kind)
{
    if (kind == kCoordUnits3D)
    {
        SetPositionX3D(x);
    }
    else if (IsKind2D(kind))
    {
        m_vPosition.x = RenderSystem().Convert2DToX3D(x, kind);
        UpdateTranslateMatrix();
    }
}

void CBaseGeometryObject::SetPositionY(float y, int32_t kind)
{
    if (kind == kCoordUnits3D)
    {
        SetPositionY3D(y);
    }
    else if (IsKind2D(kind))
    {
        m_vPosition.z = RenderSystem().Convert2DToZ3D(y, kind);
        UpdateTranslateMatrix();
    }
}

void CBaseGeometryObject::SetPositionZ(float z, int32_t kind)
{
    if (kind == kCoordUnits3D)
    {
        SetPositionZ3D(z);
    }
    else if (IsKind2D(kind))
    {
        m_vPosition.y = z;
        UpdateTranslateMatrix();
    }
}

void CBaseGeometryObject::AddPosition(const Vec3f& v, int32_t kind)
{
    if (kind == kCoordUnits3D)
    {
        AddPosition3D(v);
    }
    else if (IsKind2D(kind))
    {
        SetPosition3D(Add(m_vPosition, Point2DTo3D(RenderSystem(), v, kind)));
    }
}

Vec3f CBaseGeometryObject::GetPosition(int32_t kind)
{
    if (kind == kCoordUnits3D)
    {
        return GetPosition3D();
    }
    return IsKind2D(kind) ? Point3DTo2D(RenderSystem(), m_vPosition, kind) : Vec3f();
}

void CBaseGeometryObject::SetDirection(const Vec3f& v, int32_t kind)
{
    if (kind == kCoordUnits3D)
    {
        SetDirection3D(v);
    }
    else if (IsKind2D(kind))
    {
        m_vDirection = SwapDirection(v);
        CalculateOrientationMatrixDir();
        UpdateOrientationMatrix();
    }
}

Vec3f CBaseGeometryObject::GetDirection(int32_t kind)
{
    if (kind == kCoordUnits3D)
    {
        return GetDirection3D();
    }
    return IsKind2D(kind) ? SwapDirection(m_vDirection) : Vec3f();
}

void CBaseGeometryObject::SetNewOpornPoint(const Vec3f& v, int32_t kind, bool keep)
{
    if (kind == kCoordUnits3D)
    {
        SetNewOpornPoint3D(v, keep);
    }
    else if (IsKind2D(kind))
    {
        SetNewOpornPoint3D(Point2DTo3D(RenderSystem(), v, kind), keep);
    }
}

void CBaseGeometryObject::SetLocalOpornPoint(const Vec3f& v, int32_t kind)
{
    if (kind == kCoordUnits3D)
    {
        SetLocalOpornPoint3D(v);
    }
    else if (IsKind2D(kind))
    {
        const Vec3f oldPivot(-m_vLocalOpornPoint.x, -m_vLocalOpornPoint.y, -m_vLocalOpornPoint.z);
        const Mat4f placed = TranslationMatrix(oldPivot) * m_matLocation;
        m_vLocalOpornPoint = LocalPivot2DTo3D(RenderSystem(), v, kind);
        SetPosition3D(MatrixRow(placed, 3));
    }
}

void CBaseGeometryObject::SetWorldOpornPoint(const Vec3f& v, int32_t kind)
{
    if (kind == kCoordUnits3D)
    {
        SetWorldOpornPoint3D(v);
    }
    else if (IsKind2D(kind))
    {
        SetWorldOpornPoint3D(Point2DTo3D(RenderSystem(), v, kind));
    }
}

Vec3f CBaseGeometryObject::GetLocalOpornPoint(int32_t kind)
{
    if (kind == kCoordUnits3D)
    {
        return GetLocalOpornPoint3D();
    }
    return IsKind2D(kind) ? LocalPivot3DTo2D(RenderSystem(), m_vLocalOpornPoint, kind) : Vec3f();
}

Vec3f CBaseGeometryObject::GetOpornPoint(int32_t kind)
{
    if (kind == kCoordUnits3D)
    {
        return GetOpornPoint3D();
    }
    return IsKind2D(kind) ? Point3DTo2D(RenderSystem(), m_vOpornPoint, kind) : Vec3f();
}

// ---------------------------------------------------------------------------------------------------------------
// Matrix setters

void CBaseGeometryObject::SetWorldMatrix(const Mat4f& m, int32_t kind)
{
    if (kind == kCoordUnits3D)
    {
        SetWorldMatrix3D(m);
    }
    else if (IsKind2D(kind))
    {
        m_matWorld = Matrix3DForm(RenderSystem(), m, kind);
        UpdateTempMatrix();
    }
}

void CBaseGeometryObject::SetLocationMatrix(const Mat4f& m, int32_t kind)
{
    if (kind == kCoordUnits3D)
    {
        SetLocationMatrix3D(m);
    }
    else if (IsKind2D(kind))
    {
        const Mat4f location = Matrix3DForm(RenderSystem(), m, kind);
        m_vRight = MatrixRow(location, 0);
        m_vUp = MatrixRow(location, 1);
        m_vDirection = MatrixRow(location, 2);
        m_vPosition = MatrixRow(location, 3);
        m_vScale = Vec3f(1.0f, 1.0f, 1.0f);
        Normalise(m_vDirection);
        Normalise(m_vRight);
        Normalise(m_vUp);
        UpdateOrientationMatrix();
        UpdateTranslateMatrix();
    }
}

void CBaseGeometryObject::SetOrientationMatrix(const Mat4f& m, int32_t kind)
{
    if (kind == kCoordUnits3D)
    {
        SetOrientationMatrix3D(m);
    }
    else if (IsKind2D(kind))
    {
        const Mat4f orientation = Matrix3DForm(RenderSystem(), m, kind);
        m_vRight = Normalised(MatrixRow(orientation, 0));
        m_vUp = Normalised(MatrixRow(orientation, 1));
        m_vDirection = Normalised(MatrixRow(orientation, 2));
        UpdateOrientationMatrix();
    }
}

void CBaseGeometryObject::SetTranslateMatrix(const Mat4f& m, int32_t kind)
{
    if (kind == kCoordUnits3D)
    {
        SetTranslateMatrix3D(m);
    }
    else if (IsKind2D(kind))
    {
        m_vPosition = MatrixRow(Matrix3DForm(RenderSystem(), m, kind), 3);
        UpdateTranslateMatrix();
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Matrix getters

Mat4f CBaseGeometryObject::GetWorldMatrix(int32_t kind)
{
    if (kind == kCoordUnits3D)
    {
        return GetWorldMatrix3D();
    }
    return IsKind2D(kind) ? Matrix2DForm(RenderSystem(), m_matWorld, kind) : Mat4f();
}

void CBaseGeometryObject::GetWorldMatrix(Mat4f& out, int32_t kind)
{
    if (kind == kCoordUnits3D || IsKind2D(kind))
    {
        out = GetWorldMatrix(kind);
    }
}

Mat4f CBaseGeometryObject::GetTempMatrix(int32_t kind)
{
    if (kind == kCoordUnits3D)
    {
        return GetTempMatrix3D();
    }
    return IsKind2D(kind) ? Matrix2DForm(RenderSystem(), m_matTemp, kind) : Mat4f();
}

void CBaseGeometryObject::GetTempMatrix(Mat4f& out, int32_t kind)
{
    if (kind == kCoordUnits3D || IsKind2D(kind))
    {
        out = GetTempMatrix(kind);
    }
}

Mat4f CBaseGeometryObject::GetLocationMatrix(int32_t kind)
{
    if (kind == kCoordUnits3D)
    {
        return GetLocationMatrix3D();
    }
    return IsKind2D(kind) ? Matrix2DForm(RenderSystem(), m_matLocation, kind) : Mat4f();
}

void CBaseGeometryObject::GetLocationMatrix(Mat4f& out, int32_t kind)
{
    if (kind == kCoordUnits3D || IsKind2D(kind))
    {
        out = GetLocationMatrix(kind);
    }
}

Mat4f CBaseGeometryObject::GetOrientationMatrix(int32_t kind)
{
    if (kind == kCoordUnits3D)
    {
        return GetOrientationMatrix3D();
    }
    if (!IsKind2D(kind))
    {
        return Mat4f();
    }
    Mat4f result = Matrix2DForm(RenderSystem(), m_matOrientation, kind);
    SetMatrixRow(result, 3, Vec3f(), 1.0f);
    return result;
}

void CBaseGeometryObject::GetOrientationMatrix(Mat4f& out, int32_t kind)
{
    if (kind == kCoordUnits3D || IsKind2D(kind))
    {
        out = GetOrientationMatrix(kind);
    }
}

Mat4f CBaseGeometryObject::GetTranslateMatrix(int32_t kind)
{
    if (kind == kCoordUnits3D)
    {
        return GetTranslateMatrix3D();
    }
    return IsKind2D(kind) ? TranslateMatrix2D(m_matTranslate, kind) : Mat4f();
}

void CBaseGeometryObject::GetTranslateMatrix(Mat4f& out, int32_t kind)
{
    if (kind == kCoordUnits3D || IsKind2D(kind))
    {
        out = GetTranslateMatrix(kind);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Bounding box and rectangle

qormath::AABBox3<float> CBaseGeometryObject::GetAABBox(int32_t mode)
{
    qormath::AABBox3<float> box = GetAABBoxPr();
    const Vec3f pivot(-m_vLocalOpornPoint.x, -m_vLocalOpornPoint.y, -m_vLocalOpornPoint.z);
    Mat4f transform;
    if (mode == kBoxLocal)
    {
        transform = TranslationMatrix(pivot);
    }
    else if (mode == kBoxPlaced)
    {
        transform = TranslationMatrix(pivot) * m_matLocation;
    }
    else
    {
        transform = m_matTemp;
    }
    box.vMin = TransformPoint(box.vMin, transform);
    box.vMax = TransformPoint(box.vMax, transform);
    return box;
}

qormath::Rect2<float> CBaseGeometryObject::GetRect(int32_t kind, int32_t mode)
{
    qormath::Rect2<float> rect;
    if (kind != kCoordUnits3D && !IsKind2D(kind))
    {
        return rect;
    }
    const qormath::AABBox3<float> box = GetAABBox(mode);
    if (kind == kCoordUnits3D)
    {
        rect.left = box.vMin.x;
        rect.top = box.vMax.z;
        rect.right = box.vMax.x;
        rect.bottom = box.vMin.z;
    }
    else if (mode != kBoxLocal)
    {
        qorcore::CBaseRenderSystem& rs = RenderSystem();
        rect.left = rs.Convert3DToX2D(box.vMin.x, kind);
        rect.top = rs.Convert3DToY2D(box.vMax.z, kind);
        rect.right = rs.Convert3DToX2D(box.vMax.x, kind);
        rect.bottom = rs.Convert3DToY2D(box.vMin.z, kind);
    }
    else
    {
        // A box about the pivot is an offset: no shift of the origin.
        rect.left = box.vMin.x;
        rect.top = -box.vMax.z;
        rect.right = box.vMax.x;
        rect.bottom = -box.vMin.z;
        if (kind == kCoordScreen)
        {
            qorcore::CBaseRenderSystem& rs = RenderSystem();
            rect.left *= rs.GetKW();
            rect.right *= rs.GetKW();
            rect.top *= rs.GetKH();
            rect.bottom *= rs.GetKH();
            rect.factor1 = rs.GetKH();
            rect.factor2 = rs.GetKW();
            rect.depth = 0.0f;
        }
    }
    rect.width = std::fabs(rect.right - rect.left);
    rect.height = std::fabs(rect.bottom - rect.top);
    return rect;
}

Vec3f CBaseGeometryObject::GetAABBoxPos3D()
{
    const qormath::AABBox3<float> box = GetAABBox(kBoxDrawn);
    return Vec3f((box.vMin.x + box.vMax.x) * 0.5f, (box.vMin.y + box.vMax.y) * 0.5f, (box.vMin.z + box.vMax.z) * 0.5f);
}

} // namespace qorgame
