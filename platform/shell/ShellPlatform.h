#pragma once
// The shell layer: the user's folders that the game writes to, the per-user application-data folder and the
// documents folder, the full path of the running program, and showing a folder of the documents to the user. Paths
// are UTF-8 with '/' separators and no trailing separator.
//
// CShellPlatform keeps what every backend shares (a folder is made with its missing parents before it is handed
// out; a folder to show is checked against the documents folder); a backend only says where a folder is and starts
// the opener. CShellPlatformXdg follows the user's XDG settings and starts "xdg-open"; CShellPlatformNull answers
// the folders a test gives and records what it is asked. Main thread only.

#include <string>

namespace qorplatform
{

class CShellPlatform
{
public:
    CShellPlatform() = default;
    CShellPlatform(const CShellPlatform&) = delete;
    CShellPlatform& operator=(const CShellPlatform&) = delete;
    virtual ~CShellPlatform() = default;

    // The per-user application-data folder, made when missing. False (and an empty path) when the backend knows
    // none, it is not absolute or it cannot be made; `located`, when given, gets the folder the backend names in every
    // case (empty when it knows none), so that a failure can say which folder could not be made.
    bool GetAppDataFolder(std::string& folder, std::string* located = nullptr);
    // The user's documents folder, made when missing; false (and an empty path) as for GetAppDataFolder.
    bool GetDocumentsFolder(std::string& folder);
    // The full path of the program file. False (and an empty path) when the backend cannot tell.
    bool GetProgramPath(std::string& path);

    // Why a folder was not shown.
    enum class EOpenFolder
    {
        Opened,
        NotAbsolute, // empty or relative
        DotDot,      // a ".." part
        NotFolder,   // missing, or not a folder
        NoDocuments, // the backend knows no documents folder
        OutsideDocuments,
        StartFailed, // the opener could not be started
    };
    // Shows the folder in the user's file manager. Only a folder is opened, never a program or a document: an
    // absolute path without ".." parts of an existing folder that is the documents folder itself or lies inside it,
    // links resolved on both sides. The opener gets the resolved path.
    EOpenFolder OpenFolder(const std::string& folder);
    // The refusal as a short text for a log line ("not absolute", ...); "opened" for Opened.
    static const char* OpenFolderText(EOpenFolder result);

    // Opens a web address in the user's browser. Only "http://" and "https://" addresses (scheme in any letter case,
    // no blanks or control characters) are handed to the opener: an address from a data file must not start a
    // program or open a local file. False when refused or when the opener could not be started.
    bool OpenWebLink(const std::string& address);
    static bool IsWebLink(const std::string& address);

    // What became of a desktop wallpaper request.
    enum class EWallpaper
    {
        Set,
        NotAvailable, // this desktop offers no way, or the tool is missing
        Failed,       // refused, or the desktop's tool reported a failure
    };
    // Makes a picture the desktop background, stretched over the screen. Only an absolute path without ".." parts
    // of an existing regular file inside the documents folder (links resolved on both sides) is handed on: the
    // desktop keeps the file, so it must be one the user owns and sees. Anything else fails.
    EWallpaper SetDesktopWallpaper(const std::string& file);
    // The outcome as a short text for a log line ("set", "not available", "failed").
    static const char* WallpaperText(EWallpaper result);

protected:
    // Where the folders are; false when the backend knows none. The folder need not exist yet.
    virtual bool LocateAppDataFolder(std::string& folder) = 0;
    virtual bool LocateDocumentsFolder(std::string& folder) = 0;
    virtual bool LocateProgramFile(std::string& path) = 0;
    // Starts the opener on a checked, resolved folder; false when it cannot be started.
    virtual bool StartFolderOpener(const std::string& folder) = 0;
    // Starts the opener on a checked web address; false when it cannot be started.
    virtual bool StartLinkOpener(const std::string& address) = 0;
    // Sets a checked, resolved picture file as the wallpaper; a backend without a desktop has none to offer.
    virtual EWallpaper ApplyWallpaper(const std::string& file);

private:
    // Trims trailing separators and makes the folder and its missing parents; false for a relative path or a
    // folder that does not exist afterwards.
    static bool PrepareFolder(std::string& folder);
};

// The shell layer in use: the one installed with SetShellPlatform, else the XDG backend, made on first use.
CShellPlatform* GetShellPlatform();
// Installs a backend (not owned; null goes back to the XDG backend).
void SetShellPlatform(CShellPlatform* platform);
// Destroys the XDG backend if it was made.
void DestroyShellPlatform();

} // namespace qorplatform
