#pragma once
// A shell layer that answers the folders a test gives. Each request writes one line to the call log
// ("LocateDocumentsFolder", "StartFolderOpener /docs/sub"); a request named in `failing` answers that the backend
// knows no such folder or that the opener cannot start. The folders are still made when missing, as by every
// backend, so tests give folders inside their temporary folder. Nothing is started.

#include <set>
#include <string>
#include <vector>

#include "shell/ShellPlatform.h"

namespace qorplatform
{

class CShellPlatformNull : public CShellPlatform
{
public:
    // What the tests set.
    std::string appDataFolder;
    std::string documentsFolder;
    std::string programFile;
    std::set<std::string> failing; // "LocateAppDataFolder", "LocateDocumentsFolder", "LocateProgramFile",
                                   // "StartFolderOpener", "StartLinkOpener"
    // The answer to a wallpaper request that passed the checks (recorded as "ApplyWallpaper /docs/sub/x.jpg").
    EWallpaper wallpaperAnswer = EWallpaper::NotAvailable;

    // What the tests read.
    std::vector<std::string> calls;
    // The number of calls whose line starts with `prefix`.
    size_t Count(const std::string& prefix) const;

protected:
    bool LocateAppDataFolder(std::string& folder) override;
    bool LocateDocumentsFolder(std::string& folder) override;
    bool LocateProgramFile(std::string& path) override;
    bool StartFolderOpener(const std::string& folder) override;
    bool StartLinkOpener(const std::string& address) override;
    EWallpaper ApplyWallpaper(const std::string& file) override;

private:
    bool Answer(const char* call, const std::string& given, std::string& folder);
};

} // namespace qorplatform
