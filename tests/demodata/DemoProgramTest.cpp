// The built program started as its own process in its own folder, which the build assembled as the demo data
// root: it comes up clean on the demo data, runs until the terminate signal and goes down once.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "support/WaitFor.h"

extern char** environ;

namespace
{
size_t CountOf(const std::string& text, const std::string& line)
{
    size_t count = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + line.size()))
    {
        ++count;
    }
    return count;
}
} // namespace

// Waits until the game has started (a signal during the loading would stop the start, as it should), then sends the
// terminate signal once a second until the program ends. The demo data holds no forms of the registered windows yet,
// so the start stops at the first of them and the program goes down on its own. Either way the answer is 0, every
// release line is written once (the game's twice: after the game object's release and after the frame's), and
// nothing is reported as an error but the missing form and the start it stops.
TEST(DemoProgram, StartsCleanOnTheDemoDataAndReleasesOnceOnTheTerminateSignal)
{
    const char* program = std::getenv("QOR_GAME_PROGRAM");
    ASSERT_NE(program, nullptr) << "QOR_GAME_PROGRAM is not set";
    qortest::TempDir dir;
    ASSERT_EQ(setenv("XDG_DATA_HOME", (dir / "appdata").c_str(), 1), 0);
    // The software renderer leaks by design; the program's own leaks are the sanitized tests' business.
    const char* oldAsan = std::getenv("ASAN_OPTIONS");
    const std::string keptAsan = oldAsan != nullptr ? oldAsan : "";
    ASSERT_EQ(setenv("ASAN_OPTIONS", "detect_leaks=0", 1), 0);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string output = dir / "output.txt";
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    char* argv[] = {const_cast<char*>(program), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    unsetenv("XDG_DATA_HOME");
    if (oldAsan != nullptr)
    {
        setenv("ASAN_OPTIONS", keptAsan.c_str(), 1);
    }
    else
    {
        unsetenv("ASAN_OPTIONS");
    }
    ASSERT_EQ(spawned, 0);

    const std::string log = dir / "appdata/Vandrel Games/Karvath_Solmarin_CE/log.html";
    int status = 0;
    bool ended = false;
    const bool started = qortest::WaitFor(
        [&]
        {
            ended = ended || waitpid(pid, &status, WNOHANG) == pid;
            const std::string text = qortest::ReadFileBytes(log);
            return ended || text.find("Start game. Ok!") != std::string::npos;
        });
    if (!started && !ended)
    {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    ASSERT_TRUE(started) << qortest::ReadFileBytes(output);

    const auto deadline = std::chrono::steady_clock::now() + qortest::kGenerousDeadline;
    while (!ended && std::chrono::steady_clock::now() < deadline)
    {
        ASSERT_EQ(kill(pid, SIGTERM), 0);
        ended = qortest::WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, std::chrono::seconds(1));
    }
    if (!ended)
    {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    ASSERT_TRUE(ended) << qortest::ReadFileBytes(output);
    ASSERT_TRUE(WIFEXITED(status)) << qortest::ReadFileBytes(output);
    EXPECT_EQ(WEXITSTATUS(status), 0) << qortest::ReadFileBytes(output);

    const std::string text = qortest::ReadFileBytes(log);
    EXPECT_EQ(CountOf(text, "Game Release OK."), 2u);
    for (const char* line :
         {"Game Release Beg.", "LoadProgress Release OK.", "WideBack Release OK.", "PauseBack Release OK.",
          "RenderSys Release OK.", "SoundSys Release OK.", "WindowSys Release OK.", "TextManager Release OK.",
          "ResourcesManager Release OK.", "Social Release OK.", "WinApp. OK."})
    {
        EXPECT_EQ(CountOf(text, line), 1u) << line;
    }
    const char* startErrors[] = {"ERROR: No load file xml data\\interface\\mainmenu\\mainmenu.xml.",
                                 "ERROR: LoadWindowPr. Load window MainMenuWindow.", "ERROR: Load interface !!!",
                                 "ERROR: Start game."};
    size_t expectedErrors = 0;
    for (const char* line : startErrors)
    {
        EXPECT_EQ(CountOf(text, line), 1u) << line << "\n" << text;
        expectedErrors += CountOf(text, line);
    }
    EXPECT_EQ(CountOf(text, "ERROR: "), expectedErrors) << text;
    EXPECT_EQ(CountOf(text, "WARNING: "), 0u) << text;
}
