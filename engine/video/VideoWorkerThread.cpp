#include "video/VideoWorkerThread.h"

#include <algorithm>
#include <chrono>

#include "core/DebugLog.h"
#include "core/DevicePerformance.h"
#include "core/Timer.h"
#include "video/VideoClip.h"

namespace qorvideo
{

namespace
{
std::atomic<bool> g_lowPerformance{false};
std::atomic<int> g_averageFps{60};

constexpr int kLowFps = 20;
constexpr int kHighFps = 50;
constexpr double kWorkerDecodeAheadLimit = 0.02;
constexpr int kPassSleepMs = 10;
constexpr int kIdleSleepMs = 250;
} // namespace

bool IsActiveStateLowPerformance()
{
    return g_lowPerformance.load();
}

void UpdateStateLowPerformance()
{
    const int fps = g_averageFps.load();
    if (!g_lowPerformance.load() && fps < kLowFps)
    {
        g_lowPerformance.store(true);
    }
    else if (g_lowPerformance.load() && fps > kHighFps)
    {
        g_lowPerformance.store(false);
    }
}

void ClearStateLowPerformance()
{
    g_lowPerformance.store(false);
}

const std::atomic<bool>* GetStateLowPerformanceFlag()
{
    return &g_lowPerformance;
}

void StoreAverageFpsForVideo(int fps)
{
    g_averageFps.store(fps);
}

CVideoWorkerThread::CVideoWorkerThread() = default;

CVideoWorkerThread::~CVideoWorkerThread()
{
    RequestStop();
    ReleaseThread();
}

bool CVideoWorkerThread::MayStart()
{
    return qorcore::CGlobalDevicePerformanceGetInstance()->GetPerformance(3) > EPOD_VERY_LOW &&
           !IsActiveStateLowPerformance();
}

void CVideoWorkerThread::AddClip(CVideoClip* clip)
{
    if (clip == nullptr)
    {
        return;
    }
    if (!IsRun())
    {
        if (MayStart())
        {
            Launch();
        }
        if (!IsRun())
        {
            return;
        }
    }
    qorcore::LockGuard<qorcore::CMutex> guard(&m_mutex);
    clip->SetWorker(this);
    if (std::find(m_clips.begin(), m_clips.end(), clip) != m_clips.end())
    {
        return;
    }
    m_clips.push_back(clip);
    QOR_LOG_INFO("", L"Add video clip.");
}

void CVideoWorkerThread::RemoveClip(CVideoClip* clip)
{
    qorcore::LockGuard<qorcore::CMutex> guard(&m_mutex);
    m_clips.erase(std::remove(m_clips.begin(), m_clips.end(), clip), m_clips.end());
    if (clip != nullptr)
    {
        clip->SetWorker(nullptr);
    }
}

void CVideoWorkerThread::UpdateTimers(float frameTime)
{
    if (!IsRun())
    {
        return;
    }
    qorcore::LockGuard<qorcore::CMutex> guard(&m_mutex);
    // A finished fade-out stops its clip, which leaves this list: walk a copy.
    const std::vector<CVideoClip*> clips = m_clips;
    for (CVideoClip* clip : clips)
    {
        if (clip != nullptr)
        {
            clip->UpdateTimer(frameTime);
        }
    }
}

void CVideoWorkerThread::StartIfNeeded()
{
    if (IsRun())
    {
        return;
    }
    bool listed;
    {
        qorcore::LockGuard<qorcore::CMutex> guard(&m_mutex);
        listed = !m_clips.empty();
    }
    if (listed && MayStart())
    {
        Launch();
    }
}

void CVideoWorkerThread::Launch()
{
    // The stop request is cleared here rather than by the body: a stop asked right after the start must not be
    // lost to a body that had not run yet.
    {
        std::lock_guard<std::mutex> lock(m_sleepLock);
        m_bStopRequest.store(false);
    }
    StartThread();
}

void CVideoWorkerThread::RequestStop()
{
    {
        std::lock_guard<std::mutex> lock(m_sleepLock);
        m_bStopRequest.store(true);
    }
    m_wake.notify_all();
}

size_t CVideoWorkerThread::GetCountClips()
{
    qorcore::LockGuard<qorcore::CMutex> guard(&m_mutex);
    return m_clips.size();
}

bool CVideoWorkerThread::IsListed(CVideoClip* clip)
{
    qorcore::LockGuard<qorcore::CMutex> guard(&m_mutex);
    return std::find(m_clips.begin(), m_clips.end(), clip) != m_clips.end();
}

void CVideoWorkerThread::Sleep(int milliseconds)
{
    std::unique_lock<std::mutex> lock(m_sleepLock);
    m_wake.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return m_bStopRequest.load(); });
}

void CVideoWorkerThread::ExecuteThread()
{
    QOR_LOG_INFO("", L"Start video thread.");
    qorcore::CTimerWinClassic timer;
    while (!m_bStopRequest.load())
    {
        bool empty;
        bool filled = false;
        {
            qorcore::LockGuard<qorcore::CMutex> guard(&m_mutex);
            const double start = timer.GetAbsoluteTime();
            empty = m_clips.empty();
            if (empty)
            {
                ClearStateLowPerformance();
            }
            else
            {
                bool active = false;
                for (size_t i = 0; i < m_clips.size();)
                {
                    CVideoClip* clip = m_clips[i];
                    if (clip == nullptr)
                    {
                        m_clips.erase(m_clips.begin() + static_cast<ptrdiff_t>(i));
                        continue;
                    }
                    if (clip->isPaused() || clip->isHeld())
                    {
                        ++i;
                        continue;
                    }
                    if (clip->isStopped())
                    {
                        clip->SetWorker(nullptr);
                        clip->StopKeepWorker();
                        m_clips.erase(m_clips.begin() + static_cast<ptrdiff_t>(i));
                        continue;
                    }
                    active = true;
                    clip->UpdateSeek();
                    clip->decodeNextFrame();
                    clip->Update();
                    ++i;
                }
                if (!active)
                {
                    ClearStateLowPerformance();
                }
                else
                {
                    UpdateStateLowPerformance();
                }
                const double elapsed = std::max(0.0, timer.GetAbsoluteTime() - start);
                if (elapsed < kWorkerDecodeAheadLimit && !m_clips.empty())
                {
                    for (CVideoClip* clip : m_clips)
                    {
                        if (clip->isHeld())
                        {
                            continue;
                        }
                        filled = clip->decodeNextFrame() || filled;
                    }
                }
            }
        }
        if (empty)
        {
            ClearStateLowPerformance();
            Sleep(kIdleSleepMs);
        }
        else if (!filled)
        {
            Sleep(kPassSleepMs);
        }
    }
    QOR_LOG_INFO("", L"End video thread.");
}

} // namespace qorvideo
