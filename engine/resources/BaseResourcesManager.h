#pragma once
// The engine's single authority for turning a resource name, as data and code write it, into one file or folder:
// a file below one of several data folders, a member of a zip pack mounted as a root, or a localised copy of a
// file in a language folder.
//
// Names are normalised ('/' becomes '\') and compared exactly; the file system's letter case is bridged at the
// operating-system boundary (files/OsPath.h) and by the pack index's own case folding.

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Mutex.h"
#include "files/PackFileInfo.h"
#include "resources/DownloadableAssetInfo.h"
#include "resources/FileListObj.h"
#include "resources/FolderListingCache.h"

namespace qorfile
{

class CZipFS;
struct CZipFileInfo;
class CStoreAssetDelivery;

// Resource type bits.
constexpr uint32_t RESOURCE_TEXTURE = 0x2;
constexpr uint32_t RESOURCE_MODEL = 0x4;
constexpr uint32_t RESOURCE_SOUND = 0x8;
constexpr uint32_t RESOURCE_VIDEO = 0x10;
constexpr uint32_t RESOURCE_ANIM = 0x20;
constexpr uint32_t RESOURCE_SHADERS = 0x40;
constexpr uint32_t RESOURCE_ALL = 0x0FFFFFFF;

// One root: a folder, or a mounted pack (then the folder path is empty and the pack index is set).
struct SFolderOrZipResource
{
    bool m_findLocalized = true;
    bool m_findFoldersLocalized = true;
    std::wstring m_folderPath;
    std::shared_ptr<CZipFS> m_zip;

    bool IsPack() const { return static_cast<bool>(m_zip); }
};

// The result of one lookup, kept in the request cache.
struct STempRequestResource
{
    std::wstring m_name;
    std::wstring m_fullPath;
    std::shared_ptr<SFolderOrZipResource> m_root;
    std::shared_ptr<CZipFileInfo> m_member;
    uint32_t m_mask = 0;
    bool m_folder = false;
    int32_t m_localized = -1;
};

class CBaseResourcesManager
{
public:
    struct SLocalizedResource
    {
        std::wstring m_base;
        std::wstring m_subPath;
        std::wstring m_fileName;
        std::wstring m_fullPath;
        std::shared_ptr<SFolderOrZipResource> m_root;
        std::shared_ptr<CZipFileInfo> m_member;
        bool m_rebuild = true;
    };

    struct SLocalizedFolderResources
    {
        std::wstring m_name;
        bool m_rebuild = true;
        std::list<std::wstring> m_paths;
    };

    struct SFolderOrZipResourceAndSubFolder
    {
        int32_t m_stamp = -1;
        std::shared_ptr<SFolderOrZipResource> m_root;
        std::shared_ptr<std::wstring> m_subFolder;
    };

    // A handle is the address of one of these records.
    struct SResourceInfo
    {
        std::wstring m_fullPath;
        std::wstring m_localPath;
        std::shared_ptr<SFolderOrZipResource> m_root;
        std::shared_ptr<CZipFileInfo> m_member;
        uint32_t m_mask = 0;
        int32_t m_localized = -1;
        bool m_stale = false;
        bool m_folder = false;
    };

    // What a list handle points to.
    struct SFileList;

    CBaseResourcesManager();
    CBaseResourcesManager(const CBaseResourcesManager&) = delete;
    CBaseResourcesManager& operator=(const CBaseResourcesManager&) = delete;
    virtual ~CBaseResourcesManager();

    virtual void Release() {}
    virtual void ClearCache();

    // Roots.
    virtual void PushSubFolderResources(const wchar_t* name, uint32_t mask);
    void PushSubFolderResources(const char* name, uint32_t mask);
    virtual void EraseSubFolderResources(const wchar_t* name, uint32_t mask);
    void EraseSubFolderResources(const char* name, uint32_t mask);
    virtual void ClearSubFoldersResources(uint32_t mask);
    virtual bool PushFolderResources(const wchar_t* path, uint32_t mask);
    bool PushFolderResources(const char* path, uint32_t mask);
    virtual bool EraseFolderResources(const wchar_t* path, uint32_t mask);
    bool EraseFolderResources(const char* path, uint32_t mask);
    virtual void ClearFoldersResources(uint32_t mask);

