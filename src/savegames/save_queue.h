#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/tasks/task.h"

/// The one way to the files of drafts and play saves. Jobs run on a worker, one at a time and in the order they were
/// given, so a read sees every earlier write. A job runs whatever becomes of whoever gave it, and quitting waits for
/// it. It captures by value and touches no Object.
namespace tavrik::SaveQueue {

/// `done` runs on the main thread with the job's failure, if any, before the next job starts.
void Add(std::function<void()> job, std::function<void(std::exception_ptr)> done);

template <class Job, class Result = std::invoke_result_t<Job&>>
Task<Result> Run(Job job) {
    const TaskSource<Result> source;
    if constexpr (std::is_void_v<Result>) {
        Add(std::move(job),
            [source](std::exception_ptr error) { error ? source.SetFailure(error) : source.SetResult(); });
    } else {
        const auto result = std::make_shared<Result>();
        Add([job = std::move(job), result]() mutable { *result = job(); },
            [source, result](std::exception_ptr error) {
                error ? source.SetFailure(error) : source.SetResult(std::move(*result));
            });
    }
    return source.GetTask();
}

/// Ends when the jobs given so far have.
Task<> Idle();
std::string Describe(std::exception_ptr error);

// For jobs.

/// Keeps a file that cannot be read under another name, out of the way of the next write.
void SetAside(const std::string& path);
/// Takes paths and their bytes. None is replaced until all are on the disk.
void WriteTogether(const std::vector<std::pair<std::string, std::string>>& files);

}  // namespace tavrik::SaveQueue
