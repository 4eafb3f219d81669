#pragma once
// Where a clip's bytes come from. The kit reads only through this interface; the engine implements it over its
// own files (so clips inside packs play), tests and fuzz targets use the memory form below.
//
// A source is used by one thread at a time: the thread that decodes its clip.

#include <cstdint>
#include <string>
#include <vector>

namespace qorplatform
{

class TheoraDataSource
{
public:
    virtual ~TheoraDataSource() = default;
    // Copies up to `bytes` bytes into `buffer`; the count read, 0 at the end or without data.
    virtual int read(void* buffer, int bytes) = 0;
    // A name for reports (the file name it was made for).
    virtual std::wstring repr() = 0;
    // Moves to an absolute position from the start.
    virtual void seek(uint64_t position) = 0;
    virtual uint64_t size() = 0;
    virtual uint64_t tell() = 0;
};

// A source over bytes it keeps.
class TheoraMemoryDataSource : public TheoraDataSource
{
public:
    TheoraMemoryDataSource(std::vector<uint8_t> bytes, std::wstring name);
    TheoraMemoryDataSource(const void* data, size_t bytes, std::wstring name);

    int read(void* buffer, int bytes) override;
    std::wstring repr() override { return m_name; }
    void seek(uint64_t position) override;
    uint64_t size() override { return m_bytes.size(); }
    uint64_t tell() override { return m_position; }

private:
    std::vector<uint8_t> m_bytes;
    std::wstring m_name;
    uint64_t m_position = 0;
};

} // namespace qorplatform
