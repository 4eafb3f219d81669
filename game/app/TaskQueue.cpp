#include "app/TaskQueue.h"

#include <list>

namespace
{
using TaskList = std::list<std::unique_ptr<CQueuedTask>>;

std::unique_ptr<TaskList>& Holder()
{
    static std::unique_ptr<TaskList> holder;
    return holder;
}

// The first task taken off the queue (made when there is none), or null when the queue is empty.
std::unique_ptr<CQueuedTask> TakeFirst()
{
    qorcore::LockGuard<qorcore::CMutex> lock(&GetTaskQueueMutex());
    if (!Holder())
    {
        Holder() = std::make_unique<TaskList>();
    }
    if (Holder()->empty())
    {
        return nullptr;
    }
    std::unique_ptr<CQueuedTask> task = std::move(Holder()->front());
    Holder()->pop_front();
    return task;
}
} // namespace

qorcore::CMutex& GetTaskQueueMutex()
{
    static qorcore::CMutex mutex;
    return mutex;
}

void AddQueuedTask(std::unique_ptr<CQueuedTask> task)
{
    if (!task)
    {
        return;
    }
    qorcore::LockGuard<qorcore::CMutex> lock(&GetTaskQueueMutex());
    if (!Holder())
    {
        Holder() = std::make_unique<TaskList>();
    }
    Holder()->push_back(std::move(task));
}

void RunQueuedTasks()
{
    while (std::unique_ptr<CQueuedTask> task = TakeFirst())
    {
        task->Run();
    }
}

void ReleaseTaskQueue()
{
    qorcore::LockGuard<qorcore::CMutex> lock(&GetTaskQueueMutex());
    // The holder is empty before the tasks go, so a task that queues work from its destructor starts a new queue.
    Holder().reset();
}
