/*
 * Runs the build screen, which holds the drafts, the templates and, outside the studio edition,
 * remote play. Init must run before the panel is shown, since ShowRoutine reloads the drafts panel
 * that Init finds. Each showing returns to the first tab, reloads the drafts, notes the active
 * screen and logs the view, then leaves the rest to the base panel.
 */
#include "ui/menu/build_screen/build_panel.h"

#include "backend/accounts/authenticator.h"
#include "core/config/edition.h"
#include "core/config/web_constants.h"
#include "engagement/analytics/tavrik_analytics.h"
#include "engine/platform/desktop.h"
#include "engine/templates/fields.h"
#include "ui/framework/panels/transitions.h"
#include "ui/menu/build_screen/drafts_menu_panel.h"
#include "ui/menu/build_screen/game_lists.h"
#include "ui/menu/build_screen/remote_play_menu_panel.h"
#include "ui/menu/shell/main_menu_ui.h"
#include "ui/menu/shell/menu_navigation.h"

namespace tavrik {

TAVRIK_REGISTER(BuildPanel);

void BuildPanel::Describe(Fields<BuildPanel>& fields) {
    fields.Base<UIPanel>();
    fields.Add("tabs", &BuildPanel::tabs);
    fields.Method("ShowTermsOfService", &BuildPanel::ShowTermsOfService);
}

void BuildPanel::Init() {
    // Sets the flag and reads its old value in one step, so a repeated call can't subscribe the
    // handlers twice.
    if (std::exchange(IsInit, true)) {
        return;
    }
    // Inactive children are included, because a tab's panel may be switched off at this time.
    DraftsScreen = GetComponentInChildren<DraftsMenuPanel>(Include::Inactive);
    DraftsScreen->Init();
    TemplatesScreen = GetComponentInChildren<TemplateMenuPanel>(Include::Inactive);
    TemplatesScreen->Init();
    if (TavrikProduct::IsStudio()) {
        Authenticator::OnCloudLogin.Add(DraftsScreen.Get(), &UIPanel::Reload);
    } else {
        // Found only outside the studio edition; in the studio it is not looked up here.
        RemotePlayScreen = GetComponentInChildren<RemotePlayMenuPanel>(Include::Inactive);
    }
    if (tabs) {
        tabs->onTransition.Add(this, &BuildPanel::HideTabs);
    }
}

void BuildPanel::HideTabs() {
    // Subscribed only when there are tabs, so they need no check here.
    for (const Ref<UIPanel>& tab : tabs->TabPanels) {
        tab->Hide();
    }
}

Task<> BuildPanel::ShowRoutine() {
    // Skipped when the first tab is already selected, so it isn't selected twice.
    if (tabs && tabs->SelectedButton != 0) {
        tabs->SelectButton(0);
    }
    DraftsScreen->ForceReload();
    // Records this screen and compares the one before it: the transition plays on arrival from
    // another screen, not when this one is shown again.
    if (std::exchange(MainMenuUI::ActiveScreen, MainMenuUI::Screens::BuildScreen) != MainMenuUI::Screens::BuildScreen) {
        TransitionScreen(Transitions::InCenter);
    }
    TavrikAnalytics::LogScreenViewEvent(AnalyticsScreens::BuildScreen);
    // Not a coroutine itself: the steps above run at the call, and only the base's task is left to
    // await.
    return UIPanel::ShowRoutine();
}

Ref<SubMenuNavigationButtonGroup> BuildPanel::Tabs() const {
    return tabs ? tabs->As<SubMenuNavigationButtonGroup>() : nullptr;
}

void BuildPanel::ShowTermsOfService() {
    OpenLink(WebConstants::TermsOfServiceURL());
}

}  // namespace tavrik
