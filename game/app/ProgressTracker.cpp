#include "app/ProgressTracker.h"

#include <cmath>

#include "app/LoadProgressHost.h"
#include "core/DebugLog.h"
#include "core/PathHelpers.h"
#include "files/BaseGlobalFilesManager.h"
#include "files/CacheFilesOpenWriteToBuffer.h"
#include "files/FieldStream.h"
#include "resources/BaseResourcesManager.h"

bool g_bFirstLaunch = true;

namespace
{

std::wstring UserFolderOfHost()
{
    CLoadProgressHost* host = GetLoadProgressHost();
    return host != nullptr ? host->GetUserFolder() : std::wstring();
}

std::wstring AppFolderOfHost()
{
    CLoadProgressHost* host = GetLoadProgressHost();
    return host != nullptr ? host->GetAppFolder() : std::wstring();
}

} // namespace

bool CProgressTracker::ReadFrom(const std::wstring& folder)
{
    qorfile::CBaseGlobalFilesManager* files = qorfile::CGlobalFilesManagerGetInstance();
    const std::wstring path = JoinPath(folder, kFileName);
    std::shared_ptr<qorfile::CBaseFile> file = files->Open(path.c_str(), qorfile::FILE_OPEN_READ, qorfile::RESOURCE_ALL);
    if (!file)
    {
        return false;
    }
    ReadTimes(*file);
    files->Close(file, false);
    return true;
}

void CProgressTracker::Begin()
{
    m_bHasPrevious = true;
    if (ReadFrom(UserFolderOfHost()))
    {
        g_bFirstLaunch = false;
    }
    else if (!ReadFrom(AppFolderOfHost()))
    {
        m_bHasPrevious = false;
    }
    m_timer.ZeroTimer();
    m_fStartTime = static_cast<float>(m_timer.GetAbsoluteTime());
    m_fLastTime = -0.01f;
    if (m_bHasPrevious)
    {
        m_fPrevTotal = m_arPrevTimes.empty() ? 0.0f : m_arPrevTimes.back();
        // Every share divides by the total: a file whose last time is no positive number would give the bar an
        // infinite or undefined target, so it counts as no previous run at all. An empty file never divides.
        if (!m_arPrevTimes.empty() && !(std::isfinite(m_fPrevTotal) && m_fPrevTotal > 0.0f))
        {
            m_bHasPrevious = false;
        }
    }
    m_iIndex = 0;
}

void CProgressTracker::ReadTimes(qorfile::CBaseFile& file)
{
    qorfile::CFieldReader reader(file);
    float value = 0.0f;
    while (reader.ReadF32(value))
    {
        m_arPrevTimes.push_back(value);
    }
}

float CProgressTracker::TakePoint()
{
    m_bRecorded = true;
    const float elapsed = static_cast<float>(m_timer.GetAbsoluteTime()) - m_fStartTime;
    m_arTimes.push_back(elapsed);
    float fraction = 0.0f;
    if (m_bHasPrevious)
    {
        const size_t count = m_arPrevTimes.size();
        if (static_cast<size_t>(m_iIndex) < count)
        {
            fraction = m_arPrevTimes[static_cast<size_t>(m_iIndex)] / m_fPrevTotal;
        }
        else
        {
            if (static_cast<size_t>(m_iIndex) == count)
            {
                QOR_LOG_INFO("", L"more load progress points detected!");
            }
            fraction = 0.99f;
        }
    }
    else
    {
        fraction = 1.0f - 1.0f / (elapsed / 5.0f + 1.0f);
    }
    if (elapsed - m_fLastTime >= 0.01f)
    {
        m_fLastTime = elapsed;
    }
    else
    {
        fraction = -1.0f;
    }
    ++m_iIndex;
    return fraction;
}

void CProgressTracker::Save()
{
    if (!m_bRecorded)
    {
        return;
    }
    const std::wstring path = JoinPath(UserFolderOfHost(), kFileName);
    qorfile::CCacheFilesOpenWriteToBuffer* cache = qorfile::CGlobalCacheFilesOpenWriteToBufferGetInstance();
    std::shared_ptr<qorfile::CBaseFile> file =
        cache->OpenFile(qorfile::FILE_TYPE_WRITE_TO_BUFFER, path.c_str(), qorfile::FILE_OPEN_WRITE,
                        qorfile::RESOURCE_ALL);
    if (!file)
    {
        QOR_LOG_WARNING("", L"can't open file %ls for save load progress", path.c_str());
        return;
    }
    if (m_arTimes.size() >= kManyPoints)
    {
        QOR_LOG_WARNING("", L"ProgressTracker. A lot of load progress points! (%i)", static_cast<int>(m_arTimes.size()));
    }
    qorfile::CFieldWriter writer(*file);
    size_t written = 0;
    for (; written < m_arTimes.size(); ++written)
    {
        if (!writer.WriteF32(m_arTimes[written]))
        {
            QOR_LOG_WARNING("", L"write load progress file error (at %i)", static_cast<int>(written));
            break;
        }
    }
    // The values reach the disk only when the file closes; a close that fails has lost them all the same.
    if (qorfile::CGlobalFilesManagerGetInstance()->Close(file, true) != 0 && written == m_arTimes.size())
    {
        QOR_LOG_WARNING("", L"write load progress file error (at %i)", static_cast<int>(written));
    }
}
