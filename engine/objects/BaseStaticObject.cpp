#include "objects/BaseStaticObject.h"

#include <cmath>

#include "objects/TriggerMouse3D.h"

namespace qorgame
{

CBaseStaticObject::CBaseStaticObject(bool calculateTemp2D) : CBaseGeometryObject(calculateTemp2D) {}

CBaseStaticObject::CBaseStaticObject(const CBaseStaticObject& other) : CBaseGeometryObject(other.m_bCalculateTemp2D)
{
    *this = other;
    m_bRender2D = false;
}

CBaseStaticObject& CBaseStaticObject::operator=(const CBaseStaticObject& other)
{
    if (this == &other)
    {
        return *this;
    }
    CBaseGeometryObject::operator=(other);
    m_Mesh = other.m_Mesh;
    m_pTrigger.reset();
    if (other.m_pTrigger)
    {
        m_pTrigger.reset(other.m_pTrigger->Clone());
    }
    return *this;
}

CBaseStaticObject::~CBaseStaticObject()
{
    m_Mesh.Release(0);
    CBaseGeometryObject::Release(0);
}

void CBaseStaticObject::FillListNameModels(std::vector<std::wstring>& list)
{
    if (!m_Mesh.IsEmpty())
    {
        list.emplace_back(m_Mesh.GetNameModel());
    }
}

bool CBaseStaticObject::Load(uint32_t flags)
{
    if (m_pTrigger)
    {
        m_pTrigger->Load(flags);
    }
    return m_Mesh.Load(flags);
}

bool CBaseStaticObject::UnLoad(uint32_t flags)
{
    if (m_pTrigger)
    {
        m_pTrigger->UnLoad(flags);
    }
    return m_Mesh.UnLoad(flags);
}

void CBaseStaticObject::SetAlpha(float alpha)
{
    m_Mesh.SetAlphaAll(alpha);
}

float CBaseStaticObject::GetAlpha()
{
    return m_Mesh.GetAlphaAll();
}

void CBaseStaticObject::SetRender2D(bool render2D)
{
    m_bRender2D = render2D;
    m_Mesh.SetRender2D(render2D ? 1 : 0);
}

CBaseTriggerObject* CBaseStaticObject::GetTrigger() const
{
    return m_pTrigger.get();
}

qormath::Rect2<float> CBaseStaticObject::GetRectTrigger(int32_t kind, int32_t mode)
{
    qormath::Rect2<float> rect;
    if (m_pTrigger)
    {
        rect = m_pTrigger->GetRect(kind, mode);
    }
    rect.width = std::fabs(rect.right - rect.left);
    rect.height = std::fabs(rect.bottom - rect.top);
    return rect;
}

bool CBaseStaticObject::Pick2D(int32_t kind, const qormath::Vec2<float>& point, int32_t mode) const
{
    return m_pTrigger && m_pTrigger->Pick2D(kind, point, mode);
}

bool CBaseStaticObject::Pick3D(const Vec3f& point, int32_t mode) const
{
    return m_pTrigger && m_pTrigger->Pick3D(point, mode);
}

bool CBaseStaticObject::Pick3D(const Vec3f& point, float& result, int32_t mode) const
{
    return m_pTrigger && m_pTrigger->Pick3D(point, result, mode);
}

} // namespace qorgame
