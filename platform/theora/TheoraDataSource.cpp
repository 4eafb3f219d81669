#include "theora/TheoraDataSource.h"

#include <algorithm>
#include <cstring>

namespace qorplatform
{

TheoraMemoryDataSource::TheoraMemoryDataSource(std::vector<uint8_t> bytes, std::wstring name)
    : m_bytes(std::move(bytes)), m_name(std::move(name))
{
}

TheoraMemoryDataSource::TheoraMemoryDataSource(const void* data, size_t bytes, std::wstring name)
    : m_name(std::move(name))
{
    if (data != nullptr && bytes > 0)
    {
        const uint8_t* begin = static_cast<const uint8_t*>(data);
        m_bytes.assign(begin, begin + bytes);
    }
}

int TheoraMemoryDataSource::read(void* buffer, int bytes)
{
    if (buffer == nullptr || bytes <= 0 || m_position >= m_bytes.size())
    {
        return 0;
    }
    const size_t count = std::min<size_t>(static_cast<size_t>(bytes), m_bytes.size() - m_position);
    std::memcpy(buffer, m_bytes.data() + m_position, count);
    m_position += count;
    return static_cast<int>(count);
}

void TheoraMemoryDataSource::seek(uint64_t position)
{
    m_position = std::min<uint64_t>(position, m_bytes.size());
}

} // namespace qorplatform
