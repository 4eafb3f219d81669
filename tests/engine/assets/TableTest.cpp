// The asset table: registration, refused names, deletion, the answers about assets and sub-assets, and markers.
#include <filesystem>
#include <vector>

#include "AssetsTestSupport.h"

using namespace qorfile;
using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;

namespace
{

class AssetTable : public qortest::AssetsFixture
{
protected:
    void SetUp() override
    {
        AssetsFixture::SetUp();
        manager.script = &service;
    }

    // Registers a sub-asset and sets what the passes would have made of it.
    void Add(const std::wstring& asset, const std::wstring& sub, EDownloadableAssetState state,
             EDownloadAssetError error = QOR_ASSET_ERROR_NONE, int32_t progress = 0, uint32_t size = 0)
    {
        ASSERT_TRUE(manager.AddInfoDownloadableStoreAssets(asset, sub, asset + L"_" + sub, false));
        auto record = manager.Record(asset, sub);
        record->m_eState = state;
        record->m_eError = error;
        record->m_nProgress = progress;
        record->m_nSize = size;
    }

    qortest::ScriptedDelivery service;
    qortest::TestAssetsManager manager;
};

using Names = std::vector<std::wstring>;

} // namespace

TEST_F(AssetTable, RegistrationRefusesDuplicatesEmptyAndUnsafeNames)
{
    CaptureStdout();
    EXPECT_TRUE(manager.AddInfoDownloadableStoreAssets(L"A", L"sub", L"first", true));
    EXPECT_FALSE(manager.AddInfoDownloadableStoreAssets(L"A", L"sub", L"second", false));
    std::string out = GetCapturedStdout();
    EXPECT_NE(out.find("CBaseResourcesManager::AddInfoDownloadableStoreAssets. SubAsset - sub in Asset - A OK!"),
              std::string::npos);
    EXPECT_NE(out.find("CBaseResourcesManager::AddInfoDownloadableStoreAssets. Duplicate subAsset - sub in Asset - A"),
              std::string::npos);
    auto record = std::dynamic_pointer_cast<CDowloadableStoreAssetInfo>(manager.Record(L"A", L"sub"));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->m_sStoreAssetName, L"first");
    EXPECT_TRUE(record->m_bAutoDownload);
    EXPECT_EQ(record->m_nKind, 0);
    EXPECT_EQ(record->m_eState, QOR_ASSET_WAIT_INIT);
    EXPECT_EQ(record->m_eError, QOR_ASSET_ERROR_NONE);

    EXPECT_FALSE(manager.AddInfoDownloadableStoreAssets(L"", L"x", L"s", false));
    EXPECT_FALSE(manager.AddInfoDownloadableStoreAssets(L"B", L"", L"s", false));
    EXPECT_FALSE(manager.AddInfoDownloadableStoreAssets(L"B", L"x", L"", false));
    EXPECT_FALSE(manager.AddInfoDownloadablePackageAssets(L"B", L"x", L"p", L"f", 1, true));
    EXPECT_FALSE(manager.AddInfoDownloadablePackageAssets(L"B", L"p", L"f", 1, true));

    // A store name becomes part of the paths the delivery copies, mounts and deletes.
    for (const wchar_t* name : {L"..", L"..\\..\\game", L"x/../../y", L"/abs", L"c:pack", L"a\\b", L"sp ace"})
    {
        CaptureStdout();
        EXPECT_FALSE(manager.AddInfoDownloadableStoreAssets(L"B", L"x", name, true));
        EXPECT_NE(GetCapturedStdout().find("CBaseResourcesManager::AddInfoDownloadableStoreAssets. Store asset name "
                                           "refused - "),
                  std::string::npos);
    }
    EXPECT_EQ(manager.GetDownloadableAssetState(L"B"), QOR_ASSET_DOWNLOAD_FAILED);
    EXPECT_EQ(manager.RecordCount(), 1u);
}

