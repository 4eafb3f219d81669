#pragma once
// The store delivery service that downloads named packs onto the device, as the resources manager's downloadable
// assets drive it. This platform has no store: its own service is a stub that reports nothing. For development an
// emulator takes packs from a local source folder and delivers them into a download folder by copying them after
// an emulated delay; it is a developer setting, off by default. No network code exists here.
//
// The services have no lock of their own: the asset worker calls them while it holds the resources manager's
// asset mutex, and so do the game's asset operations; calls from anywhere else must hold it too.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/Timer.h"

namespace qorfile
{

namespace downloaded
{

// What the service says about a pack. Values other than the named ones occur and mean nothing to the engine.
enum AssetStatus : int32_t
{
    UNKNOWN = 0,
    DOWNLOADING = 2,
    COMPLETED = 4,
    FAILED = 5,
    WAITING_FOR_WIFI = 7,
    NOT_DOWNLOADED = 8,
};

struct AssetState
{
    int32_t bytesDownloaded = 0;
    int32_t totalBytes = 0;
};

// A signed code of the service; 0 when there is none.
using AssetError = int32_t;

} // namespace downloaded

// Whether a store asset name is a plain token: letters, digits, '-', '_' and '.', no ".." and nothing else. The
// name becomes part of the paths that are copied, mounted and deleted, so any other name is refused.
bool IsPlainStoreAssetName(const std::wstring& name);

class CStoreAssetDelivery
{
public:
    CStoreAssetDelivery() = default;
    CStoreAssetDelivery(const CStoreAssetDelivery&) = delete;
    CStoreAssetDelivery& operator=(const CStoreAssetDelivery&) = delete;

    virtual void StartDownloadAsset(const std::wstring& storeAssetName);
    // The folder holding the delivered packs; empty when there is none.
    virtual std::wstring GetFullPathToDownloadableAsset(const std::wstring& storeAssetName);
    virtual downloaded::AssetStatus GetDownloadableAssetStatus(const std::wstring& storeAssetName);
    virtual downloaded::AssetState GetDownloadableAssetState(const std::wstring& storeAssetName);
    virtual downloaded::AssetError GetDownloadableAssetError(const std::wstring& storeAssetName);
    virtual void RemoveDownloadableAssetFromDevice(const std::wstring& storeAssetName);
    virtual void SetEnabledDebugLogAssetsDownload(bool enabled);
    virtual ~CStoreAssetDelivery() = default;

    bool GetEnabledDebugLogAssetsDownload() const { return m_bEnabledDebugLog; }

protected:
    bool m_bEnabledDebugLog = false;
};

class CStoreAssetDeliveryEmulator : public CStoreAssetDelivery
{
public:
    struct SAssetEmulateInfo
    {
        int32_t m_nStatus = 0;
        int32_t m_nError = 0;
        uint32_t m_nTotalSize = 0;
        int32_t m_nDownloaded = 0;
        float m_fElapsed = 0.0f;
        qorcore::CTimerWinClassic m_timer;
    };

    CStoreAssetDeliveryEmulator() = default;

    void StartDownloadAsset(const std::wstring& storeAssetName) override;
    std::wstring GetFullPathToDownloadableAsset(const std::wstring& storeAssetName) override;
    downloaded::AssetStatus GetDownloadableAssetStatus(const std::wstring& storeAssetName) override;
    downloaded::AssetState GetDownloadableAssetState(const std::wstring& storeAssetName) override;
    downloaded::AssetError GetDownloadableAssetError(const std::wstring& storeAssetName) override;
    void RemoveDownloadableAssetFromDevice(const std::wstring& storeAssetName) override;

    // The folder that receives the packs. Forgets every record.
    virtual bool SetDownloadPath(const std::wstring& path);
    // The folder holding the packs to deliver. Forgets every record.
    virtual bool SetSourcePath(const std::wstring& path);
    virtual void SetEmulateTimeOneAssetDownload(float seconds);

protected:
    // The source pack, the asset folder and the delivered pack of a store asset.
    std::wstring SourcePack(const std::wstring& storeAssetName) const;
    std::wstring AssetFolder(const std::wstring& storeAssetName) const;
    std::wstring DownloadedPack(const std::wstring& storeAssetName) const;
    // A non-empty name that is not a plain token is reported and then treated as no name at all.
    bool UsableName(const std::wstring& storeAssetName, const wchar_t* operation) const;
    SAssetEmulateInfo* FindRecord(const std::wstring& storeAssetName);

