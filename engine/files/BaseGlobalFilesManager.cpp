#include "files/BaseGlobalFilesManager.h"

#include <atomic>
#include <cerrno>
#include <mutex>

#include "core/DebugLog.h"
#include "core/SystemError.h"
#include "core/TextConvert.h"
#include "files/CacheFilesOpenWriteToBuffer.h"
#include "files/FileLogScope.h"
#include "files/ResourceAccess.h"

namespace qorfile
{

namespace
{
const wchar_t* const kSourceFile = L"Engine\\FileSystem\\Source\\BaseGlobalFilesManager";

void ReportUnsupported(const wchar_t* name, int line)
{
    qorcore::LockDebugLog("");
    qorcore::InitError("", L"CBaseResourceFile::OpenPr. File - %ls. Unsupported open mode. ", name ? name : L"");
    qorcore::ErrorAddFileAndLine("", kSourceFile, line);
    qorcore::AddDebugError("");
    qorcore::UnlockDebugLog("");
}

void ReportUnsupported(const char* name, int line)
{
    qorcore::LockDebugLog("");
    qorcore::InitErrorA("", "CBaseResourceFile::OpenPr. File - %s. Unsupported open mode. ", name ? name : "");
    qorcore::ErrorAddFileAndLineA("", "Engine\\FileSystem\\Source\\BaseGlobalFilesManager", line);
    qorcore::AddDebugErrorA("");
    qorcore::UnlockDebugLog("");
}

// The lines the unsupported-mode report names, one for each reporting operation.
constexpr int kLineOpenWithResource = 143;
constexpr int kLineOpenWithResourceType = 232;
constexpr int kLineOpenNarrow = 285;
constexpr int kLineOpenWide = 353;
constexpr int kLineOpenTypeNarrow = 457;
constexpr int kLineOpenTypeWide = 561;

int OpenLine(bool withType, const wchar_t*)
{
    return withType ? kLineOpenTypeWide : kLineOpenWide;
}

int OpenLine(bool withType, const char*)
{
    return withType ? kLineOpenTypeNarrow : kLineOpenNarrow;
}

std::wstring WideName(const wchar_t* name)
{
    return name != nullptr ? name : L"";
}

std::wstring WideName(const char* name)
{
    return qorcore::Utf8ToWideString(name != nullptr ? name : "");
}

// A file there to read that the system refuses to open (too many open files, no rights, a read error) is reported
// with the system's reason, as a warning before the caller's own report ("Invalid mesh file"), which cannot tell it
// from a damaged file. A file that is not there is the caller's to report, and a failed write is reported where it
// is written.
void ReportRefusedRead(const std::wstring& name, unsigned mode, int error)
{
    if ((mode & FILE_OPEN_WRITE) != 0 || error == 0 || error == ENOENT || error == ENOTDIR)
    {
        return;
    }
    QOR_LOG_WARNING("", L"CBaseGlobalFilesManager::Open. The file cannot be opened (%ls) - %ls",
                    qorcore::SystemErrorTextW(error).c_str(), name.c_str());
}

// Opens through `open`, the caller's errno kept when it succeeds. When it fails, a refused read is reported after
// the lookup's scope ends (so that the report reaches the log file too), and errno is the open's reason.
template <typename Open, typename Name>
std::shared_ptr<CBaseFile> OpenReported(Open open, Name name, unsigned mode,
                                        std::unique_ptr<qorcore::CLockWriteFileLog>& scope)
{
    const int callersError = errno;
    errno = 0;
    std::shared_ptr<CBaseFile> file = open();
    const int error = errno;
    errno = callersError;
    if (!file)
    {
        scope.reset();
        ReportRefusedRead(name(), mode, error);
        errno = error;
    }
    return file;
}
} // namespace

CBaseGlobalFilesManager::CBaseGlobalFilesManager()
{
    qorcore::LockGuard<qorcore::CMutex> guard(&m_lock);
    RegisterCreater(std::make_shared<CCreaterStreamFile>(), true);
    RegisterCreater(std::make_shared<CCreaterFileReadableFromBufferT<CCreaterStreamFile>>(), false);
    RegisterCreater(std::make_shared<CCreaterFileWritableToBufferT<CCreaterStreamFile>>(), false);
    RegisterCreater(std::make_shared<CCreaterZipFile>(), true);
    RegisterCreater(std::make_shared<CCreaterFileReadableFromBufferT<CCreaterZipFile>>(), false);
}

CBaseGlobalFilesManager::~CBaseGlobalFilesManager()
{
    qorcore::LockGuard<qorcore::CMutex> guard(&m_lock);
    m_creaters.clear();
    m_baseCreaters.clear();
    // A buffered writer still open writes its content out now.
    for (FilePtr& file : m_openFiles)
    {
        if (file)
        {
            file->Close();
        }
    }
    m_openFiles.clear();
}

void CBaseGlobalFilesManager::RegisterCreater(const std::shared_ptr<CBaseCreaterFile>& creater, bool baseKind)
{
    qorcore::LockGuard<qorcore::CMutex> guard(&m_lock);
    m_creaters.push_front(creater);
    if (baseKind)
    {
        m_baseCreaters.push_front(creater);
    }
}

size_t CBaseGlobalFilesManager::GetCountOpenFiles()
{
    qorcore::LockGuard<qorcore::CMutex> guard(&m_lock);
    return m_openFiles.size();
}

template <typename X>
std::shared_ptr<CBaseCreaterFile> CBaseGlobalFilesManager::ChooseCreater(bool withType, unsigned type, X x,
                                                                         unsigned mode)
{
    if (!withType)
    {
        for (const auto& creater : m_baseCreaters)
        {
            if (creater->IsSupported(x, mode))
            {
                return creater;
            }
        }
        return nullptr;
    }
    if (type & ~FILE_TYPE_VARIANT_MASK)
    {
        for (const auto& creater : m_creaters)
        {
            if (creater->GetTypeFile() == type && creater->IsSupported(x, mode))
            {
                return creater;
            }
        }
        return nullptr;
    }
    for (const auto& base : m_baseCreaters)
    {
        if (!base->IsSupported(x, mode))
        {
            continue;
        }
        if (type == (base->GetTypeFile() & FILE_TYPE_VARIANT_MASK))
        {
            return base;
        }
        const unsigned wanted = type | base->GetTypeFile();
        for (const auto& creater : m_creaters)
        {
            if (creater->GetTypeFile() == wanted && creater->IsSupported(x, mode))
            {
                return creater;
            }
        }
    }
    return nullptr;
}

#define QOR_CREATE_FILE(withType, type, x, mode)                                                                       \
    do                                                                                                                 \
    {                                                                                                                  \
        auto creater = ChooseCreater(withType, type, x, mode);                                                         \
        return creater ? creater->Create() : FilePtr();                                                                \
    } while (0)

CBaseGlobalFilesManager::FilePtr CBaseGlobalFilesManager::CreateFilePr(unsigned type, void* resource, unsigned mode)
{
    QOR_CREATE_FILE(true, type, resource, mode);
}

CBaseGlobalFilesManager::FilePtr CBaseGlobalFilesManager::CreateFilePr(void* resource, unsigned mode)
{
    QOR_CREATE_FILE(false, 0, resource, mode);
}

CBaseGlobalFilesManager::FilePtr CBaseGlobalFilesManager::CreateFilePr(unsigned type, const wchar_t* name,
                                                                       unsigned mode)
{
    QOR_CREATE_FILE(true, type, name, mode);
}

CBaseGlobalFilesManager::FilePtr CBaseGlobalFilesManager::CreateFilePr(unsigned type, const char* name, unsigned mode)
{
    QOR_CREATE_FILE(true, type, name, mode);
}

CBaseGlobalFilesManager::FilePtr CBaseGlobalFilesManager::CreateFilePr(const wchar_t* name, unsigned mode)
{
    QOR_CREATE_FILE(false, 0, name, mode);
}

CBaseGlobalFilesManager::FilePtr CBaseGlobalFilesManager::CreateFilePr(const char* name, unsigned mode)
{
    QOR_CREATE_FILE(false, 0, name, mode);
}
#undef QOR_CREATE_FILE

template <typename Ch>
CBaseGlobalFilesManager::FilePtr CBaseGlobalFilesManager::OpenByName(bool withType, unsigned type, const Ch* name,
                                                                     unsigned mode, int line)
{
    FilePtr file = withType ? CreateFilePr(type, name, mode) : CreateFilePr(name, mode);
    if (!file)
    {
        ReportUnsupported(name, line);
        return FilePtr();
    }
    if (!file->Open(name, mode))
    {
        file->Close();
        return FilePtr();
    }
    return file;
}

CBaseGlobalFilesManager::FilePtr CBaseGlobalFilesManager::OpenByResource(bool withType, unsigned type, void* resource,
                                                                         unsigned mode, int line)
{
    FilePtr file = withType ? CreateFilePr(type, resource, mode) : CreateFilePr(resource, mode);
    if (!file)
    {
        std::wstring fullPath = resources::GetResourceFullPath(resource);
        ReportUnsupported(fullPath.c_str(), line);
        return FilePtr();
    }
    if (!file->OpenWithResource(resource, mode))
    {
        file->Close();
        return FilePtr();
    }
    return file;
}

CBaseGlobalFilesManager::FilePtr CBaseGlobalFilesManager::OpenPr(unsigned type, const wchar_t* name, unsigned mode)
{
    return OpenByName(true, type, name, mode, OpenLine(true, name));
}

CBaseGlobalFilesManager::FilePtr CBaseGlobalFilesManager::OpenPr(unsigned type, const char* name, unsigned mode)
{
    return OpenByName(true, type, name, mode, OpenLine(true, name));
}

CBaseGlobalFilesManager::FilePtr CBaseGlobalFilesManager::OpenPr(const wchar_t* name, unsigned mode)
{
    return OpenByName(false, 0, name, mode, OpenLine(false, name));
}

CBaseGlobalFilesManager::FilePtr CBaseGlobalFilesManager::OpenPr(const char* name, unsigned mode)
{
    return OpenByName(false, 0, name, mode, OpenLine(false, name));
}

CBaseGlobalFilesManager::FilePtr CBaseGlobalFilesManager::OpenWithResourcePr(unsigned type, void* resource,
                                                                             unsigned mode)
{
    return OpenByResource(true, type, resource, mode, kLineOpenWithResourceType);
}

CBaseGlobalFilesManager::FilePtr CBaseGlobalFilesManager::OpenWithResourcePr(void* resource, unsigned mode)
{
    return OpenByResource(false, 0, resource, mode, kLineOpenWithResource);
}

unsigned CBaseGlobalFilesManager::GetTypeFileOpenWithResourcePr(unsigned type, void* resource, unsigned mode)
{
    auto creater = ChooseCreater(true, type, resource, mode);
    return creater ? creater->GetTypeFile() : 0;
}

unsigned CBaseGlobalFilesManager::GetTypeFileOpenWithResourcePr(void* resource, unsigned mode)
{
    auto creater = ChooseCreater(false, 0, resource, mode);
    return creater ? creater->GetTypeFile() : 0;
}

void CBaseGlobalFilesManager::AddFileToListOpenFilesPr(const FilePtr& file)
{
    for (auto it = m_openFiles.begin(); it != m_openFiles.end();)
    {
        if (*it == file)
        {
            return;
        }
        // Closed files that only the list still holds are dropped on the way.
        if (!*it || (it->use_count() == 1 && !(*it)->IsOpen()))
        {
            it = m_openFiles.erase(it);
        }
        else
        {
            ++it;
        }
    }
    m_openFiles.push_back(file);
}

void CBaseGlobalFilesManager::DelFileFromListOpenFilesPr(const FilePtr& file)
{
    for (auto it = m_openFiles.begin(); it != m_openFiles.end(); ++it)
    {
        if (*it == file)
        {
            m_openFiles.erase(it);
            return;
        }
    }
}

int CBaseGlobalFilesManager::ClosePr(FilePtr& file, bool)
{
    if (!file)
    {
        return 0;
    }
    DelFileFromListOpenFilesPr(file);
    int result = file->Close();
    file.reset();
    return result;
}

template <typename Ch>
CBaseGlobalFilesManager::FilePtr CBaseGlobalFilesManager::OpenNamed(bool withType, unsigned type, const Ch* name,
                                                                    unsigned mode, unsigned long typeMask)
{
    qorcore::LockGuard<qorcore::CMutex> guard(&m_lock);
    auto scope = MakeFileLogScope(mode);
    FilePtr file;
    void* resource = resources::ManagerExists() ? resources::GetResource(name, typeMask, true) : nullptr;
    if (resource != nullptr)
    {
        // A name the resources manager knows is not tried as a disk path.
        file = OpenReported(
            [&] { return withType ? OpenWithResourcePr(type, resource, mode) : OpenWithResourcePr(resource, mode); },
            [&] { return WideName(name); }, mode, scope);
        resources::CloseResource(resource);
    }
    else
    {
        file = OpenReported([&] { return withType ? OpenPr(type, name, mode) : OpenPr(name, mode); },
                            [&] { return WideName(name); }, mode, scope);
    }
    if (file)
    {
        AddFileToListOpenFilesPr(file);
    }
    return file;
}

CBaseGlobalFilesManager::FilePtr CBaseGlobalFilesManager::Open(unsigned type, const wchar_t* name, unsigned mode,
                                                               unsigned long typeMask)
{
    return OpenNamed(true, type, name, mode, typeMask);
}

CBaseGlobalFilesManager::FilePtr CBaseGlobalFilesManager::Open(unsigned type, const char* name, unsigned mode,
                                                               unsigned long typeMask)
{
    return OpenNamed(true, type, name, mode, typeMask);
}

CBaseGlobalFilesManager::FilePtr CBaseGlobalFilesManager::Open(const wchar_t* name, unsigned mode,
                                                               unsigned long typeMask)
{
    return OpenNamed(false, 0, name, mode, typeMask);
}

CBaseGlobalFilesManager::FilePtr CBaseGlobalFilesManager::Open(const char* name, unsigned mode, unsigned long typeMask)
{
    return OpenNamed(false, 0, name, mode, typeMask);
}

CBaseGlobalFilesManager::FilePtr CBaseGlobalFilesManager::OpenWithResource(unsigned type, void* resource, unsigned mode)
{
    qorcore::LockGuard<qorcore::CMutex> guard(&m_lock);
    auto scope = MakeFileLogScope(mode);
    FilePtr file = OpenReported([&] { return OpenWithResourcePr(type, resource, mode); },
                                [&] { return resources::GetResourceFullPath(resource); }, mode, scope);
    if (file)
    {
        AddFileToListOpenFilesPr(file);
    }
    return file;
}

CBaseGlobalFilesManager::FilePtr CBaseGlobalFilesManager::OpenWithResource(void* resource, unsigned mode)
{
    qorcore::LockGuard<qorcore::CMutex> guard(&m_lock);
    auto scope = MakeFileLogScope(mode);
    FilePtr file = OpenReported([&] { return OpenWithResourcePr(resource, mode); },
                                [&] { return resources::GetResourceFullPath(resource); }, mode, scope);
    if (file)
    {
        AddFileToListOpenFilesPr(file);
    }
    return file;
}

template <typename Ch>
unsigned CBaseGlobalFilesManager::TypeOfNamed(bool withType, unsigned type, const Ch* name, unsigned mode,
                                              unsigned long typeMask)
{
    qorcore::LockGuard<qorcore::CMutex> guard(&m_lock);
    qorcore::CLockWriteFileLog scope;
    void* resource = resources::GetResource(name, typeMask, true);
    if (resource == nullptr)
    {
        return 0;
    }
    unsigned result =
        withType ? GetTypeFileOpenWithResourcePr(type, resource, mode) : GetTypeFileOpenWithResourcePr(resource, mode);
    resources::CloseResource(resource);
    return result;
}

unsigned CBaseGlobalFilesManager::GetTypeFileOpen(unsigned type, const wchar_t* name, unsigned mode,
                                                  unsigned long typeMask)
{
    return TypeOfNamed(true, type, name, mode, typeMask);
}

unsigned CBaseGlobalFilesManager::GetTypeFileOpen(unsigned type, const char* name, unsigned mode,
                                                  unsigned long typeMask)
{
    return TypeOfNamed(true, type, name, mode, typeMask);
}

unsigned CBaseGlobalFilesManager::GetTypeFileOpen(const wchar_t* name, unsigned mode, unsigned long typeMask)
{
    return TypeOfNamed(false, 0, name, mode, typeMask);
}

unsigned CBaseGlobalFilesManager::GetTypeFileOpen(const char* name, unsigned mode, unsigned long typeMask)
{
    return TypeOfNamed(false, 0, name, mode, typeMask);
}

unsigned CBaseGlobalFilesManager::GetTypeFileOpenWithResource(unsigned type, void* resource, unsigned mode)
{
    qorcore::LockGuard<qorcore::CMutex> guard(&m_lock);
    qorcore::CLockWriteFileLog scope;
    return GetTypeFileOpenWithResourcePr(type, resource, mode);
}

unsigned CBaseGlobalFilesManager::GetTypeFileOpenWithResource(void* resource, unsigned mode)
{
    qorcore::LockGuard<qorcore::CMutex> guard(&m_lock);
    qorcore::CLockWriteFileLog scope;
    return GetTypeFileOpenWithResourcePr(resource, mode);
}

int CBaseGlobalFilesManager::Close(FilePtr& file, bool flag)
{
    qorcore::LockGuard<qorcore::CMutex> guard(&m_lock);
    return ClosePr(file, flag);
}

void CBaseGlobalFilesManager::ClearListCreaters()
{
    qorcore::LockGuard<qorcore::CMutex> guard(&m_lock);
    m_creaters.clear();
    m_baseCreaters.clear();
}

namespace
{
std::atomic<CBaseGlobalFilesManager*> g_FilesManager{nullptr};
std::atomic<CCacheFilesOpenWriteToBuffer*> g_WriteCache{nullptr};
// One lock per singleton: disk writes reach the write cache's accessor while file locks are held, so its
// creation must not wait on anything the files manager's creation holds.
std::mutex g_FilesManagerLock;
std::mutex g_WriteCacheLock;
} // namespace

CBaseGlobalFilesManager* CGlobalFilesManagerGetInstance()
{
    CBaseGlobalFilesManager* manager = g_FilesManager.load();
    if (manager == nullptr)
    {
        std::lock_guard<std::mutex> lock(g_FilesManagerLock);
        manager = g_FilesManager.load();
        if (manager == nullptr)
        {
            manager = new CBaseGlobalFilesManager();
            g_FilesManager.store(manager);
        }
    }
    return manager;
}

CBaseGlobalFilesManager* CGlobalFilesManagerGetInstance2()
{
    return CGlobalFilesManagerGetInstance();
}

void GlobalFilesManagerDestroy()
{
    CBaseGlobalFilesManager* manager = g_FilesManager.exchange(nullptr);
    delete manager;
}

CCacheFilesOpenWriteToBuffer* CGlobalCacheFilesOpenWriteToBufferGetInstance()
{
    CCacheFilesOpenWriteToBuffer* cache = g_WriteCache.load();
    if (cache == nullptr)
    {
        std::lock_guard<std::mutex> lock(g_WriteCacheLock);
        cache = g_WriteCache.load();
        if (cache == nullptr)
        {
            cache = new CCacheFilesOpenWriteToBuffer();
            g_WriteCache.store(cache);
        }
    }
    return cache;
}

CCacheFilesOpenWriteToBuffer* CGlobalCacheFilesOpenWriteToBufferGetInstance2()
{
    return CGlobalCacheFilesOpenWriteToBufferGetInstance();
}

void GlobalCacheFilesOpenWriteToBufferDestroy()
{
    // The cache writes out what it holds while it is destroyed, and those writes still report to it.
    CCacheFilesOpenWriteToBuffer* cache = g_WriteCache.load();
    delete cache;
    g_WriteCache.store(nullptr);
}

} // namespace qorfile
