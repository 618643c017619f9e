/*
 * Drives the panel of editing controls. Initialization finds the victory and failure parts and
 * sets the starting state; later calls to show, hide or fade are mostly passed on to
 * EditorButtons. The undo button and the top panel are switched here, and turning them on goes
 * through one helper that keeps them off in the Studio edition.
 */
#include "ui/editor/gui_editor.h"

#include "core/config/edition.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/templates/fields.h"
#include "ui/editor/buttons/remove_button.h"
#include "ui/editor/editor_buttons.h"
#include "ui/editor/multiselect/multi_select_touch_gizmos.h"
#include "ui/game/hud/feedback/camera_flash_effect.h"
#include "ui/game/results/game_status.h"

namespace tavrik {

namespace {

// Studio overrides the request: active = true there still ends in SetActive(false), while false
// hides in every edition. An empty reference is passed over.
void SetActiveOnPhone(SceneObject* object, bool active) {
    if (object) {
        object->SetActive(active && !TavrikProduct::IsStudio());
    }
}

}  // namespace

TAVRIK_REGISTER(GUIEditor);

void GUIEditor::Describe(Fields<GUIEditor>& fields) {
    fields.Base<Panel>();
    fields.Required("EditorButtons", &GUIEditor::EditorButtons);
    fields.Required("cameraFlashEffect", &GUIEditor::cameraFlashEffect);
    fields.Required("TopButtonsPanel", &GUIEditor::TopButtonsPanel);
    fields.Required("undoButton", &GUIEditor::undoButton);
    fields.Required("removeButton", &GUIEditor::removeButton);
    fields.Required("multiSelectAreaDrawer", &GUIEditor::multiSelectAreaDrawer);
}

void GUIEditor::Initialization() {
    // The search starts at the parent, so it also reaches this panel's siblings, and
    // Include::Inactive lets it find them while they are switched off.
    GuiVictory = transform->Parent()->GetComponentInChildren<EditorVictory>(Include::Inactive);
    GuiFailure = transform->Parent()->GetComponentInChildren<EditorFailure>(Include::Inactive);
    EditorButtons->Initialization();
    ShowTopButtons();
    SetActiveOnPhone(undoButton, true);
    ToggleRemoveButton(true);
}

void GUIEditor::Show() {
    // Hide switches the button off directly, so each Show has to ask for it again, under the
    // Studio rule.
    SetActiveOnPhone(undoButton, true);
    EditorButtons->OnShow();
    Panel::Show();
}

void GUIEditor::Hide() {
    undoButton->SetActive(false);
    EditorButtons->OnHide();
    Panel::Hide();
}

// Unlike the undo button, this one follows the flag in every edition.
void GUIEditor::ToggleRemoveButton(bool enable) {
    removeButton->sceneObject->SetActive(enable);
}

void GUIEditor::ShowTopButtons() {
    SetActiveOnPhone(TopButtonsPanel, true);
}

void GUIEditor::HideInventory() {
    SetActiveOnPhone(TopButtonsPanel, false);
}

void GUIEditor::DisplayUtilities() {
    EditorButtons->FadeOut();
}

void GUIEditor::DisplayEditor() {
    EditorButtons->FadeIn();
}

void GUIEditor::CameraFlash() {
    cameraFlashEffect->Flash();
}

}  // namespace tavrik
