#include <gtest/gtest.h>

#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/TextConvert.h"
#include "files/BaseStreamFile.h"
#include "files/OsPath.h"
#include "resources/BaseResourcesManager.h"
#include "support/ChildRun.h"
#include "support/FileRights.h"
#include "support/TempDir.h"

using namespace qorfile;
using qortest::TempDir;

TEST(StreamFile, ModeStringTable)
{
    struct Case
    {
        unsigned mode;
        const char* expected;
    };
    const Case cases[] = {
        {FILE_OPEN_READ, "rb"},
        {FILE_OPEN_WRITE, "wb"},
        {FILE_OPEN_WRITE | FILE_OPEN_APPEND, "ab"},
        {FILE_OPEN_APPEND, "rb"},
        {FILE_OPEN_READ | FILE_OPEN_UPDATE, "rb+"},
        {FILE_OPEN_TEXT | FILE_OPEN_WRITE | FILE_OPEN_APPEND, "a"},
        {FILE_OPEN_UPDATE | FILE_OPEN_TEXT | FILE_OPEN_WRITE, "w+"},
        {FILE_OPEN_READ | FILE_OPEN_WRITE, "wb"},
        {0x11000006, "a"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(CBaseStreamFile::ModeString(c.mode), c.expected) << std::hex << c.mode;
    }
}

TEST(StreamFile, OnlyAbsolutePathsOpen)
{
    TempDir dir;
    qortest::WriteFileBytes(dir / "a.txt", "hello");
    CBaseStreamFile file;
    EXPECT_FALSE(file.Open("a.txt", FILE_OPEN_READ));
    EXPECT_FALSE(file.Open(static_cast<const char*>(nullptr), FILE_OPEN_READ));
    EXPECT_FALSE(file.Open(static_cast<const wchar_t*>(nullptr), FILE_OPEN_READ));
    EXPECT_FALSE(file.Open(static_cast<const wchar_t*>(nullptr), FILE_OPEN_WRITE, RESOURCE_TYPE_ALL));
    EXPECT_TRUE(file.GetFullName().empty());
    ASSERT_TRUE(file.Open((dir / "a.txt").c_str(), FILE_OPEN_READ));
    EXPECT_EQ(file.Size(), 5u);
    EXPECT_EQ(file.GetFullNameA(), dir / "a.txt");
    char buffer[8] = {};
    EXPECT_EQ(file.Read(buffer, 1, 8), 5u);
    EXPECT_STREQ(buffer, "hello");
    EXPECT_NE(file.Eof(), 0);
    EXPECT_EQ(file.Close(), 0);
    // Closed: the documented neutral results.
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.Seek(0, 0), -1);
    EXPECT_EQ(file.Eof(), 1);
    EXPECT_EQ(file.Putc(L'x'), -1);
    EXPECT_EQ(file.Error(), -1);
}

TEST(StreamFile, WritesGrowTheSizeAndTextGoesOutAsUtf8OrUtf16)
{
    TempDir dir;
    CBaseStreamFile file;
    ASSERT_TRUE(file.Open((dir / "out.bin").c_str(), FILE_OPEN_WRITE | FILE_OPEN_UPDATE));
    EXPECT_EQ(file.Write("abcd", 1, 4), 4u);
    EXPECT_EQ(file.Size(), 4u);
    EXPECT_GE(file.Puts("ef"), 0);
    EXPECT_EQ(file.Print("%d", 42), 2);
    EXPECT_EQ(file.Size(), 8u);
    EXPECT_EQ(file.Putc(L'x'), 0x78);
    EXPECT_EQ(file.Puts(L"\xE9"), 0); // binary mode: UTF-16LE code units
    EXPECT_EQ(file.Size(), 12u);
    EXPECT_EQ(file.Close(), 0);
    EXPECT_EQ(qortest::ReadFileBytes(dir / "out.bin"), std::string("abcdef42x\0\xE9\0", 12));

    ASSERT_TRUE(file.Open((dir / "out.txt").c_str(), FILE_OPEN_WRITE | FILE_OPEN_TEXT));
    EXPECT_EQ(file.Print(L"%ls\n", L"caf\xE9"), 5);
    file.Close();
    EXPECT_EQ(qortest::ReadFileBytes(dir / "out.txt"), "caf\xC3\xA9\n");
}

