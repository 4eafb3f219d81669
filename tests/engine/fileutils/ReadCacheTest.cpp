#include <gtest/gtest.h>

#include "core/Timer.h"
#include "engine/fileutils/FileUtilsFixture.h"
#include "files/CacheFilesOpenRead.h"

using namespace qorfile;

namespace
{
int64_t g_nowMs = 0;
int64_t FakeCounter()
{
    return g_nowMs;
}

class ReadCache : public qortest::FileUtilsFixture
{
protected:
    void SetUp() override
    {
        FileUtilsFixture::SetUp();
        Make("root/a.bin", "AAAAAAAA");
        Make("root/b.bin", "BBBBBBBB");
        Make("root/c.bin", "CCCCCCCC");
    }
    // Opens the way the texture and mesh loaders do: read whole into memory.
    static std::shared_ptr<CBaseFile> Open(CCacheFilesOpenRead& cache, const wchar_t* name)
    {
        return cache.OpenFile(FILE_TYPE_READ_FROM_BUFFER, name, FILE_OPEN_READ, RESOURCE_TYPE_ALL);
    }
    // Opens, reads one byte (so the position moves) and closes into the cache; returns a share of the file.
    static std::shared_ptr<CBaseFile> ReadAndClose(CCacheFilesOpenRead& cache, const wchar_t* name)
    {
        auto file = Open(cache, name);
        EXPECT_TRUE(file) << name;
        std::shared_ptr<CBaseFile> kept = file;
        char c = 0;
        if (file)
        {
            file->Read(&c, 1, 1);
        }
        EXPECT_EQ(cache.CloseFile(file, true), 0);
        EXPECT_FALSE(file); // the cache owns it now
        return kept;
    }
};
} // namespace

TEST_F(ReadCache, OneFileIsHandedBackRewoundUntilAnotherTakesItsPlace)
{
    CCacheFilesOpenRead cache(1, 10.0f);
    auto a = ReadAndClose(cache, L"a.bin");
    EXPECT_TRUE(a->IsOpen());

    auto again = Open(cache, L"a.bin");
    EXPECT_EQ(again, a);
    EXPECT_EQ(again->Tell(), 0);
    char first[3] = {};
    EXPECT_EQ(again->Read(first, 1, 2), 2u);
    EXPECT_STREQ(first, "AA");
    cache.CloseFile(again, true);

    auto b = ReadAndClose(cache, L"b.bin");
    EXPECT_FALSE(a->IsOpen()); // no room: A is closed for good
    EXPECT_TRUE(b->IsOpen());
    EXPECT_EQ(cache.GetCountCached(), 1u);

    auto reopened = Open(cache, L"a.bin");
    ASSERT_TRUE(reopened);
    EXPECT_NE(reopened, a);
    EXPECT_TRUE(reopened->IsOpen());
}

TEST_F(ReadCache, EvictsTheLeastRecentlyClosed)
{
    CCacheFilesOpenRead cache(2, 10.0f);
    auto a = ReadAndClose(cache, L"a.bin");
    auto b = ReadAndClose(cache, L"b.bin");
    EXPECT_EQ(ReadAndClose(cache, L"a.bin"), a); // used again: now the most recent
    auto c = ReadAndClose(cache, L"c.bin");
    EXPECT_TRUE(a->IsOpen());
    EXPECT_FALSE(b->IsOpen());
    EXPECT_TRUE(c->IsOpen());
    EXPECT_EQ(cache.GetCountCached(), 2u);
}

TEST_F(ReadCache, SecondFileOfTheSameNameReplacesTheFirst)
{
    CCacheFilesOpenRead cache(6, 10.0f);
    auto first = Open(cache, L"a.bin");
    auto second = Open(cache, L"a.bin");
    ASSERT_TRUE(first && second);
    ASSERT_NE(first, second);
    auto keptFirst = first;
    auto keptSecond = second;
    cache.CloseFile(first, true);
    cache.CloseFile(second, true);
    EXPECT_FALSE(keptFirst->IsOpen());
    EXPECT_EQ(cache.GetCountCached(), 1u);
    EXPECT_EQ(Open(cache, L"a.bin"), keptSecond);
}

