// Localised files and folders: copies of content in language folders.
#include "core/DebugLog.h"
#include "core/PathHelpers.h"
#include "resources/BaseResourcesManager.h"
#include "resources/ResourcesManagerCommon.h"
#include "resources/ZipResourcesManager.h"

namespace qorfile
{

using detail::FromNarrow;
using detail::FromWide;
using detail::Guard;

namespace
{
// The language names a folder: only letters, digits, '-' and '_' may reach a path.
bool IsLanguageToken(const std::wstring& language)
{
    for (wchar_t c : language)
    {
        bool plain =
            (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'-' || c == L'_';
        if (!plain)
        {
            return false;
        }
    }
    return true;
}

bool AcceptLanguage(const std::wstring& language)
{
    if (IsLanguageToken(language))
    {
        return true;
    }
    QOR_LOG_ERROR("", L"CBaseResourcesManager::SetTempLanguage. Invalid language name - %ls. The language stays.",
                  language.c_str());
    return false;
}
} // namespace

void CBaseResourcesManager::SetTempLanguage(const wchar_t* language)
{
    Guard guard(&m_mutex);
    std::wstring name = FromWide(language);
    if (!AcceptLanguage(name))
    {
        return;
    }
    m_sTempLanguage = name;
    ClearCachePr(true, true, true, false);
}

void CBaseResourcesManager::SetTempLanguage(const char* language)
{
    Guard guard(&m_mutex);
    std::wstring converted = FromNarrow(language);
    if (!AcceptLanguage(converted))
    {
        return;
    }
    if (!converted.empty())
    {
        m_sTempLanguage = converted;
    }
    ClearCachePr(true, true, true, false);
}

std::wstring CBaseResourcesManager::GetTempLanguage()
{
    Guard guard(&m_mutex);
    return m_sTempLanguage;
}

bool CBaseResourcesManager::SetFindLocalizedFolderResourcesPr(bool flag, const std::wstring& path, bool foldersFlag)
{
    std::wstring normalized = NormalizeResourcePath(path);
    if (!qorcore::IsAbsolutePath(normalized.c_str()))
    {
        return false;
    }
    RootPtr entry = FindFolderEntry(normalized);
    if (!entry)
    {
        return false;
    }
    (foldersFlag ? entry->m_findFoldersLocalized : entry->m_findLocalized) = flag;
    ClearCachePr(true, true, true, true);
    return true;
}

bool CBaseResourcesManager::GetFindLocalizedFolderResourcesPr(const std::wstring& path, bool foldersFlag)
{
    std::wstring normalized = NormalizeResourcePath(path);
    if (!qorcore::IsAbsolutePath(normalized.c_str()))
    {
        return false;
    }
    RootPtr entry = FindFolderEntry(normalized);
    if (!entry)
    {
        return false;
    }
    return foldersFlag ? entry->m_findFoldersLocalized : entry->m_findLocalized;
}

#define QOR_FOLDER_FLAG_OPERATIONS(Set, Get, foldersFlag)                                                              \
    bool CBaseResourcesManager::Set(bool flag, const wchar_t* path)                                                    \
    {                                                                                                                  \
        Guard guard(&m_mutex);                                                                                         \
        return SetFindLocalizedFolderResourcesPr(flag, FromWide(path), foldersFlag);                                   \
    }                                                                                                                  \
    bool CBaseResourcesManager::Set(bool flag, const char* path)                                                       \
    {                                                                                                                  \
        Guard guard(&m_mutex);                                                                                         \
        return SetFindLocalizedFolderResourcesPr(flag, FromNarrow(path), foldersFlag);                                 \
    }                                                                                                                  \
    bool CBaseResourcesManager::Get(const wchar_t* path)                                                               \
    {                                                                                                                  \
        Guard guard(&m_mutex);                                                                                         \
        return GetFindLocalizedFolderResourcesPr(FromWide(path), foldersFlag);                                         \
    }                                                                                                                  \
    bool CBaseResourcesManager::Get(const char* path)                                                                  \
    {                                                                                                                  \
        Guard guard(&m_mutex);                                                                                         \
        return GetFindLocalizedFolderResourcesPr(FromNarrow(path), foldersFlag);                                       \
    }

QOR_FOLDER_FLAG_OPERATIONS(SetFindLocalizedFolderResources, GetFindLocalizedFolderResources, false)
QOR_FOLDER_FLAG_OPERATIONS(SetFindFoldersLocalizedFolderResources, GetFindFoldersLocalizedFolderResources, true)
#undef QOR_FOLDER_FLAG_OPERATIONS

void CBaseResourcesManager::InsertLocalizedFile(const wchar_t* base, const wchar_t* subPath, const wchar_t* fileName,
                                                uint32_t mask)
{
    Guard guard(&m_mutex);
    InsertLocalizedFilePr(FromWide(base), FromWide(subPath), FromWide(fileName), mask);
}

void CBaseResourcesManager::InsertLocalizedFile(const char* base, const char* subPath, const char* fileName,
                                                uint32_t mask)
{
    Guard guard(&m_mutex);
    InsertLocalizedFilePr(FromNarrow(base), FromNarrow(subPath), FromNarrow(fileName), mask);
}

void CBaseResourcesManager::InsertLocalizedFilePr(const std::wstring& baseIn, const std::wstring& subPathIn,
                                                  const std::wstring& fileNameIn, uint32_t mask)
{
    if (mask == 0)
    {
        return;
    }
    const std::wstring base = NormalizeResourcePath(baseIn);
    const std::wstring subPath = NormalizeResourcePath(subPathIn);
    const std::wstring fileName = NormalizeResourcePath(fileNameIn);

    std::shared_ptr<SLocalizedResource> record;
    for (STypeGroup& group : m_listTypePathLocalized)
    {
        auto found = group.m_files.find(fileName);
        if (found == group.m_files.end())
        {
            continue;
        }
        if (group.m_mask == mask)
        {
            SLocalizedResource& existing = *found->second;
            existing.m_rebuild = true;
            existing.m_root.reset();
            existing.m_member.reset();
            existing.m_fullPath.clear();
            existing.m_subPath = subPath;
            existing.m_base = base;
            return;
        }
        record = found->second;
        group.m_files.erase(found);
        mask |= group.m_mask;
        break;
    }
    if (!record)
    {
        record = std::make_shared<SLocalizedResource>();
    }
    record->m_fileName = fileName;
    record->m_subPath = subPath;
    record->m_base = base;
    record->m_rebuild = true;
    record->m_root.reset();
    record->m_member.reset();
    record->m_fullPath.clear();

    GroupWithMask(mask).m_files[fileName] = record;

    bool known = false;
    for (const SLocalizedFolderResources& folder : m_listLocalizedFolders)
    {
        if (folder.m_name == base)
        {
            known = true;
            break;
        }
    }
    if (!known)
    {
        SLocalizedFolderResources folder;
        folder.m_name = base;
        m_listLocalizedFolders.push_back(folder);
    }
    ClearCachePr(true, true, true, false);
}

CBaseResourcesManager::STypeGroup& CBaseResourcesManager::GroupWithMask(uint32_t mask)
{
    for (STypeGroup& group : m_listTypePathLocalized)
    {
        if (group.m_mask == mask)
        {
            return group;
        }
    }
    m_listTypePathLocalized.push_front(STypeGroup{mask, {}});
    return m_listTypePathLocalized.front();
}

void CBaseResourcesManager::EraseLocalizedFile(const wchar_t* fileName, uint32_t mask)
{
    Guard guard(&m_mutex);
    EraseLocalizedFilePr(FromWide(fileName), mask);
}

void CBaseResourcesManager::EraseLocalizedFile(const char* fileName, uint32_t mask)
{
    Guard guard(&m_mutex);
    EraseLocalizedFilePr(FromNarrow(fileName), mask);
}

void CBaseResourcesManager::EraseLocalizedFilePr(const std::wstring& fileNameIn, uint32_t mask)
{
    if (mask == 0)
    {
        return;
    }
    const std::wstring fileName = NormalizeResourcePath(fileNameIn);
    for (auto it = m_listTypePathLocalized.begin(); it != m_listTypePathLocalized.end(); ++it)
    {
        if ((it->m_mask & mask) == 0)
        {
            continue;
        }
        auto found = it->m_files.find(fileName);
        if (found == it->m_files.end())
        {
            continue;
        }
        std::shared_ptr<SLocalizedResource> record = found->second;
        it->m_files.erase(found);
        const uint32_t remaining = it->m_mask & ~mask;
        if (it->m_files.empty())
        {
            m_listTypePathLocalized.erase(it);
        }
        if (remaining != 0)
        {
            GroupWithMask(remaining).m_files[fileName] = record;
        }
        else
        {
            m_listLocalizedFolders.remove_if([&](const SLocalizedFolderResources& folder)
                                             { return folder.m_name == record->m_base; });
        }
        break;
    }
    ClearCachePr(true, true, true, false);
}

void CBaseResourcesManager::ClearLocalizedFiles(uint32_t mask)
{
    Guard guard(&m_mutex);
    ClearLocalizedFilesPr(mask);
}

void CBaseResourcesManager::ClearLocalizedFilesPr(uint32_t mask)
{
    if (mask == 0)
    {
        return;
    }
    std::list<STypeGroup> rebuilt;
    for (STypeGroup& group : m_listTypePathLocalized)
    {
        if ((group.m_mask & mask) == 0)
        {
            rebuilt.push_back(std::move(group));
            continue;
        }
        const uint32_t remaining = group.m_mask & ~mask;
        if (remaining == 0)
        {
            continue;
        }
        STypeGroup* target = nullptr;
        for (STypeGroup& candidate : rebuilt)
        {
            if (candidate.m_mask == remaining)
            {
                target = &candidate;
                break;
            }
        }
        if (target != nullptr)
        {
            target->m_files.insert(group.m_files.begin(), group.m_files.end());
        }
        else
        {
            rebuilt.push_back(STypeGroup{remaining, std::move(group.m_files)});
        }
    }
    m_listTypePathLocalized.swap(rebuilt);

    m_listLocalizedFolders.clear();
    for (const STypeGroup& group : m_listTypePathLocalized)
    {
        for (const auto& entry : group.m_files)
        {
            const std::wstring& base = entry.second->m_base;
            bool known = false;
            for (const SLocalizedFolderResources& folder : m_listLocalizedFolders)
            {
                if (folder.m_name == base)
                {
                    known = true;
                    break;
                }
            }
            if (!known)
            {
                SLocalizedFolderResources folder;
                folder.m_name = base;
                m_listLocalizedFolders.push_back(folder);
            }
        }
    }
    ClearCachePr(true, true, true, false);
}

void CBaseResourcesManager::RebuildFullPathLocalizedResource(const std::shared_ptr<SLocalizedResource>& record)
{
    record->m_rebuild = false;
    const std::wstring relative = detail::Join(record->m_base, m_sTempLanguage, record->m_subPath, record->m_fileName);
    record->m_fullPath.clear();
    record->m_member.reset();
    record->m_root.reset();
    for (const RootPtr& root : m_listFolderOrZip)
    {
        if (root->IsPack())
        {
            if (auto member = root->m_zip->GetFileInfo(relative))
            {
                record->m_root = root;
                record->m_member = member;
                record->m_fullPath = detail::Join(root->m_zip->m_mountPoint, relative);
                return;
            }
            continue;
        }
        std::wstring candidate = detail::Join(root->m_folderPath, relative);
        if (detail::DiskFileExists(candidate))
        {
            record->m_root = root;
            record->m_fullPath = candidate;
            return;
        }
    }
}

void CBaseResourcesManager::RebuildFullPathLocalizedFolderResources(SLocalizedFolderResources& record,
                                                                    bool withLanguage)
{
    record.m_rebuild = !withLanguage;
    record.m_paths.clear();
    const std::wstring relative = withLanguage ? detail::Join(record.m_name, m_sTempLanguage) : record.m_name;
    for (const RootPtr& root : m_listFolderOrZip)
    {
        if (!(withLanguage ? root->m_findLocalized : root->m_findFoldersLocalized))
        {
            continue;
        }
        if (root->IsPack())
        {
            if (root->m_zip->IsExistFolder(relative))
            {
                record.m_paths.push_back(detail::Join(root->m_zip->m_mountPoint, relative));
            }
            continue;
        }
        std::wstring candidate = detail::Join(root->m_folderPath, relative);
        if (detail::DiskFolderExists(candidate))
        {
            record.m_paths.push_back(candidate);
        }
    }
}

bool CBaseResourcesManager::IsLocalizedResourcePr(const std::wstring& path)
{
    size_t slash = path.find_last_of(L"\\/");
    const std::wstring key = slash == std::wstring::npos ? path : path.substr(slash + 1);
    for (STypeGroup& group : m_listTypePathLocalized)
    {
        auto found = group.m_files.find(key);
        if (found == group.m_files.end())
        {
            continue;
        }
        if (found->second->m_rebuild)
        {
            RebuildFullPathLocalizedResource(found->second);
        }
        if (found->second->m_fullPath == path)
        {
            return true;
        }
    }
    return false;
}

bool CBaseResourcesManager::IsLocalizedFolderPr(const std::wstring& path)
{
    for (SLocalizedFolderResources& folder : m_listLocalizedFolders)
    {
        if (folder.m_rebuild)
        {
            RebuildFullPathLocalizedFolderResources(folder, true);
        }
        for (const std::wstring& candidate : folder.m_paths)
        {
            if (detail::StartsWith(path, candidate))
            {
                return true;
            }
        }
    }
    return false;
}

bool CBaseResourcesManager::IsLocalizedResource(const wchar_t* name)
{
    Guard guard(&m_mutex);
    std::wstring text = FromWide(name);
    if (qorcore::IsAbsolutePath(text.c_str()))
    {
        return IsLocalizedResourcePr(text);
    }
    void* handle = GetResourcePr(text, false, RESOURCE_ALL, true);
    if (handle == nullptr)
    {
        return false;
    }
    bool localized = IsResourceLocalizedPr(handle);
    CloseResourcePr(handle);
    return localized;
}

bool CBaseResourcesManager::IsLocalizedResource(const char* name)
{
    return IsLocalizedResource(FromNarrow(name).c_str());
}

bool CBaseResourcesManager::IsLocalizedFolder(const wchar_t* name)
{
    Guard guard(&m_mutex);
    std::wstring text = FromWide(name);
    if (qorcore::IsAbsolutePath(text.c_str()))
    {
        return IsLocalizedFolderPr(text);
    }
    void* handle = GetResourcePr(text, true, RESOURCE_ALL, true);
    if (handle == nullptr)
    {
        return false;
    }
    bool localized = IsLocalizedFolderPr(GetResourceFullPathPr(handle));
    CloseResourcePr(handle);
    return localized;
}

bool CBaseResourcesManager::IsLocalizedFolder(const char* name)
{
    return IsLocalizedFolder(FromNarrow(name).c_str());
}

void CBaseResourcesManager::DeleteFolderOrZipInfoInListTypePathLocalized(const RootPtr& root)
{
    for (STypeGroup& group : m_listTypePathLocalized)
    {
        for (auto& entry : group.m_files)
        {
            SLocalizedResource& record = *entry.second;
            if (record.m_root == root)
            {
                record.m_rebuild = true;
                record.m_root.reset();
                record.m_member.reset();
                record.m_fullPath.clear();
            }
        }
    }
}

} // namespace qorfile
