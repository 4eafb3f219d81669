#pragma once
// One-call file chores for loaders: open, print, seek, close (directly or into a cache) and reach a memory file's
// bytes, whether or not a cache is in use. An empty file pointer stands for a file that did not open and is
// accepted everywhere. The shortcuts keep no state; they reach the files manager's singleton.

#include <memory>
#include <string>

#include "files/BaseFile.h"

namespace qorfile
{

class CCacheFilesOpenRead;
class CCacheFilesOpenWriteToBuffer;

// Opens a file whose writes collect in memory until it is closed; empty when the open failed.
std::shared_ptr<CBaseFile> GlobalFileOpen(const wchar_t* path, unsigned mode);
// The file's narrow formatted print; -1 for an empty file.
int GlobalFilePrint(const std::shared_ptr<CBaseFile>& file, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
// Closes into the write cache when one is given (written out after `delay` seconds), otherwise through the files
// manager. 0 for an empty file.
int GlobalFileClose(CCacheFilesOpenWriteToBuffer* cache, std::shared_ptr<CBaseFile>& file, float delay, bool flag);
// -1 for an empty file.
int GlobalFileSeek(const std::shared_ptr<CBaseFile>& file, long long offset, unsigned origin);
// Closes into the read cache when one is given, otherwise through the files manager. 0 for an empty file.
int GlobalFileCloseCached(std::shared_ptr<CCacheFilesOpenRead>& cache, std::shared_ptr<CBaseFile>& file);
// Hands out the memory of a file read whole into memory; false (and `data` unchanged) for any other file.
bool GlobalFileLockData(const std::shared_ptr<CBaseFile>& file, void** data);
bool GlobalFileUnlockData(const std::shared_ptr<CBaseFile>& file, void* data);
// The full path of a resource handle (at most 259 characters); empty for a null or invalid handle.
std::wstring GetResourceFullPathString(void* resource);

// Closes the file it holds through the files manager when it goes, unless it was cleared first.
class CClosingFile
{
public:
    explicit CClosingFile(std::shared_ptr<CBaseFile>& file);
    CClosingFile(const CClosingFile&) = delete;
    CClosingFile& operator=(const CClosingFile&) = delete;
    ~CClosingFile();

    // Drops the share without closing the file.
    void Clear();

private:
    std::shared_ptr<CBaseFile> m_file;
};

} // namespace qorfile
