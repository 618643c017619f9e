/*
 * Runs file jobs one after another on a worker, from a single queue shared by the whole program. A
 * job added while nothing runs starts at once; otherwise the end of the running job starts the
 * next. Nothing locks the queue, so Add belongs on the main thread, where done also runs.
 */
#include "savegames/save_queue.h"

#include <deque>

#include "engine/io/files.h"
#include "engine/object/immortal.h"
#include "engine/tasks/workers.h"

namespace tavrik {
namespace {

struct QueuedJobs {
    struct Job {
        std::function<void()> work;
        std::function<void(std::exception_ptr)> done;
    };

    std::deque<Job> waiting;
    bool isRunning = false;

    void RunNext() {
        isRunning = !waiting.empty();
        if (!isRunning) {
            return;
        }
        Job job = std::move(waiting.front());
        waiting.pop_front();
        Workers::Run(std::move(job.work), [this, done = std::move(job.done)](std::exception_ptr error) {
            // If done adds a job, isRunning is still true, so that job only joins the queue and
            // RunNext picks it up.
            done(error);
            RunNext();
        });
    }
};

}  // namespace

void SaveQueue::Add(std::function<void()> job, std::function<void(std::exception_ptr)> done) {
    QueuedJobs& jobs = Immortal<QueuedJobs>();
    jobs.waiting.push_back({std::move(job), std::move(done)});
    if (!jobs.isRunning) {
        jobs.RunNext();
    }
}

Task<> SaveQueue::Idle() {
    // When nothing runs, nothing waits either. Otherwise an empty job at the back ends after all
    // those before it.
    return Immortal<QueuedJobs>().isRunning ? Run([] {}) : Task<>();
}

std::string SaveQueue::Describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return exception.what();
    }
}

void SaveQueue::SetAside(const std::string& path) {
    MoveFile(path, path + ".damaged");
}

void SaveQueue::WriteTogether(const std::vector<std::pair<std::string, std::string>>& files) {
    constexpr const char* Staged = ".new";
    try {
        for (const auto& [path, bytes] : files) {
            WriteFile(path + Staged, bytes);
        }
    } catch (const IoError&) {
        // The failed file may not exist yet, nor those after it.
        for (const auto& [path, bytes] : files) {
            if (FileExists(path + Staged)) {
                RemoveFile(path + Staged);
            }
        }
        throw;
    }
    for (const auto& [path, bytes] : files) {
        MoveFile(path + Staged, path);
    }
}

}  // namespace tavrik
