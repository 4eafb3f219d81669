#include "shell/ShellPlatformNull.h"

namespace qorplatform
{

size_t CShellPlatformNull::Count(const std::string& prefix) const
{
    size_t count = 0;
    for (const std::string& call : calls)
    {
        count += call.rfind(prefix, 0) == 0 ? 1 : 0;
    }
    return count;
}

bool CShellPlatformNull::LocateAppDataFolder(std::string& folder)
{
    return Answer("LocateAppDataFolder", appDataFolder, folder);
}

bool CShellPlatformNull::LocateDocumentsFolder(std::string& folder)
{
    return Answer("LocateDocumentsFolder", documentsFolder, folder);
}

bool CShellPlatformNull::LocateProgramFile(std::string& path)
{
    return Answer("LocateProgramFile", programFile, path);
}

bool CShellPlatformNull::StartFolderOpener(const std::string& folder)
{
    calls.push_back("StartFolderOpener " + folder);
    return failing.count("StartFolderOpener") == 0;
}

bool CShellPlatformNull::StartLinkOpener(const std::string& address)
{
    calls.push_back("StartLinkOpener " + address);
    return failing.count("StartLinkOpener") == 0;
}

CShellPlatform::EWallpaper CShellPlatformNull::ApplyWallpaper(const std::string& file)
{
    calls.push_back("ApplyWallpaper " + file);
    return wallpaperAnswer;
}

bool CShellPlatformNull::Answer(const char* call, const std::string& given, std::string& folder)
{
    calls.push_back(call);
    if (failing.count(call) != 0 || given.empty())
    {
        return false;
    }
    folder = given;
    return true;
}

} // namespace qorplatform
