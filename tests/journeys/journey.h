#pragma once

#include "core/config/launch_options.h"
#include "tests/support/test_world.h"
#include "tools/drive/driver.h"

namespace tavrik {

/// The fixture of tests that drive the whole app, in the test's own data folder.
///
///     TEST_F(Journey, DraftSurvivesRestart) {
///         RunInChild([&] { Start(); app.Tap("Create"); ... });
///         Start();
///         app.Until("My draft");
///     }
class Journey : public testing::Test {
protected:
    enum class Ending {
        Quit,
        Crash  ///< The process just ends, with no word to the app.
    };

    /// A process starts the app only once. This returns when the splash has gone and the services exist.
    void Start(LaunchOptions options = {});
    /// One whole run on the same data folder, in a process of its own; its failures fail the test. Any number may come
    /// before this process's own Start. What the run does to variables stays in the child.
    void RunInChild(const std::function<void()>& run, Ending ending = Ending::Quit);

    void TearDown() override;

    /// A new creator's first visit to the editor opens the guided tutorial; this skips it, as a user does.
    void SkipGuidedTutorial();

    /// As Await, at the pace of the driver's UntilAtRealPace: for a task that waits for a picture read back, as a save
    /// that draws the cover.
    template <class T>
    T AwaitAtRealPace(Task<T> task) {
        app.UntilAtRealPace([&] { return task.IsDone(); });
        return task.Result();
    }

    Driver app;
    /// Otherwise the user has answered all that the menu asks of a new one.
    bool isNewUser = false;
    bool showsStudioIntroduction = false;  ///< Else a new user has seen it.
    /// Else the user has been through the guided first game and watched every video lesson.
    bool meetsTutorials = false;

private:
    bool hasStarted = false;
};

}  // namespace tavrik
