#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/ChildRun.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/WaitFor.h"

extern char** environ;

namespace
{
std::string FromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The lines must appear in this order in the text.
bool InOrder(const std::string& text, const std::vector<std::string>& lines, std::string& missing)
{
    size_t at = 0;
    for (const std::string& line : lines)
    {
        const size_t found = text.find(line, at);
        if (found == std::string::npos)
        {
            missing = line;
            return false;
        }
        at = found + line.size();
    }
    return true;
}

// How the program is started with the hang-up signal: at its default action, or ignored as under nohup, whatever the
// test runner's own disposition is.
enum class EHangUp
{
    Default,
    Ignored,
};

// The program started as its own process with its console into `output` and its per-user folder in
// `appData` (XDG_DATA_HOME), with the display variables given (`display` empty: the environment's), in the current
// folder given (empty: the test's); 0 when it could not start.
pid_t SpawnProgram(const std::string& path, const std::filesystem::path& appData, const std::string& output,
                   const std::string& display = "", EHangUp hangUp = EHangUp::Default,
                   const std::string& currentFolder = "")
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!currentFolder.empty())
    {
        posix_spawn_file_actions_addchdir_np(&actions, currentFolder.c_str());
    }
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // An ignored signal stays ignored through exec; one at its default action is set so in the child.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    if (hangUp == EHangUp::Default)
    {
        sigaddset(&defaults, SIGHUP);
    }
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction runners = {};
    if (hangUp == EHangUp::Ignored)
    {
        sigaction(SIGHUP, &ignore, &runners);
    }
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    // The test's own values go back after the spawn.
    const std::string videoDriver = FromEnvironment("SDL_VIDEODRIVER");
    const std::string displayBefore = FromEnvironment("DISPLAY");
    setenv("XDG_DATA_HOME", appData.c_str(), 1);
    if (!display.empty())
    {
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("DISPLAY", display.c_str(), 1);
    }
    pid_t pid = 0;
    const bool spawned = posix_spawn(&pid, path.c_str(), &actions, &attributes, argv, environ) == 0;
    unsetenv("XDG_DATA_HOME");
    if (!display.empty())
    {
        setenv("SDL_VIDEODRIVER", videoDriver.c_str(), 1);
        setenv("DISPLAY", displayBefore.c_str(), 1);
    }
    if (hangUp == EHangUp::Ignored)
    {
        sigaction(SIGHUP, &runners, nullptr);
    }
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return spawned ? pid : 0;
}

// Whether the process catches (`field` "SigCgt:") or ignores ("SigIgn:") the signal now, as the system reports it.
bool SignalIn(pid_t pid, const char* field, int signal)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
    {
        if (line.rfind(field, 0) == 0)
        {
            const uint64_t mask = std::stoull(line.substr(std::string(field).size()), nullptr, 16);
            return ((mask >> (signal - 1)) & 1u) != 0;
        }
    }
    return false;
}

// A private virtual display server (Xvfb at a display number it picks itself), ended with the object.
class CVirtualDisplay
{
public:
    CVirtualDisplay()
    {
        int fds[2];
        if (pipe(fds) != 0)
        {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        const std::string fd = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb",       "-displayfd", fd.c_str(), "-screen", "0",
                              "960x600x24", "-nolisten",  "tcp",      nullptr};
        if (posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ) != 0)
        {
            m_pid = 0;
        }
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        // The server writes its display number once it accepts connections.
        std::string number;
        char c = 0;
        while (m_pid != 0 && read(fds[0], &c, 1) == 1 && c != '\n')
        {
            number += c;
        }
        close(fds[0]);
        if (!number.empty())
        {
            m_display = ":" + number;
        }
    }
    ~CVirtualDisplay() { Kill(); }
    // Empty when the server did not start.
    const std::string& Display() const { return m_display; }
    // The server ends at once, as a crash or a kill of it does: every connection to it is cut.
    void Kill()
    {
        if (m_pid != 0)
        {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
            m_pid = 0;
        }
    }

private:
    pid_t m_pid = 0;
    std::string m_display;
};

// A display that holds its clients at their first connection until the test lets them through: a local TCP display
// (127.0.0.1:N) whose connections wait, unanswered, until Release, and are then passed on to a private display server.
// A program that connects to it stays inside its display's start for as long as the test wants.
class CHeldDisplay
{
public:
    explicit CHeldDisplay(const std::string& server) : m_server(server.substr(server.find(':') + 1))
    {
        m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // A display number whose port is free, well above the servers' own.
        for (int number = 150; m_listener >= 0 && number < 400 && m_display.empty(); ++number)
        {
            sockaddr_in address = {};
            address.sin_family = AF_INET;
            address.sin_port = htons(static_cast<uint16_t>(6000 + number));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
                listen(m_listener, 8) == 0)
            {
                m_display = "127.0.0.1:" + std::to_string(number);
            }
        }
        if (!m_display.empty())
        {
            m_acceptor = std::thread([this] { Accept(); });
        }
    }
    ~CHeldDisplay()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_bStopping = true;
        }
        m_changed.notify_all();
        if (m_listener >= 0)
        {
            shutdown(m_listener, SHUT_RDWR);
        }
        if (m_acceptor.joinable())
        {
            m_acceptor.join();
        }
        for (std::thread& client : m_clients)
        {
            client.join();
        }
        if (m_listener >= 0)
        {
            close(m_listener);
        }
    }
    CHeldDisplay(const CHeldDisplay&) = delete;
    CHeldDisplay& operator=(const CHeldDisplay&) = delete;

    // Empty when no port could be had.
    const std::string& Display() const { return m_display; }
    // Whether a client has connected (and waits).
    bool Connected() const { return m_connected.load(); }
    // Every waiting connection, and every later one, goes through to the server.
    void Release()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_bReleased = true;
        }
        m_changed.notify_all();
    }

private:
    void Accept()
    {
        for (;;)
        {
            const int client = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
            {
                return;
            }
            m_connected = true;
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_bStopping)
            {
                close(client);
                return;
            }
            m_clients.emplace_back([this, client] { Pass(client); });
        }
    }
    // Waits for the release, then copies both ways until either side closes or the display ends.
    void Pass(int client)
    {
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_changed.wait(lock, [&] { return m_bReleased || m_bStopping; });
            if (m_bStopping)
            {
                close(client);
                return;
            }
        }
        const int server = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        const std::string path = "/tmp/.X11-unix/X" + m_server;
        path.copy(address.sun_path, sizeof(address.sun_path) - 1);
        if (server < 0 || connect(server, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
        {
            close(client);
            if (server >= 0)
            {
                close(server);
            }
            return;
        }
        pollfd ends[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
        char buffer[65536];
        bool open = true;
        while (open)
        {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (m_bStopping)
                {
                    break;
                }
            }
            // A short poll, so that the end of the display is noticed.
            if (poll(ends, 2, 100) < 0)
            {
                break;
            }
            for (int side = 0; side < 2 && open; ++side)
            {
                if ((ends[side].revents & (POLLIN | POLLHUP | POLLERR)) == 0)
                {
                    continue;
                }
                const ssize_t got = read(ends[side].fd, buffer, sizeof(buffer));
                open = got > 0;
                for (ssize_t sent = 0; open && sent < got;)
                {
                    // A side that closed answers an error here, never the signal that would end the test.
                    const ssize_t wrote =
                        send(ends[1 - side].fd, buffer + sent, static_cast<size_t>(got - sent), MSG_NOSIGNAL);
                    open = wrote > 0;
                    sent += open ? wrote : 0;
                }
            }
        }
        close(client);
        close(server);
    }

    std::string m_server; // the server's display number
    std::string m_display;
    int m_listener = -1;
    std::thread m_acceptor;
    std::vector<std::thread> m_clients;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_bReleased = false;
    bool m_bStopping = false;
    std::atomic<bool> m_connected{false};
};