    // Localisation.
    virtual bool SetFindLocalizedFolderResources(bool flag, const wchar_t* path);
    bool SetFindLocalizedFolderResources(bool flag, const char* path);
    virtual bool GetFindLocalizedFolderResources(const wchar_t* path);
    bool GetFindLocalizedFolderResources(const char* path);
    virtual bool SetFindFoldersLocalizedFolderResources(bool flag, const wchar_t* path);
    bool SetFindFoldersLocalizedFolderResources(bool flag, const char* path);
    virtual bool GetFindFoldersLocalizedFolderResources(const wchar_t* path);
    bool GetFindFoldersLocalizedFolderResources(const char* path);
    virtual void InsertLocalizedFile(const wchar_t* base, const wchar_t* subPath, const wchar_t* fileName,
                                     uint32_t mask);
    void InsertLocalizedFile(const char* base, const char* subPath, const char* fileName, uint32_t mask);
    virtual void EraseLocalizedFile(const wchar_t* fileName, uint32_t mask);
    void EraseLocalizedFile(const char* fileName, uint32_t mask);
    virtual void ClearLocalizedFiles(uint32_t mask);

    // Packs.
    virtual bool InsertResourcesPack(const wchar_t* packName, const wchar_t* root, uint32_t mask, bool replace);
    bool InsertResourcesPack(const char* packName, const char* root, uint32_t mask, bool replace);
    virtual bool DeleteResourcesPack(const wchar_t* packName, const wchar_t* root, uint32_t mask);
    bool DeleteResourcesPack(const char* packName, const char* root, uint32_t mask);
    virtual void ClearResourcesPack(uint32_t mask);
    virtual bool IsExistResourcesPack(const wchar_t* packName, const wchar_t* root, uint32_t mask);
    bool IsExistResourcesPack(const char* packName, const char* root, uint32_t mask);
    virtual bool SetFindLocalizedResourcesPack(bool flag, const wchar_t* packName, const wchar_t* root);
    bool SetFindLocalizedResourcesPack(bool flag, const char* packName, const char* root);
    virtual bool GetFindLocalizedResourcesPack(const wchar_t* packName, const wchar_t* root);
    bool GetFindLocalizedResourcesPack(const char* packName, const char* root);
    virtual bool SetFindFoldersLocalizedResourcesPack(bool flag, const wchar_t* packName, const wchar_t* root);
    bool SetFindFoldersLocalizedResourcesPack(bool flag, const char* packName, const char* root);
    virtual bool GetFindFoldersLocalizedResourcesPack(const wchar_t* packName, const wchar_t* root);
    bool GetFindFoldersLocalizedResourcesPack(const char* packName, const char* root);

    // Root paths: stored only.
    virtual void SetRootSavePath(const wchar_t* path);
    void SetRootSavePath(const char* path);
    virtual unsigned GetRootSavePath(char* buffer, unsigned size);
    virtual unsigned GetRootSavePath(wchar_t* buffer, unsigned size);
    virtual void SetRootAppPath(const wchar_t* path);
    void SetRootAppPath(const char* path);
    virtual unsigned GetRootAppPath(char* buffer, unsigned size);
    virtual unsigned GetRootAppPath(wchar_t* buffer, unsigned size);
    // The roots whole: a path cut to a buffer would name another folder.
    std::wstring GetRootSavePath();
    std::wstring GetRootAppPath();

    virtual void SetTempLanguage(const wchar_t* language);
    void SetTempLanguage(const char* language);
    std::wstring GetTempLanguage();
    virtual bool IsLocalizedResource(const wchar_t* name);
    bool IsLocalizedResource(const char* name);
    virtual bool IsLocalizedFolder(const wchar_t* name);
    bool IsLocalizedFolder(const char* name);

