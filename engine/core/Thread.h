#pragma once
// A worker thread whose body is a virtual method or a plain function with one argument.
// Stopping is cooperative: ReleaseThread turns IsRun false for the running body and waits for it to return.

#include <atomic>
#include <thread>

namespace qorcore
{

class CThread
{
public:
    using ThreadFunction = unsigned long (*)(void*);

    CThread();
    CThread(const CThread&) = delete;
    CThread& operator=(const CThread&) = delete;

    // Starts a thread that calls function(argument); a running thread is released first.
    virtual bool StartThread(ThreadFunction function, void* argument);
    // Starts a thread that calls ExecuteThread on this object.
    virtual bool StartThread();
    // The body for StartThread(); derived classes override it.
    virtual void ExecuteThread();
    // True while a started thread has not ended and has not been asked to stop.
    virtual bool IsRun();
    // Asks a running thread to stop, waits for it and frees the thread.
    virtual void ReleaseThread();
    virtual ~CThread();

private:
    struct SStartRecord
    {
        ThreadFunction function;
        void* argument;
    };

    bool Launch(bool withFunction);
    // Runs on the new thread: waits until the start has stored the thread's handle, runs the body, marks the end.
    void RunBody(SStartRecord* start);

    std::thread m_thread;
    SStartRecord* m_pStart = nullptr;
    // IsRun reads only these: the start sets them before the thread exists, the body and ReleaseThread after.
    std::atomic<bool> m_bStarted{false};
    std::atomic<bool> m_bFinished{false};
    std::atomic<bool> m_bStopRequested{false};
    // Set once m_thread holds the running thread; the body touches m_thread (a release from within) only after.
    std::atomic<bool> m_bHandleStored{false};
};

} // namespace qorcore