TEST(StreamFile, AppendModesAndTextLineEnds)
{
    TempDir dir;
    qortest::WriteFileBytes(dir / "log.txt", "one\r\ntwo\n");
    CBaseStreamFile file;
    ASSERT_TRUE(file.Open((dir / "log.txt").c_str(), FILE_OPEN_WRITE | FILE_OPEN_APPEND));
    file.Puts("three\n");
    file.Close();
    ASSERT_TRUE(file.Open((dir / "log.txt").c_str(), FILE_OPEN_READ | FILE_OPEN_TEXT));
    char line[32];
    ASSERT_NE(file.Gets(line, sizeof(line)), nullptr);
    EXPECT_STREQ(line, "one\n"); // a CR LF line end reads as LF in text mode
    ASSERT_NE(file.Gets(line, sizeof(line)), nullptr);
    EXPECT_STREQ(line, "two\n");
    wchar_t wide[32];
    ASSERT_NE(file.Gets(wide, 32), nullptr);
    EXPECT_STREQ(wide, L"three\n");
    EXPECT_EQ(file.Gets(line, sizeof(line)), nullptr);
    file.Close();
}

TEST(StreamFile, SeeksAreSixtyFourBit)
{
    TempDir dir;
    CBaseStreamFile file;
    ASSERT_TRUE(file.Open((dir / "sparse.bin").c_str(), FILE_OPEN_WRITE | FILE_OPEN_UPDATE));
    ASSERT_EQ(file.Seek(0x100000000ll, 0), 0);
    EXPECT_EQ(file.Tell(), 0x100000000ll);
    file.Close();
}

TEST(StreamFile, AFailedWriteKeepsThePreviousFile)
{
    TempDir dir;
    const std::string target = dir / "save.dat";
    qortest::WriteFileBytes(target, "old content");

    // Files above 1000 bytes cannot be written while the limit holds: the write fails part way.
    struct rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    struct rlimit small = saved;
    small.rlim_cur = 1000;
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    {
        CBaseStreamFile file;
        ASSERT_TRUE(file.Open(target.c_str(), FILE_OPEN_WRITE));
        std::string big(8000, 'x');
        file.Write(big.data(), 1, static_cast<unsigned>(big.size()));
        EXPECT_NE(file.Close(), 0);
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(qortest::ReadFileBytes(target), "old content");

    // An object destroyed without Close does not replace its target either.
    {
        auto file = std::make_unique<CBaseStreamFile>();
        ASSERT_TRUE(file->Open(target.c_str(), FILE_OPEN_WRITE));
        file->Puts("half");
    }
    EXPECT_EQ(qortest::ReadFileBytes(target), "old content");
    // A good write replaces it whole, and leaves no temporary file behind.
    CBaseStreamFile file;
    ASSERT_TRUE(file.Open(target.c_str(), FILE_OPEN_WRITE));
    file.Puts("new");
    EXPECT_EQ(file.Close(), 0);
    EXPECT_EQ(qortest::ReadFileBytes(target), "new");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()), 1);
}

TEST(OsPath, NamesResolveWithoutRegardToCase)
{
    TempDir dir;
    std::filesystem::create_directories(dir / "data/xml");
    qortest::WriteFileBytes(dir / "data/xml/foo.xml", "<a/>");
    struct Case
    {
        std::string engineName;
        std::string expected;
    };
    const Case cases[] = {
        {dir.Path() + "\\Data\\XML\\Foo.XML", dir / "data/xml/foo.xml"},
        {dir.Path() + "/data/xml/foo.xml", dir / "data/xml/foo.xml"},
        {dir.Path() + "\\DATA\\xml\\New.xml", dir / "data/xml/New.xml"},
        {dir.Path() + "\\Missing\\Sub\\x", dir / "Missing/Sub/x"},
        // The folder as written, the file in another case; a folder in another case, with its closing slash.
        {dir.Path() + "/data/xml/FOO.xml", dir / "data/xml/foo.xml"},
        {dir.Path() + "/data/XML/", dir / "data/xml/"},
        {dir.Path() + "/data/xml/missing.xml", dir / "data/xml/missing.xml"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ToOsPath(c.engineName.c_str()), c.expected);
    }
    // A file made after the listing was read is found too.
    qortest::WriteFileBytes(dir / "data/xml/Later.xml", "");
    EXPECT_EQ(ToOsPath((dir.Path() + "\\data\\XML\\later.XML").c_str()), dir / "data/xml/Later.xml");
    // A folder whose modes change so that it can be searched but not read matches the exact spelling alone, as the
    // system does, though its listing was read before. (Run without root's power to read every folder.)
    namespace fs = std::filesystem;
    const std::string otherSpelling = dir.Path() + "/data/xml/FOO.xml";
    EXPECT_EQ(ToOsPath(otherSpelling.c_str()), dir / "data/xml/foo.xml");
    for (const char* folder : {"", "data", "data/xml"})
    {
        fs::permissions(dir / folder, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec);
    }
    const qortest::CWithoutRootFileRights rights;
    if (!rights.Usable())
    {
        GTEST_SKIP() << "root's rights to read every folder can't be dropped here";
    }
    EXPECT_EQ(ToOsPath(otherSpelling.c_str()), otherSpelling);
    EXPECT_EQ(ToOsPath((dir.Path() + "/data/xml/foo.xml").c_str()), dir / "data/xml/foo.xml");
}