// Runs xdotool on the display with the arguments and waits for it: whether it ran and answered 0, with its output
// in `text`.
bool RunXdotool(const std::string& display, const std::vector<std::string>& arguments,
                const std::filesystem::path& output, std::string& text)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> words = {"xdotool"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
    {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    const std::string displayBefore = FromEnvironment("DISPLAY");
    setenv("DISPLAY", display.c_str(), 1);
    pid_t pid = 0;
    const bool spawned = posix_spawnp(&pid, "xdotool", &actions, nullptr, argv.data(), environ) == 0;
    setenv("DISPLAY", displayBefore.c_str(), 1);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    const bool answered = spawned && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    text = qortest::ReadFileBytes(output);
    return answered;
}

// A file as it stands: whether it is there, which file it is and when it was written. Saves replace the file (a new
// one renamed over it), so a save after a stamp shows as another file, however coarse the file clock is.
struct SFileStamp
{
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    struct timespec written = {};
};

SFileStamp StampOf(const std::filesystem::path& file)
{
    SFileStamp stamp;
    struct stat info;
    if (stat(file.c_str(), &info) == 0)
    {
        stamp.exists = true;
        stamp.device = info.st_dev;
        stamp.inode = info.st_ino;
        stamp.written = info.st_mtim;
    }
    return stamp;
}

// Whether the file was written after `before` was taken: it is there now and is another file than then, or the same
// one written later. A file that is missing never passes.
bool WrittenSince(const std::filesystem::path& file, const SFileStamp& before)
{
    const SFileStamp now = StampOf(file);
    if (!now.exists)
    {
        return false;
    }
    if (!before.exists || now.device != before.device || now.inode != before.inode)
    {
        return true;
    }
    return now.written.tv_sec != before.written.tv_sec ? now.written.tv_sec > before.written.tv_sec
                                                       : now.written.tv_nsec > before.written.tv_nsec;
}

// Waits until the program's log holds the line; fails, saying which line it waited for, when the program ended first
// (its status in status) or the wait ran out.
::testing::AssertionResult WaitForLogLine(pid_t pid, const std::string& log, const std::string& line, int& status,
                                          std::chrono::milliseconds deadline = qortest::kGenerousDeadline)
{
    bool ended = false;
    const bool seen = qortest::WaitFor(
        [&]
        {
            ended = ended || waitpid(pid, &status, WNOHANG) == pid;
            return ended || qortest::ReadFileBytes(log).find(line) != std::string::npos;
        },
        deadline);
    if (seen && !ended)
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the log never showed \"" << line << "\": "
                                         << (ended ? "the program ended first"
                                                   : "not within " + std::to_string(deadline.count() / 1000) + " s");
}

// The line the program logs as its main menu opens, once the start's logos are over.
const char kMainMenuLine[] = "CGame. The main menu opens after the start.";
// The main menu comes after the start's load and its logos, which play in real time: several times what a quiet
// machine needs under the sanitizers.
constexpr std::chrono::seconds kMainMenuDeadline{120};

// One row's program, started with the others of its table so that their starts and logos overlap: its folders, its
// display when it has one, and its process, killed with the row if a failed check leaves it running.
struct SProgramRun
{
    qortest::TempDir dir;
    std::unique_ptr<CVirtualDisplay> display;
    pid_t pid = 0;
    std::string output;
    int status = 0;

    std::filesystem::path UserFolder() const { return dir / "appdata/Vandrel Games/Karvath_Solmarin_CE"; }
    std::string Log() const { return UserFolder() / "log.html"; }
    std::string Said() const { return qortest::ReadFileBytes(output); }
    ~SProgramRun()
    {
        if (pid != 0 && waitpid(pid, nullptr, WNOHANG) == 0)
        {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
};

// Waits for the program's end; fails, saying so, when it runs on past the deadline.
::testing::AssertionResult WaitForEnd(pid_t pid, int& status,
                                      std::chrono::milliseconds deadline = qortest::kGenerousDeadline)
{
    if (qortest::WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, deadline))
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the program did not end within " << deadline.count() / 1000 << " s";
}
} // namespace

// The program in a folder of its own holding the demo data, with its user folder in a temporary XDG_DATA_HOME: it
// starts, runs frames until the terminate signal, releases the engine and answers 0.
TEST(ProgramSmoke, RunsUntilTheTerminateSignalAndReleases)
{
    const std::string program = FromEnvironment("QOR_GAME_PROGRAM");
    ASSERT_FALSE(program.empty()) << "QOR_GAME_PROGRAM is not set";
    qortest::TempDir dir;
    // The program's folder is its data root, so the program is copied there, beside links to the demo's data folders
    // that the build assembled beside the program. (A root of the least start-up data failed the game's start, which
    // answered 0 all the same and so passed as a run.)
    std::filesystem::create_directories(dir / "game");
    std::filesystem::copy_file(program, dir / "game/Karvath_Solmarin");
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(program).parent_path()))
    {
        const std::string name = entry.path().filename().string();
        if (entry.is_directory() && (name.rfind("data", 0) == 0 || name == "localization"))
        {
            std::filesystem::create_directory_symlink(entry.path(), dir / ("game/" + name));
        }
    }
    const std::string output = dir / "output.txt";
    const pid_t pid = SpawnProgram(dir / "game/Karvath_Solmarin", dir / "appdata", output);
    ASSERT_NE(pid, 0);

    const std::string log = dir / "appdata/Vandrel Games/Karvath_Solmarin_CE/log.html";
    int status = 0;
    ASSERT_TRUE(WaitForLogLine(pid, log, "Start game. Ok!", status)) << qortest::ReadFileBytes(output);
    // Frames for a moment, then the signal.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    ASSERT_TRUE(WaitForEnd(pid, status)) << qortest::ReadFileBytes(output);
    ASSERT_TRUE(WIFEXITED(status)) << qortest::ReadFileBytes(output);
    EXPECT_EQ(WEXITSTATUS(status), 0) << qortest::ReadFileBytes(output);

    const std::string text = qortest::ReadFileBytes(log);
    std::string missing;
    EXPECT_TRUE(InOrder(text,
                        {"Init. OK.", "Start game. Ok!", "Game Release OK.", "LoadProgress Release OK.",
                         "RenderSys Release OK.", "SoundSys Release OK.", "WindowSys Release OK.",
                         "ResourcesManager Release OK.", "Social Release OK.", "WinApp. OK."},
                        missing))
        << missing << "\n"
        << qortest::ReadFileBytes(output);
    EXPECT_EQ(text.find("Init game app!!!"), std::string::npos);
}

