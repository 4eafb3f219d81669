// Downloadable assets of the resources manager: the asset table, the state machine that a worker thread drives
// through the store delivery service once a second, mounting and unmounting of downloaded packs, and markers.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "core/DebugLog.h"
#include "core/PathHelpers.h"
#include "core/Thread.h"
#include "resources/BaseResourcesManager.h"
#include "resources/ResourcesManagerCommon.h"
#include "resources/StoreAssetsDelivery.h"

namespace qorfile
{

using detail::Guard;

namespace
{

// Downloaded packs serve every type but shaders: a pack delivered later never replaces a shader of the program.
constexpr uint32_t kDownloadedPackMask = RESOURCE_ALL & ~RESOURCE_SHADERS;

constexpr auto kWorkerPeriod = std::chrono::milliseconds(1000);
// The worker sleeps in slices, so that a stop request ends it without waiting out the period.
constexpr auto kWorkerSlice = std::chrono::milliseconds(10);

// The loop mutex, with a wait that tells whether it got the lock.
class CAssetLoopMutex : public qorcore::CMutex
{
public:
    bool TryLockFor(std::chrono::milliseconds wait) { return m_pMutex != nullptr && m_pMutex->try_lock_for(wait); }
};

// The worker's globals. The loop mutex is made when the library loads and never destroyed, so a worker still
// running at process exit never meets a destroyed lock.
CAssetLoopMutex* const g_AssetLoopMutex = new CAssetLoopMutex();
// The manager the worker serves; changed under the loop mutex, read without it only to cut a wait short.
std::atomic<CBaseResourcesManager*> g_AssetLoopManager{nullptr};
// Guarded by the loop mutex.
qorcore::CThread* g_AssetLoopThread = nullptr;
// Asks a running worker to end before another is started in its place; set under the loop mutex.
std::atomic<bool> g_AssetLoopStop{false};

unsigned long AssetWorkLoop(void*)
{
    for (;;)
    {
        // Starting and stopping hold the loop mutex while they wait for a worker to end, so the worker takes it a
        // slice at a time and ends when it was asked to meanwhile.
        while (!g_AssetLoopMutex->TryLockFor(kWorkerSlice))
        {
            if (g_AssetLoopManager.load() == nullptr || g_AssetLoopStop.load())
            {
                return 0;
            }
        }
        CBaseResourcesManager* manager = g_AssetLoopManager.load();
        const bool run = manager != nullptr && !g_AssetLoopStop.load();
        if (run)
        {
            manager->UpdateDownloadableAssets();
        }
        g_AssetLoopMutex->Unlock();
        if (!run)
        {
            return 0;
        }
        const auto deadline = std::chrono::steady_clock::now() + kWorkerPeriod;
        while (g_AssetLoopManager.load() != nullptr && !g_AssetLoopStop.load())
        {
            const auto now = std::chrono::steady_clock::now();
            if (now >= deadline)
            {
                break;
            }
            std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(kWorkerSlice, deadline - now));
        }
    }
}

// The store record behind a shared record, or null for a record of another kind.
CDowloadableStoreAssetInfo* AsStoreRecord(const std::shared_ptr<CBaseDownloadableAssetInfo>& info)
{
    if (!info || info->m_nKind != QOR_ASSET_KIND_STORE)
    {
        return nullptr;
    }
    return dynamic_cast<CDowloadableStoreAssetInfo*>(info.get());
}

// Percent downloaded; a total of 0 bytes gives 0 (nothing is known yet), and the result stays within 0 to 100.
int32_t ProgressOf(EDownloadableAssetState state, const downloaded::AssetState& transfer)
{
    if (state == QOR_ASSET_DOWNLOAD)
    {
        return 100;
    }
    if (transfer.totalBytes <= 0)
    {
        return 0;
    }
    float percent = static_cast<float>(transfer.bytesDownloaded) / static_cast<float>(transfer.totalBytes) * 100.0f;
    if (!(percent > 0.0f))
    {
        return 0;
    }
    if (percent >= 100.0f)
    {
        return 100;
    }
    return static_cast<int32_t>(percent);
}

void Finish(CBaseDownloadableAssetInfo& record, const downloaded::AssetState& transfer)
{
    record.m_nProgress = ProgressOf(record.m_eState, transfer);
    record.m_nSize = transfer.totalBytes > 0 ? static_cast<uint32_t>(transfer.totalBytes) : 0u;
}

// The packs ("*.pak") of a folder on the disk, by their bare names.
std::vector<std::wstring> ListPacks(CBaseResourcesManager& manager, const std::wstring& folder)
{
    std::vector<std::wstring> names;
    void* list = manager.GetFileListDirectory(folder.c_str(), L"*.pak", 1, false);
    qor::CFileListObj<wchar_t> entry;
    while (manager.FileListNext(list, entry))
    {
        names.push_back(entry.m_name);
    }
    manager.FileListClose(list);
    return names;
}

} // namespace

