// The widget's place: matrices handed down the tree, pivots, boxes and rectangles in their coordinate types, and
// the picks that forward to the trigger and the children.

#include <cmath>

#include "gui/GUIBaseObject.h"
#include "gui/GUIGlobals.h"
#include "objects/GeometryMath.h"
#include "objects/ObjectInput.h"
#include "objects/ObjectRenderSystem.h"
#include "objects/TriggerMouse3D.h"

namespace qorgame
{

namespace
{

using Rect = qormath::Rect2<float>;

void RecomputeSize(Rect& rect)
{
    rect.width = std::fabs(rect.right - rect.left);
    rect.height = std::fabs(rect.bottom - rect.top);
}

bool IsZeroGeometryBox(const qormath::AABBox3<float>& box)
{
    return box.vMin.x == 0.0f && box.vMin.y == 0.0f && box.vMin.z == 0.0f && box.vMax.x == 0.0f && box.vMax.y == 0.0f &&
           box.vMax.z == 0.0f;
}

void MergeGeometryBox(qormath::AABBox3<float>& into, const qormath::AABBox3<float>& box)
{
    if (IsZeroGeometryBox(into))
    {
        into = box;
        return;
    }
    if (IsZeroGeometryBox(box))
    {
        return;
    }
    into.vMin = Vec3f(std::fmin(into.vMin.x, box.vMin.x), std::fmin(into.vMin.y, box.vMin.y),
                      std::fmin(into.vMin.z, box.vMin.z));
    into.vMax = Vec3f(std::fmax(into.vMax.x, box.vMax.x), std::fmax(into.vMax.y, box.vMax.y),
                      std::fmax(into.vMax.z, box.vMax.z));
}

// The two corners (left, 0, top) and (right, 0, bottom) through the matrix, their x and z kept.
Rect TransformRect(const Rect& rect, const Mat4f& m)
{
    const Vec3f a = TransformPoint(Vec3f(rect.left, 0.0f, rect.top), m);
    const Vec3f b = TransformPoint(Vec3f(rect.right, 0.0f, rect.bottom), m);
    Rect out;
    out.left = a.x;
    out.top = a.z;
    out.right = b.x;
    out.bottom = b.z;
    RecomputeSize(out);
    return out;
}

// The merge of GetRectRender and GetRectTrigger: left and bottom the minimum, top and right the maximum.
struct SRectMerge
{
    Rect merged;
    SRectMerge()
    {
        merged.left = 10000.0f;
        merged.top = -10000.0f;
        merged.right = -10000.0f;
        merged.bottom = 10000.0f;
    }
    void Add(const Rect& r)
    {
        merged.left = std::fmin(merged.left, r.left);
        merged.bottom = std::fmin(merged.bottom, r.bottom);
        merged.top = std::fmax(merged.top, r.top);
        merged.right = std::fmax(merged.right, r.right);
    }
    bool Empty() const { return merged.left == 10000.0f; }
};

} // namespace

void CGUIBaseObject::UpdateTempMatrix()
{
    CBaseGeometryObject::UpdateTempMatrix();
    if (m_pTrigger)
    {
        m_pTrigger->SetWorldMatrix3D(m_matTemp);
    }
    for (const auto& child : m_Children)
    {
        child->SetWorldMatrix3D(m_matTemp);
    }
}

void CGUIBaseObject::KorectOpornPoint(const Vec3f& v, CGUIBaseObject*)
{
    for (const auto& child : m_Children)
    {
        child->KorectOpornPoint(m_vPosition, this);
    }
    if (m_pTrigger)
    {
        m_pTrigger->SetNewOpornPoint3D(m_vPosition, false);
    }
    SetNewOpornPoint3D(v, false);
}

void CGUIBaseObject::KorectOpornPoint(int32_t coordType, const Vec3f& v, bool move)
{
    for (const auto& child : m_Children)
    {
        child->SetNewOpornPoint(v, coordType, false);
    }
    if (m_pTrigger)
    {
        m_pTrigger->SetNewOpornPoint(v, coordType, false);
    }
    if (move)
    {
        SetPosition(v, coordType);
    }
}

qormath::AABBox3<float> CGUIBaseObject::GetAABBoxPr()
{
    qormath::AABBox3<float> box;
    for (const auto& child : m_Children)
    {
        MergeGeometryBox(box, child->GetAABBox(kBoxPlaced));
    }
    if (m_pTrigger)
    {
        MergeGeometryBox(box, m_pTrigger->GetAABBox(kBoxPlaced));
    }
    return box;
}

void CGUIBaseObject::FillListNameModels(std::vector<std::wstring>& list)
{
    if (m_pTrigger)
    {
        const uint32_t count = m_pTrigger->GetCountModels();
        for (uint32_t i = 0; i < count; ++i)
        {
            wchar_t buffer[260];
            if (m_pTrigger->GetNameModel(i, buffer, 260) != 0)
            {
                list.emplace_back(buffer);
            }
        }
    }
    for (const auto& child : m_Children)
    {
        child->FillListNameModels(list);
    }
}

Rect CGUIBaseObject::GetRectAddTransform3DPr(const Rect& rect)
{
    return TransformRect(rect, m_matTemp);
}

Rect CGUIBaseObject::GetRectAddLocationTransform3DPr(const Rect& rect)
{
    return TransformRect(rect, m_matLocation);
}

Rect CGUIBaseObject::GetRect2DPr(int32_t coordType, const Rect& rect, int32_t mode)
{
    Rect out = rect;
    RecomputeSize(out);
    if (mode != 0)
    {
        out = mode == 2 ? GetRectAddLocationTransform3DPr(out) : GetRectAddTransform3DPr(out);
        qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
        if (renderSystem != nullptr)
        {
            out.left = renderSystem->Convert3DToX2D(out.left, coordType);
            out.right = renderSystem->Convert3DToX2D(out.right, coordType);
            out.top = renderSystem->Convert3DToY2D(out.top, coordType);
            out.bottom = renderSystem->Convert3DToY2D(out.bottom, coordType);
        }
    }
    else
    {
        out.top = -out.top;
        out.bottom = -out.bottom;
        if (coordType == kCoordScreen)
        {
            out.left *= GetKW();
            out.right *= GetKW();
            out.top *= GetKH();
            out.bottom *= GetKH();
            out.factor1 = GetKH();
            out.factor2 = GetKW();
            out.depth = 0.0f;
        }
    }
    RecomputeSize(out);
    return out;
}

Vec3f CGUIBaseObject::GetCenterRect3DPr(const Rect& rect, bool transform)
{
    Rect r = rect;
    RecomputeSize(r);
    float y = 0.0f;
    if (transform)
    {
        r = GetRectAddTransform3DPr(r);
        y = m_matTemp.m[3][1];
    }
    return Vec3f(r.left + r.width / 2.0f, y, r.bottom + r.height / 2.0f);
}

Vec3f CGUIBaseObject::GetCenterRect2DPr(int32_t coordType, const Rect& rect, int32_t mode)
{
    const Rect r = GetRect2DPr(coordType, rect, mode);
    return Vec3f(r.left + r.width / 2.0f, r.top + r.height / 2.0f, 0.0f);
}

Rect CGUIBaseObject::GetRectRender(int32_t coordType, int32_t mode)
{
    SRectMerge merge;
    for (const auto& child : m_Children)
    {
        merge.Add(child->GetRectRender(coordType, mode == 0 ? 2 : mode));
    }
    if (merge.Empty())
    {
        return Rect();
    }
    Rect merged = merge.merged;
    RecomputeSize(merged);
    if (coordType == kCoordScreen || coordType == kCoordUnits2D)
    {
        return GetRect2DPr(coordType, merged, mode);
    }
    if (coordType == kCoordUnits3D)
    {
        if (mode == 2)
        {
            return GetRectAddLocationTransform3DPr(merged);
        }
        if (mode == 1)
        {
            return GetRectAddTransform3DPr(merged);
        }
    }
    return merged;
}

Rect CGUIBaseObject::GetRectTrigger(int32_t coordType, int32_t mode) const
{
    return m_pTrigger ? m_pTrigger->GetRect(coordType, mode) : Rect();
}

Rect CGUIBaseObject::GetRectTrigger(int32_t coordType, int32_t mode)
{
    const int32_t m = mode != 0 ? 2 : 0;
    SRectMerge merge;
    if (m_pTrigger)
    {
        merge.Add(m_pTrigger->GetRect(coordType, m));
    }
    for (const auto& child : m_Children)
    {
        merge.Add(child->GetRectTrigger(coordType, m));
    }
    if (merge.Empty())
    {
        return Rect();
    }
    Rect merged = merge.merged;
    RecomputeSize(merged);
    if (coordType == kCoordScreen || coordType == kCoordUnits2D)
    {
        return GetRect2DPr(coordType, merged, mode);
    }
    if (coordType == kCoordUnits3D)
    {
        if (mode == 2)
        {
            return GetRectAddLocationTransform3DPr(merged);
        }
        if (mode == 1)
        {
            return GetRectAddTransform3DPr(merged);
        }
    }
    return merged;
}

bool CGUIBaseObject::Pick2D(int32_t kind, const qormath::Vec2<float>& point, int32_t mode)
{
    return m_pTrigger ? m_pTrigger->Pick2D(kind, point, mode) : false;
}

bool CGUIBaseObject::Pick3D(const Vec3f& point, int32_t mode)
{
    return m_pTrigger ? m_pTrigger->Pick3D(point, mode) : false;
}

bool CGUIBaseObject::Pick3D(const Vec3f& point, float& result, int32_t mode)
{
    return m_pTrigger ? m_pTrigger->Pick3D(point, result, mode) : false;
}

bool CGUIBaseObject::TestPickCursor(CMouseCursor* cursor, bool evenHidden, int32_t mode)
{
    if (!m_bVisible && !evenHidden)
    {
        return false;
    }
    if (m_pTrigger && m_pTrigger->Pick2D(kCoordScreen, GetCursorPosition(cursor), mode))
    {
        return true;
    }
    for (const auto& child : m_Children)
    {
        if (child->TestPickCursor(cursor, evenHidden, mode))
        {
            return true;
        }
    }
    return false;
}

bool CGUIBaseObject::PickOrthoPointY(const Vec3f& point, int32_t mode)
{
    for (const auto& child : m_Children)
    {
        if (child->PickOrthoPointY(point, mode))
        {
            return true;
        }
    }
    return m_pTrigger ? m_pTrigger->PickOrthoPointY(point, mode) : false;
}

bool CGUIBaseObject::PickOrthoPointY(const Vec3f& point, float& result, int32_t mode)
{
    bool hit = false;
    float best = -1000000.0f;
    for (const auto& child : m_Children)
    {
        float y = 0.0f;
        if (child->PickOrthoPointY(point, y, mode))
        {
            hit = true;
            best = std::fmax(best, y);
        }
    }
    float y = 0.0f;
    if (m_pTrigger && m_pTrigger->PickOrthoPointY(point, y, mode))
    {
        hit = true;
        best = std::fmax(best, y);
    }
    if (hit)
    {
        result = best;
    }
    return hit;
}

} // namespace qorgame
