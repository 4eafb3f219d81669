// Resolving names into files and folders, and the handles the lookups return.
#include <algorithm>

#include "core/DebugLog.h"
#include "core/PathHelpers.h"
#include "core/TextConvert.h"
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
// Counts lookups, so that an element listed in several pairs of the find list is tried once per lookup.
int32_t g_LookupCounter = 0;
constexpr int32_t kMaxLookupCounter = 1000000;

const wchar_t* const kLookupSourceFile = L"Engine\\ResourcesManager\\Source\\BaseResourcesManager";

void ReportInvalid(const wchar_t* message, int line)
{
    qorcore::LockDebugLog("");
    qorcore::InitError("", L"%ls", message);
    qorcore::ErrorAddFileAndLine("", kLookupSourceFile, line);
    qorcore::AddDebugError("");
    qorcore::UnlockDebugLog("");
}
} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Public lookups

bool CBaseResourcesManager::IsExistResource(const wchar_t* name, uint32_t mask, bool packs)
{
    Guard guard(&m_mutex);
    return IsExistResourcePr(FromWide(name), false, mask, packs);
}

bool CBaseResourcesManager::IsExistResource(const char* name, uint32_t mask, bool packs)
{
    Guard guard(&m_mutex);
    return IsExistResourcePr(FromNarrow(name), false, mask, packs);
}

void* CBaseResourcesManager::GetResource(const wchar_t* name, uint32_t mask, bool packs)
{
    Guard guard(&m_mutex);
    return GetResourcePr(FromWide(name), false, mask, packs);
}

void* CBaseResourcesManager::GetResource(const char* name, uint32_t mask, bool packs)
{
    Guard guard(&m_mutex);
    return GetResourcePr(FromNarrow(name), false, mask, packs);
}

bool CBaseResourcesManager::IsExistFolderResource(const wchar_t* name, uint32_t mask, bool packs)
{
    Guard guard(&m_mutex);
    return IsExistResourcePr(FromWide(name), true, mask, packs);
}

bool CBaseResourcesManager::IsExistFolderResource(const char* name, uint32_t mask, bool packs)
{
    Guard guard(&m_mutex);
    return IsExistResourcePr(FromNarrow(name), true, mask, packs);
}

void* CBaseResourcesManager::GetFolderResource(const wchar_t* name, uint32_t mask, bool packs)
{
    Guard guard(&m_mutex);
    return GetResourcePr(FromWide(name), true, mask, packs);
}

void* CBaseResourcesManager::GetFolderResource(const char* name, uint32_t mask, bool packs)
{
    Guard guard(&m_mutex);
    return GetResourcePr(FromNarrow(name), true, mask, packs);
}

bool CBaseResourcesManager::IsExistResourcePr(const std::wstring& name, bool folder, uint32_t mask, bool packs)
{
    return static_cast<bool>(FindResourcePr(name, folder, mask, packs));
}

void* CBaseResourcesManager::GetResourcePr(const std::wstring& name, bool folder, uint32_t mask, bool packs)
{
    RequestPtr request = FindResourcePr(name, folder, mask, packs);
    return request ? CreateResourceFromRequest(request) : nullptr;
}

CBaseResourcesManager::RequestPtr CBaseResourcesManager::FindResourcePr(const std::wstring& name, bool folder,
                                                                        uint32_t mask, bool packs)
{
    if (name.empty())
    {
        return nullptr;
    }
    std::wstring normalized = NormalizeResourcePath(name);
    for (const RequestPtr& entry : m_vRequestCache)
    {
        if ((entry->m_mask & mask) == 0)
        {
            continue;
        }
        if (!packs && (!entry->m_root || entry->m_root->IsPack() || entry->m_member))
        {
            continue;
        }
        if (entry->m_name == normalized && entry->m_folder == folder)
        {
            return entry;
        }
    }
    return FindResourceNormalizePathPr(name, normalized, folder, mask, packs);
}

