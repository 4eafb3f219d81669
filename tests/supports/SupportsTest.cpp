// The supports the other tests lean on to see a failure (tests/support): where one of them hid a failure, every test
// that uses it would pass with its fault put back.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sched.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>

#include "support/ChildRun.h"
#include "support/FileRights.h"
#include "support/SystemCallCount.h"
#include "support/TempDir.h"
#include "support/WaitFor.h"

namespace
{

using ::testing::HasSubstr;

// Whatever the work does in the child, the child ends there, and what went wrong comes back as a fault: never a
// return into GoogleTest, which would run the rest of the suite in the child (as another user, or under ptrace).
TEST(ChildRun, WhateverHappensInTheChildItsFailureComesBack)
{
    struct Case
    {
        const char* what;
        std::function<void(qortest::ChildReport&)> work;
        // A text each fault list must hold ("" for no fault at all), and the skip that comes back.
        const char* fault;
        const char* skipped;
    };
    const Case cases[] = {
        {"nothing wrong", [](qortest::ChildReport&) {}, "", ""},
        {"a fault found", [](qortest::ChildReport& r) { r.Fault("a wrong answer\nover two lines"); },
         "a wrong answer over two lines", ""},
        {"a skip", [](qortest::ChildReport& r) { r.skipped = "no mount namespace"; }, "", "no mount namespace"},
        {"an exception", [](qortest::ChildReport&) { throw std::runtime_error("no such folder"); },
         "the child threw: no such folder", ""},
        {"something else thrown", [](qortest::ChildReport&) { throw 7; }, "threw something other", ""},
        {"a skip, then an exception",
         [](qortest::ChildReport& r)
         {
             r.skipped = "not this one";
             throw std::runtime_error("late");
         },
         "the child threw: late", ""},
        {"an exit with a failure code", [](qortest::ChildReport&) { _exit(3); }, "ended with code 3", ""},
        {"a signal", [](qortest::ChildReport&) { raise(SIGKILL); }, "ended by signal 9", ""},
    };
    const pid_t self = getpid();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const qortest::ChildReport report = qortest::RunInChild(c.work);
        // Still this process: a child that came back here would run the checks below (and the rest of the suite) too.
        ASSERT_EQ(getpid(), self);
        EXPECT_EQ(report.skipped, c.skipped);
        if (*c.fault == '\0')
        {
            EXPECT_TRUE(report.faults.empty()) << report.faults.front();
            continue;
        }
        ASSERT_FALSE(report.faults.empty());
        std::string faults;
        for (const std::string& fault : report.faults)
        {
            faults += fault + "\n";
        }
        EXPECT_THAT(faults, HasSubstr(c.fault));
    }
}

// A traced child whose work throws ends with a failure that the caller sees (not a process that could not be traced,
// which the caller skips), before or after the first mark.
TEST(SystemCallCount, AChildWhoseWorkThrowsFails)
{
    struct Case
    {
        const char* what;
        std::function<void()> prepare;
        std::function<int()> measured;
        bool threw;
        int status;
    };
    const Case cases[] = {
        {"a measured success", [] {}, [] { return 0; }, false, 0},
        {"a measured failure", [] {}, [] { return 3; }, false, 3},
        {"the preparation throws", [] { throw std::runtime_error("no folder"); }, [] { return 0; }, true, -1},
        {"the measured work throws", [] {}, []() -> int { throw std::runtime_error("no folder"); }, true, -1},
    };
    const pid_t self = getpid();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const qortest::SystemCallCount count = qortest::CountSystemCalls(c.prepare, c.measured);
        ASSERT_EQ(getpid(), self);
        if (!count.traced && !c.threw)
        {
            GTEST_SKIP() << "this process cannot trace a child's system calls";
        }
        EXPECT_TRUE(count.traced);
        EXPECT_EQ(count.threw, c.threw);
        EXPECT_EQ(count.status, c.status);
    }
}

