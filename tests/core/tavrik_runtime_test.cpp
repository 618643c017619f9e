/*
 * Steps the static TavrikRuntime registry frame by frame and checks which update and late-update
 * methods run, and in what order. Each method appends its letter to one shared string, which the
 * fixture hands over and clears after a frame, so an expectation such as "baA" is the trace of one
 * whole frame. Some tests change the registry from inside a running method, through a one-time
 * hook, to pin down when such a change takes effect.
 */
#include "core/timing/tavrik_runtime.h"

#include "tests/core/running_game.h"
#include "tests/support/test_world.h"

namespace tavrik {
namespace {

class TavrikRuntimeTest : public testing::Test {
protected:
    /// Writes its letter when it is updated: a capital in the late pass.
    struct Power : Object, IUpdate, ILateUpdate {
        Power(char letter, std::string& calls) : letter(letter), calls(calls) {}

        void UpdateMe() override {
            calls += letter;
            // The letter is written and the hook cleared before the hook runs, so one that throws
            // still leaves its trace and is not repeated in the next frame.
            if (const auto once = std::exchange(onNextUpdate, nullptr)) {
                once();
            }
        }
        void LateUpdateMe() override { calls += static_cast<char>(std::toupper(letter)); }

        char letter;
        std::string& calls;
        std::function<void()> onNextUpdate;
    };

    std::string NextFrameCalls() {
        StepFrames();
        return std::exchange(calls, {});
    }