CStoreAssetDelivery* CBaseResourcesManager::GetStoreAssetDelivery()
{
    return CGlobalStoreAssetsGetInstance2();
}

// ---------------------------------------------------------------------------------------------------------------
// Registering

bool CBaseResourcesManager::AddInfoDownloadableStoreAssets(const std::wstring& asset, const std::wstring& subAsset,
                                                           const std::wstring& storeAssetName, bool autoDownload)
{
    if (asset.empty() || subAsset.empty() || storeAssetName.empty())
    {
        return false;
    }
    if (!IsPlainStoreAssetName(storeAssetName))
    {
        QOR_LOG_ERROR("",
                      L"CBaseResourcesManager::AddInfoDownloadableStoreAssets. Store asset name refused - %ls "
                      L"(SubAsset - %ls in Asset - %ls)",
                      storeAssetName.c_str(), subAsset.c_str(), asset.c_str());
        return false;
    }
    Guard guard(&m_assetMutex);
    SubAssetMap& subAssets = m_mapDownloadableAssets[asset];
    if (subAssets.count(subAsset) != 0)
    {
        QOR_LOG_ERROR("",
                      L"CBaseResourcesManager::AddInfoDownloadableStoreAssets. Duplicate subAsset - %ls in Asset - %ls",
                      subAsset.c_str(), asset.c_str());
        return false;
    }
    AssetInfoPtr record = std::make_shared<CDowloadableStoreAssetInfo>(storeAssetName, autoDownload);
    subAssets[subAsset] = record;
    m_listDownloadableAssets.push_back(record);
    QOR_LOG_INFO("", L"CBaseResourcesManager::AddInfoDownloadableStoreAssets. SubAsset - %ls in Asset - %ls OK!",
                 subAsset.c_str(), asset.c_str());
    (void)GetStoreAssetDelivery()->GetDownloadableAssetState(storeAssetName);
    return true;
}

bool CBaseResourcesManager::AddInfoDownloadableStoreAssets(const std::wstring& asset,
                                                           const std::wstring& storeAssetName, bool autoDownload)
{
    return AddInfoDownloadableStoreAssets(asset, asset, storeAssetName, autoDownload);
}

bool CBaseResourcesManager::AddInfoDownloadablePackageAssets(const std::wstring& asset, const std::wstring& subAsset,
                                                             const std::wstring& packageName,
                                                             const std::wstring& fileName, uint32_t value,
                                                             bool autoDownload)
{
    return false;
}

bool CBaseResourcesManager::AddInfoDownloadablePackageAssets(const std::wstring& asset, const std::wstring& packageName,
                                                             const std::wstring& fileName, uint32_t value,
                                                             bool autoDownload)
{
    return false;
}

// ---------------------------------------------------------------------------------------------------------------
// The worker's pass and the state machine of one record

void CBaseResourcesManager::UpdateDownloadableAssets()
{
    Guard guard(&m_assetMutex);
    // The pass holds its own references: a record stays valid while the pass works on it.
    const std::vector<AssetInfoPtr> records(m_listDownloadableAssets.begin(), m_listDownloadableAssets.end());
    for (const AssetInfoPtr& record : records)
    {
        UpdateStateDownloadableAssetPr(record);
    }
}

