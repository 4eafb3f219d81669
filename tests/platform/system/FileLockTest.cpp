// The advisory file lock that keeps a second copy of the game off a user folder: refused while another process
// holds it, free again the moment that process dies (a kill included), never passed on to a program the holder
// starts, and reported as unavailable (not as taken) where no lock file can be made.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TempDir.h"
#include "system/FileLock.h"
#include "system/SystemInfo.h"

extern char** environ;

namespace
{

using qorplatform::CFileLock;

} // namespace

namespace qorplatform
{
void PrintTo(CFileLock::EState state, std::ostream* out)
{
    static const char* const kNames[] = {"Held", "Busy", "Unavailable"};
    *out << kNames[static_cast<int>(state)];
}
} // namespace qorplatform

namespace
{

// The state a lock of `path` taken in a process of its own meets.
CFileLock::EState StateInAnotherProcess(const std::string& path)
{
    const pid_t pid = fork();
    if (pid == 0)
    {
        const CFileLock lock(path);
        _exit(static_cast<int>(lock.State()));
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status)) << status;
    return static_cast<CFileLock::EState>(WEXITSTATUS(status));
}

TEST(FileLock, RefusedWhileAnotherProcessHoldsItAndFreeOnceItDies)
{
    qortest::TempDir dir;
    const std::string path = dir / "running.lock";
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    if (holder == 0)
    {
        const CFileLock lock(path);
        const char state = static_cast<char>(lock.State());
        (void)!write(ready[1], &state, 1);
        pause();
        _exit(0);
    }
    ASSERT_GT(holder, 0);
    char state = -1;
    ASSERT_EQ(read(ready[0], &state, 1), 1);
    close(ready[0]);
    close(ready[1]);
    EXPECT_EQ(static_cast<CFileLock::EState>(state), CFileLock::EState::Held);

    {
        const CFileLock refused(path);
        EXPECT_EQ(refused.State(), CFileLock::EState::Busy);
    }
    EXPECT_TRUE(qorplatform::IsProcessRunning(holder));
    // Killed, the holder releases nothing itself: the system does.
    ASSERT_EQ(kill(holder, SIGKILL), 0);
    ASSERT_EQ(waitpid(holder, nullptr, 0), holder);
    EXPECT_FALSE(qorplatform::IsProcessRunning(holder));
    {
        const CFileLock granted(path);
        EXPECT_EQ(granted.State(), CFileLock::EState::Held);
        EXPECT_EQ(StateInAnotherProcess(path), CFileLock::EState::Busy);
    }
    EXPECT_EQ(StateInAnotherProcess(path), CFileLock::EState::Held);
}

// The game starts helper programs (the desktop's opener, its settings tool) that may outlive it: one of them must
// not keep the next start of the game out.
TEST(FileLock, AProgramTheHolderStartsDoesNotHoldIt)
{
    qortest::TempDir dir;
    const std::string path = dir / "running.lock";
    pid_t helper = 0;
    {
        const CFileLock lock(path);
        ASSERT_EQ(lock.State(), CFileLock::EState::Held);
        char sleepPath[] = "/bin/sleep";
        char seconds[] = "30";
        char* argv[] = {sleepPath, seconds, nullptr};
        ASSERT_EQ(posix_spawn(&helper, sleepPath, nullptr, nullptr, argv, environ), 0);
    }
    EXPECT_EQ(StateInAnotherProcess(path), CFileLock::EState::Held);
    kill(helper, SIGKILL);
    waitpid(helper, nullptr, 0);
}

TEST(FileLock, AFolderWithoutRoomForTheFileIsUnavailable)
{
    qortest::TempDir dir;
    ASSERT_TRUE(qortest::WriteFileBytes(dir / "file", "in the way"));
    const CFileLock lock(dir / "file/running.lock");
    EXPECT_EQ(lock.State(), CFileLock::EState::Unavailable);
    EXPECT_EQ(StateInAnotherProcess(dir / "file/running.lock"), CFileLock::EState::Unavailable);
}

// A link in the lock file's place is never followed: a dangling one would make its target wherever it points (outside
// the user folder), and two user folders whose locks link to one file would keep each other out. The link counts as a
// lock that cannot be had, and neither the target nor its lock is touched.
TEST(FileLock, ALinkInThePlaceOfTheFileIsUnavailableAndItsTargetUntouched)
{
    struct Case
    {
        const char* what;
        bool targetExists;
    };
    const Case cases[] = {{"a link to another folder's lock", true}, {"a dangling link", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        qortest::TempDir dir;
        std::filesystem::create_directories(dir / "user");
        std::filesystem::create_directories(dir / "other");
        const std::string target = dir / "other/running.lock";
        if (c.targetExists)
        {
            ASSERT_TRUE(qortest::WriteFileBytes(target, ""));
        }
        std::filesystem::create_symlink(target, dir / "user/running.lock");
        {
            const CFileLock lock(dir / "user/running.lock");
            EXPECT_EQ(lock.State(), CFileLock::EState::Unavailable);
            EXPECT_EQ(std::filesystem::exists(target), c.targetExists);
            // The other folder's own program still gets its lock.
            if (c.targetExists)
            {
                EXPECT_EQ(StateInAnotherProcess(target), CFileLock::EState::Held);
            }
        }
        EXPECT_TRUE(std::filesystem::is_symlink(dir / "user/running.lock"));
    }
}

} // namespace
