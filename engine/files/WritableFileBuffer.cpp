#include "files/WritableFileBuffer.h"

#include <algorithm>
#include <cstring>

#include "core/Format.h"
#include "core/TextConvert.h"

namespace qorfile
{

CWritableFileBuffer::SBufferElement::SBufferElement(uint32_t capacity)
    : m_data(new uint8_t[static_cast<size_t>(capacity) + 1]), m_unused(capacity), m_capacity(capacity)
{
}

CWritableFileBuffer::CWritableFileBuffer(uint32_t subBufferSize) : m_subBufferSize(subBufferSize)
{
    m_subBuffers.reserve(5);
}

CWritableFileBuffer::~CWritableFileBuffer() = default;

void CWritableFileBuffer::CopyIntoChain(const uint8_t* bytes, uint64_t n, uint64_t hint)
{
    while (n > 0)
    {
        if (m_current >= m_subBuffers.size())
        {
            m_current = static_cast<uint32_t>(m_subBuffers.size());
            uint64_t capacity = std::max<uint64_t>(m_subBufferSize, hint);
            capacity = std::clamp<uint64_t>(capacity, 1, kMaxSubBuffer);
            m_subBuffers.push_back(std::make_shared<SBufferElement>(static_cast<uint32_t>(capacity)));
        }
        SBufferElement& sub = *m_subBuffers[m_current];
        if (sub.m_position >= sub.m_capacity)
        {
            sub.m_position = sub.m_capacity;
            ++m_current;
            continue;
        }
        uint64_t room = sub.m_capacity - static_cast<uint64_t>(sub.m_position);
        if (n <= room)
        {
            std::memcpy(sub.m_data.get() + sub.m_position, bytes, n);
            sub.m_position += static_cast<int64_t>(n);
            if (sub.m_position > static_cast<int64_t>(sub.Used()))
            {
                sub.m_unused = sub.m_capacity - static_cast<uint32_t>(sub.m_position);
            }
            return;
        }
        std::memcpy(sub.m_data.get() + sub.m_position, bytes, room);
        sub.m_position = sub.m_capacity;
        sub.m_unused = 0;
        bytes += room;
        n -= room;
        hint += room;
    }
}

unsigned CWritableFileBuffer::Write(const void* buffer, unsigned itemSize, unsigned count)
{
    if (itemSize == 0 || count == 0 || buffer == nullptr)
    {
        return 0;
    }
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    uint64_t copied = 0;
    for (unsigned i = 0; i < count; ++i)
    {
        CopyIntoChain(bytes + copied, itemSize, copied);
        copied += itemSize;
    }
    return count;
}

unsigned CWritableFileBuffer::Write(const char* text)
{
    size_t length = text ? std::strlen(text) : 0;
    if (length == 0)
    {
        return 0;
    }
    CopyIntoChain(reinterpret_cast<const uint8_t*>(text), length, length);
    return static_cast<unsigned>(length);
}

void CWritableFileBuffer::DropChain()
{
    m_current = 0;
    m_subBuffers.clear();
}

void CWritableFileBuffer::Clear()
{
    DropChain();
}

uint64_t CWritableFileBuffer::ChainSize() const
{
    uint64_t total = 0;
    for (const auto& sub : m_subBuffers)
    {
        total += sub->Used();
    }
    return total;
}

uint32_t CWritableFileBuffer::Size()
{
    uint64_t total = ChainSize();
    return total > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(total);
}

unsigned CWritableFileBuffer::GetCountSubBuffers()
{
    return static_cast<unsigned>(m_subBuffers.size());
}

int CWritableFileBuffer::Print(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    int result = PrintV(format, args);
    va_end(args);
    return result;
}

int CWritableFileBuffer::Print(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int result = PrintV(format, args);
    va_end(args);
    return result;
}

int CWritableFileBuffer::PrintV(const wchar_t* format, va_list args)
{
    std::string text = qorcore::WideToUtf8String(qorcore::FormatV(format, args));
    return static_cast<int>(Write(text.c_str()));
}

int CWritableFileBuffer::PrintV(const char* format, va_list args)
{
    std::string text = qorcore::FormatV(format, args);
    return static_cast<int>(Write(text.c_str()));
}

int CWritableFileBuffer::Puts(const wchar_t* text)
{
    std::string utf8 = qorcore::WideToUtf8String(text);
    return static_cast<int>(Write(utf8.c_str()));
}

int CWritableFileBuffer::Puts(const char* text)
{
    return static_cast<int>(Write(text));
}

int CWritableFileBuffer::Putc(wchar_t c)
{
    if (c == 0)
    {
        return 0;
    }
    char sequence[5] = {};
    unsigned consumed = 0;
    unsigned length = qorcore::EncodeUtf8(c, 0, sequence, consumed);
    return static_cast<int>(Write(sequence)) == static_cast<int>(length) ? static_cast<int>(length) : 0;
}

int CWritableFileBuffer::Putc(int c)
{
    char text[2] = {static_cast<char>(c & 0xFF), 0};
    if (text[0] == 0)
    {
        return 0;
    }
    Write(text);
    return 1;
}

int CWritableFileBuffer::Seek(int64_t offset, unsigned origin)
{
    const size_t count = m_subBuffers.size();
    if (origin == 1 && offset < 0)
    {
        // Backwards from the position: the same as a seek from the start.
        int64_t target = Tell() + offset;
        return Seek(target < 0 ? 0 : target, 0) == 0 && target >= 0 ? 0 : -1;
    }
    if (origin > 2)
    {
        return offset == 0 ? 0 : -1;
    }
    if (offset < 0)
    {
        offset = 0;
    }
    int64_t reached = 0;
    if (origin == 0)
    {
        m_current = 0;
        size_t i = 0;
        for (; i < count; ++i)
        {
            SBufferElement& sub = *m_subBuffers[i];
            int64_t rest = offset - reached;
            int64_t used = sub.Used();
            m_current = static_cast<uint32_t>(i);
            if (rest <= used)
            {
                sub.m_position = rest;
                reached = offset;
                break;
            }
            sub.m_position = used;
            reached += used;
            if (sub.m_unused != 0 || i + 1 >= count)
            {
                break;
            }
        }
        for (size_t j = i + 1; j < count; ++j)
        {
            m_subBuffers[j]->m_position = 0;
        }
    }
    else if (origin == 1)
    {
        size_t i = m_current;
        while (i < count)
        {
            SBufferElement& sub = *m_subBuffers[i];
            int64_t used = sub.Used();
            if (sub.m_position >= used)
            {
                break;
            }
            int64_t room = used - sub.m_position;
            int64_t rest = offset - reached;
            if (rest <= room)
            {
                sub.m_position += rest;
                reached = offset;
                break;
            }
            sub.m_position = used;
            reached += room;
            if (sub.m_unused != 0 || i + 1 >= count)
            {
                break;
            }
            m_current = static_cast<uint32_t>(++i);
        }
    }
    else
    {
        for (auto& sub : m_subBuffers)
        {
            sub->m_position = sub->Used();
        }
        bool found = false;
        for (size_t k = count; k-- > 0;)
        {
            SBufferElement& sub = *m_subBuffers[k];
            int64_t used = sub.Used();
            m_current = static_cast<uint32_t>(k);
            int64_t rest = offset - reached;
            if (rest <= used)
            {
                sub.m_position = used - rest;
                reached = offset;
                found = true;
                break;
            }
            reached += used;
            sub.m_position = 0;
        }
        if (!found)
        {
            m_current = 0;
        }
    }
    return reached == offset ? 0 : -1;
}

int64_t CWritableFileBuffer::Tell()
{
    int64_t total = 0;
    for (size_t i = 0; i < m_subBuffers.size() && i <= m_current; ++i)
    {
        total += m_subBuffers[i]->m_position;
    }
    return total;
}

int CWritableFileBuffer::Eof()
{
    const size_t count = m_subBuffers.size();
    if (m_current >= count)
    {
        return -1;
    }
    if (m_current + 1 < count)
    {
        return 0;
    }
    const SBufferElement& last = *m_subBuffers[m_current];
    return last.m_position >= static_cast<int64_t>(last.Used()) ? -1 : 0;
}

} // namespace qorfile
