#pragma once
// Keeps files that were opened for reading and then closed still open for a short time, so that a loader that
// reads the same file again soon gets the open file back, rewound to its start, instead of opening it anew.
// The owner chooses how many files may wait and for how long; its per-frame Update ages them.

#include <atomic>
#include <list>
#include <memory>

#include "core/Mutex.h"
#include "files/BaseFile.h"

namespace qorfile
{

class CCacheFilesOpenRead
{
public:
    struct SInfoCacheFile
    {
        std::shared_ptr<CBaseFile> m_file;
        bool m_flag = false; // as given to CloseFile; this cache does not read it
        float m_time = 0.0f; // seconds waited since it was closed
    };
    using InfoPtr = std::shared_ptr<SInfoCacheFile>;
    using FilePtr = std::shared_ptr<CBaseFile>;

    // `maxCount` 0 closes every file at once.
    CCacheFilesOpenRead(unsigned maxCount, float timeCacheFile);
    CCacheFilesOpenRead(const CCacheFilesOpenRead&) = delete;
    CCacheFilesOpenRead& operator=(const CCacheFilesOpenRead&) = delete;
    // Closes every waiting file.
    virtual ~CCacheFilesOpenRead();

    virtual void SetTimeCacheFile(float seconds) { m_timeCacheFile = seconds; }
    virtual float GetTimeCacheFile() { return m_timeCacheFile; }

    // The forms with a type pass it to the files manager and do not test the mode; the others refuse a mode that
    // writes. A name the resources manager does not know gives an empty pointer.
    virtual FilePtr OpenFile(unsigned type, const wchar_t* path, unsigned mode, unsigned long typeMask);
    virtual FilePtr OpenFile(unsigned type, const char* path, unsigned mode, unsigned long typeMask);
    virtual FilePtr OpenFile(const wchar_t* path, unsigned mode, unsigned long typeMask);
    virtual FilePtr OpenFile(const char* path, unsigned mode, unsigned long typeMask);
    virtual FilePtr OpenFileWithResource(unsigned type, void* resource, unsigned mode);
    virtual FilePtr OpenFileWithResource(void* resource, unsigned mode);
    // Takes the file into the cache (the caller's pointer is emptied) and returns 0; with no room the oldest
    // waiting file is closed for good.
    virtual int CloseFile(FilePtr& file, bool flag);
    virtual void ClearCache();
    // Ages the waiting files; a file that has waited the cache time or longer is closed for good.
    virtual void Update(float seconds);

    // Test access: the number of waiting files.
    size_t GetCountCached();

protected:
    virtual FilePtr OpenFileWithResourcePr(unsigned type, void* resource, unsigned mode);
    virtual FilePtr OpenFileWithResourcePr(void* resource, unsigned mode);
    virtual FilePtr GetFileFromCachePr(unsigned type, const wchar_t* fullName, unsigned mode);
    virtual int CloseFilePr(FilePtr& file, bool flag);
    virtual bool IsValidOpenModePr(unsigned mode);

    uint32_t m_maxCount;
    float m_timeCacheFile;
    std::list<InfoPtr> m_cache; // most recently closed first
    qorcore::CMutex m_mutex;
    // Set when a file enters the cache, cleared by Update once it is empty: a frame with nothing waiting takes
    // no lock.
    std::atomic<bool> m_bMayHoldFiles{false};

private:
    template <typename Ch>
    FilePtr OpenNamed(bool withType, unsigned type, const Ch* path, unsigned mode, unsigned long typeMask);
    FilePtr OpenResource(bool withType, unsigned type, void* resource, unsigned mode);
    FilePtr Rewound(FilePtr file);
    static int CloseForGood(FilePtr& file);
};

} // namespace qorfile
