#include "files/BaseZipFile.h"

#include <algorithm>

#include "core/DebugLog.h"
#include "files/FileLogScope.h"
#include "files/ResourceAccess.h"
#include "resources/ZipResourcesManager.h"

namespace qorfile
{

namespace
{
const wchar_t* const kZipFileSource = L"Engine\\FileSystem\\Source\\BaseZipFile";

// The library returns its count as an int: larger reads go in pieces of this size.
constexpr uint64_t kMaxReadChunk = 0x40000000;

} // namespace

CBaseZipFile::CBaseZipFile() : m_skipBuffer(new uint8_t[kSkipBufferSize])
{
    m_type = FILE_TYPE_ZIP;
}

CBaseZipFile::~CBaseZipFile()
{
    CBaseZipFile::ClosePr();
}

void CBaseZipFile::Report(unsigned mode, int line, const wchar_t* format, ...)
{
    auto scope = MakeFileLogScope(mode);
    va_list args;
    va_start(args, format);
    qorcore::LockDebugLog("");
    qorcore::InitErrorL("", format, args);
    qorcore::ErrorAddFileAndLine("", kZipFileSource, line);
    qorcore::AddDebugError("");
    qorcore::UnlockDebugLog("");
    va_end(args);
}

bool CBaseZipFile::OpenPr(const wchar_t*, unsigned)
{
    return false;
}

bool CBaseZipFile::OpenPr(const char*, unsigned)
{
    return false;
}

void CBaseZipFile::ReleaseHandle()
{
    if (m_zip == nullptr)
    {
        return;
    }
    if (m_zipFS)
    {
        m_zipFS->FreeOpenZipFile(m_zip);
    }
    else
    {
        unzClose(m_zip);
    }
    m_zip = nullptr;
}

bool CBaseZipFile::OpenWithResourcePr(void* resource, unsigned mode)
{
    ClosePr();
    auto scope = MakeFileLogScope(mode);
    m_openMode = mode;
    SetFileNamePr(resources::GetResourceFullPath(resource).c_str());
    if (resource == nullptr)
    {
        return false;
    }
    if (!(mode & FILE_OPEN_READ) || !resources::IsResourceFilePack(resource))
    {
        Report(mode, __LINE__, L"CBaseZipFile::Open. Unsupported open mode!!!");
        return false;
    }
    SPackFileInfo info;
    if (!resources::GetResourcePackFileInfo(resource, info))
    {
        return false;
    }
    if (!CheckZipMemberSizes(info.m_fileInfo))
    {
        // A size its data cannot hold would have a buffered open or a loader allocate it whole before reading.
        Report(mode, __LINE__, L"CBaseZipFile::Open. Size %llu cannot come from %llu bytes of method %i : %ls",
               static_cast<unsigned long long>(info.m_fileInfo.uncompressed_size),
               static_cast<unsigned long long>(info.m_fileInfo.compressed_size),
               static_cast<int>(info.m_fileInfo.compression_method), m_fullName.c_str());
        return false;
    }

    m_zipFS = info.m_zipFS;
    if (m_zipFS)
    {
        m_zip = m_zipFS->GetOpenZipFile();
    }
    if (m_zip == nullptr)
    {
        if (info.m_subZip)
        {
            // The pack lies inside another zip: a state of this file's own, seeded with what the index found.
            m_subZip = std::make_shared<SInfoZipFileSubZip>();
            m_subZip->m_outerPath = info.m_outerPackPath;
            m_subZip->CopyFoundValues(*info.m_subZip);
            m_zip = OpenZipInnerPack(m_subZip.get(), info.m_innerPackName);
        }
        else
        {
            m_zip = OpenZipOnDisk(info.m_outerPackPath);
        }
        m_zipFS.reset();
        if (m_zip == nullptr)
        {
            m_subZip.reset();
            return false;
        }
    }

    const std::wstring zipName = resources::GetResourcePackFileZipName(resource);
    m_filePos = info.m_filePos;
    m_fileInfo = info.m_fileInfo;

    const wchar_t* failure = nullptr;
    int failureLine = 0;
    if (unzGoToFilePos(m_zip, &m_filePos) != UNZ_OK)
    {
        failure = L"CBaseZipFile::Open. unzGoToFilePos zipFile : %ls";
        failureLine = __LINE__;
    }
    else if (unzOpenCurrentFile(m_zip) != UNZ_OK)
    {
        failure = L"CBaseZipFile::Open. unzOpenCurrentFile zipFile : %ls";
        failureLine = __LINE__;
    }
    if (failure != nullptr)
    {
        // A lent handle goes back to its pool with no member open; its next borrower moves it to its own member.
        ReleaseHandle();
        m_zipFS.reset();
        m_subZip.reset();
        Report(mode, failureLine, failure, zipName.c_str());
        return false;
    }
    m_position = 0;
    return true;
}

int CBaseZipFile::ClosePr()
{
    auto scope = MakeFileLogScope(m_openMode);
    int result = 0;
    if (m_zip != nullptr)
    {
        // Closing the member checks its CRC-32 when it was read to its end, for pooled handles as well.
        if (unzCloseCurrentFile(m_zip) != UNZ_OK)
        {
            Report(m_openMode, __LINE__, L"CBaseZipFile::Close. unzCloseCurrentFile.");
            result = -1;
        }
        ReleaseHandle();
    }
    CBaseFile::ClosePr();
    m_zipFS.reset();
    m_subZip.reset();
    m_position = 0;
    return result;
}

bool CBaseZipFile::IsOpenPr()
{
    return m_zip != nullptr;
}

unsigned CBaseZipFile::ReadPr(void* buffer, unsigned itemSize, unsigned count)
{
    if (m_zip == nullptr || buffer == nullptr || itemSize == 0 || count == 0)
    {
        return 0;
    }
    const int64_t left = static_cast<int64_t>(CBaseZipFile::SizePr()) - m_position;
    if (left <= 0)
    {
        return 0;
    }
    const uint64_t wanted = std::min<uint64_t>(static_cast<uint64_t>(itemSize) * count, static_cast<uint64_t>(left));
    uint64_t delivered = 0;
    auto* out = static_cast<uint8_t*>(buffer);
    while (delivered < wanted)
    {
        const unsigned chunk = static_cast<unsigned>(std::min<uint64_t>(wanted - delivered, kMaxReadChunk));
        int r = unzReadCurrentFile(m_zip, out + delivered, chunk);
        if (r < 0)
        {
            m_position += static_cast<int64_t>(delivered);
            Report(m_openMode, __LINE__, L" CBaseZipFile::Read. unzReadCurrentFile error %i. ", r);
            return static_cast<unsigned>(delivered / itemSize);
        }
        delivered += static_cast<uint64_t>(r);
        if (static_cast<unsigned>(r) < chunk)
        {
            // The member's data ended before its recorded size: damaged data, not the end of the file.
            m_position += static_cast<int64_t>(delivered);
            Report(m_openMode, __LINE__, L" CBaseZipFile::Read. unzReadCurrentFile short read %llu of %llu bytes. ",
                   static_cast<unsigned long long>(delivered), static_cast<unsigned long long>(wanted));
            return static_cast<unsigned>(delivered / itemSize);
        }
    }
    m_position += static_cast<int64_t>(delivered);
    return static_cast<unsigned>(delivered / itemSize);
}

unsigned CBaseZipFile::WritePr(const void*, unsigned, unsigned)
{
    Report(m_openMode, __LINE__, L"CBaseZipFile::Write. Unsupported!!!");
    return 0;
}

int CBaseZipFile::Rewind()
{
    if (unzCloseCurrentFile(m_zip) != UNZ_OK)
    {
        Report(m_openMode, __LINE__, L"CBaseZipFile::Seek. unzCloseCurrentFile!!!");
        return -1;
    }
    if (unzOpenCurrentFile(m_zip) != UNZ_OK)
    {
        Report(m_openMode, __LINE__, L"CBaseZipFile::Seek. unzOpenCurrentFile!!!");
        return -1;
    }
    m_position = 0;
    return 0;
}

int CBaseZipFile::Skip(int64_t count)
{
    const int64_t size = static_cast<int64_t>(CBaseZipFile::SizePr());
    while (count > 0)
    {
        const int64_t chunk = std::min<int64_t>(count, kSkipBufferSize);
        count -= chunk;
        const int64_t n = std::min<int64_t>(chunk, size - m_position);
        if (n <= 0)
        {
            break;
        }
        int r = unzReadCurrentFile(m_zip, m_skipBuffer.get(), static_cast<unsigned>(n));
        if (r < 0)
        {
            Report(m_openMode, __LINE__, L"CBaseZipFile::Seek. unzReadCurrentFile error %i.", r);
            return -1;
        }
        m_position += r;
        if (r < n)
        {
            Report(m_openMode, __LINE__, L"CBaseZipFile::Seek. unzReadCurrentFile short read %i of %i bytes.", r,
                   static_cast<int>(n));
            return -1;
        }
    }
    return 0;
}

int CBaseZipFile::SeekPr(int64_t offset, unsigned origin)
{
    if (m_zip == nullptr)
    {
        return -1;
    }
    const int64_t size = static_cast<int64_t>(CBaseZipFile::SizePr());
    auto seekTo = [this](int64_t target)
    {
        if (target == m_position)
        {
            return 0;
        }
        if (target > m_position)
        {
            return Skip(target - m_position);
        }
        if (Rewind() != 0)
        {
            return -1;
        }
        return Skip(target);
    };
    switch (origin)
    {
        case 0:
            if (offset < 0)
            {
                return -1;
            }
            return seekTo(offset);
        case 2:
        {
            if (offset < 0)
            {
                return -1;
            }
            const int64_t target = size - offset;
            if (target < 0)
            {
                // Further back than the start: the file ends at its start.
                return m_position > 0 ? Rewind() : 0;
            }
            return seekTo(target);
        }
        case 1:
        {
            if (offset == 0)
            {
                return 0;
            }
            if (offset > 0)
            {
                return Skip(offset);
            }
            const int64_t target = m_position + offset;
            if (m_position > 0 && Rewind() != 0)
            {
                return -1;
            }
            if (target < 0)
            {
                return -1;
            }
            return Skip(target);
        }
        default:
            return 0;
    }
}

int64_t CBaseZipFile::TellPr()
{
    return m_zip != nullptr ? m_position : 0;
}

uint32_t CBaseZipFile::SizePr()
{
    return m_zip != nullptr ? static_cast<uint32_t>(m_fileInfo.uncompressed_size) : 0;
}

int CBaseZipFile::EofPr()
{
    return m_zip != nullptr && m_position >= static_cast<int64_t>(CBaseZipFile::SizePr()) ? 1 : 0;
}

int CBaseZipFile::PrintVPr(const wchar_t*, va_list)
{
    Report(m_openMode, __LINE__, L"CBaseZipFile::PrintV. Unsupported!!!");
    return -1;
}

int CBaseZipFile::PrintVPr(const char*, va_list)
{
    Report(m_openMode, __LINE__, L"CBaseZipFile::PrintV. Unsupported!!!");
    return -1;
}

int CBaseZipFile::PutsPr(const wchar_t*)
{
    Report(m_openMode, __LINE__, L"CBaseZipFile::Puts. Unsupported!!!");
    return -1;
}

int CBaseZipFile::PutsPr(const char*)
{
    Report(m_openMode, __LINE__, L"CBaseZipFile::Puts. Unsupported!!!");
    return -1;
}

int CBaseZipFile::PutcPr(wchar_t)
{
    Report(m_openMode, __LINE__, L"CBaseZipFile::Putc. Unsupported!!!");
    return -1;
}

int CBaseZipFile::PutcPr(int)
{
    Report(m_openMode, __LINE__, L"CBaseZipFile::Putc. Unsupported!!!");
    return -1;
}

wchar_t* CBaseZipFile::GetsPr(wchar_t*, int)
{
    Report(m_openMode, __LINE__, L"CBaseZipFile::Gets. Unsupported!!!");
    return nullptr;
}

char* CBaseZipFile::GetsPr(char*, int)
{
    Report(m_openMode, __LINE__, L"CBaseZipFile::Gets. Unsupported!!!");
    return nullptr;
}

int CBaseZipFile::ErrorPr()
{
    return -1;
}

template <> bool CBaseFileReadableFromBufferT<CBaseZipFile>::LoadBufferPr()
{
    if (CReadableFileBuffer::m_lockCount > 0)
    {
        return false;
    }
    CReadableFileBuffer::ClearPr();
    if (!CBaseZipFile::IsOpenPr())
    {
        return false;
    }
    const uint32_t size = CBaseZipFile::SizePr();
    if (size == 0)
    {
        return false;
    }
    uint8_t* data = CReadableFileBuffer::AllocatePr(size);
    if (data == nullptr)
    {
        return false;
    }
    if (CBaseZipFile::ReadPr(data, 1, size) != size)
    {
        CReadableFileBuffer::ClearPr();
        return false;
    }
    CReadableFileBuffer::m_size = size;
    return true;
}

} // namespace qorfile