    // Lookup and handles.
    virtual bool IsExistResource(const wchar_t* name, uint32_t mask, bool packs);
    bool IsExistResource(const char* name, uint32_t mask, bool packs);
    virtual void* GetResource(const wchar_t* name, uint32_t mask, bool packs);
    void* GetResource(const char* name, uint32_t mask, bool packs);
    virtual bool IsExistFolderResource(const wchar_t* name, uint32_t mask, bool packs);
    bool IsExistFolderResource(const char* name, uint32_t mask, bool packs);
    virtual void* GetFolderResource(const wchar_t* name, uint32_t mask, bool packs);
    void* GetFolderResource(const char* name, uint32_t mask, bool packs);
    virtual unsigned GetResourceFullPath(void* resource, wchar_t* buffer, unsigned size);
    virtual unsigned GetResourceFullPath(void* resource, char* buffer, unsigned size);
    virtual unsigned GetResourceLocalPath(void* resource, wchar_t* buffer, unsigned size);
    virtual unsigned GetResourceLocalPath(void* resource, char* buffer, unsigned size);
    virtual uint32_t GetResourcePathType(void* resource);
    virtual bool IsResourceFilePack(void* resource);
    virtual bool IsResourceLocalized(void* resource);
    virtual unsigned GetResourcePackFileZipName(void* resource, wchar_t* buffer, unsigned size);
    virtual unsigned GetResourcePackFileZipName(void* resource, char* buffer, unsigned size);
    virtual bool GetResourcePackFileInfo(void* resource, SPackFileInfo& info);
    virtual void CloseResource(void* resource);

    // Listings: a list handle walked with FileListNext and freed with FileListClose by its caller.
    // Flags: 1 files, 2 folders, 3 both.
    virtual void* GetFileListDirectory(const wchar_t* folder, const wchar_t* pattern, uint32_t flags, bool packs);
    void* GetFileListDirectory(const char* folder, const char* pattern, uint32_t flags, bool packs);
    virtual void* GetLanguageFolderListDirectory(const wchar_t* folder, bool packs);
    void* GetLanguageFolderListDirectory(const char* folder, bool packs);
    virtual void* GetAllLanguageFolderListDirectory(bool packs);
    virtual bool FileListNext(void* list, qor::CFileListObj<wchar_t>& entry);
    virtual bool FileListNext(void* list, qor::CFileListObj<char>& entry);
    virtual bool FileListClose(void* list);

    // Info lines on the default channel.
    virtual void AddLogInfoCacheFiles();
    virtual void AddLogInfoLoadResourcesPack();
    virtual void AddLogInfoSubFolderResources();
    virtual void AddLogInfoFolderResources();

    // Per frame: closes the packs' zip handles that have been idle for 30 s.
    virtual void UpdateCacheFiles();

    // Whole-string forms of the handle getters, for the engine's own callers.
    std::wstring GetResourceFullPath(void* resource);
    std::wstring GetResourceLocalPath(void* resource);
    std::wstring GetResourcePackFileZipName(void* resource);

    // The case-blind lookup's question (files/ResourceAccess.h), answered from the data folders' listings.
    bool FindListedSpelling(const std::string& osPath, std::string& onDisk, std::vector<std::string>& clashes);

    qorcore::CMutex* GetMutex() { return &m_mutex; }

protected:
    struct SActiveNode
    {
        uint32_t m_mask;
        std::shared_ptr<SFolderOrZipResource> m_root;
    };
    struct SSubFolderNode
    {
        uint32_t m_mask;
        std::shared_ptr<std::wstring> m_name;
    };
    struct STypeGroup
    {
        uint32_t m_mask;
        std::map<std::wstring, std::shared_ptr<SLocalizedResource>> m_files;
    };
    struct SFindPair
    {
        uint32_t m_mask;
        std::shared_ptr<SFolderOrZipResourceAndSubFolder> m_element;
    };
    using RootPtr = std::shared_ptr<SFolderOrZipResource>;
    using RequestPtr = std::shared_ptr<STempRequestResource>;