void CBaseResourcesManager::UpdateDownloadErrorStoreAssetPr(const AssetInfoPtr& info, int32_t serviceError)
{
    if (AsStoreRecord(info) == nullptr)
    {
        return;
    }
    info->m_eError = QOR_ASSET_ERROR_NONE;
    switch (serviceError)
    {
        case -10:
            info->m_eError = QOR_ASSET_ERROR_SERVICE_M10;
            break;
        case -7:
            info->m_eError = QOR_ASSET_ERROR_SERVICE_M7;
            break;
        case -6:
            info->m_eError = QOR_ASSET_ERROR_SERVICE_M6;
            break;
        case -4:
            info->m_eError = QOR_ASSET_ERROR_UNAVAILABLE;
            break;
        default:
            break;
    }
}

void CBaseResourcesManager::UpdateStateDownloadableAssetPr(const AssetInfoPtr& info)
{
    CDowloadableStoreAssetInfo* record = AsStoreRecord(info);
    if (record == nullptr)
    {
        return;
    }
    CStoreAssetDelivery* service = GetStoreAssetDelivery();
    const std::wstring& name = record->m_sStoreAssetName;
    const wchar_t* storeName = name.c_str();

    const bool waitingForWifi =
        record->m_eState == QOR_ASSET_DOWNLOAD_FAILED && record->m_eError == QOR_ASSET_ERROR_WAITING_FOR_WIFI;
    if (record->m_eState == QOR_ASSET_WAIT_INIT || waitingForWifi)
    {
        const wchar_t* from = waitingForWifi ? L"QOR_ASSET_DOWNLOAD_FAILED WIFI" : L"QOR_ASSET_WAIT_INIT";
        record->m_eError = QOR_ASSET_ERROR_NONE;
        const downloaded::AssetStatus status = service->GetDownloadableAssetStatus(name);
        const downloaded::AssetState transfer = service->GetDownloadableAssetState(name);
        switch (status)
        {
            case downloaded::UNKNOWN:
                return;
            case downloaded::COMPLETED:
                record->m_eState = QOR_ASSET_DOWNLOAD;
                QOR_LOG_INFO(
                    "", L"CBaseResourcesManager::UpdateStateDownloadableAssetPr. %ls to COMPLETED store asset - %ls.",
                    from, storeName);
                break;
            case downloaded::DOWNLOADING:
                record->m_eState = QOR_ASSET_DOWNLOAD_PROCESSING;
                QOR_LOG_INFO(
                    "", L"CBaseResourcesManager::UpdateStateDownloadableAssetPr. %ls to DOWNLOADING store asset - %ls.",
                    from, storeName);
                break;
            case downloaded::WAITING_FOR_WIFI:
                record->m_eState = QOR_ASSET_DOWNLOAD_FAILED;
                record->m_eError = QOR_ASSET_ERROR_WAITING_FOR_WIFI;
                if (!waitingForWifi)
                {
                    QOR_LOG_INFO(
                        "",
                        L"CBaseResourcesManager::UpdateStateDownloadableAssetPr. %ls to WAITING_FOR_WIFI store "
                        L"asset - %ls.",
                        from, storeName);
                }
                break;
            case downloaded::FAILED:
            {
                const downloaded::AssetError error = service->GetDownloadableAssetError(name);
                record->m_eState = QOR_ASSET_DOWNLOAD_FAILED;
                UpdateDownloadErrorStoreAssetPr(info, error);
                QOR_LOG_INFO("",
                             L"CBaseResourcesManager::UpdateStateDownloadableAssetPr. %ls to FAILED store asset - %ls. "
                             L"Error store - %i",
                             from, storeName, static_cast<int>(error));
                break;
            }
            default:
                record->m_eState = QOR_ASSET_NOT_DOWNLOADED;
                QOR_LOG_INFO("",
                             L"CBaseResourcesManager::UpdateStateDownloadableAssetPr. %ls to QOR_ASSET_NOT_DOWNLOADED "
                             L"store asset - %ls.",
                             from, storeName);
                if (record->m_bAutoDownload && !record->m_bRemovedByUser)
                {
                    StartDownloadAssetPr(info);
                }
                break;
        }
        Finish(*record, transfer);
        return;
    }

    if (record->m_eState == QOR_ASSET_DOWNLOAD_PROCESSING)
    {
        record->m_eError = QOR_ASSET_ERROR_NONE;
        const downloaded::AssetStatus status = service->GetDownloadableAssetStatus(name);
        const downloaded::AssetState transfer = service->GetDownloadableAssetState(name);
        switch (status)
        {
            case downloaded::UNKNOWN:
                return;
            case downloaded::COMPLETED:
                record->m_eState = QOR_ASSET_DOWNLOAD;
                record->m_eError = QOR_ASSET_ERROR_NONE;
                record->m_nProgress = 100;
                QOR_LOG_INFO("",
                             L"CBaseResourcesManager::UpdateStateDownloadableAssetPr. QOR_ASSET_DOWNLOAD_PROCESSING to "
                             L"QOR_ASSET_DOWNLOAD store asset - %ls",
                             storeName);
                break;
            case downloaded::FAILED:
            {
                const downloaded::AssetError error = service->GetDownloadableAssetError(name);
                record->m_eState = QOR_ASSET_DOWNLOAD_FAILED;
                UpdateDownloadErrorStoreAssetPr(info, error);
                QOR_LOG_INFO("",
                             L"CBaseResourcesManager::UpdateStateDownloadableAssetPr. QOR_ASSET_DOWNLOAD_PROCESSING to "
                             L"FAILED store asset - %ls. Error store - %i",
                             storeName, static_cast<int>(error));
                break;
            }
            case downloaded::WAITING_FOR_WIFI:
                record->m_eState = QOR_ASSET_DOWNLOAD_FAILED;
                record->m_eError = QOR_ASSET_ERROR_WAITING_FOR_WIFI;
                QOR_LOG_INFO("",
                             L"CBaseResourcesManager::UpdateStateDownloadableAssetPr. QOR_ASSET_DOWNLOAD_PROCESSING to "
                             L"WAITING_FOR_WIFI store asset - %ls.",
                             storeName);
                break;
            case downloaded::NOT_DOWNLOADED:
                record->m_eState = QOR_ASSET_NOT_DOWNLOADED;
                QOR_LOG_INFO("",
                             L"CBaseResourcesManager::UpdateStateDownloadableAssetPr. QOR_ASSET_DOWNLOAD_PROCESSING to "
                             L"QOR_ASSET_NOT_DOWNLOADED store asset - %ls. Store status - %i.",
                             storeName, static_cast<int>(status));
                break;
            default:
                break;
        }
        // The size stays as the download's first answer gave it.
        record->m_nProgress = ProgressOf(record->m_eState, transfer);
        return;
    }

    if (record->m_eState == QOR_ASSET_NOT_DOWNLOADED && record->m_bAutoDownload && !record->m_bRemovedByUser)
    {
        StartDownloadAssetPr(info);
    }
}

