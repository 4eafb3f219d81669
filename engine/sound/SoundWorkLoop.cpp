// The sound thread: every 200 ms it takes the sound-loop mutex and lets the current system update its active
// sounds (stream refills and fades). Stopping clears the current system under that mutex and then waits for the
// thread outside every lock; the thread notices within one of its short sleeps.

#include <atomic>
#include <chrono>
#include <thread>

#include "core/Mutex.h"
#include "core/Thread.h"
#include "sound/BaseSoundSystem.h"

namespace qorsound
{

namespace
{
constexpr int kSleepSliceMs = 10;

class CSoundWorkThread : public qorcore::CThread
{
public:
    void ExecuteThread() override;
    // The cooperative stop. The body keeps its own flag: CThread::IsRun reads the thread handle, which the
    // starting thread may not have stored yet when the body first looks.
    void RequestStop() { m_bStop.store(true); }

private:
    std::atomic<bool> m_bStop{false};
};

// Made when the engine library loads, like the other engine-wide mutexes.
qorcore::CMutex g_loopMutex;
// Both guarded by g_loopMutex.
CBaseSoundSystem* g_pCurrentSystem = nullptr;
CSoundWorkThread* g_pThread = nullptr;

void CSoundWorkThread::ExecuteThread()
{
    while (!m_bStop.load())
    {
        bool stop = false;
        g_loopMutex.Lock(qorcore::kInfinite);
        if (g_pCurrentSystem != nullptr)
        {
            g_pCurrentSystem->UpdateActiveSound();
        }
        else
        {
            stop = true;
        }
        g_loopMutex.Unlock();
        if (stop)
        {
            return;
        }
        for (int slept = 0; slept < kSoundUpdatePeriodMs && !m_bStop.load(); slept += kSleepSliceMs)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(kSleepSliceMs));
        }
    }
}
} // namespace

void StartSoundWorkLoop(CBaseSoundSystem* system)
{
    qorcore::LockGuard<qorcore::CMutex> lock(&g_loopMutex);
    g_pCurrentSystem = system;
    if (g_pThread == nullptr)
    {
        g_pThread = new CSoundWorkThread();
    }
    if (!g_pThread->IsRun())
    {
        g_pThread->StartThread();
    }
}

void StopSoundWorkLoop(CBaseSoundSystem* system)
{
    CSoundWorkThread* thread = nullptr;
    {
        qorcore::LockGuard<qorcore::CMutex> lock(&g_loopMutex);
        if (g_pCurrentSystem != system || system == nullptr)
        {
            return;
        }
        g_pCurrentSystem = nullptr;
        thread = g_pThread;
        g_pThread = nullptr;
    }
    if (thread != nullptr)
    {
        // No lock is held here: the thread may be waiting for one in its pass.
        thread->RequestStop();
        thread->ReleaseThread();
        delete thread;
    }
}

bool IsSoundWorkLoopRunning()
{
    qorcore::LockGuard<qorcore::CMutex> lock(&g_loopMutex);
    return g_pThread != nullptr && g_pThread->IsRun();
}

} // namespace qorsound
