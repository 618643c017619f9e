/*
 * Steps a simulated clock through set spans and checks when tasks, beats, routines, waits and
 * countdowns fire, and that they stop when ended. Time moves as frames are stepped, so moments and
 * counts can be stated in advance. Setting the time scale to 0 separates what follows game time
 * from what follows real time.
 */
#include "core/timing/async_utils.h"
#include "core/timing/countdown_timer.h"
#include "core/timing/routines.h"
#include "core/timing/task_manager.h"
#include "core/timing/update_provider.h"
#include "engine/scene/frame_loop.h"
#include "engine/tasks/clock.h"
#include "tests/support/test_world.h"

namespace tavrik {
namespace {

using testing::ElementsAre;
using UpdateType = UpdateProvider::UpdateType;

/// A task manager that ticks in frames of a second, so that a run's time is a whole number.
class TaskManagerTest : public testing::Test {
protected:
    void TickSeconds(int count) {
        for (int second = 0; second < count; ++second) {
            for (int quarter = 0; quarter < 4; ++quarter) {
                // The clock moves first and the tasks look at it afterwards. Quarters are exact in
                // binary, so the sums have no rounding error and run times can be compared for
                // equality.
                FrameLoop::Step(0.25);
                tasks.Tick();
            }
        }
    }

    TaskManager tasks;
    std::vector<double> runs;
    Handler<> noteRun{&tasks, [this] { runs.push_back(Clock::Now()); }};
};

TEST_F(TaskManagerTest, RunsAfterTheDelayAndThenAtIntervals) {
    // The first run comes after 1 s, then one every 2 s, three in all. Eight seconds also cover 7
    // s, when a fourth would be due.
    tasks.AddTask(noteRun, 1, 2, 3);
    TickSeconds(8);
    EXPECT_THAT(runs, ElementsAre(1, 3, 5));
}

TEST_F(TaskManagerTest, NoDelayMakesTheCallItselfTheFirstRun) {
    // A negative delay leaves no run behind: all three times belong to the second task, which runs
    // at 0, before a single tick.
    tasks.AddTask(noteRun, -1);
    tasks.AddTask(noteRun, 0, 2, 3);
    TickSeconds(8);
    EXPECT_THAT(runs, ElementsAre(0, 2, 4));
}

TEST_F(TaskManagerTest, ARepeatingTaskCanBeRemovedFromOutsideAndFromWithin) {
    int ownRuns = 0;
    // Declared empty and filled in afterwards, because its function has to name the handler it
    // belongs to.
    Handler<> removesItself;
    removesItself = {&tasks, [&] {
                         ++ownRuns;
                         tasks.RemoveTask(removesItself);
                     }};
    tasks.AddTask(removesItself, 1, 1, 100);
    // Both tasks are due in the same tick, so the other one removing itself must not cost this one
    // its run at 1 s.
    tasks.AddTask(noteRun, 1, 1, 100);
    TickSeconds(2);
    tasks.RemoveTask(noteRun);
    TickSeconds(3);
    EXPECT_THAT(runs, ElementsAre(1, 2));
    EXPECT_EQ(ownRuns, 1);
}

TEST_F(TaskManagerTest, AFailingTaskRunsOnceAndStarvesNobody) {
    const ExpectedFailures failures;
    // Added first and due at the same moment as noteRun, which must run all the same. A single
    // message after 3 s shows that the failed task is not tried again.
    tasks.AddTask([] { throw std::runtime_error("broken"); }, 1);
    tasks.AddTask(noteRun, 1);
    TickSeconds(3);
    EXPECT_THAT(runs, ElementsAre(1));
    EXPECT_EQ(failures.messages.size(), 1u);
}

TEST(UpdateProviderTest, APauseStopsGameTimeBeatsButNotRealTimeOnes) {
    Object owner;
    std::map<UpdateType, int> beats;
    for (const auto type : {UpdateType::OncePer200MS, UpdateType::OncePerSecond, UpdateType::OncePerFixedUpdate}) {
        UpdateProvider::Instance().Subscribe({&owner, [&, type] { ++beats[type]; }}, type);
    }
    StepSeconds(1.05);
    Clock::SetTimeScale(0);
    StepSeconds(2);
    // Real time is 1.05 + 2 = 3.05 s, which holds 15 beats of 0.2 s. Game time stops at 1.05 s,
    // which holds one whole second, and 52 fixed steps if a step is 0.02 s.
    EXPECT_EQ(beats[UpdateType::OncePer200MS], 15);
    EXPECT_EQ(beats[UpdateType::OncePerSecond], 1);
    EXPECT_EQ(beats[UpdateType::OncePerFixedUpdate], 52);
}

TEST(RoutinesTest, TheFirstHostKeepsItsRoutinesUntilTheAppQuits) {
    SceneObject::Create("First")->AddComponent<Routines>();
    const Task<> routine = Routines::StartRoutine(After(Seconds(100)));
    const auto second = SceneObject::Create("Second");
    second->AddComponent<Routines>();
    StepFrames();
    // The second host is gone after a frame, and its end must neither cancel the first one's
    // routine nor signal that the app quits.
    EXPECT_FALSE(second);
    EXPECT_TRUE(routine.IsRunning());
    EXPECT_FALSE(Routines::QuitToken().IsCancelled());

    FrameLoop::ShutDown();
    EXPECT_TRUE(routine.WasCancelled());
    EXPECT_TRUE(Routines::QuitToken().IsCancelled());
}

TEST(RoutinesTest, AWaitThatTimesOutEndsNormallyWithoutALastCheck) {
    int checks = 0;
    Await(Routines::WaitUntilWithTimeout([&] { return ++checks < 0; }, 1, 0.5f));
    // The checks fall at 0 s and 0.5 s. At 1 s the time is up, and the wait returns without a
    // third check and without throwing.
    EXPECT_EQ(checks, 2);
    EXPECT_NEAR(Clock::Now(), 1, 0.05);
}

TEST(AsyncUtilsTest, AWaitTellsHowItEndedAndThenStopsPolling) {
    using AsyncUtils::Result;
    using AsyncUtils::WaitUntilWithTimeoutAsync;
    int polls = 0;
    const auto never = [&] { return ++polls < 0; };
    // With game time stopped, the waits below can time out only by real time.
    Clock::SetTimeScale(0);

    EXPECT_EQ(WaitUntilWithTimeoutAsync({}, [] { return true; }, 25, 0).Result(), Result::Completed);
    EXPECT_EQ(Await(WaitUntilWithTimeoutAsync({}, never, 25, 500)), Result::TimedOut);
    EXPECT_NEAR(Clock::UnscaledNow(), 0.5, 0.05);

    CancellationSource source;
    const auto interrupted = WaitUntilWithTimeoutAsync(source.Token(), never, 25, 500);
    source.Cancel();
    // Reset after the cancelling, to count only polls made from then on. The wait already under
    // way throws when awaited, while one begun with a cancelled token answers Cancelled.
    polls = 0;
    EXPECT_THROW(Await(interrupted), TaskCancelled);
    EXPECT_EQ(WaitUntilWithTimeoutAsync(source.Token(), never, 25, 500).Result(), Result::Cancelled);
    StepSeconds(1);
    EXPECT_EQ(polls, 0);
}

Task<int> AnswerAfter(double seconds, CancellationToken token = {}) {
    co_await RealSeconds(seconds, token);
    co_return 42;
}

TEST(AsyncUtilsTest, RetriesUntilAnAttemptIsInTime) {
    int attempts = 0;
    // Against a limit of 1 s, two attempts take 5 s and the third 0.1 s. An attempt may take a
    // token, or none, as alwaysSlow does.
    const auto slowTwice = [&](CancellationToken token) { return AnswerAfter(++attempts <= 2 ? 5 : 0.1, token); };
    EXPECT_EQ(Await(AsyncUtils::RunWithRetriesAndTimeout(slowTwice, 3, 1)), 42);
    EXPECT_EQ(attempts, 3);

    attempts = 0;
    const auto alwaysSlow = [&] { return AnswerAfter(5 + ++attempts); };
    EXPECT_THROW(Await(AsyncUtils::RunWithRetriesAndTimeout(alwaysSlow, 2, 1)), AsyncUtils::TimeoutError);
    EXPECT_EQ(attempts, 2);
}

TEST(CountdownTimerTest, EndsOnceUnlessCancelled) {
    Object owner;
    CountdownTimer timer;
    int ends = 0;
    timer.onCountdownEnd.Add(&owner, [&] { ++ends; });
    UpdateProvider::Instance().Subscribe({&owner, [&] { timer.UpdateMe(); }}, UpdateType::OncePerFrame);

    timer.StartCountdown(0.5f);
    StepSeconds(0.4);
    EXPECT_EQ(ends, 0);
    // The end comes at 0.5 s; UpdateMe is called for most of a second more and must not report it
    // again.
    StepSeconds(1);
    timer.StartCountdown(0.5f);
    timer.CancelCountdown();
    StepSeconds(1);
    EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace tavrik