    virtual void ClearCachePr(bool requests, bool localizedFolders, bool localizedFiles, bool findList);
    virtual void PushSubFolderResourcesPr(const std::wstring& name, uint32_t mask);
    virtual void EraseSubFolderResourcesPr(const std::wstring& name, uint32_t mask);
    virtual void ClearSubFoldersResourcesPr(uint32_t mask);
    virtual bool PushFolderResourcesPr(const std::wstring& path, uint32_t mask);
    virtual bool EraseFolderResourcesPr(const std::wstring& path, uint32_t mask);
    virtual void ClearFoldersResourcesPr(uint32_t mask);
    virtual bool SetFindLocalizedFolderResourcesPr(bool flag, const std::wstring& path, bool foldersFlag);
    virtual bool GetFindLocalizedFolderResourcesPr(const std::wstring& path, bool foldersFlag);
    virtual void InsertLocalizedFilePr(const std::wstring& base, const std::wstring& subPath,
                                       const std::wstring& fileName, uint32_t mask);
    virtual void EraseLocalizedFilePr(const std::wstring& fileName, uint32_t mask);
    virtual void ClearLocalizedFilesPr(uint32_t mask);
    virtual bool InsertResourcesPackPr(const std::wstring& packName, const std::wstring& root, uint32_t mask,
                                       bool replace);
    virtual bool DeleteResourcesPackPr(const std::wstring& packName, const std::wstring& root, uint32_t mask);
    virtual void ClearResourcesPackPr(uint32_t mask);
    virtual bool IsExistResourcesPackPr(const std::wstring& packName, const std::wstring& root, uint32_t mask);
    virtual bool SetFindLocalizedResourcesPackPr(bool flag, const std::wstring& packName, const std::wstring& root,
                                                 bool foldersFlag);
    virtual bool GetFindLocalizedResourcesPackPr(const std::wstring& packName, const std::wstring& root,
                                                 bool foldersFlag);
    virtual void DeleteFolderOrZipInfoInListActiveResource(const RootPtr& root);
    virtual void DeleteFolderOrZipInfoInListTypePathLocalized(const RootPtr& root);
    virtual RequestPtr AddRequestToCache(const std::wstring& name, const std::wstring& fullPath, uint32_t mask,
                                         const RootPtr& root, const std::shared_ptr<CZipFileInfo>& member,
                                         int32_t localized);
    virtual RequestPtr AddRequestToCache(const std::wstring& name, const std::wstring& fullPath, uint32_t mask,
                                         bool folder, const RootPtr& root);
    virtual RequestPtr AddRequestToCache(const std::wstring& name, const std::wstring& fullPath, uint32_t mask,
                                         bool folder);
    virtual SResourceInfo* CreateResourceFromRequest(const RequestPtr& request);
    virtual void RebuildListFindElements();
    virtual void RebuildFullPathLocalizedResource(const std::shared_ptr<SLocalizedResource>& record);
    virtual void RebuildFullPathLocalizedFolderResources(SLocalizedFolderResources& record, bool withLanguage);
    virtual bool IsLocalizedResourcePr(const std::wstring& path);
    virtual bool IsLocalizedFolderPr(const std::wstring& path);
    virtual bool IsExistResourcePr(const std::wstring& name, bool folder, uint32_t mask, bool packs);
    virtual void* GetResourcePr(const std::wstring& name, bool folder, uint32_t mask, bool packs);
    virtual RequestPtr FindResourcePr(const std::wstring& name, bool folder, uint32_t mask, bool packs);
    virtual RequestPtr FindResourceNormalizePathPr(const std::wstring& name, const std::wstring& normalized,
                                                   bool folder, uint32_t mask, bool packs);
    virtual std::wstring GetResourceFullPathPr(void* resource);
    virtual std::wstring GetResourceLocalPathPr(void* resource);
    virtual uint32_t GetResourcePathTypePr(void* resource);
    virtual bool IsResourceFilePackPr(void* resource);
    virtual bool IsResourceLocalizedPr(void* resource);
    virtual std::wstring GetResourcePackFileZipNamePr(void* resource);
    virtual std::string GetResourcePackFileZipNamePrA(void* resource);
    virtual bool GetResourcePackFileInfoPr(void* resource, SPackFileInfo& info);
    virtual void CloseResourcePr(void* resource);

