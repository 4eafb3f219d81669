#include "resources/BaseResourcesManager.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "core/PathHelpers.h"
#include "core/TextConvert.h"
#include "resources/ResourcesManagerCommon.h"
#include "resources/ZipResourcesManager.h"
#include "system/FrameCode.h"

namespace qorfile
{

using detail::FromNarrow;
using detail::FromWide;
using detail::Guard;

std::wstring NormalizeResourcePath(const std::wstring& path)
{
    std::wstring result(path);
    std::replace(result.begin(), result.end(), L'/', L'\\');
    return result;
}

CBaseResourcesManager::CBaseResourcesManager()
{
    m_vRequestCache.reserve(m_nMaxRequestCache);
}

CBaseResourcesManager::~CBaseResourcesManager()
{
    // The asset worker goes first: it must not start another pass on a manager that is going away.
    StopWorkLoopUpdateDownloadableAssets();
    Guard guard(&m_mutex);
    m_openResourceIndex.clear();
    m_listOpenResources.clear();
    m_listFindElements.clear();
    m_listTypePathLocalized.clear();
    m_listSubFolders.clear();
    m_listActiveResource.clear();
    m_listFolderOrZip.clear();
    m_listLocalizedFolders.clear();
    m_vRequestCache.clear();
}

void CBaseResourcesManager::ClearCache()
{
    Guard guard(&m_mutex);
    ClearCachePr(true, true, true, true);
    m_folderListings.Clear();
}

void CBaseResourcesManager::ClearCachePr(bool requests, bool localizedFolders, bool localizedFiles, bool findList)
{
    if (requests)
    {
        m_vRequestCache.clear();
    }
    if (localizedFolders)
    {
        for (SLocalizedFolderResources& folder : m_listLocalizedFolders)
        {
            folder.m_rebuild = true;
            folder.m_paths.clear();
        }
    }
    if (localizedFiles)
    {
        for (STypeGroup& group : m_listTypePathLocalized)
        {
            for (auto& entry : group.m_files)
            {
                SLocalizedResource& record = *entry.second;
                record.m_rebuild = true;
                record.m_root.reset();
                record.m_member.reset();
                record.m_fullPath.clear();
            }
        }
    }
    if (findList)
    {
        m_listFindElements.clear();
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Registry and active roots

CBaseResourcesManager::RootPtr CBaseResourcesManager::FindFolderEntry(const std::wstring& normalizedPath)
{
    for (const RootPtr& root : m_listFolderOrZip)
    {
        if (!root->IsPack() && root->m_folderPath == normalizedPath)
        {
            return root;
        }
    }
    return nullptr;
}

bool CBaseResourcesManager::RemoveActiveBits(const RootPtr& root, uint32_t mask)
{
    bool removed = false;
    for (auto it = m_listActiveResource.begin(); it != m_listActiveResource.end();)
    {
        if (it->m_root == root)
        {
            it->m_mask &= ~mask;
            if (it->m_mask == 0)
            {
                it = m_listActiveResource.erase(it);
                removed = true;
                continue;
            }
        }
        ++it;
    }
    return removed;
}

void CBaseResourcesManager::AddActiveNodeAtFront(const RootPtr& root, uint32_t mask)
{
    if (!m_listActiveResource.empty() && m_listActiveResource.front().m_root == root)
    {
        m_listActiveResource.front().m_mask |= mask;
    }
    else
    {
        m_listActiveResource.push_front(SActiveNode{mask, root});
    }
}

void CBaseResourcesManager::DropFromRegistry(const RootPtr& root)
{
    m_listFolderOrZip.remove(root);
}

void CBaseResourcesManager::DropUnreferencedRoots()
{
    for (auto it = m_listFolderOrZip.begin(); it != m_listFolderOrZip.end();)
    {
        const RootPtr& root = *it;
        bool referenced = std::any_of(m_listActiveResource.begin(), m_listActiveResource.end(),
                                      [&](const SActiveNode& node) { return node.m_root == root; });
        if (!referenced)
        {
            DeleteFolderOrZipInfoInListActiveResource(root);
            it = m_listFolderOrZip.erase(it);
        }
        else
        {
            ++it;
        }
    }
}

void CBaseResourcesManager::DeleteFolderOrZipInfoInListActiveResource(const RootPtr& root)
{
    for (const auto& record : m_listOpenResources)
    {
        if (record->m_root == root)
        {
            record->m_stale = true;
        }
    }
}

bool CBaseResourcesManager::PushFolderResources(const wchar_t* path, uint32_t mask)
{
    Guard guard(&m_mutex);
    return PushFolderResourcesPr(FromWide(path), mask);
}

bool CBaseResourcesManager::PushFolderResources(const char* path, uint32_t mask)
{
    Guard guard(&m_mutex);
    return PushFolderResourcesPr(FromNarrow(path), mask);
}

bool CBaseResourcesManager::PushFolderResourcesPr(const std::wstring& path, uint32_t mask)
{
    if (mask == 0)
    {
        return false;
    }
    std::wstring normalized = NormalizeResourcePath(path);
    if (!qorcore::IsAbsolutePath(normalized.c_str()) || !detail::DiskFolderExists(normalized))
    {
        return false;
    }
    RootPtr entry = FindFolderEntry(normalized);
    if (entry)
    {
        RemoveActiveBits(entry, mask);
    }
    ClearCachePr(true, true, true, true);
    if (!entry)
    {
        entry = std::make_shared<SFolderOrZipResource>();
        entry->m_folderPath = normalized;
        m_listFolderOrZip.push_front(entry);
    }
    AddActiveNodeAtFront(entry, mask);
    return true;
}

bool CBaseResourcesManager::EraseFolderResources(const wchar_t* path, uint32_t mask)
{
    Guard guard(&m_mutex);
    return EraseFolderResourcesPr(FromWide(path), mask);
}

bool CBaseResourcesManager::EraseFolderResources(const char* path, uint32_t mask)
{
    Guard guard(&m_mutex);
    return EraseFolderResourcesPr(FromNarrow(path), mask);
}

bool CBaseResourcesManager::EraseFolderResourcesPr(const std::wstring& path, uint32_t mask)
{
    std::wstring normalized = NormalizeResourcePath(path);
    if (mask == 0 || !qorcore::IsAbsolutePath(normalized.c_str()))
    {
        return false;
    }
    RootPtr entry = FindFolderEntry(normalized);
    if (!entry)
    {
        return false;
    }
    bool result = false;
    bool kept = false;
    for (auto it = m_listActiveResource.begin(); it != m_listActiveResource.end();)
    {
        if (it->m_root == entry)
        {
            it->m_mask &= ~mask;
            if (it->m_mask == 0)
            {
                it = m_listActiveResource.erase(it);
                result = true;
                continue;
            }
            kept = true;
        }
        ++it;
    }
    if (!kept)
    {
        DeleteFolderOrZipInfoInListActiveResource(entry);
        DropFromRegistry(entry);
    }
    ClearCachePr(true, false, false, true);
    return result;
}

void CBaseResourcesManager::ClearFoldersResources(uint32_t mask)
{
    Guard guard(&m_mutex);
    ClearFoldersResourcesPr(mask);
}

void CBaseResourcesManager::ClearFoldersResourcesPr(uint32_t mask)
{
    if (mask == 0)
    {
        return;
    }
    m_listActiveResource.remove_if([mask](const SActiveNode& node) { return (node.m_mask & mask) != 0; });
    DropUnreferencedRoots();
    ClearCachePr(true, false, false, true);
}

// ---------------------------------------------------------------------------------------------------------------
// Sub-folders

void CBaseResourcesManager::PushSubFolderResources(const wchar_t* name, uint32_t mask)
{
    Guard guard(&m_mutex);
    PushSubFolderResourcesPr(FromWide(name), mask);
}

void CBaseResourcesManager::PushSubFolderResources(const char* name, uint32_t mask)
{
    Guard guard(&m_mutex);
    PushSubFolderResourcesPr(FromNarrow(name), mask);
}

void CBaseResourcesManager::PushSubFolderResourcesPr(const std::wstring& name, uint32_t mask)
{
    if (mask == 0)
    {
        return;
    }
    std::wstring normalized = NormalizeResourcePath(name);
    std::shared_ptr<std::wstring> shared;
    for (auto it = m_listSubFolders.begin(); it != m_listSubFolders.end();)
    {
        if (*it->m_name == normalized)
        {
            shared = it->m_name;
            it->m_mask &= ~mask;
            if (it->m_mask == 0)
            {
                it = m_listSubFolders.erase(it);
                continue;
            }
        }
        ++it;
    }
    if (!shared)
    {
        shared = std::make_shared<std::wstring>(normalized);
    }
    if (!m_listSubFolders.empty() && m_listSubFolders.back().m_name == shared)
    {
        m_listSubFolders.back().m_mask |= mask;
    }
    else
    {
        m_listSubFolders.push_back(SSubFolderNode{mask, shared});
    }
    ClearCachePr(true, false, false, true);
}

void CBaseResourcesManager::EraseSubFolderResources(const wchar_t* name, uint32_t mask)
{
    Guard guard(&m_mutex);
    EraseSubFolderResourcesPr(FromWide(name), mask);
}

void CBaseResourcesManager::EraseSubFolderResources(const char* name, uint32_t mask)
{
    Guard guard(&m_mutex);
    EraseSubFolderResourcesPr(FromNarrow(name), mask);
}

void CBaseResourcesManager::EraseSubFolderResourcesPr(const std::wstring& name, uint32_t mask)
{
    if (mask == 0)
    {
        return;
    }
    std::wstring normalized = NormalizeResourcePath(name);
    for (auto it = m_listSubFolders.begin(); it != m_listSubFolders.end();)
    {
        if (*it->m_name == normalized)
        {
            it->m_mask &= ~mask;
            if (it->m_mask == 0)
            {
                it = m_listSubFolders.erase(it);
                continue;
            }
        }
        ++it;
    }
    ClearCachePr(true, false, false, true);
}

void CBaseResourcesManager::ClearSubFoldersResources(uint32_t mask)
{
    Guard guard(&m_mutex);
    ClearSubFoldersResourcesPr(mask);
}

void CBaseResourcesManager::ClearSubFoldersResourcesPr(uint32_t mask)
{
    if (mask == 0)
    {
        return;
    }
    m_listSubFolders.remove_if([mask](const SSubFolderNode& node) { return (node.m_mask & mask) != 0; });
    ClearCachePr(true, false, false, true);
}

// ---------------------------------------------------------------------------------------------------------------
// Root paths

void CBaseResourcesManager::SetRootSavePath(const wchar_t* path)
{
    Guard guard(&m_mutex);
    m_sRootSavePath = NormalizeResourcePath(FromWide(path));
    m_folderListings.SetUnlistedRoot(m_sRootSavePath);
}

void CBaseResourcesManager::SetRootSavePath(const char* path)
{
    Guard guard(&m_mutex);
    m_sRootSavePath = NormalizeResourcePath(FromNarrow(path));
    m_folderListings.SetUnlistedRoot(m_sRootSavePath);
}

unsigned CBaseResourcesManager::GetRootSavePath(char* buffer, unsigned size)
{
    Guard guard(&m_mutex);
    return detail::CopyToBuffer(m_sRootSavePath, buffer, size);
}

unsigned CBaseResourcesManager::GetRootSavePath(wchar_t* buffer, unsigned size)
{
    Guard guard(&m_mutex);
    return detail::CopyToBuffer(m_sRootSavePath, buffer, size);
}

void CBaseResourcesManager::SetRootAppPath(const wchar_t* path)
{
    Guard guard(&m_mutex);
    m_sRootAppPath = NormalizeResourcePath(FromWide(path));
}

void CBaseResourcesManager::SetRootAppPath(const char* path)
{
    Guard guard(&m_mutex);
    m_sRootAppPath = NormalizeResourcePath(FromNarrow(path));
}

std::wstring CBaseResourcesManager::GetRootSavePath()
{
    Guard guard(&m_mutex);
    return m_sRootSavePath;
}

std::wstring CBaseResourcesManager::GetRootAppPath()
{
    Guard guard(&m_mutex);
    return m_sRootAppPath;
}

unsigned CBaseResourcesManager::GetRootAppPath(char* buffer, unsigned size)
{
    Guard guard(&m_mutex);
    return detail::CopyToBuffer(m_sRootAppPath, buffer, size);
}

unsigned CBaseResourcesManager::GetRootAppPath(wchar_t* buffer, unsigned size)
{
    Guard guard(&m_mutex);
    return detail::CopyToBuffer(m_sRootAppPath, buffer, size);
}

// ---------------------------------------------------------------------------------------------------------------
// Singleton

namespace
{
// Made on first use from any thread (the asset worker reaches it through the file utilities), as the files
// manager's singleton is: read without a lock, made under one.
std::atomic<CBaseResourcesManager*> g_ResourcesManager{nullptr};
std::mutex g_ResourcesManagerLock;

// Out of line: the getter runs every frame, the making once.
[[gnu::noinline, gnu::cold]] CBaseResourcesManager* MakeResourcesManager()
{
    std::lock_guard<std::mutex> lock(g_ResourcesManagerLock);
    CBaseResourcesManager* manager = g_ResourcesManager.load();
    if (manager == nullptr)
    {
        manager = new CBaseResourcesManager();
        g_ResourcesManager.store(manager);
    }
    return manager;
}
} // namespace

QOR_FRAME_CODE CBaseResourcesManager* CGlobalResourcesManagerGetInstance()
{
    CBaseResourcesManager* manager = g_ResourcesManager.load();
    return manager != nullptr ? manager : MakeResourcesManager();
}

CBaseResourcesManager* CGlobalResourcesManagerGetInstance2()
{
    return CGlobalResourcesManagerGetInstance();
}

void GlobalResourcesManagerDestroy()
{
    CBaseResourcesManager* manager = g_ResourcesManager.load();
    if (manager == nullptr)
    {
        return;
    }
    // The worker serving it ends first. A worker serving another manager may still reach the singleton through
    // the file utilities, but only during a pass, which holds the loop mutex: the singleton goes between passes.
    manager->StopWorkLoopUpdateDownloadableAssets();
    detail::Guard loop(detail::AssetLoopMutex());
    {
        std::lock_guard<std::mutex> lock(g_ResourcesManagerLock);
        manager = g_ResourcesManager.exchange(nullptr);
    }
    delete manager;
}

bool IsGlobalResourcesManagerEmpty()
{
    return g_ResourcesManager.load() == nullptr;
}

std::wstring GetRootSavePathString()
{
    return CGlobalResourcesManagerGetInstance()->GetRootSavePath();
}

} // namespace qorfile
