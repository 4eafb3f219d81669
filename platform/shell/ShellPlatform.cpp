#include "shell/ShellPlatform.h"

#include <sys/stat.h>

#include <memory>
#include <vector>

#include "shell/ShellPlatformXdg.h"

namespace qorplatform
{

namespace
{
CShellPlatform* g_installed = nullptr;
std::unique_ptr<CShellPlatform> g_xdg;

bool IsFolder(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}
} // namespace

bool CShellPlatform::GetAppDataFolder(std::string& folder)
{
    folder.clear();
    if (!LocateAppDataFolder(folder) || !PrepareFolder(folder))
    {
        folder.clear();
        return false;
    }
    return true;
}

bool CShellPlatform::GetDocumentsFolder(std::string& folder)
{
    folder.clear();
    if (!LocateDocumentsFolder(folder) || !PrepareFolder(folder))
    {
        folder.clear();
        return false;
    }
    return true;
}

bool CShellPlatform::GetProgramPath(std::string& path)
{
    path.clear();
    if (!LocateProgramFile(path))
    {
        path.clear();
        return false;
    }
    return true;
}

bool CShellPlatform::PrepareFolder(std::string& folder)
{
    while (folder.size() > 1 && folder.back() == '/')
    {
        folder.pop_back();
    }
    if (folder.empty() || folder[0] != '/')
    {
        return false;
    }
    // The missing levels, innermost first; each is made after its parent.
    std::vector<std::string> missing;
    for (std::string level = folder; level.size() > 1 && !IsFolder(level);)
    {
        missing.push_back(level);
        level.erase(level.find_last_of('/'));
        if (level.empty())
        {
            break;
        }
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it)
    {
        mkdir(it->c_str(), 0777);
    }
    return IsFolder(folder);
}

CShellPlatform* GetShellPlatform()
{
    if (g_installed != nullptr)
    {
        return g_installed;
    }
    if (!g_xdg)
    {
        g_xdg = std::make_unique<CShellPlatformXdg>();
    }
    return g_xdg.get();
}

void SetShellPlatform(CShellPlatform* platform)
{
    g_installed = platform;
}

void DestroyShellPlatform()
{
    g_xdg.reset();
}

} // namespace qorplatform
