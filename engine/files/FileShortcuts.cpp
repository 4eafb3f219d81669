#include "files/FileShortcuts.h"

#include <cstdarg>

#include "files/BaseGlobalFilesManager.h"
#include "files/CacheFilesOpenRead.h"
#include "files/CacheFilesOpenWriteToBuffer.h"
#include "files/ReadableFileBuffer.h"
#include "files/ResourceAccess.h"

namespace qorfile
{

std::shared_ptr<CBaseFile> GlobalFileOpen(const wchar_t* path, unsigned mode)
{
    return CGlobalFilesManagerGetInstance()->Open(FILE_TYPE_WRITE_TO_BUFFER, path, mode, RESOURCE_TYPE_ALL);
}

int GlobalFilePrint(const std::shared_ptr<CBaseFile>& file, const char* format, ...)
{
    if (!file)
    {
        return -1;
    }
    va_list args;
    va_start(args, format);
    int result = file->PrintV(format, args);
    va_end(args);
    return result;
}

int GlobalFileClose(CCacheFilesOpenWriteToBuffer* cache, std::shared_ptr<CBaseFile>& file, float delay, bool flag)
{
    if (!file)
    {
        return 0;
    }
    if (cache != nullptr)
    {
        return cache->CloseFile(file, flag, delay);
    }
    return CGlobalFilesManagerGetInstance()->Close(file, false);
}

int GlobalFileSeek(const std::shared_ptr<CBaseFile>& file, long long offset, unsigned origin)
{
    if (!file)
    {
        return -1;
    }
    return file->Seek(static_cast<int64_t>(offset), origin);
}

int GlobalFileCloseCached(std::shared_ptr<CCacheFilesOpenRead>& cache, std::shared_ptr<CBaseFile>& file)
{
    if (!file)
    {
        return 0;
    }
    if (cache)
    {
        return cache->CloseFile(file, true);
    }
    return CGlobalFilesManagerGetInstance()->Close(file, false);
}

bool GlobalFileLockData(const std::shared_ptr<CBaseFile>& file, void** data)
{
    // A share of our own keeps the file alive while its memory is handed out.
    std::shared_ptr<CBaseFile> held = file;
    auto* buffer = dynamic_cast<CReadableFileBuffer*>(held.get());
    return buffer != nullptr && buffer->Lock(data);
}

bool GlobalFileUnlockData(const std::shared_ptr<CBaseFile>& file, void* data)
{
    std::shared_ptr<CBaseFile> held = file;
    auto* buffer = dynamic_cast<CReadableFileBuffer*>(held.get());
    return buffer != nullptr && buffer->Unlock(data);
}

std::wstring GetResourceFullPathString(void* resource)
{
    return resources::GetResourceFullPath(resource);
}

CClosingFile::CClosingFile(std::shared_ptr<CBaseFile>& file) : m_file(file) {}

CClosingFile::~CClosingFile()
{
    if (m_file)
    {
        CGlobalFilesManagerGetInstance()->Close(m_file, false);
    }
}

void CClosingFile::Clear()
{
    m_file.reset();
}

} // namespace qorfile
