#include "files/ReadableFileBuffer.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace qorfile
{

CReadableFileBuffer::CReadableFileBuffer() = default;

CReadableFileBuffer::~CReadableFileBuffer() = default;

void CReadableFileBuffer::ClearPr()
{
    if (m_owned && m_lockCount > 0)
    {
        m_retired.push_back(SRetired{std::move(m_owned), m_lockCount});
    }
    m_owned.reset();
    m_data = nullptr;
    m_position = 0;
    m_size = 0;
    m_lockCount = 0;
}

uint8_t* CReadableFileBuffer::AllocatePr(uint32_t size)
{
    ClearPr();
    m_owned.reset(new (std::nothrow) uint8_t[size == 0 ? 1 : size]);
    m_data = m_owned.get();
    return m_data;
}

unsigned CReadableFileBuffer::Read(void* buffer, unsigned itemSize, unsigned count)
{
    if (m_data == nullptr || buffer == nullptr || itemSize == 0)
    {
        return 0;
    }
    auto* out = static_cast<uint8_t*>(buffer);
    uint64_t copied = 0;
    for (unsigned i = 0; i < count; ++i)
    {
        int64_t left = static_cast<int64_t>(m_size) - m_position;
        uint64_t n = left > 0 ? std::min<uint64_t>(static_cast<uint64_t>(left), itemSize) : 0;
        if (n == 0)
        {
            break;
        }
        std::memcpy(out + copied, m_data + m_position, n);
        copied += n;
        m_position += static_cast<int64_t>(n);
    }
    return static_cast<unsigned>(copied / itemSize);
}

uint32_t CReadableFileBuffer::Size()
{
    return m_size;
}

int CReadableFileBuffer::Eof()
{
    return m_position >= static_cast<int64_t>(m_size) ? 1 : 0;
}

int CReadableFileBuffer::Seek(int64_t offset, unsigned origin)
{
    const int64_t size = m_size;
    switch (origin)
    {
        case 0:
            m_position = offset;
            break;
        case 1:
            m_position += offset;
            break;
        case 2:
            m_position = offset < size ? size - offset : 0;
            break;
        default:
            return 0;
    }
    m_position = std::clamp<int64_t>(m_position, 0, size);
    return 0;
}

int64_t CReadableFileBuffer::Tell()
{
    return m_position;
}

bool CReadableFileBuffer::Lock(void** data)
{
    if (data == nullptr || m_data == nullptr)
    {
        return false;
    }
    *data = m_data;
    ++m_lockCount;
    return true;
}

bool CReadableFileBuffer::Unlock(void* data)
{
    if (data == nullptr)
    {
        return false;
    }
    for (auto it = m_retired.begin(); it != m_retired.end(); ++it)
    {
        if (it->data.get() == data)
        {
            if (--it->locks <= 0)
            {
                m_retired.erase(it);
            }
            return true;
        }
    }
    if (m_data == nullptr)
    {
        return false;
    }
    --m_lockCount;
    if (m_lockCount >= 0)
    {
        return true;
    }
    m_lockCount = 0;
    return false;
}

} // namespace qorfile