bool CBaseResourcesManager::StartDownloadAssetPr(const AssetInfoPtr& info)
{
    CDowloadableStoreAssetInfo* record = AsStoreRecord(info);
    if (record == nullptr)
    {
        return false;
    }
    if (m_bEnabledDebugLogAssetsDownload)
    {
        QOR_LOG_INFO("", L"CBaseResourcesManager::StartDownloadAssetPr. m_eState == %i.",
                     static_cast<int>(record->m_eState));
    }
    if (record->m_eState == QOR_ASSET_DOWNLOAD_FAILED || record->m_eState == QOR_ASSET_NOT_DOWNLOADED ||
        record->m_eState == QOR_ASSET_DOWNLOAD_PROCESSING)
    {
        record->m_eState = QOR_ASSET_DOWNLOAD_FAILED;
        record->m_eError = QOR_ASSET_ERROR_UNAVAILABLE;
        QOR_LOG_INFO("", L"CBaseResourcesManager::StartDownloadAssetPr. StoreAsset - %ls",
                     record->m_sStoreAssetName.c_str());
        GetStoreAssetDelivery()->StartDownloadAsset(record->m_sStoreAssetName);
        record->m_eState = QOR_ASSET_DOWNLOAD_PROCESSING;
        record->m_eError = QOR_ASSET_ERROR_NONE;
    }
    return true;
}