CBaseResourcesManager::RequestPtr CBaseResourcesManager::FindResourceNormalizePathPr(const std::wstring& name,
                                                                                     const std::wstring& normalized,
                                                                                     bool folder, uint32_t mask,
                                                                                     bool packs)
{
    if (qorcore::IsAbsolutePath(normalized.c_str()))
    {
        if (packs)
        {
            // The pack with the longest mount point that the name lies in.
            RootPtr best;
            size_t bestLength = 0;
            for (const SActiveNode& node : m_listActiveResource)
            {
                if (!node.m_root->IsPack())
                {
                    continue;
                }
                const std::wstring& mount = node.m_root->m_zip->m_mountPoint;
                if (detail::StartsWith(normalized, mount) && (!best || mount.size() > bestLength))
                {
                    best = node.m_root;
                    bestLength = mount.size();
                }
            }
            if (best)
            {
                std::wstring rest = normalized.substr(bestLength);
                if (folder)
                {
                    if (best->m_zip->IsExistFolder(rest))
                    {
                        return AddRequestToCache(normalized, normalized, RESOURCE_ALL, true, best);
                    }
                }
                else if (auto member = best->m_zip->GetFileInfo(rest))
                {
                    return AddRequestToCache(normalized, normalized, RESOURCE_ALL, best, member, -1);
                }
            }
        }
        bool exists = folder ? detail::DiskFolderExists(normalized) : detail::DiskFileExists(normalized);
        if (exists)
        {
            return AddRequestToCache(normalized, normalized, RESOURCE_ALL, folder);
        }
        return nullptr;
    }

    if (mask == 0)
    {
        return nullptr;
    }
    if (++g_LookupCounter > kMaxLookupCounter)
    {
        g_LookupCounter = 0;
        for (SFindPair& pair : m_listFindElements)
        {
            pair.m_element->m_stamp = -1;
        }
    }
    if (m_listFindElements.empty())
    {
        if (m_listFolderOrZip.empty())
        {
            return nullptr;
        }
        RebuildListFindElements();
    }

    m_folderListings.Refresh();
    for (SFindPair& pair : m_listFindElements)
    {
        if ((pair.m_mask & mask) == 0)
        {
            continue;
        }
        SFolderOrZipResourceAndSubFolder& element = *pair.m_element;
        if (element.m_stamp == g_LookupCounter)
        {
            continue;
        }
        element.m_stamp = g_LookupCounter;
        const RootPtr& root = element.m_root;
        if (root->IsPack())
        {
            if (!packs)
            {
                continue;
            }
            std::wstring inPack = element.m_subFolder ? detail::Join(*element.m_subFolder, normalized) : normalized;
            std::wstring fullPath = detail::Join(root->m_zip->m_mountPoint, element.m_subFolder ? inPack : name);
            if (folder)
            {
                if (root->m_zip->IsExistFolder(inPack))
                {
                    return AddRequestToCache(normalized, fullPath, mask, true, root);
                }
            }
            else if (auto member = root->m_zip->GetFileInfo(inPack))
            {
                return AddRequestToCache(normalized, fullPath, mask, root, member, -1);
            }
            continue;
        }
        // Most folders tried do not hold the name: their listings answer without a file check.
        const auto listed = m_folderListings.Find(
            root->m_folderPath, element.m_subFolder ? detail::Join(*element.m_subFolder, normalized) : normalized,
            folder);
        if (listed == detail::CFolderListingCache::EAnswer::Missing)
        {
            continue;
        }
        std::wstring candidate = element.m_subFolder
                                     ? detail::Join(root->m_folderPath, *element.m_subFolder, normalized)
                                     : detail::Join(root->m_folderPath, normalized);
        bool exists = listed == detail::CFolderListingCache::EAnswer::Found ||
                      (folder ? detail::DiskFolderExists(candidate) : detail::DiskFileExists(candidate));
        if (exists)
        {
            return AddRequestToCache(normalized, candidate, mask, folder, root);
        }
    }

    if (folder)
    {
        return nullptr;
    }
    // The localised files: registered names found in a language folder.
    size_t slash = normalized.rfind(L'\\');
    std::wstring key = slash == std::wstring::npos ? normalized : normalized.substr(slash + 1);
    for (STypeGroup& group : m_listTypePathLocalized)
    {
        if ((group.m_mask & mask) == 0)
        {
            continue;
        }
        auto found = group.m_files.find(key);
        if (found == group.m_files.end())
        {
            continue;
        }
        const std::shared_ptr<SLocalizedResource>& record = found->second;
        if (record->m_rebuild)
        {
            RebuildFullPathLocalizedResource(record);
        }
        if (record->m_fullPath.empty() || !detail::EndsWith(record->m_fullPath, normalized))
        {
            return nullptr;
        }
        return AddRequestToCache(normalized, record->m_fullPath, mask, record->m_root, record->m_member, 1);
    }
    return nullptr;
}