    std::string calls;
    Object asset;
    Power a{'a', calls};
    Power b{'b', calls};
};

TEST_F(TavrikRuntimeTest, RunsTheMethodsOfActiveTargetsNewestFirst) {
    TavrikRuntime::Register(&asset, false, {&a}, {&a}, {});
    TavrikRuntime::AddUpdateActions(&asset, &b);
    // Adding b twice must not make it run twice, and neither may switching the target off and on
    // below.
    TavrikRuntime::AddUpdateActions(&asset, &b);
    EXPECT_EQ(NextFrameCalls(), "");

    TavrikRuntime::SetActive(&asset);
    EXPECT_EQ(NextFrameCalls(), "baA");
    TavrikRuntime::SetInactive(&asset);
    TavrikRuntime::SetActive(&asset);
    EXPECT_EQ(NextFrameCalls(), "baA");
    TavrikRuntime::Unregister(&asset);
    EXPECT_EQ(NextFrameCalls(), "");
}

TEST_F(TavrikRuntimeTest, TheLaterOfARemovalAndAnAdditionHolds) {
    for (const bool isRunning : {false, true}) {
        RunningGame::Install().isRunning = isRunning;
        TavrikRuntime::Register(&asset, true, {&a}, {}, {});
        TavrikRuntime::RemoveUpdateActions(&asset, &a);
        TavrikRuntime::AddUpdateActions(&asset, &a);
        TavrikRuntime::AddUpdateActions(&asset, &b);
        TavrikRuntime::RemoveUpdateActions(&asset, &b);
        // Removing and then adding keeps a; adding and then removing drops b. In a running game
        // changes wait for the end of a pass, so the second frame shows the state once they have
        // been applied.
        EXPECT_EQ(NextFrameCalls(), "a");
        EXPECT_EQ(NextFrameCalls(), "a");
    }
}

TEST_F(TavrikRuntimeTest, InARunningGameChangesWaitForTheEndOfAPass) {
    RunningGame::Install();
    Object spawned;
    TavrikRuntime::Register(&asset, true, {&a}, {}, {});
    TavrikRuntime::AddUpdateActions(&asset, &b);
    EXPECT_EQ(NextFrameCalls(), "a");

    // By now b has joined and runs first. It ends its own target in mid-pass, yet a still runs,
    // giving "ba". The next frame sees only the new target, with a already withdrawn.
    b.onNextUpdate = [&] {
        TavrikRuntime::Unregister(&asset);
        TavrikRuntime::Register(&spawned, true, {&a, &b}, {}, {});
        TavrikRuntime::RemoveUpdateActions(&spawned, &a);
    };
    EXPECT_EQ(NextFrameCalls(), "ba");
    EXPECT_EQ(NextFrameCalls(), "b");
}

TEST_F(TavrikRuntimeTest, OutsideAGameAMethodAddedDuringAPassToALaterTargetRunsInIt) {
    Object later;
    TavrikRuntime::Register(&asset, true, {&a}, {}, {});
    TavrikRuntime::Register(&later, true, {}, {&b}, {});
    // The target registered first has its turn first, so b joins the other one in time for the
    // same pass; the capital B comes from the late method registered above.
    a.onNextUpdate = [&] { TavrikRuntime::AddUpdateActions(&later, &b); };
    EXPECT_EQ(NextFrameCalls(), "abB");
    EXPECT_EQ(NextFrameCalls(), "abB");
}

TEST_F(TavrikRuntimeTest, AMethodThatRegisteringReplacedCanBeAddedAgain) {
    TavrikRuntime::Register(&asset, true, {&a}, {}, {});
    TavrikRuntime::Register(&asset, true, {&b}, {}, {});
    // If the replaced a were still remembered as listed, this would count as a repeat and be
    // ignored. Instead it joins as the newest and runs before b.
    TavrikRuntime::AddUpdateActions(&asset, &a);
    EXPECT_EQ(NextFrameCalls(), "ab");
}

TEST_F(TavrikRuntimeTest, AWithdrawnMethodStopsHoweverItWasListed) {
    Object other;
    const std::pair<const char*, std::function<void()>> listings[] = {
        {"registered", [&] { TavrikRuntime::Register(&asset, true, {&a}, {}, {}); }},
        {"registered anew",
         [&] {
             TavrikRuntime::Register(&asset, true, {&a}, {}, {});
             TavrikRuntime::Register(&asset, true, {&b, &a}, {}, {});
         }},
        {"joined in a running game",
         [&] {
             RunningGame::Install();
             TavrikRuntime::Register(&asset, true, {&b}, {}, {});
             TavrikRuntime::AddUpdateActions(&asset, &a);
             TavrikRuntime::AddUpdateActions(&asset, &a);
             // The addition waits for the end of a pass, so a frame is spent here before the loop
             // looks for a.
             NextFrameCalls();
         }},
        {"withdrawn and added again",
         [&] {
             TavrikRuntime::Register(&asset, true, {&a}, {}, {});
             TavrikRuntime::RemoveUpdateActions(&asset, &a);
             NextFrameCalls();
             TavrikRuntime::AddUpdateActions(&asset, &a);
         }},
        {"withdrawn from another target",
         [&] {
             TavrikRuntime::Register(&other, true, {&a}, {}, {});
             TavrikRuntime::Register(&asset, true, {&a}, {}, {});
             TavrikRuntime::RemoveUpdateActions(&other, &a);
             NextFrameCalls();
         }},
        {"registered after its target's end",
         [&] {
             TavrikRuntime::Register(&asset, true, {&a}, {}, {});
             TavrikRuntime::Unregister(&asset);
             TavrikRuntime::Register(&asset, true, {&a}, {}, {});
         }},
    };
    // Each listing must first make a run; one removal must then stop it, and a second must change
    // nothing. Only the letter a is looked for, since some entries list b too.
    for (const auto& [how, list] : listings) {
        SCOPED_TRACE(how);
        list();
        EXPECT_NE(NextFrameCalls().find('a'), std::string::npos);
        TavrikRuntime::RemoveUpdateActions(&asset, &a);
        EXPECT_EQ(NextFrameCalls().find('a'), std::string::npos);
        TavrikRuntime::RemoveUpdateActions(&asset, &a);
        EXPECT_EQ(NextFrameCalls().find('a'), std::string::npos);
        TavrikRuntime::UnregisterAll();
        RunningGame::Install().isRunning = false;
    }
}

TEST_F(TavrikRuntimeTest, APassSurvivesFailuresAndDestruction) {
    const ExpectedFailures failures;
    auto doomedAsset = std::make_unique<Object>();
    auto doomed = std::make_unique<Power>('d', calls);
    TavrikRuntime::Register(&asset, true, {&a, &b}, {}, {});
    TavrikRuntime::Register(doomedAsset.get(), true, {doomed.get()}, {}, {});
    // Being last in its list, b runs first. It ends the later target, withdraws a method from that
    // ended target, frees both objects and throws. After that a must still run and d must not.
    b.onNextUpdate = [&] {
        TavrikRuntime::Unregister(doomedAsset.get());
        TavrikRuntime::RemoveUpdateActions(doomedAsset.get(), doomed.get());
        doomed.reset();
        doomedAsset.reset();
        throw std::runtime_error("broken");
    };
    EXPECT_EQ(NextFrameCalls(), "ba");
    EXPECT_EQ(failures.messages.size(), 1u);
    EXPECT_EQ(TavrikRuntime::Counters().TargetsRegistered, 1);
}

}  // namespace
}  // namespace tavrik
