#include "render/BaseRenderSettingsManager.h"

#include "core/DebugLog.h"
#include "core/Format.h"
#include "core/TextConvert.h"

namespace qorcore
{

CBaseRenderSettingsManager::CBaseRenderSettingsManager()
    : m_iCurrentID(-1), m_bSettingsChanged(false), m_bReapplyPending(false), m_uiSmoothingFlags(0), m_bAlpha(false),
      m_bClamp(false), m_bSmoothingChanged(false), m_bAlphaChanged(false), m_bClampChanged(false), m_bZEnable(true),
      m_bCullModeEnable(false), m_bBlendEnable(true), m_bAlphaTestEnable(true), m_bVertexBlend(false),
      m_bVertexBlendChanged(false), m_fVertexBlendFactor(0.0f), m_iCountBindForFrame(0)
{
    m_ZEnableStack.reserve(1);
    m_CullModeEnableStack.reserve(1);
    m_BlendEnableStack.reserve(1);
    m_AlphaTestEnableStack.reserve(1);
}

CBaseRenderSettingsManager::~CBaseRenderSettingsManager()
{
    // The platform part is gone by now: whatever it left is destroyed here without asking it.
    DeleteAllSettings(false);
    ClearTempInfoBase();
}

bool CBaseRenderSettingsManager::IsValidRenderSettingsID(int32_t id, const char* callerName)
{
    if (id >= 0 && static_cast<size_t>(id) < m_Settings.size() && m_Settings[static_cast<size_t>(id)])
    {
        return true;
    }
    std::wstring caller = Utf8ToWideString(callerName ? callerName : "");
    QOR_LOG_WARNING("", L"%ls. Invalid ID render settings. ID = %i", caller.c_str(), id);
    return false;
}

CBaseRenderSettings* CBaseRenderSettingsManager::GetRenderSettings(int32_t id) const
{
    if (id < 0 || static_cast<size_t>(id) >= m_Settings.size())
    {
        return nullptr;
    }
    return m_Settings[static_cast<size_t>(id)];
}

int32_t CBaseRenderSettingsManager::AddRenderSettings(CBaseRenderSettings* settings)
{
    const int32_t id = static_cast<int32_t>(m_Settings.size());
    m_Settings.push_back(settings);
    if (settings)
    {
        m_NameMap.emplace(settings->GetName(), id);
    }
    return id;
}

void CBaseRenderSettingsManager::DeleteAllSettings(bool throughPlatform)
{
    for (CBaseRenderSettings*& settings : m_Settings)
    {
        if (!settings)
        {
            continue;
        }
        if (throughPlatform)
        {
            DeletePlatformRenderSettings(&settings);
        }
        else
        {
            delete settings;
        }
        settings = nullptr;
    }
    m_Settings.clear();
    m_NameMap.clear();
}

void CBaseRenderSettingsManager::ClearMap()
{
    DeleteAllSettings(true);
    ClearTempInfo();
}

bool CBaseRenderSettingsManager::Release()
{
    ClearMap();
    return true;
}

bool CBaseRenderSettingsManager::ReInit()
{
    return true;
}

bool CBaseRenderSettingsManager::PreReInit()
{
    return true;
}

bool CBaseRenderSettingsManager::PreReset()
{
    return true;
}

bool CBaseRenderSettingsManager::Reset()
{
    return true;
}

int32_t CBaseRenderSettingsManager::GetRenderSettingsID(const std::wstring& name)
{
    auto it = m_NameMap.find(name);
    if (it != m_NameMap.end())
    {
        return it->second;
    }
    QOR_LOG_WARNING("", L"CBaseRenderSettingsManager::GetRenderSettingsID. Not find render settings = %ls",
                    name.c_str());
    return -1;
}

bool CBaseRenderSettingsManager::IsExistRenderSettings(const std::wstring& name)
{
    return m_NameMap.find(name) != m_NameMap.end();
}

bool CBaseRenderSettingsManager::GetNameRenderSettings(int32_t id, wchar_t* buffer, size_t size)
{
    if (!IsValidRenderSettingsID(id, "GetNameRenderSetting"))
    {
        return false;
    }
    if (!buffer || size == 0)
    {
        return false;
    }
    CopyInto(buffer, size, m_Settings[static_cast<size_t>(id)]->GetName().c_str());
    return true;
}

int32_t CBaseRenderSettingsManager::GetTempRenderSettingsID()
{
    return m_iCurrentID;
}

bool CBaseRenderSettingsManager::BindRenderSettings(int32_t id, uint32_t smoothingFlags, bool alpha, bool clamp,
                                                    bool force)
{
    m_TextureCoordIndices.clear();
    if (!IsValidRenderSettingsID(id, "BindRenderSettings."))
    {
        return false;
    }
    if (id != m_iCurrentID)
    {
        m_iCurrentID = id;
        m_bSettingsChanged = true;
    }
    else if (m_bReapplyPending)
    {
        m_bSettingsChanged = true;
        m_bReapplyPending = false;
    }
    if (smoothingFlags != m_uiSmoothingFlags)
    {
        m_bSmoothingChanged = true;
        m_uiSmoothingFlags = smoothingFlags;
    }
    if (alpha != m_bAlpha)
    {
        m_bAlphaChanged = true;
        m_bAlpha = alpha;
    }
    if (clamp != m_bClamp)
    {
        m_bClampChanged = true;
        m_bClamp = clamp;
    }
    if (force)
    {
        m_bSettingsChanged = true;
    }
    return true;
}

void CBaseRenderSettingsManager::SetAlphaMaterial(bool alpha)
{
    if (alpha != m_bAlpha)
    {
        m_bAlphaChanged = true;
        m_bAlpha = alpha;
    }
}

void CBaseRenderSettingsManager::SetGlobalSwitch(bool& value, std::vector<bool>& stack, bool newValue, bool push)
{
    if (push)
    {
        stack.push_back(value);
    }
    value = newValue;
    m_bSettingsChanged = true;
}

bool CBaseRenderSettingsManager::PopGlobalSwitch(bool& value, std::vector<bool>& stack)
{
    if (stack.empty())
    {
        return false;
    }
    value = stack.back();
    stack.pop_back();
    m_bSettingsChanged = true;
    return true;
}

void CBaseRenderSettingsManager::SetGlobalZEnable(bool value, bool push)
{
    SetGlobalSwitch(m_bZEnable, m_ZEnableStack, value, push);
}

void CBaseRenderSettingsManager::SetGlobalCullModeEnable(bool value, bool push)
{
    SetGlobalSwitch(m_bCullModeEnable, m_CullModeEnableStack, value, push);
}

void CBaseRenderSettingsManager::SetGlobalBlendEnable(bool value, bool push)
{
    SetGlobalSwitch(m_bBlendEnable, m_BlendEnableStack, value, push);
}

void CBaseRenderSettingsManager::SetGlobalAlphaTestEnable(bool value, bool push)
{
    SetGlobalSwitch(m_bAlphaTestEnable, m_AlphaTestEnableStack, value, push);
}

bool CBaseRenderSettingsManager::GetGlobalZEnable()
{
    return m_bZEnable;
}

bool CBaseRenderSettingsManager::GetGlobalCullModeEnable()
{
    return m_bCullModeEnable;
}

bool CBaseRenderSettingsManager::GetGlobalBlendEnable()
{
    return m_bBlendEnable;
}

bool CBaseRenderSettingsManager::GetGlobalAlphaTestEnable()
{
    return m_bAlphaTestEnable;
}

bool CBaseRenderSettingsManager::PopGlobalZEnable()
{
    return PopGlobalSwitch(m_bZEnable, m_ZEnableStack);
}

bool CBaseRenderSettingsManager::PopGlobalCullModeEnable()
{
    return PopGlobalSwitch(m_bCullModeEnable, m_CullModeEnableStack);
}

bool CBaseRenderSettingsManager::PopGlobalBlendEnable()
{
    return PopGlobalSwitch(m_bBlendEnable, m_BlendEnableStack);
}

bool CBaseRenderSettingsManager::PopGlobalAlphaTestEnable()
{
    return PopGlobalSwitch(m_bAlphaTestEnable, m_AlphaTestEnableStack);
}

void CBaseRenderSettingsManager::SetEnableTransformTexture(uint32_t stage, bool on) {}

void CBaseRenderSettingsManager::SetTextureCoordIndex(uint32_t stage, uint32_t index)
{
    m_TextureCoordIndices.emplace_back(stage, index);
}

void CBaseRenderSettingsManager::SetEnableVertexBlend(bool on)
{
    if (on != m_bVertexBlend)
    {
        m_bVertexBlend = on;
        m_bVertexBlendChanged = true;
    }
}

bool CBaseRenderSettingsManager::GetEnableVertexBlend()
{
    return m_bVertexBlend;
}

void CBaseRenderSettingsManager::SetVertexBlendFactor(float factor)
{
    if (factor < 0.0f)
    {
        factor = 0.0f;
    }
    else if (factor > 1.0f)
    {
        factor = 1.0f;
    }
    m_fVertexBlendFactor = factor;
}

float CBaseRenderSettingsManager::GetVertexBlendFactor()
{
    return m_fVertexBlendFactor;
}

void CBaseRenderSettingsManager::ClearTempInfoBase()
{
    m_ZEnableStack.clear();
    m_CullModeEnableStack.clear();
    m_BlendEnableStack.clear();
    m_AlphaTestEnableStack.clear();
    m_iCurrentID = -1;
    m_bSettingsChanged = false;
    m_bReapplyPending = false;
    m_bSmoothingChanged = false;
    m_bAlphaChanged = false;
    m_bClampChanged = false;
    m_uiSmoothingFlags = 0;
    m_bAlpha = false;
    m_bClamp = false;
    m_bVertexBlend = false;
    m_bVertexBlendChanged = false;
    m_fVertexBlendFactor = 0.0f;
    m_iCountBindForFrame = 0;
}

void CBaseRenderSettingsManager::ClearTempInfo()
{
    ClearTempInfoBase();
}

int32_t CBaseRenderSettingsManager::GetCountBindRenderSettingsForFrame()
{
    return m_iCountBindForFrame;
}

void CBaseRenderSettingsManager::ClearCountBindRenderSettingsForFrame()
{
    m_iCountBindForFrame = 0;
}

} // namespace qorcore
