// Writes the log channels' HTML files through the files layer: the header through a memory-collecting writer,
// every line by opening the file for appending (through the write cache when the channel asks for it).
#include "core/LogFileOutput.h"
#include "files/BaseGlobalFilesManager.h"
#include "files/CacheFilesOpenWriteToBuffer.h"

namespace qorfile
{

namespace
{
constexpr unsigned kCreateMode = FILE_OPEN_WRITE | FILE_OPEN_TEXT | FILE_OPEN_KEEP_FILE_LOG;
constexpr unsigned kAppendMode = FILE_OPEN_WRITE | FILE_OPEN_APPEND | FILE_OPEN_TEXT | FILE_OPEN_KEEP_FILE_LOG;

bool CreateLogFile(const wchar_t* path, const char* text)
{
    CBaseGlobalFilesManager* manager = CGlobalFilesManagerGetInstance();
    std::shared_ptr<CBaseFile> file = manager->Open(FILE_TYPE_WRITE_TO_BUFFER, path, kCreateMode, RESOURCE_TYPE_ALL);
    if (!file)
    {
        return false;
    }
    file->Print("%s", text);
    // A header that did not reach the disk is a file not made: the channel tries again with its next line.
    return manager->Close(file, false) == 0;
}

bool AppendLogFile(const wchar_t* path, const char* text, bool useWriteCache, bool cacheFlag, float cacheTime,
                   bool closeNow)
{
    std::shared_ptr<CBaseFile> file;
    if (useWriteCache)
    {
        file = CGlobalCacheFilesOpenWriteToBufferGetInstance()->OpenFile(FILE_TYPE_WRITE_TO_BUFFER, path, kAppendMode,
                                                                         RESOURCE_TYPE_ALL);
    }
    else
    {
        file = CGlobalFilesManagerGetInstance()->Open(path, kAppendMode, RESOURCE_TYPE_ALL);
    }
    if (!file)
    {
        return false;
    }
    file->Print("%s", text);
    if (useWriteCache && !closeNow)
    {
        CGlobalCacheFilesOpenWriteToBufferGetInstance()->CloseFile(file, cacheFlag, cacheTime);
        return true;
    }
    if (useWriteCache)
    {
        CGlobalCacheFilesOpenWriteToBufferGetInstance()->EraseFileFromCache(path);
    }
    // The line is written when the file closes: a close that failed (a full disk) lost it.
    return CGlobalFilesManagerGetInstance()->Close(file, false) == 0;
}

const qorcore::SLogFileOutput kLogFileOutput{&CreateLogFile, &AppendLogFile};

// Installed when the library loads, removed when it unloads.
struct SLogFileOutputRegistration
{
    SLogFileOutputRegistration() { qorcore::SetLogFileOutput(&kLogFileOutput); }
    ~SLogFileOutputRegistration() { qorcore::SetLogFileOutput(nullptr); }
} g_LogFileOutputRegistration;
} // namespace

} // namespace qorfile