    virtual SFileList* GetFileListDirectoryPr(const wchar_t* folder, const std::wstring& pattern, uint32_t flags,
                                              bool packs, bool languageFoldersOnly);
    virtual SFileList* GetAllLanguageFolderListDirectoryPr(bool packs);
    virtual bool GetFileListDirectoryFromZipFullPathPr(SFileList& list, const std::wstring& folder,
                                                       const std::wstring& pattern, uint32_t flags);
    virtual bool GetFileListDirectoryFromStoragePr(SFileList& list, const std::wstring& folder,
                                                   const std::wstring& pattern, uint32_t flags);

    // The localised-file group with exactly this mask; a new one at the front when there is none.
    STypeGroup& GroupWithMask(uint32_t mask);
    // The folder root registered under the normalised path, or empty.
    RootPtr FindFolderEntry(const std::wstring& normalizedPath);
    // The pack registered under the resolved pack path and the root (letter case ignored), or empty.
    RootPtr FindPackEntry(const std::wstring& packPath, const std::wstring& root);
    // Removes the bits from every active node of the root; nodes left without bits go. Returns whether any
    // node of the root went.
    bool RemoveActiveBits(const RootPtr& root, uint32_t mask);
    void AddActiveNodeAtFront(const RootPtr& root, uint32_t mask);
    // Drops registry entries that no active node refers to, marking their handles stale.
    void DropUnreferencedRoots();
    void DropFromRegistry(const RootPtr& root);
    // Resolves a pack name to its full path with a lookup of all types; empty when not found.
    std::wstring ResolvePackPath(const std::wstring& packName, bool packs);
    // Whether the disk root holds the folder, from the root's listings where they can tell.
    bool ListedFolderExists(const RootPtr& root, const std::wstring& relative);
    // The valid record of a handle, or null after reporting `message` (null handles report nothing).
    SResourceInfo* ValidHandle(void* resource, const wchar_t* message, bool allowStale = false);

    qorcore::CMutex m_mutex;
    std::wstring m_sRootSavePath;
    std::wstring m_sRootAppPath;
    std::wstring m_sTempLanguage;
    std::vector<RequestPtr> m_vRequestCache;
    uint32_t m_nMaxRequestCache = 4;
    std::list<SLocalizedFolderResources> m_listLocalizedFolders;
    std::list<RootPtr> m_listFolderOrZip;
    // Set when a pack is mounted, cleared by a sweep that finds none: a frame without packs takes no lock.
    std::atomic<bool> m_bMayHoldPacks{false};
    std::list<SActiveNode> m_listActiveResource;
    std::list<SSubFolderNode> m_listSubFolders;
    std::list<STypeGroup> m_listTypePathLocalized;
    std::list<SFindPair> m_listFindElements;
    // The disk roots' listings, which the search reads in place of a file check per folder tried, and the case-blind
    // lookup of a path below them in place of a reading of each folder on its way.
    detail::CFolderListingCache m_folderListings;
    std::list<std::unique_ptr<SResourceInfo>> m_listOpenResources;
    std::unordered_map<void*, std::list<std::unique_ptr<SResourceInfo>>::iterator> m_openResourceIndex;

