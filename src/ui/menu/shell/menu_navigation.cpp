/*
 * Switches the menu's tabs and paints their buttons. Selecting a main tab first closes the screens
 * lying over the tabs, then lets TabPanelGroup do the switch, and hides the tabs left behind once
 * the transition has ended. The profile's button redraws itself from Authenticator's state when it
 * is enabled and on each event it listens to. The side panel's group is started through Init,
 * which needs its start index set beforehand.
 */
#include "ui/menu/shell/menu_navigation.h"

#include "backend/accounts/authenticator.h"
#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "catalogue/localization/main_localization_service.h"
#include "core/config/web_feature_toggles_config.h"
#include "core/messages/message_broker.h"
#include "core/messages/messages.h"
#include "engine/platform/lifecycle.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text_label.h"
#include "ui/account/sign_in/auth_screen.h"
#include "ui/framework/cells/cell_view.h"
#include "ui/menu/build_screen/build_panel.h"
#include "ui/menu/build_screen/game_lists.h"
#include "ui/menu/game_page/game_history_panel.h"
#include "ui/menu/game_page/game_screen.h"
#include "ui/menu/profile/public_profile_screen.h"
#include "ui/menu/search/search_screen.h"
#include "ui/menu/shell/main_menu_ui.h"
#include "ui/menu/studio/studio_menu.h"

