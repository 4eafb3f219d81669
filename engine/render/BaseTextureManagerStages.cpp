// The parts of the texture manager that deal with drawing and with time: the eight texture stages, the white
// stand-in texture, the freeing of idle pixels and of records nobody refers to, the reload of localised textures
// on a language change, the device-reset hooks, the debug listings and the release of the manager.

#include <algorithm>
#include <vector>

#include "core/DebugLog.h"
#include "files/FileShortcuts.h"
#include "render/BaseTextureManager.h"
#include "resources/BaseResourcesManager.h"
#include "system/FrameCode.h"

namespace qorcore
{

namespace
{
// The white stand-in: 32 x 32 pixels of 4 bytes, opaque white.
constexpr int32_t kEmptyTextureSide = 32;
constexpr size_t kEmptyTextureBytes = kEmptyTextureSide * kEmptyTextureSide * 4;

int32_t CountSubTextures(const STextureManagedInfo& info)
{
    return info.pPlatformTexture ? info.pPlatformTexture->GetCountSubTextures() : 0;
}
} // namespace

// ---- Stages ----

void CBaseTextureManager::LowerMaxActiveStage()
{
    while (m_iMaxActiveStage >= 0 && !m_Stages[m_iMaxActiveStage].pInfo)
    {
        --m_iMaxActiveStage;
    }
}

bool CBaseTextureManager::BindTexture(uint32_t stage, CTexture& texture)
{
    if (stage >= kTextureStages)
    {
        QOR_LOG_ERROR("", L" CBaseTextureManager::BindTexture. Invalid number sampler %i.", static_cast<int>(stage));
        return false;
    }
    STextureStage& slot = m_Stages[stage];
    const int32_t index = static_cast<int32_t>(stage);
    const InfoPtr info = texture.m_Info;
    if (!info)
    {
        slot.pInfo.reset();
        slot.bUsed = true;
        slot.bChanged = true;
        if (texture.m_Flags & TEXTURE_HANDLE_NOT_FOUND)
        {
            slot.bError = true;
            m_iCountSubTextures[stage] = 1;
        }
        else
        {
            slot.bError = false;
            m_iCountSubTextures[stage] = 0;
            if (index == m_iMaxActiveStage)
            {
                LowerMaxActiveStage();
            }
        }
        m_bStagesChanged = true;
        return true;
    }
    slot.bError = false;
    if (!IsValidTextureInfo(info, "CBaseTextureManager::BindTexture"))
    {
        return false;
    }
    if (info->uiFlags & TEXTURE_INFO_LOAD_FAILED)
    {
        // Its file did not load last time: the stage shows the error texture instead of trying again each draw.
        slot.pInfo.reset();
        slot.bUsed = true;
        slot.bChanged = true;
        slot.bError = true;
        texture.m_Flags |= TEXTURE_HANDLE_NOT_FOUND;
        m_iCountSubTextures[stage] = 1;
        m_bStagesChanged = true;
        return true;
    }
    if (!TestLoadTexture(texture))
    {
        QOR_LOG_ERROR("", L" CBaseTextureManager::BindTexture. Failed load texture.");
        return false;
    }
    if (m_iMaxActiveStage < index)
    {
        m_iMaxActiveStage = index;
    }
    if (slot.pInfo != info)
    {
        slot.pInfo = info;
        slot.bUsed = true;
        slot.bChanged = true;
        m_iCountSubTextures[stage] = CountSubTextures(*info);
        m_bStagesChanged = true;
    }
    ResetIdleTime(info);
    return true;
}

bool CBaseTextureManager::BindEmptyTexture(uint32_t stage)
{
    if (stage >= kTextureStages)
    {
        QOR_LOG_ERROR("", L" CBaseTextureManager::BindEmptyTexture. Invalid number sampler %i.",
                      static_cast<int>(stage));
        return false;
    }
    STextureStage& slot = m_Stages[stage];
    slot.pInfo.reset();
    slot.bChanged = true;
    slot.bError = false;
    m_iCountSubTextures[stage] = 0;
    if (static_cast<int32_t>(stage) == m_iMaxActiveStage)
    {
        LowerMaxActiveStage();
    }
    m_bStagesChanged = true;
    return true;
}

void CBaseTextureManager::ClearTexturePointForTextureStage(const InfoPtr& info)
{
    if (!info)
    {
        return;
    }
    const int32_t last = m_iMaxActiveStage;
    int32_t highest = -1;
    for (int32_t i = 0; i <= last && i < kTextureStages; ++i)
    {
        STextureStage& slot = m_Stages[i];
        if (slot.pInfo == info)
        {
            slot.pInfo.reset();
            slot.bChanged = true;
            slot.bError = false;
            m_iCountSubTextures[i] = 0;
            m_bStagesChanged = true;
        }
        if (slot.bUsed && slot.pInfo)
        {
            highest = i;
        }
    }
    m_iMaxActiveStage = highest;
}

void CBaseTextureManager::SetUpdateActiveTextureStage()
{
    m_iMaxActiveStage = -1;
    for (int32_t i = 0; i < kTextureStages; ++i)
    {
        STextureStage& slot = m_Stages[i];
        m_iCountSubTextures[i] = 0;
        if (!slot.bUsed)
        {
            continue;
        }
        slot.bChanged = true;
        m_bStagesChanged = true;
        if (slot.pInfo)
        {
            m_iMaxActiveStage = i;
            m_iCountSubTextures[i] = CountSubTextures(*slot.pInfo);
        }
    }
}

QOR_FRAME_CODE void CBaseTextureManager::ClearTempInfo(bool)
{
    m_bStagesChanged = false;
    for (int32_t i = 0; i < kTextureStages; ++i)
    {
        m_Stages[i] = STextureStage();
        m_iCountSubTextures[i] = 0;
    }
    m_iMaxActiveStage = -1;
}

bool CBaseTextureManager::CreateEmptyTexture()
{
    if (m_pEmptyTexture)
    {
        return true;
    }
    const std::vector<uint8_t> white(kEmptyTextureBytes, 0xFF);
    if (CreatePlatformTexture(kEmptyTextureSide, kEmptyTextureSide, QOR_IMAGE_FORMAT_B8G8R8X8, white.data(),
                              QOR_USAGE_DEFAULT, true, false, &m_pEmptyTexture) &&
        m_pEmptyTexture)
    {
        SetUpdateActiveTextureStage();
        return true;
    }
    QOR_LOG_ERROR("", L"CBaseTextureManager::CreateEmptyTexture. Create texture.");
    return false;
}

// ---- Memory policy ----

namespace
{
// Only file textures that someone loaded can be read again later; the others keep their pixels.
bool IsIdleCandidate(const STextureManagedInfo& info)
{
    return !(info.uiFlags & (TEXTURE_INFO_RESIDENT | TEXTURE_INFO_UNIQUE)) && info.iRefCount > 0 && info.iRefLoad > 0 &&
           info.pPlatformTexture != nullptr && !info.RequestName.empty();
}

} // namespace

float CBaseTextureManager::GetIdleTime(const STextureManagedInfo& info) const
{
    return info.bIdleCandidate && info.pIdleGroup != nullptr ? info.pIdleGroup->fIdle : info.fIdleTime;
}

size_t CBaseTextureManager::GetCountIdleEntries() const
{
    size_t count = 0;
    for (const STextureIdleGroup& group : m_idleGroups)
    {
        count += group.entries.size();
    }
    return count;
}

void CBaseTextureManager::JoinIdleGroup(const InfoPtr& info, float idle)
{
    if (idle == 0.0f && info->pIdleGroup != nullptr && info->pIdleGroup == m_pFreshIdleGroup)
    {
        return;
    }
    LeaveIdleGroup(info);
    STextureIdleGroup* group = idle == 0.0f ? m_pFreshIdleGroup : nullptr;
    if (group == nullptr)
    {
        group = &m_idleGroups.emplace_back();
        group->fIdle = idle;
        if (idle == 0.0f)
        {
            m_pFreshIdleGroup = group;
        }
    }
    // Records that leave and join again before an update (or while the policy is off, when updates drop nothing)
    // leave stale entries behind: they are dropped once they are most of the group.
    if (group->entries.size() >= 64 && group->entries.size() > 2 * static_cast<size_t>(group->uiMembers))
    {
        auto& entries = group->entries;
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [](const STextureIdleGroup::SEntry& entry)
                                     {
                                         const InfoPtr member = entry.info.lock();
                                         return !member || member->uiIdleTicket != entry.ticket;
                                     }),
                      entries.end());
    }
    ++info->uiIdleTicket;
    group->entries.push_back({info, info->uiIdleTicket});
    ++group->uiMembers;
    info->pIdleGroup = group;
}

