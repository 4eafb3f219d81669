#pragma once
// The message pump's lock. The pump takes it every frame and almost always finds it free, or already held by its
// own thread (a procedure that pumps again): the owner enters again without touching the lock, and a free lock is
// taken with one atomic exchange, without a call into the thread library. Another thread sleeps until the owner
// has left every entry.

#include <atomic>
#include <thread>

class CReentrantLock
{
public:
    void lock()
    {
        const std::thread::id self = std::this_thread::get_id();
        // Only this thread ever stores its own id, so a relaxed read can match only if it holds the lock.
        if (m_Owner.load(std::memory_order_relaxed) == self)
        {
            ++m_iDepth;
            return;
        }
        int seen = kFree;
        if (!m_State.compare_exchange_strong(seen, kHeld, std::memory_order_acquire))
        {
            WaitUntilFree(seen);
        }
        m_Owner.store(self, std::memory_order_relaxed);
        m_iDepth = 1;
    }

    void unlock()
    {
        if (--m_iDepth != 0)
        {
            return;
        }
        m_Owner.store(std::thread::id(), std::memory_order_relaxed);
        if (m_State.exchange(kFree, std::memory_order_release) == kContended)
        {
            m_State.notify_one();
        }
    }

private:
    // Free, held, held with a thread sleeping on it (its holder wakes one when it leaves).
    static constexpr int kFree = 0;
    static constexpr int kHeld = 1;
    static constexpr int kContended = 2;

    [[gnu::noinline]] void WaitUntilFree(int seen)
    {
        // Taken as contended from here on: the lock may have other sleepers besides this thread.
        if (seen != kContended)
        {
            seen = m_State.exchange(kContended, std::memory_order_acquire);
        }
        while (seen != kFree)
        {
            m_State.wait(kContended, std::memory_order_relaxed);
            seen = m_State.exchange(kContended, std::memory_order_acquire);
        }
    }

    std::atomic<int> m_State{kFree};
    std::atomic<std::thread::id> m_Owner{};
    int m_iDepth = 0;
};
