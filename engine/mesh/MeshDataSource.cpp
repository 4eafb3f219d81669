#include "mesh/MeshDataSource.h"

#include <cstring>

namespace qorcore
{

bool CMeshDataSource::ReadU32(uint64_t offset, uint32_t& value)
{
    uint8_t bytes[4];
    if (!Read(offset, bytes, 4))
    {
        return false;
    }
    value = static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
            (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
    return true;
}

bool CMeshDataSource::ReadFloats(uint64_t offset, float* values, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
    {
        uint32_t bits = 0;
        if (!ReadU32(offset + 4ull * i, bits))
        {
            return false;
        }
        std::memcpy(&values[i], &bits, sizeof(float));
    }
    return true;
}

bool CMeshMemorySource::Read(uint64_t offset, void* out, uint64_t length)
{
    if (!Contains(offset, length))
    {
        return false;
    }
    if (length > 0)
    {
        std::memcpy(out, m_pData + offset, static_cast<size_t>(length));
    }
    return true;
}

const uint8_t* CMeshMemorySource::View(uint64_t offset, uint64_t length, std::vector<uint8_t>& /*scratch*/)
{
    return m_pData && Contains(offset, length) ? m_pData + offset : nullptr;
}

CMeshFileSource::CMeshFileSource(std::shared_ptr<qorfile::CBaseFile> file)
    : m_pFile(std::move(file)), m_uSize(m_pFile ? m_pFile->Size() : 0)
{
}

bool CMeshFileSource::Read(uint64_t offset, void* out, uint64_t length)
{
    if (!m_pFile || !Contains(offset, length))
    {
        return false;
    }
    if (length == 0)
    {
        return true;
    }
    if (m_pFile->Seek(static_cast<int64_t>(offset), 0) != 0)
    {
        return false;
    }
    return m_pFile->Read(out, 1, static_cast<unsigned>(length)) == length;
}

const uint8_t* CMeshFileSource::View(uint64_t offset, uint64_t length, std::vector<uint8_t>& scratch)
{
    if (!Contains(offset, length))
    {
        return nullptr;
    }
    scratch.resize(static_cast<size_t>(length));
    static const uint8_t kNothing = 0;
    if (length == 0)
    {
        return &kNothing;
    }
    return Read(offset, scratch.data(), length) ? scratch.data() : nullptr;
}

} // namespace qorcore
