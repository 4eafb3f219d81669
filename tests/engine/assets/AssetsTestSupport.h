#pragma once
// Downloadable assets over a temporary folder: a manager whose delivery service a test may script, zip packs made
// with minizip, and the teardown of every singleton the assets reach.

#include <zip.h>

#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "core/DebugLog.h"
#include "files/BaseGlobalFilesManager.h"
#include "resources/BaseResourcesManager.h"
#include "resources/StoreAssetsDelivery.h"
#include "support/TempDir.h"

namespace qortest
{

// A delivery service that answers what the test sets and counts what it is asked to do.
class ScriptedDelivery : public qorfile::CStoreAssetDelivery
{
public:
    void StartDownloadAsset(const std::wstring& name) override { ++starts; }
    std::wstring GetFullPathToDownloadableAsset(const std::wstring& name) override { return path; }
    qorfile::downloaded::AssetStatus GetDownloadableAssetStatus(const std::wstring& name) override
    {
        ++asks;
        return status;
    }
    qorfile::downloaded::AssetState GetDownloadableAssetState(const std::wstring& name) override { return transfer; }
    qorfile::downloaded::AssetError GetDownloadableAssetError(const std::wstring& name) override { return error; }
    void RemoveDownloadableAssetFromDevice(const std::wstring& name) override { ++removals; }

    void Reset()
    {
        status = qorfile::downloaded::UNKNOWN;
        transfer = {};
        error = 0;
        path.clear();
        starts = asks = removals = 0;
    }

    qorfile::downloaded::AssetStatus status = qorfile::downloaded::UNKNOWN;
    qorfile::downloaded::AssetState transfer;
    qorfile::downloaded::AssetError error = 0;
    std::wstring path;
    int starts = 0;
    int asks = 0;
    int removals = 0;
};

// A manager that reaches its records directly and may be driven through a scripted service.
class TestAssetsManager : public qorfile::CBaseResourcesManager
{
public:
    ~TestAssetsManager() override { StopWorkLoopUpdateDownloadableAssets(); }

    using CBaseResourcesManager::UpdateDownloadErrorStoreAssetPr;

    AssetInfoPtr Record(const std::wstring& asset, const std::wstring& subAsset)
    {
        auto found = m_mapDownloadableAssets.find(asset);
        if (found == m_mapDownloadableAssets.end())
        {
            return nullptr;
        }
        auto sub = found->second.find(subAsset);
        return sub == found->second.end() ? nullptr : sub->second;
    }
    // Puts a record into the table as registration would, whatever its kind.
    void Put(const std::wstring& asset, const std::wstring& subAsset, const AssetInfoPtr& record)
    {
        m_mapDownloadableAssets[asset][subAsset] = record;
        m_listDownloadableAssets.push_back(record);
    }
    // An asset entry without sub-assets, which registration never leaves behind.
    void PutEmptyAsset(const std::wstring& asset) { m_mapDownloadableAssets[asset]; }
    size_t RecordCount() const { return m_listDownloadableAssets.size(); }

    ScriptedDelivery* script = nullptr;

protected:
    qorfile::CStoreAssetDelivery* GetStoreAssetDelivery() override
    {
        return script != nullptr ? script : CBaseResourcesManager::GetStoreAssetDelivery();
    }
};

class AssetsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qorcore::InitAllDebugSystemForConsole();
        qorfile::SetEnabledStoreAssetsEmulator(false);
    }
    void TearDown() override
    {
        qorfile::GlobalResourcesManagerDestroy();
        qorfile::GlobalStoreAssetsEmulatorDestroy();
        qorfile::GlobalStoreAssetsDestroy();
        qorfile::SetEnabledStoreAssetsEmulator(false);
        qorfile::GlobalFilesManagerDestroy();
        qorfile::GlobalCacheFilesOpenWriteToBufferDestroy();
        qorcore::DestroyGlobalDebugLogs();
    }

    // An engine-form path ('\' separators) below the temporary folder.
    std::wstring E(const std::string& relative) const
    {
        std::wstring path = dir.Wide(relative);
        for (wchar_t& c : path)
        {
            if (c == L'/')
            {
                c = L'\\';
            }
        }
        return path;
    }

    // Writes a zip with the given members (name -> content); returns its bytes.
    std::string MakePack(const std::string& relative, const std::map<std::string, std::string>& members)
    {
        const std::string path = dir / relative;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
        EXPECT_NE(zip, nullptr);
        for (const auto& member : members)
        {
            zip_fileinfo info{};
            EXPECT_EQ(zipOpenNewFileInZip64(zip, member.first.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                            Z_DEFLATED, 6, 0),
                      ZIP_OK);
            EXPECT_EQ(zipWriteInFileInZip(zip, member.second.data(), static_cast<unsigned>(member.second.size())),
                      ZIP_OK);
            EXPECT_EQ(zipCloseFileInZip(zip), ZIP_OK);
        }
        EXPECT_EQ(zipClose(zip, nullptr), ZIP_OK);
        return ReadFileBytes(path);
    }

    // The full path a lookup of the global manager resolves to, or "-" when it finds nothing.
    static std::wstring Resolve(const std::wstring& name, uint32_t mask = qorfile::RESOURCE_ALL)
    {
        qorfile::CBaseResourcesManager* manager = qorfile::CGlobalResourcesManagerGetInstance();
        void* handle = manager->GetResource(name.c_str(), mask, true);
        if (handle == nullptr)
        {
            return L"-";
        }
        std::wstring path = manager->GetResourceFullPath(handle);
        manager->CloseResource(handle);
        return path;
    }

    TempDir dir;
};

} // namespace qortest
