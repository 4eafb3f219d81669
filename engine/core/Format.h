#pragma once
// printf-style formatting that never overflows: into a string that grows, or into a fixed buffer that is cut.

#include <cstdarg>
#include <cstddef>
#include <string>

namespace qorcore
{

// Formats into a string of whatever length the result needs. A format that cannot be applied (an invalid
// conversion or text the locale cannot encode) gives the format text itself.
std::string FormatV(const char* format, va_list args);
std::wstring FormatV(const wchar_t* format, va_list args);
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::wstring Format(const wchar_t* format, ...);

// Formats into `buffer` of `capacity` characters (at least 1): the result is cut to capacity - 1 characters,
// never in the middle of a UTF-8 sequence, and always terminated. Returns the number of characters stored.
size_t FormatInto(char* buffer, size_t capacity, const char* format, va_list args);
size_t FormatInto(wchar_t* buffer, size_t capacity, const wchar_t* format, va_list args);

size_t FormatTo(char* buffer, size_t capacity, const char* format, ...) __attribute__((format(printf, 3, 4)));
size_t FormatTo(wchar_t* buffer, size_t capacity, const wchar_t* format, ...);

// Copies text into a fixed buffer with the same cutting rules; null text gives the empty text.
size_t CopyInto(char* buffer, size_t capacity, const char* text);
size_t CopyInto(wchar_t* buffer, size_t capacity, const wchar_t* text);

} // namespace qorcore
