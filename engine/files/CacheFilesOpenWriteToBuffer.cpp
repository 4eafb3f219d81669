#include "files/CacheFilesOpenWriteToBuffer.h"

#include "core/DebugLog.h"
#include "core/TextConvert.h"
#include "files/BaseGlobalFilesManager.h"
#include "files/FileLogScope.h"
#include "files/ResourceAccess.h"
#include "files/WritableFileBuffer.h"

namespace qorfile
{

using Guard = qorcore::LockGuard<qorcore::CMutex>;

namespace
{
// The type code a file opened by name gets: a name is always a disk stream, possibly in a buffered form.
unsigned NameFileType(unsigned type)
{
    return (type & ~FILE_TYPE_VARIANT_MASK) ? type : (type | FILE_TYPE_STREAM);
}

std::wstring ToWideForBuffer(const wchar_t* text)
{
    return text ? std::wstring(text) : std::wstring();
}

std::wstring ToWideForBuffer(const char* text)
{
    return qorcore::Utf8ToWideString(text);
}

uint32_t SubtractToZero(uint32_t value, uint32_t amount)
{
    return value > amount ? value - amount : 0;
}
} // namespace

CCacheFilesOpenWriteToBuffer::CCacheFilesOpenWriteToBuffer() = default;

CCacheFilesOpenWriteToBuffer::~CCacheFilesOpenWriteToBuffer()
{
    ClearCache(false);
}

size_t CCacheFilesOpenWriteToBuffer::GetCountDelayed()
{
    Guard guard(&m_mutex);
    return m_delayed.size();
}

size_t CCacheFilesOpenWriteToBuffer::GetCountManaged()
{
    Guard guard(&m_mutex);
    return m_managed.size();
}

void CCacheFilesOpenWriteToBuffer::SetEnabledManagment(bool on)
{
    if (on && !m_enabledManagment)
    {
        Guard guard(&m_statsMutex);
        m_timer.ZeroTimer();
        m_periodElapsed = 0.0f;
        m_unloadElapsed = 0.0f;
        m_pendingSize = 0;
        m_pendingCount = 0;
    }
    m_enabledManagment = on;
}

void CCacheFilesOpenWriteToBuffer::SetTimePeriod(float seconds)
{
    Guard guard(&m_mutex);
    m_timePeriod = seconds;
}

void CCacheFilesOpenWriteToBuffer::SetTimeUnloadCache(float seconds)
{
    Guard guard(&m_mutex);
    m_timeUnloadCache = seconds;
}

void CCacheFilesOpenWriteToBuffer::SetMaxCountWriteFilesPerTime(unsigned count)
{
    Guard guard(&m_mutex);
    m_maxCountPerTime = count;
}

void CCacheFilesOpenWriteToBuffer::SetMaxMBSizeWriteFilesPerTime(float megabytes)
{
    Guard guard(&m_mutex);
    float kilobytes = megabytes * 1024.0f;
    uint32_t whole = kilobytes > 0.0f ? static_cast<uint32_t>(kilobytes) : 0;
    m_maxSizePerTime = whole * 1024u;
}

float CCacheFilesOpenWriteToBuffer::GetMaxMBSizeWriteFilesPerTime()
{
    return static_cast<float>(m_maxSizePerTime / 1024u) * (1.0f / 1024.0f);
}

bool CCacheFilesOpenWriteToBuffer::IsValidOpenModePr(unsigned mode)
{
    if (mode & FILE_OPEN_READ)
    {
        return false;
    }
    return (mode & (FILE_OPEN_WRITE | FILE_OPEN_UPDATE)) != 0;
}

void CCacheFilesOpenWriteToBuffer::WriteOut(SInfoCacheFile& info)
{
    if (info.m_file)
    {
        CGlobalFilesManagerGetInstance()->Close(info.m_file, false);
    }
    info.m_file.reset();
}

void CCacheFilesOpenWriteToBuffer::Fold()
{
    Guard guard(&m_statsMutex);
    m_countPerTime += m_pendingCount;
    m_sizePerTime += m_pendingSize;
    m_pendingCount = 0;
    m_pendingSize = 0;
}

void CCacheFilesOpenWriteToBuffer::WriteOverdue()
{
    const double now = m_holdClock.GetAbsoluteTime();
    for (std::list<InfoPtr>* list : {&m_delayed, &m_managed})
    {
        for (auto it = list->begin(); it != list->end();)
        {
            SInfoCacheFile& info = **it;
            if (info.m_isClosed && info.m_file && now - info.m_closedAt > kMaxHoldSeconds)
            {
                WriteOut(info);
                it = list->erase(it);
            }
            else
            {
                ++it;
            }
        }
    }
}

CCacheFilesOpenWriteToBuffer::FilePtr
CCacheFilesOpenWriteToBuffer::GetFileFromCachePr(unsigned type, const wchar_t* fullName, unsigned mode)
{
    const bool append = (mode & FILE_OPEN_WRITE) && (mode & FILE_OPEN_APPEND);
    const unsigned ignored = FILE_OPEN_WRITE | FILE_OPEN_APPEND;
    for (std::list<InfoPtr>* list : {&m_managed, &m_delayed})
    {
        for (auto it = list->begin(); it != list->end();)
        {
            SInfoCacheFile& info = **it;
            if (!info.m_file)
            {
                it = list->erase(it);
                continue;
            }
            if (info.m_file->IsCommit())
            {
                WriteOut(info);
                it = list->erase(it);
                continue;
            }
            if (info.m_isClosed && info.m_file->HasFullName(fullName) &&
                info.m_file->GetType() == type &&
                (info.m_file->GetOpenMode() & ~ignored) == (mode & ~ignored))
            {
                if (!append)
                {
                    if (auto* buffer = dynamic_cast<CWritableFileBuffer*>(info.m_file.get()))
                    {
                        buffer->Clear();
                    }
                }
                info.m_isClosed = false;
                info.m_openTime = 10.0f;
                return info.m_file;
            }
            ++it;
        }
    }
    return FilePtr();
}

CCacheFilesOpenWriteToBuffer::FilePtr
CCacheFilesOpenWriteToBuffer::OpenFileWithResourcePr(unsigned type, void* resource, unsigned mode)
{
    CBaseGlobalFilesManager* manager = CGlobalFilesManagerGetInstance();
    unsigned fileType = manager->GetTypeFileOpenWithResource(type, resource, mode);
    std::wstring fullPath = resources::GetResourceFullPath(resource);
    if (FilePtr cached = GetFileFromCachePr(fileType, fullPath.c_str(), mode))
    {
        return cached;
    }
    return manager->OpenWithResource(type, resource, mode);
}

CCacheFilesOpenWriteToBuffer::FilePtr CCacheFilesOpenWriteToBuffer::OpenFileWithResourcePr(void* resource,
                                                                                           unsigned mode)
{
    CBaseGlobalFilesManager* manager = CGlobalFilesManagerGetInstance();
    unsigned fileType = manager->GetTypeFileOpenWithResource(resource, mode);
    std::wstring fullPath = resources::GetResourceFullPath(resource);
    if (FilePtr cached = GetFileFromCachePr(fileType, fullPath.c_str(), mode))
    {
        return cached;
    }
    return manager->OpenWithResource(resource, mode);
}

// Names the resources manager does not know (files not on disk yet, or no manager): the cache is searched by the
// name as given, since that is the full name such a file gets.
CCacheFilesOpenWriteToBuffer::FilePtr CCacheFilesOpenWriteToBuffer::OpenFilePr(unsigned type, const wchar_t* path,
                                                                               unsigned mode)
{
    if (FilePtr cached = GetFileFromCachePr(NameFileType(type), path, mode))
    {
        return cached;
    }
    return CGlobalFilesManagerGetInstance()->Open(type, path, mode, RESOURCE_TYPE_ALL);
}

CCacheFilesOpenWriteToBuffer::FilePtr CCacheFilesOpenWriteToBuffer::OpenFilePr(unsigned type, const char* path,
                                                                               unsigned mode)
{
    std::wstring wide = qorcore::Utf8ToWideString(path);
    if (FilePtr cached = GetFileFromCachePr(NameFileType(type), wide.c_str(), mode))
    {
        return cached;
    }
    return CGlobalFilesManagerGetInstance()->Open(type, path, mode, RESOURCE_TYPE_ALL);
}

CCacheFilesOpenWriteToBuffer::FilePtr CCacheFilesOpenWriteToBuffer::OpenFilePr(const wchar_t* path, unsigned mode)
{
    if (FilePtr cached = GetFileFromCachePr(FILE_TYPE_STREAM, path, mode))
    {
        return cached;
    }
    return CGlobalFilesManagerGetInstance()->Open(path, mode, RESOURCE_TYPE_ALL);
}

CCacheFilesOpenWriteToBuffer::FilePtr CCacheFilesOpenWriteToBuffer::OpenFilePr(const char* path, unsigned mode)
{
    std::wstring wide = qorcore::Utf8ToWideString(path);
    if (FilePtr cached = GetFileFromCachePr(FILE_TYPE_STREAM, wide.c_str(), mode))
    {
        return cached;
    }
    return CGlobalFilesManagerGetInstance()->Open(path, mode, RESOURCE_TYPE_ALL);
}

template <typename Ch>
CCacheFilesOpenWriteToBuffer::FilePtr CCacheFilesOpenWriteToBuffer::OpenNamed(bool withType, unsigned type,
                                                                              const Ch* path, unsigned mode,
                                                                              unsigned long typeMask)
{
    // A null name is no name: nothing is found, and no cached name is compared with it.
    if (path == nullptr || !IsValidOpenModePr(mode))
    {
        return FilePtr();
    }
    Guard guard(&m_mutex);
    WriteOverdue();
    auto scope = MakeFileLogScope(mode);
    void* resource = resources::GetResource(path, typeMask, true);
    if (resource != nullptr)
    {
        FilePtr file = withType ? OpenFileWithResourcePr(type, resource, mode) : OpenFileWithResourcePr(resource, mode);
        resources::CloseResource(resource);
        return file;
    }
    return withType ? OpenFilePr(type, path, mode) : OpenFilePr(path, mode);
}

CCacheFilesOpenWriteToBuffer::FilePtr CCacheFilesOpenWriteToBuffer::OpenFile(unsigned type, const wchar_t* path,
                                                                             unsigned mode, unsigned long typeMask)
{
    return OpenNamed(true, type, path, mode, typeMask);
}

CCacheFilesOpenWriteToBuffer::FilePtr CCacheFilesOpenWriteToBuffer::OpenFile(unsigned type, const char* path,
                                                                             unsigned mode, unsigned long typeMask)
{
    return OpenNamed(true, type, path, mode, typeMask);
}

CCacheFilesOpenWriteToBuffer::FilePtr CCacheFilesOpenWriteToBuffer::OpenFile(const wchar_t* path, unsigned mode,
                                                                             unsigned long typeMask)
{
    return OpenNamed(false, 0, path, mode, typeMask);
}

CCacheFilesOpenWriteToBuffer::FilePtr CCacheFilesOpenWriteToBuffer::OpenFile(const char* path, unsigned mode,
                                                                             unsigned long typeMask)
{
    return OpenNamed(false, 0, path, mode, typeMask);
}

CCacheFilesOpenWriteToBuffer::FilePtr CCacheFilesOpenWriteToBuffer::OpenResource(bool withType, unsigned type,
                                                                                 void* resource, unsigned mode)
{
    if (resource == nullptr || !IsValidOpenModePr(mode))
    {
        return FilePtr();
    }
    Guard guard(&m_mutex);
    WriteOverdue();
    auto scope = MakeFileLogScope(mode);
    return withType ? OpenFileWithResourcePr(type, resource, mode) : OpenFileWithResourcePr(resource, mode);
}

CCacheFilesOpenWriteToBuffer::FilePtr CCacheFilesOpenWriteToBuffer::OpenFileWithResource(unsigned type, void* resource,
                                                                                         unsigned mode)
{
    return OpenResource(true, type, resource, mode);
}

CCacheFilesOpenWriteToBuffer::FilePtr CCacheFilesOpenWriteToBuffer::OpenFileWithResource(void* resource, unsigned mode)
{
    return OpenResource(false, 0, resource, mode);
}

int CCacheFilesOpenWriteToBuffer::CloseFilePr(FilePtr& file, bool flag, float delay)
{
    if (!file)
    {
        return 0;
    }
    const double now = m_holdClock.GetAbsoluteTime();
    for (const InfoPtr& info : m_delayed)
    {
        if (info->m_file == file)
        {
            if (delay < info->m_delay)
            {
                info->m_delay = delay;
            }
            if (flag)
            {
                info->m_flag = true;
            }
            info->m_isClosed = true;
            info->m_openTime = 0.0f;
            info->m_closedAt = now;
            return 0;
        }
    }
    for (const InfoPtr& info : m_managed)
    {
        if (info->m_file == file)
        {
            info->m_isClosed = true;
            info->m_openTime = 0.0f;
            info->m_closedAt = now;
            return 0;
        }
    }
    auto info = std::make_shared<SInfoCacheFile>();
    info->m_file = file;
    info->m_flag = flag;
    info->m_delay = delay;
    info->m_isClosed = true;
    info->m_openTime = 0.0f;
    info->m_closedAt = now;
    m_delayed.push_back(info);
    return 0;
}

int CCacheFilesOpenWriteToBuffer::CloseFile(FilePtr& file, bool flag, float delay)
{
    if (!file)
    {
        return 0;
    }
    Guard guard(&m_mutex);
    CloseFilePr(file, flag, delay);
    WriteOverdue();
    return 0;
}

int CCacheFilesOpenWriteToBuffer::EraseFileResourceFromCachePr(void* resource)
{
    WriteOutByName(resources::GetResourceFullPath(resource));
    return 0;
}

void CCacheFilesOpenWriteToBuffer::WriteOutByName(const std::wstring& fullName)
{
    for (std::list<InfoPtr>* list : {&m_delayed, &m_managed})
    {
        for (auto it = list->begin(); it != list->end();)
        {
            SInfoCacheFile& info = **it;
            if (!info.m_file || info.m_file->HasFullName(fullName))
            {
                WriteOut(info);
                it = list->erase(it);
            }
            else
            {
                ++it;
            }
        }
    }
}

template <typename Ch> int CCacheFilesOpenWriteToBuffer::EraseNamed(const Ch* path)
{
    if (path == nullptr)
    {
        return 0;
    }
    Guard guard(&m_mutex);
    void* resource = resources::GetResource(path, RESOURCE_TYPE_ALL, true);
    if (resource != nullptr)
    {
        EraseFileResourceFromCachePr(resource);
        resources::CloseResource(resource);
        return 0;
    }
    // A name no root holds: the files waiting under that very name.
    WriteOutByName(ToWideForBuffer(path));
    return 0;
}

int CCacheFilesOpenWriteToBuffer::EraseFileFromCache(const wchar_t* path)
{
    return EraseNamed(path);
}

int CCacheFilesOpenWriteToBuffer::EraseFileFromCache(const char* path)
{
    return EraseNamed(path);
}

int CCacheFilesOpenWriteToBuffer::EraseFileResourceFromCache(void* resource)
{
    Guard guard(&m_mutex);
    return EraseFileResourceFromCachePr(resource);
}

void CCacheFilesOpenWriteToBuffer::AddWriteInfo(unsigned size, unsigned count)
{
    Guard guard(&m_statsMutex);
    m_pendingSize += size;
    m_pendingCount += count;
}

void CCacheFilesOpenWriteToBuffer::Update()
{
    Guard guard(&m_mutex);
    const float dt = static_cast<float>(m_timer.GetElapsedTime());

    for (auto it = m_delayed.begin(); it != m_delayed.end();)
    {
        SInfoCacheFile& info = **it;
        if (!info.m_file)
        {
            it = m_delayed.erase(it);
            continue;
        }
        if (!info.m_isClosed)
        {
            info.m_openTime -= dt;
            if (info.m_openTime < 0.0f)
            {
                // Kept open by its user too long: the cache forgets it, the user keeps it.
                it = m_delayed.erase(it);
                continue;
            }
            ++it;
            continue;
        }
        info.m_delay -= dt;
        if (info.m_delay < 0.0f)
        {
            info.m_delay = 0.0f;
            if (!m_enabledManagment || info.m_flag)
            {
                WriteOut(info);
                it = m_delayed.erase(it);
                continue;
            }
            m_managed.push_back(*it);
            it = m_delayed.erase(it);
            continue;
        }
        ++it;
    }

    for (auto it = m_managed.begin(); it != m_managed.end();)
    {
        SInfoCacheFile& info = **it;
        if (!info.m_file)
        {
            it = m_managed.erase(it);
            continue;
        }
        if (!info.m_isClosed)
        {
            info.m_openTime -= dt;
            if (info.m_openTime < 0.0f)
            {
                it = m_managed.erase(it);
                continue;
            }
        }
        ++it;
    }

    Fold();

    if (!m_enabledManagment)
    {
        for (auto it = m_managed.begin(); it != m_managed.end();)
        {
            if ((*it)->m_isClosed)
            {
                WriteOut(**it);
                it = m_managed.erase(it);
                Fold();
            }
            else
            {
                ++it;
            }
        }
        m_countPerTime = 0;
        m_sizePerTime = 0;
    }
    else
    {
        m_periodElapsed += dt;
        m_unloadElapsed += dt;
        if (m_unloadElapsed > m_timeUnloadCache)
        {
            for (auto it = m_managed.begin(); it != m_managed.end();)
            {
                if (m_maxSizePerTime == 0 || m_sizePerTime >= m_maxSizePerTime || m_maxCountPerTime == 0 ||
                    m_countPerTime >= m_maxCountPerTime)
                {
                    break;
                }
                if ((*it)->m_isClosed)
                {
                    WriteOut(**it);
                    it = m_managed.erase(it);
                    Fold();
                }
                else
                {
                    ++it;
                }
            }
            m_unloadElapsed = 0.0f;
        }
        if (m_periodElapsed > m_timePeriod)
        {
            m_periodElapsed = 0.0f;
            Fold();
            m_countPerTime = SubtractToZero(m_countPerTime, m_maxCountPerTime);
            m_sizePerTime = SubtractToZero(m_sizePerTime, m_maxSizePerTime);
        }
    }
    WriteOverdue();
}

void CCacheFilesOpenWriteToBuffer::ClearCache(bool resetCounters)
{
    Guard guard(&m_mutex);
    for (std::list<InfoPtr>* list : {&m_delayed, &m_managed})
    {
        for (const InfoPtr& info : *list)
        {
            if (info->m_isClosed)
            {
                WriteOut(*info);
            }
            info->m_file.reset();
        }
        list->clear();
    }
    if (resetCounters)
    {
        m_countPerTime = 0;
        m_sizePerTime = 0;
    }
}

} // namespace qorfile
