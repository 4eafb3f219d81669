#include "shell/ShellPlatformXdg.h"

#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace qorplatform
{

namespace
{
// An environment variable that holds an absolute path; relative values are ignored, as the XDG rules ask.
bool AbsoluteEnv(const char* name, std::string& value)
{
    const char* text = std::getenv(name);
    if (text == nullptr || text[0] != '/')
    {
        return false;
    }
    value = text;
    return true;
}

bool HomeFolder(std::string& home)
{
    if (AbsoluteEnv("HOME", home))
    {
        return true;
    }
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    struct passwd entry;
    struct passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr || found->pw_dir[0] != '/')
    {
        return false;
    }
    home = found->pw_dir;
    return true;
}

std::string Trim(const std::string& text)
{
    const char* blanks = " \t\r";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
    {
        return std::string();
    }
    size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// The value of a shell-style assignment: quotes removed and backslash escapes undone.
std::string Unquote(const std::string& value)
{
    std::string text = value;
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
    {
        text = text.substr(1, text.size() - 2);
    }
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '\\' && i + 1 < text.size())
        {
            ++i;
        }
        out.push_back(text[i]);
    }
    return out;
}

// The documents folder that the text of a user-dirs.dirs file names: the last XDG_DOCUMENTS_DIR line whose value
// is an absolute path, or "$HOME" or "$HOME/..." while the home folder is known. False when no line qualifies.
bool ParseUserDirsDocuments(const std::string& text, const std::string& home, std::string& folder)
{
    bool found = false;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
    {
        line = Trim(line);
        size_t equals = line.find('=');
        if (line.empty() || line[0] == '#' || equals == std::string::npos ||
            Trim(line.substr(0, equals)) != "XDG_DOCUMENTS_DIR")
        {
            continue;
        }
        const std::string value = Unquote(Trim(line.substr(equals + 1)));
        if (value == "$HOME" || value.rfind("$HOME/", 0) == 0)
        {
            if (home.empty())
            {
                continue;
            }
            folder = home + value.substr(5);
            found = true;
        }
        else if (!value.empty() && value[0] == '/')
        {
            folder = value;
            found = true;
        }
    }
    return found;
}
} // namespace

bool CShellPlatformXdg::LocateAppDataFolder(std::string& folder)
{
    if (AbsoluteEnv("XDG_DATA_HOME", folder))
    {
        return true;
    }
    std::string home;
    if (!HomeFolder(home))
    {
        return false;
    }
    folder = home + "/.local/share";
    return true;
}

bool CShellPlatformXdg::LocateDocumentsFolder(std::string& folder)
{
    std::string home;
    const bool hasHome = HomeFolder(home);
    std::string config;
    if (!AbsoluteEnv("XDG_CONFIG_HOME", config) && hasHome)
    {
        config = home + "/.config";
    }
    if (!config.empty())
    {
        std::ifstream file(config + "/user-dirs.dirs", std::ios::binary);
        if (file)
        {
            std::ostringstream text;
            text << file.rdbuf();
            if (ParseUserDirsDocuments(text.str(), hasHome ? home : std::string(), folder))
            {
                return true;
            }
        }
    }
    if (!hasHome)
    {
        return false;
    }
    folder = home + "/Documents";
    return true;
}

bool CShellPlatformXdg::LocateProgramFile(std::string& path)
{
    // The link's target is read whole, however long: a path cut short would name another file.
    std::vector<char> buffer(256);
    for (;;)
    {
        const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0)
        {
            return false;
        }
        if (static_cast<size_t>(length) < buffer.size())
        {
            path.assign(buffer.data(), static_cast<size_t>(length));
            return !path.empty() && path[0] == '/';
        }
        buffer.resize(buffer.size() * 2);
    }
}

CShellPlatformXdg::~CShellPlatformXdg()
{
    ReapOpeners();
}

