// The download emulator on its own, and the whole road of an asset through the manager with the emulator:
// registered, downloaded by the passes, mounted and found by the lookup, unmounted, deleted and downloaded again.
#include <filesystem>

#include "AssetsTestSupport.h"
#include "core/Timer.h"

using namespace qorfile;
using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;

namespace
{

int64_t g_Milliseconds = 0;
int64_t ManualClock()
{
    return g_Milliseconds;
}

class Emulator : public qortest::AssetsFixture
{
protected:
    void SetUp() override
    {
        AssetsFixture::SetUp();
        // Timers take the clock when they are made, so it is set before the emulator makes its records.
        g_Milliseconds = 0;
        qorcore::SetTimeCounter(&ManualClock, 1000);
        emulator = CGlobalStoreAssetsEmulatorGetInstance();
        emulator->SetSourcePath(E("src"));
        emulator->SetDownloadPath(E("dl"));
        packBytes = MakePack("src/pack1.pak", {{"textures/hero.tga", "hero pixels"}, {"shaders/fx.cso", "fx"}});
    }
    void TearDown() override
    {
        AssetsFixture::TearDown();
        qorcore::SetTimeCounter(nullptr, 0);
    }

    std::string Delivered() const { return qortest::ReadFileBytes(dir / "dl/pack1/pack1.pak"); }
    bool IsDelivered() const { return qortest::FileExists(dir / "dl/pack1/pack1.pak"); }

    CStoreAssetDeliveryEmulator* emulator = nullptr;
    std::string packBytes;
};

} // namespace

TEST_F(Emulator, DeliversACopyOfTheSourcePackAfterTheEmulatedTime)
{
    emulator->SetEmulateTimeOneAssetDownload(10.0f);
    EXPECT_EQ(emulator->GetDownloadableAssetStatus(L"pack1"), downloaded::NOT_DOWNLOADED);
    EXPECT_EQ(emulator->GetDownloadableAssetState(L"pack1").totalBytes, static_cast<int32_t>(packBytes.size()));
    EXPECT_EQ(emulator->GetFullPathToDownloadableAsset(L"pack1"), L"");

    emulator->StartDownloadAsset(L"pack1");
    g_Milliseconds += 4000;
    EXPECT_EQ(emulator->GetDownloadableAssetStatus(L"pack1"), downloaded::DOWNLOADING);
    EXPECT_EQ(emulator->GetDownloadableAssetState(L"pack1").bytesDownloaded,
              static_cast<int32_t>(0.4f * static_cast<float>(packBytes.size())));
    // A second start leaves a running download alone.
    emulator->StartDownloadAsset(L"pack1");
    g_Milliseconds += 6000;
    EXPECT_EQ(emulator->GetDownloadableAssetStatus(L"pack1"), downloaded::COMPLETED);
    EXPECT_EQ(emulator->GetDownloadableAssetState(L"pack1").bytesDownloaded, static_cast<int32_t>(packBytes.size()));
    EXPECT_EQ(Delivered(), packBytes);
    EXPECT_EQ(emulator->GetFullPathToDownloadableAsset(L"pack1"), E("dl") + L"\\pack1");
    EXPECT_EQ(emulator->GetDownloadableAssetError(L"pack1"), 0);

    // Removing deletes the pack and the emptied folder; the source still being there, it can be started again.
    emulator->RemoveDownloadableAssetFromDevice(L"pack1");
    EXPECT_FALSE(std::filesystem::exists(dir / "dl/pack1"));
    EXPECT_EQ(emulator->GetDownloadableAssetStatus(L"pack1"), downloaded::NOT_DOWNLOADED);
    EXPECT_EQ(emulator->GetFullPathToDownloadableAsset(L"pack1"), L"");
    emulator->SetEmulateTimeOneAssetDownload(0.0f);
    emulator->StartDownloadAsset(L"pack1");
    EXPECT_EQ(emulator->GetDownloadableAssetStatus(L"pack1"), downloaded::COMPLETED);
    EXPECT_EQ(Delivered(), packBytes);

    // A folder that holds other files stays when its pack goes.
    qortest::WriteFileBytes(dir / "dl/pack1/notes.txt", "mine");
    emulator->RemoveDownloadableAssetFromDevice(L"pack1");
    EXPECT_FALSE(IsDelivered());
    EXPECT_TRUE(qortest::FileExists(dir / "dl/pack1/notes.txt"));
}

