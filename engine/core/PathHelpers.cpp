#include "core/PathHelpers.h"

namespace
{
bool IsAsciiLetter(wchar_t c)
{
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}

bool IsAsciiDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}
} // namespace

namespace qorcore
{

bool IsAbsolutePath(const wchar_t* path)
{
    if (path == nullptr || path[0] == 0)
    {
        return false;
    }
    if (IsPathSeparator(path[0]))
    {
        // On this system every path that starts at the root of the file tree is absolute, and so is a network
        // path of two separators and a server name.
        return true;
    }
    if (IsAsciiLetter(path[0]))
    {
        const wchar_t* p = path + 1;
        while (IsAsciiLetter(*p) || IsAsciiDigit(*p))
        {
            ++p;
        }
        return *p == L':';
    }
    return false;
}

std::wstring GetFileExtension(std::wstring& text)
{
    std::wstring::size_type dot = text.rfind(L'.');
    if (dot == std::wstring::npos)
    {
        return std::wstring();
    }
    return text.substr(dot);
}

} // namespace qorcore

void TrimPathSeparators(std::wstring& text)
{
    while (!text.empty() && qorcore::IsPathSeparator(text.back()))
    {
        text.pop_back();
    }
}

std::wstring JoinPath(const std::wstring& first, const std::wstring& second)
{
    std::wstring result = first;
    if (!second.empty())
    {
        if (!result.empty())
        {
            TrimPathSeparators(result);
            result.push_back(L'\\');
        }
        result += second;
    }
    TrimPathSeparators(result);
    return result;
}
