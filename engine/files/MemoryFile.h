#pragma once
// A file whose content is a block of bytes in memory: the in-memory form of the engine's binary formats (saves,
// caches, logic streams) for tests, fuzz targets and for building a file's bytes before one checked write.
// It never touches the disk: opening by name or by resource fails. Reads stop at the end of the bytes; writes
// overwrite from the position and grow the content up to 4 GiB (an engine file's size is 32-bit; a write beyond
// fails). Text operations write and read UTF-8 (narrow and wide alike).
// Any thread; every public operation takes the object's lock, as for every engine file.

#include <cstdint>
#include <vector>

#include "files/BaseFile.h"

namespace qorfile
{

// Type code of the memory file: a stream with its own variant bit, never made by the files manager's creators.
constexpr uint32_t FILE_TYPE_MEMORY = 0x00080000;

class CMemoryFile : public CBaseFile
{
public:
    // An open, empty file for reading and writing.
    CMemoryFile();
    // An open file holding a copy of `size` bytes, positioned at the start.
    CMemoryFile(const void* data, size_t size);
    explicit CMemoryFile(std::vector<uint8_t> bytes);
    ~CMemoryFile() override;

    static constexpr unsigned GetTypeStatic() { return FILE_TYPE_STREAM | FILE_TYPE_MEMORY; }

    // A copy of the whole content, whatever the position.
    std::vector<uint8_t> GetBytes();
    // The whole content, without a copy and without the file's lock: for a file no other thread holds; valid until
    // the next write or close.
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }

protected:
    bool OpenPr(const wchar_t* path, unsigned mode) override;
    bool OpenPr(const char* path, unsigned mode) override;
    bool OpenWithResourcePr(void* resource, unsigned mode) override;
    int ClosePr() override;
    bool IsOpenPr() override;
    unsigned ReadPr(void* buffer, unsigned itemSize, unsigned count) override;
    unsigned WritePr(const void* buffer, unsigned itemSize, unsigned count) override;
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

private:
    int WriteText(const std::string& utf8);

    std::vector<uint8_t> m_bytes;
    size_t m_position = 0;
    bool m_open = true;
    bool m_atEnd = false;
};

} // namespace qorfile
