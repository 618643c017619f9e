/*
 * Runs jobs off the main thread and brings their outcomes back to it. Run queues a job under the
 * pool's lock, a worker takes it with RunNextJob, and that posts an action which RunPosted later
 * executes on the main thread, where the job's `done` is called. Threads are started as jobs need
 * them and are not joined; in the browser build RunPosted runs the jobs itself.
 */
#include "engine/tasks/workers.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/object/failure.h"
#include "engine/object/immortal.h"

namespace tavrik {
namespace {

constexpr int MostWorkers = 4;
#ifdef __EMSCRIPTEN__
/// The page has one thread. Its jobs run on it between frames, as many whole ones as begin within this slice.
constexpr double WorkSliceSeconds = 0.008;
#endif

constinit std::atomic<int> pendingWork = 0;
constinit std::atomic<int> realTimeHolds = 0;

struct Job {
    std::function<void()> work;
    std::function<void(std::exception_ptr)> done;
    std::exception_ptr error;
    // Counts from the queueing until the job is destroyed, so the work is still in flight while
    // `done` runs.
    PendingWork pending;
};

struct WorkerPool {
    std::mutex mutex;
    std::condition_variable jobQueued;
    std::condition_variable actionPosted;
    std::deque<std::shared_ptr<Job>> jobs;
    std::vector<std::function<void()>> posted;
    int threads = 0;
    int unfinishedJobs = 0;  ///< Main thread only.
};

/// Takes the next job, which the pool's lock, held, says there is.
void RunNextJob(std::unique_lock<std::mutex>& lock) {
    auto& pool = Immortal<WorkerPool>();
    auto job = std::move(pool.jobs.front());
    pool.jobs.pop_front();
    // Unlocked before the work, so that other workers can take jobs meanwhile, and because
    // PostToMainThread locks the same mutex, which is not recursive.
    lock.unlock();

    try {
        job->work();
    } catch (const std::exception&) {
        job->error = std::current_exception();
    }
    Workers::PostToMainThread([job = std::move(job), &pool] {
        // Lowered first: if `done` starts another job, the count goes from 1 to 0 and back to 1,
        // and Finish goes on.
        --pool.unfinishedJobs;
        job->done(job->error);
    });
}

[[maybe_unused, noreturn]] void WorkForEver() {
    auto& pool = Immortal<WorkerPool>();
    while (true) {
        std::unique_lock lock(pool.mutex);
        pool.jobQueued.wait(lock, [&] { return !pool.jobs.empty(); });
        RunNextJob(lock);
    }
}

#ifdef __EMSCRIPTEN__
void RunJobsInSlice() {
    auto& pool = Immortal<WorkerPool>();
    const auto start = std::chrono::steady_clock::now();
    // The time is looked at only between jobs: with jobs of 5 ms, one begins at 0 and one at 5,
    // but none at 10.
    while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < WorkSliceSeconds) {
        std::unique_lock lock(pool.mutex);
        if (pool.jobs.empty()) {
            return;
        }
        RunNextJob(lock);
    }
}
#endif

}  // namespace

PendingWork::PendingWork() {
    ++pendingWork;
}

PendingWork::~PendingWork() {
    --pendingWork;
}

int PendingWork::Count() {
    return pendingWork;
}

RealTimeHold::RealTimeHold() {
    ++realTimeHolds;
}

RealTimeHold::~RealTimeHold() {
    --realTimeHolds;
}

int RealTimeHold::Count() {
    return realTimeHolds;
}

void Workers::PostToMainThread(std::function<void()> action) {
    auto& pool = Immortal<WorkerPool>();
    const std::scoped_lock lock(pool.mutex);
    pool.posted.push_back(std::move(action));
    pool.actionPosted.notify_one();
}

void Workers::Run(std::function<void()> work, std::function<void(std::exception_ptr)> done) {
    auto& pool = Immortal<WorkerPool>();
    ++pool.unfinishedJobs;
#ifndef __EMSCRIPTEN__
    // Main thread only, as the counts are touched before the lock is taken. A second unfinished
    // job starts a second thread, but a sixth finds four and starts none.
    if (pool.threads < std::min(pool.unfinishedJobs, MostWorkers)) {
        ++pool.threads;
        std::thread(&WorkForEver).detach();
    }
#endif
    const std::scoped_lock lock(pool.mutex);
    pool.jobs.push_back(std::make_shared<Job>(std::move(work), std::move(done)));
    pool.jobQueued.notify_one();
}

void Workers::RunPosted() {
#ifdef __EMSCRIPTEN__
    RunJobsInSlice();
#endif
    auto& pool = Immortal<WorkerPool>();
    std::unique_lock lock(pool.mutex);
    // Taken out whole, so that actions run unlocked and may post; what they post waits for the
    // next call.
    const auto actions = std::exchange(pool.posted, {});
    lock.unlock();
    for (const auto& action : actions) {
        Guarded(nullptr, "an action posted to the main thread", action);
    }
}

void Workers::WaitForPosted(double seconds) {
    auto& pool = Immortal<WorkerPool>();
    std::unique_lock lock(pool.mutex);
    pool.actionPosted.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return !pool.posted.empty(); });
}

void Workers::Finish() {
    while (Immortal<WorkerPool>().unfinishedJobs > 0) {
        WaitForPosted(1);
        RunPosted();
    }
}

}  // namespace tavrik