namespace tavrik {

TAVRIK_REGISTER(MenuNavigationButtonGroup);
TAVRIK_REGISTER(MenuNavigationButton);
TAVRIK_REGISTER(ProfileNavigationButton);
TAVRIK_REGISTER(SubMenuNavigationButtonGroup);
TAVRIK_REGISTER(NavigationPanelAwake);

void MenuNavigationButtonGroup::Describe(Fields<MenuNavigationButtonGroup>& fields) {
    fields.Base<TabPanelGroup>();
    fields.Add("playTab", &MenuNavigationButtonGroup::playTab);
    fields.Method("Quit", &MenuNavigationButtonGroup::Quit);
}

void MenuNavigationButtonGroup::OnWake() {
    // The tabs keep their indices: a hidden tab is still counted.
    if (playTab && !WebFeatureTogglesService::Config().IsFeatureEnabled(Feature::PlayScreen)) {
        playTab->SetActive(false);
    }
}

void MenuNavigationButtonGroup::SelectButton(SelectableButton* button) {
    // A selection during a transition is dropped, not queued, and this comes first so that the
    // overlying screens stay open too.
    if (IsInTransition()) {
        return;
    }
    MainMenuUI::GameScreen()->Hide();
    MainMenuUI::GameHistoryPanel()->Hide();
    MainMenuUI::AuthScreen()->Hide();
    MainMenuUI::SearchScreen()->Hide();
    MainMenuUI::PublicProfileScreen()->Hide();
    // Only this screen is tested, since just one edition has it; the others must exist, so a menu
    // has to be loaded before a tab is selected.
    if (const auto sidePanel = MainMenuUI::SidePanelDesktopExtension()) {
        sidePanel->CloseMoreInfoMenu();
    }
    TabPanelGroup::SelectButton(button);
    StartRoutine(HideLeftTabs());
}

// Waits for the transition, as the tab being left is still in view until then. currentTab is read
// after the wait, so the tab that is current by that time is the one kept.
Task<> MenuNavigationButtonGroup::HideLeftTabs() {
    co_await Until([this] { return !IsInTransition(); });
    for (const Ref<UIPanel>& tab : TabPanels) {
        if (tab && tab != currentTab) {
            tab->Hide();
        }
    }
}

void MenuNavigationButtonGroup::Quit() {
    Lifecycle::RequestQuit();
}

// Replaces the base class's routine with one that finishes at once, so showing the bar waits for
// nothing.
Task<> MenuNavigationButtonGroup::ShowRoutine() {
    co_return;
}

void MenuNavigationButton::Describe(Fields<MenuNavigationButton>& fields) {
    fields.Base<SelectableButton>();
    fields.Add("defaultIconColor", &MenuNavigationButton::defaultIconColor);
    fields.Add("defaultTextColor", &MenuNavigationButton::defaultTextColor);
    fields.Add("selectedIconColor", &MenuNavigationButton::selectedIconColor);
    fields.Add("selectedTextColor", &MenuNavigationButton::selectedTextColor);
    fields.Add("disabledColor", &MenuNavigationButton::disabledColor);
    fields.Add("highlightedColor", &MenuNavigationButton::highlightedColor);
    fields.Add("buttonText", &MenuNavigationButton::buttonText);
    fields.Add("buttonIcons", &MenuNavigationButton::buttonIcons);
    fields.Method("ButtonHighlighted", &MenuNavigationButton::ButtonHighlighted);
}

void MenuNavigationButton::SelectButton() {
    SelectableButton::SelectButton();
    // A button that cannot be used takes the disabled colour even while it is selected.
    button->IsInteractable() ? Paint(selectedTextColor, selectedIconColor) : ButtonDisabled();
}

void MenuNavigationButton::DeselectButton() {
    MarkSelected(false);
    button->IsInteractable() ? Paint(defaultTextColor, defaultIconColor) : ButtonDisabled();
}

// Hovering recolours the text alone and leaves the icons. A selected tab is skipped, here and on
// exit, so that it keeps its selected colour.
void MenuNavigationButton::OnPointerEnter(PointerEvent&) {
    if (!IsSelected && buttonText) {
        buttonText->color = highlightedColor;
    }
}

void MenuNavigationButton::OnPointerExit(PointerEvent&) {
    if (!IsSelected && buttonText) {
        buttonText->color = defaultTextColor;
    }
}

void MenuNavigationButton::Paint(Color text, Color icons) {
    if (buttonText) {
        buttonText->color = text;
    }
    for (const Ref<Image>& icon : buttonIcons) {
        icon->color = icons;
    }
}

void ProfileNavigationButton::Describe(Fields<ProfileNavigationButton>& fields) {
    fields.Base<MenuNavigationButton>();
    fields.Required("userNameText", &ProfileNavigationButton::userNameText);
    fields.Required("userCellView", &ProfileNavigationButton::userCellView);
}

void ProfileNavigationButton::OnWake() {
    // Kept because Refresh overwrites the label, and needs this key again to localize the text for
    // a user without a name.
    namelessKey = userNameText->TemplateText();
    MessageBroker::Instance().Subscribe<CurrentUserLoggedInEvent>({this, &ProfileNavigationButton::Refresh});
    MessageBroker::Instance().Subscribe<ChangedCurrentUserAvatarEvent>({this, &ProfileNavigationButton::Refresh});
    // A completed challenge comes with the user's new season XP, and so perhaps a new level for the portrait's badge.
    MessageBroker::Instance().Subscribe<ChallengeCompletedEvent>({this, &ProfileNavigationButton::Refresh});
    Authenticator::OnUserNamed.Add(this, &ProfileNavigationButton::Refresh);
    Authenticator::OnCloudLogout.Add(this, &ProfileNavigationButton::Refresh);
}

void ProfileNavigationButton::Refresh() {
    const bool hasName = Authenticator::HasUsername();
    userNameText->SetPlainText(hasName ? Authenticator::CurrentUser.username : Localize(namelessKey));
    // The icons and the user's cell exclude each other: with a name the cell replaces the icons,
    // without one the icons return and the cell is not given any data.
    for (const Ref<Image>& icon : buttonIcons) {
        icon->sceneObject->SetActive(!hasName);
    }
    userCellView->sceneObject->SetActive(hasName);
    if (hasName) {
        userCellView->SetData(0, Authenticator::CurrentUser);
    }
}

void SubMenuNavigationButtonGroup::Init() {
    // Both OnEnable and NavigationPanelAwake call Init, so the later call has to do nothing.
    if (IsInit) {
        return;
    }
    TabPanelGroup::Init();
    if (BuildPanel::TemplatesScreen) {
        BuildPanel::TemplatesScreen->Hide();
    }
    Show();
}

void SubMenuNavigationButtonGroup::SelectButton(SelectableButton* button) {
    // Such a selection is lost, not postponed: the user has to choose the tab again once loading
    // is over or PreventTransition is cleared.
    if (!PreventTransition && !TavrikAssetBundles::IsLoadingAssets()) {
        TabPanelGroup::SelectButton(button);
    }
}

void NavigationPanelAwake::Describe(Fields<NavigationPanelAwake>& fields) {
    fields.Add("topNavigation", &NavigationPanelAwake::topNavigation);
    fields.Required("playTab", &NavigationPanelAwake::playTab);
}

void NavigationPanelAwake::OnEnable() {
    if (!topNavigation) {
        // The search includes inactive objects, so the group is found even if it has not been
        // enabled yet.
        topNavigation = GetComponentInChildren<SubMenuNavigationButtonGroup>(Include::Inactive);
    }
    if (!WebFeatureTogglesService::Config().IsFeatureEnabled(Feature::PlayScreen)) {
        playTab->SetActive(false);
        // Has to precede Init, which ends by showing the group. The index becomes 1, as PlayTab is
        // 0 and BuildTab 1, so the side panel's tabs must keep the order of that enum.
        topNavigation->IndexOnShow = MenuNavigationButtonGroup::BuildTab;
    }
    topNavigation->Init();
}

}  // namespace tavrik
