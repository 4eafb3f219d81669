#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/AppGlobals.h"
#include "app/AppServices.h"
#include "app/HTTPHelper.h"
#include "app/QORCustomer.h"
#include "app/TaskQueue.h"
#include "core/DebugLog.h"
#include "support/LogCapture.h"

namespace
{
// A task that notes its run and its deletion in a shared journal, and may run extra work.
class CJournalTask : public CQueuedTask
{
public:
    CJournalTask(std::vector<std::string>& journal, std::string name, std::function<void()> extra = {})
        : m_journal(journal), m_name(std::move(name)), m_extra(std::move(extra))
    {
    }
    ~CJournalTask() override { m_journal.push_back("delete " + m_name); }
    void Run() override
    {
        m_journal.push_back("run " + m_name);
        if (m_extra)
        {
            m_extra();
        }
    }

private:
    std::vector<std::string>& m_journal;
    std::string m_name;
    std::function<void()> m_extra;
};

// Whether another thread can take the queue's mutex within a generous time.
bool QueueMutexIsFree()
{
    auto taken = std::make_shared<std::promise<void>>();
    std::future<void> done = taken->get_future();
    std::thread other(
        [taken]
        {
            qorcore::LockGuard<qorcore::CMutex> lock(&GetTaskQueueMutex());
            taken->set_value();
        });
    const bool free = done.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    if (free)
    {
        other.join();
    }
    else
    {
        other.detach(); // it takes the mutex once the runner lets it go; the test has failed by then
    }
    return free;
}
} // namespace

TEST(TaskQueue, TasksRunInOrderUnlockedAndMayQueueMore)
{
    std::vector<std::string> journal;
    bool unlockedWhileRunning = false;
    AddQueuedTask(std::make_unique<CJournalTask>(journal, "first",
                                                 [&]
                                                 {
                                                     unlockedWhileRunning = QueueMutexIsFree();
                                                     AddQueuedTask(
                                                         std::make_unique<CJournalTask>(journal, "queued by first"));
                                                 }));
    AddQueuedTask(std::make_unique<CJournalTask>(journal, "second"));
    AddQueuedTask(nullptr);

    RunQueuedTasks();
    EXPECT_TRUE(unlockedWhileRunning);
    EXPECT_EQ(journal, (std::vector<std::string>{"run first", "delete first", "run second", "delete second",
                                                 "run queued by first", "delete queued by first"}));

    journal.clear();
    RunQueuedTasks(); // empty: nothing to do
    EXPECT_TRUE(journal.empty());
}

TEST(TaskQueue, ReleaseDeletesWaitingTasksUnrun)
{
    std::vector<std::string> journal;
    AddQueuedTask(std::make_unique<CJournalTask>(journal, "a"));
    AddQueuedTask(std::make_unique<CJournalTask>(journal, "b"));
    ReleaseTaskQueue();
    EXPECT_EQ(journal, (std::vector<std::string>{"delete a", "delete b"}));

    RunQueuedTasks();
    EXPECT_EQ(journal.size(), 2u);
    ReleaseTaskQueue(); // a second release finds nothing
}

TEST(SwitchedOffServices, AnswerNothingAndChangeNothing)
{
    HTTPHelper* helper = HTTPHelper::GetInstance();
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(HTTPHelper::GetInstance(), helper);
    EXPECT_EQ(HTTPHelper::GetExisting(), helper);
    EXPECT_EQ(helper->Request("https://example.invalid/", "POST", "body", "X: y", nullptr, nullptr), 0);
    EXPECT_EQ(helper->Request("https://example.invalid/", "POST", "body", nullptr, nullptr), 0);
    EXPECT_EQ(helper->Request("https://example.invalid/", "GET", nullptr, nullptr), 0);
    helper->Update();
    HTTPHelper::Release();
    EXPECT_EQ(HTTPHelper::GetExisting(), nullptr);

    qorcore::InitAllDebugSystemForConsole();
    qortest::LogCapture log;
    QORCustomer* customer = QORCustomer::GetInstance();
    EXPECT_EQ(QORCustomer::GetInstance(), customer);
    customer->Init();
    customer->Start();
    customer->SetCallbacks([] {}, [] {}, [] {});
    customer->Update(0.016f);
    customer->SetAccount(L"player", 1);
    customer->MarkProgress();
    customer->MarkSecondProgress();
    customer->MarkProgress(3);
    customer->MarkSecondProgress(2);
    EXPECT_NE(log.Text().find("QORCustomer disabled"), std::string::npos);
    qorcore::DestroyGlobalDebugLogs();
    EXPECT_FALSE(customer->IsEnabled());
    EXPECT_FALSE(customer->IsCheatingAllowed());
    EXPECT_EQ(customer->GetProgress(), 0);
    EXPECT_EQ(customer->GetSecondProgress(), 0);
    EXPECT_EQ(customer->GetAccountName(), L"");

    EXPECT_NE(GetAnalytics(), nullptr);
    ReleaseAnalytics();
    EXPECT_EQ(GetTexturesDownloader(), nullptr);
    ReleaseTexturesDownloader();
    for (const std::string& link : GetExternalLinks())
    {
        EXPECT_EQ(link, "");
    }
}

TEST(FrameGlobals, StartEmptyAndTheEventLetsOneWaitThrough)
{
    EXPECT_EQ(LimiterInterval.load(), 0u);
    EXPECT_EQ(LimiterAdjust, 0u);
    EXPECT_EQ(LimiterEvent, nullptr);
    EXPECT_EQ(LimiterThread, nullptr);
    EXPECT_TRUE(g_sLanguage.empty());
    EXPECT_TRUE(PendingCommand.empty());

    CLimiterEvent event;
    event.Set();
    event.Wait(); // set before: passes at once

    std::promise<void> passed;
    std::thread waiter(
        [&]
        {
            event.Wait();
            passed.set_value();
        });
    event.Set();
    EXPECT_EQ(passed.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    waiter.join();
}
