// Mounting zip packs as roots.
#include "core/DebugLog.h"
#include "resources/BaseResourcesManager.h"
#include "resources/ResourcesManagerCommon.h"
#include "resources/ZipResourcesManager.h"
#include "system/FrameCode.h"

namespace qorfile
{

using detail::FromNarrow;
using detail::FromWide;
using detail::Guard;

CBaseResourcesManager::RootPtr CBaseResourcesManager::FindPackEntry(const std::wstring& packPath,
                                                                    const std::wstring& root)
{
    for (const RootPtr& entry : m_listFolderOrZip)
    {
        if (entry->IsPack() && entry->m_zip->m_packPath == packPath &&
            detail::EqualsIgnoringCase(entry->m_zip->m_root, root))
        {
            return entry;
        }
    }
    return nullptr;
}

std::wstring CBaseResourcesManager::ResolvePackPath(const std::wstring& packName, bool packs)
{
    void* handle = GetResourcePr(packName, false, RESOURCE_ALL, packs);
    if (handle == nullptr)
    {
        return std::wstring();
    }
    std::wstring fullPath = GetResourceFullPathPr(handle);
    CloseResourcePr(handle);
    return fullPath;
}

bool CBaseResourcesManager::InsertResourcesPack(const wchar_t* packName, const wchar_t* root, uint32_t mask,
                                                bool replace)
{
    if (packName == nullptr || root == nullptr)
    {
        return false;
    }
    Guard guard(&m_mutex);
    return InsertResourcesPackPr(packName, root, mask, replace);
}

bool CBaseResourcesManager::InsertResourcesPack(const char* packName, const char* root, uint32_t mask, bool replace)
{
    if (packName == nullptr || root == nullptr)
    {
        return false;
    }
    Guard guard(&m_mutex);
    return InsertResourcesPackPr(FromNarrow(packName), FromNarrow(root), mask, replace);
}

bool CBaseResourcesManager::InsertResourcesPackPr(const std::wstring& packName, const std::wstring& root, uint32_t mask,
                                                  bool replace)
{
    if (packName.empty() || mask == 0)
    {
        return false;
    }
    std::wstring normalizedRoot = NormalizeResourcePath(root);
    void* handle = GetResourcePr(packName, false, RESOURCE_ALL, true);
    if (handle == nullptr)
    {
        return false;
    }
    std::wstring fullPath = GetResourceFullPathPr(handle);
    std::wstring outerPath;
    std::wstring innerName;
    if (IsResourceFilePackPr(handle))
    {
        // A pack stored inside a mounted pack: its member path names it in the enclosing zip.
        SPackFileInfo info;
        if (!GetResourcePackFileInfoPr(handle, info))
        {
            CloseResourcePr(handle);
            return false;
        }
        outerPath = info.m_outerPackPath;
        if (!info.m_innerPackName.empty())
        {
            innerName = info.m_innerPackName;
        }
        else
        {
            if (fullPath.size() < outerPath.size() + 2)
            {
                CloseResourcePr(handle);
                return false;
            }
            innerName = fullPath.substr(outerPath.size() + 1);
        }
    }
    else
    {
        outerPath = fullPath;
    }
    CloseResourcePr(handle);

    std::wstring packPath = innerName.empty() ? outerPath : detail::Join(outerPath, innerName);
    RootPtr entry = FindPackEntry(packPath, normalizedRoot);
    if (entry && !replace)
    {
        return false;
    }
    // The new index is loaded before anything changes: a pack that fails to load leaves the roots, and a mounted
    // pack's previous index, as they were.
    auto zip = std::make_shared<CZipFS>();
    if (!zip->LoadZip(outerPath, innerName, normalizedRoot))
    {
        QOR_LOG_ERROR("", L"CBaseResourcesManager::InsertResourcesPack loading pack file : %ls, root : %ls",
                      fullPath.c_str(), normalizedRoot.c_str());
        return false;
    }
    if (entry)
    {
        RemoveActiveBits(entry, mask);
    }
    else
    {
        entry = std::make_shared<SFolderOrZipResource>();
        m_listFolderOrZip.push_front(entry);
    }
    ClearCachePr(true, true, true, true);
    if (entry->m_zip)
    {
        // Handles into the old index go stale; the old index lives on while requests or handles hold it.
        DeleteFolderOrZipInfoInListActiveResource(entry);
    }
    entry->m_zip = zip;
    m_bMayHoldPacks.store(true);
    AddActiveNodeAtFront(entry, mask);
    return true;
}

bool CBaseResourcesManager::DeleteResourcesPack(const wchar_t* packName, const wchar_t* root, uint32_t mask)
{
    if (packName == nullptr || root == nullptr)
    {
        return false;
    }
    Guard guard(&m_mutex);
    return DeleteResourcesPackPr(packName, root, mask);
}

bool CBaseResourcesManager::DeleteResourcesPack(const char* packName, const char* root, uint32_t mask)
{
    if (packName == nullptr || root == nullptr)
    {
        return false;
    }
    Guard guard(&m_mutex);
    return DeleteResourcesPackPr(FromNarrow(packName), FromNarrow(root), mask);
}

bool CBaseResourcesManager::DeleteResourcesPackPr(const std::wstring& packName, const std::wstring& root, uint32_t mask)
{
    if (packName.empty() || mask == 0)
    {
        return false;
    }
    std::wstring normalizedRoot = NormalizeResourcePath(root);
    bool result = false;
    std::wstring packPath = ResolvePackPath(packName, false);
    if (!packPath.empty())
    {
        RootPtr entry = FindPackEntry(packPath, normalizedRoot);
        if (entry)
        {
            bool keptBits = false;
            bool referencedUntouched = false;
            for (auto it = m_listActiveResource.begin(); it != m_listActiveResource.end();)
            {
                if (it->m_root != entry)
                {
                    ++it;
                    continue;
                }
                if ((it->m_mask & mask) == 0)
                {
                    // A node that serves none of the types keeps the pack registered, as a folder's does.
                    referencedUntouched = true;
                    ++it;
                    continue;
                }
                result = true;
                it->m_mask &= ~mask;
                if (it->m_mask == 0)
                {
                    DeleteFolderOrZipInfoInListActiveResource(entry);
                    it = m_listActiveResource.erase(it);
                    continue;
                }
                keptBits = true;
                ++it;
            }
            if (!keptBits && !referencedUntouched)
            {
                DeleteFolderOrZipInfoInListActiveResource(entry);
                DropFromRegistry(entry);
            }
        }
    }
    ClearCachePr(true, true, true, true);
    return result;
}

void CBaseResourcesManager::ClearResourcesPack(uint32_t mask)
{
    Guard guard(&m_mutex);
    ClearResourcesPackPr(mask);
}

void CBaseResourcesManager::ClearResourcesPackPr(uint32_t mask)
{
    if (mask == 0)
    {
        return;
    }
    for (auto it = m_listActiveResource.begin(); it != m_listActiveResource.end();)
    {
        if (it->m_mask & mask)
        {
            it->m_mask &= ~mask;
            if (it->m_mask == 0)
            {
                DeleteFolderOrZipInfoInListActiveResource(it->m_root);
                it = m_listActiveResource.erase(it);
                continue;
            }
        }
        ++it;
    }
    DropUnreferencedRoots();
    ClearCachePr(true, true, true, true);
}

bool CBaseResourcesManager::IsExistResourcesPack(const wchar_t* packName, const wchar_t* root, uint32_t mask)
{
    if (packName == nullptr || root == nullptr)
    {
        return false;
    }
    Guard guard(&m_mutex);
    return IsExistResourcesPackPr(packName, root, mask);
}

bool CBaseResourcesManager::IsExistResourcesPack(const char* packName, const char* root, uint32_t mask)
{
    if (packName == nullptr || root == nullptr)
    {
        return false;
    }
    Guard guard(&m_mutex);
    return IsExistResourcesPackPr(FromNarrow(packName), FromNarrow(root), mask);
}

bool CBaseResourcesManager::IsExistResourcesPackPr(const std::wstring& packName, const std::wstring& root,
                                                   uint32_t mask)
{
    if (packName.empty() || mask == 0)
    {
        return false;
    }
    Guard guard(&m_mutex);
    std::wstring normalizedRoot = NormalizeResourcePath(root);
    std::wstring packPath = ResolvePackPath(packName, false);
    if (packPath.empty())
    {
        return false;
    }
    uint32_t remaining = mask;
    for (const SActiveNode& node : m_listActiveResource)
    {
        if (node.m_root->IsPack() && node.m_root->m_zip->m_packPath == packPath &&
            detail::EqualsIgnoringCase(node.m_root->m_zip->m_root, normalizedRoot))
        {
            remaining &= ~node.m_mask;
            if (remaining == 0)
            {
                return true;
            }
        }
    }
    return false;
}

bool CBaseResourcesManager::SetFindLocalizedResourcesPackPr(bool flag, const std::wstring& packName,
                                                            const std::wstring& root, bool foldersFlag)
{
    if (packName.empty())
    {
        return false;
    }
    std::wstring packPath = ResolvePackPath(packName, false);
    if (packPath.empty())
    {
        return false;
    }
    RootPtr entry = FindPackEntry(packPath, NormalizeResourcePath(root));
    if (!entry)
    {
        return false;
    }
    (foldersFlag ? entry->m_findFoldersLocalized : entry->m_findLocalized) = flag;
    return true;
}

bool CBaseResourcesManager::GetFindLocalizedResourcesPackPr(const std::wstring& packName, const std::wstring& root,
                                                            bool foldersFlag)
{
    if (packName.empty())
    {
        return false;
    }
    std::wstring packPath = ResolvePackPath(packName, false);
    if (packPath.empty())
    {
        return false;
    }
    RootPtr entry = FindPackEntry(packPath, NormalizeResourcePath(root));
    if (!entry)
    {
        return false;
    }
    return foldersFlag ? entry->m_findFoldersLocalized : entry->m_findLocalized;
}

#define QOR_PACK_FLAG_OPERATIONS(Set, Get, foldersFlag)                                                                \
    bool CBaseResourcesManager::Set(bool flag, const wchar_t* packName, const wchar_t* root)                           \
    {                                                                                                                  \
        if (packName == nullptr || root == nullptr)                                                                    \
        {                                                                                                              \
            return false;                                                                                              \
        }                                                                                                              \
        Guard guard(&m_mutex);                                                                                         \
        return SetFindLocalizedResourcesPackPr(flag, packName, root, foldersFlag);                                     \
    }                                                                                                                  \
    bool CBaseResourcesManager::Set(bool flag, const char* packName, const char* root)                                 \
    {                                                                                                                  \
        if (packName == nullptr || root == nullptr)                                                                    \
        {                                                                                                              \
            return false;                                                                                              \
        }                                                                                                              \
        Guard guard(&m_mutex);                                                                                         \
        return SetFindLocalizedResourcesPackPr(flag, FromNarrow(packName), FromNarrow(root), foldersFlag);             \
    }                                                                                                                  \
    bool CBaseResourcesManager::Get(const wchar_t* packName, const wchar_t* root)                                      \
    {                                                                                                                  \
        if (packName == nullptr || root == nullptr)                                                                    \
        {                                                                                                              \
            return false;                                                                                              \
        }                                                                                                              \
        Guard guard(&m_mutex);                                                                                         \
        return GetFindLocalizedResourcesPackPr(packName, root, foldersFlag);                                           \
    }                                                                                                                  \
    bool CBaseResourcesManager::Get(const char* packName, const char* root)                                            \
    {                                                                                                                  \
        if (packName == nullptr || root == nullptr)                                                                    \
        {                                                                                                              \
            return false;                                                                                              \
        }                                                                                                              \
        Guard guard(&m_mutex);                                                                                         \
        return GetFindLocalizedResourcesPackPr(FromNarrow(packName), FromNarrow(root), foldersFlag);                   \
    }

QOR_PACK_FLAG_OPERATIONS(SetFindLocalizedResourcesPack, GetFindLocalizedResourcesPack, false)
QOR_PACK_FLAG_OPERATIONS(SetFindFoldersLocalizedResourcesPack, GetFindFoldersLocalizedResourcesPack, true)
#undef QOR_PACK_FLAG_OPERATIONS

QOR_FRAME_CODE void CBaseResourcesManager::UpdateCacheFiles()
{
    if (!m_bMayHoldPacks.load())
    {
        return;
    }
    Guard guard(&m_mutex);
    bool packs = false;
    for (const RootPtr& entry : m_listFolderOrZip)
    {
        if (entry->m_zip)
        {
            packs = true;
            entry->m_zip->UpdateCacheFiles();
        }
    }
    m_bMayHoldPacks.store(packs);
}

} // namespace qorfile
