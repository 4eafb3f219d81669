// The state machine of one record, driven by a scripted delivery service, and the platform's own stub service.
#include <memory>
#include <string>

#include "AssetsTestSupport.h"

using namespace qorfile;
using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;

namespace
{

struct Transition
{
    const char* title;
    EDownloadableAssetState fromState;
    EDownloadAssetError fromError;
    bool autoDownload;
    bool removed;
    downloaded::AssetStatus status;
    int32_t bytes;
    int32_t total;
    downloaded::AssetError serviceError;
    // Expected afterwards.
    EDownloadableAssetState state;
    EDownloadAssetError error;
    int32_t progress;
    uint32_t size;
    int starts;
    // Text the pass writes; empty: the pass writes no state message.
    const char* message;
};

// Every record starts with progress 33 and size 77, so that "no change" shows.
constexpr int32_t P = 33;
constexpr uint32_t S = 77;
constexpr auto WAIT = QOR_ASSET_WAIT_INIT;
constexpr auto FAIL = QOR_ASSET_DOWNLOAD_FAILED;
constexpr auto NOTD = QOR_ASSET_NOT_DOWNLOADED;
constexpr auto PROC = QOR_ASSET_DOWNLOAD_PROCESSING;
constexpr auto DONE = QOR_ASSET_DOWNLOAD;
constexpr auto NONE = QOR_ASSET_ERROR_NONE;
constexpr auto WIFI = QOR_ASSET_ERROR_WAITING_FOR_WIFI;

const Transition kTransitions[] = {
    {"wait, no answer", WAIT, NONE, true, false, downloaded::UNKNOWN, 10, 40, 0, WAIT, NONE, P, S, 0, ""},
    {"wait, completed", WAIT, NONE, false, false, downloaded::COMPLETED, 10, 40, 0, DONE, NONE, 100, 40, 0,
     "QOR_ASSET_WAIT_INIT to COMPLETED store asset - s1."},
    {"wait, downloading", WAIT, NONE, false, false, downloaded::DOWNLOADING, 10, 40, 0, PROC, NONE, 25, 40, 0,
     "QOR_ASSET_WAIT_INIT to DOWNLOADING store asset - s1."},
    {"wait, wifi", WAIT, NONE, false, false, downloaded::WAITING_FOR_WIFI, 10, 40, 0, FAIL, WIFI, 25, 40, 0,
     "QOR_ASSET_WAIT_INIT to WAITING_FOR_WIFI store asset - s1."},
    {"wait, failed", WAIT, NONE, false, false, downloaded::FAILED, 0, 40, -6, FAIL, QOR_ASSET_ERROR_SERVICE_M6, 0, 40,
     0, "QOR_ASSET_WAIT_INIT to FAILED store asset - s1. Error store - -6"},
    {"wait, not downloaded, auto", WAIT, NONE, true, false, downloaded::NOT_DOWNLOADED, 0, 40, 0, PROC, NONE, 0, 40, 1,
     "QOR_ASSET_WAIT_INIT to QOR_ASSET_NOT_DOWNLOADED store asset - s1."},
    {"wait, not downloaded, removed", WAIT, NONE, true, true, downloaded::NOT_DOWNLOADED, 0, 40, 0, NOTD, NONE, 0, 40,
     0, "QOR_ASSET_WAIT_INIT to QOR_ASSET_NOT_DOWNLOADED store asset - s1."},
    {"wait, unnamed status, no auto", WAIT, NONE, false, false, static_cast<downloaded::AssetStatus>(1), 0, 0, 0, NOTD,
     NONE, 0, 0, 0, "QOR_ASSET_WAIT_INIT to QOR_ASSET_NOT_DOWNLOADED store asset - s1."},
    {"processing, no answer", PROC, NONE, true, false, downloaded::UNKNOWN, 10, 40, 0, PROC, NONE, P, S, 0, ""},
    {"processing, completed", PROC, NONE, true, false, downloaded::COMPLETED, 10, 40, 0, DONE, NONE, 100, S, 0,
     "QOR_ASSET_DOWNLOAD_PROCESSING to QOR_ASSET_DOWNLOAD store asset - s1\n"},
    {"processing, failed", PROC, NONE, true, false, downloaded::FAILED, 10, 40, -10, FAIL, QOR_ASSET_ERROR_SERVICE_M10,
     25, S, 0, "QOR_ASSET_DOWNLOAD_PROCESSING to FAILED store asset - s1. Error store - -10"},
    {"processing, wifi", PROC, NONE, true, false, downloaded::WAITING_FOR_WIFI, 10, 40, 0, FAIL, WIFI, 25, S, 0,
     "QOR_ASSET_DOWNLOAD_PROCESSING to WAITING_FOR_WIFI store asset - s1."},
    {"processing, not downloaded", PROC, NONE, true, false, downloaded::NOT_DOWNLOADED, 10, 40, 0, NOTD, NONE, 25, S, 0,
     "QOR_ASSET_DOWNLOAD_PROCESSING to QOR_ASSET_NOT_DOWNLOADED store asset - s1. Store status - 8."},
    {"processing, still downloading", PROC, NONE, true, false, downloaded::DOWNLOADING, 30, 40, 0, PROC, NONE, 75, S, 0,
     ""},
    {"processing, nothing known of the size", PROC, NONE, true, false, downloaded::DOWNLOADING, 30, 0, 0, PROC, NONE, 0,
     S, 0, ""},
    {"processing, more than the total", PROC, NONE, true, false, downloaded::DOWNLOADING, 50, 40, 0, PROC, NONE, 100, S,
     0, ""},
    {"not downloaded, auto", NOTD, NONE, true, false, downloaded::COMPLETED, 0, 0, 0, PROC, NONE, P, S, 1, ""},
    {"not downloaded, no auto", NOTD, NONE, false, false, downloaded::COMPLETED, 0, 0, 0, NOTD, NONE, P, S, 0, ""},
    {"wifi, no answer", FAIL, WIFI, true, false, downloaded::UNKNOWN, 0, 0, 0, FAIL, NONE, P, S, 0, ""},
    {"wifi, completed", FAIL, WIFI, true, false, downloaded::COMPLETED, 40, 40, 0, DONE, NONE, 100, 40, 0,
     "QOR_ASSET_DOWNLOAD_FAILED WIFI to COMPLETED store asset - s1."},
    {"wifi, still waiting", FAIL, WIFI, true, false, downloaded::WAITING_FOR_WIFI, 4, 40, 0, FAIL, WIFI, 10, 40, 0, ""},
    {"wifi, failed", FAIL, WIFI, true, false, downloaded::FAILED, 0, 40, -7, FAIL, QOR_ASSET_ERROR_SERVICE_M7, 0, 40, 0,
     "QOR_ASSET_DOWNLOAD_FAILED WIFI to FAILED store asset - s1. Error store - -7"},
    {"failed for another reason", FAIL, QOR_ASSET_ERROR_SERVICE_M10, true, false, downloaded::COMPLETED, 0, 0, 0, FAIL,
     QOR_ASSET_ERROR_SERVICE_M10, P, S, 0, ""},
    {"downloaded", DONE, NONE, true, false, downloaded::NOT_DOWNLOADED, 0, 0, 0, DONE, NONE, P, S, 0, ""},
    {"mount failed", QOR_ASSET_MOUNT_FAILED, QOR_ASSET_ERROR_NO_DOWNLOAD_PATH, true, false, downloaded::NOT_DOWNLOADED,
     0, 0, 0, QOR_ASSET_MOUNT_FAILED, QOR_ASSET_ERROR_NO_DOWNLOAD_PATH, P, S, 0, ""},
    {"mounted", QOR_ASSET_MOUNTED, NONE, true, false, downloaded::NOT_DOWNLOADED, 0, 0, 0, QOR_ASSET_MOUNTED, NONE, P,
     S, 0, ""},
};

class StateMachine : public qortest::AssetsFixture
{
protected:
    qortest::ScriptedDelivery service;
    qortest::TestAssetsManager manager;

