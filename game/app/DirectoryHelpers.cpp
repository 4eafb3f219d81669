#include "app/DirectoryHelpers.h"

#include <sys/stat.h>

#include <vector>

#include "app/StringPathHelpers.h"
#include "core/PathHelpers.h"
#include "files/OsPath.h"
#include "resources/BaseResourcesManager.h"
#include "resources/ResourceFileUtils.h"

namespace
{
constexpr int kComponentsToRoot = 7;
}

namespace qorgame
{

bool CreateDirectoryIfMissing(const std::wstring& path)
{
    if (path.empty())
    {
        return false;
    }
    const std::string osPath = qorfile::ToOsPath(path);
    if (qorfile::OsIsDirectory(osPath))
    {
        return true;
    }
    mkdir(osPath.c_str(), 0777);
    return qorfile::OsIsDirectory(osPath);
}

bool CreateDirectoryRecursive(const std::wstring& path)
{
    if (path.empty())
    {
        return false;
    }
    qorfile::CBaseResourcesManager* resources = qorfile::CGlobalResourcesManagerGetInstance();
    auto exists = [resources](const std::wstring& folder)
    { return resources->IsExistFolderResource(folder.c_str(), qorfile::RESOURCE_ALL, true); };
    // The folders passed on the way up, innermost first.
    std::vector<std::wstring> missing;
    for (std::wstring level = path; !level.empty() && !exists(level); RemoveLastPathComponent(level))
    {
        missing.push_back(level);
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it)
    {
        CreateDirectoryIfMissing(*it);
    }
    return exists(path);
}

void RemoveLastPathComponent(std::wstring& path)
{
    qorfile::RemoveLastPathPart(path);
}

void RemoveLastPathComponents(std::wstring& path)
{
    TrimPathSeparators(path);
    for (int level = 0; level < kComponentsToRoot && !path.empty(); ++level)
    {
        RemoveLastPathComponent(path);
    }
}

std::wstring JoinPath4(const std::wstring& base, const std::wstring& first, const std::wstring& second,
                       const std::wstring& third)
{
    return JoinPath3(JoinPath3(base, first, second), third, std::wstring());
}

} // namespace qorgame
