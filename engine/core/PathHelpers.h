#pragma once
// Tests and cuts on path strings. Paths are built with '\'; both '\' and '/' separate.

#include <string>

namespace qorcore
{

inline bool IsPathSeparator(wchar_t c)
{
    return c == L'\\' || c == L'/';
}

inline bool IsPathSeparator(char c)
{
    return c == '\\' || c == '/';
}

// A drive letter or scheme ("c:", "http:"), a network path ("\\server"), or a path from the root of this
// system's file tree (a leading '/' or, in the engine's own form, '\').
bool IsAbsolutePath(const wchar_t* path);

// The tail of the text from its last '.', the '.' included; empty when there is no '.'.
std::wstring GetFileExtension(std::wstring& text);

} // namespace qorcore

// Removes every path separator at the end of the text.
void TrimPathSeparators(std::wstring& text);

// Joins two parts with exactly one '\' between them; trailing separators of the result are removed.
std::wstring JoinPath(const std::wstring& first, const std::wstring& second);