    // -----------------------------------------------------------------------------------------------------------
    // Downloadable assets (DownloadableAssets.cpp, DownloadableAssetQueries.cpp). An asset is a named group of
    // sub-assets; each sub-asset is one pack that the store delivery service knows by a store asset name. A worker
    // thread asks the service about every record once a second; downloaded packs can be mounted as roots and
    // unmounted again. Every operation below holds the asset mutex for its whole run (the marker operations call
    // the others under it); lock order: the global asset-loop mutex, then the asset mutex, then m_mutex.
public:
    using AssetInfoPtr = std::shared_ptr<CBaseDownloadableAssetInfo>;

    // Registers a sub-asset. A store asset name that is not a plain token is refused.
    virtual bool AddInfoDownloadableStoreAssets(const std::wstring& asset, const std::wstring& subAsset,
                                                const std::wstring& storeAssetName, bool autoDownload);
    // The sub-asset is named like the asset.
    virtual bool AddInfoDownloadableStoreAssets(const std::wstring& asset, const std::wstring& storeAssetName,
                                                bool autoDownload);
    // Packages are not delivered on this platform: nothing is registered.
    virtual bool AddInfoDownloadablePackageAssets(const std::wstring& asset, const std::wstring& subAsset,
                                                  const std::wstring& packageName, const std::wstring& fileName,
                                                  uint32_t value, bool autoDownload);
    virtual bool AddInfoDownloadablePackageAssets(const std::wstring& asset, const std::wstring& packageName,
                                                  const std::wstring& fileName, uint32_t value, bool autoDownload);
    virtual bool DeleteDownloadableAsset(const std::wstring& asset, const std::wstring& subAsset, bool deleteData);
    virtual bool DeleteDownloadableAsset(const std::wstring& asset, bool deleteData);
    // A text literal where a sub-asset or store name belongs would silently pick the form with the bool.
    bool AddInfoDownloadableStoreAssets(const std::wstring&, const std::wstring&, const wchar_t*) = delete;
    bool DeleteDownloadableAsset(const std::wstring&, const wchar_t*) = delete;
    virtual bool DeleteDownloadDataAsset(const std::wstring& asset, const std::wstring& subAsset);
    virtual bool DeleteDownloadDataAsset(const std::wstring& asset);
    virtual bool DeleteDownloadDataAssetWithState(const std::wstring& asset, EDownloadableAssetState state);
    virtual bool StartDownloadAsset(const std::wstring& asset, bool deleteDataFirst);
    virtual bool StartMountDownloadAsset(const std::wstring& asset, bool flag);
    virtual bool UnMountDownloadAsset(const std::wstring& asset, bool flag);
    virtual EDownloadableAssetState GetDownloadableAssetState(const std::wstring& asset);
    virtual EDownloadableAssetState GetDownloadableAssetState(const std::wstring& asset, const std::wstring& subAsset);
    virtual EDownloadAssetError GetDownloadAssetError(const std::wstring& asset);
    virtual EDownloadAssetError GetDownloadAssetError(const std::wstring& asset, const std::wstring& subAsset);
    virtual int GetDownloadAssetProgress(const std::wstring& asset);
    virtual int GetDownloadAssetProgress(const std::wstring& asset, const std::wstring& subAsset);
    // The sum of the sub-assets' sizes, in 64 bits.
    virtual uint64_t GetDownloadableAssetSize(const std::wstring& asset);
    virtual uint32_t GetDownloadableAssetSize(const std::wstring& asset, const std::wstring& subAsset);
    virtual void AddMarkerDownloadableAsset(const std::wstring& marker, const std::wstring& asset);
    virtual void DelMarkerDownloadableAsset(const std::wstring& marker, const std::wstring& asset);
    virtual void DelMarkerDownloadableAsset(const std::wstring& marker);
    virtual bool StartDownloadAssetsForMarker(const std::wstring& marker, bool deleteDataFirst);
    virtual bool StartDownloadAssetsForListMarkers(const std::vector<std::wstring>& markers, bool deleteDataFirst);
    virtual bool StartMountDownloadAssetsForMarker(const std::wstring& marker, bool flag);
    virtual bool StartMountDownloadAssetsForListMarkers(const std::vector<std::wstring>& markers, bool flag);
    virtual std::vector<std::wstring> GetListDownloadableAssetsForMarker(const std::wstring& marker);
    virtual std::vector<std::wstring> GetListDownloadableAssetsForListMarkers(const std::vector<std::wstring>& markers);
    virtual EDownloadableAssetState GetDownloadableAssetsStateForMarker(const std::wstring& marker);
    virtual EDownloadableAssetState GetDownloadableAssetsStateForListMarkers(const std::vector<std::wstring>& markers);
    // One pass of the worker over every record.
    virtual void UpdateDownloadableAssets();
    // Starts the worker for this manager (a running worker is stopped first).
    virtual void StartWorkLoopUpdateDownloadableAssets();
    virtual void SetEnabledDebugLogAssetsDownload(bool enabled);

