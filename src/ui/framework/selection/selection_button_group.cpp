/*
 * Turns presses on sibling buttons into a single selection, and in the tab variant into a change
 * of panels. Selecting by index, by first active button or on show ends in the virtual overload
 * that takes a button, so the tab group's checks apply to each of these ways. The base matches a
 * button's sibling index against its collected list, so the buttons must come first under their
 * holder. The tab group starts a routine that swaps the panels and uses the panel state as a lock
 * until the swap is over.
 */
#include "ui/framework/selection/selection_button_group.h"

#include <algorithm>

#include "core/config/edition.h"
#include "core/diagnostics/logging.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "ui/framework/panels/transitions.h"
#include "ui/framework/selection/selectable_button.h"

namespace tavrik {

TAVRIK_REGISTER(SelectionButtonGroup);
TAVRIK_REGISTER(TabPanelGroup);

void SelectionButtonGroup::Describe(Fields<SelectionButtonGroup>& fields) {
    fields.Base<UIPanel>();
    fields.Add("customButtonsHolder", &SelectionButtonGroup::customButtonsHolder);
    fields.Add("IndexOnShow", &SelectionButtonGroup::IndexOnShow);
    fields.Method("SelectButton",
                  static_cast<void (SelectionButtonGroup::*)(int)>(&SelectionButtonGroup::SelectButton));
    fields.Method("DeselectAllButtons", &SelectionButtonGroup::DeselectAllButtons);
}

void SelectionButtonGroup::Init() {
    // The flag is set before the work, so the many calls below collect the buttons once. Later
    // changes to the children need RefreshButtons.
    if (!std::exchange(IsInit, true)) {
        RefreshButtons();
    }
}

void SelectionButtonGroup::RefreshButtons() {
    const Transform* holder = customButtonsHolder ? customButtonsHolder.Get() : transform;
    Buttons = holder->GetComponentsInChildren<SelectableButton>(Include::Inactive);
}

void SelectionButtonGroup::SelectButton(SelectableButton* button) {
    if (!button) {
        return;
    }
    SelectionButtonGroup::Init();
    const int index = button->SiblingIndex();
    // An empty selection equals no index, so the first press is never a reclick.
    const bool isReclick = SelectedButton == index;
    // A press on the selected button gets past here only with the type Deselect, and then ends
    // with nothing selected.
    if (isReclick && button->Reclick != SelectableButton::ReclickType::Deselect) {
        return;
    }
    if (SelectedButton) {
        if (*SelectedButton >= std::ssize(Buttons)) {
            return;
        }
        Buttons[*SelectedButton]->DeselectButton();
        SelectedButton.reset();
    }
    // With button 2 selected, pressing 0 deselects 2, stores 0 and selects 0. Pressing 2 again
    // under Deselect stops after the reset.
    if (!isReclick) {
        SelectedButton = index;
        Buttons.at(index)->SelectButton();
    }
}

void SelectionButtonGroup::SelectButton(int index) {
    SelectionButtonGroup::Init();
    if (index >= 0 && index < std::ssize(Buttons)) {
        SelectButton(Buttons[index].Get());
    }
}

void SelectionButtonGroup::SelectFirstActiveButton() {
    SelectionButtonGroup::Init();
    for (SelectableButton* button : Buttons) {
        // Looks at the button's own flag, so a hidden parent does not rule a button out.
        if (button && button->sceneObject->IsActiveSelf()) {
            SelectButton(button);
            return;
        }
    }
    Logging::LogError("Didnt find active button to select.");
}

void SelectionButtonGroup::DeselectAllButtons() {
    for (const Ref<SelectableButton>& button : Buttons) {
        button->DeselectButton();
    }
    SelectedButton.reset();
}

Task<> SelectionButtonGroup::ShowRoutine() {
    SelectionButtonGroup::Init();
    if (!Buttons.empty()) {
        // With three buttons, 7 becomes 2 and -1 becomes 0. The check for an empty list is needed
        // because std::clamp requires the upper bound not to be below the lower one.
        SelectButton(std::clamp(IndexOnShow, 0, static_cast<int>(Buttons.size()) - 1));
    }
    co_return;
}

Task<> SelectionButtonGroup::HideRoutine() {
    sceneObject->SetActive(false);
    co_return;
}

void TabPanelGroup::Describe(Fields<TabPanelGroup>& fields) {
    fields.Base<SelectionButtonGroup>();
    fields.Add("TabPanels", &TabPanelGroup::TabPanels);
    fields.Add("currentTab", &TabPanelGroup::currentTab);
    fields.Add("transitionType", &TabPanelGroup::transitionType);
    fields.Add("onTransition", &TabPanelGroup::onTransition);
    fields.Method("OpenTab", &TabPanelGroup::OpenTab);
}

void TabPanelGroup::SelectButton(SelectableButton* button) {
    if (!button || IsInTransition() || !sceneObject->IsActiveInHierarchy()) {
        return;
    }
    onTransition();
    // The tab is opened even for a reclick that the base then ignores. The panel is shown again,
    // but without sliding.
    OpenTab(button->SiblingIndex());
    SelectionButtonGroup::SelectButton(button);
}

void TabPanelGroup::OpenTab(int index) {
    StartRoutine(CloseAndOpenTabRoutine(index));
}

void TabPanelGroup::OnDisable() {
    // A change of tabs ends here, and must not lock the buttons for good.
    if (IsInTransition()) {
        state = PanelStates::Active;
    }
}

Task<> TabPanelGroup::CloseAndOpenTabRoutine(int index) {
    state = PanelStates::Transition;
    // An index without a panel gives null: the current tab stays and the state goes straight back
    // to Active.
    const Ref<UIPanel> requested = index >= 0 && index < std::ssize(TabPanels) ? TabPanels[index] : nullptr;
    const bool waits = transitionType == TabTransitions::Successive;
    // Lets a transition still running on the old panel finish before the new one appears.
    if (waits && currentTab && currentTab != requested) {
        co_await currentTab->TransitionEnd();
    }
    if (requested) {
        requested->Show();
        // Going from 1 to 3 brings the new panel in from the right and sends the old one out to
        // the left; 3 to 1 mirrors this. Since currentIndex starts at 0, opening tab 0 first shows
        // it without a slide.
        if (index != currentIndex) {
            const bool fades = TavrikProduct::IsStudio();
            const bool goesRight = index > currentIndex;
            requested->TransitionScreen(fades       ? Transitions::InCenter
                                        : goesRight ? Transitions::InRight
                                                    : Transitions::InLeft);
            if (currentTab) {
                currentTab->TransitionScreen(fades       ? Transitions::OutCenter
                                             : goesRight ? Transitions::OutLeft
                                                         : Transitions::OutRight);
            }
        }
        // Recorded before the wait, so a change cut short by OnDisable still leaves the shown tab
        // as the current one.
        currentTab = requested;
        currentIndex = index;
        // Instant does not wait, so the buttons are unlocked while the panels may still be moving.
        if (waits) {
            co_await requested->TransitionEnd();
        }
    }
    state = PanelStates::Active;
}

}  // namespace tavrik
