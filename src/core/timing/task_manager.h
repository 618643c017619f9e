#pragma once

#include <vector>

#include "engine/object/event.h"

namespace tavrik {

/// Calls handlers after a delay, and again at intervals, in game time. AppManager has it tick once the user is signed
/// in. Additions and removals join the schedule at the end of the next tick.
class TaskManager : public Object {
public:
    static TaskManager& Instance();

    /// With a delay of 0 the first execution happens inside the call; with a negative one there is none.
    void AddTask(const Handler<>& task, float executionDelayInSeconds, float executionIntervalInSeconds = 0,
                 int executionCount = 1);
    void AddTaskForNextFrame(const Handler<>& task);
    /// The task does not run again, even if it is due in the same tick.
    void RemoveTask(const Handler<>& task);

    /// Runs what is due, each handler at most once.
    void Tick();
    /// Forgets every task.
    void Dispose();

private:
    struct TaskData {
        double executionTime = 0;
        Handler<> task;
        float executionInterval = 0;
        int executionCount = 1;
    };

    void Run(TaskData due);
    void ApplyPendingChanges();

    std::vector<TaskData> schedule;  ///< Earliest first.
    std::vector<TaskData> tasksToBeAdded;
    std::vector<Handler<>> tasksToBeRemoved;
};

}  // namespace tavrik
