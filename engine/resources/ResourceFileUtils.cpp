#include "resources/ResourceFileUtils.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <list>
#include <vector>

#include "core/DebugLog.h"
#include "core/PathHelpers.h"
#include "files/BaseGlobalFilesManager.h"
#include "files/BaseStreamFile.h"
#include "files/CacheFilesOpenWriteToBuffer.h"
#include "files/FileShortcuts.h"
#include "files/OsPath.h"
#include "resources/BaseResourcesManager.h"

namespace qorfile
{

namespace
{
constexpr unsigned kCopyBlock = 65000;

bool IsExistingFolder(const std::wstring& path)
{
    return CGlobalResourcesManagerGetInstance()->IsExistFolderResource(path.c_str(), RESOURCE_ALL, true);
}
} // namespace

bool ResourceExists(const std::wstring& name)
{
    return CGlobalResourcesManagerGetInstance()->IsExistResource(name.c_str(), RESOURCE_ALL, true);
}

std::wstring GetResourceFullPathByName(const std::wstring& name, uint32_t typeMask)
{
    CBaseResourcesManager* manager = CGlobalResourcesManagerGetInstance();
    void* resource = manager->GetResource(name.c_str(), typeMask, true);
    if (resource == nullptr)
    {
        return std::wstring();
    }
    std::wstring path = GetResourceFullPathString(resource);
    manager->CloseResource(resource);
    return path;
}

bool IsResourceInPack(const std::wstring& name)
{
    CBaseResourcesManager* manager = CGlobalResourcesManagerGetInstance();
    void* resource = manager->GetResource(name.c_str(), RESOURCE_ALL, true);
    if (resource == nullptr)
    {
        return false;
    }
    bool inPack = manager->IsResourceFilePack(resource);
    manager->CloseResource(resource);
    return inPack;
}

bool DeleteResourceFile(const std::wstring& name)
{
    if (HasParentComponent(name))
    {
        QOR_LOG_ERROR("", L"DeleteResourceFile. Name with a \"..\" part refused - %ls", name.c_str());
        return false;
    }
    std::wstring fullPath = GetResourceFullPathByName(name, RESOURCE_ALL);
    if (fullPath.empty() || IsResourceInPack(fullPath))
    {
        return false;
    }
    // A buffered copy is written now, so that it is not written back after the deletion.
    CGlobalCacheFilesOpenWriteToBufferGetInstance()->EraseFileFromCache(fullPath.c_str());
    CGlobalResourcesManagerGetInstance()->ClearCache();
    const std::string osPath = ToOsPath(fullPath);
    // unlink refuses folders, as a lookup of a file never names one.
    return unlink(osPath.c_str()) == 0;
}

bool CreateFolderPath(const std::wstring& path)
{
    if (path.empty())
    {
        return false;
    }
    if (HasParentComponent(path))
    {
        QOR_LOG_ERROR("", L"CreateFolderPath. Path with a \"..\" part refused - %ls", path.c_str());
        return false;
    }
    std::list<std::wstring> missing;
    std::wstring current = path;
    while (!current.empty() && !IsExistingFolder(current))
    {
        missing.push_front(current);
        RemoveLastPathPart(current);
    }
    for (const std::wstring& folder : missing)
    {
        if (!IsExistingFolder(folder))
        {
            mkdir(ToOsPath(folder).c_str(), 0777);
        }
    }
    return IsExistingFolder(path);
}

void RemoveLastPathPart(std::wstring& path)
{
    TrimPathSeparators(path);
    while (!path.empty() && !qorcore::IsPathSeparator(path.back()))
    {
        path.pop_back();
    }
    TrimPathSeparators(path);
}

bool CopyDiskFile(const wchar_t* source, const wchar_t* target)
{
    if (source == nullptr || target == nullptr)
    {
        return false;
    }
    if (HasParentComponent(target))
    {
        QOR_LOG_ERROR("", L"CopyDiskFile. Target with a \"..\" part refused - %ls", target);
        return false;
    }
    CBaseGlobalFilesManager* manager = CGlobalFilesManagerGetInstance();
    std::shared_ptr<CBaseFile> in = manager->Open(source, FILE_OPEN_READ, RESOURCE_TYPE_ALL);
    if (!in)
    {
        return false;
    }
    // A source that cannot reach its end (a pack member whose data ends early) has no size to copy.
    if (in->Seek(0, 2) != 0)
    {
        manager->Close(in, false);
        return false;
    }
    const int64_t size = std::max<int64_t>(in->Tell(), 0);

    // The disk stream writes a new file beside its target and renames it into place at its close; a stream
    // dropped without a close removes that file again, so a copy that falls short never replaces the target.
    std::shared_ptr<CBaseFile> out = std::make_shared<CBaseStreamFile>();
    if (!out->Open(target, FILE_OPEN_WRITE, RESOURCE_TYPE_ALL))
    {
        manager->Close(in, false);
        return false;
    }

    int64_t copied = 0;
    if (size > 0 && in->Seek(0, 0) == 0)
    {
        std::vector<unsigned char> block(kCopyBlock);
        while (copied < size)
        {
            unsigned want = static_cast<unsigned>(std::min<int64_t>(kCopyBlock, size - copied));
            unsigned got = in->Read(block.data(), 1, want);
            if (got == 0)
            {
                break;
            }
            unsigned put = out->Write(block.data(), 1, got);
            copied += put;
            if (put != got)
            {
                break;
            }
        }
    }
    // A pack member reports at its close when its data failed the archive's check.
    const bool sourceClosed = manager->Close(in, false) == 0;
    if (copied != size || !sourceClosed)
    {
        out.reset();
        return false;
    }
    // The close reports a write that failed on its way to the disk (a full disk shows only when the stream
    // flushes).
    return manager->Close(out, false) == 0;
}

int GlobalFileCloseDirect(std::shared_ptr<CBaseFile>& file)
{
    return CGlobalFilesManagerGetInstance()->Close(file, true);
}

} // namespace qorfile
