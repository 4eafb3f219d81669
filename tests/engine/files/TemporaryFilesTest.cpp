#include <gtest/gtest.h>

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <stddef.h>
#include <sys/prctl.h>
#include <sys/random.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "core/DebugLog.h"
#include "core/TextConvert.h"
#include "files/BaseStreamFile.h"
#include "files/TemporaryFiles.h"
#include "files/ZipArchiveWriter.h"
#include "support/ChildRun.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

// The random bits of this program: the kernel's, unless a test scripted the next ones (the temporary names then come
// out as the test wants them, so that it can take them first). Defined here, it stands in for the C library's for the
// whole program, the engine's calls included.
namespace
{
std::deque<uint64_t>& ScriptedRandom()
{
    static std::deque<uint64_t> script;
    return script;
}
} // namespace

extern "C" ssize_t getrandom(void* buffer, size_t length, unsigned int flags)
{
    std::deque<uint64_t>& script = ScriptedRandom();
    if (script.empty() || length != sizeof(uint64_t))
    {
        return syscall(SYS_getrandom, buffer, length, flags);
    }
    std::memcpy(buffer, &script.front(), sizeof(uint64_t));
    script.pop_front();
    return static_cast<ssize_t>(length);
}

using namespace qorfile;
using qortest::TempDir;
namespace fs = std::filesystem;

