#include <gtest/gtest.h>

#include <cstring>

#include "engine/fileutils/FileUtilsFixture.h"
#include "files/CacheFilesOpenRead.h"
#include "files/FileShortcuts.h"

using namespace qorfile;
using qortest::ReadFileBytes;

using Shortcuts = qortest::FileUtilsFixture;

TEST_F(Shortcuts, EmptyFileGivesTheNeutralResults)
{
    std::shared_ptr<CBaseFile> none;
    std::shared_ptr<CCacheFilesOpenRead> noCache;
    void* data = &data;
    EXPECT_EQ(GlobalFilePrint(none, "%d", 1), -1);
    EXPECT_EQ(GlobalFileSeek(none, 0, 0), -1);
    EXPECT_EQ(GlobalFileClose(nullptr, none, 0.0f, false), 0);
    EXPECT_EQ(GlobalFileCloseCached(noCache, none), 0);
    EXPECT_FALSE(GlobalFileLockData(none, &data));
    EXPECT_FALSE(GlobalFileUnlockData(none, data));
    EXPECT_EQ(data, static_cast<void*>(&data));
    EXPECT_EQ(GetResourceFullPathString(nullptr), L"");
    EXPECT_FALSE(GlobalFileOpen(nullptr, FILE_OPEN_WRITE));
    EXPECT_EQ(CGlobalFilesManagerGetInstance()->GetCountOpenFiles(), 0u);
}

TEST_F(Shortcuts, LockDataHandsOutOnlyMemoryFiles)
{
    const std::string path = Make("root/mesh.bin", "mesh-bytes");
    CBaseGlobalFilesManager* files = CGlobalFilesManagerGetInstance();

    auto memory = files->Open(FILE_TYPE_READ_FROM_BUFFER, path.c_str(), FILE_OPEN_READ, RESOURCE_TYPE_ALL);
    ASSERT_TRUE(memory);
    void* data = nullptr;
    ASSERT_TRUE(GlobalFileLockData(memory, &data));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::memcmp(data, "mesh-bytes", 10), 0);
    EXPECT_TRUE(GlobalFileUnlockData(memory, data));

    auto disk = files->Open(path.c_str(), FILE_OPEN_READ, RESOURCE_TYPE_ALL);
    ASSERT_TRUE(disk);
    void* untouched = &untouched;
    EXPECT_FALSE(GlobalFileLockData(disk, &untouched));
    EXPECT_EQ(untouched, static_cast<void*>(&untouched));
    EXPECT_FALSE(GlobalFileUnlockData(disk, untouched));
}

TEST_F(Shortcuts, CloseCachedUsesTheCacheWhenThereIsOne)
{
    Make("root/tex.bin", "texture");
    CBaseGlobalFilesManager* files = CGlobalFilesManagerGetInstance();
    for (bool withCache : {false, true})
    {
        std::shared_ptr<CCacheFilesOpenRead> cache;
        if (withCache)
        {
            cache = std::make_shared<CCacheFilesOpenRead>(1, 10.0f);
        }
        auto file = files->Open(L"tex.bin", FILE_OPEN_READ, RESOURCE_TYPE_ALL);
        ASSERT_TRUE(file);
        auto kept = file;
        EXPECT_EQ(GlobalFileCloseCached(cache, file), 0);
        EXPECT_FALSE(file);
        EXPECT_EQ(kept->IsOpen(), withCache) << withCache;
        EXPECT_EQ(files->GetCountOpenFiles(), withCache ? 1u : 0u);
    }
}

TEST_F(Shortcuts, OpenCollectsPrintsUntilTheClose)
{
    const std::string path = dir / "root/progress.txt";
    auto file = GlobalFileOpen(dir.Wide("root/progress.txt").c_str(), FILE_OPEN_WRITE);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->GetType(), FILE_TYPE_WRITE_TO_BUFFER | FILE_TYPE_STREAM);
    EXPECT_GT(GlobalFilePrint(file, "step=%d;", 3), 0);
    EXPECT_EQ(GlobalFileSeek(file, 0, 0), 0);
    EXPECT_GT(GlobalFilePrint(file, "STEP"), 0); // overwrites the start
    EXPECT_FALSE(qortest::FileExists(path));
    EXPECT_EQ(GlobalFileClose(nullptr, file, 0.0f, false), 0);
    EXPECT_EQ(ReadFileBytes(path), "STEP=3;");
}

TEST_F(Shortcuts, ClosingFileClosesUnlessCleared)
{
    const std::string path = Make("root/scoped.bin", "s");
    for (bool cleared : {false, true})
    {
        auto file = CGlobalFilesManagerGetInstance()->Open(path.c_str(), FILE_OPEN_READ, RESOURCE_TYPE_ALL);
        ASSERT_TRUE(file);
        {
            CClosingFile closer(file);
            if (cleared)
            {
                closer.Clear();
            }
        }
        EXPECT_EQ(file->IsOpen(), cleared) << cleared;
    }
}
