#pragma once
// Work queued for the main thread: tasks run in arrival order, each once, then deleted. Nothing in the game adds
// tasks yet; the runner is called every frame by the game shell and the loading screen. The queue is guarded by
// its mutex, which is never held while a task runs, so a task may queue further tasks.

#include <memory>

#include "core/Mutex.h"

class CQueuedTask
{
public:
    virtual ~CQueuedTask() = default;
    virtual void Run() = 0;
};

// Appends a task (owned by the queue from now on); a null task is ignored.
void AddQueuedTask(std::unique_ptr<CQueuedTask> task);
// Runs tasks until the queue is empty, including those that the running tasks queue.
void RunQueuedTasks();
// Deletes the queue with every task still in it, none of them run. The next use makes a new queue.
void ReleaseTaskQueue();
qorcore::CMutex& GetTaskQueueMutex();
