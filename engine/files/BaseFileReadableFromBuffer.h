#pragma once
// A file of kind T that reads its whole content into memory when it opens and serves every read from there.
// Opening fails when the content cannot be read (an empty or unreadable file), so a successful open always
// has content.

#include <algorithm>

#include "core/Mutex.h"
#include "files/BaseFile.h"
#include "files/ReadableFileBuffer.h"

namespace qorfile
{

template <typename T> class CBaseFileReadableFromBufferT : public CReadableFileBuffer, public T
{
public:
    CBaseFileReadableFromBufferT() { this->m_type = GetTypeStatic(); }
    ~CBaseFileReadableFromBufferT() override { CReadableFileBuffer::ClearPr(); }

    static constexpr unsigned GetTypeStatic() { return T::GetTypeStatic() | FILE_TYPE_READ_FROM_BUFFER; }

    unsigned Read(void* buffer, unsigned itemSize, unsigned count) override
    {
        qorcore::LockGuard<qorcore::CMutex> guard(this->GetLock());
        return ReadPr(buffer, itemSize, count);
    }
    int Seek(int64_t offset, unsigned origin) override
    {
        qorcore::LockGuard<qorcore::CMutex> guard(this->GetLock());
        return SeekPr(offset, origin);
    }
    int64_t Tell() override
    {
        qorcore::LockGuard<qorcore::CMutex> guard(this->GetLock());
        return TellPr();
    }
    uint32_t Size() override
    {
        qorcore::LockGuard<qorcore::CMutex> guard(this->GetLock());
        return SizePr();
    }
    int Eof() override
    {
        qorcore::LockGuard<qorcore::CMutex> guard(this->GetLock());
        return EofPr();
    }

protected:
    bool HasContent() const { return CReadableFileBuffer::m_data != nullptr; }

    // Zip members open through a resource handle only.
    bool OpenPr(const wchar_t* path, unsigned mode) override
    {
        return OpenWith([&] { return T::OpenPr(path, mode); }, mode);
    }
    bool OpenPr(const char* path, unsigned mode) override
    {
        return OpenWith([&] { return T::OpenPr(path, mode); }, mode);
    }
    bool OpenWithResourcePr(void* resource, unsigned mode) override
    {
        return OpenWith([&] { return T::OpenWithResourcePr(resource, mode); }, mode, true);
    }
    int ClosePr() override
    {
        CReadableFileBuffer::ClearPr();
        return T::ClosePr();
    }
    bool IsOpenPr() override { return HasContent(); }
    unsigned ReadPr(void* buffer, unsigned itemSize, unsigned count) override
    {
        return HasContent() ? CReadableFileBuffer::Read(buffer, itemSize, count) : 0;
    }
    unsigned WritePr(const void*, unsigned, unsigned) override { return 0; }
    int SeekPr(int64_t offset, unsigned origin) override
    {
        return HasContent() ? CReadableFileBuffer::Seek(offset, origin) : 0;
    }
    int64_t TellPr() override { return HasContent() ? CReadableFileBuffer::m_position : 0; }
    uint32_t SizePr() override { return HasContent() ? CReadableFileBuffer::m_size : 0; }
    int EofPr() override { return HasContent() ? CReadableFileBuffer::Eof() : 0; }
    int PrintVPr(const wchar_t*, va_list) override { return -1; }
    int PrintVPr(const char*, va_list) override { return -1; }
    int PutsPr(const wchar_t*) override { return -1; }
    int PutsPr(const char*) override { return -1; }
    int PutcPr(wchar_t) override { return -1; }
    int PutcPr(int) override { return -1; }
    wchar_t* GetsPr(wchar_t*, int) override { return nullptr; }
    char* GetsPr(char*, int) override { return nullptr; }
    int ErrorPr() override { return -1; }

    // Reads the whole content of the open T into memory.
    virtual bool LoadBufferPr()
    {
        if (CReadableFileBuffer::m_lockCount > 0)
        {
            return false;
        }
        CReadableFileBuffer::ClearPr();
        if (!T::IsOpenPr())
        {
            return false;
        }
        uint32_t size = T::SizePr();
        if (size == 0)
        {
            return false;
        }
        uint8_t* data = CReadableFileBuffer::AllocatePr(size);
        if (data == nullptr)
        {
            return false;
        }
        unsigned read = T::ReadPr(data, 1, size);
        // A read that delivers less than the file's size (a file cut while it was read) is a failed load, never a
        // shortened file handed out as whole.
        if (read != size)
        {
            CReadableFileBuffer::ClearPr();
            return false;
        }
        CReadableFileBuffer::m_size = size;
        return true;
    }

private:
    template <typename OpenT> bool OpenWith(OpenT openT, unsigned mode, bool byResource = false)
    {
        ClosePr();
        if (!byResource && T::GetTypeStatic() == FILE_TYPE_ZIP)
        {
            return false;
        }
        if (mode & (FILE_OPEN_WRITE | FILE_OPEN_UPDATE))
        {
            return false;
        }
        if (!openT())
        {
            return false;
        }
        if (!LoadBufferPr())
        {
            ClosePr();
            return false;
        }
        return true;
    }
};

} // namespace qorfile
