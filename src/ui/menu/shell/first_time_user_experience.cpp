/*
 * Takes a new user's answer to the opening question and adjusts parts of the menu to it. Choose
 * keeps the answer in a static and closes the panel, whose hiding raises OnHide; elements
 * listening to it compare the answer with their target and apply the one change set up for them.
 * Once a style is in the preferences, elements no longer react.
 */
#include "ui/menu/shell/first_time_user_experience.h"

#include "core/preferences/preference_constants.h"
#include "engagement/analytics/tavrik_analytics.h"
#include "engine/io/enum_names.h"
#include "engine/io/preferences.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/control.h"
#include "ui/framework/ui_manager.h"
#include "ui/menu/shell/main_menu_ui.h"
#include "ui/menu/shell/menu_navigation.h"

namespace tavrik {

TAVRIK_REGISTER(FirstTimeUserExperiencePanel);
TAVRIK_REGISTER(FirstTimeUserExperienceElement);

void FirstTimeUserExperiencePanel::Describe(Fields<FirstTimeUserExperiencePanel>& fields) {
    fields.Base<AnimatedPanel>();
    fields.Method("Choose", &FirstTimeUserExperiencePanel::Choose);
}

bool FirstTimeUserExperiencePanel::IsStyleStored() {
    return Preferences::HasKey(TavrikPreferenceConstants::FTUEKey);
}

void FirstTimeUserExperiencePanel::StoreSelectedStyle() {
    // The first stored value wins: after Play, a later call with Create changes nothing. Storing
    // None counts as stored too, since only the key's presence is tested.
    if (!IsStyleStored()) {
        Preferences::SetString(TavrikPreferenceConstants::FTUEKey, EnumName(SelectedStyle));
    }
}

void FirstTimeUserExperiencePanel::Choose(FirstTimeUserExperienceStyleEnum style) {
    using enum FirstTimeUserExperienceStyleEnum;
    // A press that arrives when the panel is not open must neither change the answer nor be
    // logged.
    if (!UiManager::IsPanelOpen<FirstTimeUserExperiencePanel>()) {
        return;
    }
    SelectedStyle = style;
    // Skipping is settled at once, so the question is not asked again. Play and Create are not
    // stored here, which leaves the elements free to react.
    if (style == None) {
        StoreSelectedStyle();
    }
    TavrikAnalytics::LogEvent(style == Play     ? TavrikAnalyticsEvents::FtuePlayerSelected
                              : style == Create ? TavrikAnalyticsEvents::FtueCreatorSelected
                                                : TavrikAnalyticsEvents::FtueSkipSelected);
    UiManager::ClosePanel(*this);
}

Task<> FirstTimeUserExperiencePanel::HideRoutine() {
    // Raised before the closing animation, so the elements change while the panel still leaves.
    // SelectedStyle has to be set by then.
    OnHide();
    co_await AnimatedPanel::HideRoutine();
}

void FirstTimeUserExperienceElement::Describe(Fields<FirstTimeUserExperienceElement>& fields) {
    fields.Add("elementTypeToDisplay", &FirstTimeUserExperienceElement::elementTypeToDisplay);
    fields.Add("targetedStyle", &FirstTimeUserExperienceElement::targetedStyle);
    fields.Add("targetObject", &FirstTimeUserExperienceElement::targetObject);
    fields.Add("setActive", &FirstTimeUserExperienceElement::setActive);
    fields.Add("component", &FirstTimeUserExperienceElement::component);
    fields.Add("setEnabled", &FirstTimeUserExperienceElement::setEnabled);
    fields.Add("selectable", &FirstTimeUserExperienceElement::selectable);
    fields.Add("interactable", &FirstTimeUserExperienceElement::interactable);
    fields.Add("eventMethod", &FirstTimeUserExperienceElement::eventMethod);
}

void FirstTimeUserExperienceElement::OnEnable() {
    // Removed before it is added, so an element that is enabled again does not listen twice.
    FirstTimeUserExperiencePanel::OnHide.RemoveAll(this);
    FirstTimeUserExperiencePanel::OnHide.Add(this, &FirstTimeUserExperienceElement::Init);
    // Catches up an element enabled after the answer, which has missed the event.
    Init();
}

void FirstTimeUserExperienceElement::Init() {
    using enum FirstTimeUserExperienceStyleEnum;
    const auto selected = FirstTimeUserExperiencePanel::SelectedStyle;
    // With Play selected and nothing stored, elements aimed at Play or All apply their change and
    // those aimed at Create don't.
    const bool isOpenChoice = selected != None && !FirstTimeUserExperiencePanel::IsStyleStored();
    if (isOpenChoice && (targetedStyle == All || targetedStyle == selected)) {
        Apply();
    }
}

void FirstTimeUserExperienceElement::Apply() {
    using enum DisplayElementType;
    // The type decides which fields count. If its reference is empty, no other branch matches and
    // nothing happens.
    if (elementTypeToDisplay == SceneObjects && targetObject) {
        targetObject->SetActive(setActive);
    } else if (elementTypeToDisplay == Components && component) {
        component->SetEnabled(setEnabled);
    } else if (elementTypeToDisplay == Selectables && selectable) {
        selectable->SetInteractable(interactable);
        if (const auto navigation = MainMenuUI::MenuNavigation()) {
            navigation->DeselectAllButtons();
        }
    } else if (elementTypeToDisplay == DisplayElementType::Event) {
        eventMethod();
    }
}

}  // namespace tavrik