// The demo program ended by the terminate signal during its start-up load (while the engine and the game's init
// load, and as the game's start loads the rest): the load stops, and the program releases, answers 0 and logs no
// error, since a quit is no fault. (The quit at the main menu is the first test's.) The signal goes right after a
// line of the load; a machine quick enough to finish the load before the signal is seen ends it as a plain quit,
// which proves nothing here, so that run is tried again, a few times at most.
TEST(ProgramSmoke, TheTerminateSignalDuringTheStartLogsNoError)
{
    const std::string program = FromEnvironment("QOR_GAME_PROGRAM");
    ASSERT_FALSE(program.empty()) << "QOR_GAME_PROGRAM is not set";
    constexpr int kAttempts = 5;
    // The line after which the signal is sent.
    const char* const moments[] = {"Init Load Progress. OK.", "Game init [OK]."};
    for (const char* moment : moments)
    {
        bool stoppedTheLoad = false;
        for (int attempt = 1; attempt <= kAttempts && !stoppedTheLoad; ++attempt)
        {
            SCOPED_TRACE(std::string(moment) + ", attempt " + std::to_string(attempt));
            qortest::TempDir dir;
            const std::string output = dir / "output.txt";
            // The program built beside the demo data root runs on it in place.
            const pid_t pid = SpawnProgram(program, dir / "appdata", output);
            ASSERT_NE(pid, 0);
            const std::string log = dir / "appdata/Vandrel Games/Karvath_Solmarin_CE/log.html";
            int status = 0;
            ASSERT_TRUE(WaitForLogLine(pid, log, moment, status)) << qortest::ReadFileBytes(output);
            ASSERT_EQ(kill(pid, SIGTERM), 0);
            ASSERT_TRUE(WaitForEnd(pid, status)) << qortest::ReadFileBytes(output);
            ASSERT_TRUE(WIFEXITED(status)) << qortest::ReadFileBytes(output);
            EXPECT_EQ(WEXITSTATUS(status), 0);
            const std::string text = qortest::ReadFileBytes(log);
            EXPECT_EQ(text.find("ERROR"), std::string::npos) << qortest::ReadFileBytes(output);
            // Only a load that the signal stopped says so; a start that finished first ends as a plain quit.
            stoppedTheLoad = text.find("Stopped: the program is closing.") != std::string::npos;
            if (!stoppedTheLoad)
            {
                EXPECT_NE(text.find("Start game. Ok!"), std::string::npos) << "neither stopped nor started\n"
                                                                           << qortest::ReadFileBytes(output);
                continue;
            }
            std::string missing;
            EXPECT_TRUE(InOrder(text,
                                {moment, "The session ends the game.", "Stopped: the program is closing.",
                                 "Game Release OK.", "WinApp. OK."},
                                missing))
                << missing << "\n"
                << qortest::ReadFileBytes(output);
            EXPECT_EQ(text.find("Start game. Ok!"), std::string::npos);
        }
        EXPECT_TRUE(stoppedTheLoad) << moment << ": the signal never stopped the load in " << kAttempts << " runs";
    }
}

// A second copy of the program on the same user folder, started while the first one plays, says the game is already
// running and ends at once with 0, before it opens a window or a log; the first one's log keeps its own start, and
// its save at the quit still succeeds. (Two copies on one folder deleted each other's saves in progress and started
// one log twice.)
TEST(ProgramSmoke, ASecondCopyOnTheSameUserFolderEndsAndLeavesTheFirstAlone)
{
    const std::string program = FromEnvironment("QOR_GAME_PROGRAM");
    ASSERT_FALSE(program.empty()) << "QOR_GAME_PROGRAM is not set";
    qortest::TempDir dir;
    const std::string firstOutput = dir / "first.txt";
    const std::string secondOutput = dir / "second.txt";
    const pid_t first = SpawnProgram(program, dir / "appdata", firstOutput);
    ASSERT_NE(first, 0);
    const std::string folder = dir / "appdata/Vandrel Games/Karvath_Solmarin_CE";
    const std::string log = folder + "/log.html";
    int status = 0;
    ASSERT_TRUE(WaitForLogLine(first, log, "Start game. Ok!", status)) << qortest::ReadFileBytes(firstOutput);

    const pid_t second = SpawnProgram(program, dir / "appdata", secondOutput);
    ASSERT_NE(second, 0);
    int secondStatus = 0;
    const bool secondEnded = qortest::WaitFor([&] { return waitpid(second, &secondStatus, WNOHANG) == second; });
    if (!secondEnded)
    {
        kill(second, SIGKILL);
        waitpid(second, nullptr, 0);
    }
    ASSERT_TRUE(secondEnded) << "the second copy runs on\n" << qortest::ReadFileBytes(secondOutput);
    ASSERT_TRUE(WIFEXITED(secondStatus)) << secondStatus << "\n" << qortest::ReadFileBytes(secondOutput);
    EXPECT_EQ(WEXITSTATUS(secondStatus), 0);
    const std::string said = qortest::ReadFileBytes(secondOutput);
    EXPECT_NE(said.find("The game is already running with this user folder; this copy ends"), std::string::npos)
        << said;
    EXPECT_EQ(said.find("Init window"), std::string::npos) << said;
    EXPECT_EQ(said.find("ERROR"), std::string::npos) << said;
    // The first one's quit save comes after the second copy ended.
    const std::string save = folder + "/save/player.dat";
    const SFileStamp beforeTheQuit = StampOf(save);

    ASSERT_EQ(kill(first, SIGTERM), 0);
    ASSERT_TRUE(WaitForEnd(first, status)) << qortest::ReadFileBytes(firstOutput);
    ASSERT_TRUE(WIFEXITED(status)) << qortest::ReadFileBytes(firstOutput);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string text = qortest::ReadFileBytes(log);
    std::string missing;
    EXPECT_TRUE(
        InOrder(text, {"App save path - ", "Init. OK.", "Start game. Ok!", "Game Release OK.", "WinApp. OK."}, missing))
        << missing << "\n"
        << qortest::ReadFileBytes(firstOutput);
    EXPECT_EQ(text.find("already running"), std::string::npos);
    EXPECT_EQ(text.find("ERROR"), std::string::npos) << qortest::ReadFileBytes(firstOutput);
    EXPECT_TRUE(WrittenSince(save, beforeTheQuit)) << "the progress was not written at the quit\n"
                                                   << qortest::ReadFileBytes(firstOutput);
}

