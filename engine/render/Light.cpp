#include "render/Light.h"

#include "render/BaseLightManager.h"

namespace qorcore
{

CLight::CLight() : m_iID(-1), m_D3DLight(SD3DLight::Zeroed()), m_pLightManager(nullptr) {}

CLight::CLight(const CLight&) : CLight() {}

CLight& CLight::operator=(const CLight& other)
{
    if (this != &other && m_pLightManager)
    {
        m_pLightManager->CloneLight(*this, other);
    }
    return *this;
}

CLight::~CLight()
{
    Release();
}

bool CLight::Clone(const CLight& source)
{
    if (!m_pLightManager)
    {
        return false;
    }
    return m_pLightManager->CloneLight(*this, source);
}

bool CLight::Enable(bool on)
{
    return m_pLightManager ? m_pLightManager->EnableLight(*this, on) : false;
}

bool CLight::IsEnable()
{
    return m_pLightManager ? m_pLightManager->IsEnableLight(*this) : false;
}

bool CLight::Release()
{
    if (m_pLightManager)
    {
        return m_pLightManager->DeleteLight(*this);
    }
    m_iID = -1;
    m_D3DLight = SD3DLight::Zeroed();
    return true;
}

void CLight::Zero()
{
    m_D3DLight = SD3DLight::Zeroed();
    m_pLightManager = nullptr;
}

#define QOR_LIGHT_SETTER(Name, Type, Field)                                                                            \
    bool CLight::Name(Type value)                                                                                      \
    {                                                                                                                  \
        m_D3DLight.Field = value;                                                                                      \
        return m_pLightManager ? m_pLightManager->Name(*this, value) : false;                                          \
    }

QOR_LIGHT_SETTER(SetType, ED3D_LIGHT_TYPE, Type)
QOR_LIGHT_SETTER(SetDiffuse, const SRGBColor&, Diffuse)
QOR_LIGHT_SETTER(SetSpecular, const SRGBColor&, Specular)
QOR_LIGHT_SETTER(SetAmbient, const SRGBColor&, Ambient)
QOR_LIGHT_SETTER(SetPosition, const qormath::Vec3<float>&, Position)
QOR_LIGHT_SETTER(SetDirection, const qormath::Vec3<float>&, Direction)
QOR_LIGHT_SETTER(SetRange, float, Range)
QOR_LIGHT_SETTER(SetFalloff, float, Falloff)
QOR_LIGHT_SETTER(SetTheta, float, Theta)
QOR_LIGHT_SETTER(SetPhi, float, Phi)
QOR_LIGHT_SETTER(SetAttenuation0, float, Attenuation0)
QOR_LIGHT_SETTER(SetAttenuation1, float, Attenuation1)
QOR_LIGHT_SETTER(SetAttenuation2, float, Attenuation2)

#undef QOR_LIGHT_SETTER

} // namespace qorcore
