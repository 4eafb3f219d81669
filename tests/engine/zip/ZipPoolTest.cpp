#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "core/DebugLog.h"
#include "core/Timer.h"
#include "engine/zip/ZipFixture.h"
#include "engine/zip/ZipRead.h"
#include "resources/ZipResourcesManager.h"
#include "support/TempDir.h"

using namespace qorfile;
using qortest::TempDir;

namespace
{
std::atomic<int64_t> g_poolNow{0};

int64_t PoolNow()
{
    return g_poolNow.load();
}

void AdvanceSeconds(double seconds)
{
    g_poolNow += static_cast<int64_t>(seconds * 1000.0);
}

// Sees the pool.
class PoolProbe : public CZipFS
{
public:
    size_t PoolSize()
    {
        std::lock_guard<std::mutex> guard(m_poolLock);
        return m_openFiles.size();
    }
};

class ZipPool : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qorcore::InitAllDebugSystemForConsole();
        g_poolNow = 0;
        // Before the index exists: its timer takes the counter's frequency when it is made.
        qorcore::SetTimeCounter(PoolNow, 1000);
        for (int i = 0; i < 8; ++i)
        {
            members.push_back(qortest::SampleBytes(2000 + 300 * i, i + 1));
            entries.push_back({"m" + std::to_string(i) + ".bin", members.back(), i % 2 == 0 ? 8 : 0});
        }
        ASSERT_TRUE(qortest::WriteZip(dir / "p.zip", entries));
        zip = std::make_unique<PoolProbe>();
        ASSERT_TRUE(zip->LoadZip(dir.Wide("p.zip"), L"", L""));
    }
    void TearDown() override
    {
        zip.reset();
        qorcore::SetTimeCounter(nullptr, 0);
        qorcore::DestroyGlobalDebugLogs();
    }
    std::string Member(unzFile handle, int i)
    {
        auto info = zip->GetFileInfo(qorcore::Utf8ToWideString(entries[i].name));
        return info ? qortest::ReadZipMember(handle, info->m_pos) : std::string("<no member>");
    }

    TempDir dir;
    std::vector<std::string> members;
    std::vector<qortest::ZipEntry> entries;
    std::unique_ptr<PoolProbe> zip;
};
} // namespace

TEST_F(ZipPool, LendsReusesAndClosesIdleHandlesAfterThirtySeconds)
{
    unzFile first = zip->GetOpenZipFile();
    unzFile second = zip->GetOpenZipFile();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(zip->m_countOpen, 2);
    EXPECT_EQ(zip->m_maxSizeCache, 2);
    EXPECT_EQ(Member(first, 3), members[3]);
    EXPECT_EQ(Member(second, 4), members[4]);

    // A handle given back is lent again, oldest first, without opening the pack again.
    zip->FreeOpenZipFile(first);
    zip->FreeOpenZipFile(second);
    unzFile again = zip->GetOpenZipFile();
    EXPECT_EQ(again, first);
    EXPECT_EQ(Member(again, 0), members[0]);
    zip->FreeOpenZipFile(again);
    EXPECT_EQ(zip->m_countOpen, 2);

    AdvanceSeconds(29.0);
    zip->UpdateCacheFiles();
    EXPECT_EQ(zip->PoolSize(), 2u);
    AdvanceSeconds(1.0);
    zip->UpdateCacheFiles();
    EXPECT_EQ(zip->PoolSize(), 0u);

    unzFile third = zip->GetOpenZipFile();
    ASSERT_TRUE(third);
    EXPECT_EQ(zip->m_countOpen, 3);
    EXPECT_EQ(zip->PoolSize(), 1u);

    // A lent handle is never swept, however long it is held.
    AdvanceSeconds(500.0);
    zip->UpdateCacheFiles();
    EXPECT_EQ(zip->PoolSize(), 1u);
    EXPECT_EQ(Member(third, 7), members[7]);
    zip->FreeOpenZipFile(third);

    // Idle time restarts when a handle is given back.
    unzFile fourth = zip->GetOpenZipFile();
    AdvanceSeconds(20.0);
    zip->UpdateCacheFiles();
    zip->FreeOpenZipFile(fourth);
    AdvanceSeconds(20.0);
    zip->UpdateCacheFiles();
    EXPECT_EQ(zip->PoolSize(), 1u);
    AdvanceSeconds(10.0);
    zip->UpdateCacheFiles();
    EXPECT_EQ(zip->PoolSize(), 0u);
}

TEST_F(ZipPool, LendingGivingBackAndSweepingFromSeveralThreads)
{
    std::atomic<int> failures{0};
    std::atomic<int> done{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
    {
        threads.emplace_back(
            [&, t]()
            {
                for (int i = 0; i < 60; ++i)
                {
                    unzFile handle = zip->GetOpenZipFile();
                    if (handle == nullptr)
                    {
                        ++failures;
                        continue;
                    }
                    int m = (t + i) % static_cast<int>(members.size());
                    if (Member(handle, m) != members[m])
                    {
                        ++failures;
                    }
                    zip->FreeOpenZipFile(handle);
                }
                ++done;
            });
    }
    while (done.load() < 4)
    {
        AdvanceSeconds(31.0);
        zip->UpdateCacheFiles();
        std::this_thread::yield();
    }
    for (auto& thread : threads)
    {
        thread.join();
    }
    EXPECT_EQ(failures.load(), 0);
    EXPECT_LE(zip->m_maxSizeCache, 4);
    AdvanceSeconds(31.0);
    zip->UpdateCacheFiles();
    EXPECT_EQ(zip->PoolSize(), 0u);
}
