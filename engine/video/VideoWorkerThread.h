#pragma once
// The video worker: a thread that runs decode passes over the clips that play, about every 10 ms (250 ms while it
// has none), started lazily by the first clip played while the device is fast enough, running until a stop is
// requested. Also the process-wide low-performance state, switched by the average frame rate, which thins
// decoding and keeps a new worker from starting.
//
// Threads: AddClip, RemoveClip, UpdateTimers, StartIfNeeded and RequestStop on the main thread; ExecuteThread on
// the worker. Lock order: worker mutex, then a clip's mutex, then its frame queue's mutex.

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "core/Mutex.h"
#include "core/Thread.h"

namespace qorvideo
{

class CVideoClip;

class CVideoWorkerThread : public qorcore::CThread
{
public:
    CVideoWorkerThread();
    // Releases the thread (the player requests the stop first).
    ~CVideoWorkerThread() override;

    void ExecuteThread() override;

    // Starts the thread when allowed, then lists the clip (once). A clip is not listed when no thread runs.
    virtual void AddClip(CVideoClip* clip);
    // Unlists the clip and clears its link; returns only when no pass is using it.
    virtual void RemoveClip(CVideoClip* clip);
    // The clips' timers, while the thread runs.
    virtual void UpdateTimers(float frameTime);
    // Starts the thread when it does not run, clips are listed and the start rule allows it.
    virtual void StartIfNeeded();
    virtual void RequestStop();

    bool IsStopRequested() const { return m_bStopRequest.load(); }
    size_t GetCountClips();
    bool IsListed(CVideoClip* clip);

private:
    bool MayStart();
    void Launch();
    void Sleep(int milliseconds);

    std::vector<CVideoClip*> m_clips;
    qorcore::CMutex m_mutex;
    std::atomic<bool> m_bStopRequest{false};
    std::mutex m_sleepLock;
    std::condition_variable m_wake;
};

// The low-performance state: read by the debug overlay and the decoder.
bool IsActiveStateLowPerformance();
// Turns the state on below an average of 20 frames a second, off above 50.
void UpdateStateLowPerformance();
void ClearStateLowPerformance();
// The flag itself, handed to the kit's decoder.
const std::atomic<bool>* GetStateLowPerformanceFlag();
// The average frame rate the rule reads: the main thread stores the engine's average once a frame (the player's
// Update), so the worker never reads the frame-rate service that the main thread writes.
void StoreAverageFpsForVideo(int fps);

} // namespace qorvideo
