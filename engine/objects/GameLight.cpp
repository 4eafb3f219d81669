#include "objects/GameLight.h"

#include "objects/ObjectRenderSystem.h"
#include "render/BaseLightManager.h"

namespace qorgame
{

CGameLight::CGameLight() = default;

CGameLight::CGameLight(const CGameLight& other) : CBaseObject(other) {}

CGameLight& CGameLight::operator=(const CGameLight& other)
{
    if (this == &other)
    {
        return *this;
    }
    CBaseObject::operator=(other);
    if (qorcore::CBaseLightManager* manager = m_Light.GetLightManager())
    {
        manager->CloneLight(m_Light, other.m_Light);
    }
    return *this;
}

CGameLight::~CGameLight()
{
    CGameLight::Release(0);
    m_Light.Release();
}

bool CGameLight::Load(TiXmlElement* element, uint32_t flags)
{
    return true;
}

bool CGameLight::Render()
{
    return true;
}

int32_t CGameLight::Update(float seconds, CMouseCursor* cursor)
{
    return 0;
}

bool CGameLight::Release(int32_t mode)
{
    // A handle without a light has nothing to give back: asking would make a render system, or log a missing
    // light manager, only to delete nothing.
    if (m_Light.GetLightManager() != nullptr)
    {
        GetObjectRenderSystem()->DeleteLight(m_Light);
    }
    return true;
}

bool CGameLight::Init(const wchar_t* name)
{
    SetName(name);
    GetObjectRenderSystem()->CreateLight(m_Light);
    return true;
}

bool CGameLight::Enable(bool on)
{
    qorcore::CBaseLightManager* manager = m_Light.GetLightManager();
    return manager != nullptr ? manager->EnableLight(m_Light, on) : false;
}

} // namespace qorgame