// No user folder can be made (the application-data folder given lies below a regular file, as a read-only home
// without XDG_DATA_HOME does): the program says so once, naming the folder, plays, and writes nothing into the
// current folder (the settings, the logs, the lock and the "save" folder all went there); a save that fails says
// where. Its log is the console's.
TEST(ProgramSmoke, WithoutAUserFolderNothingIsWrittenIntoTheCurrentFolder)
{
    const std::string program = FromEnvironment("QOR_GAME_PROGRAM");
    ASSERT_FALSE(program.empty()) << "QOR_GAME_PROGRAM is not set";
    qortest::TempDir dir;
    ASSERT_TRUE(qortest::WriteFileBytes(dir / "file", "in the way"));
    std::filesystem::create_directories(dir / "current");
    const std::string output = dir / "output.txt";
    const pid_t pid = SpawnProgram(program, dir / "file/share", output, "", EHangUp::Default, dir / "current");
    ASSERT_NE(pid, 0);
    int status = 0;
    ASSERT_TRUE(WaitForLogLine(pid, output, "Start game. Ok!", status)) << qortest::ReadFileBytes(output);
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    ASSERT_TRUE(WaitForEnd(pid, status)) << qortest::ReadFileBytes(output);
    ASSERT_TRUE(WIFEXITED(status)) << qortest::ReadFileBytes(output);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string said = qortest::ReadFileBytes(output);
    EXPECT_EQ(qortest::CountOf(said, "ERROR: WinMain. The user folder cannot be made; nothing is saved - " +
                                         dir / "file/share\\Vandrel Games\\Karvath_Solmarin_CE\n"),
              1u)
        << said;
    EXPECT_NE(said.find("the save folder cannot be made - "), std::string::npos) << said;
    EXPECT_EQ(said.find("ERROR: CBasePlayers::SavePlayer. Failed save player player\n"), std::string::npos) << said;
    EXPECT_TRUE(std::filesystem::is_empty(dir / "current"));
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "file"));
}

// A hang-up (a closed terminal, a dropped remote session) ends the program as the terminate signal does, at the main
// menu after the start: the player's progress is written at the end, the program releases, answers 0 and logs no
// error. A program started with the hang-up ignored (nohup) keeps ignoring it, whatever the test runner's own
// disposition is: the hang-up changes nothing, and the terminate signal ends it as ever.
TEST(ProgramSmoke, TheHangUpEndsTheGameAsTheTerminateSignalDoes)
{
    const std::string program = FromEnvironment("QOR_GAME_PROGRAM");
    ASSERT_FALSE(program.empty()) << "QOR_GAME_PROGRAM is not set";
    struct Case
    {
        const char* name;
        int signal;
        EHangUp hangUp;
    };
    const Case cases[] = {
        {"the terminate signal", SIGTERM, EHangUp::Default},
        {"the hang-up", SIGHUP, EHangUp::Default},
        {"the hang-up, ignored from the start, then the terminate signal", SIGHUP, EHangUp::Ignored},
    };
    // The rows' programs start together; each is then taken to the main menu in turn.
    SProgramRun runs[std::size(cases)];
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        runs[i].output = runs[i].dir / "output.txt";
        runs[i].pid = SpawnProgram(program, runs[i].dir / "appdata", runs[i].output, "", cases[i].hangUp);
        ASSERT_NE(runs[i].pid, 0);
    }
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        SProgramRun& run = runs[i];
        SCOPED_TRACE(c.name);
        const pid_t pid = run.pid;
        const std::filesystem::path user = run.UserFolder();
        int& status = run.status;
        ASSERT_TRUE(WaitForLogLine(pid, run.Log(), kMainMenuLine, status, kMainMenuDeadline)) << run.Said();
        const SFileStamp before = StampOf(user / "save/player.dat");
        const bool ignored = c.hangUp == EHangUp::Ignored;
        EXPECT_EQ(SignalIn(pid, "SigIgn:", SIGHUP), ignored);
        EXPECT_EQ(SignalIn(pid, "SigCgt:", SIGHUP), !ignored);
        ASSERT_EQ(kill(pid, c.signal), 0);
        if (ignored)
        {
            // An ignored signal is dropped as it is sent.
            EXPECT_EQ(waitpid(pid, &status, WNOHANG), 0) << "the ignored hang-up ended the program";
            ASSERT_EQ(kill(pid, SIGTERM), 0);
        }
        ASSERT_TRUE(WaitForEnd(pid, status)) << run.Said();
        run.pid = 0;
        ASSERT_TRUE(WIFEXITED(status)) << (WIFSIGNALED(status) ? WTERMSIG(status) : 0) << "\n" << run.Said();
        EXPECT_EQ(WEXITSTATUS(status), 0);
        const std::string text = qortest::ReadFileBytes(run.Log());
        EXPECT_EQ(text.find("ERROR"), std::string::npos) << run.Said();
        std::string missing;
        EXPECT_TRUE(
            InOrder(text, {kMainMenuLine, "The session ends the game.", "Game Release OK.", "WinApp. OK."}, missing))
            << missing << "\n"
            << run.Said();
        EXPECT_EQ(qortest::CountOf(text, "The session ends the game."), 1u) << text;
        EXPECT_TRUE(WrittenSince(user / "save/player.dat", before)) << "the progress was not written at the end";
    }
}

// A hang-up while SDL's video starts (which takes seconds on a loaded machine or a slow display) ends the program as
// the terminate signal does at that moment: the start stops, the program releases and answers 0 (the hang-up's own
// action ended it at once with signal 1). The program connects to a display that holds it inside that start until
// the signal is sent; SDL catches the terminate signal by then.
TEST(ProgramSmoke, TheHangUpWhileTheVideoStartsEndsAsTheTerminateSignalDoes)
{
    const std::string program = FromEnvironment("QOR_GAME_PROGRAM");
    ASSERT_FALSE(program.empty()) << "QOR_GAME_PROGRAM is not set";
    const std::pair<int, const char*> signals[] = {{SIGTERM, "terminate"}, {SIGHUP, "hang-up"}};
    // Both rows' programs start together, each on a display of its own that holds it.
    SProgramRun runs[std::size(signals)];
    std::unique_ptr<CHeldDisplay> held[std::size(signals)];
    for (size_t i = 0; i < std::size(signals); ++i)
    {
        runs[i].display = std::make_unique<CVirtualDisplay>();
        ASSERT_FALSE(runs[i].display->Display().empty()) << "Xvfb did not start (scripts/install-deps installs it)";
        held[i] = std::make_unique<CHeldDisplay>(runs[i].display->Display());
        ASSERT_FALSE(held[i]->Display().empty()) << "no local port for the held display";
        runs[i].output = runs[i].dir / "output.txt";
        runs[i].pid = SpawnProgram(program, runs[i].dir / "appdata", runs[i].output, held[i]->Display());
        ASSERT_NE(runs[i].pid, 0);
    }
    for (size_t i = 0; i < std::size(signals); ++i)
    {
        const auto& [signal, name] = signals[i];
        SCOPED_TRACE(name);
        SProgramRun& run = runs[i];
        CHeldDisplay& display = *held[i];
        const pid_t pid = run.pid;
        int& status = run.status;
        bool ended = false;
        const bool connected = qortest::WaitFor(
            [&]
            {
                ended = ended || waitpid(pid, &status, WNOHANG) == pid;
                return ended || display.Connected();
            });
        if (ended)
        {
            run.pid = 0;
        }
        ASSERT_TRUE(connected && !ended) << "the program never connected to the display\n" << run.Said();
        EXPECT_TRUE(SignalIn(pid, "SigCgt:", SIGTERM)) << "SDL does not catch the terminate signal yet";
        ASSERT_EQ(kill(pid, signal), 0);
        display.Release();
        ASSERT_TRUE(WaitForEnd(pid, status)) << run.Said();
        run.pid = 0;
        ASSERT_TRUE(WIFEXITED(status)) << "signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0) << "\n"
                                       << run.Said();
        EXPECT_EQ(WEXITSTATUS(status), 0) << run.Said();
        const std::string text = qortest::ReadFileBytes(run.Log());
        EXPECT_EQ(text.find("ERROR"), std::string::npos) << run.Said();
        std::string missing;
        EXPECT_TRUE(InOrder(text, {"The session ends the game.", "WinApp. OK."}, missing)) << missing << "\n"
                                                                                           << run.Said();
    }
}

