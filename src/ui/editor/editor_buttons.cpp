/*
 * Sets up the editor's on-screen tools and decides which gizmo serves the selection.
 * RegisterGizmos fills a map from type to gizmo, and CurrentGizmo picks from it by the current
 * type. SwitchGizmos changes type and handle together, while hotkeys take the way through Studio's
 * toolbar. Selections are passed on to the gizmos, and drags swap the inventory bar for the bin.
 * Initialization has to come first, as it readies the tools and fills the map.
 */
#include "ui/editor/editor_buttons.h"

#include "controls/input/input_device.h"
#include "core/config/edition.h"
#include "core/messages/conditions.h"
#include "editor/multiselect/multi_select_manager.h"
#include "editor/selection/select_and_drag.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics/image.h"
#include "ui/editor/buttons/remove_button.h"
#include "ui/editor/equipment_circle.h"
#include "ui/editor/gizmos/extended_gizmo.h"
#include "ui/editor/gizmos/touch_gizmos.h"
#include "ui/editor/gui_editor.h"
#include "ui/editor/inventory/inventory.h"
#include "ui/editor/multiselect/multi_select_touch_gizmos.h"
#include "ui/editor/splines/spline_touch_gizmos.h"
#include "ui/editor/studio/selected_object_view_controller.h"
#include "ui/framework/buttons/button_highlight.h"
#include "ui/framework/ui_manager.h"
#include "ui/game/gui.h"
#include "ui/game/play/play_buttons.h"
#include "ui/game/widgets/speech_bubble.h"

