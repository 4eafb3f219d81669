#include "core/Thread.h"

#include <system_error>

namespace qorcore
{

CThread::CThread() = default;

CThread::~CThread()
{
    // The base's own release: a derived class's override is gone by now.
    CThread::ReleaseThread();
}

void CThread::ExecuteThread() {}

bool CThread::Launch(bool withFunction)
{
    m_bFinished.store(false);
    m_bStopRequested.store(false);
    try
    {
        if (withFunction)
        {
            SStartRecord* start = m_pStart;
            m_thread = std::thread(
                [this, start]()
                {
                    if (start->function != nullptr)
                    {
                        (void)start->function(start->argument);
                    }
                    m_bFinished.store(true);
                });
        }
        else
        {
            m_thread = std::thread(
                [this]()
                {
                    ExecuteThread();
                    m_bFinished.store(true);
                });
        }
    }
    catch (const std::system_error&)
    {
        m_bFinished.store(true);
        return false;
    }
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

bool CThread::IsRun()
{
    if (!m_thread.joinable())
    {
        return false;
    }
    return !m_bFinished.load() && !m_bStopRequested.load();
}

void CThread::ReleaseThread()
{
    if (m_thread.joinable())
    {
        m_bStopRequested.store(true);
        if (m_thread.get_id() == std::this_thread::get_id())
        {
            // Released from its own body: it cannot wait for itself, so it lets the thread finish on its own.
            m_thread.detach();
        }
        else
        {
            m_thread.join();
        }
    }
    delete m_pStart;
    m_pStart = nullptr;
}

} // namespace qorcore