// The display gone under the program: the server killed or crashed (a window manager's kill of the client cuts the
// connection the same way), while the start's logos play and at the main menu, or the program's window destroyed by
// another client. The program writes the player's progress, logs the one error that says why it ends and ends at
// once with exit code 1, never with an abort (the frame limiter's thread destroyed by exit()) or a crash, and never
// waits for a display that cannot answer.
TEST(ProgramSmoke, TheDisplayGoneSavesAndEndsTheProgram)
{
    const std::string program = FromEnvironment("QOR_GAME_PROGRAM");
    ASSERT_FALSE(program.empty()) << "QOR_GAME_PROGRAM is not set";
    struct Case
    {
        const char* name;
        bool atTheMenu;       // else right after the start's load ended, while the logos play on for a few seconds
        bool windowDestroyed; // else the server is killed
    };
    const Case cases[] = {
        {"the server killed while the logos play", false, false},
        {"the server killed at the main menu", true, false},
        {"the window destroyed at the main menu", true, true},
    };
    // The rows' programs start together, each on a display of its own; the row at the logos goes first.
    SProgramRun runs[std::size(cases)];
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        runs[i].display = std::make_unique<CVirtualDisplay>();
        ASSERT_FALSE(runs[i].display->Display().empty()) << "Xvfb did not start (scripts/install-deps installs it)";
        runs[i].output = runs[i].dir / "output.txt";
        runs[i].pid = SpawnProgram(program, runs[i].dir / "appdata", runs[i].output, runs[i].display->Display());
        ASSERT_NE(runs[i].pid, 0);
    }
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        SProgramRun& run = runs[i];
        CVirtualDisplay& display = *run.display;
        const pid_t pid = run.pid;
        const std::filesystem::path user = run.UserFolder();
        const std::string log = run.Log();
        int& status = run.status;
        ASSERT_TRUE(WaitForLogLine(pid, log, "Start game. Ok!", status)) << run.Said();
        if (c.atTheMenu)
        {
            ASSERT_TRUE(WaitForLogLine(pid, log, kMainMenuLine, status, kMainMenuDeadline)) << run.Said();
        }
        ASSERT_EQ(waitpid(pid, &status, WNOHANG), 0) << run.Said();
        const SFileStamp before = StampOf(user / "save/player.dat");
        if (!c.atTheMenu)
        {
            EXPECT_EQ(qortest::ReadFileBytes(log).find(kMainMenuLine), std::string::npos) << "the logos were over";
        }
        if (c.windowDestroyed)
        {
            std::string windows;
            ASSERT_TRUE(RunXdotool(display.Display(), {"search", "--pid", std::to_string(pid)}, run.dir / "windows.txt",
                                   windows))
                << "xdotool found no window of the program";
            const std::string window = windows.substr(0, windows.find('\n'));
            std::string closed;
            ASSERT_TRUE(RunXdotool(display.Display(), {"windowclose", window}, run.dir / "close.txt", closed))
                << closed;
        }
        else
        {
            display.Kill();
        }
        // Within seconds, though the program is built with the sanitizers.
        ASSERT_TRUE(WaitForEnd(pid, status, std::chrono::seconds(20))) << run.Said();
        run.pid = 0;
        ASSERT_TRUE(WIFEXITED(status)) << "signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0) << "\n"
                                       << run.Said();
        EXPECT_EQ(WEXITSTATUS(status), 1) << run.Said();
        const std::string text = qortest::ReadFileBytes(log);
        std::string missing;
        EXPECT_TRUE(
            InOrder(text,
                    {"Start game. Ok!", "WinApp. The display is lost: the progress is saved and the program ends.",
                     "WinApp. Progress saved."},
                    missing))
            << missing << "\n"
            << run.Said();
        EXPECT_EQ(qortest::CountOf(qortest::ErrorLines(text), "\n"), 1u) << run.Said();
        EXPECT_TRUE(WrittenSince(user / "save/player.dat", before)) << "the progress was not written at the end";
    }
}

// The sandbox case below watches the save folder through the kernel's file events.

namespace
{
// The program started as SpawnProgram starts it, but through unshare in a process-id space of its own (as application
// sandboxes and containers run it: the same id at every start); the unshare process's id, 0 when it could not start.
pid_t SpawnInOwnPidSpace(const std::string& path, const std::filesystem::path& appData, const std::string& output)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<std::string> words = {"unshare", "--pid", "--fork", "--mount-proc", "--kill-child", path};
    std::vector<char*> argv;
    for (std::string& word : words)
    {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    setenv("XDG_DATA_HOME", appData.c_str(), 1);
    pid_t pid = 0;
    const bool spawned = posix_spawnp(&pid, "unshare", &actions, nullptr, argv.data(), environ) == 0;
    unsetenv("XDG_DATA_HOME");
    posix_spawn_file_actions_destroy(&actions);
    return spawned ? pid : 0;
}

// The first child of a process (the program that unshare started), 0 while it has none.
pid_t FirstChildOf(pid_t parent)
{
    const std::string children =
        qortest::ReadFileBytes("/proc/" + std::to_string(parent) + "/task/" + std::to_string(parent) + "/children");
    return children.empty() ? 0 : static_cast<pid_t>(std::stol(children));
}

// The names made in the folder since the watch was added (the kernel's file events).
std::vector<std::string> NamesMadeSince(int watch)
{
    std::vector<std::string> names;
    alignas(inotify_event) char buffer[64 * 1024];
    for (ssize_t length; (length = read(watch, buffer, sizeof(buffer))) > 0;)
    {
        for (char* at = buffer; at < buffer + length;)
        {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            if (event->len > 0)
            {
                names.emplace_back(event->name);
            }
            at += sizeof(inotify_event) + event->len;
        }
    }
    return names;
}
} // namespace