    void SetUp() override
    {
        AssetsFixture::SetUp();
        manager.script = &service;
    }
};

} // namespace

TEST_F(StateMachine, OnePassMovesEachStateAsTheServiceAnswers)
{
    for (const Transition& row : kTransitions)
    {
        SCOPED_TRACE(row.title);
        ASSERT_TRUE(manager.AddInfoDownloadableStoreAssets(L"A", L"s1", row.autoDownload));
        auto record = manager.Record(L"A", L"A");
        record->m_eState = row.fromState;
        record->m_eError = row.fromError;
        record->m_nProgress = P;
        record->m_nSize = S;
        record->m_bRemovedByUser = row.removed;
        service.Reset();
        service.status = row.status;
        service.transfer = {row.bytes, row.total};
        service.error = row.serviceError;

        CaptureStdout();
        manager.UpdateDownloadableAssets();
        const std::string out = GetCapturedStdout();

        EXPECT_EQ(record->m_eState, row.state);
        EXPECT_EQ(record->m_eError, row.error);
        EXPECT_EQ(record->m_nProgress, row.progress);
        EXPECT_EQ(record->m_nSize, row.size);
        EXPECT_EQ(service.starts, row.starts);
        if (row.message[0] != '\0')
        {
            EXPECT_NE(out.find(std::string("CBaseResourcesManager::UpdateStateDownloadableAssetPr. ") + row.message),
                      std::string::npos)
                << out;
        }
        else
        {
            EXPECT_EQ(out.find("UpdateStateDownloadableAssetPr"), std::string::npos) << out;
        }
        if (row.starts > 0)
        {
            EXPECT_NE(out.find("CBaseResourcesManager::StartDownloadAssetPr. StoreAsset - s1"), std::string::npos);
        }
        ASSERT_TRUE(manager.DeleteDownloadableAsset(L"A", false));
    }
}

