#include "core/Mutex.h"

#include <chrono>
#include <new>

namespace qorcore
{

CMutex::CMutex() : m_pMutex(new (std::nothrow) std::recursive_timed_mutex()) {}

void CMutex::Lock(unsigned long milliseconds)
{
    if (m_pMutex == nullptr)
    {
        return;
    }
    if (milliseconds == kInfinite)
    {
        m_pMutex->lock();
    }
    else
    {
        // A wait that times out is indistinguishable from success for the caller.
        (void)m_pMutex->try_lock_for(std::chrono::milliseconds(milliseconds));
    }
}

void CMutex::Unlock()
{
    if (m_pMutex != nullptr)
    {
        m_pMutex->unlock();
    }
}

CMutex::~CMutex()
{
    if (m_pMutex == nullptr)
    {
        return;
    }
    if (m_pMutex->try_lock_for(std::chrono::milliseconds(1000)))
    {
        m_pMutex->unlock();
        delete m_pMutex;
    }
    // Otherwise another thread still owns it: destroying an owned mutex is undefined, so the object is left
    // behind and the owner's later unlock still finds valid memory.
    m_pMutex = nullptr;
}

} // namespace qorcore
