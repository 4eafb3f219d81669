#pragma once
// Conversions between wide text (one code point per wchar_t) and UTF-8.

#include <string>

namespace qorcore
{

// Writes the UTF-8 form of `source` into `destination` (at most capacity - 1 bytes and a terminator, never part
// of a sequence). Surrogate pairs are combined; lone surrogates and values beyond U+10FFFF become U+FFFD.
// Returns the number of bytes written, without the terminator.
unsigned WideToUtf8(const wchar_t* source, char* destination, unsigned capacity);

// Copies the UTF-8 sequence at `position` (1 to 4 bytes, or one invalid byte) into `sequence` (room for at least
// 5 bytes) with a terminator and returns the position after it; null at the terminator or when the text ends
// inside the sequence.
const char* Utf8NextChar(const char* position, char* sequence);

// Decodes UTF-8 into `destination` (at most capacity - 1 characters and a terminator). Invalid bytes become
// U+FFFD; a sequence cut short by the end of the text ends the conversion before it. Returns the count written.
unsigned Utf8ToWide(const char* source, wchar_t* destination, unsigned capacity);

// Whole-string forms of the two conversions, without a length limit.
std::string WideToUtf8String(const std::wstring& source);
std::string WideToUtf8String(const wchar_t* source);
std::wstring Utf8ToWideString(const std::string& source);
std::wstring Utf8ToWideString(const char* source);

// Decodes one sequence at `p`: returns its length in bytes (0 when the text ends at or inside it) and the code
// point in `codePoint` (U+FFFD for an invalid byte, which then counts as a sequence of length 1).
unsigned DecodeUtf8(const char* p, char32_t& codePoint);

// Encodes one wide character as UTF-8 into `out` (4 bytes of room); `next` is the character after it, used to
// combine a surrogate pair. Returns the byte count; `consumed` is 2 when a pair was combined, 1 otherwise.
unsigned EncodeUtf8(wchar_t c, wchar_t next, char* out, unsigned& consumed);

} // namespace qorcore
