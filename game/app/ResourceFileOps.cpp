#include "app/ResourceFileOps.h"

#include <unistd.h>

#include "core/DebugLog.h"
#include "core/PathHelpers.h"
#include "files/BaseGlobalFilesManager.h"
#include "files/CacheFilesOpenWriteToBuffer.h"
#include "files/OsPath.h"
#include "resources/BaseResourcesManager.h"

int SeekInFile(const std::shared_ptr<qorfile::CBaseFile>& file, unsigned origin, int64_t offset)
{
    if (!file)
    {
        return -1;
    }
    return file->Seek(offset, origin);
}

namespace
{
// The full path of a resource and whether it is a member of a pack, from one lookup.
struct SFoundResource
{
    std::wstring m_fullPath;
    bool m_inPack = false;
};

SFoundResource FindResource(const std::wstring& name)
{
    SFoundResource found;
    qorfile::CBaseResourcesManager* resources = qorfile::CGlobalResourcesManagerGetInstance();
    void* resource = resources->GetResource(name.c_str(), qorfile::RESOURCE_ALL, true);
    if (resource == nullptr)
    {
        return found;
    }
    found.m_fullPath = resources->GetResourceFullPath(resource);
    found.m_inPack = resources->IsResourceFilePack(resource);
    resources->CloseResource(resource);
    return found;
}
} // namespace

std::wstring GetFullResourcePath(const std::wstring& name)
{
    return FindResource(name).m_fullPath;
}

bool DeleteUserFile(const std::wstring& name)
{
    // Names come from data; one that climbs out of its folder never deletes.
    if (qorfile::HasParentComponent(name))
    {
        QOR_LOG_WARNING("", L"DeleteUserFile. Name with a \"..\" part refused - %ls", name.c_str());
        return false;
    }
    const SFoundResource found = FindResource(name);
    if (found.m_fullPath.empty() || found.m_inPack)
    {
        return false;
    }
    // A buffered copy would otherwise be written back after the deletion, and a cached lookup would still find it.
    qorfile::CGlobalCacheFilesOpenWriteToBufferGetInstance()->EraseFileFromCache(found.m_fullPath.c_str());
    qorfile::CGlobalResourcesManagerGetInstance()->ClearCache();
    const std::string osPath = qorfile::ToOsPath(found.m_fullPath);
    return unlink(osPath.c_str()) == 0;
}

std::vector<std::wstring> GetFileList(const std::wstring& folder, const std::wstring& mask)
{
    std::vector<std::wstring> files;
    qorfile::CBaseResourcesManager* resources = qorfile::CGlobalResourcesManagerGetInstance();
    void* list = resources->GetFileListDirectory(folder.c_str(), mask.c_str(), 1, true);
    if (list == nullptr)
    {
        return files;
    }
    qor::CFileListObj<wchar_t> entry;
    while (resources->FileListNext(list, entry))
    {
        files.push_back(JoinPath(folder, entry.m_name));
    }
    resources->FileListClose(list);
    return files;
}
