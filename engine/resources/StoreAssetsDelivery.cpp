#include "resources/StoreAssetsDelivery.h"

#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <mutex>

#include "core/DebugLog.h"
#include "files/BaseGlobalFilesManager.h"
#include "files/OsPath.h"
#include "resources/ResourceFileUtils.h"
#include "resources/ResourcesManagerCommon.h"

namespace qorfile
{

bool IsPlainStoreAssetName(const std::wstring& name)
{
    if (name.empty() || name == L"." || name.find(L"..") != std::wstring::npos)
    {
        return false;
    }
    for (wchar_t c : name)
    {
        bool plain = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'-' ||
                     c == L'_' || c == L'.';
        if (!plain)
        {
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// The platform's own service: there is no store here.

void CStoreAssetDelivery::StartDownloadAsset(const std::wstring& storeAssetName)
{
    QOR_LOG_ERROR("", L"StartDownloadAsset should be overloaded for particular platform!");
}

std::wstring CStoreAssetDelivery::GetFullPathToDownloadableAsset(const std::wstring& storeAssetName)
{
    return std::wstring();
}

downloaded::AssetStatus CStoreAssetDelivery::GetDownloadableAssetStatus(const std::wstring& storeAssetName)
{
    QOR_LOG_INFO("", L"CStoreAssetDelivery::GetDownloadableAssetStatus. Beg store asset - %ls.",
                 storeAssetName.c_str());
    return downloaded::UNKNOWN;
}

downloaded::AssetState CStoreAssetDelivery::GetDownloadableAssetState(const std::wstring& storeAssetName)
{
    return downloaded::AssetState{};
}

downloaded::AssetError CStoreAssetDelivery::GetDownloadableAssetError(const std::wstring& storeAssetName)
{
    return 0;
}

void CStoreAssetDelivery::RemoveDownloadableAssetFromDevice(const std::wstring& storeAssetName)
{
    QOR_LOG_ERROR("", L"RemoveDownloadableAssetFromDevice should be overloaded for particular platform!");
}

void CStoreAssetDelivery::SetEnabledDebugLogAssetsDownload(bool enabled)
{
    m_bEnabledDebugLog = enabled;
}

// ---------------------------------------------------------------------------------------------------------------
// The emulator

namespace
{
constexpr int32_t kErrorNoSourcePack = -4;

// The size of a file opened for reading through the files manager; 0 when it cannot be opened.
uint32_t FileSize(const std::wstring& path)
{
    CBaseGlobalFilesManager* files = CGlobalFilesManagerGetInstance();
    std::shared_ptr<CBaseFile> file = files->Open(path.c_str(), FILE_OPEN_READ, RESOURCE_TYPE_ALL);
    if (!file)
    {
        return 0;
    }
    uint32_t size = file->Size();
    files->Close(file, false);
    return size;
}
} // namespace

std::wstring CStoreAssetDeliveryEmulator::SourcePack(const std::wstring& storeAssetName) const
{
    return detail::Join(m_sSourcePath, storeAssetName) + L".pak";
}

std::wstring CStoreAssetDeliveryEmulator::AssetFolder(const std::wstring& storeAssetName) const
{
    return detail::Join(m_sDownloadPath, storeAssetName);
}

std::wstring CStoreAssetDeliveryEmulator::DownloadedPack(const std::wstring& storeAssetName) const
{
    return detail::Join(AssetFolder(storeAssetName), storeAssetName) + L".pak";
}

bool CStoreAssetDeliveryEmulator::UsableName(const std::wstring& storeAssetName, const wchar_t* operation) const
{
    if (storeAssetName.empty())
    {
        return false;
    }
    if (!IsPlainStoreAssetName(storeAssetName))
    {
        QOR_LOG_ERROR("", L"CStoreAssetDeliveryEmulator::%ls. Store asset name refused - %ls", operation,
                      storeAssetName.c_str());
        return false;
    }
    return true;
}

CStoreAssetDeliveryEmulator::SAssetEmulateInfo*
CStoreAssetDeliveryEmulator::FindRecord(const std::wstring& storeAssetName)
{
    auto it = m_mapAssets.find(storeAssetName);
    return it == m_mapAssets.end() ? nullptr : it->second.get();
}

downloaded::AssetStatus CStoreAssetDeliveryEmulator::GetDownloadableAssetStatus(const std::wstring& storeAssetName)
{
    if (!UsableName(storeAssetName, L"GetDownloadableAssetStatus") || m_sDownloadPath.empty() || m_sSourcePath.empty())
    {
        return downloaded::FAILED;
    }
    std::shared_ptr<SAssetEmulateInfo>& slot = m_mapAssets[storeAssetName];
    if (!slot)
    {
        slot = std::make_shared<SAssetEmulateInfo>();
    }
    SAssetEmulateInfo& record = *slot;

    if (record.m_nStatus == downloaded::UNKNOWN ||
        (record.m_nStatus == downloaded::FAILED && record.m_nError == kErrorNoSourcePack))
    {
        const std::wstring source = SourcePack(storeAssetName);
        if (ResourceExists(source))
        {
            record.m_nStatus = downloaded::NOT_DOWNLOADED;
            record.m_nError = 0;
            record.m_nDownloaded = 0;
            record.m_fElapsed = 0.0f;
            record.m_nTotalSize = FileSize(source);
            record.m_timer.ZeroTimer();
            if (ResourceExists(DownloadedPack(storeAssetName)))
            {
                record.m_nStatus = downloaded::COMPLETED;
                record.m_nError = 0;
            }
        }
        else
        {
            record.m_nStatus = downloaded::FAILED;
            record.m_nError = kErrorNoSourcePack;
            record.m_nTotalSize = 0;
            record.m_nDownloaded = 0;
            record.m_fElapsed = 0.0f;
            record.m_timer.ZeroTimer();
        }
        return static_cast<downloaded::AssetStatus>(record.m_nStatus);
    }

    if (record.m_nStatus == downloaded::DOWNLOADING)
    {
        record.m_fElapsed += static_cast<float>(record.m_timer.GetElapsedTime());
        if (record.m_fElapsed >= m_fEmulateTime)
        {
            record.m_nStatus = downloaded::COMPLETED;
            record.m_nError = 0;
            record.m_nDownloaded = static_cast<int32_t>(record.m_nTotalSize);
            const std::wstring target = DownloadedPack(storeAssetName);
            CreateFolderPath(AssetFolder(storeAssetName));
            // The status stays completed whatever the copy gives: the mount then finds no pack.
            CopyDiskFile(SourcePack(storeAssetName).c_str(), target.c_str());
        }
        else if (m_fEmulateTime > 0.0f)
        {
            float part = record.m_fElapsed / m_fEmulateTime * static_cast<float>(record.m_nTotalSize);
            // A pack beyond 2 GiB would not fit the signed count.
            record.m_nDownloaded = part >= 2147483520.0f ? INT32_MAX : static_cast<int32_t>(part);
        }
    }
    return static_cast<downloaded::AssetStatus>(record.m_nStatus);
}

void CStoreAssetDeliveryEmulator::StartDownloadAsset(const std::wstring& storeAssetName)
{
    GetDownloadableAssetStatus(storeAssetName);
    SAssetEmulateInfo* record = FindRecord(storeAssetName);
    if (record == nullptr)
    {
        return;
    }
    if (record->m_nStatus == downloaded::FAILED || record->m_nStatus == downloaded::WAITING_FOR_WIFI ||
        record->m_nStatus == downloaded::NOT_DOWNLOADED)
    {
        record->m_nStatus = downloaded::DOWNLOADING;
        record->m_nError = 0;
        record->m_nDownloaded = 0;
        record->m_fElapsed = 0.0f;
        record->m_timer.ZeroTimer();
    }
}

std::wstring CStoreAssetDeliveryEmulator::GetFullPathToDownloadableAsset(const std::wstring& storeAssetName)
{
    if (!UsableName(storeAssetName, L"GetFullPathToDownloadableAsset") || m_sDownloadPath.empty())
    {
        return std::wstring();
    }
    SAssetEmulateInfo* record = FindRecord(storeAssetName);
    if (record == nullptr || record->m_nStatus != downloaded::COMPLETED ||
        !ResourceExists(DownloadedPack(storeAssetName)))
    {
        return std::wstring();
    }
    return AssetFolder(storeAssetName);
}

downloaded::AssetState CStoreAssetDeliveryEmulator::GetDownloadableAssetState(const std::wstring& storeAssetName)
{
    downloaded::AssetState state;
    SAssetEmulateInfo* record = storeAssetName.empty() ? nullptr : FindRecord(storeAssetName);
    if (record != nullptr)
    {
        state.bytesDownloaded = record->m_nDownloaded;
        state.totalBytes = static_cast<int32_t>(record->m_nTotalSize);
    }
    return state;
}

downloaded::AssetError CStoreAssetDeliveryEmulator::GetDownloadableAssetError(const std::wstring& storeAssetName)
{
    SAssetEmulateInfo* record = FindRecord(storeAssetName);
    if (record != nullptr && record->m_nStatus == downloaded::FAILED)
    {
        return record->m_nError;
    }
    return 0;
}

void CStoreAssetDeliveryEmulator::RemoveDownloadableAssetFromDevice(const std::wstring& storeAssetName)
{
    if (!UsableName(storeAssetName, L"RemoveDownloadableAssetFromDevice") || m_sDownloadPath.empty())
    {
        return;
    }
    DeleteResourceFile(DownloadedPack(storeAssetName));
    // rmdir removes only an empty folder: one that still holds files stays.
    rmdir(ToOsPath(AssetFolder(storeAssetName)).c_str());
    SAssetEmulateInfo* record = FindRecord(storeAssetName);
    if (record != nullptr)
    {
        record->m_nStatus = downloaded::UNKNOWN;
        record->m_nError = kErrorNoSourcePack;
        record->m_nTotalSize = 0;
        record->m_nDownloaded = 0;
        record->m_fElapsed = 0.0f;
        record->m_timer.ZeroTimer();
        GetDownloadableAssetStatus(storeAssetName);
    }
}

bool CStoreAssetDeliveryEmulator::SetDownloadPath(const std::wstring& path)
{
    m_sDownloadPath = path;
    m_mapAssets.clear();
    return true;
}

bool CStoreAssetDeliveryEmulator::SetSourcePath(const std::wstring& path)
{
    m_sSourcePath = path;
    m_mapAssets.clear();
    return true;
}

void CStoreAssetDeliveryEmulator::SetEmulateTimeOneAssetDownload(float seconds)
{
    m_fEmulateTime = seconds;
}

// ---------------------------------------------------------------------------------------------------------------
// HTTP downloader emulator

void CBaseHTTPDownloaderEmulator::StopDownload()
{
    m_sUrl.clear();
    m_sFileName.clear();
    m_eError = HTTP_DOWNLOADER_ERROR_NONE;
    m_eState = HTTP_DOWNLOADER_STATE_NONE;
    m_nProgress = 0;
    m_nValue = 0;
}

// ---------------------------------------------------------------------------------------------------------------
// Singletons. The asset worker reaches the delivery service from its own thread, so making and destroying the
// objects is serialised; using them is guarded by the resources manager's asset mutex.

namespace
{
std::atomic<bool> g_EmulatorEnabled{false};
std::mutex g_SingletonMutex;
CStoreAssetDelivery* g_StoreAssets = nullptr;
CStoreAssetDeliveryEmulator* g_StoreAssetsEmulator = nullptr;
CBaseHTTPDownloader* g_HTTPDownloader = nullptr;
CBaseHTTPDownloaderEmulator* g_HTTPDownloaderEmulator = nullptr;

template <typename T> T* GetOrMake(T*& slot)
{
    std::lock_guard<std::mutex> guard(g_SingletonMutex);
    if (slot == nullptr)
    {
        slot = new T();
    }
    return slot;
}

template <typename T> void Destroy(T*& slot)
{
    T* object = nullptr;
    {
        std::lock_guard<std::mutex> guard(g_SingletonMutex);
        object = slot;
        slot = nullptr;
    }
    delete object;
}
} // namespace

void SetEnabledStoreAssetsEmulator(bool enabled)
{
    g_EmulatorEnabled.store(enabled);
}

bool GetEnabledStoreAssetsEmulator()
{
    return g_EmulatorEnabled.load();
}

CStoreAssetDelivery* CGlobalStoreAssetsGetInstance()
{
    if (g_EmulatorEnabled.load())
    {
        return CGlobalStoreAssetsEmulatorGetInstance();
    }
    return GetOrMake(g_StoreAssets);
}

CStoreAssetDelivery* CGlobalStoreAssetsGetInstance2()
{
    return CGlobalStoreAssetsGetInstance();
}

void GlobalStoreAssetsDestroy()
{
    Destroy(g_StoreAssets);
}

CStoreAssetDeliveryEmulator* CGlobalStoreAssetsEmulatorGetInstance()
{
    return GetOrMake(g_StoreAssetsEmulator);
}

CStoreAssetDeliveryEmulator* CGlobalStoreAssetsEmulatorGetInstance2()
{
    return CGlobalStoreAssetsEmulatorGetInstance();
}

void GlobalStoreAssetsEmulatorDestroy()
{
    Destroy(g_StoreAssetsEmulator);
}

CBaseHTTPDownloader* CGlobalHTTPDownloaderGetInstance()
{
    return GetOrMake(g_HTTPDownloader);
}

CBaseHTTPDownloader* CGlobalHTTPDownloaderGetInstance2()
{
    return CGlobalHTTPDownloaderGetInstance();
}

void GlobalHTTPDownloaderDestroy()
{
    Destroy(g_HTTPDownloader);
}

CBaseHTTPDownloaderEmulator* CGlobalHTTPDownloaderEmulatorGetInstance()
{
    return GetOrMake(g_HTTPDownloaderEmulator);
}

CBaseHTTPDownloaderEmulator* CGlobalHTTPDownloaderEmulatorGetInstance2()
{
    return CGlobalHTTPDownloaderEmulatorGetInstance();
}

void GlobalHTTPDownloaderEmulatorDestroy()
{
    Destroy(g_HTTPDownloaderEmulator);
}

} // namespace qorfile
