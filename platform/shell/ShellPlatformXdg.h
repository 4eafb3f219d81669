#pragma once
// The shell layer over the XDG base and user folders.
//
// Application data: $XDG_DATA_HOME when it is absolute, else ~/.local/share. Documents: the XDG_DOCUMENTS_DIR line
// of user-dirs.dirs in $XDG_CONFIG_HOME (when absolute, else ~/.config), when its value is "$HOME", "$HOME/..." or
// an absolute path; else ~/Documents. The home folder is $HOME when absolute, else the user's entry in the
// password database. The program file is the target of /proc/self/exe. Nothing is cached: a change of the settings
// is seen by the next call.

#include <string>

#include "shell/ShellPlatform.h"

namespace qorplatform
{

class CShellPlatformXdg : public CShellPlatform
{
protected:
    bool LocateAppDataFolder(std::string& folder) override;
    bool LocateDocumentsFolder(std::string& folder) override;
    bool LocateProgramFile(std::string& path) override;
};

} // namespace qorplatform