// In a process-id space of its own the program has the same id at every start (1, the first process there), so
// temporary names made of a process id and a counter came round again: a save cut short left a file under the very
// name a later start's save picked, and once every later save of that name failed. Leftovers under such names (the
// earlier form, with that id) and under the names the writers give now never make a save fail: the start removes
// them, each with its warning, and the quit's save writes the profile with no error. Every temporary file the quit's
// save makes is one that the start's sweep knows.
TEST(ProgramSmoke, ASaveCutShortInASandboxCostsNoLaterSave)
{
    const std::string program = FromEnvironment("QOR_GAME_PROGRAM");
    ASSERT_FALSE(program.empty()) << "QOR_GAME_PROGRAM is not set";
    qortest::TempDir dir;
    {
        const std::string probe = dir / "probe.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        const char* argv[] = {"unshare", "--pid", "--fork", "--mount-proc", "true", nullptr};
        pid_t pid = 0;
        int status = -1;
        const bool ran = posix_spawnp(&pid, "unshare", &actions, nullptr, const_cast<char**>(argv), environ) == 0 &&
                         waitpid(pid, &status, 0) == pid;
        posix_spawn_file_actions_destroy(&actions);
        if (!ran || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        {
            GTEST_SKIP() << "no process-id space of its own can be made here (unshare needs the right to make "
                            "namespaces): "
                         << qortest::ReadFileBytes(probe);
        }
    }
    const std::filesystem::path user = dir / "appdata/Vandrel Games/Karvath_Solmarin_CE";
    const std::string log = user / "log.html";
    // One run to the main menu and a quit by the terminate signal; the names its saves made, watched.
    const auto runAndQuit = [&](const std::string& output, std::vector<std::string>* made)
    {
        const pid_t pid = SpawnInOwnPidSpace(program, dir / "appdata", output);
        ASSERT_NE(pid, 0);
        int status = 0;
        // The console's copy of the log: the log file still holds the last run's lines until this one opens it, and
        // a signal before the program's handler is in place is lost on the first process of a process-id space.
        ASSERT_TRUE(WaitForLogLine(pid, output, "Start game. Ok!", status)) << qortest::ReadFileBytes(output);
        pid_t game = 0;
        ASSERT_TRUE(qortest::WaitFor([&] { return (game = FirstChildOf(pid)) != 0; })) << "unshare started nothing";
        const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        ASSERT_GE(inotify_add_watch(watch, (user / "save").c_str(), IN_CREATE), 0);
        const SFileStamp before = StampOf(user / "save/player.dat");
        ASSERT_EQ(kill(game, SIGTERM), 0);
        const bool ended = qortest::WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; });
        if (!ended)
        {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        ASSERT_TRUE(ended) << "the program did not end after the terminate signal\n" << qortest::ReadFileBytes(output);
        if (made != nullptr)
        {
            *made = NamesMadeSince(watch);
        }
        close(watch);
        ASSERT_TRUE(WIFEXITED(status)) << qortest::ReadFileBytes(output);
        EXPECT_EQ(WEXITSTATUS(status), 0) << qortest::ReadFileBytes(output);
        EXPECT_TRUE(WrittenSince(user / "save/player.dat", before)) << "the progress was not written at the end\n"
                                                                    << qortest::ReadFileBytes(output);
    };

    std::vector<std::string> made;
    runAndQuit(dir / "first.txt", &made);
    if (HasFatalFailure())
    {
        return;
    }
    unsigned temporary = 0;
    for (const std::string& name : made)
    {
        if (name.rfind(".", 0) == 0)
        {
            ++temporary;
            // The writers' one form: a fresh random name, never one made of the process id.
            EXPECT_NE(name.find(".tmp-"), std::string::npos) << name;
        }
    }
    EXPECT_GT(temporary, 0u) << "the quit's save made no temporary file";
    std::vector<std::string> leftovers;
    for (unsigned n = 0; n <= 120; ++n)
    {
        for (const char* file : {".player.dat", ".player.dat.olds", ".player.dat.oldr", ".last_operation.idat"})
        {
            leftovers.push_back(std::string(file) + ".tmp1-" + std::to_string(n));
            ASSERT_TRUE(qortest::WriteFileBytes(user / "save" / leftovers.back(), std::string(300, 'x')));
        }
    }
    for (const char* file : {".player.dat.tmp-0123456789abcdef", ".player.dat.olds.tmp-00000000000000ff"})
    {
        leftovers.push_back(file);
        ASSERT_TRUE(qortest::WriteFileBytes(user / "save" / leftovers.back(), std::string(300, 'x')));
    }

    const std::string second = dir / "second.txt";
    runAndQuit(second, nullptr);
    const std::string text = qortest::ReadFileBytes(log);
    EXPECT_EQ(qortest::ErrorLines(text), "") << qortest::ReadFileBytes(second);
    EXPECT_EQ(qortest::CountOf(text, "Temporary file of an interrupted write removed - "), leftovers.size());
    for (const std::string& leftover : leftovers)
    {
        EXPECT_FALSE(std::filesystem::exists(user / "save" / leftover)) << leftover;
    }
}

namespace
{
// The temporary files below `folder` (links not followed): every file whose name starts with '.', as the writers'
// temporary files do and none of the game's other files.
std::set<std::string> TemporaryFilesBelow(const std::filesystem::path& folder)
{
    std::set<std::string> files;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
    {
        if (it->path().filename().string().rfind(".", 0) == 0)
        {
            files.insert(it->path().string());
        }
    }
    return files;
}

// strace attached to a running program with the arguments given (the system calls it acts on), ended with the
// object; its messages go to a file beside the test's others.
class CTraceAttached
{
public:
    CTraceAttached(pid_t program, const std::vector<std::string>& arguments, const std::string& messages)
        : Messages(messages)
    {
        std::vector<std::string> words = {"strace", "-f", "-o", "/dev/null", "-p", std::to_string(program)};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words)
        {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, messages.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (posix_spawnp(&Pid, "strace", &actions, nullptr, argv.data(), environ) != 0)
        {
            Pid = 0;
        }
        posix_spawn_file_actions_destroy(&actions);
        // Attached once it says so for the program's threads; an strace that cannot trace ends at once.
        Attached = Pid != 0 &&
                   qortest::WaitFor(
                       [&]
                       {
                           return qortest::ReadFileBytes(Messages).find(" attached") != std::string::npos ||
                                  waitpid(Pid, &Status, WNOHANG) == Pid;
                       }) &&
                   qortest::ReadFileBytes(Messages).find(" attached") != std::string::npos;
    }
    CTraceAttached(const CTraceAttached&) = delete;
    CTraceAttached& operator=(const CTraceAttached&) = delete;
    ~CTraceAttached() { Detach(); }

