#include <gtest/gtest.h>

#include <string>

#include "core/Timer.h"
#include "files/BaseGlobalFilesManager.h"
#include "files/CacheFilesOpenWriteToBuffer.h"
#include "support/TempDir.h"

using namespace qorfile;
using qortest::TempDir;

namespace
{
int64_t g_nowMs = 0;
int64_t FakeCounter()
{
    return g_nowMs;
}

constexpr unsigned kWrite = FILE_OPEN_WRITE;
constexpr unsigned kAppend = FILE_OPEN_WRITE | FILE_OPEN_APPEND;

class WriteCache : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_nowMs = 1000;
        qorcore::SetTimeCounter(&FakeCounter, 1000);
        GlobalCacheFilesOpenWriteToBufferDestroy();
        cache = CGlobalCacheFilesOpenWriteToBufferGetInstance();
        path = dir / "progress.dat";
    }
    void TearDown() override
    {
        GlobalCacheFilesOpenWriteToBufferDestroy();
        GlobalFilesManagerDestroy();
        qorcore::SetTimeCounter(nullptr, 0);
    }
    std::shared_ptr<CBaseFile> OpenAndWrite(unsigned mode, const char* text)
    {
        auto file = cache->OpenFile(FILE_TYPE_WRITE_TO_BUFFER, path.c_str(), mode, RESOURCE_TYPE_ALL);
        if (file)
        {
            file->Puts(text);
        }
        return file;
    }
    static void Advance(double seconds) { g_nowMs += static_cast<int64_t>(seconds * 1000.0); }

    TempDir dir;
    std::string path;
    CCacheFilesOpenWriteToBuffer* cache = nullptr;
};
} // namespace

TEST_F(WriteCache, DelayRunsOutOnUpdate)
{
    auto file = OpenAndWrite(kWrite, "abc");
    ASSERT_TRUE(file);
    cache->CloseFile(file, false, 0.0f);
    cache->Update();
    cache->Update(); // no time has passed: still waiting
    EXPECT_FALSE(qortest::FileExists(path));
    Advance(0.01);
    cache->Update();
    EXPECT_EQ(qortest::ReadFileBytes(path), "abc");
    EXPECT_EQ(cache->GetCountDelayed(), 0u);
}

TEST_F(WriteCache, ReopenHandsBackTheSameFile)
{
    auto file = OpenAndWrite(kWrite, "one;");
    cache->CloseFile(file, false, 5.0f);
    auto again = OpenAndWrite(kAppend, "two;");
    EXPECT_EQ(again, file); // appending keeps what was collected
    cache->CloseFile(again, false, 10.0f);
    auto replaced = OpenAndWrite(kWrite, "three;");
    EXPECT_EQ(replaced, file);                // writing anew empties it
    cache->CloseFile(replaced, false, 10.0f); // a larger delay does not lengthen the wait
    // Only the held file's own name hands it back or writes it out, not another name of the same length.
    const std::string twin = dir / "progress.dau";
    auto other = cache->OpenFile(FILE_TYPE_WRITE_TO_BUFFER, twin.c_str(), kAppend, RESOURCE_TYPE_ALL);
    ASSERT_TRUE(other);
    EXPECT_NE(other, file);
    other->Puts("twin;");
    cache->CloseFile(other, false, 10.0f);
    cache->EraseFileFromCache(twin.c_str());
    EXPECT_EQ(qortest::ReadFileBytes(twin), "twin;");
    EXPECT_FALSE(qortest::FileExists(path));
    Advance(5.5);
    cache->Update();
    EXPECT_EQ(qortest::ReadFileBytes(path), "three;");
}

