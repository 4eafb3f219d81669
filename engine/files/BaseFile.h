#pragma once
// The one file type of the engine: disk streams, zip members and their memory-buffered forms.
// Every public operation takes the object's recursive lock and calls a protected primitive ending in Pr.

#include <cstdarg>
#include <cstdint>
#include <string>

#include "core/Mutex.h"

namespace qorfile
{

// Open-mode bits.
constexpr uint32_t FILE_OPEN_READ = 0x00000001;
constexpr uint32_t FILE_OPEN_WRITE = 0x00000002;
constexpr uint32_t FILE_OPEN_APPEND = 0x00000004;
constexpr uint32_t FILE_OPEN_TEXT = 0x01000000;
constexpr uint32_t FILE_OPEN_UPDATE = 0x04000000;
constexpr uint32_t FILE_OPEN_KEEP_FILE_LOG = 0x10000000;

// File type codes: the low 16 bits name the base kind, the variant bits the memory-buffered form.
constexpr uint32_t FILE_TYPE_STREAM = 1;
constexpr uint32_t FILE_TYPE_ZIP = 2;
constexpr uint32_t FILE_TYPE_VARIANT_MASK = 0x000F0000;
constexpr uint32_t FILE_TYPE_READ_FROM_BUFFER = 0x00020000;
constexpr uint32_t FILE_TYPE_WRITE_TO_BUFFER = 0x00040000;

// Every resource type.
constexpr unsigned long RESOURCE_TYPE_ALL = 0x0FFFFFFF;

class CBaseFile
{
public:
    CBaseFile();
    CBaseFile(const CBaseFile&) = delete;
    CBaseFile& operator=(const CBaseFile&) = delete;
    virtual ~CBaseFile();

    // Finds the path through the resources manager and opens what it names; a name it does not know is opened
    // as given.
    virtual bool Open(const wchar_t* path, unsigned mode, unsigned long typeMask);
    virtual bool Open(const char* path, unsigned mode, unsigned long typeMask);
    // Opens the path as given, without a lookup.
    virtual bool Open(const wchar_t* path, unsigned mode);
    virtual bool Open(const char* path, unsigned mode);
    virtual bool OpenWithResource(void* resource, unsigned mode);
    virtual int Close();
    virtual bool IsOpen();
    virtual unsigned Read(void* buffer, unsigned itemSize, unsigned count);
    virtual unsigned Write(const void* buffer, unsigned itemSize, unsigned count);
    virtual int Seek(int64_t offset, unsigned origin);
    virtual int64_t Tell();
    virtual uint32_t Size();
    virtual int Eof();
    virtual int Print(const wchar_t* format, ...);
    virtual int Print(const char* format, ...) __attribute__((format(printf, 2, 3)));
    virtual int PrintV(const wchar_t* format, va_list args);
    virtual int PrintV(const char* format, va_list args);
    virtual int Puts(const wchar_t* text);
    virtual int Puts(const char* text);
    virtual int Putc(wchar_t c);
    virtual int Putc(int c);
    virtual wchar_t* Gets(wchar_t* buffer, int size);
    virtual char* Gets(char* buffer, int size);
    virtual int Error();
    // Copies taken under the lock: another thread may close the file meanwhile.
    virtual std::wstring GetFullName();
    virtual std::string GetFullNameA();
    virtual std::wstring GetFullNameW();
    // Whether the file's full name is `name`, compared under the lock without a copy (the file caches compare every
    // file they hold at each open and close).
    bool HasFullName(const std::wstring& name);
    bool HasFullName(const wchar_t* name);
    virtual unsigned GetOpenMode() const { return m_openMode; }
    virtual unsigned GetType() const { return m_type; }
    virtual bool IsLocalized();
    virtual bool IsCommit() { return m_isCommit; }
    // Holds the file for the calling thread until the matching EndCommit.
    virtual void BeginCommit(int64_t size);
    virtual void EndCommit();

    static constexpr unsigned GetTypeStatic() { return 0; }

protected:
    virtual void SetFileNamePr(const wchar_t* name);
    virtual void SetFileNamePr(const char* name);
    virtual bool OpenPr(const wchar_t* path, unsigned mode) = 0;
    virtual bool OpenPr(const char* path, unsigned mode) = 0;
    virtual bool OpenWithResourcePr(void* resource, unsigned mode) = 0;
    virtual int ClosePr();
    virtual bool IsOpenPr() = 0;
    virtual unsigned ReadPr(void* buffer, unsigned itemSize, unsigned count) = 0;
    virtual unsigned WritePr(const void* buffer, unsigned itemSize, unsigned count) = 0;
    virtual int SeekPr(int64_t offset, unsigned origin) = 0;
    virtual int64_t TellPr() = 0;
    virtual uint32_t SizePr() = 0;
    virtual int EofPr() = 0;
    virtual int PrintVPr(const wchar_t* format, va_list args) = 0;
    virtual int PrintVPr(const char* format, va_list args) = 0;
    virtual int PutsPr(const wchar_t* text) = 0;
    virtual int PutsPr(const char* text) = 0;
    virtual int PutcPr(wchar_t c) = 0;
    virtual int PutcPr(int c) = 0;
    virtual wchar_t* GetsPr(wchar_t* buffer, int size) = 0;
    virtual char* GetsPr(char* buffer, int size) = 0;
    virtual int ErrorPr() = 0;
    virtual bool IsLocalizedPr();
    virtual void BeginCommitPr(int64_t size);
    virtual void EndCommitPr();
    virtual void ResetCommitPr();

    // The lock of the object, held by every public operation.
    qorcore::CMutex* GetLock() { return &m_lock; }

    std::wstring m_fullName;
    std::string m_fullNameA;
    uint32_t m_openMode = 0;
    uint32_t m_type = 0;
    int64_t m_commitPosition = 0;
    bool m_isCommit = false;
    qorcore::CMutex m_lock;
};

} // namespace qorfile