    float m_fEmulateTime = 10.0f;
    std::wstring m_sSourcePath;
    std::wstring m_sDownloadPath;
    std::map<std::wstring, std::shared_ptr<SAssetEmulateInfo>> m_mapAssets;
};

enum HTTPDownloaderError : int32_t
{
    HTTP_DOWNLOADER_ERROR_NONE = 0,
};

enum HTTPDownloaderState : int32_t
{
    HTTP_DOWNLOADER_STATE_NONE = 0,
};

// Downloading single files over HTTP: the interface only; nothing here transfers anything.
class CBaseHTTPDownloader
{
public:
    CBaseHTTPDownloader() = default;
    CBaseHTTPDownloader(const CBaseHTTPDownloader&) = delete;
    CBaseHTTPDownloader& operator=(const CBaseHTTPDownloader&) = delete;

    virtual ~CBaseHTTPDownloader() = default;
    virtual void DownloadFile(const std::wstring& url, const std::wstring& fileName) {}
    virtual HTTPDownloaderError GetError() { return HTTP_DOWNLOADER_ERROR_NONE; }
    virtual HTTPDownloaderState GetState() { return HTTP_DOWNLOADER_STATE_NONE; }
    virtual int GetProgress() { return 0; }
    virtual int GetHttpErrorCode() { return 0; }
    virtual bool SetDownloadDir(const std::wstring& path) { return false; }
    // Fills a caller's buffer with the name of the file being downloaded; returns the characters written.
    virtual unsigned GetTempDownloadFile(wchar_t* buffer, unsigned size) { return 0; }
    virtual void StopDownload() {}
};

class CBaseHTTPDownloaderEmulator : public CBaseHTTPDownloader
{
public:
    HTTPDownloaderError GetError() override { return m_eError; }
    HTTPDownloaderState GetState() override { return m_eState; }
    int GetProgress() override { return m_nProgress; }
    // The folder is not kept.
    bool SetDownloadDir(const std::wstring& path) override { return true; }
    void StopDownload() override;

protected:
    virtual void EmulateTimeOneAssetDownload() {}
    virtual void SetEmulateTimeOnePackageDownload(float seconds) {}
    virtual void Update(float seconds) {}

    std::wstring m_sUrl;
    std::wstring m_sFileName;
    std::wstring m_sDownloadDir;
    HTTPDownloaderError m_eError = HTTP_DOWNLOADER_ERROR_NONE;
    HTTPDownloaderState m_eState = HTTP_DOWNLOADER_STATE_NONE;
    int32_t m_nProgress = 0;
    int32_t m_nValue = 0;
    qorcore::CTimerWinClassic m_timer;
};

// The emulation switch, off when the library loads.
void SetEnabledStoreAssetsEmulator(bool enabled);
bool GetEnabledStoreAssetsEmulator();

// While the switch is on, the emulator; otherwise the platform's own service. Made on first use.
CStoreAssetDelivery* CGlobalStoreAssetsGetInstance();
CStoreAssetDelivery* CGlobalStoreAssetsGetInstance2();
// Destroys the platform's own service.
void GlobalStoreAssetsDestroy();

CStoreAssetDeliveryEmulator* CGlobalStoreAssetsEmulatorGetInstance();
CStoreAssetDeliveryEmulator* CGlobalStoreAssetsEmulatorGetInstance2();
void GlobalStoreAssetsEmulatorDestroy();

CBaseHTTPDownloader* CGlobalHTTPDownloaderGetInstance();
CBaseHTTPDownloader* CGlobalHTTPDownloaderGetInstance2();
void GlobalHTTPDownloaderDestroy();

CBaseHTTPDownloaderEmulator* CGlobalHTTPDownloaderEmulatorGetInstance();
CBaseHTTPDownloaderEmulator* CGlobalHTTPDownloaderEmulatorGetInstance2();
void GlobalHTTPDownloaderEmulatorDestroy();

} // namespace qorfile