void CBaseTextureManager::LeaveIdleGroup(const InfoPtr& info)
{
    if (info->pIdleGroup == nullptr)
    {
        return;
    }
    --info->pIdleGroup->uiMembers;
    info->pIdleGroup = nullptr;
    ++info->uiIdleTicket;
}

void CBaseTextureManager::NoteIdleState(const InfoPtr& info)
{
    if (!info)
    {
        return;
    }
    const bool candidate = IsIdleCandidate(*info);
    if (candidate == info->bIdleCandidate)
    {
        return;
    }
    if (candidate)
    {
        info->bIdleCandidate = true;
        JoinIdleGroup(info, info->fIdleTime);
    }
    else
    {
        // What it gathered so far stays with it, as the count stands still while it is no candidate.
        info->fIdleTime = GetIdleTime(*info);
        info->bIdleCandidate = false;
        LeaveIdleGroup(info);
    }
}

void CBaseTextureManager::ResetIdleTime(const InfoPtr& info)
{
    info->fIdleTime = 0.0f;
    if (info->bIdleCandidate)
    {
        JoinIdleGroup(info, 0.0f);
    }
}

QOR_FRAME_CODE void CBaseTextureManager::Update(float seconds)
{
    m_iCountBindForFrame = 0;
    const bool on = (m_uiTypeFreeMemory & TEXTURE_FREE_MEMORY_IDLE) != 0;
    if (on)
    {
        // From here on a count of 0 is a new group's: the fresh group's count is no longer 0.
        m_pFreshIdleGroup = nullptr;
    }
    std::vector<InfoPtr> runOut;
    for (auto it = m_idleGroups.begin(); it != m_idleGroups.end();)
    {
        // Groups nobody is left in go even while the policy is off, when nothing else happens here.
        if (it->uiMembers == 0 && &*it != m_pFreshIdleGroup)
        {
            it = m_idleGroups.erase(it);
            continue;
        }
        if (!on)
        {
            ++it;
            continue;
        }
        // The same addition in float as each member's own count would make.
        it->fIdle += seconds;
        if (it->fIdle > m_fTimeFreeMemory)
        {
            for (const STextureIdleGroup::SEntry& entry : it->entries)
            {
                const InfoPtr info = entry.info.lock();
                if (info && info->uiIdleTicket == entry.ticket)
                {
                    runOut.push_back(info);
                }
            }
        }
        ++it;
    }
    // Freed in list order, as a walk of the list would.
    std::sort(runOut.begin(), runOut.end(),
              [](const InfoPtr& a, const InfoPtr& b) { return a->uiListOrder < b->uiListOrder; });
    for (const InfoPtr& info : runOut)
    {
        DeletePlatformTextureOf(info);
        info->uiFlags &= ~TEXTURE_INFO_LOCKED;
        ClearTexturePointForTextureStage(info);
    }
}

