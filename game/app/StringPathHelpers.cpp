#include "app/StringPathHelpers.h"

#include "core/PathHelpers.h"
#include "core/TextCase.h"
#include "resources/BaseResourcesManager.h"
#include "resources/ResourceFileUtils.h"

namespace
{
// Appends one part as `JoinPath` does: the part only when not empty, after one '\' when something was already
// there (trailing separators of what was there removed first).
void AppendPart(std::wstring& path, const std::wstring& part)
{
    if (part.empty())
    {
        return;
    }
    if (!path.empty())
    {
        TrimPathSeparators(path);
        path.push_back(L'\\');
    }
    path += part;
}

constexpr int kTreeLevels = 7;
} // namespace

std::wstring JoinPath3(const std::wstring& first, const std::wstring& second, const std::wstring& third)
{
    std::wstring result = first;
    AppendPart(result, second);
    AppendPart(result, third);
    TrimPathSeparators(result);
    return result;
}

std::vector<std::wstring> SplitString(const std::wstring& text, const std::wstring& delimiters)
{
    std::vector<std::wstring> parts;
    std::wstring::size_type start = text.find_first_not_of(delimiters);
    while (start != std::wstring::npos)
    {
        const std::wstring::size_type end = text.find_first_of(delimiters, start);
        parts.push_back(text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
        start = end == std::wstring::npos ? end : text.find_first_not_of(delimiters, end);
    }
    return parts;
}

unsigned ReadFromFile(void* destination, unsigned itemSize, unsigned count,
                      const std::shared_ptr<qorfile::CBaseFile>& file)
{
    if (!file)
    {
        return 0;
    }
    return file->Read(destination, itemSize, count);
}

int CompareNoCase(const std::wstring& first, const std::wstring& second)
{
    const std::wstring::size_type common = std::min(first.size(), second.size());
    for (std::wstring::size_type i = 0; i < common; ++i)
    {
        const wchar_t a = qorcore::FoldCase(first[i]);
        const wchar_t b = qorcore::FoldCase(second[i]);
        if (a != b)
        {
            return a < b ? -1 : 1;
        }
    }
    if (first.size() == second.size())
    {
        return 0;
    }
    return first.size() < second.size() ? -1 : 1;
}

bool ComputeAssetsTreeLayout(const std::wstring& appFolder)
{
    std::wstring remaining = appFolder;
    for (int level = 0; level < kTreeLevels && !remaining.empty(); ++level)
    {
        qorfile::RemoveLastPathPart(remaining);
    }
    if (remaining.empty())
    {
        return false;
    }
    qorfile::CBaseResourcesManager* resources = qorfile::CGlobalResourcesManagerGetInstance();
    const std::wstring platform = JoinPath(remaining, L"Platforms\\Windows\\classic");
    const std::wstring assets = JoinPath(remaining, L"Assets");
    return resources->IsExistFolderResource(platform.c_str(), qorfile::RESOURCE_ALL, true) &&
           resources->IsExistFolderResource(assets.c_str(), qorfile::RESOURCE_ALL, true);
}

bool IsAssetsTreeLayout()
{
    // The program folder is read whole: a cut path would climb from another folder.
    static const bool answer = ComputeAssetsTreeLayout(qorfile::CGlobalResourcesManagerGetInstance()->GetRootAppPath());
    return answer;
}