TEST_F(Emulator, AnswersFailureForMissingPathsAndPacks)
{
    // No source pack: failed with -4 until the pack turns up.
    EXPECT_EQ(emulator->GetDownloadableAssetStatus(L"other"), downloaded::FAILED);
    EXPECT_EQ(emulator->GetDownloadableAssetError(L"other"), -4);
    EXPECT_EQ(emulator->GetDownloadableAssetStatus(L"other"), downloaded::FAILED);
    MakePack("src/other.pak", {{"a", "b"}});
    EXPECT_EQ(emulator->GetDownloadableAssetStatus(L"other"), downloaded::NOT_DOWNLOADED);
    EXPECT_EQ(emulator->GetDownloadableAssetError(L"other"), 0);

    // A pack already delivered is completed at once.
    std::filesystem::create_directories(dir / "dl/pack1");
    std::filesystem::copy_file(dir / "src/pack1.pak", dir / "dl/pack1/pack1.pak");
    EXPECT_EQ(emulator->GetDownloadableAssetStatus(L"pack1"), downloaded::COMPLETED);

    // Changing a path forgets every record.
    emulator->SetSourcePath(E("src"));
    EXPECT_EQ(emulator->GetDownloadableAssetState(L"other").totalBytes, 0);

    // Without either path, or without a name, everything fails and no record is made.
    emulator->SetDownloadPath(L"");
    EXPECT_EQ(emulator->GetDownloadableAssetStatus(L"pack1"), downloaded::FAILED);
    EXPECT_EQ(emulator->GetDownloadableAssetError(L"pack1"), 0);
    EXPECT_EQ(emulator->GetFullPathToDownloadableAsset(L"pack1"), L"");
    emulator->SetDownloadPath(E("dl"));
    EXPECT_EQ(emulator->GetDownloadableAssetStatus(L""), downloaded::FAILED);
}

TEST_F(Emulator, RefusesNamesThatAreNotPlainTokens)
{
    MakePack("evil.pak", {{"a", "b"}});
    for (const wchar_t* name : {L"..\\evil", L"../evil", L"a/b", L"a\\b", L"/tmp/x", L"..", L".", L"a b", L"a:b"})
    {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(name)));
        EXPECT_FALSE(IsPlainStoreAssetName(name));
        CaptureStdout();
        EXPECT_EQ(emulator->GetDownloadableAssetStatus(name), downloaded::FAILED);
        emulator->StartDownloadAsset(name);
        emulator->RemoveDownloadableAssetFromDevice(name);
        EXPECT_NE(GetCapturedStdout().find("Store asset name refused - "), std::string::npos);
    }
    EXPECT_TRUE(qortest::FileExists(dir / "evil.pak"));
    for (const wchar_t* name : {L"pack1", L"Chapter-2_hd.v3", L"a.b"})
    {
        EXPECT_TRUE(IsPlainStoreAssetName(name)) << ::testing::PrintToString(std::wstring(name));
    }
}

