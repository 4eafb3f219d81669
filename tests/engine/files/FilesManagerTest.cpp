#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "core/DebugLog.h"
#include "files/BaseGlobalFilesManager.h"
#include "files/CacheFilesOpenRead.h"
#include "files/CacheFilesOpenWriteToBuffer.h"
#include "support/FileRights.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace qorfile;
using qortest::TempDir;
using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;

namespace
{
class FilesManager : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qorcore::InitAllDebugSystemForConsole();
        qortest::WriteFileBytes(dir / "in.txt", "input");
    }
    void TearDown() override
    {
        GlobalFilesManagerDestroy();
        GlobalCacheFilesOpenWriteToBufferDestroy();
        qorcore::DestroyGlobalDebugLogs();
    }
    TempDir dir;
};
} // namespace

TEST_F(FilesManager, CreatorsByTypeAndMode)
{
    CBaseGlobalFilesManager* manager = CGlobalFilesManagerGetInstance();
    EXPECT_EQ(manager, CGlobalFilesManagerGetInstance2());
    struct Case
    {
        unsigned type;
        const char* name;
        unsigned mode;
        unsigned expected; // 0: no file
        bool reported;
    };
    const Case cases[] = {
        {0, "in.txt", FILE_OPEN_READ, FILE_TYPE_STREAM, false},
        {FILE_TYPE_READ_FROM_BUFFER, "in.txt", FILE_OPEN_READ, 0x00020001, false},
        {FILE_TYPE_STREAM, "in.txt", FILE_OPEN_READ, FILE_TYPE_STREAM, false},
        {FILE_TYPE_WRITE_TO_BUFFER, "new.txt", FILE_OPEN_WRITE, 0x00040001, false},
        {FILE_TYPE_WRITE_TO_BUFFER, "new.txt", FILE_OPEN_READ | FILE_OPEN_WRITE, 0, true},
        {0x00020001, "in.txt", FILE_OPEN_WRITE, 0, true},
        {FILE_TYPE_ZIP, "in.txt", FILE_OPEN_READ, 0, true}, // a name never gets a zip member
    };
    for (const Case& c : cases)
    {
        CaptureStdout();
        std::string path = dir / c.name;
        auto file = manager->Open(c.type, path.c_str(), c.mode, RESOURCE_TYPE_ALL);
        std::string out = GetCapturedStdout();
        EXPECT_EQ(file ? file->GetType() : 0u, c.expected) << c.name << " type " << std::hex << c.type;
        EXPECT_EQ(out.find("Unsupported open mode") != std::string::npos, c.reported) << out;
        manager->Close(file, false);
        EXPECT_FALSE(file);
    }
}

TEST_F(FilesManager, OpenListsAndClosesFiles)
{
    CBaseGlobalFilesManager* manager = CGlobalFilesManagerGetInstance();
    CaptureStdout();
    // A relative name no root holds: the disk stream refuses it, with no unsupported-mode report. A null name
    // is no name in every form.
    EXPECT_FALSE(manager->Open("data\\x.xml", FILE_OPEN_READ, RESOURCE_TYPE_ALL));
    const wchar_t* noWide = nullptr;
    const char* noNarrow = nullptr;
    for (unsigned mode : {FILE_OPEN_READ, FILE_OPEN_WRITE})
    {
        EXPECT_FALSE(manager->Open(noWide, mode, RESOURCE_TYPE_ALL));
        EXPECT_FALSE(manager->Open(noNarrow, mode, RESOURCE_TYPE_ALL));
    }
    EXPECT_FALSE(manager->Open(FILE_TYPE_WRITE_TO_BUFFER, noWide, FILE_OPEN_WRITE, RESOURCE_TYPE_ALL));
    EXPECT_FALSE(manager->Open(FILE_TYPE_READ_FROM_BUFFER, noNarrow, FILE_OPEN_READ, RESOURCE_TYPE_ALL));
    EXPECT_EQ(GetCapturedStdout(), "");

    std::string path = dir / "in.txt";
    auto first = manager->Open(path.c_str(), FILE_OPEN_READ, RESOURCE_TYPE_ALL);
    auto second = manager->Open(path.c_str(), FILE_OPEN_READ, RESOURCE_TYPE_ALL);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(manager->GetCountOpenFiles(), 2u);
    manager->Close(first, false);
    EXPECT_EQ(manager->GetCountOpenFiles(), 1u);
    std::shared_ptr<CBaseFile> none;
    EXPECT_EQ(manager->Close(none, false), 0);

    // A writer still open when the manager goes writes its content out.
    std::string out = dir / "late.txt";
    auto writer = manager->Open(FILE_TYPE_WRITE_TO_BUFFER, out.c_str(), FILE_OPEN_WRITE, RESOURCE_TYPE_ALL);
    ASSERT_TRUE(writer);
    writer->Puts("kept");
    writer.reset();
    GlobalFilesManagerDestroy();
    EXPECT_EQ(qortest::ReadFileBytes(out), "kept");

    manager = CGlobalFilesManagerGetInstance();
    manager->ClearListCreaters();
    CaptureStdout();
    EXPECT_FALSE(manager->Open(path.c_str(), FILE_OPEN_READ, RESOURCE_TYPE_ALL));
    EXPECT_NE(GetCapturedStdout().find("CBaseResourceFile::OpenPr. File - " + path + ". Unsupported open mode. "),
              std::string::npos);
}

