/*
 * Checks how coroutine tasks wait, stop, fail and hand over results, by stepping frames and
 * reading counters that the coroutines raise. A task runs from the call up to its first wait, so a
 * frame counter stands at 1 before any frame is stepped. Tasks started by Runner's methods belong
 * to that runner and end with it, while IsCancelled is a free function that outlives the runner
 * and reports the ending as a value.
 */
#include "engine/object/scope_exit.h"
#include "engine/tasks/clock.h"
#include "engine/tasks/workers.h"
#include "tests/support/test_world.h"

namespace tavrik {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

Task<> CountFrames(int* frames) {
    while (true) {
        ++*frames;
        co_await NextFrame();
    }
}

Task<int> FailAfter(float seconds) {
    co_await Seconds(seconds);
    throw std::runtime_error("no luck");
}

Task<bool> IsCancelled(Task<> task) {
    try {
        co_await task;
    } catch (const TaskCancelled&) {
        co_return true;
    }
    co_return false;
}

class Runner : public Component {
public:
    Task<> Count(int* frames) {
        // Runs when the coroutine's frame is destroyed, so cleanedUp shows that stopping a task
        // also unwinds its locals.
        const ScopeExit leave([this] { cleanedUp = true; });
        co_await CountFrames(frames);
    }
    Task<> CountDetached(int* frames) { co_await KeepRunning(CountFrames(frames)); }
    Task<> Delegate(Ref<Runner> other, int* frames) { co_await other->Count(frames); }
    Task<> DestroySelf(int* steps) {
        co_await NextFrame();
        DestroyNow(sceneObject);
        // Still runs, because the destruction takes hold of the coroutine at its next wait; the
        // second increment is not reached, which leaves steps at 1.
        ++*steps;
        co_await NextFrame();
        ++*steps;
    }
    Task<> DestroySelfWhileWaiting(int* steps) {
        // Once the frame count is above zero, the condition destroys its own runner and returns
        // true in the same evaluation, so the wait is met and yet the body must not go on.
        co_await Until([this] {
            if (Clock::FrameCount() > 0) {
                DestroyNow(sceneObject);
            }
            return IsDestroyed();
        });
        ++*steps;
    }

    bool cleanedUp = false;
};

Ref<Runner> NewRunner() {
    return SceneObject::Create("runner")->AddComponent<Runner>();
}

}  // namespace

TEST(Tasks, WaitsFollowTheirOwnClocks) {
    Clock::SetTimeScale(0);
    const Task<> game = After(Seconds(1)), real = After(RealSeconds(1)), fixed = After(NextFixedStep());
    // With scale 0 only the real clock moves. A stepped frame is 1/60 s, so 59 frames fall just
    // short of one second and the 60th completes it; later, 30 frames at scale 2 make one game
    // second.
    StepFrames(59);
    EXPECT_TRUE(real.IsRunning());
    StepFrames();
    EXPECT_TRUE(real.IsDone() && game.IsRunning() && fixed.IsRunning());
    Clock::SetTimeScale(2);
    StepFrames(30);
    EXPECT_TRUE(game.IsDone() && fixed.IsDone());
}

TEST(Tasks, RoutinesStopOnDeactivationAndFlowsOnlyOnDestruction) {
    const auto runner = NewRunner();
    int routineFrames = 0, flowFrames = 0;
    runner->StartRoutine(runner->Count(&routineFrames));
    const Task<bool> watcher = IsCancelled(runner->Count(&flowFrames));
    EXPECT_EQ(routineFrames, 1);

    runner->sceneObject->SetActive(false);
    EXPECT_TRUE(runner->cleanedUp);
    StepFrames(2);
    DestroyNow(runner);
    StepFrames(2);
    EXPECT_EQ(routineFrames, 1);
    // 1 at the call plus 2 stepped frames before the destruction; the 2 frames after it add
    // nothing.
    EXPECT_EQ(flowFrames, 3);
    EXPECT_TRUE(watcher.Result());
}