    // Stops the worker when it serves this manager; the destructor's first step, also taken before the singleton
    // is forgotten, so that a pass in flight never finds the accessor empty. Does nothing the second time.
    void StopWorkLoopUpdateDownloadableAssets();
    qorcore::CMutex* GetAssetMutex() { return &m_assetMutex; }

protected:
    // The delivery service the assets are driven through: the one the global accessor chooses.
    virtual CStoreAssetDelivery* GetStoreAssetDelivery();
    virtual void UpdateStateDownloadableAssetPr(const AssetInfoPtr& info);
    virtual void UpdateDownloadErrorStoreAssetPr(const AssetInfoPtr& info, int32_t serviceError);
    virtual void DeleteLoadDataDownloadableAssetPr(const AssetInfoPtr& info);
    virtual bool StartDownloadAssetPr(const AssetInfoPtr& info);
    virtual bool StartMountDownloadAssetPr(const AssetInfoPtr& info);
    virtual bool UnMountDownloadAssetPr(const AssetInfoPtr& info);
    // Runs one step on every asset of the markers (unknown markers are passed over); true when every step
    // succeeded. False without markers or without assets.
    bool ForEveryMarkedAsset(const std::vector<std::wstring>& markers,
                             const std::function<bool(const std::wstring&)>& step);
    // Runs one step on every sub-asset of an asset under the asset mutex; true when the asset has sub-assets and
    // every step succeeded. A missing asset is reported under the operation's name.
    bool ForEveryDownloadSubAsset(const std::wstring& asset, const wchar_t* operation,
                                  bool (CBaseResourcesManager::*step)(const AssetInfoPtr&));

    using SubAssetMap = std::map<std::wstring, AssetInfoPtr>;

    qorcore::CMutex m_assetMutex;
    // Asset name -> sub-asset name -> record; names compared exactly.
    std::map<std::wstring, SubAssetMap> m_mapDownloadableAssets;
    // Every record of the table, in the order of registration.
    std::list<AssetInfoPtr> m_listDownloadableAssets;
    // Marker name -> asset names, in the order added, each once.
    std::map<std::wstring, std::vector<std::wstring>> m_mapMarkersDownloadableAssets;
    bool m_bEnabledDebugLogAssetsDownload = false;
    // Download folders mounted by the assets -> how many mounted records share each one (records whose service
    // names one folder share its root and packs, which go only with the last of them).
    std::map<std::wstring, int> m_mapMountedDownloadFolders;
};

CBaseResourcesManager* CGlobalResourcesManagerGetInstance();
CBaseResourcesManager* CGlobalResourcesManagerGetInstance2();
void GlobalResourcesManagerDestroy();
bool IsGlobalResourcesManagerEmpty();
// The per-user save folder, whole; empty when none is set. Makes the manager on first use.
std::wstring GetRootSavePathString();

// '/' becomes '\'; nothing else changes.
std::wstring NormalizeResourcePath(const std::wstring& path);

} // namespace qorfile