TEST_F(Emulator, AssetTravelsFromRegistrationToMountAndBack)
{
    SetEnabledStoreAssetsEmulator(true);
    emulator->SetEmulateTimeOneAssetDownload(0.0f);
    CBaseResourcesManager* manager = CGlobalResourcesManagerGetInstance();
    ASSERT_TRUE(manager->AddInfoDownloadableStoreAssets(L"Chapter", L"pack1", true));
    const uint32_t size = static_cast<uint32_t>(packBytes.size());

    // First pass: found not downloaded and started at once. Second: delivered.
    manager->UpdateDownloadableAssets();
    EXPECT_EQ(manager->GetDownloadableAssetState(L"Chapter"), QOR_ASSET_DOWNLOAD_PROCESSING);
    EXPECT_EQ(manager->GetDownloadAssetProgress(L"Chapter"), 0);
    EXPECT_EQ(manager->GetDownloadableAssetSize(L"Chapter"), size);
    manager->UpdateDownloadableAssets();
    EXPECT_EQ(manager->GetDownloadableAssetState(L"Chapter"), QOR_ASSET_DOWNLOAD);
    EXPECT_EQ(manager->GetDownloadAssetProgress(L"Chapter"), 100);
    EXPECT_EQ(Delivered(), packBytes);
    EXPECT_EQ(Resolve(L"textures\\hero.tga"), L"-");

    // Mounted: the folder and its pack are roots, for every type but shaders.
    CaptureStdout();
    EXPECT_TRUE(manager->StartMountDownloadAsset(L"Chapter", false));
    std::string out = GetCapturedStdout();
    EXPECT_NE(out.find("CBaseResourcesManager::StartMountDownloadAssetPr. bMount == true insert pak - pack1.pak."),
              std::string::npos)
        << out;
    const std::wstring pak = E("dl/pack1/pack1.pak");
    EXPECT_EQ(manager->GetDownloadableAssetState(L"Chapter"), QOR_ASSET_MOUNTED);
    EXPECT_EQ(Resolve(L"textures\\hero.tga", RESOURCE_TEXTURE), pak + L"\\textures\\hero.tga");
    EXPECT_EQ(Resolve(L"shaders\\fx.cso", RESOURCE_SHADERS), L"-");
    EXPECT_EQ(Resolve(L"pack1.pak", RESOURCE_SHADERS), L"-");
    EXPECT_FALSE(manager->IsExistResourcesPack(pak.c_str(), L"", RESOURCE_SHADERS));
    EXPECT_TRUE(manager->IsExistResourcesPack(pak.c_str(), L"", RESOURCE_TEXTURE | RESOURCE_SOUND));
    auto file = CGlobalFilesManagerGetInstance()->Open(L"textures\\hero.tga", FILE_OPEN_READ, RESOURCE_TEXTURE);
    ASSERT_TRUE(file);
    std::string bytes(file->Size(), '\0');
    file->Read(bytes.data(), 1, static_cast<unsigned>(bytes.size()));
    CGlobalFilesManagerGetInstance()->Close(file, false);
    EXPECT_EQ(bytes, "hero pixels");
    // Passes leave a mounted record alone.
    manager->UpdateDownloadableAssets();
    EXPECT_EQ(manager->GetDownloadableAssetState(L"Chapter"), QOR_ASSET_MOUNTED);

    // Unmounted: nothing of it is found, and it mounts again.
    EXPECT_TRUE(manager->UnMountDownloadAsset(L"Chapter", false));
    EXPECT_EQ(manager->GetDownloadableAssetState(L"Chapter"), QOR_ASSET_DOWNLOAD);
    EXPECT_EQ(Resolve(L"textures\\hero.tga"), L"-");
    EXPECT_EQ(Resolve(L"pack1.pak"), L"-");
    EXPECT_FALSE(manager->UnMountDownloadAsset(L"Chapter", false));
    EXPECT_TRUE(manager->StartMountDownloadAsset(L"Chapter", false));
    EXPECT_EQ(Resolve(L"textures\\hero.tga"), pak + L"\\textures\\hero.tga");

    // Deleting the data of the mounted asset unmounts it first, removes the pack and leaves it not downloaded;
    // the passes do not start it again by themselves.
    EXPECT_TRUE(manager->DeleteDownloadDataAsset(L"Chapter"));
    EXPECT_EQ(manager->GetDownloadableAssetState(L"Chapter"), QOR_ASSET_NOT_DOWNLOADED);
    EXPECT_EQ(manager->GetDownloadAssetProgress(L"Chapter"), 0);
    EXPECT_EQ(Resolve(L"textures\\hero.tga"), L"-");
    EXPECT_FALSE(std::filesystem::exists(dir / "dl/pack1"));
    for (int pass = 0; pass < 3; ++pass)
    {
        manager->UpdateDownloadableAssets();
    }
    EXPECT_EQ(manager->GetDownloadableAssetState(L"Chapter"), QOR_ASSET_NOT_DOWNLOADED);
    EXPECT_FALSE(IsDelivered());

    // Asked for, it downloads again.
    EXPECT_TRUE(manager->StartDownloadAsset(L"Chapter", false));
    manager->UpdateDownloadableAssets();
    EXPECT_EQ(manager->GetDownloadableAssetState(L"Chapter"), QOR_ASSET_DOWNLOAD);
    EXPECT_EQ(Delivered(), packBytes);

    // Deleting the asset with its data removes the delivered pack as well.
    EXPECT_TRUE(manager->DeleteDownloadableAsset(L"Chapter", true));
    EXPECT_FALSE(IsDelivered());
    EXPECT_EQ(manager->GetDownloadableAssetState(L"Chapter"), QOR_ASSET_DOWNLOAD_FAILED);
}

