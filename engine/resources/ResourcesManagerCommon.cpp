#include "resources/ResourcesManagerCommon.h"

#include <cstring>

#include "core/Format.h"
#include "core/PathHelpers.h"
#include "core/TextCase.h"
#include "core/TextConvert.h"

namespace qorfile
{
namespace detail
{

std::wstring FromNarrow(const char* text)
{
    wchar_t buffer[2000];
    unsigned length = qorcore::Utf8ToWide(text, buffer, 2000);
    return std::wstring(buffer, length);
}

std::wstring FromWide(const wchar_t* text)
{
    return text ? std::wstring(text) : std::wstring();
}

unsigned CopyToBuffer(const std::wstring& text, wchar_t* buffer, unsigned size)
{
    if (buffer == nullptr || size == 0)
    {
        return 0;
    }
    return static_cast<unsigned>(qorcore::CopyInto(buffer, size, text.c_str()));
}

unsigned CopyToBuffer(const std::wstring& text, char* buffer, unsigned size)
{
    if (buffer == nullptr || size == 0)
    {
        return 0;
    }
    return qorcore::WideToUtf8(text.c_str(), buffer, size);
}

unsigned CopyToBuffer(const std::string& text, char* buffer, unsigned size)
{
    if (buffer == nullptr || size == 0)
    {
        return 0;
    }
    size_t length = text.size() < size ? text.size() : size - 1;
    std::memcpy(buffer, text.data(), length);
    buffer[length] = 0;
    return static_cast<unsigned>(length);
}

bool DiskFileExists(const std::wstring& enginePath)
{
    std::string osPath = ToOsPath(enginePath);
    return !osPath.empty() && !OsIsDirectory(osPath) && (OsIsFile(osPath));
}

bool DiskFolderExists(const std::wstring& enginePath)
{
    std::string osPath = ToOsPath(enginePath);
    return !osPath.empty() && OsIsDirectory(osPath);
}

std::wstring Join(const std::wstring& a, const std::wstring& b)
{
    return JoinPath(a, b);
}

std::wstring Join(const std::wstring& a, const std::wstring& b, const std::wstring& c)
{
    return JoinPath(JoinPath(a, b), c);
}

std::wstring Join(const std::wstring& a, const std::wstring& b, const std::wstring& c, const std::wstring& d)
{
    return JoinPath(JoinPath(JoinPath(a, b), c), d);
}

bool StartsWith(const std::wstring& text, const std::wstring& prefix)
{
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool EndsWith(const std::wstring& text, const std::wstring& suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool EqualsIgnoringCase(const std::wstring& a, const std::wstring& b)
{
    if (a.size() != b.size())
    {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i)
    {
        if (qorcore::FoldCase(a[i]) != qorcore::FoldCase(b[i]))
        {
            return false;
        }
    }
    return true;
}

} // namespace detail
} // namespace qorfile
