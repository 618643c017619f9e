/*
 * Opens the publishing flow on the right first panel and holds what its panels share, such as
 * UpdateGameId. ShowForGame stores the id before Show, since ShowRoutine passes it on to the
 * settings.
 */
#include "ui/publishing/publish_screen.h"

#include "engagement/analytics/tavrik_analytics.h"
#include "engine/templates/fields.h"
#include "ui/framework/loading/full_screen_loading.h"
#include "ui/menu/shell/main_menu_ui.h"
#include "ui/publishing/publish_panels.h"
#include "ui/publishing/publish_submit_panel.h"

namespace tavrik {

TAVRIK_REGISTER(PublishScreen);

void PublishScreen::Describe(Fields<PublishScreen>& fields) {
    fields.Base<UIPanel>();
    fields.Required("LoginPanel", &PublishScreen::LoginPanel);
    fields.Required("SettingsPanel", &PublishScreen::SettingsPanel);
    fields.Required("SubmitPanel", &PublishScreen::SubmitPanel);
    fields.Required("loadingIndicator", &PublishScreen::loadingIndicator);
    fields.Method("CancelPublish", &PublishScreen::CancelPublish);
}

void PublishScreen::Init() {
    // The panels' own Init runs once, however often the screen is shown.
    if (!std::exchange(IsInit, true)) {
        SettingsPanel->Init();
        SubmitPanel->Init();
    }
}

void PublishScreen::ShowForGame(const std::string& updateGameId, UIPanel* previous) {
    // Keeps a second call from replacing the id while a game is being published.
    if (!IsActive()) {
        UpdateGameId = updateGameId;
        Show({}, {}, previous);
    }
}

void PublishScreen::IsLoading(bool loading) {
    loadingIndicator->SetActive(loading);
}

void PublishScreen::CancelPublish() {
    Hide();
    MainMenuUI::OpenActiveScreen();
}

Task<> PublishScreen::ShowRoutine() {
    Init();
    if (const auto cover = MainMenuUI::FullscreenLoading()) {
        cover->Hide();
    }
    // A reopened screen may still have the panel on which it was left, so all three are hidden
    // before one is chosen.
    LoginPanel->Hide();
    SettingsPanel->Hide();
    SubmitPanel->Hide();
    if (PublishLoginPanel::IsNeeded()) {
        LoginPanel->Show();
    } else {
        // The login step is skipped, and the id decides between a new game and an edit.
        SettingsPanel->ShowForGame(UpdateGameId);
    }
    TavrikAnalytics::LogScreenViewEvent(AnalyticsScreens::GameUploadScreen);
    return UIPanel::ShowRoutine();
}

}  // namespace tavrik