TEST_F(Emulator, AssetsDownloadingIntoOneFolderShareItsMount)
{
    SetEnabledStoreAssetsEmulator(true);
    emulator->SetEmulateTimeOneAssetDownload(0.0f);
    CBaseResourcesManager* manager = CGlobalResourcesManagerGetInstance();
    ASSERT_TRUE(manager->AddInfoDownloadableStoreAssets(L"Chapter", L"pack1", true));
    ASSERT_TRUE(manager->AddInfoDownloadableStoreAssets(L"Extras", L"pack1", true));
    manager->UpdateDownloadableAssets();
    manager->UpdateDownloadableAssets();
    ASSERT_TRUE(manager->StartMountDownloadAsset(L"Chapter", false));
    ASSERT_TRUE(manager->StartMountDownloadAsset(L"Extras", false));
    const std::wstring member = E("dl/pack1/pack1.pak") + L"\\textures\\hero.tga";
    EXPECT_EQ(Resolve(L"textures\\hero.tga"), member);

    // One asset going leaves the folder and its pack to the other; the last one takes them.
    EXPECT_TRUE(manager->UnMountDownloadAsset(L"Chapter", false));
    EXPECT_EQ(manager->GetDownloadableAssetState(L"Extras"), QOR_ASSET_MOUNTED);
    EXPECT_EQ(Resolve(L"textures\\hero.tga"), member);
    EXPECT_EQ(Resolve(L"pack1.pak"), E("dl/pack1/pack1.pak"));
    EXPECT_TRUE(manager->UnMountDownloadAsset(L"Extras", false));
    EXPECT_EQ(Resolve(L"textures\\hero.tga"), L"-");
    EXPECT_EQ(Resolve(L"pack1.pak"), L"-");
    // Mounted again, the first one is served alone.
    EXPECT_TRUE(manager->StartMountDownloadAsset(L"Chapter", false));
    EXPECT_EQ(Resolve(L"textures\\hero.tga"), member);
    EXPECT_TRUE(manager->UnMountDownloadAsset(L"Chapter", false));
    EXPECT_EQ(Resolve(L"textures\\hero.tga"), L"-");
}

TEST_F(Emulator, MissingPathsLeaveRecordsFailedAndUnasked)
{
    SetEnabledStoreAssetsEmulator(true);
    emulator->SetSourcePath(L"");
    CBaseResourcesManager* manager = CGlobalResourcesManagerGetInstance();
    ASSERT_TRUE(manager->AddInfoDownloadableStoreAssets(L"A", L"pack1", true));
    manager->UpdateDownloadableAssets();
    EXPECT_EQ(manager->GetDownloadableAssetState(L"A"), QOR_ASSET_DOWNLOAD_FAILED);
    EXPECT_EQ(manager->GetDownloadAssetError(L"A"), QOR_ASSET_ERROR_NONE);

    // A failure that is not a wait is not asked about again, even once the paths are there.
    emulator->SetSourcePath(E("src"));
    manager->UpdateDownloadableAssets();
    EXPECT_EQ(manager->GetDownloadableAssetState(L"A"), QOR_ASSET_DOWNLOAD_FAILED);
    EXPECT_EQ(emulator->GetDownloadableAssetState(L"pack1").totalBytes, 0);

    // A missing source pack is the service's -4, the asset's error 3.
    ASSERT_TRUE(manager->AddInfoDownloadableStoreAssets(L"B", L"nothere", true));
    manager->UpdateDownloadableAssets();
    EXPECT_EQ(manager->GetDownloadableAssetState(L"B"), QOR_ASSET_DOWNLOAD_FAILED);
    EXPECT_EQ(manager->GetDownloadAssetError(L"B"), QOR_ASSET_ERROR_UNAVAILABLE);
}