// A file there to read that the system refuses to open (no rights here; too many open files at a start, where the
// loader's own report said only "Invalid mesh file") is a warning with the system's reason, whichever way it is
// opened, and errno keeps the reason for the caller. A file that is not there, and a refused write, are the caller's
// to report.
TEST_F(FilesManager, AReadTheSystemRefusesIsAWarningWithItsReason)
{
    const std::string locked = dir / "locked.txt";
    ASSERT_TRUE(qortest::WriteFileBytes(locked, "secret"));
    ::chmod(locked.c_str(), 0);
    std::filesystem::create_directories(dir / "shut");
    ::chmod((dir / "shut").c_str(), 0555);
    ::chmod(dir.Path().c_str(), 0755);
    const qortest::CWithoutRootFileRights rights;
    if (!rights.Usable())
    {
        GTEST_SKIP() << "root's rights over files can't be dropped here";
    }
    CBaseGlobalFilesManager* manager = CGlobalFilesManagerGetInstance();
    CCacheFilesOpenRead cache(4, 1.0f);
    const std::string none = dir / "none.txt";
    const std::string shut = dir / "shut/new.txt";
    const struct Case
    {
        const char* name;
        std::function<std::shared_ptr<CBaseFile>()> open;
        std::string path;
        bool warned;
    } cases[] = {
        {"by name", [&] { return manager->Open(locked.c_str(), FILE_OPEN_READ, RESOURCE_TYPE_ALL); }, locked, true},
        {"through a read buffer",
         [&] { return manager->Open(FILE_TYPE_READ_FROM_BUFFER, locked.c_str(), FILE_OPEN_READ, RESOURCE_TYPE_ALL); },
         locked, true},
        {"through the read cache",
         [&] { return cache.OpenFile(FILE_TYPE_READ_FROM_BUFFER, locked.c_str(), FILE_OPEN_READ, RESOURCE_TYPE_ALL); },
         locked, true},
        {"not there", [&] { return manager->Open(none.c_str(), FILE_OPEN_READ, RESOURCE_TYPE_ALL); }, none, false},
        {"a write refused", [&] { return manager->Open(shut.c_str(), FILE_OPEN_WRITE, RESOURCE_TYPE_ALL); }, shut,
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        qortest::LogCapture capture;
        errno = 0;
        EXPECT_FALSE(c.open());
        const int error = errno;
        const std::string text = capture.Text();
        EXPECT_EQ(qortest::CountOf(text, "WARNING: CBaseGlobalFilesManager::Open. The file cannot be opened (Permission "
                                         "denied) - " +
                                             c.path + "\n"),
                  c.warned ? 1u : 0u)
            << text;
        EXPECT_EQ(qortest::CountOf(text, "cannot be opened"), c.warned ? 1u : 0u) << text;
        if (c.warned)
        {
            EXPECT_EQ(error, EACCES);
        }
    }
}