    bool IsAttached() const { return Attached; }
    std::string Said() const { return qortest::ReadFileBytes(Messages); }
    // Lets the program go (its held calls go on) and waits for strace's end.
    void Detach()
    {
        if (Pid != 0 && waitpid(Pid, &Status, WNOHANG) == 0)
        {
            kill(Pid, SIGINT);
            if (!qortest::WaitFor([&] { return waitpid(Pid, &Status, WNOHANG) == Pid; }))
            {
                kill(Pid, SIGKILL);
                waitpid(Pid, &Status, 0);
            }
        }
        Pid = 0;
    }

private:
    std::string Messages;
    pid_t Pid = 0;
    int Status = 0;
    bool Attached = false;
};

// Whether strace is there to run.
bool HaveStrace()
{
    pid_t pid = 0;
    const char* argv[] = {"strace", "-V", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    int status = -1;
    const bool ran = posix_spawnp(&pid, "strace", &actions, nullptr, const_cast<char**>(argv), environ) == 0 &&
                     waitpid(pid, &status, 0) == pid;
    posix_spawn_file_actions_destroy(&actions);
    return ran && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
} // namespace

// A kill at each of the first flushes of a quit (the profile's, its folder's after the rename, its copy's, ...; a
// power cut or a crash lands anywhere) leaves at most a temporary file, which the next start removes with its
// warning: after every start the user folder holds none, the profile reads without an error, and the last quit
// saves whole. Each start is also the next kill's run.
TEST(ProgramSmoke, AKillAtEachOfTheFirstFlushesOfAQuitLeavesNoTemporaryFileAfterTheNextStart)
{
    const std::string program = FromEnvironment("QOR_GAME_PROGRAM");
    ASSERT_FALSE(program.empty()) << "QOR_GAME_PROGRAM is not set";
    if (!HaveStrace())
    {
        GTEST_SKIP() << "strace is not installed";
    }
    qortest::TempDir dir;
    const std::filesystem::path user = dir / "appdata/Vandrel Games/Karvath_Solmarin_CE";
    constexpr int kKills = 5;
    std::set<std::string> leftovers;
    unsigned killsThatLeftOne = 0;
    for (int run = 1; run <= kKills + 1; ++run)
    {
        SCOPED_TRACE("run " + std::to_string(run));
        const std::string output = dir / ("run" + std::to_string(run) + ".txt");
        SProgramRun guard;
        guard.pid = SpawnProgram(program, dir / "appdata", output);
        ASSERT_NE(guard.pid, 0);
        int status = 0;
        ASSERT_TRUE(WaitForLogLine(guard.pid, output, "Start game. Ok!", status)) << qortest::ReadFileBytes(output);
        const std::string said = qortest::ReadFileBytes(output);
        EXPECT_EQ(TemporaryFilesBelow(user), std::set<std::string>{});
        EXPECT_EQ(qortest::ErrorLines(said), "") << said;
        for (const std::string& leftover : leftovers)
        {
            EXPECT_EQ(qortest::CountOf(said, "Temporary file of an interrupted write removed - " + leftover + "\n"), 1u)
                << said;
        }
        const SFileStamp before = StampOf(user / "save/player.dat");
        if (run > kKills)
        {
            ASSERT_EQ(kill(guard.pid, SIGTERM), 0);
            ASSERT_TRUE(WaitForEnd(guard.pid, status)) << qortest::ReadFileBytes(output);
            guard.pid = 0;
            ASSERT_TRUE(WIFEXITED(status)) << qortest::ReadFileBytes(output);
            EXPECT_EQ(WEXITSTATUS(status), 0);
            EXPECT_EQ(qortest::ErrorLines(qortest::ReadFileBytes(output)), "");
            EXPECT_TRUE(WrittenSince(user / "save/player.dat", before));
            break;
        }
        {
            CTraceAttached trace(guard.pid,
                                 {"-e", "trace=fsync", "-e", "inject=fsync:signal=SIGKILL:when=" + std::to_string(run)},
                                 dir / "strace.txt");
            if (!trace.IsAttached())
            {
                GTEST_SKIP() << "strace cannot trace the program here: " << trace.Said();
            }
            ASSERT_EQ(kill(guard.pid, SIGTERM), 0);
            ASSERT_TRUE(WaitForEnd(guard.pid, status)) << qortest::ReadFileBytes(output);
            guard.pid = 0;
        }
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the quit did not reach flush " << run << "\n"
            << qortest::ReadFileBytes(output);
        leftovers = TemporaryFilesBelow(user);
        killsThatLeftOne += leftovers.empty() ? 0 : 1;
    }
    // A kill between a file's write and its rename leaves its temporary file: some of these did.
    EXPECT_GT(killsThatLeftOne, 0u);
}

// The lock file of the user folder is a folder, so no copy of the game can have the lock: each warns and runs. A
// second copy started while the first one's quit save is under way (held here in its first flush, its temporary file
// on the disk) removes nothing, and the first one's save then completes with no error. Once, every start removed
// every temporary save, lock or not, and the first copy's save was lost ("Write failed", "Failed save player").
TEST(ProgramSmoke, ASecondCopyWithoutTheLockNeverCostsTheFirstItsSave)
{
    const std::string program = FromEnvironment("QOR_GAME_PROGRAM");
    ASSERT_FALSE(program.empty()) << "QOR_GAME_PROGRAM is not set";
    if (!HaveStrace())
    {
        GTEST_SKIP() << "strace is not installed";
    }
    qortest::TempDir dir;
    const std::filesystem::path user = dir / "appdata/Vandrel Games/Karvath_Solmarin_CE";
    std::filesystem::create_directories(user / "running.lock");
    SProgramRun first;
    first.output = dir / "first.txt";
    first.pid = SpawnProgram(program, dir / "appdata", first.output);
    ASSERT_NE(first.pid, 0);
    int status = 0;
    ASSERT_TRUE(WaitForLogLine(first.pid, first.output, "Start game. Ok!", status)) << first.Said();
    const SFileStamp before = StampOf(user / "save/player.dat");
    std::set<std::string> inProgress;
    {
        // The first copy's quit holds at its first flush, with its new profile in a temporary file.
        CTraceAttached trace(first.pid, {"-e", "trace=fsync", "-e", "inject=fsync:delay_enter=600s:when=1"},
                             dir / "strace.txt");
        if (!trace.IsAttached())
        {
            GTEST_SKIP() << "strace cannot trace the program here: " << trace.Said();
        }
        ASSERT_EQ(kill(first.pid, SIGTERM), 0);
        ASSERT_TRUE(qortest::WaitFor([&] { return !(inProgress = TemporaryFilesBelow(user)).empty(); }))
            << first.Said();

        SProgramRun second;
        second.output = dir / "second.txt";
        second.pid = SpawnProgram(program, dir / "appdata", second.output);
        ASSERT_NE(second.pid, 0);
        ASSERT_TRUE(WaitForLogLine(second.pid, second.output, "Start game. Ok!", status)) << second.Said();
        EXPECT_NE(second.Said().find("The user folder cannot be locked"), std::string::npos) << second.Said();
        EXPECT_EQ(second.Said().find("Temporary file of an interrupted write removed"), std::string::npos)
            << second.Said();
        for (const std::string& file : inProgress)
        {
            EXPECT_TRUE(std::filesystem::exists(file)) << file;
        }
        ASSERT_EQ(kill(second.pid, SIGTERM), 0);
        ASSERT_TRUE(WaitForEnd(second.pid, status)) << second.Said();
        second.pid = 0;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << second.Said();
        trace.Detach();
    }
    ASSERT_TRUE(WaitForEnd(first.pid, status)) << first.Said();
    first.pid = 0;
    ASSERT_TRUE(WIFEXITED(status)) << first.Said();
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(qortest::ErrorLines(first.Said()), "") << first.Said();
    EXPECT_NE(first.Said().find("WinApp. OK."), std::string::npos) << first.Said();
    EXPECT_TRUE(WrittenSince(user / "save/player.dat", before));
    EXPECT_EQ(TemporaryFilesBelow(user), std::set<std::string>{});
}

namespace
{
// Fills the file system that holds the file to its last byte: a full disk.
void FillUp(const std::string& file)
{
    FILE* filler = std::fopen(file.c_str(), "wb");
    if (filler == nullptr)
    {
        return;
    }
    const std::string block(64 * 1024, 'f');
    while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0)
    {
    }
    std::clearerr(filler);
    while (std::fputc('f', filler) != EOF && std::fflush(filler) == 0)
    {
    }
    std::fclose(filler);
}
} // namespace

// The user folder's file system full, before the start and at the main menu: the program starts, reaches the main
// menu, quits at the terminate signal with 0 and without a crash; the logs it cannot write are told once on the
// standard error, and the quit's save fails cleanly, naming the file and the reason, with the previous profile whole.
// Once there is room again the next quit saves. (A log line that could not be written reported its own failure into
// the same log, again and again, until the stack overflowed: the program ended with SIGSEGV at every start.) The file
// system is mounted in a child process of its own mount namespace, which starts the program.
TEST(ProgramSmoke, AFullDiskNeitherCrashesTheGameNorDamagesItsProfile)
{
    const std::string program = FromEnvironment("QOR_GAME_PROGRAM");
    ASSERT_FALSE(program.empty()) << "QOR_GAME_PROGRAM is not set";
    qortest::TempDir dir;
    const std::filesystem::path appData = dir / "appdata";
    std::filesystem::create_directories(appData);
    const std::filesystem::path user = appData / "Vandrel Games/Karvath_Solmarin_CE";
    const std::string filler = appData / "filler";
    const std::string profile = user / "save/player.dat";
    const qortest::ChildReport report = qortest::RunInChild(
        [&](qortest::ChildReport& faults)
        {
            if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_PRIVATE | MS_REC, nullptr) != 0 ||
                mount("tmpfs", appData.c_str(), "tmpfs", 0, "size=8m") != 0)
            {
                faults.skipped = "no file system of its own in a mount namespace of its own";
                return;
            }
            // One run: to the main menu (where `atTheMenu` runs), then the terminate signal; its console and
            // standard error.
            const auto run = [&](const std::string& name, const std::function<void()>& atTheMenu) -> std::string
            {
                const std::string output = dir / (name + ".txt");
                const pid_t pid = SpawnProgram(program, appData, output);
                if (pid == 0)
                {
                    faults.Fault(name + ": the program did not start");
                    return "";
                }
                int status = 0;
                const ::testing::AssertionResult menu =
                    WaitForLogLine(pid, output, kMainMenuLine, status, kMainMenuDeadline);
                if (!menu)
                {
                    faults.Fault(name + ": " + menu.message() + "\n" + qortest::ReadFileBytes(output));
                    kill(pid, SIGKILL);
                    waitpid(pid, nullptr, 0);
                    return qortest::ReadFileBytes(output);
                }
                atTheMenu();
                kill(pid, SIGTERM);
                if (!WaitForEnd(pid, status))
                {
                    faults.Fault(name + ": the program did not end");
                    kill(pid, SIGKILL);
                    waitpid(pid, nullptr, 0);
                }
                else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
                {
                    faults.Fault(name + ": the program ended with status " + std::to_string(status) + "\n" +
                                 qortest::ReadFileBytes(output));
                }
                return qortest::ReadFileBytes(output);
            };
            const auto nothing = [] {};
            run("first", nothing);
            const std::string saved = qortest::ReadFileBytes(profile);
            if (saved.empty())
            {
                faults.Fault("the first run saved no profile");
                return;
            }
            const std::string failedSave = "Failed save player player: the file ";
            const std::string fullDisk = "cannot be written (No space left on device)";
            const std::string logFailing = "The log file cannot be written (No space left on device)";

            FillUp(filler);
            const std::string before = run("full before the start", nothing);
            // Each of the three logs is told once at most.
            const size_t toldLogs = qortest::CountOf(before, logFailing);
            if (toldLogs == 0 || toldLogs > 3 || qortest::CountOf(before, "log.html\n") == 0 ||
                before.find(failedSave) == std::string::npos || before.find(fullDisk) == std::string::npos)
            {
                faults.Fault("full before the start: the logs' and the save's failures were not told\n" + before);
            }
            if (qortest::ReadFileBytes(profile) != saved)
            {
                faults.Fault("full before the start: the profile changed");
            }

            std::filesystem::remove(filler);
            // The profile as the start (with room) left it.
            std::string savedAtTheMenu;
            const std::string atTheMenu = run("full at the main menu",
                                              [&]
                                              {
                                                  FillUp(filler);
                                                  savedAtTheMenu = qortest::ReadFileBytes(profile);
                                              });
            if (atTheMenu.find(failedSave) == std::string::npos || atTheMenu.find(fullDisk) == std::string::npos)
            {
                faults.Fault("full at the main menu: the save's failure was not told\n" + atTheMenu);
            }
            if (savedAtTheMenu.empty() || qortest::ReadFileBytes(profile) != savedAtTheMenu)
            {
                faults.Fault("full at the main menu: the profile changed");
            }

            std::filesystem::remove(filler);
            const SFileStamp stamp = StampOf(profile);
            const std::string freed = run("room again", nothing);
            if (!WrittenSince(profile, stamp) || freed.find(failedSave) != std::string::npos)
            {
                faults.Fault("room again: the quit did not save\n" + freed);
            }
        });
    if (!report.skipped.empty())
    {
        GTEST_SKIP() << report.skipped;
    }
    for (const std::string& fault : report.faults)
    {
        ADD_FAILURE() << fault;
    }
}
