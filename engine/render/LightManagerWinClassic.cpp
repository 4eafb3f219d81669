#include "render/LightManagerWinClassic.h"

#include "render/RenderSystemLink.h"

namespace qorcore
{

namespace
{
void MarkStale(int32_t position)
{
    CRenderSystemLink* link = GetRenderSystemLink();
    if (link != nullptr)
    {
        link->SetConstantBufferStale(position);
    }
}
} // namespace

CLightManagerWinClassic::~CLightManagerWinClassic()
{
    DisableAllLights(true);
    m_Lights.clear();
    m_LiveIDs.clear();
    m_FreeIDs.clear();
}

bool CLightManagerWinClassic::SetLightPlatform(int32_t slot, const SD3DLight* light)
{
    return light != nullptr;
}

bool CLightManagerWinClassic::LightEnablePlatform(int32_t slot, bool on)
{
    return true;
}

bool CLightManagerWinClassic::IsLightEnabled(const CLight& light) const
{
    const int32_t id = light.GetID();
    return id >= 0 && static_cast<size_t>(id) < m_Lights.size() && m_Lights[static_cast<size_t>(id)].IsEnable();
}

void CLightManagerWinClassic::MarkColorConstants()
{
    MarkStale(kConstantBufferMaterialLight);
    MarkStale(kConstantBufferMaterialLightAndGlobal);
}

void CLightManagerWinClassic::MarkDirectionConstant()
{
    MarkStale(kConstantBufferLightDirection);
}

bool CLightManagerWinClassic::EnableLight(CLight& light, bool on)
{
    if (!CBaseLightManager::EnableLight(light, on))
    {
        return false;
    }
    MarkColorConstants();
    MarkDirectionConstant();
    return true;
}

#define QOR_LIGHT_COLOR_SETTER(Name, Type)                                                                             \
    bool CLightManagerWinClassic::Name(CLight& light, Type value)                                                      \
    {                                                                                                                  \
        if (!CBaseLightManager::Name(light, value))                                                                    \
        {                                                                                                              \
            return false;                                                                                              \
        }                                                                                                              \
        if (IsLightEnabled(light))                                                                                     \
        {                                                                                                              \
            MarkColorConstants();                                                                                      \
        }                                                                                                              \
        return true;                                                                                                   \
    }

#define QOR_LIGHT_DIRECTION_SETTER(Name, Type)                                                                         \
    bool CLightManagerWinClassic::Name(CLight& light, Type value)                                                      \
    {                                                                                                                  \
        if (!CBaseLightManager::Name(light, value))                                                                    \
        {                                                                                                              \
            return false;                                                                                              \
        }                                                                                                              \
        if (IsLightEnabled(light))                                                                                     \
        {                                                                                                              \
            MarkDirectionConstant();                                                                                   \
        }                                                                                                              \
        return true;                                                                                                   \
    }

QOR_LIGHT_COLOR_SETTER(SetDiffuse, const SRGBColor&)
QOR_LIGHT_COLOR_SETTER(SetSpecular, const SRGBColor&)
QOR_LIGHT_COLOR_SETTER(SetAmbient, const SRGBColor&)
QOR_LIGHT_DIRECTION_SETTER(SetPosition, const qormath::Vec3<float>&)
QOR_LIGHT_DIRECTION_SETTER(SetDirection, const qormath::Vec3<float>&)
QOR_LIGHT_DIRECTION_SETTER(SetType, ED3D_LIGHT_TYPE)
QOR_LIGHT_DIRECTION_SETTER(SetRange, float)
QOR_LIGHT_DIRECTION_SETTER(SetFalloff, float)
QOR_LIGHT_DIRECTION_SETTER(SetTheta, float)
QOR_LIGHT_DIRECTION_SETTER(SetPhi, float)
QOR_LIGHT_DIRECTION_SETTER(SetAttenuation0, float)
QOR_LIGHT_DIRECTION_SETTER(SetAttenuation1, float)
QOR_LIGHT_DIRECTION_SETTER(SetAttenuation2, float)

#undef QOR_LIGHT_COLOR_SETTER
#undef QOR_LIGHT_DIRECTION_SETTER

void CLightManagerWinClassic::PreDraw(SPreDrawInfo& info, bool force)
{
    if (m_bChanged || force)
    {
        for (const SD3DLight*& entry : info.pLights)
        {
            entry = nullptr;
        }
        info.iCountLights = 0;
        for (const SLightSlot& slot : m_Slots)
        {
            if (slot.iLightID < 0 || static_cast<size_t>(slot.iLightID) >= m_Lights.size() ||
                info.iCountLights >= SPreDrawInfo::kMaxLights)
            {
                continue;
            }
            const SLightInfo& record = m_Lights[static_cast<size_t>(slot.iLightID)];
            if (record.IsEnable())
            {
                info.pLights[info.iCountLights++] = &record.Light;
            }
        }
    }
    CBaseLightManager::PreDraw(info, force);
}

} // namespace qorcore