bool CShellPlatformXdg::StartLinkOpener(const std::string& address)
{
    return StartFolderOpener(address);
}

bool CShellPlatformXdg::StartFolderOpener(const std::string& folder)
{
    ReapOpeners();
    // An argument vector, looked up on PATH: the folder is one argument whatever it holds.
    std::string program = "xdg-open";
    std::string argument = folder;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0)
    {
        return false;
    }
    m_openers.push_back(pid);
    return true;
}

void CShellPlatformXdg::ReapOpeners()
{
    std::vector<pid_t> running;
    for (pid_t pid : m_openers)
    {
        int status = 0;
        const pid_t answer = waitpid(pid, &status, WNOHANG);
        // 0: still running; -1: not ours any more (reaped elsewhere), nothing left to wait for.
        if (answer == 0)
        {
            running.push_back(pid);
        }
    }
    m_openers.swap(running);
}

bool CShellPlatformXdg::IsSettingsDesktop(const char* currentDesktop)
{
    if (currentDesktop == nullptr)
    {
        return false;
    }
    std::string lowered(currentDesktop);
    for (char& c : lowered)
    {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    std::stringstream list(lowered);
    std::string name;
    while (std::getline(list, name, ':'))
    {
        if (name == "gnome" || name == "unity")
        {
            return true;
        }
    }
    return false;
}

std::string CShellPlatformXdg::FileUri(const std::string& path)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (char c : path)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 || c == '-' || c == '.' || c == '_' || c == '~' || c == '/')
        {
            uri += c;
        }
        else
        {
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 0x0f];
        }
    }
    return uri;
}

std::vector<std::vector<std::string>> CShellPlatformXdg::WallpaperCalls(const std::string& program,
                                                                        const std::string& file)
{
    const std::string uri = FileUri(file);
    const std::string schema = "org.gnome.desktop.background";
    return {{program, "set", schema, "picture-uri", uri},
            {program, "set", schema, "picture-uri-dark", uri},
            {program, "set", schema, "picture-options", "stretched"}};
}

int CShellPlatformXdg::RunWaited(const std::vector<std::string>& call, int timeoutMs)
{
    if (call.empty())
    {
        return kRunNotStarted;
    }
    std::vector<std::string> words = call;
    std::vector<char*> argv;
    for (std::string& word : words)
    {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
    {
        return kRunNotStarted;
    }
    // Polled rather than blocked on, so a tool that hangs on a missing session cannot hold the game.
    constexpr int kStepMs = 5;
    int status = 0;
    for (int waited = 0;; waited += kStepMs)
    {
        const pid_t answer = waitpid(pid, &status, WNOHANG);
        if (answer == pid)
        {
            break;
        }
        if (answer < 0)
        {
            return kRunKilled;
        }
        if (waited >= timeoutMs)
        {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return kRunKilled;
        }
        const timespec step{0, kStepMs * 1000000L};
        nanosleep(&step, nullptr);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : kRunKilled;
}

CShellPlatform::EWallpaper CShellPlatformXdg::ApplyWallpaper(const std::string& file)
{
    if (!IsSettingsDesktop(std::getenv("XDG_CURRENT_DESKTOP")))
    {
        return EWallpaper::NotAvailable;
    }
    constexpr int kTimeoutMs = 2000;
    // Exit code 127 is how a child reports a program it could not run where the spawn itself cannot tell.
    constexpr int kNoProgram = 127;
    const auto calls = WallpaperCalls(m_settingsProgram, file);
    const int picture = RunWaited(calls[0], kTimeoutMs);
    if (picture == kRunNotStarted || picture == kNoProgram)
    {
        return EWallpaper::NotAvailable;
    }
    if (picture != 0)
    {
        return EWallpaper::Failed;
    }
    RunWaited(calls[1], kTimeoutMs);
    return RunWaited(calls[2], kTimeoutMs) == 0 ? EWallpaper::Set : EWallpaper::Failed;
}

} // namespace qorplatform