void CBaseResourcesManager::DeleteLoadDataDownloadableAssetPr(const AssetInfoPtr& info)
{
    CDowloadableStoreAssetInfo* record = AsStoreRecord(info);
    if (record == nullptr)
    {
        return;
    }
    if (record->m_eState == QOR_ASSET_WAIT_INIT)
    {
        if (m_bEnabledDebugLogAssetsDownload)
        {
            QOR_LOG_INFO("",
                         L"CBaseResourcesManager::DeleteLoadDataDownloadableAssetPr. m_eState == QOR_ASSET_WAIT_INIT.");
        }
        return;
    }
    if (m_bEnabledDebugLogAssetsDownload)
    {
        QOR_LOG_INFO("", L"CBaseResourcesManager::DeleteLoadDataDownloadableAssetPr. m_eState == %i.",
                     static_cast<int>(record->m_eState));
    }
    if (record->m_eState == QOR_ASSET_NOT_DOWNLOADED)
    {
        return;
    }
    // A mounted record is unmounted before its data goes: the service can name the folder to unmount only while
    // the download is still there, and no root may keep serving a deleted pack.
    if (record->m_eState == QOR_ASSET_MOUNTED)
    {
        UnMountDownloadAssetPr(info);
    }
    QOR_LOG_INFO("", L"CBaseResourcesManager::DeleteLoadDataDownloadableAssetPr. StoreAsset - %ls",
                 record->m_sStoreAssetName.c_str());
    GetStoreAssetDelivery()->RemoveDownloadableAssetFromDevice(record->m_sStoreAssetName);
    if (m_bEnabledDebugLogAssetsDownload)
    {
        QOR_LOG_INFO("", L"CBaseResourcesManager::DeleteLoadDataDownloadableAssetPr. bDelete == true");
    }
    record->m_eError = QOR_ASSET_ERROR_NONE;
    record->m_eState = QOR_ASSET_NOT_DOWNLOADED;
    record->m_nProgress = 0;
    record->m_bRemovedByUser = true;
}

// ---------------------------------------------------------------------------------------------------------------
// Mounting

bool CBaseResourcesManager::StartMountDownloadAssetPr(const AssetInfoPtr& info)
{
    CDowloadableStoreAssetInfo* record = AsStoreRecord(info);
    if (record == nullptr)
    {
        return false;
    }
    if (m_bEnabledDebugLogAssetsDownload)
    {
        QOR_LOG_INFO("", L"CBaseResourcesManager::StartMountDownloadAssetPr. m_eState == %i.",
                     static_cast<int>(record->m_eState));
    }
    if (record->m_eState != QOR_ASSET_DOWNLOAD && record->m_eState != QOR_ASSET_MOUNT_FAILED)
    {
        return false;
    }
    std::wstring path = GetStoreAssetDelivery()->GetFullPathToDownloadableAsset(record->m_sStoreAssetName);
    QOR_LOG_INFO("", L"CBaseResourcesManager::StartMountDownloadAssetPr. StoreAsset - %ls PathDownload - %ls",
                 record->m_sStoreAssetName.c_str(), path.c_str());
    if (path.empty())
    {
        record->m_eState = QOR_ASSET_MOUNT_FAILED;
        record->m_eError = QOR_ASSET_ERROR_NO_DOWNLOAD_PATH;
        QOR_LOG_INFO("",
                     L"CBaseResourcesManager::StartMountDownloadAssetPr. bMount == false path download asset - empty.");
        return false;
    }
    if (m_bEnabledDebugLogAssetsDownload)
    {
        QOR_LOG_INFO("", L"CBaseResourcesManager::StartMountDownloadAssetPr. bMount == true path download asset - %ls.",
                     path.c_str());
    }
    path = NormalizeResourcePath(path);
    // Another mounted record that downloads into the same folder already serves its root and packs.
    const bool shared = m_mapMountedDownloadFolders[path]++ > 0;
    if (!shared)
    {
        PushFolderResources(path.c_str(), kDownloadedPackMask);
    }
    std::vector<std::wstring> packs;
    if (!shared && qorcore::IsAbsolutePath(path.c_str()))
    {
        packs = ListPacks(*this, path);
        for (const std::wstring& pack : packs)
        {
            // The bare name is found through the folder root pushed just now, which is searched first.
            InsertResourcesPack(pack.c_str(), L"", kDownloadedPackMask, true);
        }
    }
    for (const std::wstring& pack : packs)
    {
        QOR_LOG_INFO("", L"CBaseResourcesManager::StartMountDownloadAssetPr. bMount == true insert pak - %ls.",
                     pack.c_str());
    }
    record->m_eState = QOR_ASSET_MOUNTED;
    record->m_eError = QOR_ASSET_ERROR_NONE;
    record->m_nProgress = 100;
    return true;
}

