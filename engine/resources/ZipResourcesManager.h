#pragma once
// The index of one mounted zip pack: a folder tree in memory that answers every question about the pack's
// contents without touching the zip file, and a pool of open zip-library handles that member files borrow.

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <unzip.h>

#include "core/Timer.h"
#include "files/ZipFileFunctions.h"

namespace qorfile
{

// One member of a pack.
struct CZipFileInfo
{
    unz_file_info m_info{};
    unz_file_pos m_pos{};
    // The compression method of the member's central directory record.
    int32_t m_method = 0;
};

namespace details
{

// Orders names code unit by code unit after case folding, so names that differ only in letter case are one key.
struct CZipNameLess
{
    bool operator()(const std::wstring& a, const std::wstring& b) const;
};

// One folder of the tree. A key keeps the letter case of the entry that created it.
class CNode
{
public:
    std::map<std::wstring, std::shared_ptr<CNode>, CZipNameLess> m_folders;
    std::map<std::wstring, std::shared_ptr<CZipFileInfo>, CZipNameLess> m_files;
};

} // namespace details

class CZipFS
{
public:
    // One pooled handle.
    struct SZipOenFileInfo
    {
        unzFile m_zip = nullptr;
        // Seconds spent free since it was last given back.
        float m_idleTime = 0.0f;
        bool m_isFree = false;
        // The handle's own inner-pack state (a pack inside a zip only); the library reads through it.
        SInfoZipFileSubZip m_subZip;
    };

    CZipFS();
    CZipFS(const CZipFS&) = delete;
    CZipFS& operator=(const CZipFS&) = delete;
    virtual ~CZipFS();

    // Builds the index of the pack `innerName` inside the zip at `outerPath` (or of that zip itself when
    // `innerName` is empty), keeping only the members below `root`.
    bool LoadZip(const std::wstring& outerPath, const std::wstring& innerName, const std::wstring& root);
    // Paths are relative to the pack's root and may use '\' or '/'; letter case does not count.
    std::shared_ptr<CZipFileInfo> GetFileInfo(const std::wstring& path);
    bool IsExistFolder(const std::wstring& path);
    std::list<std::wstring> GetFolderNames(const std::wstring& path, const std::wstring& pattern);
    std::list<std::wstring> GetFileNames(const std::wstring& path, const std::wstring& pattern);

    // Lends a handle with no member open, on the first entry when new and where its last borrower left it
    // otherwise: the borrower moves it to its member once. Null when the pack cannot be opened.
    unzFile GetOpenZipFile();
    // Takes back a handle that GetOpenZipFile lent.
    void FreeOpenZipFile(unzFile zip);
    // Closes the pooled handles that have been free for m_closeTime seconds.
    void UpdateCacheFiles();
    // Reads the two pool counters and sets them back to 0, under the pool's lock (lending counts on any thread).
    void TakePoolCounters(int32_t& countOpen, int32_t& maxSizeCache);

    std::wstring m_packPath;
    std::string m_packPathA;
    std::wstring m_outerPath;
    std::string m_outerPathA;
    std::wstring m_innerName;
    std::string m_innerNameA;
    std::wstring m_root;
    std::string m_rootA;
    std::wstring m_mountPoint;
    std::string m_mountPointA;
    // For a pack inside a zip: what the index learnt of the inner pack's entry, copied by handles opened later.
    std::shared_ptr<SInfoZipFileSubZip> m_subZip;
    // Handles opened for the pool and the largest pool seen since the resources manager last reset them; guarded
    // by the pool's lock.
    int32_t m_countOpen = 0;
    int32_t m_maxSizeCache = 0;

protected:
    unzFile OpenZip(const std::wstring& outerPath, const std::wstring& innerName, SInfoZipFileSubZip* state);
    std::shared_ptr<details::CNode> LoadZipStructure(unzFile zip, const std::string& rootA);
    std::shared_ptr<details::CNode> FindNode(const std::vector<std::wstring>& components);
    static std::vector<std::wstring> SplitPath(const std::wstring& path);
    static std::vector<std::string> SplitPathA(const std::string& path);

    std::shared_ptr<details::CNode> m_rootNode;
    std::list<std::shared_ptr<SZipOenFileInfo>> m_openFiles;
    float m_closeTime = 30.0f;
    qorcore::CTimerWinClassic m_timer;
    // Lending, giving back and the sweep may run on different threads.
    std::mutex m_poolLock;
};

// Wildcard test of a name: '?' one character, '*' any run; letter case counts. "*.*" matches every name, an
// empty pattern only an empty name.
bool MatchWildcard(const std::wstring& pattern, const std::wstring& text);

} // namespace qorfile
