#pragma once
// A read-only member of a mounted zip pack. It opens only from a resource handle of the resources manager; the
// zip-library handle is normally lent by the pack index's pool and given back at close.

#include <cstdint>
#include <memory>

#include <unzip.h>

#include "files/BaseFile.h"
#include "files/BaseFileReadableFromBuffer.h"
#include "files/ZipFileFunctions.h"

namespace qorfile
{

class CZipFS;

class CBaseZipFile : public CBaseFile
{
public:
    CBaseZipFile();
    ~CBaseZipFile() override;

    static constexpr unsigned GetTypeStatic() { return FILE_TYPE_ZIP; }

protected:
    // A member opens only through a resource handle: these fail and change nothing.
    bool OpenPr(const wchar_t* path, unsigned mode) override;
    bool OpenPr(const char* path, unsigned mode) override;
    bool OpenWithResourcePr(void* resource, unsigned mode) override;
    // 0, or -1 when the member's data did not match its CRC-32 (checked when it was read to its end).
    int ClosePr() override;
    bool IsOpenPr() override;
    // Whole items delivered; a read that the library cuts short is reported and counts only what came.
    unsigned ReadPr(void* buffer, unsigned itemSize, unsigned count) override;
    unsigned WritePr(const void* buffer, unsigned itemSize, unsigned count) override;
    // Origin 2 counts the offset back from the end. Forward seeks decompress and drop; backward ones restart.
    int SeekPr(int64_t offset, unsigned origin) override;
    int64_t TellPr() override;
    uint32_t SizePr() override;
    int EofPr() override;
    int PrintVPr(const wchar_t* format, va_list args) override;
    int PrintVPr(const char* format, va_list args) override;
    int PutsPr(const wchar_t* text) override;
    int PutsPr(const char* text) override;
    int PutcPr(wchar_t c) override;
    int PutcPr(int c) override;
    wchar_t* GetsPr(wchar_t* buffer, int size) override;
    char* GetsPr(char* buffer, int size) override;
    int ErrorPr() override;

    unzFile m_zip = nullptr;
    unz_file_pos m_filePos{};
    unz_file_info m_fileInfo{};
    int64_t m_position = 0;
    std::unique_ptr<uint8_t[]> m_skipBuffer;
    // The inner-pack state of a handle this file opened itself on a pack inside a pack.
    std::shared_ptr<SInfoZipFileSubZip> m_subZip;
    // The pack index whose pool lent m_zip; empty when the handle is this file's own.
    std::shared_ptr<CZipFS> m_zipFS;

private:
    static constexpr unsigned kSkipBufferSize = 1000;

    // Gives the handle back to its pool, or closes it when it is this file's own.
    void ReleaseHandle();
    int Rewind();
    int Skip(int64_t count);
    void Report(unsigned mode, int line, const wchar_t* format, ...);
};

// The buffered member reads its whole content at open; a member whose data ends before its recorded size is a
// failed open, not a shorter file.
template <> bool CBaseFileReadableFromBufferT<CBaseZipFile>::LoadBufferPr();

} // namespace qorfile
