/*
 * Runs handlers from a list sorted by due time. Calls to add or remove only fill two pending
 * lists, so handlers may make them while Tick walks the schedule; Tick merges both lists once the
 * walk is over.
 */
#include "core/timing/task_manager.h"

#include <algorithm>

#include "engine/object/immortal.h"
#include "engine/tasks/clock.h"

namespace tavrik {
namespace {

/// Keeps rounding from postponing a task that is exactly due.
constexpr double DueTolerance = 1e-6;

}  // namespace

TaskManager& TaskManager::Instance() {
    return Immortal<TaskManager>();
}

void TaskManager::AddTask(const Handler<>& task, float executionDelayInSeconds, float executionIntervalInSeconds,
                          int executionCount) {
    if (executionDelayInSeconds < 0 || !task) {
        return;
    }
    if (executionDelayInSeconds == 0) {
        task();
        if (executionCount <= 1) {
            return;
        }
        // The call above used up one execution: a count of 3 with an interval of 2 leaves two, due
        // 2 and 4 seconds from now at the earliest.
        executionDelayInSeconds = executionIntervalInSeconds;
        --executionCount;
    }
    tasksToBeAdded.push_back(
        {Clock::Now() + executionDelayInSeconds, task, executionIntervalInSeconds, executionCount});
}

void TaskManager::AddTaskForNextFrame(const Handler<>& task) {
    tasksToBeAdded.push_back({Clock::Now() + Clock::DeltaTime(), task});
}

void TaskManager::RemoveTask(const Handler<>& task) {
    tasksToBeRemoved.push_back(task);
}

void TaskManager::Tick() {
    const double now = Clock::Now() + DueTolerance;
    for (std::size_t index = 0; index < schedule.size() && schedule[index].executionTime <= now; ++index) {
        // Run also enters each handler here, so a second due entry of the same handler stays for
        // the next tick.
        if (std::ranges::count(tasksToBeRemoved, schedule[index].task) == 0) {
            Run(schedule[index]);
        }
    }
    ApplyPendingChanges();
}

// Takes a copy, because the handler may call Dispose, which destroys the entry in the schedule.
void TaskManager::Run(TaskData due) {
    due.task();
    if (due.executionCount > 1) {
        // Counts from the current time, not the planned one: with an interval of 1, a task due at
        // 5 that runs at 5.02 is next due at 6.02.
        AddTask(due.task, due.executionInterval, due.executionInterval, due.executionCount - 1);
    }
    // A removal takes the handler's earliest entry, which is this one and not its repetition.
    RemoveTask(due.task);
}

void TaskManager::ApplyPendingChanges() {
    for (TaskData& added : std::exchange(tasksToBeAdded, {})) {
        // Entries with equal times keep the order in which they were added.
        const auto place = std::ranges::upper_bound(schedule, added.executionTime, {}, &TaskData::executionTime);
        schedule.insert(place, std::move(added));
    }
    // Comes after the additions, so a task added and removed between two ticks never runs from the
    // schedule.
    for (const Handler<>& removed : std::exchange(tasksToBeRemoved, {})) {
        if (const auto entry = std::ranges::find(schedule, removed, &TaskData::task); entry != schedule.end()) {
            schedule.erase(entry);
        }
    }
}

void TaskManager::Dispose() {
    schedule.clear();
    tasksToBeAdded.clear();
    tasksToBeRemoved.clear();
}

}  // namespace tavrik
