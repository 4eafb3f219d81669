#pragma once
// The engine's recursive lock with a timed wait, and a scoped guard over it.

#include <memory>
#include <mutex>

namespace qorcore
{

constexpr unsigned long kInfinite = 0xFFFFFFFFul;

class CMutex
{
public:
    CMutex();
    CMutex(const CMutex&) = delete;
    CMutex& operator=(const CMutex&) = delete;

    // Waits until the calling thread owns the mutex or the time has passed (kInfinite: no limit).
    virtual void Lock(unsigned long milliseconds);
    // Releases one ownership of the calling thread.
    virtual void Unlock();
    // Waits up to 1000 ms for ownership before the mutex goes away.
    virtual ~CMutex();

    bool IsValid() const { return m_pMutex != nullptr; }

protected:
    std::recursive_timed_mutex* m_pMutex = nullptr;
};

// Holds a mutex from construction to destruction.
template <typename TMutex> class LockGuard
{
public:
    explicit LockGuard(TMutex* mutex) : m_pMutex(mutex)
    {
        if (m_pMutex)
        {
            m_pMutex->Lock(kInfinite);
        }
    }
    ~LockGuard()
    {
        if (m_pMutex)
        {
            m_pMutex->Unlock();
        }
    }
    LockGuard(const LockGuard&) = delete;
    LockGuard& operator=(const LockGuard&) = delete;

private:
    TMutex* m_pMutex;
};

} // namespace qorcore