TEST_F(AssetTable, AnswersForAssetsAndSubAssets)
{
    Add(L"Two", L"a", QOR_ASSET_DOWNLOAD, QOR_ASSET_ERROR_UNAVAILABLE, 100, 10);
    Add(L"Two", L"b", QOR_ASSET_DOWNLOAD_FAILED, QOR_ASSET_ERROR_SERVICE_M6, 20, 5);
    Add(L"Two", L"c", QOR_ASSET_MOUNT_FAILED, QOR_ASSET_ERROR_NO_DOWNLOAD_PATH, 1, 1);
    Add(L"Big", L"a", QOR_ASSET_DOWNLOAD, QOR_ASSET_ERROR_NONE, 100, 0xC0000000u);
    Add(L"Big", L"b", QOR_ASSET_DOWNLOAD, QOR_ASSET_ERROR_NONE, 100, 0xC0000000u);
    manager.PutEmptyAsset(L"Empty");

    struct Row
    {
        const wchar_t* asset;
        const wchar_t* sub; // null: the asset's own answer
        EDownloadableAssetState state;
        EDownloadAssetError error;
        int progress;
        uint64_t size;
    };
    const Row rows[] = {
        // The smallest state, the first error in name order, the integer mean, the sum.
        {L"Two", nullptr, QOR_ASSET_DOWNLOAD_FAILED, QOR_ASSET_ERROR_SERVICE_M6, 40, 16},
        {L"Two", L"a", QOR_ASSET_DOWNLOAD, QOR_ASSET_ERROR_NONE, 100, 10},
        {L"Two", L"b", QOR_ASSET_DOWNLOAD_FAILED, QOR_ASSET_ERROR_SERVICE_M6, 20, 5},
        {L"Two", L"c", QOR_ASSET_MOUNT_FAILED, QOR_ASSET_ERROR_NO_DOWNLOAD_PATH, 1, 1},
        // Sizes past 4 GB in all are summed whole.
        {L"Big", nullptr, QOR_ASSET_DOWNLOAD, QOR_ASSET_ERROR_NONE, 100, 0x180000000ull},
        {L"Empty", nullptr, QOR_ASSET_MOUNTED, QOR_ASSET_ERROR_NONE, 0, 0},
        {L"Nope", nullptr, QOR_ASSET_DOWNLOAD_FAILED, QOR_ASSET_ERROR_NONE, 0, 0},
        {L"Two", L"zz", QOR_ASSET_DOWNLOAD_FAILED, QOR_ASSET_ERROR_NONE, 0, 0},
        {L"", nullptr, QOR_ASSET_DOWNLOAD_FAILED, QOR_ASSET_ERROR_NONE, 0, 0},
        {L"Two", L"", QOR_ASSET_DOWNLOAD_FAILED, QOR_ASSET_ERROR_NONE, 0, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(row.asset) + L"/" + (row.sub ? row.sub : L"-")));
        if (row.sub == nullptr)
        {
            EXPECT_EQ(manager.GetDownloadableAssetState(row.asset), row.state);
            EXPECT_EQ(manager.GetDownloadAssetError(row.asset), row.error);
            EXPECT_EQ(manager.GetDownloadAssetProgress(row.asset), row.progress);
            EXPECT_EQ(manager.GetDownloadableAssetSize(row.asset), row.size);
        }
        else
        {
            EXPECT_EQ(manager.GetDownloadableAssetState(row.asset, row.sub), row.state);
            EXPECT_EQ(manager.GetDownloadAssetError(row.asset, row.sub), row.error);
            EXPECT_EQ(manager.GetDownloadAssetProgress(row.asset, row.sub), row.progress);
            EXPECT_EQ(manager.GetDownloadableAssetSize(row.asset, row.sub), row.size);
        }
    }
}

