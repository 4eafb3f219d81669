#pragma once
// Records of downloadable assets: one record per sub-asset, that is per pack that a store delivery service knows
// by a store asset name. The resources manager keeps them and moves them through their states.

#include <cstdint>
#include <string>

namespace qorfile
{

enum EDownloadableAssetState : int32_t
{
    // Registered; the delivery service has not given a status yet.
    QOR_ASSET_WAIT_INIT = 0,
    // The download failed or waits (the error tells which).
    QOR_ASSET_DOWNLOAD_FAILED = 1,
    QOR_ASSET_NOT_DOWNLOADED = 2,
    QOR_ASSET_DOWNLOAD_PROCESSING = 3,
    // Downloaded, not mounted.
    QOR_ASSET_DOWNLOAD = 4,
    // A mount found no download path.
    QOR_ASSET_MOUNT_FAILED = 5,
    QOR_ASSET_MOUNTED = 7,
};

enum EDownloadAssetError : int32_t
{
    // The service reported -10.
    QOR_ASSET_ERROR_SERVICE_M10 = 1,
    // The service reported -6.
    QOR_ASSET_ERROR_SERVICE_M6 = 2,
    // Set while a download is being started, and when the service reports -4 (it has no such pack).
    QOR_ASSET_ERROR_UNAVAILABLE = 3,
    QOR_ASSET_ERROR_WAITING_FOR_WIFI = 4,
    // The service reported -7.
    QOR_ASSET_ERROR_SERVICE_M7 = 5,
    // A mount found no download path.
    QOR_ASSET_ERROR_NO_DOWNLOAD_PATH = 6,
    QOR_ASSET_ERROR_NONE = 7,
};

// Record kinds: only store records are driven; every operation leaves a record of another kind alone.
constexpr int32_t QOR_ASSET_KIND_STORE = 0;
constexpr int32_t QOR_ASSET_KIND_BASE = 2;

class CBaseDownloadableAssetInfo
{
public:
    CBaseDownloadableAssetInfo() = default;
    virtual ~CBaseDownloadableAssetInfo() = default;

    int32_t m_nKind = QOR_ASSET_KIND_BASE;
    EDownloadableAssetState m_eState = QOR_ASSET_WAIT_INIT;
    EDownloadAssetError m_eError = QOR_ASSET_ERROR_NONE;
    // Download progress in percent, 0 to 100.
    int32_t m_nProgress = 0;
    // Total size in bytes as the delivery service reports it.
    uint32_t m_nSize = 0;
    // Start the download by itself whenever the record is found not downloaded.
    bool m_bAutoDownload = false;
    // The downloaded data was deleted: the automatic download stays off.
    bool m_bRemovedByUser = false;
};

class CDowloadableStoreAssetInfo : public CBaseDownloadableAssetInfo
{
public:
    CDowloadableStoreAssetInfo(const std::wstring& storeAssetName, bool autoDownload)
        : m_sStoreAssetName(storeAssetName)
    {
        m_nKind = QOR_ASSET_KIND_STORE;
        m_bAutoDownload = autoDownload;
    }

    // The name under which the delivery service knows the pack.
    std::wstring m_sStoreAssetName;
};

} // namespace qorfile
