#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "app/ReentrantLock.h"
#include "support/WaitFor.h"

TEST(ReentrantLock, AnotherThreadWaitsUntilTheOwnerLeftEveryEntry)
{
    CReentrantLock lock;
    lock.lock();
    lock.lock(); // the owner enters again (a procedure that pumps) without waiting on itself
    std::atomic<int> entered{0};
    std::thread other(
        [&]
        {
            lock.lock();
            entered = 1;
            lock.lock();
            lock.unlock();
            lock.unlock();
            entered = 2;
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(entered.load(), 0);
    lock.unlock();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(entered.load(), 0) << "one entry is still held";
    lock.unlock();
    EXPECT_TRUE(qortest::WaitFor([&] { return entered.load() == 2; }));
    other.join();
    // Free again for the first thread, as often as it likes.
    lock.lock();
    lock.lock();
    lock.unlock();
    lock.unlock();
}

TEST(ReentrantLock, ThreadsTakingItInTurnNeverOverlap)
{
    CReentrantLock lock;
    int inside = 0;
    int total = 0;
    std::atomic<bool> overlapped{false};
    auto work = [&]
    {
        for (int i = 0; i < 20000; ++i)
        {
            lock.lock();
            lock.lock();
            if (++inside != 1)
            {
                overlapped = true;
            }
            ++total;
            --inside;
            lock.unlock();
            lock.unlock();
        }
    };
    std::thread a(work), b(work), c(work);
    a.join();
    b.join();
    c.join();
    EXPECT_FALSE(overlapped.load());
    EXPECT_EQ(total, 60000);
}
