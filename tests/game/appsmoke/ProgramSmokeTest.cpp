#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/MinimalDataRoot.h"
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

// The program started as its own process with its console into `output` and its per-user folder in
// `appData` (XDG_DATA_HOME), with the display variables given (`display` empty: the environment's); 0 when it
// could not start.
pid_t SpawnProgram(const std::string& path, const std::filesystem::path& appData, const std::string& output,
                   const std::string& display = "")
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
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
    const bool spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ) == 0;
    unsetenv("XDG_DATA_HOME");
    if (!display.empty())
    {
        setenv("SDL_VIDEODRIVER", videoDriver.c_str(), 1);
        setenv("DISPLAY", displayBefore.c_str(), 1);
    }
    posix_spawn_file_actions_destroy(&actions);
    return spawned ? pid : 0;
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

// When the file was last written; the epoch when it is missing.
std::filesystem::file_time_type WrittenAt(const std::filesystem::path& file)
{
    std::error_code error;
    const auto time = std::filesystem::last_write_time(file, error);
    return error ? std::filesystem::file_time_type() : time;
}

// The lines of the text that hold "ERROR".
std::vector<std::string> ErrorLinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    for (size_t at = text.find("ERROR"); at != std::string::npos; at = text.find("ERROR", at + 1))
    {
        const size_t begin = text.rfind('\n', at);
        const size_t end = text.find('\n', at);
        lines.push_back(text.substr(begin == std::string::npos ? 0 : begin + 1,
                                    end == std::string::npos ? std::string::npos : end - begin - 1));
    }
    return lines;
}

// Waits until the program's log holds the line; false when the program ended first (its status in status) or the wait
// ran out.
bool WaitForLogLine(pid_t pid, const std::string& log, const std::string& line, int& status)
{
    bool ended = false;
    const bool seen = qortest::WaitFor(
        [&]
        {
            ended = ended || waitpid(pid, &status, WNOHANG) == pid;
            return ended || qortest::ReadFileBytes(log).find(line) != std::string::npos;
        });
    return seen && !ended;
}
} // namespace

// The program in a folder of its own holding the demo render settings and shaders and one cursor, with its user
// folder in a temporary XDG_DATA_HOME: it starts, runs frames until the terminate signal, releases the engine and
// answers 0.
TEST(ProgramSmoke, RunsUntilTheTerminateSignalAndReleases)
{
    const std::string program = FromEnvironment("QOR_GAME_PROGRAM");
    ASSERT_FALSE(program.empty()) << "QOR_GAME_PROGRAM is not set";
    qortest::TempDir dir;
    // The program's folder is its data root, so the program is copied there.
    std::filesystem::create_directories(dir / "game");
    std::filesystem::copy_file(program, dir / "game/Karvath_Solmarin");
    const std::filesystem::path demoData = FromEnvironment("QOR_DEMO_DATA_DIR");
    ASSERT_TRUE(qortest::WriteMinimalDataRoot(dir / "game", demoData));
    const std::string output = dir / "output.txt";
    const pid_t pid = SpawnProgram(dir / "game/Karvath_Solmarin", dir / "appdata", output);
    ASSERT_NE(pid, 0);

    const std::string log = dir / "appdata/Vandrel Games/Karvath_Solmarin_CE/log.html";
    int status = 0;
    ASSERT_TRUE(WaitForLogLine(pid, log, "Init. OK.", status)) << qortest::ReadFileBytes(output);
    // Frames for a moment, then the signal.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    ASSERT_TRUE(qortest::WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }))
        << qortest::ReadFileBytes(output);
    ASSERT_TRUE(WIFEXITED(status)) << qortest::ReadFileBytes(output);
    EXPECT_EQ(WEXITSTATUS(status), 0) << qortest::ReadFileBytes(output);

    const std::string text = qortest::ReadFileBytes(log);
    std::string missing;
    EXPECT_TRUE(InOrder(text,
                        {"Init. OK.", "Game Release OK.", "LoadProgress Release OK.", "RenderSys Release OK.",
                         "SoundSys Release OK.", "WindowSys Release OK.", "ResourcesManager Release OK.",
                         "Social Release OK.", "WinApp. OK."},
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
            ASSERT_TRUE(qortest::WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }));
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
    // A file written now stamps the moment after the second copy; the first one's quit save comes later.
    ASSERT_TRUE(qortest::WriteFileBytes(dir / "second-ended", ""));
    const auto secondEndedAt = std::filesystem::last_write_time(dir / "second-ended");

    ASSERT_EQ(kill(first, SIGTERM), 0);
    ASSERT_TRUE(qortest::WaitFor([&] { return waitpid(first, &status, WNOHANG) == first; }))
        << qortest::ReadFileBytes(firstOutput);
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
    const std::string save = folder + "/save/player.dat";
    ASSERT_TRUE(std::filesystem::exists(save)) << qortest::ReadFileBytes(firstOutput);
    EXPECT_GE(std::filesystem::last_write_time(save), secondEndedAt);
}