bool CBaseResourcesManager::UnMountDownloadAssetPr(const AssetInfoPtr& info)
{
    CDowloadableStoreAssetInfo* record = AsStoreRecord(info);
    if (record == nullptr || record->m_eState != QOR_ASSET_MOUNTED)
    {
        return false;
    }
    std::wstring path = GetStoreAssetDelivery()->GetFullPathToDownloadableAsset(record->m_sStoreAssetName);
    QOR_LOG_INFO("", L"CBaseResourcesManager::UnMountDownloadAssetPr. StoreAsset - %ls PathDownload - %ls",
                 record->m_sStoreAssetName.c_str(), path.c_str());
    if (path.empty())
    {
        QOR_LOG_INFO("",
                     L"CBaseResourcesManager::UnMountDownloadAssetPr. bMount == false path download asset - empty.");
        return false;
    }
    if (m_bEnabledDebugLogAssetsDownload)
    {
        QOR_LOG_INFO("", L"CBaseResourcesManager::UnMountDownloadAssetPr. bMount == true path download asset - %ls.",
                     path.c_str());
    }
    path = NormalizeResourcePath(path);
    // The folder's root and packs stay while another mounted record shares them.
    auto mounted = m_mapMountedDownloadFolders.find(path);
    const bool shared = mounted != m_mapMountedDownloadFolders.end() && --mounted->second > 0;
    if (mounted != m_mapMountedDownloadFolders.end() && mounted->second <= 0)
    {
        m_mapMountedDownloadFolders.erase(mounted);
    }
    std::vector<std::wstring> packs;
    if (!shared && qorcore::IsAbsolutePath(path.c_str()))
    {
        packs = ListPacks(*this, path);
        for (const std::wstring& pack : packs)
        {
            DeleteResourcesPack(pack.c_str(), L"", kDownloadedPackMask);
        }
    }
    if (!shared)
    {
        EraseFolderResources(path.c_str(), kDownloadedPackMask);
    }
    for (const std::wstring& pack : packs)
    {
        QOR_LOG_INFO("", L"CBaseResourcesManager::UnMountDownloadAssetPr. bMount == true insert pak - %ls.",
                     pack.c_str());
    }
    record->m_eState = QOR_ASSET_DOWNLOAD;
    record->m_eError = QOR_ASSET_ERROR_NONE;
    record->m_nProgress = 100;
    return true;
}

bool CBaseResourcesManager::ForEveryDownloadSubAsset(const std::wstring& asset, const wchar_t* operation,
                                                     bool (CBaseResourcesManager::*step)(const AssetInfoPtr&))
{
    if (asset.empty())
    {
        return false;
    }
    Guard guard(&m_assetMutex);
    auto found = m_mapDownloadableAssets.find(asset);
    if (found == m_mapDownloadableAssets.end())
    {
        QOR_LOG_ERROR("", L"%ls. Not exist Asset - %ls", operation, asset.c_str());
        return false;
    }
    bool all = !found->second.empty();
    for (const auto& sub : found->second)
    {
        QOR_LOG_INFO("", L"%ls. For SubAsset - %ls in Asset - %ls Beg.", operation, sub.first.c_str(), asset.c_str());
        if (!(this->*step)(sub.second))
        {
            all = false;
        }
    }
    return all;
}

bool CBaseResourcesManager::StartMountDownloadAsset(const std::wstring& asset, bool flag)
{
    return ForEveryDownloadSubAsset(asset, L"CBaseResourcesManager::StartMountDownloadAsset",
                                    &CBaseResourcesManager::StartMountDownloadAssetPr);
}

bool CBaseResourcesManager::UnMountDownloadAsset(const std::wstring& asset, bool flag)
{
    return ForEveryDownloadSubAsset(asset, L"CBaseResourcesManager::UnMountDownloadAsset",
                                    &CBaseResourcesManager::UnMountDownloadAssetPr);
}

