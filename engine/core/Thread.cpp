#include "core/Thread.h"

#include <system_error>

#include "system/FrameCode.h"

namespace qorcore
{

namespace
{
// Set by a body on its own thread: the object it runs for, and whether it let that object go.
thread_local CThread* t_pRunning = nullptr;
thread_local bool t_bLetGo = false;
} // namespace

CThread::CThread() = default;

CThread::~CThread()
{
    // The base's own release: a derived class's override is gone by now.
    CThread::ReleaseThread();
}

void CThread::ExecuteThread() {}

void CThread::RunBody(SStartRecord* start)
{
    m_bHandleStored.wait(false);
    t_pRunning = this;
    t_bLetGo = false;
    if (start == nullptr)
    {
        ExecuteThread();
    }
    else if (start->function != nullptr)
    {
        (void)start->function(start->argument);
    }
    // A body that let its object go (released or destroyed it from within) no longer touches it: the object may
    // be gone, or running a new thread of its own.
    if (!t_bLetGo)
    {
        m_bFinished.store(true);
    }
    t_pRunning = nullptr;
    t_bLetGo = false;
}

bool CThread::Launch(bool withFunction)
{
    m_bFinished.store(false);
    m_bStopRequested.store(false);
    m_bHandleStored.store(false);
    m_bStarted.store(true);
    SStartRecord* start = withFunction ? m_pStart : nullptr;
    try
    {
        m_thread = std::thread([this, start]() { RunBody(start); });
    }
    catch (const std::system_error&)
    {
        m_bStarted.store(false);
        m_bFinished.store(true);
        return false;
    }
    m_bHandleStored.store(true);
    m_bHandleStored.notify_all();
    return true;
}

bool CThread::StartThread(ThreadFunction function, void* argument)
{
    ReleaseThread();
    delete m_pStart;
    m_pStart = new SStartRecord{function, argument};
    return Launch(true);
}

bool CThread::StartThread()
{
    ReleaseThread();
    delete m_pStart;
    m_pStart = nullptr;
    return Launch(false);
}

QOR_FRAME_CODE bool CThread::IsRun()
{
    return m_bStarted.load() && !m_bFinished.load() && !m_bStopRequested.load();
}

void CThread::ReleaseThread()
{
    if (t_pRunning == this)
    {
        // Released from its own body: it cannot wait for itself, so it lets the thread finish on its own. The start
        // had stored the handle before the body began.
        m_bStopRequested.store(true);
        t_bLetGo = true;
        if (m_thread.joinable())
        {
            m_thread.detach();
        }
    }
    else if (m_thread.joinable())
    {
        m_bStopRequested.store(true);
        m_thread.join();
    }
    m_bStarted.store(false);
    delete m_pStart;
    m_pStart = nullptr;
}

} // namespace qorcore