// A hang-up (a closed terminal, a dropped remote session) ends the program as the terminate signal does, at the main
// menu after the start: the player's progress is written at the end, the program releases, answers 0 and logs no
// error.
TEST(ProgramSmoke, TheHangUpEndsTheGameAsTheTerminateSignalDoes)
{
    const std::string program = FromEnvironment("QOR_GAME_PROGRAM");
    ASSERT_FALSE(program.empty()) << "QOR_GAME_PROGRAM is not set";
    const std::pair<int, const char*> signals[] = {{SIGTERM, "terminate"}, {SIGHUP, "hang-up"}};
    for (const auto& [signal, name] : signals)
    {
        SCOPED_TRACE(name);
        qortest::TempDir dir;
        const std::string output = dir / "output.txt";
        const pid_t pid = SpawnProgram(program, dir / "appdata", output);
        ASSERT_NE(pid, 0);
        const std::filesystem::path user = dir / "appdata/Vandrel Games/Karvath_Solmarin_CE";
        const std::string log = user / "log.html";
        int status = 0;
        ASSERT_TRUE(WaitForLogLine(pid, log, "Start game. Ok!", status)) << qortest::ReadFileBytes(output);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const auto sent = std::filesystem::file_time_type::clock::now();
        ASSERT_EQ(kill(pid, signal), 0);
        ASSERT_TRUE(qortest::WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }));
        ASSERT_TRUE(WIFEXITED(status)) << (WIFSIGNALED(status) ? WTERMSIG(status) : 0) << "\n"
                                       << qortest::ReadFileBytes(output);
        EXPECT_EQ(WEXITSTATUS(status), 0);
        const std::string text = qortest::ReadFileBytes(log);
        EXPECT_EQ(text.find("ERROR"), std::string::npos) << qortest::ReadFileBytes(output);
        std::string missing;
        EXPECT_TRUE(InOrder(text, {"Start game. Ok!", "The session ends the game.", "Game Release OK.", "WinApp. OK."},
                            missing))
            << missing << "\n"
            << qortest::ReadFileBytes(output);
        EXPECT_GE(WrittenAt(user / "save/player.dat"), sent) << "the progress was not written at the end";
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
        int afterStartMs;     // after the start's load ended: the logos play on for a few seconds, then the main menu
        bool windowDestroyed; // else the server is killed
    };
    const Case cases[] = {
        {"the server killed while the logos play", 0, false},
        {"the server killed at the main menu", 8000, false},
        {"the window destroyed at the main menu", 8000, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CVirtualDisplay display;
        ASSERT_FALSE(display.Display().empty()) << "Xvfb did not start (scripts/install-deps installs it)";
        qortest::TempDir dir;
        const std::string output = dir / "output.txt";
        const pid_t pid = SpawnProgram(program, dir / "appdata", output, display.Display());
        ASSERT_NE(pid, 0);
        const std::filesystem::path user = dir / "appdata/Vandrel Games/Karvath_Solmarin_CE";
        const std::string log = user / "log.html";
        int status = 0;
        ASSERT_TRUE(WaitForLogLine(pid, log, "Start game. Ok!", status)) << qortest::ReadFileBytes(output);
        std::this_thread::sleep_for(std::chrono::milliseconds(c.afterStartMs));
        ASSERT_EQ(waitpid(pid, &status, WNOHANG), 0) << qortest::ReadFileBytes(output);
        const auto killed = std::filesystem::file_time_type::clock::now();
        if (c.windowDestroyed)
        {
            std::string windows;
            ASSERT_TRUE(
                RunXdotool(display.Display(), {"search", "--pid", std::to_string(pid)}, dir / "windows.txt", windows))
                << "xdotool found no window of the program";
            const std::string window = windows.substr(0, windows.find('\n'));
            std::string closed;
            ASSERT_TRUE(RunXdotool(display.Display(), {"windowclose", window}, dir / "close.txt", closed)) << closed;
        }
        else
        {
            display.Kill();
        }
        // Within seconds, though the program is built with the sanitizers.
        ASSERT_TRUE(qortest::WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, std::chrono::seconds(20)))
            << "the program did not end\n"
            << qortest::ReadFileBytes(output);
        ASSERT_TRUE(WIFEXITED(status)) << "signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0) << "\n"
                                       << qortest::ReadFileBytes(output);
        EXPECT_EQ(WEXITSTATUS(status), 1) << qortest::ReadFileBytes(output);
        const std::string text = qortest::ReadFileBytes(log);
        std::string missing;
        EXPECT_TRUE(
            InOrder(text,
                    {"Start game. Ok!", "WinApp. The display is lost: the progress is saved and the program ends.",
                     "WinApp. Progress saved."},
                    missing))
            << missing << "\n"
            << qortest::ReadFileBytes(output);
        const std::vector<std::string> errors = ErrorLinesOf(text);
        EXPECT_EQ(errors.size(), 1u) << qortest::ReadFileBytes(output);
        EXPECT_GE(WrittenAt(user / "save/player.dat"), killed) << "the progress was not written at the end";
    }
}

