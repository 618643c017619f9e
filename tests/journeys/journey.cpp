/*
 * Runs the whole app inside a test, on the test's own data folder, and shuts it down afterwards.
 * Start settles what the saved preferences say about first-run popups, starts the application and
 * steps the driver until the app manager is alive. RunInChild forks before any of that, so an
 * earlier run leaves its files to this process while its memory ends with the child.
 */
#include "tests/journeys/journey.h"

#include <sys/wait.h>
#include <unistd.h>

#include "app/app_manager.h"
#include "app/start_up.h"
#include "core/diagnostics/logging.h"
#include "core/preferences/preference_constants.h"
#include "engagement/tutorials/tavrik_tutorial_state.h"
#include "engine/io/files.h"
#include "engine/io/preferences.h"
#include "engine/platform/lifecycle.h"
#include "tools/drive/returning_user.h"

namespace tavrik {

void Journey::Start(LaunchOptions options) {
    // The flag is set before anything can fail, so a Start that throws still counts and cannot be
    // repeated.
    if (std::exchange(hasStarted, true)) {
        throw std::logic_error("The app has started already; give the earlier run to RunInChild");
    }
    options.dataFolder = DataFolder();
    Logging::Init();
    if (!isNewUser) {
        PassFirstRun(!meetsTutorials);
    } else if (!showsStudioIntroduction && !Preferences::HasKey(TavrikPreferenceConstants::HasSeenStudioIntroduction)) {
        // A later start would tell the new user about Studio; only the journey of that popup waits for it.
        Preferences::SetInt(TavrikPreferenceConstants::HasSeenStudioIntroduction, 1);
        Preferences::SetInt(TavrikPreferenceConstants::ShowAlphaWarning, 0);
        Preferences::SetInt(TavrikPreferenceConstants::HasSeenTheCheckitOutChallengeUiPanel, 1);
    }
    StartApplication(options);
    app.Until([] { return AppManager::Instance().IsAlive(); });
}

void Journey::RunInChild(const std::function<void()>& run, Ending ending) {
    if (hasStarted) {
        throw std::logic_error("RunInChild must come before Start, as a child would lack the app's threads");
    }
    // Unflushed output would be copied by the fork and printed by both processes.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        Guarded(nullptr, "the run in the child process", run);
        if (ending == Ending::Quit) {
            Lifecycle::ShutDown();
        }
        std::fflush(nullptr);
        // _exit skips the exit handlers and static destructors copied from the parent, and flushes
        // nothing itself. The exit code is how a failed expectation reaches the parent.
        _exit(HasFailure() ? 1 : 0);
    }
    int status = -1;
    // A failed fork leaves status at -1. Otherwise it is the raw wait status, so exit code 1 is
    // reported as 256.
    if (child < 0 || waitpid(child, &status, 0) != child || status != 0) {
        throw std::runtime_error("The run in the child process failed, with status " + std::to_string(status));
    }
}

void Journey::TearDown() {
    Lifecycle::ShutDown();
}

void Journey::SkipGuidedTutorial() {
    app.Until("Let's go!", 10);
    app.Tap("Let's go!");
    app.Until("SkipTutorial");
    app.Tap("SkipTutorial");
    app.Until("OK");
    app.Tap("OK");
    app.Until([] { return !TavrikTutorialState::IsRunning; });
    app.UntilGone("SkipTutorial");
}

}  // namespace tavrik
