#include "mesh/MeshDataSource.h"

#include <cstring>

#include "files/FieldStream.h"

namespace qorcore
{

bool CMeshDataSource::ReadU32(uint64_t offset, uint32_t& value)
{
    uint8_t bytes[4];
    return Read(offset, bytes, sizeof bytes) && qorfile::CFieldReader(bytes, sizeof bytes).ReadU32(value);
}

bool CMeshDataSource::ReadFloats(uint64_t offset, float* values, uint32_t count)
{
    const uint64_t length = 4ull * count;
    std::vector<uint8_t> scratch;
    const uint8_t* bytes = View(offset, length, scratch);
    if (bytes == nullptr)
    {
        return false;
    }
    qorfile::CFieldReader reader(bytes, static_cast<size_t>(length));
    for (uint32_t i = 0; i < count; ++i)
    {
        reader.ReadF32(values[i]);
    }
    return !reader.Failed();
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
