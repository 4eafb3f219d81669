#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <functional>

#include "engine/fileutils/FileUtilsFixture.h"
#include "files/CacheFilesOpenWriteToBuffer.h"
#include "resources/ResourceFileUtils.h"

using namespace qorfile;
using qortest::FileExists;
using qortest::ReadFileBytes;
using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;

namespace
{
class FileUtils : public qortest::FileUtilsFixture
{
protected:
    void SetUp() override
    {
        FileUtilsFixture::SetUp();
        Make("root/disk.txt", "on disk");
        ASSERT_TRUE(
            qortest::WritePlainZip(dir / "data.pak", {{"member.txt", "in pack"}, {"damaged.txt", "cut short", 5000}}));
        ASSERT_TRUE(manager->InsertResourcesPack(E("data.pak").c_str(), L"", RESOURCE_ALL, true));
    }
};

bool IsFolder(const std::string& path)
{
    return std::filesystem::is_directory(path);
}
} // namespace

TEST_F(FileUtils, NamesResolveThroughTheRoots)
{
    struct Case
    {
        const wchar_t* name;
        bool exists;
        std::wstring fullPath;
        bool inPack;
    };
    const Case cases[] = {
        {L"disk.txt", true, E("root/disk.txt"), false},
        {L"member.txt", true, E("data.pak") + L"\\member.txt", true},
        {L"missing.txt", false, L"", false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ResourceExists(c.name), c.exists) << c.name;
        EXPECT_EQ(GetResourceFullPathByName(c.name, RESOURCE_ALL), c.fullPath) << c.name;
        EXPECT_EQ(IsResourceInPack(c.name), c.inPack) << c.name;
    }
}

TEST_F(FileUtils, DeleteRemovesDiskFilesAndNeverPackMembers)
{
    EXPECT_TRUE(DeleteResourceFile(L"disk.txt"));
    EXPECT_FALSE(FileExists(dir / "root/disk.txt"));
    EXPECT_FALSE(ResourceExists(L"disk.txt")); // no stale answer from the lookup caches
    EXPECT_FALSE(DeleteResourceFile(L"disk.txt"));

    const std::string packBytes = ReadFileBytes(dir / "data.pak");
    EXPECT_FALSE(DeleteResourceFile(L"member.txt"));
    EXPECT_FALSE(DeleteResourceFile(E("data.pak") + L"\\member.txt"));
    EXPECT_TRUE(ResourceExists(L"member.txt"));
    EXPECT_EQ(ReadFileBytes(dir / "data.pak"), packBytes);
}

TEST_F(FileUtils, DeleteWritesOutABufferedCopyFirstSoItIsNotWrittenBackLater)
{
    CCacheFilesOpenWriteToBuffer* cache = CGlobalCacheFilesOpenWriteToBufferGetInstance();
    auto file = cache->OpenFile(FILE_TYPE_WRITE_TO_BUFFER, L"disk.txt", FILE_OPEN_WRITE, RESOURCE_TYPE_ALL);
    ASSERT_TRUE(file);
    file->Puts("new content");
    cache->CloseFile(file, false, 1000.0f);

    EXPECT_TRUE(DeleteResourceFile(L"disk.txt"));
    cache->ClearCache(true);
    EXPECT_FALSE(FileExists(dir / "root/disk.txt"));
}

TEST_F(FileUtils, CreateFolderPathMakesEveryMissingLevel)
{
    EXPECT_TRUE(CreateFolderPath(E("root/one/two/three")));
    EXPECT_TRUE(IsFolder(dir / "root/one/two/three"));
    EXPECT_TRUE(CreateFolderPath(E("root/one/two")));      // existing: nothing to do
    EXPECT_TRUE(CreateFolderPath(E("root/one/Two/four"))); // letter case of data: the existing folder is used
    EXPECT_TRUE(IsFolder(dir / "root/one/two/four"));
    EXPECT_FALSE(CreateFolderPath(L""));
    EXPECT_FALSE(CreateFolderPath(E("root/disk.txt/sub"))); // a file stands in the way
}