bool CBaseTextureManager::FreeNullMemory()
{
    ClearTempInfo(false);
    for (auto it = m_listTextures.begin(); it != m_listTextures.end();)
    {
        const InfoPtr info = *it;
        if (!info)
        {
            QOR_LOG_ERROR("", L" CBaseTextureManager::FreeNullMemory. Null pointer texture info!!!");
            it = m_listTextures.erase(it);
            continue;
        }
        if (info->iRefCount > 0)
        {
            ++it;
            continue;
        }
        DeletePlatformTextureOf(info);
        if (info->iRefCount < 0)
        {
            QOR_LOG_ERROR("", L" CBaseTextureManager::FreeNullMemory. Invalid count ref.  File - %ls, FullName - %ls",
                          info->FileName.c_str(), info->FullName.c_str());
        }
        DelTextureInfoOfFullNameMap(info->FullName.c_str(), info);
        DelTextureInfoOfNameMap(info->RequestName.c_str(), info);
        it = m_listTextures.erase(it);
    }
    return true;
}

// ---- Language reload ----

void CBaseTextureManager::ReLoadTexturesLanguage()
{
    if (!m_pLoader)
    {
        QOR_LOG_ERROR("", L"CBaseTextureManager::ReLoadTexturesLanguage. Texture loader not inizialize\n");
        return;
    }
    ClearTempInfo(false);
    // A copy of the list: the reload must not be disturbed by anything it triggers.
    const std::list<InfoPtr> records = m_listTextures;
    for (const InfoPtr& info : records)
    {
        if (!info || !(info->uiFlags & TEXTURE_INFO_LOCALIZED) || info->RequestName.empty())
        {
            continue;
        }
        DeletePlatformTextureOf(info);
        info->uiFlags &= ~TEXTURE_INFO_LOCKED;
        if (info->iRefLoad < 0)
        {
            QOR_LOG_ERROR("",
                          L"CBaseTextureManager::ReLoadTexturesLanguage. invalid refload.  File - %ls, FullName - %ls",
                          info->FileName.c_str(), info->FullName.c_str());
            continue;
        }
        ReLoadTextureFullPath(info);
        if (info->iRefLoad > 0 && !LoadTextureForTextureInfo(info))
        {
            QOR_LOG_ERROR("",
                          L"CBaseTextureManager::ReLoadTexturesLanguage. LoadTextureForTextureInfo.  File - %ls, "
                          L"FullName - %ls",
                          info->FileName.c_str(), info->FullName.c_str());
        }
    }
}