bool CBaseResourcesManager::FindListedSpelling(const std::string& osPath, std::string& onDisk,
                                               std::vector<std::string>& clashes)
{
    Guard guard(&m_mutex);
    return m_folderListings.Spelling(osPath, onDisk, clashes);
}

bool CBaseResourcesManager::ListedFolderExists(const RootPtr& root, const std::wstring& relative)
{
    switch (m_folderListings.Find(root->m_folderPath, relative, true))
    {
        case detail::CFolderListingCache::EAnswer::Found:
            return true;
        case detail::CFolderListingCache::EAnswer::Missing:
            return false;
        case detail::CFolderListingCache::EAnswer::AskDisk:
            break;
    }
    return detail::DiskFolderExists(detail::Join(root->m_folderPath, relative));
}

void CBaseResourcesManager::RebuildListFindElements()
{
    m_folderListings.Refresh();
    std::list<SFindPair> old;
    old.swap(m_listFindElements);
    for (const SActiveNode& node : m_listActiveResource)
    {
        const RootPtr& root = node.m_root;
        for (const SSubFolderNode& sub : m_listSubFolders)
        {
            if ((sub.m_mask & node.m_mask) == 0)
            {
                continue;
            }
            std::shared_ptr<SFolderOrZipResourceAndSubFolder> element;
            for (const SFindPair& pair : m_listFindElements)
            {
                if (pair.m_element->m_root == root && pair.m_element->m_subFolder == sub.m_name)
                {
                    element = pair.m_element;
                    break;
                }
            }
            if (!element)
            {
                element = std::make_shared<SFolderOrZipResourceAndSubFolder>();
                element->m_root = root;
                element->m_subFolder = sub.m_name;
            }
            bool exists =
                root->IsPack() ? root->m_zip->IsExistFolder(*sub.m_name) : ListedFolderExists(root, *sub.m_name);
            if (exists)
            {
                m_listFindElements.push_back(SFindPair{node.m_mask & sub.m_mask, element});
            }
        }
        auto element = std::make_shared<SFolderOrZipResourceAndSubFolder>();
        element->m_root = root;
        if (root->IsPack() || detail::DiskFolderExists(root->m_folderPath))
        {
            m_listFindElements.push_back(SFindPair{node.m_mask, element});
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Requests and handles

CBaseResourcesManager::RequestPtr CBaseResourcesManager::AddRequestToCache(const std::wstring& name,
                                                                           const std::wstring& fullPath, uint32_t mask,
                                                                           const RootPtr& root,
                                                                           const std::shared_ptr<CZipFileInfo>& member,
                                                                           int32_t localized)
{
    auto request = std::make_shared<STempRequestResource>();
    request->m_name = name;
    request->m_fullPath = fullPath;
    request->m_mask = mask;
    request->m_root = root;
    request->m_member = member;
    request->m_folder = false;
    request->m_localized = localized;
    if (m_vRequestCache.size() >= m_nMaxRequestCache && !m_vRequestCache.empty())
    {
        m_vRequestCache.erase(m_vRequestCache.begin());
    }
    m_vRequestCache.push_back(request);
    return request;
}

CBaseResourcesManager::RequestPtr CBaseResourcesManager::AddRequestToCache(const std::wstring& name,
                                                                           const std::wstring& fullPath, uint32_t mask,
                                                                           bool folder, const RootPtr& root)
{
    RequestPtr request = AddRequestToCache(name, fullPath, mask, root, nullptr, -1);
    request->m_folder = folder;
    return request;
}

CBaseResourcesManager::RequestPtr CBaseResourcesManager::AddRequestToCache(const std::wstring& name,
                                                                           const std::wstring& fullPath, uint32_t mask,
                                                                           bool folder)
{
    RootPtr owner;
    for (const RootPtr& root : m_listFolderOrZip)
    {
        if (!root->IsPack() && detail::StartsWith(name, root->m_folderPath))
        {
            owner = root;
            break;
        }
    }
    return AddRequestToCache(name, fullPath, mask, folder, owner);
}

CBaseResourcesManager::SResourceInfo* CBaseResourcesManager::CreateResourceFromRequest(const RequestPtr& request)
{
    auto record = std::make_unique<SResourceInfo>();
    record->m_fullPath = request->m_fullPath;
    record->m_root = request->m_root;
    record->m_member = request->m_member;
    record->m_mask = request->m_mask;
    record->m_folder = request->m_folder;
    SResourceInfo* handle = record.get();
    m_listOpenResources.push_back(std::move(record));
    m_openResourceIndex[handle] = std::prev(m_listOpenResources.end());
    return handle;
}

CBaseResourcesManager::SResourceInfo* CBaseResourcesManager::ValidHandle(void* resource, const wchar_t* message,
                                                                         bool allowStale)
{
    if (resource == nullptr)
    {
        return nullptr;
    }
    auto found = m_openResourceIndex.find(resource);
    if (found == m_openResourceIndex.end() || (!allowStale && (*found->second)->m_stale))
    {
        ReportInvalid(message, __LINE__);
        return nullptr;
    }
    return found->second->get();
}

std::wstring CBaseResourcesManager::GetResourceFullPathPr(void* resource)
{
    SResourceInfo* record =
        ValidHandle(resource, L"CBaseResourcesManager::GetResourceFullPathPr. Invalid pointer resources!!!");
    return record ? record->m_fullPath : std::wstring();
}

std::wstring CBaseResourcesManager::GetResourceLocalPathPr(void* resource)
{
    SResourceInfo* record =
        ValidHandle(resource, L"CBaseResourcesManager::GetResourceLocalPathPr. Invalid pointer resources!!!");
    if (record == nullptr)
    {
        return std::wstring();
    }
    if (record->m_localPath.empty())
    {
        if (record->m_root)
        {
            size_t cut = record->m_root->IsPack() ? record->m_root->m_zip->m_mountPoint.size()
                                                  : record->m_root->m_folderPath.size();
            std::wstring local = record->m_fullPath.substr(std::min(cut, record->m_fullPath.size()));
            size_t start = local.find_first_not_of(L"\\/");
            record->m_localPath = start == std::wstring::npos ? std::wstring() : local.substr(start);
        }
        else
        {
            record->m_localPath = record->m_fullPath;
        }
    }
    return record->m_localPath;
}

uint32_t CBaseResourcesManager::GetResourcePathTypePr(void* resource)
{
    SResourceInfo* record =
        ValidHandle(resource, L"CBaseResourcesManager::GetResourcePathTypePr. Invalid pointer resources!!!");
    return record ? record->m_mask : RESOURCE_ALL;
}

bool CBaseResourcesManager::IsResourceFilePackPr(void* resource)
{
    SResourceInfo* record =
        ValidHandle(resource, L"CBaseResourcesManager::IsResourceFilePackPr. Invalid pointer resources!!!");
    return record && record->m_root && record->m_root->IsPack();
}

bool CBaseResourcesManager::IsResourceLocalizedPr(void* resource)
{
    SResourceInfo* record =
        ValidHandle(resource, L"CBaseResourcesManager::IsResourceLocalizedPr. Invalid pointer resources!!!");
    if (record == nullptr)
    {
        return false;
    }
    if (record->m_localized == -1)
    {
        record->m_localized = IsLocalizedResourcePr(record->m_fullPath) ? 1 : 0;
    }
    return record->m_localized == 1;
}

std::wstring CBaseResourcesManager::GetResourcePackFileZipNamePr(void* resource)
{
    SResourceInfo* record =
        ValidHandle(resource, L"CBaseResourcesManager::GetResourcePackFileZipNamePr. Invalid pointer resources!!!");
    if (record == nullptr || !record->m_root || !record->m_root->IsPack())
    {
        return std::wstring();
    }
    return record->m_root->m_zip->m_packPath;
}

std::string CBaseResourcesManager::GetResourcePackFileZipNamePrA(void* resource)
{
    SResourceInfo* record =
        ValidHandle(resource, L"CBaseResourcesManager::GetResourcePackFileZipNamePrA. Invalid pointer resources!!!");
    if (record == nullptr || !record->m_root || !record->m_root->IsPack())
    {
        return std::string();
    }
    return record->m_root->m_zip->m_packPathA;
}

bool CBaseResourcesManager::GetResourcePackFileInfoPr(void* resource, SPackFileInfo& info)
{
    info.m_filePos = unz_file_pos{};
    info.m_fileInfo = unz_file_info{};
    info.m_zipFS.reset();
    SResourceInfo* record =
        ValidHandle(resource, L"CBaseResourcesManager::GetResourcePackFileInfoPr. Invalid pointer resources!!!");
    if (record == nullptr || !record->m_root || !record->m_root->IsPack() || !record->m_member)
    {
        return false;
    }
    const std::shared_ptr<CZipFS>& zip = record->m_root->m_zip;
    info.m_outerPackPath = zip->m_outerPath;
    info.m_innerPackName = zip->m_innerName;
    info.m_filePos = record->m_member->m_pos;
    info.m_fileInfo = record->m_member->m_info;
    info.m_subZip = zip->m_subZip;
    info.m_zipFS = zip;
    return true;
}

void CBaseResourcesManager::CloseResourcePr(void* resource)
{
    if (resource == nullptr)
    {
        return;
    }
    auto found = m_openResourceIndex.find(resource);
    if (found == m_openResourceIndex.end())
    {
        ReportInvalid(L"CBaseResourcesManager::CloseResourcePr. Invalid pointer resources!!!", __LINE__);
        return;
    }
    m_listOpenResources.erase(found->second);
    m_openResourceIndex.erase(found);
}

unsigned CBaseResourcesManager::GetResourceFullPath(void* resource, wchar_t* buffer, unsigned size)
{
    Guard guard(&m_mutex);
    return detail::CopyToBuffer(GetResourceFullPathPr(resource), buffer, size);
}

unsigned CBaseResourcesManager::GetResourceFullPath(void* resource, char* buffer, unsigned size)
{
    Guard guard(&m_mutex);
    return detail::CopyToBuffer(GetResourceFullPathPr(resource), buffer, size);
}

unsigned CBaseResourcesManager::GetResourceLocalPath(void* resource, wchar_t* buffer, unsigned size)
{
    Guard guard(&m_mutex);
    return detail::CopyToBuffer(GetResourceLocalPathPr(resource), buffer, size);
}

unsigned CBaseResourcesManager::GetResourceLocalPath(void* resource, char* buffer, unsigned size)
{
    Guard guard(&m_mutex);
    return detail::CopyToBuffer(GetResourceLocalPathPr(resource), buffer, size);
}

std::wstring CBaseResourcesManager::GetResourceFullPath(void* resource)
{
    Guard guard(&m_mutex);
    return GetResourceFullPathPr(resource);
}

std::wstring CBaseResourcesManager::GetResourceLocalPath(void* resource)
{
    Guard guard(&m_mutex);
    return GetResourceLocalPathPr(resource);
}

std::wstring CBaseResourcesManager::GetResourcePackFileZipName(void* resource)
{
    Guard guard(&m_mutex);
    return GetResourcePackFileZipNamePr(resource);
}

uint32_t CBaseResourcesManager::GetResourcePathType(void* resource)
{
    Guard guard(&m_mutex);
    return GetResourcePathTypePr(resource);
}

bool CBaseResourcesManager::IsResourceFilePack(void* resource)
{
    Guard guard(&m_mutex);
    return IsResourceFilePackPr(resource);
}

bool CBaseResourcesManager::IsResourceLocalized(void* resource)
{
    Guard guard(&m_mutex);
    return IsResourceLocalizedPr(resource);
}

unsigned CBaseResourcesManager::GetResourcePackFileZipName(void* resource, wchar_t* buffer, unsigned size)
{
    Guard guard(&m_mutex);
    return detail::CopyToBuffer(GetResourcePackFileZipNamePr(resource), buffer, size);
}

unsigned CBaseResourcesManager::GetResourcePackFileZipName(void* resource, char* buffer, unsigned size)
{
    Guard guard(&m_mutex);
    return detail::CopyToBuffer(GetResourcePackFileZipNamePrA(resource), buffer, size);
}

bool CBaseResourcesManager::GetResourcePackFileInfo(void* resource, SPackFileInfo& info)
{
    Guard guard(&m_mutex);
    return GetResourcePackFileInfoPr(resource, info);
}

void CBaseResourcesManager::CloseResource(void* resource)
{
    Guard guard(&m_mutex);
    CloseResourcePr(resource);
}

} // namespace qorfile
