#include "files/BaseFile.h"
#include "files/FileLogScope.h"

#include <memory>

#include "core/DebugLog.h"
#include "core/TextConvert.h"
#include "files/ResourceAccess.h"

namespace qorfile
{

namespace
{
constexpr unsigned kNameBuffer = 2000;

template <typename Ch>
bool OpenByLookup(CBaseFile& file, const Ch* path, unsigned mode, unsigned long typeMask,
                  bool (CBaseFile::*openAsGiven)(const Ch*, unsigned))
{
    if (!resources::ManagerExists())
    {
        return (file.*openAsGiven)(path, mode);
    }
    auto scope = MakeFileLogScope(mode);
    void* resource = resources::GetResource(path, typeMask, true);
    if (resource != nullptr)
    {
        bool result = file.OpenWithResource(resource, mode);
        resources::CloseResource(resource);
        return result;
    }
    scope.reset();
    return (file.*openAsGiven)(path, mode);
}
} // namespace

CBaseFile::CBaseFile() = default;

CBaseFile::~CBaseFile() = default;

bool CBaseFile::Open(const wchar_t* path, unsigned mode, unsigned long typeMask)
{
    qorcore::LockGuard<qorcore::CMutex> guard(&m_lock);
    return OpenByLookup<wchar_t>(*this, path, mode, typeMask, &CBaseFile::Open);
}

bool CBaseFile::Open(const char* path, unsigned mode, unsigned long typeMask)
{
    qorcore::LockGuard<qorcore::CMutex> guard(&m_lock);
    return OpenByLookup<char>(*this, path, mode, typeMask, &CBaseFile::Open);
}

bool CBaseFile::Open(const wchar_t* path, unsigned mode)
{
    qorcore::LockGuard<qorcore::CMutex> guard(&m_lock);
    return OpenPr(path, mode);
}

bool CBaseFile::Open(const char* path, unsigned mode)
{
    qorcore::LockGuard<qorcore::CMutex> guard(&m_lock);
    return OpenPr(path, mode);
}

bool CBaseFile::OpenWithResource(void* resource, unsigned mode)
{
    qorcore::LockGuard<qorcore::CMutex> guard(&m_lock);
    return OpenWithResourcePr(resource, mode);
}

int CBaseFile::Close()
{
    qorcore::LockGuard<qorcore::CMutex> guard(&m_lock);
    return ClosePr();
}

bool CBaseFile::IsOpen()
{
    qorcore::LockGuard<qorcore::CMutex> guard(&m_lock);
    return IsOpenPr();
}

unsigned CBaseFile::Read(void* buffer, unsigned itemSize, unsigned count)
{
    qorcore::LockGuard<qorcore::CMutex> guard(&m_lock);
    ResetCommitPr();
    return ReadPr(buffer, itemSize, count);
}

unsigned CBaseFile::Write(const void* buffer, unsigned itemSize, unsigned count)
{
    qorcore::LockGuard<qorcore::CMutex> guard(&m_lock);
    ResetCommitPr();
    return WritePr(buffer, itemSize, count);
}

int CBaseFile::Seek(int64_t offset, unsigned origin)
{
    qorcore::LockGuard<qorcore::CMutex> guard(&m_lock);
    ResetCommitPr();
    return SeekPr(offset, origin);
}

int64_t CBaseFile::Tell()
{
    qorcore::LockGuard<qorcore::CMutex> guard(&m_lock);
    ResetCommitPr();
    return TellPr();
}

uint32_t CBaseFile::Size()
{
    qorcore::LockGuard<qorcore::CMutex> guard(&m_lock);
    ResetCommitPr();
    return SizePr();
}

int CBaseFile::Eof()
{
    qorcore::LockGuard<qorcore::CMutex> guard(&m_lock);
    ResetCommitPr();
    return EofPr();
}

int CBaseFile::Print(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    int result = PrintV(format, args);
    va_end(args);
    return result;
}

int CBaseFile::Print(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int result = PrintV(format, args);
    va_end(args);
    return result;
}

int CBaseFile::PrintV(const wchar_t* format, va_list args)
{
    qorcore::LockGuard<qorcore::CMutex> guard(&m_lock);
    ResetCommitPr();
    return PrintVPr(format, args);
}

int CBaseFile::PrintV(const char* format, va_list args)
{
    qorcore::LockGuard<qorcore::CMutex> guard(&m_lock);
    ResetCommitPr();
    return PrintVPr(format, args);
}

int CBaseFile::Puts(const wchar_t* text)
{
    qorcore::LockGuard<qorcore::CMutex> guard(&m_lock);
    ResetCommitPr();
    return PutsPr(text);
}

int CBaseFile::Puts(const char* text)
{
    qorcore::LockGuard<qorcore::CMutex> guard(&m_lock);
    ResetCommitPr();
    return PutsPr(text);
}

int CBaseFile::Putc(wchar_t c)
{
    qorcore::LockGuard<qorcore::CMutex> guard(&m_lock);
    ResetCommitPr();
    return PutcPr(c);
}

int CBaseFile::Putc(int c)
{
    qorcore::LockGuard<qorcore::CMutex> guard(&m_lock);
    ResetCommitPr();
    return PutcPr(c);
}

wchar_t* CBaseFile::Gets(wchar_t* buffer, int size)
{
    qorcore::LockGuard<qorcore::CMutex> guard(&m_lock);
    ResetCommitPr();
    return GetsPr(buffer, size);
}

char* CBaseFile::Gets(char* buffer, int size)
{
    qorcore::LockGuard<qorcore::CMutex> guard(&m_lock);
    ResetCommitPr();
    return GetsPr(buffer, size);
}

int CBaseFile::Error()
{
    qorcore::LockGuard<qorcore::CMutex> guard(&m_lock);
    ResetCommitPr();
    return ErrorPr();
}

std::wstring CBaseFile::GetFullName()
{
    qorcore::LockGuard<qorcore::CMutex> guard(&m_lock);
    return m_fullName;
}

bool CBaseFile::HasFullName(const std::wstring& name)
{
    qorcore::LockGuard<qorcore::CMutex> guard(&m_lock);
    return m_fullName == name;
}

bool CBaseFile::HasFullName(const wchar_t* name)
{
    qorcore::LockGuard<qorcore::CMutex> guard(&m_lock);
    return name != nullptr && m_fullName == name;
}

std::string CBaseFile::GetFullNameA()
{
    qorcore::LockGuard<qorcore::CMutex> guard(&m_lock);
    return m_fullNameA;
}

std::wstring CBaseFile::GetFullNameW()
{
    return GetFullName();
}

bool CBaseFile::IsLocalized()
{
    qorcore::LockGuard<qorcore::CMutex> guard(&m_lock);
    return IsLocalizedPr();
}

void CBaseFile::BeginCommit(int64_t size)
{
    // The lock stays taken until the matching EndCommit.
    m_lock.Lock(qorcore::kInfinite);
    if (m_isCommit)
    {
        return;
    }
    m_isCommit = true;
    int64_t position = TellPr();
    m_commitPosition = position < 0 ? 0 : position;
    BeginCommitPr(size);
}

void CBaseFile::EndCommit()
{
    bool stillCommit = m_isCommit;
    m_lock.Unlock();
    if (stillCommit && m_isCommit)
    {
        qorcore::LockGuard<qorcore::CMutex> guard(&m_lock);
        EndCommitPr();
    }
}

void CBaseFile::SetFileNamePr(const wchar_t* name)
{
    m_fullName = name ? name : L"";
    char buffer[kNameBuffer];
    unsigned length = qorcore::WideToUtf8(m_fullName.c_str(), buffer, kNameBuffer);
    m_fullNameA.assign(buffer, length);
}

void CBaseFile::SetFileNamePr(const char* name)
{
    m_fullNameA = name ? name : "";
    wchar_t buffer[kNameBuffer];
    unsigned length = qorcore::Utf8ToWide(m_fullNameA.c_str(), buffer, kNameBuffer);
    m_fullName.assign(buffer, length);
}

int CBaseFile::ClosePr()
{
    m_openMode = 0;
    m_fullName.clear();
    m_fullNameA.clear();
    return 0;
}

bool CBaseFile::IsLocalizedPr()
{
    auto scope = MakeFileLogScope(m_openMode);
    void* resource = nullptr;
    if (!m_fullName.empty())
    {
        resource = resources::GetResource(m_fullName.c_str(), RESOURCE_TYPE_ALL, true);
    }
    else if (!m_fullNameA.empty())
    {
        resource = resources::GetResource(m_fullNameA.c_str(), RESOURCE_TYPE_ALL, true);
    }
    else
    {
        return false;
    }
    if (resource == nullptr)
    {
        return false;
    }
    bool localized = resources::IsResourceLocalized(resource);
    resources::CloseResource(resource);
    return localized;
}

void CBaseFile::BeginCommitPr(int64_t) {}

void CBaseFile::EndCommitPr() {}

void CBaseFile::ResetCommitPr()
{
    m_isCommit = false;
}

} // namespace qorfile
