/*
 * Drives startup as a chain of awaited steps. Waking starts a timer routine and then the load,
 * which waits for authentication, runs the configuration and hands over to the web player's intro
 * panel or the main menu. The timer and the load run side by side and share loginTimeOutRoutine,
 * which the load stops once configuration is done. MainMenuUI::IsAppStartup decides whether the
 * full configuration runs or just the screen view is logged.
 */
#include "app/bootstrap_manager.h"

#include "backend/accounts/authenticator.h"
#include "backend/cloud/remote_config_controller.h"
#include "catalogue/elements/game_element_cache.h"
#include "core/config/scene_name.h"
#include "core/diagnostics/logging.h"
#include "core/preferences/preference_constants.h"
#include "economy/packs/asset_pack_service.h"
#include "engagement/analytics/tavrik_analytics.h"
#include "engine/io/date_time.h"
#include "engine/io/format.h"
#include "engine/io/preferences.h"
#include "engine/templates/fields.h"
#include "engine/templates/scene_loading.h"
#include "game/web_player/game_player_manager.h"
#include "ui/framework/loading/full_screen_loading.h"
#include "ui/framework/panels/transitions.h"
#include "ui/menu/shell/main_menu_ui.h"

namespace tavrik {
namespace {

void NoteFirstStart() {
    // Written once: later starts find the key and keep the first timestamp.
    if (!Preferences::HasKey(TavrikPreferenceConstants::InstallTimestamp)) {
        Preferences::SetString(TavrikPreferenceConstants::InstallTimestamp,
                               DateTime::Now().ToText(TavrikPreferenceConstants::TimePattern));
    }
}

}  // namespace

TAVRIK_REGISTER(BootstrapManager);

void BootstrapManager::Describe(Fields<BootstrapManager>& fields) {
    fields.Required("fullScreenLoading", &BootstrapManager::fullScreenLoading);
}

void BootstrapManager::OnWake() {
    // Load stops this routine, so it has to be stored before Load begins.
    loginTimeOutRoutine = StartRoutine(LogExcessiveLoginTimeToCrashReport());
    Load();
}

Task<> BootstrapManager::Load() {
    co_await Authenticate();
    co_await Configure();
    loginTimeOutRoutine.Stop();
    // True means that the intro panel has taken over, and the main menu is then not opened.
    if (!co_await GamePlayerManager::TryShowPlayerIntroPanel()) {
        co_await OpenMainMenu();
    }
}

Task<> BootstrapManager::Authenticate() {
    fullScreenLoading->SetLoadingText("Authenticating...");
    fullScreenLoading->TransitionScreen(Transitions::StartupLoading);
    fullScreenLoading->Show();
    // Sets no time limit; the timer routine reports a long wait but does not end it.
    co_await Until([] { return Authenticator::IsAuthenticationComplete; });
}

Task<> BootstrapManager::Configure() {
    if (MainMenuUI::IsAppStartup) {
        NoteFirstStart();
        TavrikAnalytics::LogEvent(TavrikAnalyticsEvents::SessionStart);
    }
    TavrikAnalytics::LogScreenViewEvent(AnalyticsScreens::LoadingScreen);
    // When the scene is entered again after startup, the fetch and both cache waits are skipped.
    if (!MainMenuUI::IsAppStartup) {
        co_return;
    }
    if (!RemoteConfigController::Instance().IsDataFetched()) {
        fullScreenLoading->SetLoadingText("Configuration...");
        co_await TryFetchingRemoteConfig();
    }

    fullScreenLoading->SetLoadingText("loading.fetching_game_elements");
    co_await GameElementCache::AwaitInitialization();
    co_await AssetPackService::AwaitInitialization();
}

Task<> BootstrapManager::TryFetchingRemoteConfig() {
    try {
        co_await RemoteConfigController::Instance().FetchDataAsync(RemoteConfigFetchNumRetries,
                                                                   RemoteConfigFetchTimeOutMilliSeconds);
    } catch (const std::exception& error) {
        // Logged and not rethrown, so Load goes on to the main menu even when the fetch fails.
        Logging::LogCrashReportException(
            Format("Error while attempting to fetch the remote config: {0}", error.what()));
    }
}

Task<> BootstrapManager::OpenMainMenu() {
    co_await LoadSceneAsync(SceneName::MainMenu());
    co_await UnloadSceneAsync(SceneName::Bootstrap);
}

Task<> BootstrapManager::LogExcessiveLoginTimeToCrashReport() {
    // Authentication and configuration count together: 25 s and then 20 s make 45, past the 40,
    // and give one report.
    co_await Seconds(LoginTimeoutLoggingSeconds);
    Logging::LogCrashReportException(
        Format("WARNING user has been waiting in loading screen for more than {0} seconds, is during app login = {1}",
               LoginTimeoutLoggingSeconds, MainMenuUI::IsAppStartup));
}

}  // namespace tavrik
