#pragma once
// The shell layer over the XDG base and user folders.
//
// Application data: $XDG_DATA_HOME when it is absolute, else ~/.local/share. Documents: the XDG_DOCUMENTS_DIR line
// of user-dirs.dirs in $XDG_CONFIG_HOME (when absolute, else ~/.config), when its value is "$HOME", "$HOME/..." or
// an absolute path; else ~/Documents. The home folder is $HOME when absolute, else the user's entry in the
// password database. The program file is the target of /proc/self/exe. Nothing is cached: a change of the settings
// is seen by the next call.
//
// A folder is shown by "xdg-open", found on PATH and started with an argument vector, never through a shell. The
// game does not wait for it: finished openers are reaped without blocking at each later start and when the layer
// goes, so no thread is kept for them and at most the openers still running remain.

#include <sys/types.h>

#include <string>
#include <vector>

#include "shell/ShellPlatform.h"

namespace qorplatform
{

class CShellPlatformXdg : public CShellPlatform
{
public:
    CShellPlatformXdg() = default;
    ~CShellPlatformXdg() override;

    // The openers started and not yet reaped.
    size_t GetRunningOpeners() const { return m_openers.size(); }

protected:
    bool LocateAppDataFolder(std::string& folder) override;
    bool LocateDocumentsFolder(std::string& folder) override;
    bool LocateProgramFile(std::string& path) override;
    bool StartFolderOpener(const std::string& folder) override;
    // The same opener as for a folder, the address its one argument.
    bool StartLinkOpener(const std::string& address) override;

private:
    // Reaps the openers that have ended; never waits.
    void ReapOpeners();

    std::vector<pid_t> m_openers;
};

} // namespace qorplatform