TEST_F(AssetTable, DeletingRecordsAndTheirData)
{
    Add(L"A", L"x", QOR_ASSET_DOWNLOAD);
    Add(L"A", L"y", QOR_ASSET_NOT_DOWNLOADED);
    Add(L"A", L"z", QOR_ASSET_WAIT_INIT);

    // Only the records in the given state lose their data; waiting and not downloaded records have none.
    EXPECT_TRUE(manager.DeleteDownloadDataAssetWithState(L"A", QOR_ASSET_DOWNLOAD));
    EXPECT_EQ(service.removals, 1);
    EXPECT_EQ(manager.GetDownloadableAssetState(L"A", L"x"), QOR_ASSET_NOT_DOWNLOADED);
    EXPECT_TRUE(manager.Record(L"A", L"x")->m_bRemovedByUser);
    EXPECT_TRUE(manager.DeleteDownloadDataAsset(L"A"));
    EXPECT_TRUE(manager.DeleteDownloadDataAsset(L"A", L"z"));
    EXPECT_EQ(service.removals, 1);
    EXPECT_FALSE(manager.Record(L"A", L"y")->m_bRemovedByUser);

    // Errors name what is missing; the two-name forms ignore an empty name, the one-name forms report it.
    struct Row
    {
        bool result;
        const char* message;
    };
    CaptureStdout();
    const Row rows[] = {
        {manager.DeleteDownloadableAsset(L"B", L"x", false), "DeleteDownloadableAsset. Not exist Asset - B"},
        {manager.DeleteDownloadableAsset(std::wstring(L"A"), std::wstring(L"q"), false),
         "DeleteDownloadableAsset. Not exist subAsset - q in Asset - A"},
        {manager.DeleteDownloadableAsset(L"", false), "DeleteDownloadableAsset. Not exist Asset - \n"},
        {manager.DeleteDownloadDataAsset(L"B", L"x"), "DeleteDownloadDataAsset. Not exist Asset - B"},
        {manager.DeleteDownloadDataAsset(L"A", L"q"), "DeleteDownloadDataAsset. Not exist subAsset - q in Asset - A"},
        {manager.DeleteDownloadDataAsset(L""), "DeleteDownloadDataAsset. Not exist Asset - \n"},
        {manager.DeleteDownloadDataAssetWithState(L"B", QOR_ASSET_DOWNLOAD),
         "DeleteDownloadDataAssetWithState. Not exist Asset - B"},
        {manager.StartDownloadAsset(L"B", false), "CBaseResourcesManager::DownloadAsset. Not exist Asset - B"},
        {manager.StartMountDownloadAsset(L"B", false), "StartMountDownloadAsset. Not exist Asset - B"},
        {manager.UnMountDownloadAsset(L"B", false), "UnMountDownloadAsset. Not exist Asset - B"},
    };
    const std::string out = GetCapturedStdout();
    for (const Row& row : rows)
    {
        EXPECT_FALSE(row.result) << row.message;
        EXPECT_NE(out.find(row.message), std::string::npos) << row.message << "\n" << out;
    }
    EXPECT_FALSE(manager.DeleteDownloadableAsset(std::wstring(L"A"), std::wstring(L""), false));

    // A sub-asset goes alone; the asset goes with its last one.
    EXPECT_TRUE(manager.DeleteDownloadableAsset(std::wstring(L"A"), std::wstring(L"x"), true));
    EXPECT_EQ(manager.GetDownloadableAssetState(L"A"), QOR_ASSET_WAIT_INIT);
    EXPECT_EQ(manager.RecordCount(), 2u);
    EXPECT_TRUE(manager.DeleteDownloadableAsset(std::wstring(L"A"), std::wstring(L"y"), true));
    EXPECT_TRUE(manager.DeleteDownloadableAsset(std::wstring(L"A"), std::wstring(L"z"), true));
    EXPECT_EQ(manager.GetDownloadableAssetState(L"A"), QOR_ASSET_DOWNLOAD_FAILED);
    EXPECT_EQ(manager.RecordCount(), 0u);

    Add(L"C", L"x", QOR_ASSET_DOWNLOAD);
    Add(L"C", L"y", QOR_ASSET_DOWNLOAD);
    CaptureStdout();
    EXPECT_TRUE(manager.DeleteDownloadableAsset(L"C", true));
    EXPECT_NE(GetCapturedStdout().find("CBaseResourcesManager::DeleteDownloadableAsset. Del asset - C"),
              std::string::npos);
    EXPECT_EQ(service.removals, 3);
    EXPECT_EQ(manager.RecordCount(), 0u);
}

