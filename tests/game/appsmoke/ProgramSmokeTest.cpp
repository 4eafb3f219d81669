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
    ASSERT_EQ(setenv("XDG_DATA_HOME", (dir / "appdata").c_str(), 1), 0);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string output = dir / "output.txt";
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const std::string path = dir / "game/Karvath_Solmarin";
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    unsetenv("XDG_DATA_HOME");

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