TEST_F(StateMachine, ServiceErrorsMapToAssetErrors)
{
    const std::pair<int32_t, EDownloadAssetError> table[] = {
        {-10, QOR_ASSET_ERROR_SERVICE_M10}, {-7, QOR_ASSET_ERROR_SERVICE_M7}, {-6, QOR_ASSET_ERROR_SERVICE_M6},
        {-4, QOR_ASSET_ERROR_UNAVAILABLE},  {0, QOR_ASSET_ERROR_NONE},        {-5, QOR_ASSET_ERROR_NONE},
        {4, QOR_ASSET_ERROR_NONE},
    };
    auto record = std::make_shared<CDowloadableStoreAssetInfo>(L"s", false);
    for (const auto& row : table)
    {
        record->m_eError = QOR_ASSET_ERROR_WAITING_FOR_WIFI;
        manager.UpdateDownloadErrorStoreAssetPr(record, row.first);
        EXPECT_EQ(record->m_eError, row.second) << row.first;
    }
}

TEST_F(StateMachine, RecordsOfAnotherKindAreLeftAlone)
{
    auto other = std::make_shared<CBaseDownloadableAssetInfo>();
    ASSERT_EQ(other->m_nKind, 2);
    other->m_eState = QOR_ASSET_DOWNLOAD;
    manager.Put(L"A", L"x", other);
    service.status = downloaded::FAILED;
    service.path = E("somewhere");

    manager.UpdateDownloadableAssets();
    EXPECT_FALSE(manager.StartMountDownloadAsset(L"A", false));
    EXPECT_FALSE(manager.StartDownloadAsset(L"A", true));
    EXPECT_TRUE(manager.DeleteDownloadDataAsset(L"A"));

    EXPECT_EQ(other->m_eState, QOR_ASSET_DOWNLOAD);
    EXPECT_EQ(other->m_eError, QOR_ASSET_ERROR_NONE);
    EXPECT_EQ(service.asks + service.starts + service.removals, 0);
}

TEST_F(StateMachine, StartingChangesOnlyRecordsThatCanDownload)
{
    // 0, 4, 5 and 7 stay as they are; 1, 2 and 3 are started.
    const std::pair<EDownloadableAssetState, EDownloadableAssetState> table[] = {
        {QOR_ASSET_WAIT_INIT, QOR_ASSET_WAIT_INIT},
        {QOR_ASSET_DOWNLOAD_FAILED, QOR_ASSET_DOWNLOAD_PROCESSING},
        {QOR_ASSET_NOT_DOWNLOADED, QOR_ASSET_DOWNLOAD_PROCESSING},
        {QOR_ASSET_DOWNLOAD_PROCESSING, QOR_ASSET_DOWNLOAD_PROCESSING},
        {QOR_ASSET_DOWNLOAD, QOR_ASSET_DOWNLOAD},
        {QOR_ASSET_MOUNT_FAILED, QOR_ASSET_MOUNT_FAILED},
        {QOR_ASSET_MOUNTED, QOR_ASSET_MOUNTED},
    };
    int expectedStarts = 0;
    for (const auto& row : table)
    {
        ASSERT_TRUE(manager.AddInfoDownloadableStoreAssets(L"A", L"s1", false));
        auto record = manager.Record(L"A", L"A");
        record->m_eState = row.first;
        record->m_eError = QOR_ASSET_ERROR_WAITING_FOR_WIFI;
        // Any registered asset counts as started, whatever its records do.
        EXPECT_TRUE(manager.StartDownloadAsset(L"A", false));
        EXPECT_EQ(record->m_eState, row.second) << row.first;
        if (row.first != row.second || row.first == QOR_ASSET_DOWNLOAD_PROCESSING)
        {
            ++expectedStarts;
            EXPECT_EQ(record->m_eError, QOR_ASSET_ERROR_NONE);
        }
        EXPECT_EQ(service.starts, expectedStarts) << row.first;
        ASSERT_TRUE(manager.DeleteDownloadableAsset(L"A", false));
    }
    EXPECT_FALSE(manager.StartDownloadAsset(L"Missing", false));
}