void CBaseTextureManager::ReLoadTextureFullPath(const InfoPtr& info)
{
    if (!info)
    {
        return;
    }
    qorfile::CBaseResourcesManager* resources = qorfile::CGlobalResourcesManagerGetInstance();
    void* resource = info->RequestName.empty()
                         ? nullptr
                         : resources->GetResource(info->RequestName.c_str(), qorfile::RESOURCE_TEXTURE, true);
    std::wstring path;
    if (resource != nullptr)
    {
        path = qorfile::GetResourceFullPathString(resource);
        resources->CloseResource(resource);
    }
    const bool unique = (info->uiFlags & TEXTURE_INFO_UNIQUE) != 0;
    if (!info->FullName.empty())
    {
        if (resource == nullptr)
        {
            if (!unique)
            {
                DelTextureInfoOfFullNameMap(info->FullName.c_str(), info);
            }
            info->FullName.clear();
            info->uiFlags &= ~TEXTURE_INFO_LEVEL_DESC;
            return;
        }
        if (path == info->FullName)
        {
            return;
        }
        if (!unique)
        {
            DelTextureInfoOfFullNameMap(info->FullName.c_str(), info);
            AddTextureInfoToFullNameMap(path, info, true);
        }
        info->FullName = path;
        info->uiFlags &= ~TEXTURE_INFO_LEVEL_DESC;
        return;
    }
    if (resource == nullptr)
    {
        return;
    }
    if (!unique)
    {
        AddTextureInfoToFullNameMap(path, info, true);
    }
    info->FullName = path;
    info->uiFlags &= ~TEXTURE_INFO_LEVEL_DESC;
}