// ---------------------------------------------------------------------------------------------------------------
// Starting and deleting

bool CBaseResourcesManager::StartDownloadAsset(const std::wstring& asset, bool deleteDataFirst)
{
    if (asset.empty())
    {
        return false;
    }
    Guard guard(&m_assetMutex);
    auto found = m_mapDownloadableAssets.find(asset);
    if (found == m_mapDownloadableAssets.end())
    {
        QOR_LOG_ERROR("", L"CBaseResourcesManager::DownloadAsset. Not exist Asset - %ls", asset.c_str());
        return false;
    }
    bool started = false;
    for (const auto& sub : found->second)
    {
        QOR_LOG_INFO("", L"CBaseResourcesManager::StartDownloadAsset. For SubAsset - %ls in Asset - %ls Beg.",
                     sub.first.c_str(), asset.c_str());
        if (deleteDataFirst)
        {
            DeleteLoadDataDownloadableAssetPr(sub.second);
        }
        if (StartDownloadAssetPr(sub.second))
        {
            started = true;
        }
    }
    return started;
}

bool CBaseResourcesManager::DeleteDownloadableAsset(const std::wstring& asset, const std::wstring& subAsset,
                                                    bool deleteData)
{
    if (asset.empty() || subAsset.empty())
    {
        return false;
    }
    Guard guard(&m_assetMutex);
    auto found = m_mapDownloadableAssets.find(asset);
    if (found == m_mapDownloadableAssets.end())
    {
        QOR_LOG_ERROR("", L"CBaseResourcesManager::DeleteDownloadableAsset. Not exist Asset - %ls", asset.c_str());
        return false;
    }
    auto sub = found->second.find(subAsset);
    if (sub == found->second.end())
    {
        QOR_LOG_ERROR("", L"CBaseResourcesManager::DeleteDownloadableAsset. Not exist subAsset - %ls in Asset - %ls",
                      subAsset.c_str(), asset.c_str());
        return false;
    }
    QOR_LOG_INFO("", L"CBaseResourcesManager::DeleteDownloadableAsset. SubAsset - %ls in Asset - %ls", subAsset.c_str(),
                 asset.c_str());
    const AssetInfoPtr record = sub->second;
    if (deleteData)
    {
        DeleteLoadDataDownloadableAssetPr(record);
    }
    m_listDownloadableAssets.remove(record);
    found->second.erase(sub);
    if (found->second.empty())
    {
        m_mapDownloadableAssets.erase(found);
    }
    return true;
}

bool CBaseResourcesManager::DeleteDownloadableAsset(const std::wstring& asset, bool deleteData)
{
    Guard guard(&m_assetMutex);
    auto found = m_mapDownloadableAssets.find(asset);
    if (asset.empty() || found == m_mapDownloadableAssets.end())
    {
        QOR_LOG_ERROR("", L"CBaseResourcesManager::DeleteDownloadableAsset. Not exist Asset - %ls", asset.c_str());
        return false;
    }
    for (const auto& sub : found->second)
    {
        QOR_LOG_INFO("", L"CBaseResourcesManager::DeleteDownloadableAsset. SubAsset - %ls in Asset - %ls",
                     sub.first.c_str(), asset.c_str());
        if (deleteData)
        {
            DeleteLoadDataDownloadableAssetPr(sub.second);
        }
        m_listDownloadableAssets.remove(sub.second);
    }
    m_mapDownloadableAssets.erase(found);
    QOR_LOG_INFO("", L"CBaseResourcesManager::DeleteDownloadableAsset. Del asset - %ls", asset.c_str());
    return true;
}

bool CBaseResourcesManager::DeleteDownloadDataAsset(const std::wstring& asset, const std::wstring& subAsset)
{
    if (asset.empty() || subAsset.empty())
    {
        return false;
    }
    Guard guard(&m_assetMutex);
    auto found = m_mapDownloadableAssets.find(asset);
    if (found == m_mapDownloadableAssets.end())
    {
        QOR_LOG_ERROR("", L"CBaseResourcesManager::DeleteDownloadDataAsset. Not exist Asset - %ls", asset.c_str());
        return false;
    }
    auto sub = found->second.find(subAsset);
    if (sub == found->second.end())
    {
        QOR_LOG_ERROR("", L"CBaseResourcesManager::DeleteDownloadDataAsset. Not exist subAsset - %ls in Asset - %ls",
                      subAsset.c_str(), asset.c_str());
        return false;
    }
    QOR_LOG_INFO("", L"CBaseResourcesManager::DeleteDownloadDataAsset. SubAsset - %ls in Asset - %ls", subAsset.c_str(),
                 asset.c_str());
    DeleteLoadDataDownloadableAssetPr(sub->second);
    return true;
}

