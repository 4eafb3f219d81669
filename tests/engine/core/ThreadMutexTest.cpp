#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "core/Mutex.h"
#include "core/Thread.h"
#include "support/WaitFor.h"

using namespace qorcore;
using namespace std::chrono_literals;

namespace
{
// A worker in the video player's style: loops while IsRun() holds.
class LoopingThread : public CThread
{
public:
    void ExecuteThread() override
    {
        ++starts;
        while (IsRun())
        {
            ++passes;
            std::this_thread::sleep_for(1ms);
        }
        ++ends;
    }
    std::atomic<int> starts{0};
    std::atomic<int> passes{0};
    std::atomic<int> ends{0};
};

// The asset loop's style: polls its owner pointer under a global mutex and sleeps between passes.
CMutex* g_loopMutex = nullptr;
std::atomic<int*> g_owner{nullptr};
std::atomic<int> g_passesAfterClear{0};

unsigned long OwnerLoop(void*)
{
    for (;;)
    {
        g_loopMutex->Lock(kInfinite);
        int* owner = g_owner.load();
        if (owner == nullptr)
        {
            g_loopMutex->Unlock();
            return 0;
        }
        ++*owner;
        g_loopMutex->Unlock();
        std::this_thread::sleep_for(20ms);
    }
}
} // namespace

TEST(Thread, IdleReleaseIsHarmlessAndQuickBodyEnds)
{
    CThread idle;
    EXPECT_FALSE(idle.IsRun());
    idle.ReleaseThread();
    idle.ReleaseThread();

    std::atomic<int> calls{0};
    CThread quick;
    ASSERT_TRUE(quick.StartThread(
        [](void* arg) -> unsigned long
        {
            ++*static_cast<std::atomic<int>*>(arg);
            return 7;
        },
        &calls));
    EXPECT_TRUE(qortest::WaitFor([&] { return !quick.IsRun(); }));
    EXPECT_EQ(calls.load(), 1);
    quick.ReleaseThread();
    EXPECT_FALSE(quick.IsRun());
    // A released object can be started again.
    ASSERT_TRUE(quick.StartThread(
        [](void* arg) -> unsigned long
        {
            ++*static_cast<std::atomic<int>*>(arg);
            return 0;
        },
        &calls));
    quick.ReleaseThread();
    EXPECT_EQ(calls.load(), 2);
}

TEST(Thread, StartingTwiceEndsTheFirstRunAndStopEndsTheLoop)
{
    LoopingThread worker;
    ASSERT_TRUE(worker.StartThread());
    while (worker.passes.load() == 0)
    {
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(worker.IsRun());
    ASSERT_TRUE(worker.StartThread());
    // The first run had ended before the second began.
    EXPECT_GE(worker.ends.load(), 1);
    auto before = std::chrono::steady_clock::now();
    worker.ReleaseThread();
    auto waited = std::chrono::steady_clock::now() - before;
    EXPECT_EQ(worker.starts.load(), 2);
    EXPECT_EQ(worker.ends.load(), 2);
    EXPECT_FALSE(worker.IsRun());
    EXPECT_LT(waited, 500ms);
}

TEST(Thread, OwnerLoopStopsAfterItsPointerIsCleared)
{
    CMutex loopMutex;
    g_loopMutex = &loopMutex;
    int work = 0;
    g_owner.store(&work);
    auto* thread = new CThread();
    ASSERT_TRUE(thread->StartThread(&OwnerLoop, nullptr));
    // The loop has worked at least once.
    EXPECT_TRUE(qortest::WaitFor(
        [&]
        {
            LockGuard<CMutex> guard(&loopMutex);
            return work >= 1;
        }));
    loopMutex.Lock(kInfinite);
    g_owner.store(nullptr);
    int passesAtClear = work;
    loopMutex.Unlock();
    delete thread; // returns after at most one sleep
    EXPECT_EQ(work, passesAtClear);
    EXPECT_GE(passesAtClear, 1);
}

TEST(Thread, ABodySeesItselfRunningAndMayLetItsObjectGo)
{
    // What a body does first, on a fresh thread; each round starts and ends many threads, since the body often
    // runs before the starting thread has returned from the start.
    enum class EFirstStep
    {
        Look,
        ReleaseItself,
        DeleteItself,
    };
    struct SProbe
    {
        CThread* thread = nullptr;
        EFirstStep step = EFirstStep::Look;
        std::atomic<bool> runningAtFirst{false};
        std::atomic<bool> runningAfterStep{true};
        std::atomic<bool> done{false};
    };
    const auto body = [](void* arg) -> unsigned long
    {
        auto* probe = static_cast<SProbe*>(arg);
        CThread* thread = probe->thread;
        probe->runningAtFirst = thread->IsRun();
        if (probe->step == EFirstStep::ReleaseItself)
        {
            thread->ReleaseThread();
            probe->runningAfterStep = thread->IsRun();
        }
        else if (probe->step == EFirstStep::DeleteItself)
        {
            delete thread; // the thread lets its object go; nothing touches it afterwards
        }
        probe->done = true;
        return 0;
    };
    for (EFirstStep step : {EFirstStep::Look, EFirstStep::ReleaseItself, EFirstStep::DeleteItself})
    {
        for (int round = 0; round < 100; ++round)
        {
            SProbe probe;
            probe.step = step;
            probe.thread = new CThread();
            ASSERT_TRUE(probe.thread->StartThread(body, &probe));
            while (!probe.done.load())
            {
                std::this_thread::yield();
            }
            EXPECT_TRUE(probe.runningAtFirst.load()) << "step " << static_cast<int>(step) << ", round " << round;
            if (step == EFirstStep::ReleaseItself)
            {
                EXPECT_FALSE(probe.runningAfterStep.load()) << "round " << round;
            }
            if (step != EFirstStep::DeleteItself)
            {
                delete probe.thread;
            }
        }
    }
}

TEST(Mutex, RecursiveLockingLeavesItFreeAfterMatchingUnlocks)
{
    CMutex mutex;
    ASSERT_TRUE(mutex.IsValid());
    mutex.Lock(kInfinite);
    mutex.Lock(kInfinite);
    mutex.Unlock();

    std::atomic<bool> acquired{false};
    std::thread other(
        [&]
        {
            mutex.Lock(kInfinite);
            acquired = true;
            mutex.Unlock();
        });
    std::this_thread::sleep_for(30ms);
    EXPECT_FALSE(acquired.load()); // still held once by this thread
    mutex.Unlock();
    other.join();
    EXPECT_TRUE(acquired.load());

    {
        LockGuard<CMutex> guard(&mutex);
        mutex.Lock(kInfinite); // re-entry from the guarding thread
        mutex.Unlock();
    }
    LockGuard<CMutex> nothing(nullptr);
}