TEST(Tasks, StoppingSparesWorkThatBelongsToOthers) {
    const auto runner = NewRunner();
    int detached = 0, delegated = 0;
    runner->CountDetached(&detached);
    runner->Delegate(NewRunner(), &delegated);
    DestroyNow(runner);
    StepFrames(2);
    EXPECT_EQ(detached, 3);
    EXPECT_EQ(delegated, 3);
}

TEST(Tasks, AnOwnerDestroyedFromInsideIsNeverResumed) {
    int steps = 0;
    const Task<bool> inStep = IsCancelled(NewRunner()->DestroySelf(&steps));
    const Task<bool> inWait = IsCancelled(NewRunner()->DestroySelfWhileWaiting(&steps));
    StepFrames(3);
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(inStep.Result() && inWait.Result());
}

TEST(Tasks, AFailureReachesItsAwaiterOrElseIsReported) {
    ExpectedFailures failures;
    EXPECT_THROW(Await(FailAfter(0.1f)), std::runtime_error);
    EXPECT_THROW(Await(After(Until([] { return Clock::Now() > 1 ? throw std::range_error("") : false; }))),
                 std::range_error);
    EXPECT_TRUE(failures.messages.empty());

    // No one awaits either task, so each failure ends as a reported message; 0.2 s is enough for
    // both 0.1 s waits.
    FailAfter(0.1f);
    const TaskHandle kept = NewRunner()->StartRoutine(FailAfter(0.1f));
    StepSeconds(0.2);
    EXPECT_THAT(failures.messages, ElementsAre(HasSubstr("no luck"), HasSubstr("FailAfter")));
}

TEST(Tasks, TokensAndAbandonedSourcesCancel) {
    CancellationSource outer;
    const CancellationSource linked(outer.Token());
    const Task<bool> waiting = IsCancelled(After(Seconds(100, linked.Token())));
    // The temporary source dies at the end of this statement without having given a result, which
    // cancels its task.
    const Task<bool> abandoned = IsCancelled(TaskSource<>().GetTask());
    outer.CancelAfter(1);
    EXPECT_EQ(Await(WhenAny({waiting, After(RealSeconds(0.5))})), 1);
    // 0.5 s have gone by, so the cancel due at 1 s falls inside the next 0.6 s.
    Await(WhenAll({waiting, abandoned}), 0.6);
    EXPECT_TRUE(waiting.Result() && abandoned.Result());
}

/// Counts the copies made of it, as a large result's pixels would be copied.
struct Counted {
    explicit Counted(int* copies) : copies(copies) {}
    Counted(const Counted& other) : copies(other.copies) { ++*copies; }
    Counted(Counted&&) = default;
    Counted& operator=(const Counted&) = delete;
    Counted& operator=(Counted&&) = default;
    int* copies;
};

Task<int> CopiesAwaited(Task<Counted> task, bool takes) {
    // Moving the task does not move its result: without Taking, one copy is still made.
    const Counted result = takes ? co_await Taking(std::move(task)) : co_await std::move(task);
    co_return *result.copies;
}

TEST(Tasks, ATakenResultIsMovedOutAndAnAwaitedOneCopied) {
    for (const bool takes : {false, true}) {
        int copies = 0;
        const Task<int> awaited = CopiesAwaited(RunOnWorker([&copies] { return Counted(&copies); }), takes);
        Workers::Finish();
        EXPECT_EQ(awaited.Result(), takes ? 0 : 1) << takes;
    }
    const Task<int> failing = CopiesAwaited(RunOnWorker([]() -> Counted { throw std::range_error("none"); }), true);
    Workers::Finish();
    EXPECT_THROW(failing.Result(), std::range_error);
}

TEST(Workers, ResultsAndFailuresComeBackOnTheMainThread) {
    const Task<std::unique_ptr<int>> job = RunOnWorker([] { return std::make_unique<int>(4); });
    EXPECT_EQ(PendingWork::Count(), 1);
    Workers::Finish();
    EXPECT_EQ(*job.Result(), 4);
    EXPECT_EQ(PendingWork::Count(), 0);
    EXPECT_THROW(Await(RunOnWorker([] { throw std::range_error("full"); })), std::range_error);
}

}  // namespace tavrik
