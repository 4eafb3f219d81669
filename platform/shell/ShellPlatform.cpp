#include "shell/ShellPlatform.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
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

bool HasDotDotPart(const std::string& path)
{
    size_t start = 0;
    while (start <= path.size())
    {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
        {
            end = path.size();
        }
        if (path.compare(start, end - start, "..") == 0 && end - start == 2)
        {
            return true;
        }
        start = end + 1;
    }
    return false;
}

// The path with every link and "." resolved; false when it does not exist.
bool ResolvedPath(const std::string& path, std::string& resolved)
{
    char* real = realpath(path.c_str(), nullptr);
    if (real == nullptr)
    {
        return false;
    }
    resolved = real;
    std::free(real);
    return true;
}

bool IsSameOrInside(const std::string& path, const std::string& folder)
{
    if (path.compare(0, folder.size(), folder) != 0)
    {
        return false;
    }
    return path.size() == folder.size() || folder == "/" || path[folder.size()] == '/';
}
} // namespace

bool CShellPlatform::GetAppDataFolder(std::string& folder, std::string* located)
{
    folder.clear();
    const bool known = LocateAppDataFolder(folder);
    if (located != nullptr)
    {
        *located = known ? folder : std::string();
    }
    if (!known || !PrepareFolder(folder))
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

CShellPlatform::EOpenFolder CShellPlatform::OpenFolder(const std::string& folder)
{
    if (folder.empty() || folder[0] != '/')
    {
        return EOpenFolder::NotAbsolute;
    }
    if (HasDotDotPart(folder))
    {
        return EOpenFolder::DotDot;
    }
    if (!IsFolder(folder))
    {
        return EOpenFolder::NotFolder;
    }
    std::string documents;
    std::string documentsResolved;
    if (!GetDocumentsFolder(documents) || !ResolvedPath(documents, documentsResolved))
    {
        return EOpenFolder::NoDocuments;
    }
    // Links are resolved on both sides, so a link inside the documents cannot lead the opener elsewhere.
    std::string resolved;
    if (!ResolvedPath(folder, resolved))
    {
        return EOpenFolder::NotFolder;
    }
    if (!IsSameOrInside(resolved, documentsResolved))
    {
        return EOpenFolder::OutsideDocuments;
    }
    return StartFolderOpener(resolved) ? EOpenFolder::Opened : EOpenFolder::StartFailed;
}

bool CShellPlatform::IsWebLink(const std::string& address)
{
    auto hasScheme = [&](const char* scheme) {
        size_t i = 0;
        for (; scheme[i] != '\0'; ++i)
        {
            if (i >= address.size() || std::tolower(static_cast<unsigned char>(address[i])) != scheme[i])
            {
                return false;
            }
        }
        // Something must follow the scheme.
        return address.size() > i;
    };
    if (!hasScheme("http://") && !hasScheme("https://"))
    {
        return false;
    }
    for (char c : address)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f)
        {
            return false;
        }
    }
    return true;
}

bool CShellPlatform::OpenWebLink(const std::string& address)
{
    return IsWebLink(address) && StartLinkOpener(address);
}

const char* CShellPlatform::OpenFolderText(EOpenFolder result)
{
    switch (result)
    {
        case EOpenFolder::Opened:
            return "opened";
        case EOpenFolder::NotAbsolute:
            return "not absolute";
        case EOpenFolder::DotDot:
            return "has a .. part";
        case EOpenFolder::NotFolder:
            return "not an existing folder";
        case EOpenFolder::NoDocuments:
            return "no documents folder";
        case EOpenFolder::OutsideDocuments:
            return "outside the documents folder";
        case EOpenFolder::StartFailed:
            return "the opener did not start";
    }
    return "unknown";
}

CShellPlatform::EWallpaper CShellPlatform::SetDesktopWallpaper(const std::string& file)
{
    if (file.empty() || file[0] != '/' || HasDotDotPart(file))
    {
        return EWallpaper::Failed;
    }
    struct stat info;
    if (stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
    {
        return EWallpaper::Failed;
    }
    std::string documents;
    std::string documentsResolved;
    std::string resolved;
    if (!GetDocumentsFolder(documents) || !ResolvedPath(documents, documentsResolved) ||
        !ResolvedPath(file, resolved) || !IsSameOrInside(resolved, documentsResolved))
    {
        return EWallpaper::Failed;
    }
    return ApplyWallpaper(resolved);
}

CShellPlatform::EWallpaper CShellPlatform::ApplyWallpaper(const std::string&)
{
    return EWallpaper::NotAvailable;
}

const char* CShellPlatform::WallpaperText(EWallpaper result)
{
    switch (result)
    {
        case EWallpaper::Set:
            return "set";
        case EWallpaper::NotAvailable:
            return "not available";
        case EWallpaper::Failed:
            return "failed";
    }
    return "unknown";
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