// Without root's power over files, the calling thread cannot write into a root-owned folder that is shut to others,
// but can into the home it was handed; both come back as they were.
TEST(FileRights, RootsPowerIsDroppedForTheThreadAndGivenBack)
{
    namespace fs = std::filesystem;
    qortest::TempDir dir;
    fs::create_directory(dir / "shut");
    fs::permissions(dir / "shut", fs::perms::owner_read | fs::perms::owner_exec);
    struct stat before = {};
    ASSERT_EQ(stat(dir.Path().c_str(), &before), 0);
    {
        const qortest::CWithoutRootFileRights rights(dir.Path());
        if (!rights.Usable())
        {
            GTEST_SKIP() << "root's power over folders' modes can't be dropped here";
        }
        EXPECT_TRUE(qortest::WriteFileBytes(dir / "home.txt", "x")) << "the home was not handed over";
        EXPECT_FALSE(qortest::WriteFileBytes(dir / "shut/a.txt", "x")) << "root's power was kept";
    }
    if (geteuid() == 0)
    {
        EXPECT_TRUE(qortest::WriteFileBytes(dir / "shut/c.txt", "x")) << "root's power was not given back";
    }
    struct stat after = {};
    ASSERT_EQ(stat(dir.Path().c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, before.st_uid) << "the home was not given back";
}

// A child makes a temporary folder (with a sub-folder shut to everyone in it), says where, and ends or waits.
std::string FolderOfChild(bool ends, pid_t& child)
{
    namespace fs = std::filesystem;
    int channel[2];
    EXPECT_EQ(pipe(channel), 0);
    child = fork();
    if (child == 0)
    {
        auto* dir = new qortest::TempDir();
        fs::create_directory(*dir / "shut");
        fs::permissions(*dir / "shut", fs::perms::none);
        const std::string path = dir->Path() + "\n";
        const bool told = write(channel[1], path.data(), path.size()) == static_cast<ssize_t>(path.size());
        if (!ends && told)
        {
            pause();
        }
        _exit(told ? 0 : 1);
    }
    close(channel[1]);
    std::string path;
    char c = 0;
    while (read(channel[0], &c, 1) == 1 && c != '\n')
    {
        path += c;
    }
    close(channel[0]);
    return path;
}

// The system's temporary folder, for this process and the children it starts, is the one given while the object
// lives: the sweeps of a test then see only its own folders, and test programs that start beside it, which sweep the
// shared temporary folder, never take the folders the test looks for.
struct STempRoot
{
    std::string before;
    bool had = false;
    explicit STempRoot(const std::string& root)
    {
        const char* value = std::getenv("TMPDIR");
        had = value != nullptr;
        before = had ? value : "";
        setenv("TMPDIR", root.c_str(), 1);
    }
    ~STempRoot() { had ? setenv("TMPDIR", before.c_str(), 1) : unsetenv("TMPDIR"); }
};

// A process that ends without its destructors (killed, crashed, a forked child that leaves by _exit) leaves its
// temporary folders behind; a later run removes them, but never the folders of a process that still runs.
TEST(TempDir, FoldersOfRunsThatEndedWithoutTheirDestructorsGo)
{
    namespace fs = std::filesystem;
    // Every folder of the test, and its sweeps, inside a folder of its own: test programs that start beside it sweep
    // the shared temporary folder, and would take the ended child's folder before this test looks for it.
    qortest::TempDir area;
    const STempRoot root(area.Path());
    // This process's own folder first: the children then make theirs without looking for others' (a process does
    // that once).
    qortest::TempDir own;
    pid_t ended = 0;
    const std::string endedFolder = FolderOfChild(true, ended);
    ASSERT_GT(ended, 0);
    ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
    pid_t running = 0;
    const std::string runningFolder = FolderOfChild(false, running);
    ASSERT_GT(running, 0);
    // The waiting child ends with the test, however the test ends.
    struct SEnd
    {
        pid_t& child;
        ~SEnd()
        {
            if (child > 0)
            {
                kill(child, SIGKILL);
                waitpid(child, nullptr, 0);
            }
        }
    } end{running};
    ASSERT_TRUE(fs::exists(endedFolder)) << endedFolder;
    ASSERT_TRUE(fs::exists(runningFolder)) << runningFolder;

    qortest::RemoveTempFoldersOfEndedRuns();
    EXPECT_FALSE(fs::exists(endedFolder)) << "the folder of a process that ended stays";
    EXPECT_TRUE(fs::exists(runningFolder)) << "the folder of a process that runs went";
    EXPECT_TRUE(fs::exists(own.Path())) << "this process's own folder went";

    kill(running, SIGKILL);
    ASSERT_EQ(waitpid(running, nullptr, 0), running);
    running = 0;
    qortest::RemoveTempFoldersOfEndedRuns();
    EXPECT_FALSE(fs::exists(runningFolder)) << "the folder of a process killed stays";
}

// The sweep run from a process-number space of its own (made inside a user space of its own, which needs no root),
// where the process given is not seen, as from a container or a sandbox that shares the temporary folder.
qortest::ChildReport SweepFromAnotherProcessSpace(pid_t unseen)
{
    return qortest::RunInChild(
        [unseen](qortest::ChildReport& report)
        {
            if (unshare(CLONE_NEWUSER | CLONE_NEWPID) != 0)
            {
                report.skipped =
                    std::string("no process-number space of its own can be made here: ") + std::strerror(errno);
                return;
            }
            // The space's first process.
            const pid_t sweeper = fork();
            if (sweeper == 0)
            {
                if (kill(unseen, 0) == 0 || errno != ESRCH)
                {
                    _exit(2);
                }
                try
                {
                    qortest::RemoveTempFoldersOfEndedRuns();
                }
                catch (...)
                {
                    _exit(3);
                }
                _exit(0);
            }
            int status = -1;
            if (sweeper < 0 || waitpid(sweeper, &status, 0) != sweeper)
            {
                report.Fault("the sweeping process did not start");
            }
            else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            {
                report.Fault(WIFEXITED(status) && WEXITSTATUS(status) == 2
                                 ? "the test's process is seen from the sweeper's space"
                                 : "the sweep failed with status " + std::to_string(status));
            }
        });
}

// A folder in use is never swept, whatever processes the sweep sees: a sweep from another process-number space sees
// none of this one's processes (the folder's name gives one it does not know), and a folder in use may carry a name
// whose process ended here (a run in another space named it). Either way the folder stays while the folder of a run
// that ended goes. Once, a sweep that could not see the other runs' processes took a folder from a test running beside
// it, which then failed.
TEST(TempDir, AFolderInUseStaysWhateverProcessesTheSweepSees)
{
    namespace fs = std::filesystem;
    qortest::TempDir area;
    const STempRoot root(area.Path());
    struct Case
    {
        const char* what;
        // The folder in use takes a name that gives the ended run's process.
        bool namedByTheEndedRun;
        // The sweep comes from a process-number space of its own.
        bool fromAnotherSpace;
    };
    // The row that may be skipped comes last.
    const Case cases[] = {
        {"a folder in use named by a process that ended", true, false},
        {"a sweep from another process-number space", false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        pid_t ended = 0;
        const std::string endedFolder = FolderOfChild(true, ended);
        ASSERT_GT(ended, 0);
        ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
        ASSERT_TRUE(fs::exists(endedFolder)) << endedFolder;
        // In use by this process; its name is given back before the object goes, which then removes it.
        qortest::TempDir inUse;
        std::string inUsePath = inUse.Path();
        if (c.namedByTheEndedRun)
        {
            const std::string name = fs::path(inUse.Path()).filename().string();
            inUsePath = area / ("qortest-" + std::to_string(ended) + name.substr(name.rfind('-')));
            fs::rename(inUse.Path(), inUsePath);
        }
        qortest::ChildReport sweep;
        if (c.fromAnotherSpace)
        {
            sweep = SweepFromAnotherProcessSpace(getpid());
        }
        else
        {
            qortest::RemoveTempFoldersOfEndedRuns();
        }
        const bool stayed = fs::exists(inUsePath);
        if (c.namedByTheEndedRun && stayed)
        {
            fs::rename(inUsePath, inUse.Path());
        }
        if (!sweep.skipped.empty())
        {
            GTEST_SKIP() << sweep.skipped;
        }
        for (const std::string& fault : sweep.faults)
        {
            ADD_FAILURE() << fault;
        }
        EXPECT_TRUE(stayed) << "a folder in use went";
        EXPECT_FALSE(fs::exists(endedFolder)) << "the folder of a run that ended stays";
    }
}

// A process of a process-number space of its own that sweeps the temporary folder over and over until the object goes.
class CSweeperInAnotherSpace
{
public:
    CSweeperInAnotherSpace()
    {
        int channel[2];
        if (pipe(channel) != 0)
        {
            return;
        }
        m_child = fork();
        if (m_child == 0)
        {
            close(channel[0]);
            pid_t sweeper = 0;
            if (unshare(CLONE_NEWUSER | CLONE_NEWPID) == 0)
            {
                sweeper = fork();
                if (sweeper == 0)
                {
                    for (;;)
                    {
                        qortest::RemoveTempFoldersOfEndedRuns();
                    }
                }
            }
            const bool told = write(channel[1], &sweeper, sizeof(sweeper)) == sizeof(sweeper);
            if (told && sweeper > 0)
            {
                waitpid(sweeper, nullptr, 0);
            }
            _exit(0);
        }
        close(channel[1]);
        if (m_child < 0 || read(channel[0], &m_sweeper, sizeof(m_sweeper)) != sizeof(m_sweeper))
        {
            m_sweeper = 0;
        }
        close(channel[0]);
    }
    ~CSweeperInAnotherSpace()
    {
        if (m_sweeper > 0)
        {
            kill(m_sweeper, SIGKILL);
        }
        if (m_child > 0)
        {
            waitpid(m_child, nullptr, 0);
        }
    }
    CSweeperInAnotherSpace(const CSweeperInAnotherSpace&) = delete;
    CSweeperInAnotherSpace& operator=(const CSweeperInAnotherSpace&) = delete;

    // False when no such space could be made here.
    bool Sweeps() const { return m_sweeper > 0; }

private:
    pid_t m_child = -1;
    // As this process sees it.
    pid_t m_sweeper = 0;
};

// A folder's name is seen from its making on, before its lock is held: a sweep from another process-number space
// (where no maker is seen) meets folders being made, and may take one before its lock is held. Its maker then makes
// another; every folder a TempDir hands out is there. The test makes folders until the sweep has taken ten folders
// being made (a folder seen going that no TempDir handed out), which takes a thousand folders or so.
TEST(TempDir, AFolderBeingMadeIsNeverSweptFromUnderItsMaker)
{
    namespace fs = std::filesystem;
    qortest::TempDir area;
    const STempRoot root(area.Path());
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    struct SClose
    {
        int fd;
        ~SClose() { close(fd); }
    } closeWatch{watch};
    ASSERT_GE(inotify_add_watch(watch, area.Path().c_str(), IN_DELETE | IN_ONLYDIR), 0);
    const CSweeperInAnotherSpace sweeper, another;
    if (!sweeper.Sweeps() || !another.Sweeps())
    {
        GTEST_SKIP() << "no process-number space of its own can be made here";
    }
    std::set<std::string> handedOut;
    int takenWhileMade = 0;
    int made = 0;
    const auto end = std::chrono::steady_clock::now() + qortest::kGenerousDeadline;
    while (takenWhileMade < 10 && std::chrono::steady_clock::now() < end)
    {
        {
            const qortest::TempDir dir;
            ++made;
            const std::string name = fs::path(dir.Path()).filename().string();
            handedOut.insert(name);
            ASSERT_TRUE(fs::is_directory(dir.Path())) << "a folder handed out went (folder " << made << ", "
                                                      << takenWhileMade << " taken while made before it)";
        }
        alignas(inotify_event) char events[4096];
        ssize_t length = 0;
        while ((length = read(watch, events, sizeof(events))) > 0)
        {
            for (const char* at = events; at < events + length;)
            {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->len > 0 && (event->mask & IN_ISDIR) != 0 && handedOut.count(event->name) == 0)
                {
                    ++takenWhileMade;
                }
                at += sizeof(inotify_event) + event->len;
            }
        }
    }
    if (takenWhileMade == 0)
    {
        GTEST_SKIP() << "the sweep met no folder being made in " << made << " folders";
    }
}

// A wait in passes ends as soon as its state holds, however many passes that takes; when the state never comes it
// gives up at its wall-time bound, or when the passes end, and says which state it waited for and what it saw.
TEST(WaitFor, PassesUntilEndsOnItsStateOrNamesIt)
{
    using namespace std::chrono_literals;
    // The state comes from another thread, in real time: the passes go by meanwhile.
    std::atomic<bool> ready{false};
    std::thread maker(
        [&]
        {
            std::this_thread::sleep_for(50ms);
            ready = true;
        });
    int passes = 0;
    const auto reached = qortest::PassesUntil(
        "the state", [&] { return ++passes, true; }, [&] { return ready.load(); }, [] { return "-"; });
    maker.join();
    EXPECT_TRUE(reached) << reached.message();
    EXPECT_GT(passes, 0);

    const auto start = std::chrono::steady_clock::now();
    const auto never = qortest::PassesUntil(
        "the hall shown", [] { return true; }, [] { return false; }, [] { return "the logos"; }, 200ms);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 200ms);
    EXPECT_FALSE(never);
    EXPECT_THAT(never.message(), HasSubstr("for the hall shown; saw the logos"));

    int left = 3;
    const auto ended = qortest::PassesUntil(
        "the main menu", [&] { return --left > 0; }, [] { return false; }, [] { return "game state 2"; });
    EXPECT_FALSE(ended);
    EXPECT_THAT(ended.message(),
                HasSubstr("the passes ended after 2 while waiting for the main menu; saw game state 2"));
}

} // namespace
