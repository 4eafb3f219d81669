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

#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/WaitFor.h"

extern char** environ;

// Waits until the game has started on the demo data: every registered window's form and the global interface load,
// so the start goes through with no error, warning or missing-file line. The terminate signal, as a shutdown sends
// it, then ends the program without the exit question: it releases once, writes the settings and answers 0.
TEST(DemoProgram, StartsCleanOnTheDemoData)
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
            // The loading's end comes after the first frames, so the signal below reaches the running loop.
            return ended || text.find("Total load time") != std::string::npos;
        });
    bool endedBySignal = false;
    if (started && !ended && kill(pid, SIGTERM) == 0)
    {
        endedBySignal = qortest::WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; });
    }
    if (!ended && !endedBySignal)
    {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    const std::string text = qortest::ReadFileBytes(log);
    ASSERT_TRUE(started) << "no \"Total load time\" line in the log within " << qortest::kGenerousDeadline.count()
                         << " s; the program's output:\n"
                         << qortest::ReadFileBytes(output);
    EXPECT_FALSE(ended) << "the program ended by itself\n" << text;
    ASSERT_TRUE(endedBySignal) << "the terminate signal left the program running\n" << text;
    ASSERT_TRUE(WIFEXITED(status)) << qortest::ReadFileBytes(output);
    EXPECT_EQ(WEXITSTATUS(status), 0) << qortest::ReadFileBytes(output);
    EXPECT_EQ(qortest::CountOf(text, "The session ends the game."), 1u) << text;
    ASSERT_NE(text.find("Game Release OK."), std::string::npos) << text;
    EXPECT_LT(text.find("The session ends the game."), text.find("Game Release OK.")) << text;
    EXPECT_NE(text.find("WinApp. OK."), std::string::npos) << text;
    EXPECT_TRUE(qortest::FileExists(dir / "appdata/Vandrel Games/Karvath_Solmarin_CE/gameini.xml"));
    EXPECT_EQ(qortest::CountOf(text, "Start game. Ok!"), 1u) << text;
    EXPECT_EQ(qortest::CountOf(text, "Total load time"), 1u) << text;
    EXPECT_EQ(qortest::CountOf(text, "ERROR: "), 0u) << text;
    EXPECT_EQ(qortest::CountOf(text, "WARNING: "), 0u) << text;
    EXPECT_EQ(qortest::ErrorLines(text), "") << "a sound, model or picture missing";
}
