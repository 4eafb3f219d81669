#include "files/MemoryFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/Format.h"
#include "core/TextConvert.h"

namespace qorfile
{

namespace
{
// The most bytes the file holds: the size an engine file reports is 32-bit.
constexpr uint64_t kMaxBytes = UINT32_MAX;
} // namespace

CMemoryFile::CMemoryFile()
{
    m_type = GetTypeStatic();
    m_openMode = FILE_OPEN_READ | FILE_OPEN_WRITE;
}

CMemoryFile::CMemoryFile(const void* data, size_t size) : CMemoryFile()
{
    if (data != nullptr && size > 0)
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        m_bytes.assign(bytes, bytes + size);
    }
}

CMemoryFile::CMemoryFile(std::vector<uint8_t> bytes) : CMemoryFile()
{
    m_bytes = std::move(bytes);
}

CMemoryFile::~CMemoryFile() = default;

std::vector<uint8_t> CMemoryFile::GetBytes()
{
    qorcore::LockGuard<qorcore::CMutex> guard(GetLock());
    return m_bytes;
}

bool CMemoryFile::OpenPr(const wchar_t*, unsigned)
{
    return false;
}

bool CMemoryFile::OpenPr(const char*, unsigned)
{
    return false;
}

bool CMemoryFile::OpenWithResourcePr(void*, unsigned)
{
    return false;
}

int CMemoryFile::ClosePr()
{
    m_open = false;
    return 0;
}

bool CMemoryFile::IsOpenPr()
{
    return m_open;
}

unsigned CMemoryFile::ReadPr(void* buffer, unsigned itemSize, unsigned count)
{
    if (!m_open || buffer == nullptr || itemSize == 0 || count == 0)
    {
        return 0;
    }
    const size_t left = m_position < m_bytes.size() ? m_bytes.size() - m_position : 0;
    const size_t items = std::min<size_t>(count, left / itemSize);
    if (items < count)
    {
        m_atEnd = true;
    }
    if (items > 0)
    {
        std::memcpy(buffer, m_bytes.data() + m_position, items * itemSize);
        m_position += items * itemSize;
    }
    return static_cast<unsigned>(items);
}

unsigned CMemoryFile::WritePr(const void* buffer, unsigned itemSize, unsigned count)
{
    if (!m_open || buffer == nullptr || itemSize == 0 || count == 0)
    {
        return 0;
    }
    const uint64_t size = static_cast<uint64_t>(itemSize) * count;
    // A write past what the file can hold (after a seek far beyond its end) fails instead of asking for memory.
    if (m_position > kMaxBytes || size > kMaxBytes - m_position)
    {
        return 0;
    }
    if (m_position + size > m_bytes.size())
    {
        m_bytes.resize(m_position + size);
    }
    std::memcpy(m_bytes.data() + m_position, buffer, size);
    m_position += size;
    return count;
}

int CMemoryFile::SeekPr(int64_t offset, unsigned origin)
{
    int64_t base = 0;
    if (origin == SEEK_CUR)
    {
        base = static_cast<int64_t>(m_position);
    }
    else if (origin == SEEK_END)
    {
        base = static_cast<int64_t>(m_bytes.size());
    }
    else if (origin != SEEK_SET)
    {
        return -1;
    }
    // An offset that would overflow the position is refused like one before the start.
    if (!m_open || (offset > 0 && base > INT64_MAX - offset) || base + offset < 0)
    {
        return -1;
    }
    const int64_t target = base + offset;
    m_position = static_cast<size_t>(target);
    m_atEnd = false;
    return 0;
}

int64_t CMemoryFile::TellPr()
{
    return m_open ? static_cast<int64_t>(m_position) : -1;
}

uint32_t CMemoryFile::SizePr()
{
    return static_cast<uint32_t>(std::min<size_t>(m_bytes.size(), UINT32_MAX));
}

int CMemoryFile::EofPr()
{
    return m_atEnd ? 1 : 0;
}

int CMemoryFile::WriteText(const std::string& utf8)
{
    if (utf8.empty())
    {
        return 0;
    }
    return WritePr(utf8.data(), static_cast<unsigned>(utf8.size()), 1) == 1 ? static_cast<int>(utf8.size()) : -1;
}

int CMemoryFile::PrintVPr(const wchar_t* format, va_list args)
{
    return format == nullptr ? -1 : WriteText(qorcore::WideToUtf8String(qorcore::FormatV(format, args)));
}

int CMemoryFile::PrintVPr(const char* format, va_list args)
{
    return format == nullptr ? -1 : WriteText(qorcore::FormatV(format, args));
}

int CMemoryFile::PutsPr(const wchar_t* text)
{
    return text == nullptr ? -1 : WriteText(qorcore::WideToUtf8String(text));
}

int CMemoryFile::PutsPr(const char* text)
{
    return text == nullptr ? -1 : WriteText(text);
}

int CMemoryFile::PutcPr(wchar_t c)
{
    const wchar_t text[2] = {c, 0};
    return WriteText(qorcore::WideToUtf8String(text)) < 0 ? -1 : static_cast<int>(c);
}

int CMemoryFile::PutcPr(int c)
{
    const char byte = static_cast<char>(c);
    return WritePr(&byte, 1, 1) == 1 ? (c & 0xFF) : -1;
}

char* CMemoryFile::GetsPr(char* buffer, int size)
{
    if (buffer == nullptr || size <= 0 || !m_open || m_position >= m_bytes.size())
    {
        if (m_position >= m_bytes.size())
        {
            m_atEnd = true;
        }
        return nullptr;
    }
    int used = 0;
    while (used + 1 < size && m_position < m_bytes.size())
    {
        const char c = static_cast<char>(m_bytes[m_position++]);
        buffer[used++] = c;
        if (c == '\n')
        {
            break;
        }
    }
    buffer[used] = 0;
    return buffer;
}

wchar_t* CMemoryFile::GetsPr(wchar_t* buffer, int size)
{
    if (buffer == nullptr || size <= 0 || !m_open)
    {
        return nullptr;
    }
    if (m_position >= m_bytes.size())
    {
        m_atEnd = true;
        return nullptr;
    }
    // One character at a time, so that what does not fit in the buffer stays for the next read.
    int used = 0;
    while (used + 1 < size && m_position < m_bytes.size())
    {
        char sequence[5] = {};
        std::memcpy(sequence, m_bytes.data() + m_position, std::min<size_t>(4, m_bytes.size() - m_position));
        char32_t code = 0;
        unsigned length = qorcore::DecodeUtf8(sequence, code);
        if (length == 0)
        {
            // A zero byte is read as a character; a sequence cut by the end of the bytes is an invalid one.
            code = sequence[0] == 0 ? 0 : 0xFFFD;
            length = 1;
        }
        m_position += length;
        buffer[used++] = static_cast<wchar_t>(code);
        if (code == U'\n')
        {
            break;
        }
    }
    buffer[used] = 0;
    return buffer;
}

int CMemoryFile::ErrorPr()
{
    return 0;
}

} // namespace qorfile
