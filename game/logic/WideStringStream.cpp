#include "logic/WideStringStream.h"

#include <cwchar>

#include "files/BaseFile.h"
#include "files/FieldStream.h"

namespace qorgame
{

namespace
{
// The text up to its first NUL.
std::wstring UpToNul(const std::wstring& text)
{
    const size_t end = text.find(L'\0');
    return end == std::wstring::npos ? text : text.substr(0, end);
}

// Reads one string, keeping at most capacity - 1 units; false on a negative count or a failed read.
bool ReadKept(qorfile::CFieldReader& reader, std::wstring& text, size_t capacity)
{
    int32_t count = 0;
    if (capacity == 0 || !reader.ReadCount(count, 2))
    {
        reader.Fail();
        return false;
    }
    const size_t keep = static_cast<size_t>(count) < capacity - 1 ? static_cast<size_t>(count) : capacity - 1;
    return reader.ReadUtf16Cut(text, static_cast<size_t>(count), keep);
}
} // namespace

bool WriteWString(qorfile::CFieldWriter& writer, const std::wstring& text)
{
    if (text.find(L'\0') == std::wstring::npos)
    {
        return writer.WriteI32(static_cast<int32_t>(qorfile::Utf16Length(text))) && writer.WriteUtf16(text);
    }
    const std::wstring stored = UpToNul(text);
    return writer.WriteI32(static_cast<int32_t>(qorfile::Utf16Length(stored))) && writer.WriteUtf16(stored);
}

bool ReadWString(qorfile::CFieldReader& reader, std::wstring& text, size_t capacity)
{
    // The reader changes `text` only when the string reads, so it is read in place and cut at its NUL there.
    if (!ReadKept(reader, text, capacity))
    {
        return false;
    }
    const size_t end = text.find(L'\0');
    if (end != std::wstring::npos)
    {
        text.resize(end);
    }
    return true;
}

int32_t WriteWStringToStream(const std::wstring& text, const FilePtr& stream)
{
    if (!stream)
    {
        return -1;
    }
    qorfile::CFieldWriter writer(*stream);
    if (!WriteWString(writer, text))
    {
        return -1;
    }
    return static_cast<int32_t>(qorfile::Utf16Length(UpToNul(text)));
}

int32_t ReadWStringFromStream(wchar_t* buffer, int32_t capacity, const FilePtr& stream)
{
    if (capacity < 1 || buffer == nullptr)
    {
        return -1;
    }
    buffer[0] = L'\0';
    if (!stream)
    {
        return -1;
    }
    qorfile::CFieldReader reader(*stream);
    std::wstring kept;
    if (!ReadKept(reader, kept, static_cast<size_t>(capacity)))
    {
        return -1;
    }
    // At most capacity - 1 units, so at most as many characters: the text and its NUL fit.
    wmemcpy(buffer, kept.data(), kept.size());
    buffer[kept.size()] = L'\0';
    return static_cast<int32_t>(qorfile::Utf16Length(kept));
}

int32_t ReadWStringIntoString(std::wstring& out, wchar_t* buffer, int32_t capacity, const FilePtr& stream)
{
    if (ReadWStringFromStream(buffer, capacity, stream) < 0)
    {
        return -1;
    }
    out.assign(buffer);
    return static_cast<int32_t>(qorfile::Utf16Length(out));
}

int32_t ReadNameFromStream(std::wstring& out, const FilePtr& stream)
{
    wchar_t buffer[kStreamNameCapacity];
    return ReadWStringIntoString(out, buffer, static_cast<int32_t>(kStreamNameCapacity), stream);
}

} // namespace qorgame