namespace
{
std::vector<std::string> Listing(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
    {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Every file and link below `folder` (links not followed), as paths relative to it.
std::set<std::string> Tree(const std::string& folder)
{
    std::set<std::string> paths;
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it)
    {
        paths.insert(fs::relative(it->path(), folder).string());
    }
    return paths;
}

// Runs `write` in a child whose files may not grow past 64 bytes: the kernel ends it (SIGXFSZ) where the write
// passes them, as a kill or a crash would, before any rename. True when it ended so.
bool CutShort(const std::function<void()>& write)
{
    const pid_t child = fork();
    if (child == 0)
    {
        rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        rlimit limit{64, 64};
        setrlimit(RLIMIT_FSIZE, &limit);
        write();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
}

// Writes `text` anew at `path` through a disk stream; the close's result.
int WriteThroughStream(const std::string& path, const std::string& text)
{
    CBaseStreamFile file;
    if (!file.Open(path.c_str(), FILE_OPEN_WRITE))
    {
        return -2;
    }
    file.Write(text.data(), 1, static_cast<unsigned>(text.size()));
    return file.Close();
}

// The names made in `folder` (created, or renamed into it) while `work` ran, seen through the kernel's file events.
struct SNamesMade
{
    std::vector<std::string> created;
    std::vector<std::string> renamedTo;
};

SNamesMade NamesMadeWhile(const std::string& folder, const std::function<void()>& work)
{
    SNamesMade names;
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch < 0 || inotify_add_watch(watch, folder.c_str(), IN_CREATE | IN_MOVED_TO) < 0)
    {
        ADD_FAILURE() << "no file events for " << folder;
        work();
        return names;
    }
    work();
    alignas(inotify_event) char buffer[64 * 1024];
    for (ssize_t length; (length = read(watch, buffer, sizeof(buffer))) > 0;)
    {
        for (char* at = buffer; at < buffer + length;)
        {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            if (event->len > 0)
            {
                ((event->mask & IN_CREATE) ? names.created : names.renamedTo).emplace_back(event->name);
            }
            at += sizeof(inotify_event) + event->len;
        }
    }
    close(watch);
    return names;
}

bool WriteThroughZip(const std::string& source, const std::string& path)
{
    CBaseZipArchive zip;
    zip.AddFile(source.c_str(), "entry.dat");
    return zip.CreateZip(path.c_str());
}
} // namespace

// The names of temporary files, as the writers make them now and as the disk stream made them before (a process id
// and a counter), are taken for leftovers; nothing else is, whatever a user keeps in the folder.
TEST(TemporaryFiles, TheNamesTakenForLeftovers)
{
    const struct Case
    {
        const char* name;
        bool temporary;
    } cases[] = {
        {".gameini.xml.tmp-0123456789abcdef", true},
        {".log.html.tmp-ffffffffffffffff", true},
        {".player.dat.olds.tmp-00000000000000a0", true},
        {".x.tmp-0123456789abcdef", true},
        // The earlier form, whatever the process id.
        {".player.dat.tmp4242-0", true},
        {".last_operation.idat.tmp7-12", true},
        {".gameini.xml.tmp99999999999999999999-1", true},
        // Near misses.
        {".gameini.xml.tmp-0123456789ABCDEF", false},
        {".gameini.xml.tmp-0123456789abcde", false},
        {".gameini.xml.tmp-0123456789abcdef0", false},
        {".gameini.xml.tmp-0123456789abcdeg", false},
        {"gameini.xml.tmp-0123456789abcdef", false},
        {"..gameini.xml.tmp-0123456789abcdef", false},
        {".tmp-0123456789abcdef", false},
        {"..tmp-0123456789abcdef", false},
        {".gameini.xml.tmp0123456789abcdef", false},
        {"player.dat.tmp4242-0", false},
        {".player.dat.tmp4242", false},
        {".player.dat.tmp4242-", false},
        {".player.dat.tmp-1", false},
        {".player.dat.tmpx-1", false},
        {"..player.dat.tmp4242-0", false},
        {".tmp4242-0", false},
        {"notes.txt", false},
        {".notes.txt.tmp", false},
        {"", false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(IsTemporaryFileName(c.name), c.temporary) << c.name;
    }
    // Made for one file: its whole name stands before the mark, not a start of it, nor the name of a file that a
    // temporary name itself names.
    const struct OfCase
    {
        const char* name;
        const char* target;
        bool of;
    } ofCases[] = {
        {".gameini.xml.tmp-0123456789abcdef", "gameini.xml", true},
        {".videolog.html.tmp4242-7", "videolog.html", true},
        {".videolog.html.tmp-0123456789abcdef", "log.html", false},
        {".gameini.xml.tmp-0123456789abcdef", "gameini", false},
        {".gameini.xml.bak.tmp-0123456789abcdef", "gameini.xml", false},
        {".gameini.xml.tmp4242-7.tmp-0123456789abcdef", "gameini.xml", false},
        {".gameini.xml.tmp-0123456789ABCDEF", "gameini.xml", false},
        {".gameini.xml.tmp-0123456789abcdef", "", false},
    };
    for (const OfCase& c : ofCases)
    {
        EXPECT_EQ(IsTemporaryFileNameOf(c.name, c.target), c.of) << c.name << " of " << c.target;
    }
    // What the one rule makes: fresh names, each taken for a temporary file, in the target's folder, new and empty.
    TempDir dir;
    std::set<std::string> names;
    for (int i = 0; i < 200; ++i)
    {
        std::string path;
        const int fd = CreateTemporaryFileBeside(dir / "gameini.xml", path);
        ASSERT_GE(fd, 0) << std::strerror(errno);
        close(fd);
        ASSERT_EQ(path.rfind(dir.Path() + "/", 0), 0u) << path;
        const std::string name = path.substr(dir.Path().size() + 1);
        EXPECT_TRUE(IsTemporaryFileName(name)) << name;
        EXPECT_EQ(name.rfind(".gameini.xml.tmp-", 0), 0u) << name;
        EXPECT_EQ(fs::file_size(path), 0u);
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 200u);
}

// A file under the temporary name a write draws (a leftover, or anything else there) is never opened or replaced:
// the write passes over it to a fresh name, however many it finds taken in a row, and succeeds. The names are
// scripted here so that the test can take them first. Once the disk stream took a process id and a counter and gave
// up after 100 taken names; the zip writer checked that its own name was free and then opened it, not exclusively.
TEST(TemporaryFiles, ATakenNameIsPassedOverHoweverManyAreTaken)
{
    TempDir dir;
    ASSERT_TRUE(qortest::WriteFileBytes(dir / "source.dat", std::string(300, 's')));
    const struct Writer
    {
        const char* name;
        const char* target;
        std::function<bool(const std::string&)> write;
    } writers[] = {
        {"disk stream", "save.dat", [](const std::string& path) { return WriteThroughStream(path, "new") == 0; }},
        {"zip writer", "archive.zip",
         [&dir](const std::string& path) { return WriteThroughZip(dir / "source.dat", path); }},
    };
    constexpr uint64_t kTaken = 0x0123456789abcdefull;
    for (const Writer& w : writers)
    {
        for (const unsigned times : {1u, 150u})
        {
            SCOPED_TRACE(std::string(w.name) + ", drawn " + std::to_string(times) + " times");
            const std::string target = dir / w.target;
            ASSERT_TRUE(qortest::WriteFileBytes(target, "old"));
            // The name the scripted bits give, taken by someone else's file.
            ScriptedRandom() = {kTaken};
            std::string taken;
            const int fd = CreateTemporaryFileBeside(target, taken);
            ASSERT_GE(fd, 0);
            close(fd);
            ASSERT_TRUE(qortest::WriteFileBytes(taken, "someone else's"));
            const std::vector<std::string> before = Listing(dir.Path());

            ScriptedRandom().assign(times, kTaken);
            const SNamesMade made = NamesMadeWhile(dir.Path(), [&] { EXPECT_TRUE(w.write(target)); });
            EXPECT_TRUE(ScriptedRandom().empty());
            // One temporary file, by the one rule, and renamed over the target: the writer has no name of its own.
            ASSERT_EQ(made.created.size(), 1u);
            EXPECT_TRUE(IsTemporaryFileName(made.created[0])) << made.created[0];
            EXPECT_EQ(made.created[0].rfind(std::string(".") + w.target + ".tmp-", 0), 0u) << made.created[0];
            EXPECT_EQ(made.renamedTo, std::vector<std::string>{w.target});
            ScriptedRandom().clear();
            EXPECT_EQ(qortest::ReadFileBytes(taken), "someone else's");
            EXPECT_NE(qortest::ReadFileBytes(target), "old");
            EXPECT_EQ(Listing(dir.Path()), before);
            fs::remove(taken);
        }
    }
}

// A start that holds the user folder's lock removes what writes cut short left: the temporary files of the settings,
// the logs, a save, a cache below its folders and the damaged-save archive, each made here by the real writer killed
// in the middle of its write, and leftovers of the earlier naming. Each removal is logged once. Nothing else goes: a
// user's files whatever their names, a folder or a link of a temporary file's name, and nothing is followed through a
// link. Without `subfolders` only the folder's own files go.
TEST(TemporaryFiles, TheSweepRemovesWhatWritesCutShortLeftAndNothingElse)
{
    TempDir dir;
    const std::string user = dir / "user";
    const std::string outside = dir / "outside";
    for (const char* folder : {"user/save/backup_error_2023-03-07", "user/tempdata/data/xml", "outside"})
    {
        fs::create_directories(dir / folder);
    }
    const std::string big(4000, 'x');
    ASSERT_TRUE(qortest::WriteFileBytes(dir / "source.dat", big));
    // A write cut short leaves exactly one new file; it is the writer's temporary file.
    const auto leftoverOf = [&](const std::string& folder, const std::function<void()>& write)
    {
        const std::vector<std::string> before = Listing(folder);
        EXPECT_TRUE(CutShort(write)) << folder;
        std::vector<std::string> after = Listing(folder);
        std::vector<std::string> made;
        std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(made));
        EXPECT_EQ(made.size(), 1u) << folder;
        return made.empty() ? std::string() : fs::relative(folder + "/" + made[0], user).string();
    };
    std::set<std::string> leftovers;
    for (const char* file :
         {"gameini.xml", "log.html", "videolog.html", "save/player.dat", "tempdata/data/xml/scene.dat"})
    {
        const std::string path = user + "/" + file;
        leftovers.insert(leftoverOf(fs::path(path).parent_path().string(), [&] { WriteThroughStream(path, big); }));
    }
    const std::string archive = user + "/save/backup_error_2023-03-07/saves_error.zip";
    leftovers.insert(
        leftoverOf(fs::path(archive).parent_path().string(), [&] { WriteThroughZip(dir / "source.dat", archive); }));
    ASSERT_EQ(leftovers.size(), 6u);
    for (const char* file : {".player.dat.olds.tmp4242-3", ".last_operation.idat.tmp1-0"})
    {
        ASSERT_TRUE(qortest::WriteFileBytes(user + "/save/" + file, "earlier"));
        leftovers.insert(std::string("save/") + file);
    }
    // What stays: the user's own files, a folder and links of temporary names, and what a link leads to.
    for (const char* file : {"notes.txt", "gameini.xml.tmp-0123456789abcdef", ".gameini.xml.tmp-0123456789ABCDEF",
                             "save/.notes.txt.tmp", "save/player.dat"})
    {
        ASSERT_TRUE(qortest::WriteFileBytes(user + "/" + file, "keep"));
    }
    fs::create_directories(user + "/.cache.tmp-0123456789abcdef");
    ASSERT_TRUE(qortest::WriteFileBytes(outside + "/.theirs.tmp-0123456789abcdef", "theirs"));
    fs::create_symlink(outside + "/.theirs.tmp-0123456789abcdef", user + "/.link.tmp-0123456789abcdef");
    fs::create_symlink(outside, user + "/tempdata/linked");
    const std::set<std::string> all = Tree(user);
    std::set<std::string> kept;
    std::set_difference(all.begin(), all.end(), leftovers.begin(), leftovers.end(), std::inserter(kept, kept.end()));

    qorcore::InitAllDebugSystemForConsole();
    for (const bool subfolders : {false, true})
    {
        SCOPED_TRACE(subfolders ? "with the folders below" : "the folder's own files");
        qortest::LogCapture capture;
        const unsigned removed = RemoveLeftoverTemporaryFiles(qorcore::Utf8ToWideString(user), subfolders);
        const std::string log = capture.Text();
        std::set<std::string> expected = kept;
        for (const std::string& leftover : leftovers)
        {
            const bool own = leftover.find('/') == std::string::npos;
            if (!subfolders && !own)
            {
                expected.insert(leftover);
            }
            // Each leftover is logged once, when it goes.
            EXPECT_EQ(qortest::CountOf(log, "Temporary file of an interrupted write removed - " + user + "/" +
                                                leftover + "\n"),
                      own == !subfolders ? 1u : 0u)
                << leftover << "\n"
                << log;
        }
        EXPECT_EQ(Tree(user), expected);
        EXPECT_EQ(removed, subfolders ? 5u : 3u);
        EXPECT_EQ(qortest::ReadFileBytes(outside + "/.theirs.tmp-0123456789abcdef"), "theirs");
    }
    qorcore::DestroyGlobalDebugLogs();
}

// After a file replaced its old one, the folder is flushed, so that the rename outlives a power loss; a folder that
// cannot be flushed is a failed close, reported with the reason. Here the child's system refuses to open any folder
// (a filter on the open call's folder flag), so the flush cannot be made.
TEST(StreamFile, AFolderThatCannotBeFlushedFailsTheClose)
{
#if !defined(__x86_64__)
    GTEST_SKIP() << "the system call filter is written for x86-64";
#endif
    TempDir dir;
    const std::string target = dir / "gameini.xml";
    ASSERT_TRUE(qortest::WriteFileBytes(target, "old"));
    const qortest::ChildReport report = qortest::RunInChild(
        [&](qortest::ChildReport& child)
        {
            qorcore::InitAllDebugSystemForConsole();
            // openat with O_DIRECTORY in its flags fails with EIO; every other call runs.
            sock_filter filter[] = {
                BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
                BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
                BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
                BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
                BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat, 0, 3),
                BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
                BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, O_DIRECTORY, 0, 1),
                BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EIO),
                BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
            };
            sock_fprog program{static_cast<unsigned short>(sizeof(filter) / sizeof(filter[0])), filter};
            if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
                syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) != 0)
            {
                child.skipped = std::string("no system call filter here: ") + std::strerror(errno);
                return;
            }
            qortest::LogCapture capture;
            const int closed = WriteThroughStream(target, "new");
            const std::string log = capture.Text();
            if (closed == 0)
            {
                child.Fault("the close succeeded without the folder's flush");
            }
            if (log.find("CBaseStreamFile::Close. The folder was not flushed after the file was replaced (" +
                         std::string(std::strerror(EIO)) + ")") == std::string::npos)
            {
                child.Fault("no report of the flush: " + log);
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
    // The new content is in place all the same, and no temporary file is left.
    EXPECT_EQ(qortest::ReadFileBytes(target), "new");
    EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"gameini.xml"});
}
