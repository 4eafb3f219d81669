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
// `appData` (XDG_DATA_HOME); 0 when it could not start.
pid_t SpawnProgram(const std::string& path, const std::filesystem::path& appData, const std::string& output)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    setenv("XDG_DATA_HOME", appData.c_str(), 1);
    pid_t pid = 0;
    const bool spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ) == 0;
    unsetenv("XDG_DATA_HOME");
    posix_spawn_file_actions_destroy(&actions);
    return spawned ? pid : 0;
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
    bool ended = false;
    const bool started = qortest::WaitFor(
        [&]
        {
            ended = ended || waitpid(pid, &status, WNOHANG) == pid;
            return ended || qortest::ReadFileBytes(log).find("Init. OK.") != std::string::npos;
        });
    ASSERT_TRUE(started && !ended) << qortest::ReadFileBytes(output);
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
            bool ended = false;
            const bool reached = qortest::WaitFor(
                [&]
                {
                    ended = ended || waitpid(pid, &status, WNOHANG) == pid;
                    return ended || qortest::ReadFileBytes(log).find(moment) != std::string::npos;
                });
            ASSERT_TRUE(reached && !ended) << qortest::ReadFileBytes(output);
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
    bool ended = false;
    const bool started = qortest::WaitFor(
        [&]
        {
            ended = ended || waitpid(first, &status, WNOHANG) == first;
            return ended || qortest::ReadFileBytes(log).find("Start game. Ok!") != std::string::npos;
        });
    ASSERT_TRUE(started && !ended) << qortest::ReadFileBytes(firstOutput);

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
