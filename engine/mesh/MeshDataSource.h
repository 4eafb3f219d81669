#pragma once
// The bytes of one mesh file as the format readers see them: a memory block holding the whole file, or a file
// stream. Every read names an offset from the start of the file and a length, and is refused (false, null) unless
// it lies wholly inside the file, in 64-bit arithmetic, so a count or offset taken from the file can never reach
// outside it or make a large allocation. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "files/BaseFile.h"

namespace qorcore
{

class CMeshDataSource
{
public:
    virtual ~CMeshDataSource() = default;
    // Bytes in the file.
    virtual uint64_t Size() const = 0;
    // Copies `length` bytes at `offset` into `out`; false when they are not all inside the file.
    virtual bool Read(uint64_t offset, void* out, uint64_t length) = 0;
    // The `length` bytes at `offset`: in the block itself for a memory file, else read into `scratch` (sized only
    // after the range was checked). Null when they are not all inside the file.
    virtual const uint8_t* View(uint64_t offset, uint64_t length, std::vector<uint8_t>& scratch) = 0;

    bool Contains(uint64_t offset, uint64_t length) const { return offset <= Size() && length <= Size() - offset; }
    // Little-endian fields at `offset`; false, with nothing stored, when they are not all inside the file.
    bool ReadU32(uint64_t offset, uint32_t& value);
    bool ReadFloats(uint64_t offset, float* values, uint32_t count);
};

class CMeshMemorySource : public CMeshDataSource
{
public:
    CMeshMemorySource(const uint8_t* data, uint64_t size) : m_pData(data), m_uSize(data ? size : 0) {}
    uint64_t Size() const override { return m_uSize; }
    bool Read(uint64_t offset, void* out, uint64_t length) override;
    const uint8_t* View(uint64_t offset, uint64_t length, std::vector<uint8_t>& scratch) override;

private:
    const uint8_t* m_pData;
    uint64_t m_uSize;
};

class CMeshFileSource : public CMeshDataSource
{
public:
    explicit CMeshFileSource(std::shared_ptr<qorfile::CBaseFile> file);
    uint64_t Size() const override { return m_uSize; }
    bool Read(uint64_t offset, void* out, uint64_t length) override;
    const uint8_t* View(uint64_t offset, uint64_t length, std::vector<uint8_t>& scratch) override;

private:
    std::shared_ptr<qorfile::CBaseFile> m_pFile;
    uint64_t m_uSize;
};

} // namespace qorcore