TEST_F(AssetTable, MarkersNameListsOfAssets)
{
    // Without any asset every marker answer is the empty one.
    manager.AddMarkerDownloadableAsset(L"m1", L"Two");
    EXPECT_EQ(manager.GetListDownloadableAssetsForMarker(L"m1"), Names{});
    EXPECT_EQ(manager.GetDownloadableAssetsStateForMarker(L"m1"), QOR_ASSET_DOWNLOAD_FAILED);
    EXPECT_FALSE(manager.StartDownloadAssetsForMarker(L"m1", false));
    EXPECT_FALSE(manager.StartMountDownloadAssetsForListMarkers({L"m1"}, false));

    Add(L"Two", L"a", QOR_ASSET_DOWNLOAD);
    Add(L"Two", L"b", QOR_ASSET_NOT_DOWNLOADED);
    Add(L"Done", L"a", QOR_ASSET_DOWNLOAD);
    manager.AddMarkerDownloadableAsset(L"m1", L"Ghost");
    manager.AddMarkerDownloadableAsset(L"m1", L"Two");
    manager.AddMarkerDownloadableAsset(L"m2", L"Done");
    manager.AddMarkerDownloadableAsset(L"", L"Done");
    manager.AddMarkerDownloadableAsset(L"m3", L"Two");
    manager.DelMarkerDownloadableAsset(L"m3", L"Two");

    EXPECT_EQ(manager.GetListDownloadableAssetsForMarker(L"m1"), Names{L"Two"});
    EXPECT_EQ(manager.GetListDownloadableAssetsForListMarkers({L"m2", L"missing", L"m1", L"m2"}),
              (Names{L"Done", L"Two", L"Done"}));
    EXPECT_EQ(manager.GetListDownloadableAssetsForMarker(L""), Names{});

    struct Row
    {
        Names markers;
        EDownloadableAssetState state;
    };
    const Row rows[] = {
        {{L"m2"}, QOR_ASSET_DOWNLOAD},
        {{L"m1"}, QOR_ASSET_DOWNLOAD_FAILED}, // Ghost is not registered
        {{L"m3"}, QOR_ASSET_DOWNLOAD_FAILED}, // emptied
        {{L"missing"}, QOR_ASSET_DOWNLOAD_FAILED},
        {{L"m2", L"missing", L"m3"}, QOR_ASSET_DOWNLOAD},
        {{}, QOR_ASSET_DOWNLOAD_FAILED},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(::testing::PrintToString(row.markers));
        if (row.markers.size() == 1)
        {
            EXPECT_EQ(manager.GetDownloadableAssetsStateForMarker(row.markers[0]), row.state);
        }
        EXPECT_EQ(manager.GetDownloadableAssetsStateForListMarkers(row.markers), row.state);
    }
    manager.DelMarkerDownloadableAsset(L"m1", L"Ghost");
    EXPECT_EQ(manager.GetDownloadableAssetsStateForMarker(L"m1"), QOR_ASSET_NOT_DOWNLOADED);

    // Starting: a missing or empty marker is nothing to do; one failed asset fails the whole.
    EXPECT_FALSE(manager.StartDownloadAssetsForMarker(L"", false));
    EXPECT_TRUE(manager.StartDownloadAssetsForMarker(L"missing", false));
    EXPECT_TRUE(manager.StartDownloadAssetsForMarker(L"m3", false));
    EXPECT_TRUE(manager.StartDownloadAssetsForMarker(L"m1", false));
    EXPECT_EQ(manager.GetDownloadableAssetState(L"Two", L"b"), QOR_ASSET_DOWNLOAD_PROCESSING);
    EXPECT_FALSE(manager.StartDownloadAssetsForListMarkers({}, false));
    EXPECT_TRUE(manager.StartDownloadAssetsForListMarkers({L"missing"}, false));
    manager.AddMarkerDownloadableAsset(L"m4", L"Ghost");
    EXPECT_FALSE(manager.StartDownloadAssetsForListMarkers({L"m2", L"m4"}, false));

    // Mounting through a marker mounts every asset it names.
    std::filesystem::create_directories(dir / "dl");
    service.path = E("dl");
    EXPECT_TRUE(manager.StartMountDownloadAssetsForMarker(L"m2", false));
    EXPECT_EQ(manager.GetDownloadableAssetState(L"Done"), QOR_ASSET_MOUNTED);
    EXPECT_FALSE(manager.StartMountDownloadAssetsForListMarkers({L"m1", L"m2"}, false));
    EXPECT_TRUE(manager.StartMountDownloadAssetsForMarker(L"missing", false));

    manager.DelMarkerDownloadableAsset(L"m2");
    EXPECT_EQ(manager.GetListDownloadableAssetsForMarker(L"m2"), Names{});
    EXPECT_TRUE(manager.UnMountDownloadAsset(L"Done", false));
}