// The sandbox case below watches the save folder through the kernel's file events.
#include <sys/inotify.h>

#include <algorithm>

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

// In a process-id space of its own the program has the same id at every start, so the temporary names of its saves
// come round again: a save cut short leaves a file under the very name a later start's save picks. Such leftovers
// (here under every name the first run's saves used and the next ones) never make a save fail: the start removes
// them, each with its warning, and the quit's save writes the profile with no error. Once, a leftover of the
// running program's own id was taken for a write under way and kept, and every later save of that name failed.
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
        const auto sent = std::filesystem::file_time_type::clock::now();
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
        EXPECT_GE(WrittenAt(user / "save/player.dat"), sent) << "the progress was not written at the end\n"
                                                             << qortest::ReadFileBytes(output);
    };

    std::vector<std::string> made;
    runAndQuit(dir / "first.txt", &made);
    if (HasFatalFailure())
    {
        return;
    }
    // ".player.dat.tmp<id>-<counter>": the id the program had in its space, and the highest counter its saves used.
    std::string id;
    unsigned last = 0;
    for (const std::string& name : made)
    {
        const size_t tmp = name.rfind(".tmp");
        const size_t dash = name.rfind('-');
        if (tmp != std::string::npos && dash != std::string::npos && dash > tmp + 4)
        {
            id = name.substr(tmp + 4, dash - tmp - 4);
            last = std::max(last, static_cast<unsigned>(std::stoul(name.substr(dash + 1))));
        }
    }
    ASSERT_FALSE(id.empty()) << "the quit's save made no temporary file";
    std::vector<std::string> leftovers;
    for (unsigned n = 0; n <= last + 20; ++n)
    {
        for (const char* file : {".player.dat", ".player.dat.olds", ".player.dat.oldr", ".last_operation.idat"})
        {
            leftovers.push_back(std::string(file) + ".tmp" + id + "-" + std::to_string(n));
            ASSERT_TRUE(qortest::WriteFileBytes(user / "save" / leftovers.back(), std::string(300, 'x')));
        }
    }

    const std::string second = dir / "second.txt";
    runAndQuit(second, nullptr);
    const std::string text = qortest::ReadFileBytes(log);
    EXPECT_EQ(ErrorLinesOf(text), std::vector<std::string>()) << qortest::ReadFileBytes(second);
    size_t warnings = 0;
    for (size_t at = text.find("Temporary file of an interrupted save removed - "); at != std::string::npos;
         at = text.find("Temporary file of an interrupted save removed - ", at + 1))
    {
        ++warnings;
    }
    EXPECT_EQ(warnings, leftovers.size());
    for (const std::string& leftover : leftovers)
    {
        EXPECT_FALSE(std::filesystem::exists(user / "save" / leftover)) << leftover;
    }
}
