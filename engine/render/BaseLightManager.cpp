#include "render/BaseLightManager.h"

#include <algorithm>

#include "core/DebugLog.h"
#include "core/TextConvert.h"

namespace qorcore
{

namespace
{
constexpr int32_t kHardwareSlots = 2;
}

CBaseLightManager::CBaseLightManager() : m_iCountSlots(kHardwareSlots), m_Slots(kHardwareSlots), m_bChanged(false) {}

CBaseLightManager::~CBaseLightManager()
{
    // The platform part is gone by now, so the slots are freed without telling it.
    DisableAllLightsPr(false);
    m_Lights.clear();
    m_LiveIDs.clear();
    m_FreeIDs.clear();
    m_bChanged = false;
}

bool CBaseLightManager::IsValidLightID(int32_t id, const char* callerName)
{
    // A freed ID is refused too: a stale handle must not edit the light that reuses its ID later.
    if (id >= 0 && static_cast<size_t>(id) < m_Lights.size() &&
        std::find(m_FreeIDs.begin(), m_FreeIDs.end(), id) == m_FreeIDs.end())
    {
        return true;
    }
    std::wstring caller = Utf8ToWideString(callerName ? callerName : "");
    QOR_LOG_ERROR("", L"%ls. Invalid ID light. ID = %i", caller.c_str(), id);
    return false;
}

bool CBaseLightManager::ReInit()
{
    m_bChanged = true;
    for (SLightSlot& slot : m_Slots)
    {
        if (slot.iLightID == -1)
        {
            slot.bEnableChanged = true;
        }
        else if (static_cast<size_t>(slot.iLightID) < m_Lights.size() &&
                 m_Lights[static_cast<size_t>(slot.iLightID)].IsEnable())
        {
            slot.bEnableChanged = true;
            slot.bDataChanged = true;
        }
    }
    return true;
}

bool CBaseLightManager::PreReInit()
{
    return true;
}

bool CBaseLightManager::Reset()
{
    m_bChanged = true;
    for (SLightSlot& slot : m_Slots)
    {
        slot.bEnableChanged = true;
        slot.bDataChanged = true;
    }
    return true;
}

bool CBaseLightManager::PreReset()
{
    return true;
}

bool CBaseLightManager::CreateLight(CLight& light)
{
    // A handle that holds a light gives it up first (and so usually takes the ID it just freed).
    DeleteLight(light);

    SLightInfo info;
    m_bChanged = true;
    int32_t id;
    if (m_FreeIDs.empty())
    {
        m_Lights.push_back(info);
        id = static_cast<int32_t>(m_Lights.size()) - 1;
    }
    else
    {
        id = m_FreeIDs.back();
        m_FreeIDs.pop_back();
        m_Lights[static_cast<size_t>(id)] = info;
    }
    m_LiveIDs.push_back(id);
    light.m_iID = id;
    light.m_pLightManager = this;
    return true;
}

bool CBaseLightManager::DeleteLight(CLight& light)
{
    if (light.m_iID == -1)
    {
        return true;
    }
    if (!IsValidLightID(light.m_iID, "DeleteLight"))
    {
        return false;
    }
    EnableLight(light, false);
    const int32_t id = light.m_iID;
    auto it = std::find(m_LiveIDs.begin(), m_LiveIDs.end(), id);
    if (it != m_LiveIDs.end())
    {
        m_LiveIDs.erase(it);
    }
    m_FreeIDs.push_back(id);
    light.m_iID = -1;
    light.m_D3DLight = SD3DLight::Zeroed();
    light.m_pLightManager = nullptr;
    m_bChanged = true;
    return true;
}

bool CBaseLightManager::EnableLight(CLight& light, bool on)
{
    if (!IsValidLightID(light.m_iID, "EnableLight"))
    {
        return false;
    }
    const int32_t id = light.m_iID;
    SLightInfo& info = m_Lights[static_cast<size_t>(id)];
    if (on)
    {
        if (info.IsEnable())
        {
            return true;
        }
        info.iSlot = -1;
        info.bEnable = true;
        for (size_t slot = 0; slot < m_Slots.size(); ++slot)
        {
            if (m_Slots[slot].iLightID == -1)
            {
                info.iSlot = static_cast<int32_t>(slot);
                m_Slots[slot].iLightID = id;
                m_Slots[slot].bEnableChanged = true;
                m_Slots[slot].bDataChanged = true;
                m_bChanged = true;
                break;
            }
        }
        return true;
    }
    if (!info.IsEnable())
    {
        return true;
    }
    info.bEnable = false;
    for (SLightSlot& slot : m_Slots)
    {
        if (slot.iLightID == id)
        {
            slot.iLightID = -1;
            slot.bEnableChanged = true;
            break;
        }
    }
    info.iSlot = -1;
    m_bChanged = true;
    return true;
}

bool CBaseLightManager::IsEnableLight(CLight& light)
{
    if (!IsValidLightID(light.m_iID, "IsEnableLight"))
    {
        return false;
    }
    return m_Lights[static_cast<size_t>(light.m_iID)].IsEnable();
}

void CBaseLightManager::DisableAllLightsPr(bool platformToo)
{
    for (size_t slot = 0; slot < m_Slots.size(); ++slot)
    {
        const int32_t id = m_Slots[slot].iLightID;
        if (id < 0 || static_cast<size_t>(id) >= m_Lights.size())
        {
            continue;
        }
        SLightInfo& info = m_Lights[static_cast<size_t>(id)];
        if (info.iSlot == -1)
        {
            continue;
        }
        if (platformToo && !LightEnablePlatform(static_cast<int32_t>(slot), false))
        {
            QOR_LOG_ERROR("", L"EnableLight. LightEnablePlatform ID = %i d3dslot = %i.", id, static_cast<int>(slot));
        }
        info.iSlot = -1;
        info.bEnable = false;
        m_Slots[slot].iLightID = -1;
        m_Slots[slot].bEnableChanged = true;
        m_bChanged = true;
    }
}

void CBaseLightManager::DisableAllLights(bool platformToo)
{
    DisableAllLightsPr(platformToo);
}

bool CBaseLightManager::CloneLight(CLight& target, const CLight& source)
{
    const int32_t targetID = target.m_iID;
    const bool targetLive = targetID >= 0 && static_cast<size_t>(targetID) < m_Lights.size() &&
                            std::find(m_FreeIDs.begin(), m_FreeIDs.end(), targetID) == m_FreeIDs.end();
    if (!targetLive && !CreateLight(target))
    {
        QOR_LOG_ERROR("", L"CloneLight. Create new light.");
        return false;
    }
    if (source.m_pLightManager == this)
    {
        // The source's record is read only for a light that exists now.
        if (!IsValidLightID(target.m_iID, "CloneLight") || !IsValidLightID(source.m_iID, "CloneLight"))
        {
            return false;
        }
        m_Lights[static_cast<size_t>(target.m_iID)].Light = m_Lights[static_cast<size_t>(source.m_iID)].Light;
    }
    else
    {
        m_Lights[static_cast<size_t>(target.m_iID)].Light = source.m_D3DLight;
    }
    target.m_D3DLight = source.m_D3DLight;
    const SLightInfo& info = m_Lights[static_cast<size_t>(target.m_iID)];
    if (info.iSlot >= 0 && static_cast<size_t>(info.iSlot) < m_Slots.size())
    {
        m_Slots[static_cast<size_t>(info.iSlot)].bDataChanged = true;
    }
    m_bChanged = true;
    target.m_pLightManager = this;
    return true;
}

SLightInfo* CBaseLightManager::BeginChange(CLight& light, const char* callerName)
{
    if (!IsValidLightID(light.m_iID, callerName))
    {
        return nullptr;
    }
    return &m_Lights[static_cast<size_t>(light.m_iID)];
}

void CBaseLightManager::EndChange(SLightInfo& info)
{
    // Only a light that holds a hardware slot needs sending again.
    if (info.iSlot >= 0 && static_cast<size_t>(info.iSlot) < m_Slots.size())
    {
        m_Slots[static_cast<size_t>(info.iSlot)].bDataChanged = true;
        m_bChanged = true;
    }
}

#define QOR_LIGHT_MANAGER_SETTER(Name, Type, Field)                                                                    \
    bool CBaseLightManager::Name(CLight& light, Type value)                                                            \
    {                                                                                                                  \
        SLightInfo* info = BeginChange(light, #Name);                                                                  \
        if (!info)                                                                                                     \
        {                                                                                                              \
            return false;                                                                                              \
        }                                                                                                              \
        info->Light.Field = value;                                                                                     \
        light.m_D3DLight.Field = value;                                                                                \
        EndChange(*info);                                                                                              \
        return true;                                                                                                   \
    }

QOR_LIGHT_MANAGER_SETTER(SetType, ED3D_LIGHT_TYPE, Type)
QOR_LIGHT_MANAGER_SETTER(SetDiffuse, const SRGBColor&, Diffuse)
QOR_LIGHT_MANAGER_SETTER(SetSpecular, const SRGBColor&, Specular)
QOR_LIGHT_MANAGER_SETTER(SetAmbient, const SRGBColor&, Ambient)
QOR_LIGHT_MANAGER_SETTER(SetPosition, const qormath::Vec3<float>&, Position)
QOR_LIGHT_MANAGER_SETTER(SetDirection, const qormath::Vec3<float>&, Direction)
QOR_LIGHT_MANAGER_SETTER(SetRange, float, Range)
QOR_LIGHT_MANAGER_SETTER(SetFalloff, float, Falloff)
QOR_LIGHT_MANAGER_SETTER(SetTheta, float, Theta)
QOR_LIGHT_MANAGER_SETTER(SetPhi, float, Phi)
QOR_LIGHT_MANAGER_SETTER(SetAttenuation0, float, Attenuation0)
QOR_LIGHT_MANAGER_SETTER(SetAttenuation1, float, Attenuation1)
QOR_LIGHT_MANAGER_SETTER(SetAttenuation2, float, Attenuation2)

#undef QOR_LIGHT_MANAGER_SETTER

void CBaseLightManager::PreDraw(SPreDrawInfo& info, bool force)
{
    if (!m_bChanged && !force)
    {
        return;
    }
    for (size_t index = 0; index < m_Slots.size(); ++index)
    {
        SLightSlot& slot = m_Slots[index];
        const int32_t d = static_cast<int32_t>(index);
        if (slot.iLightID == -1)
        {
            if (slot.bEnableChanged && !LightEnablePlatform(d, false))
            {
                QOR_LOG_ERROR("", L"EnableLight. LightEnablePlatform d3dslot = %i.", d);
            }
        }
        else if (static_cast<size_t>(slot.iLightID) < m_Lights.size())
        {
            const int32_t id = slot.iLightID;
            const SLightInfo& light = m_Lights[static_cast<size_t>(id)];
            if (slot.bDataChanged && light.IsEnable())
            {
                if (!SetLightPlatform(d, &light.Light))
                {
                    QOR_LOG_ERROR("", L"PreDraw. SetLightPlatform ID = %i d3dslot = %i.", id, d);
                }
                if (!LightEnablePlatform(d, true))
                {
                    QOR_LOG_ERROR("", L"EnableLight. LightEnablePlatform ID = %i d3dslot = %i.", id, d);
                }
                slot.bEnableChanged = false;
            }
            if (slot.bEnableChanged && !LightEnablePlatform(d, light.IsEnable()))
            {
                QOR_LOG_ERROR("", L"EnableLight. LightEnablePlatform ID = %i d3dslot = %i.", id, d);
            }
        }
        slot.bEnableChanged = false;
        slot.bDataChanged = false;
    }
    m_bChanged = false;
}

bool CBaseLightManager::Release()
{
    DisableAllLights(true);
    m_Lights.clear();
    m_LiveIDs.clear();
    m_FreeIDs.clear();
    m_bChanged = false;
    return true;
}

} // namespace qorcore
