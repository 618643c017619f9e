/*
 * Shows an error text for a set time and then hides itself. Init subscribes to the backend's
 * network errors, which arrive in OnNetworkError and go through ShowError like any other error. A
 * change to a scene other than the main menu drops that subscription.
 */
#include "ui/framework/notifications/error_notification_panel.h"

#include "backend/graphql/query_handler.h"
#include "catalogue/localization/main_localization_service.h"
#include "core/config/scene_name.h"
#include "engine/scene/loaded_scene.h"
#include "engine/templates/fields.h"
#include "engine/ui/text/text_label.h"

namespace tavrik {

TAVRIK_REGISTER(ErrorNotificationPanel);

void ErrorNotificationPanel::Describe(Fields<ErrorNotificationPanel>& fields) {
    fields.Base<UIPanel>();
    fields.Required("errorText", &ErrorNotificationPanel::errorText);
}

void ErrorNotificationPanel::Init() {
    // Subscribes on the first call only; a second subscription would make one network error call
    // ShowError twice.
    if (!std::exchange(IsInit, true)) {
        QueryHandler::OnNetworkError.Add(this, &ErrorNotificationPanel::OnNetworkError);
    }
}

void ErrorNotificationPanel::ShowError(std::string_view error, float duration) {
    errorText->SetPlainText("Error: " + std::string(error));
    // Stored before Show, because ShowRoutine takes no arguments and reads its waiting time from
    // here.
    notificationDuration = duration;
    Show();
}

void ErrorNotificationPanel::OnNetworkError() {
    ShowError(Localize("Check your connection and restart Tavrik"), ShowErrorDuration);
}

void ErrorNotificationPanel::OnSceneChange(LoadedScene& newScene) {
    if (newScene.Name() != SceneName::MainMenu()) {
        QueryHandler::OnNetworkError.RemoveAll(this);
    }
}

Task<> ErrorNotificationPanel::ShowRoutine() {
    state = PanelStates::Active;
    co_await Seconds(notificationDuration);
    Hide();
}

}  // namespace tavrik
