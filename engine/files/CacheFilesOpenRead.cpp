#include "files/CacheFilesOpenRead.h"

#include "files/FileLogScope.h"
#include "system/FrameCode.h"

#include "core/DebugLog.h"
#include "core/TextConvert.h"
#include "files/BaseGlobalFilesManager.h"
#include "files/ResourceAccess.h"

namespace qorfile
{

using Guard = qorcore::LockGuard<qorcore::CMutex>;

namespace
{
// The type code a file opened by name gets: a name is always a disk stream, possibly in a buffered form.
unsigned NameFileType(bool withType, unsigned type)
{
    if (!withType)
    {
        return FILE_TYPE_STREAM;
    }
    return (type & ~FILE_TYPE_VARIANT_MASK) ? type : (type | FILE_TYPE_STREAM);
}

std::wstring ToWide(const wchar_t* text)
{
    return text ? std::wstring(text) : std::wstring();
}

std::wstring ToWide(const char* text)
{
    return qorcore::Utf8ToWideString(text);
}
} // namespace

CCacheFilesOpenRead::CCacheFilesOpenRead(unsigned maxCount, float timeCacheFile)
    : m_maxCount(maxCount), m_timeCacheFile(timeCacheFile)
{
}

CCacheFilesOpenRead::~CCacheFilesOpenRead()
{
    ClearCache();
}

size_t CCacheFilesOpenRead::GetCountCached()
{
    Guard guard(&m_mutex);
    return m_cache.size();
}

bool CCacheFilesOpenRead::IsValidOpenModePr(unsigned mode)
{
    return (mode & (FILE_OPEN_WRITE | FILE_OPEN_UPDATE)) == 0;
}

int CCacheFilesOpenRead::CloseForGood(FilePtr& file)
{
    if (!file)
    {
        return 0;
    }
    return CGlobalFilesManagerGetInstance()->Close(file, false);
}

CCacheFilesOpenRead::FilePtr CCacheFilesOpenRead::Rewound(FilePtr file)
{
    if (file)
    {
        file->Seek(0, 0);
    }
    return file;
}

CCacheFilesOpenRead::FilePtr CCacheFilesOpenRead::GetFileFromCachePr(unsigned type, const wchar_t* fullName,
                                                                     unsigned mode)
{
    const std::wstring name = ToWide(fullName);
    for (auto it = m_cache.begin(); it != m_cache.end();)
    {
        SInfoCacheFile& info = **it;
        if (!info.m_file)
        {
            it = m_cache.erase(it);
            continue;
        }
        if (info.m_file->HasFullName(name) && info.m_file->GetType() == type && info.m_file->GetOpenMode() == mode)
        {
            FilePtr file = info.m_file;
            m_cache.erase(it);
            return file;
        }
        ++it;
    }
    return FilePtr();
}

CCacheFilesOpenRead::FilePtr CCacheFilesOpenRead::OpenFileWithResourcePr(unsigned type, void* resource, unsigned mode)
{
    CBaseGlobalFilesManager* manager = CGlobalFilesManagerGetInstance();
    unsigned fileType = manager->GetTypeFileOpenWithResource(type, resource, mode);
    std::wstring fullPath = resources::GetResourceFullPath(resource);
    if (FilePtr cached = GetFileFromCachePr(fileType, fullPath.c_str(), mode))
    {
        return Rewound(cached);
    }
    return manager->OpenWithResource(type, resource, mode);
}

CCacheFilesOpenRead::FilePtr CCacheFilesOpenRead::OpenFileWithResourcePr(void* resource, unsigned mode)
{
    CBaseGlobalFilesManager* manager = CGlobalFilesManagerGetInstance();
    unsigned fileType = manager->GetTypeFileOpenWithResource(resource, mode);
    std::wstring fullPath = resources::GetResourceFullPath(resource);
    if (FilePtr cached = GetFileFromCachePr(fileType, fullPath.c_str(), mode))
    {
        return Rewound(cached);
    }
    return manager->OpenWithResource(resource, mode);
}

template <typename Ch>
CCacheFilesOpenRead::FilePtr CCacheFilesOpenRead::OpenNamed(bool withType, unsigned type, const Ch* path, unsigned mode,
                                                            unsigned long typeMask)
{
    if (!withType && !IsValidOpenModePr(mode))
    {
        return FilePtr();
    }
    if (path == nullptr)
    {
        return FilePtr();
    }
    Guard guard(&m_mutex);
    auto scope = MakeFileLogScope(mode);
    if (!resources::ManagerExists())
    {
        // The file layer works on its own: without a resources manager a name is opened as given, and that
        // name is the full name the file gets.
        std::wstring name = ToWide(path);
        if (FilePtr cached = GetFileFromCachePr(NameFileType(withType, type), name.c_str(), mode))
        {
            return Rewound(cached);
        }
        CBaseGlobalFilesManager* manager = CGlobalFilesManagerGetInstance();
        return withType ? manager->Open(type, path, mode, typeMask) : manager->Open(path, mode, typeMask);
    }
    void* resource = resources::GetResource(path, typeMask, true);
    if (resource == nullptr)
    {
        return FilePtr();
    }
    FilePtr file = withType ? OpenFileWithResourcePr(type, resource, mode) : OpenFileWithResourcePr(resource, mode);
    resources::CloseResource(resource);
    return file;
}

CCacheFilesOpenRead::FilePtr CCacheFilesOpenRead::OpenFile(unsigned type, const wchar_t* path, unsigned mode,
                                                           unsigned long typeMask)
{
    return OpenNamed(true, type, path, mode, typeMask);
}

CCacheFilesOpenRead::FilePtr CCacheFilesOpenRead::OpenFile(unsigned type, const char* path, unsigned mode,
                                                           unsigned long typeMask)
{
    return OpenNamed(true, type, path, mode, typeMask);
}

CCacheFilesOpenRead::FilePtr CCacheFilesOpenRead::OpenFile(const wchar_t* path, unsigned mode, unsigned long typeMask)
{
    return OpenNamed(false, 0, path, mode, typeMask);
}

CCacheFilesOpenRead::FilePtr CCacheFilesOpenRead::OpenFile(const char* path, unsigned mode, unsigned long typeMask)
{
    return OpenNamed(false, 0, path, mode, typeMask);
}

CCacheFilesOpenRead::FilePtr CCacheFilesOpenRead::OpenResource(bool withType, unsigned type, void* resource,
                                                               unsigned mode)
{
    if (resource == nullptr || !IsValidOpenModePr(mode))
    {
        return FilePtr();
    }
    Guard guard(&m_mutex);
    auto scope = MakeFileLogScope(mode);
    return withType ? OpenFileWithResourcePr(type, resource, mode) : OpenFileWithResourcePr(resource, mode);
}

CCacheFilesOpenRead::FilePtr CCacheFilesOpenRead::OpenFileWithResource(unsigned type, void* resource, unsigned mode)
{
    return OpenResource(true, type, resource, mode);
}

CCacheFilesOpenRead::FilePtr CCacheFilesOpenRead::OpenFileWithResource(void* resource, unsigned mode)
{
    return OpenResource(false, 0, resource, mode);
}

int CCacheFilesOpenRead::CloseFilePr(FilePtr& file, bool flag)
{
    if (!file)
    {
        return 0;
    }
    if (m_maxCount == 0)
    {
        return CloseForGood(file);
    }

    // One entry per full name, type and mode: closing a second file of the same kind replaces the first.
    InfoPtr entry;
    const std::wstring name = file->GetFullName();
    for (auto it = m_cache.begin(); it != m_cache.end(); ++it)
    {
        SInfoCacheFile& info = **it;
        if (info.m_file == file)
        {
            entry = *it;
            m_cache.erase(it);
            break;
        }
        if (info.m_file && info.m_file->HasFullName(name) && info.m_file->GetType() == file->GetType() &&
            info.m_file->GetOpenMode() == file->GetOpenMode())
        {
            entry = *it;
            m_cache.erase(it);
            CloseForGood(entry->m_file);
            break;
        }
    }
    if (!entry)
    {
        entry = std::make_shared<SInfoCacheFile>();
    }
    entry->m_file = file;
    entry->m_flag = flag;
    entry->m_time = 0.0f;

    if (!m_cache.empty() && m_cache.size() >= m_maxCount)
    {
        InfoPtr oldest = m_cache.back();
        m_cache.pop_back();
        CloseForGood(oldest->m_file);
    }
    m_cache.push_front(entry);
    m_bMayHoldFiles.store(true);
    file.reset();
    return 0;
}

int CCacheFilesOpenRead::CloseFile(FilePtr& file, bool flag)
{
    if (!file)
    {
        return 0;
    }
    Guard guard(&m_mutex);
    return CloseFilePr(file, flag);
}

void CCacheFilesOpenRead::ClearCache()
{
    Guard guard(&m_mutex);
    for (InfoPtr& info : m_cache)
    {
        CloseForGood(info->m_file);
    }
    m_cache.clear();
}

QOR_FRAME_CODE void CCacheFilesOpenRead::Update(float seconds)
{
    if (!m_bMayHoldFiles.load())
    {
        return;
    }
    Guard guard(&m_mutex);
    for (auto it = m_cache.begin(); it != m_cache.end();)
    {
        SInfoCacheFile& info = **it;
        if (!info.m_file)
        {
            it = m_cache.erase(it);
            continue;
        }
        info.m_time += seconds;
        if (info.m_time >= m_timeCacheFile)
        {
            auto scope = MakeFileLogScope(info.m_file->GetOpenMode());
            CloseForGood(info.m_file);
            it = m_cache.erase(it);
            continue;
        }
        ++it;
    }
    m_bMayHoldFiles.store(!m_cache.empty());
}

} // namespace qorfile
