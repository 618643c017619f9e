/*
 * Starts the application as a launch would and checks what can be observed from outside: requests
 * to the server, stored preferences, surviving singletons, life-cycle callbacks, the crash log and
 * the low-memory report. The tests move time on themselves with StepUntil and StepSeconds. Those
 * that need a living AppManager go through StartPastTheSplash first.
 */
#include "app/start_up.h"

#include "app/app_manager.h"
#include "app/low_memory_report.h"
#include "core/config/scene_name.h"
#include "core/config/web_constants.h"
#include "core/messages/messages.h"
#include "core/timing/routines.h"
#include "core/timing/task_manager.h"
#include "engine/io/files.h"
#include "engine/io/preferences.h"
#include "engine/io/record.h"
#include "engine/io/text.h"
#include "engine/net/http.h"
#include "engine/platform/lifecycle.h"
#include "engine/tasks/workers.h"
#include "engine/templates/scene_loading.h"
#include "hosted/crash_log.h"
#include "tests/core/running_game.h"
#include "tests/support/test_world.h"

namespace tavrik {
namespace {

void StartPastTheSplash(const LaunchOptions& options = {}) {
    StartApplication(options);
    ASSERT_TRUE(StepUntil([] { return AppManager::Instance().IsAlive(); }));
}

TEST(StartUpTest, TheAppReachesItsOwnServerAndSoDoesABrowser) {
    StartApplication({});
    EXPECT_TRUE(Await(Http::Get(WebConstants::RootURL() + "config/v1")).IsValid());
    EXPECT_THAT(WebConstants::PrivacyPolicyURL(), testing::StartsWith("http://127.0.0.1:"));
}

TEST(StartUpTest, TheInstallationKeepsTheTimeOfItsFirstStart) {
    StartApplication({});
    ASSERT_TRUE(StepUntil([] { return Preferences::HasKey("InstallTimestamp"); }));

    // The stored time is replaced by one no new start would write, so a second Bootstrap that
    // stamped again would show.
    Preferences::SetString("InstallTimestamp", "01/02/2020 03:04:05");
    LoadScene(SceneName::Bootstrap);
    StepSeconds(1);
    EXPECT_EQ(Preferences::GetString("InstallTimestamp"), "01/02/2020 03:04:05");
    // Bootstrap has now been loaded on top of a running app, and still one manager of each kind
    // may remain.
    EXPECT_EQ(FindComponents<AppManager>().size(), 1u);
    EXPECT_EQ(FindComponents<Routines>().size(), 1u);
}

TEST(StartUpTest, ScheduledTasksRunAndTheLifeCycleIsPassedOn) {
    StartPastTheSplash();
    Object listener;
    std::vector<std::string> heard;
    TaskManager::Instance().AddTask({&listener, [&] { heard.push_back("task"); }}, 0.1f);
    MessageBroker::Instance().Subscribe<ApplicationFocusEvent>(
        {&listener, [&](const ApplicationFocusEvent& focus) { heard.push_back(focus.HasFocus ? "focus" : "blur"); }});
    AppManager::OnPause.Add(&listener, [&] { heard.push_back("pause"); });
    AppManager::OnLowMemory.Add(&listener, [&] { heard.push_back("memory"); });
    AppManager::OnShutdown.Add(&listener, [&] { heard.push_back("quit"); });

    // Waiting for the task first fixes its place in the list. ElementsAre then checks both the
    // order and that each callback was heard exactly once.
    ASSERT_TRUE(StepUntil([&] { return !heard.empty(); }));
    Lifecycle::SetFocus(false);
    Lifecycle::SetPaused(true);
    Lifecycle::LowMemory()();
    Lifecycle::ShutDown();
    EXPECT_THAT(heard, testing::ElementsAre("task", "blur", "pause", "memory", "quit"));
}

TEST(StartUpTest, TheCrashLogHearsOnceOfAUserLeftWaitingForTheServer) {
    const auto warnings = [] {
        Workers::Finish();
        const std::string log = ReadFileIfExists(JoinPath(DataFolder(), CrashLog::FileName)).value_or("");
        // Splitting gives one piece more than there are matches: a log with the sentence once
        // splits in two, and 2 - 1 = 1.
        return static_cast<int>(Split(log, "waiting in loading screen for more than 40 seconds").size()) - 1;
    };
    StartPastTheSplash({.serverUrl = "http://127.0.0.1:1"});
    StepSeconds(39);
    EXPECT_EQ(warnings(), 0);
    // That makes 89 seconds, more than twice the 40, so a warning that repeated itself every 40
    // seconds would be counted twice.
    StepSeconds(50);
    EXPECT_EQ(warnings(), 1);
}

TEST(LowMemoryReportTest, IsOneLineOfJsonThatNamesThePhase) {
    RunningGame::Install();
    const std::string report = LowMemoryReport();
    EXPECT_THAT(report,
                testing::StartsWith(R"(Low Memory! {"Gui": {"State": "Play", "SubState": "PlayPlay"}, "App": )"));
    // The words before the first brace are not JSON, so only the rest is parsed.
    EXPECT_NO_THROW(FromJsonText<RawJson>(report.substr(report.find('{'))));
}

}  // namespace
}  // namespace tavrik