TEST_F(FileUtils, NamesWithAParentPartAreRefused)
{
    Make("outside.txt", "keep me");
    struct Case
    {
        const char* what;
        std::function<bool()> call;
        const char* untouched; // what must not appear or go
        bool exists;
    };
    const Case cases[] = {
        {"delete", [&] { return DeleteResourceFile(E("root/../outside.txt")); }, "outside.txt", true},
        {"delete relative", [&] { return DeleteResourceFile(L"..\\outside.txt"); }, "outside.txt", true},
        {"create", [&] { return CreateFolderPath(E("root/new/../made")); }, "root/new", false},
        {"copy", [&] { return CopyDiskFile(E("root/disk.txt").c_str(), E("root/../copied.txt").c_str()); },
         "copied.txt", false},
    };
    for (const Case& c : cases)
    {
        CaptureStdout();
        EXPECT_FALSE(c.call()) << c.what;
        std::string out = GetCapturedStdout();
        EXPECT_NE(out.find("refused"), std::string::npos) << c.what << ": " << out;
        EXPECT_EQ(FileExists(dir / c.untouched), c.exists) << c.what;
    }
    EXPECT_EQ(ReadFileBytes(dir / "outside.txt"), "keep me");
}

TEST_F(FileUtils, RemoveLastPathPart)
{
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"a\\b\\c", L"a\\b"}, {L"a\\b\\c\\", L"a\\b"},
        {L"a/b//c", L"a/b"},   {L"\\data\\x", L"\\data"},
        {L"a", L""},           {L"", L""},
    };
    for (const auto& [path, parent] : cases)
    {
        std::wstring text = path;
        RemoveLastPathPart(text);
        EXPECT_EQ(text, parent) << std::string(path.begin(), path.end());
    }
}

TEST_F(FileUtils, CopyDiskFile)
{
    const std::string big = std::string(150001, 'x') + "end";
    Make("root/big.bin", big);
    Make("root/empty.bin", "");
    struct Case
    {
        std::wstring source;
        const char* target;
        bool copied;
        std::string bytes;
    };
    const Case cases[] = {
        {E("root/big.bin"), "copies/big.bin", true, big}, // several blocks
        {L"big.bin", "copies/by-name.bin", true, big},    // a resource name as source
        {E("root/empty.bin"), "copies/empty.bin", true, ""},
        {E("root/missing.bin"), "copies/missing.bin", false, ""},
        {L"member.txt", "copies/member.txt", true, "in pack"},
        {L"damaged.txt", "copies/damaged.txt", false, ""}, // its data ends before its recorded size
    };
    std::filesystem::create_directories(dir / "copies");
    for (const Case& c : cases)
    {
        EXPECT_EQ(CopyDiskFile(c.source.c_str(), dir.Wide(c.target).c_str()), c.copied) << c.target;
        EXPECT_EQ(FileExists(dir / c.target), c.copied) << c.target;
        if (c.copied)
        {
            EXPECT_EQ(ReadFileBytes(dir / c.target), c.bytes) << c.target;
        }
    }
    // A null name is no name, on either side.
    EXPECT_FALSE(CopyDiskFile(nullptr, dir.Wide("copies/null.bin").c_str()));
    EXPECT_FALSE(CopyDiskFile(E("root/big.bin").c_str(), nullptr));
}

TEST_F(FileUtils, CopyThatRunsOutOfRoomLeavesTheTargetAsItWas)
{
    Make("root/large.bin", std::string(300000, 'L'));
    Make("copies/target.bin", "previous");
    Make("copies/other.bin", "other");

    // A file-size limit stands in for a full disk: writes past it fail.
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 100000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool copiedOver = CopyDiskFile(E("root/large.bin").c_str(), dir.Wide("copies/target.bin").c_str());
    bool copiedNew = CopyDiskFile(E("root/large.bin").c_str(), dir.Wide("copies/new.bin").c_str());
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(copiedOver);
    EXPECT_FALSE(copiedNew);
    EXPECT_EQ(ReadFileBytes(dir / "copies/target.bin"), "previous");
    EXPECT_EQ(List("copies"), (std::vector<std::string>{"other.bin", "target.bin"})); // no partial file left
}