// A folder's names can change without moving its change time: a rename made within one tick of a coarse file clock (or
// by another process between two lookups) leaves it as it was. The lookup answers what the folder holds then all the
// same, whether it reads the folder or a data folder's listing answers it (the listing read before the name was made).
// ramfs keeps such a clock whatever the kernel does for other file systems; it is mounted in a child process of its own
// mount namespace (as root), and a try whose rename crossed a tick is made again.
TEST(OsPath, ARenameWithinOneClockTickIsSeen)
{
    for (const bool dataFolder : {false, true})
    {
        SCOPED_TRACE(dataFolder ? "in a searched data folder" : "in a folder read when asked");
        TempDir dir;
        std::filesystem::create_directories(dir / "ram");
        const std::string ram = dir / "ram";
        const qortest::ChildReport report = qortest::RunInChild(
            [&](qortest::ChildReport& faults)
            {
                if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_PRIVATE | MS_REC, nullptr) != 0 ||
                    mount("ramfs", ram.c_str(), "ramfs", 0, nullptr) != 0)
                {
                    faults.skipped = "no ramfs in a mount namespace of its own";
                    return;
                }
                if (dataFolder)
                {
                    // Searched once, so that the folder is listed.
                    auto* manager = CGlobalResourcesManagerGetInstance();
                    manager->PushFolderResources(qorcore::Utf8ToWideString(ram).c_str(), RESOURCE_ALL);
                    manager->CloseResource(manager->GetResource(L"none.xml", RESOURCE_ALL, true));
                }
                auto changed = [&]
                {
                    struct stat info = {};
                    stat(ram.c_str(), &info);
                    return info.st_ctim;
                };
                for (int attempt = 0; attempt < 1000; ++attempt)
                {
                    const std::string number = std::to_string(attempt);
                    const std::string before = ram + "/a" + number + ".xml";
                    const std::string after = ram + "/b" + number + ".xml";
                    qortest::WriteFileBytes(before, "");
                    const struct timespec first = changed();
                    // The folder is read for a name in another spelling, then the name is renamed.
                    const std::string found = ToOsPath((ram + "/A" + number + ".XML").c_str());
                    std::filesystem::rename(before, after);
                    const struct timespec last = changed();
                    if (first.tv_sec != last.tv_sec || first.tv_nsec != last.tv_nsec)
                    {
                        continue;
                    }
                    const std::string renamed = ToOsPath((ram + "/B" + number + ".XML").c_str());
                    const std::string gone = ToOsPath((ram + "/A" + number + ".XML").c_str());
                    if (found != before || renamed != after || gone != ram + "/A" + number + ".XML")
                    {
                        faults.Fault("within one tick, try " + number + ": found " + found + ", after the rename " +
                                     renamed + " and " + gone);
                    }
                    return;
                }
                faults.skipped = "every rename crossed a tick of the file clock";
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
}

TEST(OsPath, ParentComponentsAreRecognised)
{
    struct Case
    {
        const wchar_t* name;
        bool parent;
    };
    const Case cases[] = {{L"..\\x", true},    {L"a/../b", true},  {L"a\\..", true}, {L"..", true},
                          {L"a..b\\c", false}, {L"...\\x", false}, {L".\\x", false}, {L"", false}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(HasParentComponent(c.name), c.parent) << c.name;
    }
}