TEST_F(StateMachine, MountWithoutADownloadPathFailsWithItsError)
{
    ASSERT_TRUE(manager.AddInfoDownloadableStoreAssets(L"A", L"s1", false));
    auto record = manager.Record(L"A", L"A");
    record->m_eState = QOR_ASSET_DOWNLOAD;
    CaptureStdout();
    EXPECT_FALSE(manager.StartMountDownloadAsset(L"A", false));
    const std::string out = GetCapturedStdout();
    EXPECT_EQ(record->m_eState, QOR_ASSET_MOUNT_FAILED);
    EXPECT_EQ(manager.GetDownloadAssetError(L"A"), QOR_ASSET_ERROR_NO_DOWNLOAD_PATH);
    EXPECT_NE(out.find("CBaseResourcesManager::StartMountDownloadAssetPr. StoreAsset - s1 PathDownload - \n"),
              std::string::npos)
        << out;
    EXPECT_NE(
        out.find("CBaseResourcesManager::StartMountDownloadAssetPr. bMount == false path download asset - empty."),
        std::string::npos);

    // A failed mount may be tried again; a mounted record with no path left keeps its state.
    record->m_eState = QOR_ASSET_MOUNTED;
    EXPECT_FALSE(manager.UnMountDownloadAsset(L"A", false));
    EXPECT_EQ(record->m_eState, QOR_ASSET_MOUNTED);
}

TEST_F(StateMachine, DebugSwitchAddsTheDebugLinesAndReachesBothServices)
{
    SetEnabledStoreAssetsEmulator(false);
    ASSERT_TRUE(manager.AddInfoDownloadableStoreAssets(L"A", L"s1", false));
    manager.Record(L"A", L"A")->m_eState = QOR_ASSET_NOT_DOWNLOADED;
    CaptureStdout();
    manager.StartDownloadAsset(L"A", false);
    EXPECT_EQ(GetCapturedStdout().find("m_eState =="), std::string::npos);

    manager.script = nullptr;
    manager.SetEnabledDebugLogAssetsDownload(true);
    EXPECT_TRUE(CGlobalStoreAssetsGetInstance2()->GetEnabledDebugLogAssetsDownload());
    EXPECT_TRUE(CGlobalStoreAssetsEmulatorGetInstance2()->GetEnabledDebugLogAssetsDownload());
    manager.script = &service;
    CaptureStdout();
    manager.StartDownloadAsset(L"A", false);
    EXPECT_NE(GetCapturedStdout().find("CBaseResourcesManager::StartDownloadAssetPr. m_eState == 3."),
              std::string::npos);
}

// The platform has no store: its service answers "no information" and every record keeps waiting.
TEST_F(StateMachine, PlatformStubKeepsEveryRecordWaiting)
{
    manager.script = nullptr;
    CStoreAssetDelivery* stub = CGlobalStoreAssetsGetInstance2();
    ASSERT_EQ(dynamic_cast<CStoreAssetDeliveryEmulator*>(stub), nullptr);
    EXPECT_EQ(CGlobalStoreAssetsGetInstance(), stub);

    ASSERT_TRUE(manager.AddInfoDownloadableStoreAssets(L"A", L"s1", true));
    CaptureStdout();
    for (int pass = 0; pass < 3; ++pass)
    {
        manager.UpdateDownloadableAssets();
    }
    EXPECT_FALSE(manager.StartMountDownloadAsset(L"A", false));
    EXPECT_TRUE(manager.DeleteDownloadDataAsset(L"A"));
    std::string out = GetCapturedStdout();
    EXPECT_EQ(manager.GetDownloadableAssetState(L"A"), QOR_ASSET_WAIT_INIT);
    EXPECT_EQ(manager.GetDownloadAssetError(L"A"), QOR_ASSET_ERROR_NONE);
    EXPECT_NE(out.find("CStoreAssetDelivery::GetDownloadableAssetStatus. Beg store asset - s1."), std::string::npos);
    // A waiting record has nothing on the device to remove.
    EXPECT_EQ(out.find("RemoveDownloadableAssetFromDevice"), std::string::npos);

    CaptureStdout();
    stub->StartDownloadAsset(L"s1");
    stub->RemoveDownloadableAssetFromDevice(L"s1");
    out = GetCapturedStdout();
    EXPECT_NE(out.find("StartDownloadAsset should be overloaded for particular platform!"), std::string::npos);
    EXPECT_NE(out.find("RemoveDownloadableAssetFromDevice should be overloaded for particular platform!"),
              std::string::npos);
    EXPECT_EQ(stub->GetFullPathToDownloadableAsset(L"s1"), L"");
    EXPECT_EQ(stub->GetDownloadableAssetState(L"s1").totalBytes, 0);

    // The switch chooses the emulator from then on.
    SetEnabledStoreAssetsEmulator(true);
    EXPECT_EQ(CGlobalStoreAssetsGetInstance2(), CGlobalStoreAssetsEmulatorGetInstance());
}
