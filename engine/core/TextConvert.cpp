#include "core/TextConvert.h"

#include <cstring>

namespace qorcore
{

namespace
{
constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char b)
{
    return (b & 0xC0) == 0x80;
}
} // namespace

unsigned EncodeUtf8(wchar_t c, wchar_t next, char* out, unsigned& consumed)
{
    char32_t cp = static_cast<char32_t>(c);
    consumed = 1;
    if (cp >= 0xD800 && cp <= 0xDBFF)
    {
        char32_t low = static_cast<char32_t>(next);
        if (low >= 0xDC00 && low <= 0xDFFF)
        {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            consumed = 2;
        }
        else
        {
            cp = kReplacement;
        }
    }
    else if ((cp >= 0xDC00 && cp <= 0xDFFF) || cp > 0x10FFFF)
    {
        cp = kReplacement;
    }

    if (cp <= 0x7F)
    {
        out[0] = static_cast<char>(cp);
        return 1;
    }
    if (cp <= 0x7FF)
    {
        out[0] = static_cast<char>(0xC0 | (cp >> 6));
        out[1] = static_cast<char>(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp <= 0xFFFF)
    {
        out[0] = static_cast<char>(0xE0 | (cp >> 12));
        out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (cp & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (cp >> 18));
    out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (cp & 0x3F));
    return 4;
}

unsigned DecodeUtf8(const char* p, char32_t& codePoint)
{
    const auto* s = reinterpret_cast<const unsigned char*>(p);
    unsigned char b0 = s[0];
    if (b0 == 0)
    {
        return 0;
    }
    if (b0 < 0x80)
    {
        codePoint = b0;
        return 1;
    }
    unsigned length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF)
    {
        length = 2;
        cp = b0 & 0x1F;
        minimum = 0x80;
    }
    else if (b0 >= 0xE0 && b0 <= 0xEF)
    {
        length = 3;
        cp = b0 & 0x0F;
        minimum = 0x800;
    }
    else if (b0 >= 0xF0 && b0 <= 0xF4)
    {
        length = 4;
        cp = b0 & 0x07;
        minimum = 0x10000;
    }
    else
    {
        // A stray continuation byte, an overlong lead (C0, C1) or a lead beyond U+10FFFF.
        codePoint = kReplacement;
        return 1;
    }
    // The bytes are tested one by one, so a terminator inside the sequence is never passed.
    for (unsigned i = 1; i < length; ++i)
    {
        if (s[i] == 0)
        {
            return 0;
        }
        if (!IsContinuation(s[i]))
        {
            codePoint = kReplacement;
            return 1;
        }
        cp = (cp << 6) | (s[i] & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
    {
        codePoint = kReplacement;
        return 1;
    }
    codePoint = cp;
    return length;
}

unsigned WideToUtf8(const wchar_t* source, char* destination, unsigned capacity)
{
    if (destination == nullptr)
    {
        return 0;
    }
    if (capacity == 0)
    {
        return 0;
    }
    destination[0] = 0;
    if (source == nullptr)
    {
        return 0;
    }
    unsigned written = 0;
    char sequence[4];
    while (*source != 0)
    {
        unsigned consumed = 1;
        unsigned length = EncodeUtf8(source[0], source[1], sequence, consumed);
        if (written + length >= capacity)
        {
            break;
        }
        std::memcpy(destination + written, sequence, length);
        written += length;
        destination[written] = 0;
        source += consumed;
    }
    return written;
}

const char* Utf8NextChar(const char* position, char* sequence)
{
    if (position == nullptr || *position == 0)
    {
        return nullptr;
    }
    char32_t cp = 0;
    unsigned length = DecodeUtf8(position, cp);
    if (length == 0)
    {
        return nullptr;
    }
    std::memcpy(sequence, position, length);
    sequence[length] = 0;
    return position + length;
}

unsigned Utf8ToWide(const char* source, wchar_t* destination, unsigned capacity)
{
    if (destination == nullptr || capacity == 0)
    {
        return 0;
    }
    unsigned count = 0;
    if (source != nullptr)
    {
        while (count + 1 < capacity)
        {
            char32_t cp = 0;
            unsigned length = DecodeUtf8(source, cp);
            if (length == 0)
            {
                break;
            }
            destination[count++] = static_cast<wchar_t>(cp);
            source += length;
        }
    }
    destination[count] = 0;
    return count;
}

std::string WideToUtf8String(const wchar_t* source)
{
    std::string result;
    if (source == nullptr)
    {
        return result;
    }
    char sequence[4];
    while (*source != 0)
    {
        unsigned consumed = 1;
        unsigned length = EncodeUtf8(source[0], source[1], sequence, consumed);
        result.append(sequence, length);
        source += consumed;
    }
    return result;
}

std::string WideToUtf8String(const std::wstring& source)
{
    return WideToUtf8String(source.c_str());
}

std::wstring Utf8ToWideString(const char* source)
{
    std::wstring result;
    if (source == nullptr)
    {
        return result;
    }
    // Most texts (names, keys, paths) are ASCII: the leading run of ASCII bytes is taken in one copy, each byte its
    // own character, and only what follows it is decoded sequence by sequence.
    const char* run = source;
    while (static_cast<unsigned char>(*run) - 1u < 0x7Fu)
    {
        ++run;
    }
    result.resize(static_cast<size_t>(run - source));
    for (wchar_t& c : result)
    {
        c = static_cast<wchar_t>(static_cast<unsigned char>(*source++));
    }
    for (;;)
    {
        char32_t cp = 0;
        unsigned length = DecodeUtf8(source, cp);
        if (length == 0)
        {
            break;
        }
        result.push_back(static_cast<wchar_t>(cp));
        source += length;
    }
    return result;
}

std::wstring Utf8ToWideString(const std::string& source)
{
    return Utf8ToWideString(source.c_str());
}

} // namespace qorcore
