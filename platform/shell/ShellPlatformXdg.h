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
//
// The wallpaper is set only on the desktops that keep it in their settings store: when XDG_CURRENT_DESKTOP (a ':'
// list, any letter case) names GNOME or Unity, "gsettings" sets the picture (as a file URI), the picture for the
// dark style (older desktops lack that key, so its failure does not count) and the stretched placement. Each call is
// an argument vector, never a shell, waited for at most 2 s and killed after that. Other desktops, no desktop
// session or no tool: not available.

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

    // The settings tool's program, looked up on PATH when it has no '/' ("gsettings" unless changed).
    void SetSettingsProgram(const std::string& program) { m_settingsProgram = program; }
    // Whether an XDG_CURRENT_DESKTOP value (null: unset) names a desktop whose wallpaper the settings tool sets.
    static bool IsSettingsDesktop(const char* currentDesktop);
    // "file://" and the path with every byte but letters, digits, "-._~" and '/' percent-encoded.
    static std::string FileUri(const std::string& path);
    // The three calls that set a wallpaper: picture, dark-style picture, placement.
    static std::vector<std::vector<std::string>> WallpaperCalls(const std::string& program, const std::string& file);
    // Runs a call and waits for it at most `timeoutMs`: its exit code; kRunNotStarted when it could not be started;
    // kRunKilled when it ran over the time (it is killed and reaped) or ended by a signal.
    static constexpr int kRunNotStarted = -1;
    static constexpr int kRunKilled = -2;
    static int RunWaited(const std::vector<std::string>& call, int timeoutMs);

protected:
    bool LocateAppDataFolder(std::string& folder) override;
    bool LocateDocumentsFolder(std::string& folder) override;
    bool LocateProgramFile(std::string& path) override;
    bool StartFolderOpener(const std::string& folder) override;
    // The same opener as for a folder, the address its one argument.
    bool StartLinkOpener(const std::string& address) override;
    EWallpaper ApplyWallpaper(const std::string& file) override;

private:
    // Reaps the openers that have ended; never waits.
    void ReapOpeners();

    std::vector<pid_t> m_openers;
    std::string m_settingsProgram = "gsettings";
};

} // namespace qorplatform
