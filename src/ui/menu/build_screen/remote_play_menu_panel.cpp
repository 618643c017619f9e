/*
 * Polls the server for a request to play a draft, and opens the draft when a new one comes.
 * Showing the panel starts the poll and hiding it stops the poll; in between it asks, waits five
 * seconds, and asks again until a draft has been opened. The time of the last request is kept by
 * draft in a static map, so a request already taken up is not repeated when the panel is shown
 * again.
 */
#include "ui/menu/build_screen/remote_play_menu_panel.h"

#include "backend/graphql/queries.h"
#include "catalogue/localization/main_localization_service.h"
#include "core/diagnostics/logging.h"
#include "engine/object/scope_exit.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "game/scenes/async_scene_loader.h"
#include "game/scenes/scene_controller.h"
#include "savegames/cloud/remote_drafts_controller.h"
#include "ui/account/sign_in/auth_screen.h"
#include "ui/framework/loading/loading_screen.h"
#include "ui/framework/ui_manager.h"
#include "ui/menu/profile/profile_screen.h"
#include "ui/menu/shell/main_menu_ui.h"

namespace tavrik {

TAVRIK_REGISTER(RemotePlayMenuPanel);

void RemotePlayMenuPanel::Describe(Fields<RemotePlayMenuPanel>& fields) {
    fields.Base<UIPanel>();
    fields.Required("signedOut", &RemotePlayMenuPanel::signedOut);
    fields.Method("LoginWithEngineAccount", &RemotePlayMenuPanel::LoginWithEngineAccount);
    fields.Method("SignUpAtEngineAccount", &RemotePlayMenuPanel::SignUpAtEngineAccount);
}

void RemotePlayMenuPanel::LoginWithEngineAccount() {
    Hide();
    // The last argument is the one difference between logging in and signing up.
    MainMenuUI::AuthScreen()->ShowPlayerAccountLogin(MainMenuUI::ProfileScreen().Get(), false);
}

void RemotePlayMenuPanel::SignUpAtEngineAccount() {
    Hide();
    MainMenuUI::AuthScreen()->ShowPlayerAccountLogin(MainMenuUI::ProfileScreen().Get(), true);
}

Task<> RemotePlayMenuPanel::ShowRoutine() {
    signedOut->SetActive(!RemoteDraftsController::IsUserLoggedIn());
    // Showing the panel again must not leave two polls running side by side.
    poll.Stop();
    poll = StartRoutine(CheckRemotePlayRoutine());
    return UIPanel::ShowRoutine();
}

Task<> RemotePlayMenuPanel::HideRoutine() {
    poll.Stop();
    return UIPanel::HideRoutine();
}

Task<> RemotePlayMenuPanel::CheckRemotePlayRoutine() {
    constexpr int SecondsBetweenChecks = 5;
    // The pause comes after the answer, so a slow query never overlaps the next one. A draft that
    // fails to load gives false, and the poll goes on.
    while (!co_await CheckRemotePlay()) {
        co_await Seconds(SecondsBetweenChecks);
    }
}

Task<bool> RemotePlayMenuPanel::CheckRemotePlay() {
    Logging::Log("[RemotePlayMenuPanel] Start CheckRemotePlay", LogLevel::Debug);
    const GraphAnswer answer = co_await Queries::Instance()->PostQuery("latestDraftPlayRequest");
    const GraphAnswer request = answer.At("data.latestDraftPlayRequest");
    if (request.IsEmpty()) {
        Logging::Log("[RemotePlayMenuPanel] LatestDraftPlayRequest returned null or it was cancelled.",
                     LogLevel::Debug);
        co_return false;
    }
    const auto id = request.Get<std::string>("id");
    const std::string requestedAt = request.At("playRequestedAt").ToText();
    // The time is stored before the draft is loaded. A request that fails to load is therefore not
    // tried again every five seconds; a new time for the same draft is needed. A draft without an
    // entry starts with an empty text, which differs from any time given.
    if (std::exchange(draftLastTimePlayed[id], requestedAt) == requestedAt) {
        co_return false;
    }

    UiManager::OpenPanel<LoadingScreen>(UiLayer::LoadingScreen);
    // Runs on every way out from here on. Once a scene is loading, the loading screen is left to
    // it; after a failure it would otherwise stay over the menu.
    const ScopeExit uncover([] {
        if (!AsyncSceneLoader::IsLoading) {
            SceneController::CloseLoadingScreen();
        }
    });
    Logging::Log("[RemotePlayMenuPanel] Loading draft with id: " + id, LogLevel::Debug);
    try {
        const Draft draft = co_await RemoteDraftsController::Instance().DeserializeDraft(request, id);
        Logging::Log("[RemotePlayMenuPanel] Playing draft with id: " + id, LogLevel::Debug);
        AsyncSceneLoader::BuildRemotePlayDraft(draft);
        co_return true;
    } catch (const IoError& error) {
        Logging::LogError(error.what());
        UiManager::ShowAlert(Localize("loading.failed.draft_missing"), 0, AlertNotificationTypeEnum::Error);
    }
    co_return false;
}

}  // namespace tavrik
