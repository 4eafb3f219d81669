#include "core/Format.h"

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <vector>

namespace qorcore
{

namespace
{
// Wide formatting reports only "did not fit", so the buffer grows up to this many characters before the format
// is taken as unusable.
constexpr size_t kMaxWideFormat = size_t(1) << 22;

// Moves `length` back so that the text does not end inside a UTF-8 sequence.
size_t TrimPartialUtf8(const char* text, size_t length)
{
    size_t start = length;
    while (start > 0 && (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80 && length - start < 3)
    {
        --start;
    }
    if (start == 0)
    {
        return length;
    }
    unsigned char lead = static_cast<unsigned char>(text[start - 1]);
    size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    size_t have = length - (start - 1);
    return (need > 1 && have < need) ? start - 1 : length;
}
} // namespace

std::string FormatV(const char* format, va_list args)
{
    if (format == nullptr)
    {
        return std::string();
    }
    char small[512];
    va_list copy;
    va_copy(copy, args);
    int needed = std::vsnprintf(small, sizeof(small), format, copy);
    va_end(copy);
    if (needed < 0)
    {
        return std::string(format);
    }
    if (static_cast<size_t>(needed) < sizeof(small))
    {
        return std::string(small, static_cast<size_t>(needed));
    }
    std::string result(static_cast<size_t>(needed), '\0');
    va_copy(copy, args);
    std::vsnprintf(result.data(), result.size() + 1, format, copy);
    va_end(copy);
    return result;
}

std::wstring FormatV(const wchar_t* format, va_list args)
{
    if (format == nullptr)
    {
        return std::wstring();
    }
    std::vector<wchar_t> buffer(512);
    while (buffer.size() <= kMaxWideFormat)
    {
        va_list copy;
        va_copy(copy, args);
        int written = std::vswprintf(buffer.data(), buffer.size(), format, copy);
        va_end(copy);
        if (written >= 0)
        {
            return std::wstring(buffer.data(), static_cast<size_t>(written));
        }
        buffer.resize(buffer.size() * 4);
    }
    return std::wstring(format);
}

std::string Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string result = FormatV(format, args);
    va_end(args);
    return result;
}

std::wstring Format(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    std::wstring result = FormatV(format, args);
    va_end(args);
    return result;
}

size_t CopyInto(char* buffer, size_t capacity, const char* text)
{
    if (buffer == nullptr || capacity == 0)
    {
        return 0;
    }
    size_t length = text ? std::strlen(text) : 0;
    if (length >= capacity)
    {
        length = TrimPartialUtf8(text, capacity - 1);
    }
    if (length > 0)
    {
        std::memmove(buffer, text, length);
    }
    buffer[length] = 0;
    return length;
}

size_t CopyInto(wchar_t* buffer, size_t capacity, const wchar_t* text)
{
    if (buffer == nullptr || capacity == 0)
    {
        return 0;
    }
    size_t length = text ? std::wcslen(text) : 0;
    if (length >= capacity)
    {
        length = capacity - 1;
    }
    if (length > 0)
    {
        std::wmemmove(buffer, text, length);
    }
    buffer[length] = 0;
    return length;
}

size_t FormatInto(char* buffer, size_t capacity, const char* format, va_list args)
{
    if (buffer == nullptr || capacity == 0)
    {
        return 0;
    }
    va_list copy;
    va_copy(copy, args);
    int needed = format ? std::vsnprintf(buffer, capacity, format, copy) : 0;
    va_end(copy);
    if (needed < 0)
    {
        return CopyInto(buffer, capacity, format);
    }
    if (format == nullptr)
    {
        buffer[0] = 0;
        return 0;
    }
    if (static_cast<size_t>(needed) < capacity)
    {
        return static_cast<size_t>(needed);
    }
    size_t length = TrimPartialUtf8(buffer, capacity - 1);
    buffer[length] = 0;
    return length;
}

size_t FormatInto(wchar_t* buffer, size_t capacity, const wchar_t* format, va_list args)
{
    if (buffer == nullptr || capacity == 0)
    {
        return 0;
    }
    if (format == nullptr)
    {
        buffer[0] = 0;
        return 0;
    }
    va_list copy;
    va_copy(copy, args);
    int written = std::vswprintf(buffer, capacity, format, copy);
    va_end(copy);
    if (written >= 0)
    {
        return static_cast<size_t>(written);
    }
    // Too long for the buffer (or not formattable): format whole, then cut.
    std::wstring whole = FormatV(format, args);
    return CopyInto(buffer, capacity, whole.c_str());
}

size_t FormatTo(char* buffer, size_t capacity, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    size_t length = FormatInto(buffer, capacity, format, args);
    va_end(args);
    return length;
}

size_t FormatTo(wchar_t* buffer, size_t capacity, const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    size_t length = FormatInto(buffer, capacity, format, args);
    va_end(args);
    return length;
}

} // namespace qorcore
