/*
 * Connects the buttons of the multi-selection to MultiSelectManager, which holds the state that
 * they share. A click only asks the manager for a change; the icons and the visibility follow from
 * the manager's events, not from the click itself. The components subscribe in OnWake and then set
 * their look once, because no event tells them of the state they start in. In Studio the selection
 * toggle is left unconnected and the context menu hidden.
 */
#include "ui/editor/multiselect/multi_select_toggles.h"

#include "core/config/edition.h"
#include "editor/multiselect/multi_select_manager.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"

namespace tavrik {

namespace {

// Serves both the pivot and the relative mode, whose enums each have a Group and an Individual.
template <class Mode>
Mode OtherMode(Mode mode) {
    return mode == Mode::Group ? Mode::Individual : Mode::Group;
}

}  // namespace

TAVRIK_REGISTER(MultiSelectToggle);
TAVRIK_REGISTER(MultiSelectPivotModeToggle);
TAVRIK_REGISTER(MultiSelectRelativeModeToggle);
TAVRIK_REGISTER(MultiSelectContextMenu);

void MultiSelectToggle::Describe(Fields<MultiSelectToggle>& fields) {
    fields.Required("button", &MultiSelectToggle::button);
    fields.Required("iconOn", &MultiSelectToggle::iconOn);
    fields.Required("iconOff", &MultiSelectToggle::iconOff);
    fields.Required("bgImg", &MultiSelectToggle::bgImg);
    fields.Required("hint", &MultiSelectToggle::hint);
    fields.Add("offColor", &MultiSelectToggle::offColor);
}

void MultiSelectToggle::OnWake() {
    if (TavrikProduct::IsStudio()) {
        return;
    }
    MultiSelectManager& group = MultiSelectManager::Instance();
    button->onClick.Add(this, &MultiSelectToggle::OnButtonClicked);
    group.OnMultiSelectToggleChanged.Add(this, &MultiSelectToggle::RefreshLook);
    group.OnFinishedSelecting.Add(this, &MultiSelectToggle::RefreshLook);
    // The hint goes as soon as an area is being drawn. RefreshLook shows it again when a new
    // selection begins.
    group.OnUpdateSelectArea.Add(this, [this] { hint->SetActive(false); });
    group.OnSetIsTutorialMode.Add(this, &MultiSelectToggle::OnTutorialChanged);
    RefreshLook();
}

void MultiSelectToggle::OnButtonClicked() {
    MultiSelectManager& group = MultiSelectManager::Instance();
    // Asks for the opposite of what RefreshLook shows, as both read the same flag: with iconOn
    // showing, the flag is true and a click passes false.
    group.SetIsMultiSelect(!group.LockDragForOtherFeatures());
}

void MultiSelectToggle::RefreshLook() {
    const bool isSelecting = MultiSelectManager::Instance().LockDragForOtherFeatures();
    iconOn->SetEnabled(isSelecting);
    iconOff->SetEnabled(!isSelecting);
    bgImg->color = isSelecting ? Color::White : offColor;
    hint->SetActive(isSelecting);
}

// The call with false is what brings the object back, so this listener has to stay registered
// while the object is inactive.
void MultiSelectToggle::OnTutorialChanged(bool isRunning) {
    sceneObject->SetActive(!isRunning);
}

void MultiSelectModeToggle::Describe(Fields<MultiSelectModeToggle>& fields) {
    fields.Required("button", &MultiSelectModeToggle::button);
    fields.Required("individualIcon", &MultiSelectModeToggle::individualIcon);
    fields.Required("groupIcon", &MultiSelectModeToggle::groupIcon);
}

// Exactly one of the two icons is active after each call.
void MultiSelectModeToggle::ShowMode(bool isGroup) {
    individualIcon->SetActive(!isGroup);
    groupIcon->SetActive(isGroup);
}

void MultiSelectPivotModeToggle::OnWake() {
    MultiSelectManager& group = MultiSelectManager::Instance();
    // The captured group refers to the manager itself and not to a local, so the lambdas may run
    // long after OnWake has returned, as long as the manager lives.
    const auto show = [this, &group] { ShowMode(group.PivotMode() == MultiSelectPivotMode::Group); };
    button->onClick.Add(this, [&group] { group.SetPivotMode(OtherMode(group.PivotMode())); });
    group.OnMultiSelectPivotModeChanged.Add(this, show);
    show();
}

void MultiSelectRelativeModeToggle::OnWake() {
    MultiSelectManager& group = MultiSelectManager::Instance();
    const auto show = [this, &group] { ShowMode(group.RelativeMode() == MultiSelectRelativeMode::Group); };
    // The mode is read at the click, not when the listener is added, so each click flips whatever
    // mode is then in force.
    button->onClick.Add(this, [&group] { group.SetRelativeMode(OtherMode(group.RelativeMode())); });
    group.OnMultiSelectRelativeModeChanged.Add(this, show);
    show();
}

void MultiSelectContextMenu::Describe(Fields<MultiSelectContextMenu>& fields) {
    fields.Required("closeButton", &MultiSelectContextMenu::closeButton);
}

void MultiSelectContextMenu::OnWake() {
    MultiSelectManager& group = MultiSelectManager::Instance();
    group.OnUpdateSelected.Add(this, &MultiSelectContextMenu::Refresh);
    // Does not hide the menu directly: that happens in Refresh, once the manager reports a
    // selection that has become empty.
    closeButton->onClick.Add(this, [&group] { group.SetIsMultiSelect(false); });
    Refresh();
}

// Switches its own object on and off, so it relies on OnUpdateSelected still reaching it while the
// menu is hidden.
void MultiSelectContextMenu::Refresh() {
    sceneObject->SetActive(!TavrikProduct::IsStudio() && !MultiSelectManager::Instance().CurrentlySelectedIds.empty());
}

}  // namespace tavrik
