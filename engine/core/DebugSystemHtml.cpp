// The file half of a log channel: the HTML log file.
#include <string>

#include "core/DebugSystem.h"
#include "core/Format.h"
#include "core/PathHelpers.h"

namespace qorcore
{

void CDebugSystem::SetSaveDirectory(const wchar_t* folder)
{
    if (folder != nullptr)
    {
        CopyInto(m_szSaveDirectory, kPathSize, folder);
    }
}

void CDebugSystem::InitLog(const wchar_t* fileName, bool useWriteCache, bool cacheFlag, float cacheTime)
{
    m_bUseWriteCache = useWriteCache;
    m_bCacheFlag = cacheFlag;
    m_fCacheTime = cacheTime;
    InitHtmlLog(fileName);
}

void CDebugSystem::InitHtmlLog(const wchar_t* fileName)
{
    if (fileName == nullptr)
    {
        return;
    }
    std::wstring path = JoinPath(m_szSaveDirectory, fileName);
    CopyInto(m_szFilePath, kPathSize, path.c_str());
    // The file itself is created through the files layer, which does not exist in this build yet: the channel
    // keeps echoing to the console and file output stays inactive.
}

void CDebugSystem::StopLogging()
{
    if (!m_bFileActive)
    {
        return;
    }
    m_bFileActive = false;
}

void CDebugSystem::AppendFileLine(const wchar_t* text, ELogColour colour) {}

void CDebugSystem::AppendFileLine(const char* text, ELogColour colour) {}

unsigned long CDebugSystem::GetMemoryUsage()
{
    return 0;
}

void CDebugSystem::LogMemoryUsage()
{
    Info(L"<li>Memory Usage: %d Bytes", 0);
}

} // namespace qorcore
