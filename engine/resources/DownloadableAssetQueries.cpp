// Downloadable assets of the resources manager: the answers about assets and sub-assets, and the markers that
// name lists of assets so that several can be started, mounted or asked about at once.
#include <algorithm>
#include <functional>

#include "resources/BaseResourcesManager.h"
#include "resources/ResourcesManagerCommon.h"

namespace qorfile
{

using detail::Guard;

EDownloadableAssetState CBaseResourcesManager::GetDownloadableAssetState(const std::wstring& asset)
{
    if (asset.empty())
    {
        return QOR_ASSET_DOWNLOAD_FAILED;
    }
    Guard guard(&m_assetMutex);
    auto found = m_mapDownloadableAssets.find(asset);
    if (found == m_mapDownloadableAssets.end())
    {
        return QOR_ASSET_DOWNLOAD_FAILED;
    }
    EDownloadableAssetState state = QOR_ASSET_MOUNTED;
    for (const auto& sub : found->second)
    {
        state = std::min(state, sub.second->m_eState);
    }
    return state;
}

EDownloadableAssetState CBaseResourcesManager::GetDownloadableAssetState(const std::wstring& asset,
                                                                         const std::wstring& subAsset)
{
    if (asset.empty() || subAsset.empty())
    {
        return QOR_ASSET_DOWNLOAD_FAILED;
    }
    Guard guard(&m_assetMutex);
    auto found = m_mapDownloadableAssets.find(asset);
    if (found == m_mapDownloadableAssets.end())
    {
        return QOR_ASSET_DOWNLOAD_FAILED;
    }
    auto sub = found->second.find(subAsset);
    return sub == found->second.end() ? QOR_ASSET_DOWNLOAD_FAILED : sub->second->m_eState;
}

namespace
{
bool ReportsError(const CBaseDownloadableAssetInfo& record)
{
    return record.m_eState == QOR_ASSET_DOWNLOAD_FAILED || record.m_eState == QOR_ASSET_MOUNT_FAILED;
}
} // namespace

EDownloadAssetError CBaseResourcesManager::GetDownloadAssetError(const std::wstring& asset)
{
    if (asset.empty())
    {
        return QOR_ASSET_ERROR_NONE;
    }
    Guard guard(&m_assetMutex);
    auto found = m_mapDownloadableAssets.find(asset);
    if (found == m_mapDownloadableAssets.end())
    {
        return QOR_ASSET_ERROR_NONE;
    }
    for (const auto& sub : found->second)
    {
        if (ReportsError(*sub.second))
        {
            return sub.second->m_eError;
        }
    }
    return QOR_ASSET_ERROR_NONE;
}

EDownloadAssetError CBaseResourcesManager::GetDownloadAssetError(const std::wstring& asset,
                                                                 const std::wstring& subAsset)
{
    if (asset.empty() || subAsset.empty())
    {
        return QOR_ASSET_ERROR_NONE;
    }
    Guard guard(&m_assetMutex);
    auto found = m_mapDownloadableAssets.find(asset);
    if (found == m_mapDownloadableAssets.end())
    {
        return QOR_ASSET_ERROR_NONE;
    }
    auto sub = found->second.find(subAsset);
    if (sub == found->second.end() || !ReportsError(*sub->second))
    {
        return QOR_ASSET_ERROR_NONE;
    }
    return sub->second->m_eError;
}

int CBaseResourcesManager::GetDownloadAssetProgress(const std::wstring& asset)
{
    if (asset.empty())
    {
        return 0;
    }
    Guard guard(&m_assetMutex);
    auto found = m_mapDownloadableAssets.find(asset);
    if (found == m_mapDownloadableAssets.end() || found->second.empty())
    {
        return 0;
    }
    int64_t sum = 0;
    for (const auto& sub : found->second)
    {
        sum += sub.second->m_nProgress;
    }
    return static_cast<int>(sum / static_cast<int64_t>(found->second.size()));
}

int CBaseResourcesManager::GetDownloadAssetProgress(const std::wstring& asset, const std::wstring& subAsset)
{
    if (asset.empty() || subAsset.empty())
    {
        return 0;
    }
    Guard guard(&m_assetMutex);
    auto found = m_mapDownloadableAssets.find(asset);
    if (found == m_mapDownloadableAssets.end())
    {
        return 0;
    }
    auto sub = found->second.find(subAsset);
    return sub == found->second.end() ? 0 : sub->second->m_nProgress;
}

uint64_t CBaseResourcesManager::GetDownloadableAssetSize(const std::wstring& asset)
{
    if (asset.empty())
    {
        return 0;
    }
    Guard guard(&m_assetMutex);
    auto found = m_mapDownloadableAssets.find(asset);
    if (found == m_mapDownloadableAssets.end())
    {
        return 0;
    }
    uint64_t size = 0;
    for (const auto& sub : found->second)
    {
        size += sub.second->m_nSize;
    }
    return size;
}

uint32_t CBaseResourcesManager::GetDownloadableAssetSize(const std::wstring& asset, const std::wstring& subAsset)
{
    if (asset.empty() || subAsset.empty())
    {
        return 0;
    }
    Guard guard(&m_assetMutex);
    auto found = m_mapDownloadableAssets.find(asset);
    if (found == m_mapDownloadableAssets.end())
    {
        return 0;
    }
    auto sub = found->second.find(subAsset);
    return sub == found->second.end() ? 0 : sub->second->m_nSize;
}

// ---------------------------------------------------------------------------------------------------------------
// Markers. They call the locked operations; the asset mutex they take as well keeps the marker table consistent
// with the asset table should they ever be called beside the worker.

void CBaseResourcesManager::AddMarkerDownloadableAsset(const std::wstring& marker, const std::wstring& asset)
{
    if (marker.empty() || asset.empty())
    {
        return;
    }
    Guard guard(&m_assetMutex);
    std::vector<std::wstring>& assets = m_mapMarkersDownloadableAssets[marker];
    if (std::find(assets.begin(), assets.end(), asset) == assets.end())
    {
        assets.push_back(asset);
    }
}

void CBaseResourcesManager::DelMarkerDownloadableAsset(const std::wstring& marker, const std::wstring& asset)
{
    if (marker.empty() || asset.empty())
    {
        return;
    }
    Guard guard(&m_assetMutex);
    auto found = m_mapMarkersDownloadableAssets.find(marker);
    if (found == m_mapMarkersDownloadableAssets.end())
    {
        return;
    }
    auto name = std::find(found->second.begin(), found->second.end(), asset);
    if (name != found->second.end())
    {
        found->second.erase(name);
    }
}

void CBaseResourcesManager::DelMarkerDownloadableAsset(const std::wstring& marker)
{
    if (marker.empty())
    {
        return;
    }
    Guard guard(&m_assetMutex);
    m_mapMarkersDownloadableAssets.erase(marker);
}

std::vector<std::wstring> CBaseResourcesManager::GetListDownloadableAssetsForMarker(const std::wstring& marker)
{
    std::vector<std::wstring> result;
    if (marker.empty())
    {
        return result;
    }
    Guard guard(&m_assetMutex);
    auto found = m_mapMarkersDownloadableAssets.find(marker);
    if (m_mapDownloadableAssets.empty() || found == m_mapMarkersDownloadableAssets.end())
    {
        return result;
    }
    for (const std::wstring& asset : found->second)
    {
        if (m_mapDownloadableAssets.count(asset) != 0)
        {
            result.push_back(asset);
        }
    }
    return result;
}

std::vector<std::wstring>
CBaseResourcesManager::GetListDownloadableAssetsForListMarkers(const std::vector<std::wstring>& markers)
{
    std::vector<std::wstring> result;
    Guard guard(&m_assetMutex);
    for (const std::wstring& marker : markers)
    {
        std::vector<std::wstring> assets = GetListDownloadableAssetsForMarker(marker);
        result.insert(result.end(), assets.begin(), assets.end());
    }
    return result;
}

EDownloadableAssetState CBaseResourcesManager::GetDownloadableAssetsStateForMarker(const std::wstring& marker)
{
    if (marker.empty())
    {
        return QOR_ASSET_DOWNLOAD_FAILED;
    }
    Guard guard(&m_assetMutex);
    auto found = m_mapMarkersDownloadableAssets.find(marker);
    if (m_mapDownloadableAssets.empty() || found == m_mapMarkersDownloadableAssets.end() || found->second.empty())
    {
        return QOR_ASSET_DOWNLOAD_FAILED;
    }
    EDownloadableAssetState state = QOR_ASSET_MOUNTED;
    for (const std::wstring& asset : found->second)
    {
        state = std::min(state, GetDownloadableAssetState(asset));
    }
    return state;
}

EDownloadableAssetState
CBaseResourcesManager::GetDownloadableAssetsStateForListMarkers(const std::vector<std::wstring>& markers)
{
    Guard guard(&m_assetMutex);
    if (markers.empty() || m_mapDownloadableAssets.empty())
    {
        return QOR_ASSET_DOWNLOAD_FAILED;
    }
    EDownloadableAssetState state = QOR_ASSET_MOUNTED;
    bool visited = false;
    for (const std::wstring& marker : markers)
    {
        auto found = m_mapMarkersDownloadableAssets.find(marker);
        if (found == m_mapMarkersDownloadableAssets.end())
        {
            continue;
        }
        for (const std::wstring& asset : found->second)
        {
            visited = true;
            state = std::min(state, GetDownloadableAssetState(asset));
        }
    }
    return visited ? state : QOR_ASSET_DOWNLOAD_FAILED;
}

bool CBaseResourcesManager::ForEveryMarkedAsset(const std::vector<std::wstring>& markers,
                                                const std::function<bool(const std::wstring&)>& step)
{
    Guard guard(&m_assetMutex);
    if (markers.empty() || m_mapDownloadableAssets.empty())
    {
        return false;
    }
    bool all = true;
    for (const std::wstring& marker : markers)
    {
        auto found = m_mapMarkersDownloadableAssets.find(marker);
        if (found == m_mapMarkersDownloadableAssets.end())
        {
            continue;
        }
        // A copy: the steps must not see the marker's list change under them.
        const std::vector<std::wstring> assets = found->second;
        for (const std::wstring& asset : assets)
        {
            if (!step(asset))
            {
                all = false;
            }
        }
    }
    return all;
}

bool CBaseResourcesManager::StartDownloadAssetsForMarker(const std::wstring& marker, bool deleteDataFirst)
{
    return !marker.empty() && StartDownloadAssetsForListMarkers({marker}, deleteDataFirst);
}

bool CBaseResourcesManager::StartDownloadAssetsForListMarkers(const std::vector<std::wstring>& markers,
                                                              bool deleteDataFirst)
{
    return ForEveryMarkedAsset(markers,
                               [&](const std::wstring& asset) { return StartDownloadAsset(asset, deleteDataFirst); });
}

bool CBaseResourcesManager::StartMountDownloadAssetsForMarker(const std::wstring& marker, bool flag)
{
    return !marker.empty() && StartMountDownloadAssetsForListMarkers({marker}, flag);
}

bool CBaseResourcesManager::StartMountDownloadAssetsForListMarkers(const std::vector<std::wstring>& markers, bool flag)
{
    return ForEveryMarkedAsset(markers,
                               [&](const std::wstring& asset) { return StartMountDownloadAsset(asset, flag); });
}

} // namespace qorfile
