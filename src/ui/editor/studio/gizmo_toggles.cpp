/*
 * Wires the gizmo toolbar's controls to the editor's handles and to the group modes kept by
 * MultiSelectManager. The handle toggles subscribe in OnFirstFrame, unsubscribe in OnDestroy, and
 * ask EditorButtons for other gizmos when they go on. The drop-down menu opens and closes through
 * OnToggle, is placed anew in each Update while it is open, and blocks tooltips until it closes,
 * is disabled or is destroyed. The pivot and relative switches keep no state of their own: they
 * read the manager's mode and write back the other one.
 */
#include "ui/editor/studio/gizmo_toggles.h"

#include "editor/multiselect/multi_select_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/layout/ui_rect.h"
#include "ui/editor/editor_buttons.h"
#include "ui/editor/gui_editor.h"
#include "ui/editor/inventory/inventory.h"
#include "ui/game/gui.h"

namespace tavrik {

TAVRIK_REGISTER(HandleToggle);
TAVRIK_REGISTER(FreeTransformToggle);
TAVRIK_REGISTER(GizmoContextualSubMenu);
TAVRIK_REGISTER(PivotGroupToggle);
TAVRIK_REGISTER(RelativeGroupToggle);

void HandleToggle::Describe(Fields<HandleToggle>& fields) {
    fields.Add("type", &HandleToggle::type);
    fields.Required("toggle", &HandleToggle::toggle);
    fields.Add("_tooltipSceneObject", &HandleToggle::_tooltipSceneObject);
    fields.Add("onToggleValueChange", &HandleToggle::onToggleValueChange);
}

void HandleToggle::OnFirstFrame() {
    toggle->onValueChanged.Add(this, &HandleToggle::OnValueChanged);
}

void HandleToggle::OnDestroy() {
    // The toggle is a component of its own and may already be gone when this one is destroyed.
    if (toggle) {
        toggle->onValueChanged.RemoveAll(this);
    }
}

// Only going on switches the gizmos, so a toggle that goes off as another takes over doesn't bring
// its own type back. Listeners of onToggleValueChange hear both changes, even without an editor
// GUI.
void HandleToggle::OnValueChanged(bool isOn) {
    if (isOn && Gui::GuiEditor) {
        Gui::GuiEditor->EditorButtons->SwitchGizmos(GizmosType::Extended, type);
    }
    onToggleValueChange(isOn);
}

bool HandleToggle::IsOn() const {
    return toggle && toggle->IsOn();
}

bool HandleToggle::Interactable() const {
    return toggle && toggle->IsInteractable();
}

void HandleToggle::SetEnabled(bool on) {
    if (toggle) {
        toggle->SetInteractable(on);
    }
}

// OnValueChanged doesn't run for this change, so the gizmos stay as they are. It suits showing a
// state that is already in force.
void HandleToggle::SetQuietly(bool on) {
    if (toggle) {
        toggle->SetOnSilently(on);
    }
}

void FreeTransformToggle::Describe(Fields<FreeTransformToggle>& fields) {
    fields.Required("toggle", &FreeTransformToggle::toggle);
    fields.Add("_tooltipSceneObject", &FreeTransformToggle::_tooltipSceneObject);
}

void FreeTransformToggle::OnFirstFrame() {
    toggle->onValueChanged.Add(this, &FreeTransformToggle::OnValueChanged);
}

void FreeTransformToggle::OnDestroy() {
    if (toggle) {
        toggle->onValueChanged.RemoveAll(this);
    }
}

void FreeTransformToggle::OnValueChanged(bool isOn) {
    if (isOn && Gui::GuiEditor) {
        Gui::GuiEditor->EditorButtons->SwitchGizmos(GizmosType::SimpleMobile, HandleType::POSITION);
    }
}

// The two required fields are used without a null test in OnFirstFrame and OnToggle. The other
// references may be left out: Update and OnToggle test them first.
void GizmoContextualSubMenu::Describe(Fields<GizmoContextualSubMenu>& fields) {
    fields.Required("subMenuRoot", &GizmoContextualSubMenu::subMenuRoot);
    fields.Required("subMenuButton", &GizmoContextualSubMenu::subMenuButton);
    fields.Add("multiSelectOptions", &GizmoContextualSubMenu::multiSelectOptions);
    fields.Add("belowMenuPosition", &GizmoContextualSubMenu::belowMenuPosition);
    fields.Add("gizmoGroupingBar", &GizmoContextualSubMenu::gizmoGroupingBar);
}

void GizmoContextualSubMenu::OnFirstFrame() {
    subMenuRootRectTransform = subMenuRoot->GetComponent<UiRect>();
    subMenuButton->onValueChanged.Add(this, &GizmoContextualSubMenu::OnToggle);
}

void GizmoContextualSubMenu::OnDestroy() {
    if (subMenuButton) {
        subMenuButton->onValueChanged.RemoveAll(this);
    }
    TooltipSystem::SetTooltipsUnBlockedBy(sceneObject->name);
}

// The button is reset silently, so OnToggle doesn't run and its closing steps are done here by
// hand. Otherwise the button could come back on with its menu shut, and tooltips would stay
// blocked.
void GizmoContextualSubMenu::OnDisable() {
    if (subMenuRoot) {
        subMenuRoot->SetActive(false);
    }
    if (subMenuButton) {
        subMenuButton->SetOnSilently(false);
    }
    TooltipSystem::SetTooltipsUnBlockedBy(sceneObject->name);
}

void GizmoContextualSubMenu::OnToggle(bool isOn) {
    subMenuRoot->SetActive(isOn);
    if (!isOn) {
        TooltipSystem::SetTooltipsUnBlockedBy(sceneObject->name);
        return;
    }
    // The block is filed under this object's name and lifted under the same name, so the object
    // must keep its name while the menu is open.
    TooltipSystem::SetTooltipsBlockedBy(sceneObject->name);
    // Counted at the moment of opening: one selected asset hides the group options, two show them.
    const bool group = MultiSelectManager::Instance().CurrentlySelectedAssets.size() > 1;
    for (const Ref<SceneObject>& option : multiSelectOptions) {
        if (option) {
            option->SetActive(group);
        }
    }
}

void GizmoContextualSubMenu::Update() {
    // Before OnFirstFrame has cached the rect there is nothing to move, and a closed menu needs no
    // placing.
    if (!subMenuRootRectTransform || !belowMenuPosition || !subMenuRoot->IsActiveSelf()) {
        return;
    }
    menuBarCorners = belowMenuPosition->WorldCorners();
    float halfInventory = 0;
    const Ref<EditorButtons> buttons = EditorButtons::Instance();
    if (buttons && buttons->Inventory) {
        if (const Ref<UiRect> bar = buttons->Inventory->GetComponent<UiRect>()) {
            inventoryCorners = bar->WorldCorners();
            halfInventory = (inventoryCorners[1].y - inventoryCorners[0].y) * 0.5f;
        }
    }
    // The corners run from the bottom left clockwise: bottom left, top left, top right, bottom right.
    if (halfInventory > menuBarCorners[0].y) {
        // With an inventory bar 120 high, half is 60. A menu position whose bottom is at 40 lies
        // lower than that, so a menu 200 high over a grouping bar of 50 goes to y = 200 + 50 + 8 =
        // 258 and keeps its x. Without an inventory bar half is 0, and only a bottom below 0 leads
        // here.
        const float bar = gizmoGroupingBar ? gizmoGroupingBar->Height() : 0;
        const Vector2 place = subMenuRootRectTransform->AnchoredPosition();
        subMenuRootRectTransform->SetAnchoredPosition({place.x, subMenuRootRectTransform->Height() + bar + 8});
    } else {
        subMenuRootRectTransform->SetAnchoredPosition(belowMenuPosition->AnchoredPosition());
    }
}

void PivotGroupToggle::Describe(Fields<PivotGroupToggle>& fields) {
    fields.Method("ChangePivot", &PivotGroupToggle::ChangePivot);
}

void PivotGroupToggle::ChangePivot() {
    MultiSelectManager& group = MultiSelectManager::Instance();
    // Any mode other than Individual turns into Individual, so repeated calls alternate between
    // the two.
    group.SetPivotMode(group.PivotMode() == MultiSelectPivotMode::Individual ? MultiSelectPivotMode::Group
                                                                             : MultiSelectPivotMode::Individual);
}

void RelativeGroupToggle::Describe(Fields<RelativeGroupToggle>& fields) {
    fields.Method("ChangeRelative", &RelativeGroupToggle::ChangeRelative);
}

void RelativeGroupToggle::ChangeRelative() {
    MultiSelectManager& group = MultiSelectManager::Instance();
    group.SetRelativeMode(group.RelativeMode() == MultiSelectRelativeMode::Individual
                              ? MultiSelectRelativeMode::Group
                              : MultiSelectRelativeMode::Individual);
}

}  // namespace tavrik
