#include "files/BaseFileWritableToBuffer.h"

#include <algorithm>

#include "core/Mutex.h"

namespace qorfile
{

using Guard = qorcore::LockGuard<qorcore::CMutex>;

CBaseFileWritableToBufferT<CBaseStreamFile>::CBaseFileWritableToBufferT() : CWritableFileBuffer(0x100000)
{
    m_type = GetTypeStatic();
}

// Closes the disk stream without writing the chain: a writer destroyed unclosed loses what it collected.
CBaseFileWritableToBufferT<CBaseStreamFile>::~CBaseFileWritableToBufferT() = default;

bool CBaseFileWritableToBufferT<CBaseStreamFile>::IsAppending() const
{
    return (m_openMode & FILE_OPEN_WRITE) && (m_openMode & FILE_OPEN_APPEND);
}

uint64_t CBaseFileWritableToBufferT<CBaseStreamFile>::DiskPart()
{
    return (IsAppending() && !m_isLoaded) ? CBaseStreamFile::SizePr() : 0;
}

unsigned CBaseFileWritableToBufferT<CBaseStreamFile>::Write(const void* buffer, unsigned itemSize, unsigned count)
{
    Guard guard(GetLock());
    return WritePr(buffer, itemSize, count);
}

int CBaseFileWritableToBufferT<CBaseStreamFile>::Seek(int64_t offset, unsigned origin)
{
    Guard guard(GetLock());
    return SeekPr(offset, origin);
}

int64_t CBaseFileWritableToBufferT<CBaseStreamFile>::Tell()
{
    Guard guard(GetLock());
    return TellPr();
}

uint32_t CBaseFileWritableToBufferT<CBaseStreamFile>::Size()
{
    Guard guard(GetLock());
    return SizePr();
}

int CBaseFileWritableToBufferT<CBaseStreamFile>::Eof()
{
    Guard guard(GetLock());
    return EofPr();
}

int CBaseFileWritableToBufferT<CBaseStreamFile>::Print(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    int result = PrintV(format, args);
    va_end(args);
    return result;
}

int CBaseFileWritableToBufferT<CBaseStreamFile>::Print(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int result = PrintV(format, args);
    va_end(args);
    return result;
}

int CBaseFileWritableToBufferT<CBaseStreamFile>::PrintV(const wchar_t* format, va_list args)
{
    Guard guard(GetLock());
    return PrintVPr(format, args);
}

int CBaseFileWritableToBufferT<CBaseStreamFile>::PrintV(const char* format, va_list args)
{
    Guard guard(GetLock());
    return PrintVPr(format, args);
}

int CBaseFileWritableToBufferT<CBaseStreamFile>::Puts(const wchar_t* text)
{
    Guard guard(GetLock());
    return PutsPr(text);
}

int CBaseFileWritableToBufferT<CBaseStreamFile>::Puts(const char* text)
{
    Guard guard(GetLock());
    return PutsPr(text);
}

int CBaseFileWritableToBufferT<CBaseStreamFile>::Putc(wchar_t c)
{
    Guard guard(GetLock());
    return PutcPr(c);
}

int CBaseFileWritableToBufferT<CBaseStreamFile>::Putc(int c)
{
    Guard guard(GetLock());
    return PutcPr(c);
}

void CBaseFileWritableToBufferT<CBaseStreamFile>::Clear()
{
    Guard guard(GetLock());
    ClearBufferPr();
}

bool CBaseFileWritableToBufferT<CBaseStreamFile>::OpenPr(const wchar_t* path, unsigned mode)
{
    ClosePr();
    if (mode & FILE_OPEN_READ)
    {
        return false;
    }
    return CBaseStreamFile::OpenPr(path, mode);
}

bool CBaseFileWritableToBufferT<CBaseStreamFile>::OpenPr(const char* path, unsigned mode)
{
    ClosePr();
    if (mode & FILE_OPEN_READ)
    {
        return false;
    }
    return CBaseStreamFile::OpenPr(path, mode);
}

bool CBaseFileWritableToBufferT<CBaseStreamFile>::OpenWithResourcePr(void* resource, unsigned mode)
{
    ClosePr();
    if (mode & FILE_OPEN_READ)
    {
        return false;
    }
    return CBaseStreamFile::OpenWithResourcePr(resource, mode);
}

int CBaseFileWritableToBufferT<CBaseStreamFile>::ClosePr()
{
    if (ChainSize() > 0)
    {
        ResetCommitPr();
    }
    bool ok = FlushPr();
    DropChain();
    m_isLoaded = false;
    int result = CBaseStreamFile::ClosePr();
    if (result != 0)
    {
        return result;
    }
    return ok ? 0 : -1;
}

bool CBaseFileWritableToBufferT<CBaseStreamFile>::FlushPr()
{
    for (const auto& sub : m_subBuffers)
    {
        uint32_t used = sub->Used();
        if (sub->m_capacity == 0 || used == 0)
        {
            continue;
        }
        // The whole used length goes out, in text mode too: a zero byte in the data must not end the file.
        if (CBaseStreamFile::WritePr(sub->m_data.get(), used, 1) == 0)
        {
            return false;
        }
    }
    return true;
}

void CBaseFileWritableToBufferT<CBaseStreamFile>::ClearBufferPr()
{
    m_isLoaded = false;
    DropChain();
}

unsigned CBaseFileWritableToBufferT<CBaseStreamFile>::ReadPr(void*, unsigned, unsigned)
{
    return 0;
}

wchar_t* CBaseFileWritableToBufferT<CBaseStreamFile>::GetsPr(wchar_t*, int)
{
    return nullptr;
}

char* CBaseFileWritableToBufferT<CBaseStreamFile>::GetsPr(char*, int)
{
    return nullptr;
}

unsigned CBaseFileWritableToBufferT<CBaseStreamFile>::WritePr(const void* buffer, unsigned itemSize, unsigned count)
{
    return IsOpenPr() ? CWritableFileBuffer::Write(buffer, itemSize, count) : 0;
}

bool CBaseFileWritableToBufferT<CBaseStreamFile>::LoadDiskContent(int64_t positionInLoaded)
{
    uint32_t size = CBaseStreamFile::SizePr();
    if (size == 0)
    {
        m_isLoaded = true;
        return true;
    }
    if (m_file == nullptr)
    {
        return false;
    }
    auto sub = std::make_shared<SBufferElement>(size);
    off_t position = ftello(m_file);
    bool ok = fseeko(m_file, 0, SEEK_SET) == 0 && std::fread(sub->m_data.get(), size, 1, m_file) == 1;
    fseeko(m_file, position, SEEK_SET);
    if (!ok)
    {
        return false;
    }
    sub->m_unused = 0;
    sub->m_position = std::clamp<int64_t>(positionInLoaded, 0, size);
    m_subBuffers.insert(m_subBuffers.begin(), sub);
    ++m_current;
    m_isLoaded = true;
    return true;
}

int CBaseFileWritableToBufferT<CBaseStreamFile>::SeekPr(int64_t offset, unsigned origin)
{
    if (!IsOpenPr())
    {
        return -1;
    }
    if (IsAppending() && !m_isLoaded && (origin == 0 || (origin == 2 && offset > static_cast<int64_t>(ChainSize()))))
    {
        if (!LoadDiskContent(INT64_MAX))
        {
            return -1;
        }
    }
    return CWritableFileBuffer::Seek(offset, origin);
}

int64_t CBaseFileWritableToBufferT<CBaseStreamFile>::TellPr()
{
    return CWritableFileBuffer::Tell() + static_cast<int64_t>(DiskPart());
}

uint32_t CBaseFileWritableToBufferT<CBaseStreamFile>::SizePr()
{
    uint64_t total = ChainSize() + DiskPart();
    return total > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(total);
}

int CBaseFileWritableToBufferT<CBaseStreamFile>::EofPr()
{
    return CWritableFileBuffer::Eof();
}

int CBaseFileWritableToBufferT<CBaseStreamFile>::PrintVPr(const wchar_t* format, va_list args)
{
    return IsOpenPr() ? CWritableFileBuffer::PrintV(format, args) : -1;
}

int CBaseFileWritableToBufferT<CBaseStreamFile>::PrintVPr(const char* format, va_list args)
{
    return IsOpenPr() ? CWritableFileBuffer::PrintV(format, args) : -1;
}

int CBaseFileWritableToBufferT<CBaseStreamFile>::PutsPr(const wchar_t* text)
{
    return IsOpenPr() ? CWritableFileBuffer::Puts(text) : -1;
}

int CBaseFileWritableToBufferT<CBaseStreamFile>::PutsPr(const char* text)
{
    return IsOpenPr() ? CWritableFileBuffer::Puts(text) : -1;
}

int CBaseFileWritableToBufferT<CBaseStreamFile>::PutcPr(wchar_t c)
{
    return IsOpenPr() ? CWritableFileBuffer::Putc(c) : -1;
}

int CBaseFileWritableToBufferT<CBaseStreamFile>::PutcPr(int c)
{
    return IsOpenPr() ? CWritableFileBuffer::Putc(c) : -1;
}

int CBaseFileWritableToBufferT<CBaseStreamFile>::ErrorPr()
{
    return CBaseStreamFile::ErrorPr();
}

void CBaseFileWritableToBufferT<CBaseStreamFile>::BeginCommitPr(int64_t size)
{
    uint64_t held = ChainSize();
    if (held == 0)
    {
        return;
    }
    if (size == -1 || (size >= 0 && static_cast<uint64_t>(size) > held))
    {
        FlushPr();
        DropChain();
        m_isLoaded = false;
    }
}

void CBaseFileWritableToBufferT<CBaseStreamFile>::ResetCommitPr()
{
    if (!m_isCommit)
    {
        return;
    }
    m_isCommit = false;
    if (CBaseStreamFile::SizePr() > 0 && ChainSize() > 0)
    {
        LoadDiskContent(m_commitPosition);
    }
}

} // namespace qorfile
