#include "files/FieldStream.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "files/BaseFile.h"

namespace qorfile
{

namespace
{
constexpr wchar_t kReplacement = 0xFFFD;

bool IsHighSurrogate(uint32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(uint32_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

template <typename T> T FromLittleEndian(const uint8_t* bytes)
{
    T value = 0;
    for (size_t i = sizeof(T); i > 0; --i)
    {
        value = static_cast<T>(value << 8 | bytes[i - 1]);
    }
    return value;
}

template <typename T> void ToLittleEndian(T value, uint8_t* bytes)
{
    for (size_t i = 0; i < sizeof(T); ++i)
    {
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

// A character's UTF-16 units as one number that orders as the units do: the first unit in the high half, the second
// (0 when there is none) in the low half. A one-unit character is never a surrogate and a pair always starts with
// one, so two characters with the same first unit have the same number of units.
uint32_t Utf16SortKey(wchar_t c)
{
    const auto code = static_cast<uint32_t>(c);
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
    {
        return static_cast<uint32_t>(kReplacement) << 16;
    }
    if (code > 0xFFFF)
    {
        const uint32_t v = code - 0x10000;
        return (0xD800 + (v >> 10)) << 16 | (0xDC00 + (v & 0x3FF));
    }
    return code << 16;
}

// Appends a character's UTF-16 units.
// The one or two UTF-16 units of `c` in `out`; answers how many.
size_t EncodeUnits(wchar_t c, char16_t (&out)[2])
{
    const auto code = static_cast<uint32_t>(c);
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
    {
        out[0] = static_cast<char16_t>(kReplacement);
        return 1;
    }
    if (code > 0xFFFF)
    {
        const uint32_t v = code - 0x10000;
        out[0] = static_cast<char16_t>(0xD800 + (v >> 10));
        out[1] = static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        return 2;
    }
    out[0] = static_cast<char16_t>(code);
    return 1;
}

void AppendUnits(std::u16string& units, wchar_t c)
{
    char16_t encoded[2];
    units.append(encoded, EncodeUnits(c, encoded));
}
} // namespace

CFieldReader::CFieldReader(CBaseFile& file) : m_file(&file)
{
    const int64_t position = file.Tell();
    const int64_t size = file.Size();
    if (position < 0)
    {
        m_failed = true;
        return;
    }
    m_remaining = size > position ? static_cast<size_t>(size - position) : 0;
}

CFieldReader::CFieldReader(const void* data, size_t size)
    : m_data(static_cast<const uint8_t*>(data)), m_remaining(data != nullptr ? size : 0)
{
}

bool CFieldReader::Take(void* out, size_t size)
{
    if (m_failed || size > m_remaining)
    {
        m_failed = true;
        return false;
    }
    if (size == 0)
    {
        return true;
    }
    if (m_file != nullptr)
    {
        if (size > UINT32_MAX || m_file->Read(out, static_cast<unsigned>(size), 1) != 1)
        {
            m_failed = true;
            return false;
        }
    }
    else
    {
        std::memcpy(out, m_data, size);
        m_data += size;
    }
    m_remaining -= size;
    m_consumed += size;
    return true;
}

bool CFieldReader::ReadU8(uint8_t& value)
{
    return Take(&value, 1);
}

bool CFieldReader::ReadBool(bool& value)
{
    uint8_t byte = 0;
    if (!ReadU8(byte))
    {
        return false;
    }
    value = byte != 0;
    return true;
}

bool CFieldReader::ReadBytes(void* out, size_t size)
{
    return Take(out, size);
}

bool CFieldReader::Skip(size_t size)
{
    if (m_failed || size > m_remaining)
    {
        m_failed = true;
        return false;
    }
    if (m_file != nullptr)
    {
        if (size > 0 && m_file->Seek(static_cast<int64_t>(size), SEEK_CUR) != 0)
        {
            m_failed = true;
            return false;
        }
    }
    else
    {
        m_data += size;
    }
    m_remaining -= size;
    m_consumed += size;
    return true;
}

bool CFieldReader::ReadUtf16(std::wstring& text, size_t units)
{
    return ReadUtf16Cut(text, units, units);
}

bool CFieldReader::ReadUtf16Cut(std::wstring& text, size_t units, size_t keepUnits)
{
    return ReadUnits(text, units, keepUnits, false);
}

bool CFieldReader::ReadCountedUtf16(std::wstring& text, size_t keepUnits)
{
    int32_t count = 0;
    if (!ReadCount(count, 2))
    {
        m_failed = true;
        return false;
    }
    return ReadUnits(text, static_cast<size_t>(count), keepUnits, true);
}

bool CFieldReader::ReadUnits(std::wstring& text, size_t units, size_t keepUnits, bool toNul)
{
    if (m_failed || units > m_remaining / 2)
    {
        m_failed = true;
        return false;
    }
    if (m_file == nullptr)
    {
        // Decoded straight from the bytes into the text: no unit string between them.
        size_t keep = std::min(units, keepUnits);
        // A pair cut in two keeps neither half.
        if (keepUnits < units && keep > 0 && IsHighSurrogate(FromLittleEndian<uint16_t>(m_data + 2 * (keep - 1))))
        {
            --keep;
        }
        text.resize(keep);
        // Most texts hold no surrogate and no NUL: each unit is its character. A text with a surrogate is decoded
        // again below; one with a NUL is cut there when asked.
        bool paired = false;
        bool nul = false;
        for (size_t i = 0; i < keep; ++i)
        {
            const auto unit = static_cast<uint32_t>(m_data[2 * i] | m_data[2 * i + 1] << 8);
            text[i] = static_cast<wchar_t>(unit);
            paired |= unit - 0xD800 < 0x800;
            nul |= unit == 0;
        }
        size_t length = paired ? 0 : keep;
        for (size_t i = length; i < keep; ++i)
        {
            const uint32_t unit = FromLittleEndian<uint16_t>(m_data + 2 * i);
            if (!IsHighSurrogate(unit) && !IsLowSurrogate(unit))
            {
                text[length++] = static_cast<wchar_t>(unit);
                continue;
            }
            const uint32_t next = i + 1 < keep ? FromLittleEndian<uint16_t>(m_data + 2 * (i + 1)) : 0;
            if (IsHighSurrogate(unit) && IsLowSurrogate(next))
            {
                text[length++] = static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
                ++i;
            }
            else
            {
                text[length++] = kReplacement;
            }
        }
        text.resize(length);
        if (toNul && nul)
        {
            text.resize(text.find(L'\0'));
        }
        m_data += 2 * units;
        m_remaining -= 2 * units;
        m_consumed += 2 * units;
        return true;
    }
    std::u16string kept;
    kept.reserve(std::min(units, keepUnits));
    for (size_t i = 0; i < units; ++i)
    {
        uint16_t unit = 0;
        if (!TakeLittleEndian(unit))
        {
            return false;
        }
        if (i < keepUnits)
        {
            kept.push_back(static_cast<char16_t>(unit));
        }
    }
    // A pair cut in two keeps neither half.
    if (keepUnits < units && !kept.empty() && IsHighSurrogate(kept.back()))
    {
        kept.pop_back();
    }
    text = FromUtf16(kept);
    const size_t end = toNul ? text.find(L'\0') : std::wstring::npos;
    if (end != std::wstring::npos)
    {
        text.resize(end);
    }
    return true;
}

CFieldWriter::CFieldWriter() = default;

// The vector's bytes are the room, written over; growing past them clears only the new part.
CFieldWriter::CFieldWriter(std::vector<uint8_t>&& storage) : m_bytes(std::move(storage)) {}

CFieldWriter::CFieldWriter(CBaseFile& file) : m_file(&file) {}

std::vector<uint8_t> CFieldWriter::TakeBytes()
{
    m_bytes.resize(m_used);
    std::vector<uint8_t> bytes = std::move(m_bytes);
    m_bytes.clear();
    m_used = 0;
    return bytes;
}

void CFieldWriter::Grow(size_t size)
{
    constexpr size_t kFirstRoom = 256;
    m_bytes.resize(std::max({m_used + size, m_bytes.size() * 2, kFirstRoom}));
}

bool CFieldWriter::Put(const void* data, size_t size)
{
    if (m_failed)
    {
        return false;
    }
    if (size == 0)
    {
        return true;
    }
    if (m_file != nullptr)
    {
        if (size > UINT32_MAX || m_file->Write(data, static_cast<unsigned>(size), 1) != 1)
        {
            m_failed = true;
            return false;
        }
    }
    else
    {
        std::memcpy(Room(size), data, size);
        m_used += size;
        return true;
    }
    m_written += size;
    return true;
}

bool CFieldWriter::WriteBytes(const void* data, size_t size)
{
    return (data != nullptr || size == 0) && Put(data, size);
}

namespace
{
// The UTF-16LE units of the text's `length` characters at `to` (room for two units a character), or of those before
// its first NUL when `toNul`; answers how many bytes they took.
size_t EncodeUtf16Le(const wchar_t* text, size_t length, uint8_t* to, bool toNul)
{
    uint8_t* at = to;
    for (size_t i = 0; i < length; ++i)
    {
        const auto code = static_cast<uint32_t>(text[i]);
        // The common case first: a character below the surrogates other than NUL is its own unit.
        if (code - 1 < 0xD7FF)
        {
            ToLittleEndian<uint16_t>(static_cast<uint16_t>(code), at);
            at += 2;
            continue;
        }
        if (toNul && code == 0)
        {
            break;
        }
        char16_t units[2];
        const size_t count = EncodeUnits(text[i], units);
        for (size_t u = 0; u < count; ++u)
        {
            ToLittleEndian<uint16_t>(static_cast<uint16_t>(units[u]), at);
            at += 2;
        }
    }
    return static_cast<size_t>(at - to);
}
} // namespace

bool CFieldWriter::WriteUtf16(const std::wstring& text)
{
    if (m_file == nullptr)
    {
        // Straight into the room: a save file writes hundreds of thousands of texts.
        m_used += EncodeUtf16Le(text.data(), text.size(), Room(text.size() * 4), false);
        return true;
    }
    std::vector<uint8_t> bytes(text.size() * 4);
    return Put(bytes.data(), EncodeUtf16Le(text.data(), text.size(), bytes.data(), false));
}

bool CFieldWriter::WriteCountedUtf16(const std::wstring& text)
{
    // One pass: the units are encoded up to the NUL and counted after.
    if (m_file == nullptr)
    {
        uint8_t* to = Room(4 + text.size() * 4);
        const size_t size = EncodeUtf16Le(text.data(), text.size(), to + 4, true);
        ToLittleEndian<uint32_t>(static_cast<uint32_t>(size / 2), to);
        m_used += 4 + size;
        return true;
    }
    std::vector<uint8_t> bytes(4 + text.size() * 4);
    const size_t size = EncodeUtf16Le(text.data(), text.size(), bytes.data() + 4, true);
    ToLittleEndian<uint32_t>(static_cast<uint32_t>(size / 2), bytes.data());
    return Put(bytes.data(), 4 + size);
}

size_t Utf16Length(const std::wstring& text)
{
    size_t units = 0;
    for (wchar_t c : text)
    {
        const auto code = static_cast<uint32_t>(c);
        units += code > 0xFFFF && code <= 0x10FFFF ? 2 : 1;
    }
    return units;
}

std::u16string ToUtf16(const std::wstring& text)
{
    std::u16string units;
    units.reserve(text.size());
    for (wchar_t c : text)
    {
        AppendUnits(units, c);
    }
    return units;
}

std::wstring FromUtf16(const std::u16string& units)
{
    std::wstring text;
    text.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i)
    {
        const uint32_t unit = units[i];
        if (IsHighSurrogate(unit) && i + 1 < units.size() && IsLowSurrogate(units[i + 1]))
        {
            text.push_back(static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00)));
            ++i;
        }
        else if (IsHighSurrogate(unit) || IsLowSurrogate(unit))
        {
            text.push_back(kReplacement);
        }
        else
        {
            text.push_back(static_cast<wchar_t>(unit));
        }
    }
    return text;
}

int CompareUtf16(const std::wstring& a, const std::wstring& b)
{
    // Character by character on its UTF-16 units: a character above U+FFFF starts with a surrogate (0xD800 to
    // 0xDBFF), so it sorts below U+E000 to U+FFFF, unlike its code point. No copies: maps compare keys often.
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i)
    {
        if (a[i] == b[i])
        {
            continue;
        }
        const uint32_t ua = Utf16SortKey(a[i]);
        const uint32_t ub = Utf16SortKey(b[i]);
        if (ua != ub)
        {
            return ua < ub ? -1 : 1;
        }
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace qorfile
