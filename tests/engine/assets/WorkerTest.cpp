// The asset worker thread: it drives the records once a second through the delivery emulator, survives assets
// being deleted under it and restarts, and ends with the manager it serves.
#include <atomic>
#include <chrono>
#include <set>
#include <thread>
#include <vector>

#include "AssetsTestSupport.h"
#include "support/WaitFor.h"

using namespace qorfile;

namespace
{

class Worker : public qortest::AssetsFixture
{
protected:
    void SetUp() override
    {
        AssetsFixture::SetUp();
        MakePack("src/pack1.pak", {{"textures/hero.tga", "hero"}});
        CStoreAssetDeliveryEmulator* emulator = CGlobalStoreAssetsEmulatorGetInstance();
        emulator->SetSourcePath(E("src"));
        emulator->SetDownloadPath(E("dl"));
        emulator->SetEmulateTimeOneAssetDownload(0.0f);
        SetEnabledStoreAssetsEmulator(true);
    }

    // Waits until the asset reaches the state (the worker's passes come a second apart, later on a busy machine).
    static bool WaitForState(CBaseResourcesManager* manager, const std::wstring& asset, EDownloadableAssetState state)
    {
        return qortest::WaitFor([&] { return manager->GetDownloadableAssetState(asset) == state; });
    }
};

} // namespace

TEST_F(Worker, DrivesRegisteredAssetsToDownloaded)
{
    CBaseResourcesManager* manager = CGlobalResourcesManagerGetInstance();
    ASSERT_TRUE(manager->AddInfoDownloadableStoreAssets(L"Chapter", L"pack1", true));
    manager->StartWorkLoopUpdateDownloadableAssets();
    // The first pass runs at once and starts the download; the next one, a second later, completes it.
    EXPECT_TRUE(WaitForState(manager, L"Chapter", QOR_ASSET_DOWNLOAD));
    EXPECT_TRUE(qortest::FileExists(dir / "dl/pack1/pack1.pak"));
    EXPECT_TRUE(manager->StartMountDownloadAsset(L"Chapter", false));
    EXPECT_EQ(Resolve(L"textures\\hero.tga"), E("dl/pack1/pack1.pak") + L"\\textures\\hero.tga");
}

// Records come and go on this thread while the worker passes over them (restarted often, so that passes are many);
// the sanitizers watch that no pass touches a record after it was freed.
TEST_F(Worker, AssetsDeletedWhileTheWorkerRuns)
{
    CBaseResourcesManager* manager = CGlobalResourcesManagerGetInstance();
    manager->StartWorkLoopUpdateDownloadableAssets();
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    int round = 0;
    // For a while and for enough rounds, however slowly a busy machine runs them.
    while (std::chrono::steady_clock::now() < end || round <= 50)
    {
        const std::wstring asset = L"A" + std::to_wstring(round % 3);
        manager->AddInfoDownloadableStoreAssets(asset, L"s" + std::to_wstring(round), L"pack1", true);
        manager->AddInfoDownloadableStoreAssets(asset, L"t" + std::to_wstring(round), L"missing", true);
        if (round % 2 == 0)
        {
            manager->DeleteDownloadableAsset(asset, round % 4 == 0);
        }
        else
        {
            manager->DeleteDownloadableAsset(asset, L"s" + std::to_wstring(round), true);
        }
        if (round % 20 == 0)
        {
            manager->StartWorkLoopUpdateDownloadableAssets();
        }
        ++round;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_GT(round, 50);
    // The destruction stops the worker first; it returns without waiting out the worker's period.
    const auto before = std::chrono::steady_clock::now();
    GlobalResourcesManagerDestroy();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(900));
    EXPECT_TRUE(IsGlobalResourcesManagerEmpty());
}

TEST_F(Worker, EndsWithTheManagerItServesOnly)
{
    // A manager the worker does not serve leaves it running.
    {
        qortest::TestAssetsManager other;
    }
    CBaseResourcesManager* manager = CGlobalResourcesManagerGetInstance();
    ASSERT_TRUE(manager->AddInfoDownloadableStoreAssets(L"Chapter", L"pack1", false));
    manager->StartWorkLoopUpdateDownloadableAssets();
    EXPECT_TRUE(WaitForState(manager, L"Chapter", QOR_ASSET_NOT_DOWNLOADED));
    {
        qortest::TestAssetsManager other;
        other.StopWorkLoopUpdateDownloadableAssets();
    }
    ASSERT_TRUE(manager->AddInfoDownloadableStoreAssets(L"Later", L"pack1", false));
    EXPECT_TRUE(WaitForState(manager, L"Later", QOR_ASSET_NOT_DOWNLOADED));
}

// The singleton is made on first use by whichever thread asks first; threads that ask at once get one manager.
TEST_F(Worker, TheManagerIsMadeOnceWhenThreadsAskAtOnce)
{
    for (int round = 0; round < 20; ++round)
    {
        GlobalResourcesManagerDestroy();
        std::atomic<bool> go{false};
        std::vector<CBaseResourcesManager*> seen(6, nullptr);
        std::vector<std::thread> threads;
        for (size_t i = 0; i < seen.size(); ++i)
        {
            threads.emplace_back(
                [&, i]
                {
                    while (!go.load())
                    {
                    }
                    seen[i] = CGlobalResourcesManagerGetInstance();
                });
        }
        go = true;
        for (std::thread& thread : threads)
        {
            thread.join();
        }
        EXPECT_EQ(std::set<CBaseResourcesManager*>(seen.begin(), seen.end()).size(), 1u) << "round " << round;
    }
}

// Starting and stopping the worker from two threads at once, while the worker's passes reach the singleton
// through the delivery emulator and the singleton is destroyed and made again: each stays whole (the sanitizers
// watch the thread object and the manager).
TEST_F(Worker, StartStopAndDestroyFromSeveralThreads)
{
    qortest::TestAssetsManager other;
    ASSERT_TRUE(other.AddInfoDownloadableStoreAssets(L"Chapter", L"pack1", false));
    std::atomic<bool> running{true};
    std::thread stopper(
        [&]
        {
            while (running.load())
            {
                other.StopWorkLoopUpdateDownloadableAssets();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
    while (std::chrono::steady_clock::now() < end)
    {
        other.StartWorkLoopUpdateDownloadableAssets();
        (void)CGlobalResourcesManagerGetInstance();
        GlobalResourcesManagerDestroy();
    }
    running = false;
    stopper.join();
    // Afterwards the worker starts and serves as before.
    other.StartWorkLoopUpdateDownloadableAssets();
    EXPECT_TRUE(WaitForState(&other, L"Chapter", QOR_ASSET_NOT_DOWNLOADED));
    other.StopWorkLoopUpdateDownloadableAssets();
}
