#pragma once
// Delays the writing of files to disk: a writer closed into the cache stays open, collecting in memory, and is
// written out after a delay its user chose; writing the same file again meanwhile reuses it. No file waits longer
// than a fixed bound (kMaxHoldSeconds) once any cache operation runs, so a crash loses at most that much.

#include <list>
#include <memory>

#include "core/Mutex.h"
#include "core/Timer.h"
#include "files/BaseFile.h"

namespace qorfile
{

class CCacheFilesOpenWriteToBuffer
{
public:
    struct SInfoCacheFile
    {
        std::shared_ptr<CBaseFile> m_file;
        float m_delay = 0.0f;
        bool m_flag = false;
        bool m_isClosed = false;
        float m_openTime = 0.0f;
        double m_closedAt = 0.0; // when it was last closed into the cache, on the cache's hold clock
    };
    using InfoPtr = std::shared_ptr<SInfoCacheFile>;
    using FilePtr = std::shared_ptr<CBaseFile>;

    static constexpr double kMaxHoldSeconds = 30.0;

    CCacheFilesOpenWriteToBuffer();
    CCacheFilesOpenWriteToBuffer(const CCacheFilesOpenWriteToBuffer&) = delete;
    CCacheFilesOpenWriteToBuffer& operator=(const CCacheFilesOpenWriteToBuffer&) = delete;
    virtual ~CCacheFilesOpenWriteToBuffer();

    virtual void SetEnabledManagment(bool on);
    virtual bool IsEnabledManagment() { return m_enabledManagment; }
    virtual void SetTimePeriod(float seconds);
    virtual void SetTimeUnloadCache(float seconds);
    virtual void SetMaxCountWriteFilesPerTime(unsigned count);
    virtual void SetMaxMBSizeWriteFilesPerTime(float megabytes);
    virtual float GetTimePeriod() { return m_timePeriod; }
    virtual float GetTimeUnloadCache() { return m_timeUnloadCache; }
    virtual unsigned GetMaxCountWriteFilesPerTime() { return m_maxCountPerTime; }
    virtual float GetMaxMBSizeWriteFilesPerTime();
    virtual unsigned GetSizeBuffer() { return m_sizeBuffer; }
    virtual void SetSizeBuffer(unsigned size) { m_sizeBuffer = size; }

    virtual FilePtr OpenFile(unsigned type, const wchar_t* path, unsigned mode, unsigned long typeMask);
    virtual FilePtr OpenFile(unsigned type, const char* path, unsigned mode, unsigned long typeMask);
    virtual FilePtr OpenFile(const wchar_t* path, unsigned mode, unsigned long typeMask);
    virtual FilePtr OpenFile(const char* path, unsigned mode, unsigned long typeMask);
    virtual FilePtr OpenFileWithResource(unsigned type, void* resource, unsigned mode);
    virtual FilePtr OpenFileWithResource(void* resource, unsigned mode);
    // Keeps the file open in the cache; it is written out after `delay` seconds. The caller keeps its pointer.
    virtual int CloseFile(FilePtr& file, bool flag, float delay);
    // Writes the file now and forgets it.
    virtual int EraseFileFromCache(const wchar_t* path);
    virtual int EraseFileFromCache(const char* path);
    virtual int EraseFileResourceFromCache(void* resource);
    // Counts disk writes for the per-period allowance; called by every disk stream write.
    virtual void AddWriteInfo(unsigned size, unsigned count);
    virtual void Update();
    virtual void ClearCache(bool resetCounters);

    // Test access: the files waiting in the two lists.
    size_t GetCountDelayed();
    size_t GetCountManaged();

protected:
    virtual FilePtr OpenFileWithResourcePr(unsigned type, void* resource, unsigned mode);
    virtual FilePtr OpenFileWithResourcePr(void* resource, unsigned mode);
    virtual FilePtr OpenFilePr(unsigned type, const wchar_t* path, unsigned mode);
    virtual FilePtr OpenFilePr(unsigned type, const char* path, unsigned mode);
    virtual FilePtr OpenFilePr(const wchar_t* path, unsigned mode);
    virtual FilePtr OpenFilePr(const char* path, unsigned mode);
    virtual int EraseFileResourceFromCachePr(void* resource);
    virtual bool IsValidOpenModePr(unsigned mode);
    virtual FilePtr GetFileFromCachePr(unsigned type, const wchar_t* fullName, unsigned mode);
    virtual int CloseFilePr(FilePtr& file, bool flag, float delay);

private:
    template <typename Ch>
    FilePtr OpenNamed(bool withType, unsigned type, const Ch* path, unsigned mode, unsigned long typeMask);
    FilePtr OpenResource(bool withType, unsigned type, void* resource, unsigned mode);
    template <typename Ch> int EraseNamed(const Ch* path);
    void WriteOut(SInfoCacheFile& info);
    // Writes out and forgets every file of that full name (and drops entries without a file).
    void WriteOutByName(const std::wstring& fullName);
    void Fold();
    // Writes every closed file that has waited longer than kMaxHoldSeconds.
    void WriteOverdue();

    bool m_enabledManagment = false;
    uint32_t m_maxCountPerTime = 0;
    uint32_t m_maxSizePerTime = 0;
    uint32_t m_countPerTime = 0;
    uint32_t m_sizePerTime = 0;
    qorcore::CTimerWinClassic m_timer;
    float m_periodElapsed = 0.0f;
    float m_timePeriod = 60.0f;
    float m_unloadElapsed = 0.0f;
    float m_timeUnloadCache = 20.0f;
    qorcore::CMutex m_mutex;
    qorcore::CMutex m_statsMutex;
    uint32_t m_pendingSize = 0;
    uint32_t m_pendingCount = 0;
    uint32_t m_sizeBuffer = 1048576;
    std::list<InfoPtr> m_delayed;
    std::list<InfoPtr> m_managed;
    qorcore::CTimerWinClassic m_holdClock;
};

} // namespace qorfile
