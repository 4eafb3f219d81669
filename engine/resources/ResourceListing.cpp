// Directory listings merged across roots, and the manager's info logs.
#include <dirent.h>

#include <algorithm>

#include "core/DebugLog.h"
#include "core/Format.h"
#include "core/PathHelpers.h"
#include "core/TextCase.h"
#include "core/TextConvert.h"
#include "resources/BaseResourcesManager.h"
#include "resources/ResourcesManagerCommon.h"
#include "resources/ZipResourcesManager.h"

namespace qorfile
{

using detail::FromNarrow;
using detail::FromWide;
using detail::Guard;

struct CBaseResourcesManager::SFileList
{
    struct SEntry
    {
        bool m_isFile;
        std::wstring m_name;
    };
    std::vector<SEntry> m_entries;
    size_t m_cursor = 0;

    // A name found in several roots is listed once, from the first root that had it.
    void Add(bool isFile, const std::wstring& name)
    {
        for (const SEntry& entry : m_entries)
        {
            if (entry.m_isFile == isFile && entry.m_name == name)
            {
                return;
            }
        }
        m_entries.push_back(SEntry{isFile, name});
    }
};

namespace
{
constexpr uint32_t kListFiles = 1;
constexpr uint32_t kListFolders = 2;

// Disk names match a pattern without regard to letter case, as the original file system compares them.
bool MatchDiskName(const std::wstring& pattern, const std::wstring& name)
{
    return MatchWildcard(qorcore::FoldCase(pattern), qorcore::FoldCase(name));
}

// The entries of one disk folder, in the order the file system returns them.
void ListDiskFolder(CBaseResourcesManager::SFileList& list, const std::wstring& folder, const std::wstring& pattern,
                    uint32_t flags)
{
    const std::wstring usedPattern = pattern.empty() ? std::wstring(L"*.*") : pattern;
    std::string osFolder = ToOsPath(folder.empty() ? std::wstring(L".") : folder);
    DIR* handle = opendir(osFolder.c_str());
    if (handle == nullptr)
    {
        return;
    }
    while (struct dirent* entry = readdir(handle))
    {
        std::string name(entry->d_name);
        if (name == "." || name == "..")
        {
            continue;
        }
        bool isFolder = OsIsDirectory(osFolder + "/" + name);
        if ((isFolder && !(flags & kListFolders)) || (!isFolder && !(flags & kListFiles)))
        {
            continue;
        }
        std::wstring wide = qorcore::Utf8ToWideString(name);
        if (MatchDiskName(usedPattern, wide))
        {
            list.Add(!isFolder, wide);
        }
    }
    closedir(handle);
}

const wchar_t* const kSourceFile = L"Engine\\ResourcesManager\\Source\\BaseResourcesManager";

void WriteInfoLines(const std::vector<std::wstring>& lines)
{
    for (const std::wstring& line : lines)
    {
        qorcore::LockDebugLog("");
        qorcore::InitError("", L"%ls", line.c_str());
        qorcore::ErrorAddFileAndLine("", kSourceFile, 0);
        qorcore::AddDebugInfo("");
        qorcore::UnlockDebugLog("");
    }
}

std::wstring TypeText(uint32_t mask)
{
    if (mask == RESOURCE_ALL)
    {
        return L"AllDir";
    }
    std::wstring text;
    const std::pair<uint32_t, const wchar_t*> names[] = {
        {RESOURCE_TEXTURE, L" Texture"}, {RESOURCE_MODEL, L" Model"}, {RESOURCE_SOUND, L" Sound"},
        {RESOURCE_VIDEO, L" Video"},     {RESOURCE_ANIM, L" Anim"},   {RESOURCE_SHADERS, L" Shaders"}};
    for (const auto& name : names)
    {
        if (mask & name.first)
        {
            text += name.second;
        }
    }
    return text;
}
} // namespace

bool CBaseResourcesManager::GetFileListDirectoryFromStoragePr(SFileList& list, const std::wstring& folder,
                                                              const std::wstring& pattern, uint32_t flags)
{
    ListDiskFolder(list, folder, pattern, flags);
    return false;
}

bool CBaseResourcesManager::GetFileListDirectoryFromZipFullPathPr(SFileList& list, const std::wstring& folder,
                                                                  const std::wstring& pattern, uint32_t flags)
{
    RootPtr pack;
    for (const RootPtr& root : m_listFolderOrZip)
    {
        if (root->IsPack() && detail::StartsWith(folder, root->m_zip->m_mountPoint))
        {
            pack = root;
            break;
        }
    }
    if (!pack)
    {
        return false;
    }
    std::wstring rest = folder.substr(pack->m_zip->m_mountPoint.size());
    if (!rest.empty() && (rest[0] == L'\\' || rest[0] == L'/'))
    {
        rest.erase(0, 1);
    }
    if (flags & kListFolders)
    {
        for (const std::wstring& name : pack->m_zip->GetFolderNames(rest, pattern))
        {
            list.Add(false, name);
        }
    }
    if (flags & kListFiles)
    {
        for (const std::wstring& name : pack->m_zip->GetFileNames(rest, pattern))
        {
            list.Add(true, name);
        }
    }
    list.m_cursor = 0;
    return true;
}

CBaseResourcesManager::SFileList* CBaseResourcesManager::GetFileListDirectoryPr(const wchar_t* folderIn,
                                                                                const std::wstring& pattern,
                                                                                uint32_t flags, bool packs,
                                                                                bool languageFoldersOnly)
{
    auto list = std::make_unique<SFileList>();
    if (folderIn == nullptr)
    {
        // This system has one file tree: its root is the only drive.
        list->Add(false, L"/");
        return list.release();
    }
    const std::wstring folder = NormalizeResourcePath(folderIn);
    if (qorcore::IsAbsolutePath(folder.c_str()))
    {
        if (!(packs && GetFileListDirectoryFromZipFullPathPr(*list, folder, pattern, flags)))
        {
            GetFileListDirectoryFromStoragePr(*list, folder, pattern, flags);
        }
        list->m_cursor = 0;
        return list.release();
    }
    for (SFindPair& pair : m_listFindElements)
    {
        pair.m_element->m_stamp = -1;
    }
    if (m_listFindElements.empty() && !m_listFolderOrZip.empty())
    {
        RebuildListFindElements();
    }
    for (SFindPair& pair : m_listFindElements)
    {
        SFolderOrZipResourceAndSubFolder& element = *pair.m_element;
        if (element.m_stamp == 0)
        {
            continue;
        }
        element.m_stamp = 0;
        if (element.m_subFolder)
        {
            continue;
        }
        const RootPtr& root = element.m_root;
        if (languageFoldersOnly && !root->m_findLocalized)
        {
            continue;
        }
        if (root->IsPack())
        {
            if (!packs)
            {
                continue;
            }
            if (flags & kListFolders)
            {
                for (const std::wstring& name : root->m_zip->GetFolderNames(folder, pattern))
                {
                    list->Add(false, name);
                }
            }
            if (flags & kListFiles)
            {
                for (const std::wstring& name : root->m_zip->GetFileNames(folder, pattern))
                {
                    list->Add(true, name);
                }
            }
            continue;
        }
        GetFileListDirectoryFromStoragePr(*list, detail::Join(root->m_folderPath, folder), pattern, flags);
    }
    list->m_cursor = 0;
    return list.release();
}

CBaseResourcesManager::SFileList* CBaseResourcesManager::GetAllLanguageFolderListDirectoryPr(bool packs)
{
    auto list = std::make_unique<SFileList>();
    for (SLocalizedFolderResources& record : m_listLocalizedFolders)
    {
        RebuildFullPathLocalizedFolderResources(record, false);
        for (const std::wstring& path : record.m_paths)
        {
            if (!(packs && GetFileListDirectoryFromZipFullPathPr(*list, path, L"*.*", kListFolders)))
            {
                GetFileListDirectoryFromStoragePr(*list, path, L"*.*", kListFolders);
            }
        }
    }
    list->m_cursor = 0;
    return list.release();
}

void* CBaseResourcesManager::GetFileListDirectory(const wchar_t* folder, const wchar_t* pattern, uint32_t flags,
                                                  bool packs)
{
    Guard guard(&m_mutex);
    return GetFileListDirectoryPr(folder, FromWide(pattern), flags, packs, false);
}

void* CBaseResourcesManager::GetFileListDirectory(const char* folder, const char* pattern, uint32_t flags, bool packs)
{
    Guard guard(&m_mutex);
    if (folder == nullptr)
    {
        return GetFileListDirectoryPr(nullptr, FromNarrow(pattern), flags, packs, false);
    }
    std::wstring wideFolder = FromNarrow(folder);
    return GetFileListDirectoryPr(wideFolder.c_str(), FromNarrow(pattern), flags, packs, false);
}

void* CBaseResourcesManager::GetLanguageFolderListDirectory(const wchar_t* folder, bool packs)
{
    Guard guard(&m_mutex);
    return GetFileListDirectoryPr(folder, L"*.*", kListFolders, packs, true);
}

void* CBaseResourcesManager::GetLanguageFolderListDirectory(const char* folder, bool packs)
{
    if (folder == nullptr)
    {
        return GetLanguageFolderListDirectory(static_cast<const wchar_t*>(nullptr), packs);
    }
    return GetLanguageFolderListDirectory(FromNarrow(folder).c_str(), packs);
}

void* CBaseResourcesManager::GetAllLanguageFolderListDirectory(bool packs)
{
    Guard guard(&m_mutex);
    return GetAllLanguageFolderListDirectoryPr(packs);
}

bool CBaseResourcesManager::FileListNext(void* listHandle, qor::CFileListObj<wchar_t>& entry)
{
    auto* list = static_cast<SFileList*>(listHandle);
    if (list == nullptr || list->m_cursor >= list->m_entries.size())
    {
        return false;
    }
    const SFileList::SEntry& next = list->m_entries[list->m_cursor++];
    entry.m_isFile = next.m_isFile;
    entry.m_name = next.m_name;
    return true;
}

bool CBaseResourcesManager::FileListNext(void* listHandle, qor::CFileListObj<char>& entry)
{
    auto* list = static_cast<SFileList*>(listHandle);
    if (list == nullptr || list->m_cursor >= list->m_entries.size())
    {
        return false;
    }
    const SFileList::SEntry& next = list->m_entries[list->m_cursor++];
    entry.m_isFile = next.m_isFile;
    char buffer[2000];
    unsigned length = qorcore::WideToUtf8(next.m_name.c_str(), buffer, sizeof(buffer));
    entry.m_name.assign(buffer, length);
    return true;
}

bool CBaseResourcesManager::FileListClose(void* listHandle)
{
    auto* list = static_cast<SFileList*>(listHandle);
    if (list == nullptr)
    {
        return false;
    }
    delete list;
    return true;
}

void CBaseResourcesManager::AddLogInfoLoadResourcesPack()
{
    std::vector<std::wstring> lines;
    {
        Guard guard(&m_mutex);
        lines.push_back(L"CBaseResourcesManager::AddLogInfoLoadResourcesPack. Beg.");
        for (const RootPtr& root : m_listFolderOrZip)
        {
            if (root->IsPack())
            {
                lines.push_back(qorcore::Format(L"Load resources pack - %ls", root->m_zip->m_packPath.c_str()));
            }
        }
        lines.push_back(L"CBaseResourcesManager::AddLogInfoLoadResourcesPack. End.");
    }
    WriteInfoLines(lines);
}

void CBaseResourcesManager::AddLogInfoFolderResources()
{
    std::vector<std::wstring> lines;
    {
        Guard guard(&m_mutex);
        lines.push_back(L"CBaseResourcesManager::AddLogInfoFolderResources. Beg.");
        for (const RootPtr& root : m_listFolderOrZip)
        {
            if (!root->IsPack())
            {
                lines.push_back(qorcore::Format(L"Load resources pack - %ls", root->m_folderPath.c_str()));
            }
        }
        lines.push_back(L"CBaseResourcesManager::AddLogInfoFolderResources. End.");
    }
    WriteInfoLines(lines);
}

void CBaseResourcesManager::AddLogInfoSubFolderResources()
{
    std::vector<std::wstring> lines;
    {
        Guard guard(&m_mutex);
        lines.push_back(L"CBaseResourcesManager::AddLogInfoSubFolderResources. Beg.");
        for (const SSubFolderNode& node : m_listSubFolders)
        {
            std::wstring line = qorcore::Format(L"SubFolder - %ls  TypePath - %ls", node.m_name->c_str(),
                                                TypeText(node.m_mask).c_str());
            if (line.size() > 499)
            {
                line.resize(499);
            }
            lines.push_back(line);
        }
        lines.push_back(L"CBaseResourcesManager::AddLogInfoSubFolderResources. End.");
    }
    WriteInfoLines(lines);
}

void CBaseResourcesManager::AddLogInfoCacheFiles()
{
    std::vector<std::wstring> lines;
    {
        Guard guard(&m_mutex);
        for (const RootPtr& root : m_listFolderOrZip)
        {
            if (!root->IsPack())
            {
                continue;
            }
            CZipFS& zip = *root->m_zip;
            int32_t countOpen = 0;
            int32_t maxSizeCache = 0;
            zip.TakePoolCounters(countOpen, maxSizeCache);
            lines.push_back(qorcore::Format(L"ZipCacheInfo. root - %ls subzip - %ls count_open = %i max_size_cache = %i",
                                            zip.m_outerPath.c_str(), zip.m_innerName.c_str(), countOpen, maxSizeCache));
        }
    }
    WriteInfoLines(lines);
}

} // namespace qorfile