// ---- Device hooks ----

bool CBaseTextureManager::PreReInit()
{
    if (m_pEmptyTexture)
    {
        DeletePlatformTexture(&m_pEmptyTexture);
        m_pEmptyTexture = nullptr;
    }
    return true;
}

bool CBaseTextureManager::ReInit()
{
    return true;
}

bool CBaseTextureManager::PreReset()
{
    return true;
}

bool CBaseTextureManager::Reset()
{
    return true;
}

void CBaseTextureManager::UnlockAllTextures(bool warn)
{
    for (const InfoPtr& info : m_listTextures)
    {
        if (!info || !info->pPlatformTexture || info->iRefCount <= 0 || info->iRefLoad <= 0)
        {
            continue;
        }
        if (UnlockAllLevelPlatformTexture(info->pPlatformTexture) && warn)
        {
            QOR_LOG_WARNING("", L"CBaseTextureManager::UnlockAllTextures. iRefLock > 0  File - %ls, FullName - %ls",
                            info->FileName.c_str(), info->FullName.c_str());
        }
    }
}

// ---- Logs ----

int32_t CBaseTextureManager::GetCountBindTexturesForFrame()
{
    return m_iCountBindForFrame;
}

void CBaseTextureManager::StartAddLogInfoTexturesFrame()
{
    m_listLogFrame.clear();
    m_bLogFrame = true;
}

void CBaseTextureManager::AddLogInfoTexturesFrame()
{
    QOR_LOG_INFO("", L"------Textures per frame-------");
    for (const std::wstring& name : m_listLogFrame)
    {
        QOR_LOG_INFO("", L"%ls", name.c_str());
    }
    QOR_LOG_INFO("", L"-------------------------------\n");
    m_bLogFrame = false;
}

void CBaseTextureManager::AddLogInfoLoadedTextures()
{
    QOR_LOG_INFO("", L"------Textures loaded-------");
    for (const InfoPtr& info : m_listTextures)
    {
        if (info && info->iRefLoad > 0 && info->pPlatformTexture)
        {
            QOR_LOG_INFO("", L"%ls", info->FileName.c_str());
        }
    }
    QOR_LOG_INFO("", L"-------------------------------\n");
}

// ---- Release ----

bool CBaseTextureManager::Release()
{
    const bool wasEmpty = m_listTextures.empty();
    for (const InfoPtr& info : m_listTextures)
    {
        if (!info)
        {
            QOR_LOG_ERROR("", L" CBaseTextureManager::Release. Null pointer texture info!!!");
            continue;
        }
        if (info->iRefCount > 0 && info->pPlatformTexture)
        {
            if (!info->FullName.empty())
            {
                QOR_LOG_WARNING("", L"CBaseTextureManager::Release. Not all free memory.  File - %ls, FullName - %ls",
                                info->FileName.c_str(), info->FullName.c_str());
            }
            else
            {
                QOR_LOG_WARNING("", L"CBaseTextureManager::Release. Not all free memory.  File - %ls",
                                info->FileName.c_str());
            }
        }
        DeletePlatformTextureOf(info);
    }
    if (m_pEmptyTexture)
    {
        DeletePlatformTexture(&m_pEmptyTexture);
        m_pEmptyTexture = nullptr;
    }
    if (wasEmpty)
    {
        for (const auto& entry : mapFullNameTexture)
        {
            QOR_LOG_WARNING("", L"CBaseTextureManager::Release. Not empty mapFullNameTexture.  FullName - %ls",
                            entry.first.c_str());
        }
        for (const auto& entry : mapNameTexture)
        {
            QOR_LOG_WARNING("", L"CBaseTextureManager::Release. Not empty mapNameTexture.  FullName - %ls",
                            entry.first.c_str());
        }
    }
    m_listTextures.clear();
    mapNameTexture.clear();
    mapFullNameTexture.clear();
    ClearTempInfo(false);
    return true;
}

} // namespace qorcore