bool CBaseResourcesManager::DeleteDownloadDataAsset(const std::wstring& asset)
{
    Guard guard(&m_assetMutex);
    auto found = m_mapDownloadableAssets.find(asset);
    if (asset.empty() || found == m_mapDownloadableAssets.end())
    {
        QOR_LOG_ERROR("", L"CBaseResourcesManager::DeleteDownloadDataAsset. Not exist Asset - %ls", asset.c_str());
        return false;
    }
    for (const auto& sub : found->second)
    {
        QOR_LOG_INFO("", L"CBaseResourcesManager::DeleteDownloadDataAsset. SubAsset - %ls in Asset - %ls",
                     sub.first.c_str(), asset.c_str());
        DeleteLoadDataDownloadableAssetPr(sub.second);
    }
    return true;
}

bool CBaseResourcesManager::DeleteDownloadDataAssetWithState(const std::wstring& asset, EDownloadableAssetState state)
{
    if (asset.empty())
    {
        return false;
    }
    Guard guard(&m_assetMutex);
    auto found = m_mapDownloadableAssets.find(asset);
    if (found == m_mapDownloadableAssets.end())
    {
        QOR_LOG_ERROR("", L"CBaseResourcesManager::DeleteDownloadDataAssetWithState. Not exist Asset - %ls",
                      asset.c_str());
        return false;
    }
    QOR_LOG_INFO("", L"CBaseResourcesManager::DeleteDownloadDataAssetWithState. Asset - %ls StateDel - %i.",
                 asset.c_str(), static_cast<int>(state));
    for (const auto& sub : found->second)
    {
        if (sub.second->m_eState == state)
        {
            DeleteLoadDataDownloadableAssetPr(sub.second);
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Debug switch and the worker

void CBaseResourcesManager::SetEnabledDebugLogAssetsDownload(bool enabled)
{
    Guard guard(&m_assetMutex);
    m_bEnabledDebugLogAssetsDownload = enabled;
    GetStoreAssetDelivery()->SetEnabledDebugLogAssetsDownload(enabled);
    CGlobalStoreAssetsEmulatorGetInstance2()->SetEnabledDebugLogAssetsDownload(enabled);
}

// Starting and stopping hold the loop mutex from start to end, so they never interleave with each other or with
// a pass; a worker waiting for the mutex meanwhile ends by itself (see AssetWorkLoop).
void CBaseResourcesManager::StartWorkLoopUpdateDownloadableAssets()
{
    QOR_LOG_INFO("", L"CBaseResourcesManager::StartWorkLoopUpdateDownloadableAssets. OK!");
    detail::Guard loop(g_AssetLoopMutex);
    if (g_AssetLoopThread == nullptr)
    {
        g_AssetLoopThread = new qorcore::CThread();
    }
    // A worker already running is stopped and joined before the new one starts.
    g_AssetLoopStop.store(true);
    g_AssetLoopThread->ReleaseThread();
    g_AssetLoopStop.store(false);
    g_AssetLoopManager.store(this);
    g_AssetLoopThread->StartThread(AssetWorkLoop, nullptr);
}

void CBaseResourcesManager::StopWorkLoopUpdateDownloadableAssets()
{
    detail::Guard loop(g_AssetLoopMutex);
    if (g_AssetLoopManager.load() == this)
    {
        g_AssetLoopManager.store(nullptr);
        // No pass runs on this manager any more: the worker ends at its next turn, and the thread object waits
        // for it.
        delete g_AssetLoopThread;
        g_AssetLoopThread = nullptr;
    }
}

namespace detail
{
qorcore::CMutex* AssetLoopMutex()
{
    return g_AssetLoopMutex;
}
} // namespace detail

} // namespace qorfile