TEST_F(ReadCache, AgeingClosesFilesThatWaitedTheCacheTime)
{
    g_nowMs = 5000;
    qorcore::SetTimeCounter(&FakeCounter, 1000);
    struct Case
    {
        std::vector<int64_t> framesMs; // time between the owner's updates
        bool waiting;
    };
    const Case cases[] = {
        {{9900}, true},
        {{10000}, false},
        {{9500, 500}, false},
        {{3000, 3000, 3000}, true},
    };
    for (const Case& c : cases)
    {
        CCacheFilesOpenRead cache(6, 10.0f);
        qorcore::CTimerWinClassic frameTimer;
        frameTimer.ZeroTimer();
        cache.Update(20.0f); // nothing waits yet; the file that comes next still ages
        auto a = ReadAndClose(cache, L"a.bin");
        for (int64_t ms : c.framesMs)
        {
            g_nowMs += ms;
            cache.Update(static_cast<float>(frameTimer.GetElapsedTime()));
        }
        EXPECT_EQ(a->IsOpen(), c.waiting) << c.framesMs.size() << " frames";
        EXPECT_EQ(cache.GetCountCached(), c.waiting ? 1u : 0u);
    }
    qorcore::SetTimeCounter(nullptr, 0);
}

TEST_F(ReadCache, ModeTestAndUnknownNames)
{
    Make("root/scratch.bin", "S");
    CCacheFilesOpenRead cache(6, 10.0f);
    EXPECT_FALSE(cache.OpenFile(L"a.bin", FILE_OPEN_WRITE, RESOURCE_TYPE_ALL));
    EXPECT_FALSE(cache.OpenFile("a.bin", FILE_OPEN_READ | FILE_OPEN_UPDATE, RESOURCE_TYPE_ALL));
    EXPECT_FALSE(cache.OpenFile(L"missing.bin", FILE_OPEN_READ, RESOURCE_TYPE_ALL));
    EXPECT_FALSE(cache.OpenFileWithResource(nullptr, FILE_OPEN_READ));
    EXPECT_FALSE(cache.OpenFile(static_cast<const wchar_t*>(nullptr), FILE_OPEN_READ, RESOURCE_TYPE_ALL));
    EXPECT_FALSE(cache.OpenFile(static_cast<const char*>(nullptr), FILE_OPEN_READ, RESOURCE_TYPE_ALL));
    EXPECT_FALSE(cache.OpenFile(0, static_cast<const wchar_t*>(nullptr), FILE_OPEN_READ, RESOURCE_TYPE_ALL));
    EXPECT_FALSE(cache.OpenFile(0, static_cast<const char*>(nullptr), FILE_OPEN_READ, RESOURCE_TYPE_ALL));
    EXPECT_TRUE(cache.OpenFile("a.bin", FILE_OPEN_READ, RESOURCE_TYPE_ALL));

    // The form with a type leaves the mode to the files manager.
    auto writer = cache.OpenFile(0, L"scratch.bin", FILE_OPEN_WRITE, RESOURCE_TYPE_ALL);
    ASSERT_TRUE(writer);
    EXPECT_EQ(writer->GetOpenMode(), FILE_OPEN_WRITE);
    CGlobalFilesManagerGetInstance()->Close(writer, false);
}

TEST_F(ReadCache, CacheOfNoFilesClosesAtOnce)
{
    CCacheFilesOpenRead cache(0, 10.0f);
    auto a = ReadAndClose(cache, L"a.bin");
    EXPECT_FALSE(a->IsOpen());
    EXPECT_EQ(cache.GetCountCached(), 0u);
}

TEST_F(ReadCache, ClearingAndDestroyingCloseWaitingFiles)
{
    std::shared_ptr<CBaseFile> a;
    std::shared_ptr<CBaseFile> b;
    {
        CCacheFilesOpenRead cache(6, 10.0f);
        a = ReadAndClose(cache, L"a.bin");
        cache.ClearCache();
        EXPECT_FALSE(a->IsOpen());
        b = ReadAndClose(cache, L"b.bin");
        EXPECT_TRUE(b->IsOpen());
    }
    EXPECT_FALSE(b->IsOpen());
    EXPECT_EQ(CGlobalFilesManagerGetInstance()->GetCountOpenFiles(), 0u);
}