namespace tavrik {

TAVRIK_REGISTER(EditorButtons);

void EditorButtons::Describe(Fields<EditorButtons>& fields) {
    fields.Base<Panel>();
    fields.Required("PlayButton", &EditorButtons::PlayButton);
    fields.Required("EquipmentCircles", &EditorButtons::EquipmentCircles);
    fields.Required("HandlerButtons", &EditorButtons::HandlerButtons);
    fields.Required("touchGizmos", &EditorButtons::touchGizmos);
    fields.Add("Gradient", &EditorButtons::Gradient);
    fields.Add("buttonHighlight", &EditorButtons::buttonHighlight);
    fields.Required("menuButton", &EditorButtons::menuButton);
    fields.Required("collectionButton", &EditorButtons::collectionButton);
    fields.Required("multiSelectToggle", &EditorButtons::multiSelectToggle);
    fields.Required("Inventory", &EditorButtons::Inventory);
    fields.Required("multiSelectTouchGizmos", &EditorButtons::multiSelectTouchGizmos);
    fields.Add("splineTouchGizmos", &EditorButtons::splineTouchGizmos);
    fields.Add("speechBubble", &EditorButtons::speechBubble);
}

Ref<EditorButtons> EditorButtons::Instance() {
    return Gui::GuiEditor ? Gui::GuiEditor->EditorButtons : nullptr;
}

void EditorButtons::Initialization() {
    EquipmentCircles->Initialization();
    HandlerButtons->Initialization();
    Inventory->Initialization();
    if (splineTouchGizmos) {
        splineTouchGizmos->sceneObject->SetActive(true);
        splineTouchGizmos->Initialization();
        if (SplineEditor* editor = SplineEditor::Instance()) {
            editor->TouchGizmos = splineTouchGizmos;
        }
    }
    RegisterGizmos();
    HideCollectionButton(false);
    SetMultiSelectButtonVisibility(true);
}

// Runs at the start and again on every reload, so each step must bear repeating. Both gizmos get
// the same event holder.
void EditorButtons::RegisterGizmos() {
    const auto holder = std::make_shared<AssetSelectedEventHolder>();
    touchGizmos->Initialization(holder);
    // Assigning a whole new map drops the entry for the former extended gizmo before that object
    // is replaced below.
    gizmos = {{GizmosType::SimpleMobile, touchGizmos}};
    if (TavrikProduct::IsStudio()) {
        if (extendedGizmo) {
            extendedGizmo->CleanUp();
        }
        extendedGizmo = std::make_unique<ExtendedGizmo>();
        extendedGizmo->Initialization(holder, UiManager::Instance()->ExtendedGizmoHandlesValues,
                                      GetComponentInParent<Canvas>());
        // The map only refers to the gizmo; extendedGizmo owns it.
        gizmos[GizmosType::Extended] = extendedGizmo.get();
        // Removing the earlier handler keeps reloads from piling up handlers, which would make one
        // key press switch several times.
        KeyboardAndMouse::OnGizmoHotkey.RemoveAll(this);
        KeyboardAndMouse::OnGizmoHotkey.Add(this, [this](GizmoHotkey key) {
            switch (key) {
                case GizmoHotkey::FreeTransform:
                    SwitchGizmosIfActive(GizmosType::SimpleMobile, HandleType::EVERYTHING);
                    break;
                case GizmoHotkey::Move:
                    SwitchGizmosIfActive(GizmosType::Extended, HandleType::POSITION);
                    break;
                case GizmoHotkey::Rotate:
                    SwitchGizmosIfActive(GizmosType::Extended, HandleType::ROTATION);
                    break;
                case GizmoHotkey::Scale:
                    SwitchGizmosIfActive(GizmosType::Extended, HandleType::SCALE);
                    break;
            }
        });
    }
}

// Defined here because the header only declares ExtendedGizmo, and the unique_ptr needs the full
// type to delete it.
EditorButtons::~EditorButtons() = default;

// Cleans up while the component is being taken down; the gizmo object itself is freed later, with
// the unique_ptr.
void EditorButtons::OnDestroyed() {
    Panel::OnDestroyed();
    if (extendedGizmo) {
        extendedGizmo->CleanUp();
    }
}

// Falls back to the touch gizmo when the current type has no entry, as with Extended outside
// Studio.
IGizmos& EditorButtons::CurrentGizmo() const {
    const auto current = gizmos.find(currentGizmosType);
    return current != gizmos.end() ? *current->second : *touchGizmos;
}

void EditorButtons::ReloadExtendedGizmo() {
    // The old gizmo is switched off while it still exists, since RegisterGizmos may replace it.
    // The stored type and handle then bring the new one to the same setting.
    CurrentGizmo().Enable(false);
    RegisterGizmos();
    SwitchGizmos(currentGizmosType, currentHandleType);
}

void EditorButtons::SwitchGizmos(GizmosType type, HandleType handleType) {
    currentHandleType = handleType;
    if (extendedGizmo) {
        // A multiple selection comes first, and the single selected asset is used only when that
        // list is empty. With neither, the gizmo gets an empty list of targets.
        std::vector<Ref<X_Asset>> targets = MultiSelectManager::Instance().CurrentlySelectedAssets;
        if (targets.empty() && SelectAndDrag::SelectedAsset) {
            targets.push_back(SelectAndDrag::SelectedAsset);
        }
        extendedGizmo->SetTypeAndTargets(handleType, std::move(targets));
    }
    multiSelectTouchGizmos->Active = type == GizmosType::SimpleMobile;
    // All gizmos go off before the type changes, so that just the chosen one is on afterwards. It
    // is enabled even without a selection, unlike in OnShow.
    OnHide();
    currentGizmosType = type;
    CurrentGizmo().Enable(true);
}

// Without a toolbar, or with one that is hidden and no handle being dragged, the request is
// dropped and the current gizmo stays.
void EditorButtons::SwitchGizmosIfActive(GizmosType type, HandleType handleType) {
    // The toolbar hides only for the length of a handle's drag, which a change of handle ends.
    if (SelectedObjectViewController && (SelectedObjectViewController->Active() || CurrentGizmo().IsManipulating())) {
        SelectedObjectViewController->ChangeControl(type, handleType);
    }
}

void EditorButtons::OnAssetSelected(X_Asset* asset, bool refreshToggles) {
    for (const auto& [type, gizmo] : gizmos) {
        // Every gizmo is given the asset, so one that is switched to later already has it. Only
        // the current one reacts to the selection.
        gizmo->CacheAsset(asset);
    }
    CurrentGizmo().OnAssetSelected(asset, refreshToggles);
}

void EditorButtons::OnAssetSelectedComplete(X_Asset* asset, bool refreshToggles) {
    // In Studio such a path asks for the scale handle of the simple gizmo, and the current gizmo
    // is not told that the selection is complete.
    if (TavrikProduct::IsStudio() && SelectAndDrag::IsSpecialCaseDirtPath(asset)) {
        SwitchGizmosIfActive(GizmosType::SimpleMobile, HandleType::SCALE);
    } else {
        CurrentGizmo().OnAssetSelectedComplete(asset, refreshToggles);
    }
}

void EditorButtons::StartDragging() {
    // The bin appears only if deletion is allowed and the drag is not about to turn or scale the
    // asset. Otherwise the inventory bar stays in place.
    if (ConditionHandler::AssetDeletion.IsAllowed() && !CurrentGizmo().IsReadyToChangeRotationOrScale()) {
        HandlerButtons->StartDragging();
        Inventory->DisplayHideInventory(false);
    }
}

void EditorButtons::StopDragging() {
    // While LockDelete is set, neither half of the swap is undone: the bin stays and the inventory
    // bar stays hidden.
    if (!LockDelete) {
        HandlerButtons->StopDragging();
        Inventory->DisplayHideInventory(true);
    }
}

void EditorButtons::OnShow() {
    // Additionally selected assets are enough to bring the gizmo back, even with no main
    // selection.
    CurrentGizmo().Enable(SelectAndDrag::SelectedAsset || !SelectAndDrag::AdditionallySelected().empty());
}

void EditorButtons::OnHide() {
    for (const auto& [type, gizmo] : gizmos) {
        gizmo->Enable(false);
    }
}

void EditorButtons::HideCollectionButton(bool hide) {
    // In Studio the button stays hidden whatever is asked for, so passing false shows it only in
    // the other editions.
    collectionButton->SetActive(!hide && !TavrikProduct::IsStudio());
}

void EditorButtons::SetMultiSelectButtonVisibility(bool visible) {
    // Here true means show, the reverse of the method above, and Studio again keeps the toggle
    // hidden.
    multiSelectToggle->SetActive(visible && !TavrikProduct::IsStudio());
}

void EditorButtons::DisplayHideMenuButton(bool on) {
    menuButton->SetActive(on);
}

}  // namespace tavrik
