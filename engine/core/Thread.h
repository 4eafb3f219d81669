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

    std::thread m_thread;
    SStartRecord* m_pStart = nullptr;
    std::atomic<bool> m_bFinished{false};
    std::atomic<bool> m_bStopRequested{false};
};

} // namespace qorcore