TEST_F(WriteCache, EraseWritesNowAndModesAreTested)
{
    auto file = OpenAndWrite(kWrite, "urgent");
    cache->CloseFile(file, false, 100.0f);
    // A null name is no name in every form, also while a closed file waits to be compared by name.
    const wchar_t* noWide = nullptr;
    const char* noNarrow = nullptr;
    EXPECT_FALSE(cache->OpenFile(noWide, kWrite, RESOURCE_TYPE_ALL));
    EXPECT_FALSE(cache->OpenFile(noNarrow, kWrite, RESOURCE_TYPE_ALL));
    EXPECT_FALSE(cache->OpenFile(FILE_TYPE_WRITE_TO_BUFFER, noWide, kWrite, RESOURCE_TYPE_ALL));
    EXPECT_FALSE(cache->OpenFile(FILE_TYPE_WRITE_TO_BUFFER, noNarrow, kWrite, RESOURCE_TYPE_ALL));
    EXPECT_EQ(cache->EraseFileFromCache(noWide), 0);
    EXPECT_EQ(cache->EraseFileFromCache(noNarrow), 0);
    EXPECT_EQ(cache->GetCountDelayed(), 1u);
    cache->EraseFileFromCache(path.c_str());
    EXPECT_EQ(qortest::ReadFileBytes(path), "urgent");
    EXPECT_FALSE(cache->OpenFile(path.c_str(), FILE_OPEN_READ, RESOURCE_TYPE_ALL));
    EXPECT_FALSE(cache->OpenFile(path.c_str(), 0, RESOURCE_TYPE_ALL));
    EXPECT_FALSE(cache->OpenFile(FILE_TYPE_WRITE_TO_BUFFER, path.c_str(), FILE_OPEN_READ, RESOURCE_TYPE_ALL));
}

TEST_F(WriteCache, NoFileWaitsLongerThanTheBound)
{
    auto file = OpenAndWrite(kWrite, "slow");
    cache->CloseFile(file, false, 1000.0f);
    Advance(CCacheFilesOpenWriteToBuffer::kMaxHoldSeconds + 1.0);
    auto other = cache->OpenFile(FILE_TYPE_WRITE_TO_BUFFER, (dir / "other").c_str(), kWrite, RESOURCE_TYPE_ALL);
    EXPECT_EQ(qortest::ReadFileBytes(path), "slow");
    cache->CloseFile(other, false, 0.0f);
}

TEST_F(WriteCache, ManagementAllowancesAndSizeSetting)
{
    cache->SetMaxMBSizeWriteFilesPerTime(1.5f);
    EXPECT_EQ(cache->GetMaxMBSizeWriteFilesPerTime(), 1.5f);
    cache->SetMaxMBSizeWriteFilesPerTime(0.0001f);
    EXPECT_EQ(cache->GetMaxMBSizeWriteFilesPerTime(), 0.0f);

    cache->SetEnabledManagment(true);
    auto plain = OpenAndWrite(kWrite, "managed");
    cache->CloseFile(plain, false, 0.0f);
    std::string flaggedPath = dir / "flagged.dat";
    auto flagged = cache->OpenFile(FILE_TYPE_WRITE_TO_BUFFER, flaggedPath.c_str(), kWrite, RESOURCE_TYPE_ALL);
    flagged->Puts("now");
    cache->CloseFile(flagged, true, 0.0f);
    Advance(25.0);
    cache->Update();
    // Allowances of 0: the managed file waits for a round that never comes; the flagged one is written.
    EXPECT_EQ(qortest::ReadFileBytes(flaggedPath), "now");
    EXPECT_FALSE(qortest::FileExists(path));
    EXPECT_EQ(cache->GetCountManaged(), 1u);
    cache->ClearCache(true);
    EXPECT_EQ(qortest::ReadFileBytes(path), "managed");
}

TEST_F(WriteCache, DestroyingTheCacheWritesEverything)
{
    auto file = OpenAndWrite(kWrite, "at exit");
    cache->CloseFile(file, false, 60.0f);
    file.reset();
    GlobalCacheFilesOpenWriteToBufferDestroy();
    EXPECT_EQ(qortest::ReadFileBytes(path), "at exit");
}
