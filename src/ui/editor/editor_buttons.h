#pragma once

#include <map>
#include <memory>

#include "ui/editor/gizmos/gizmos.h"
#include "ui/framework/widgets/new_ui_canvas_group.h"

namespace tavrik {

class ButtonHighlight;
class EditorPlayButton;
class EquipmentCircles;
class ExtendedGizmo;
class HandlerButtons;
class Image;
class Inventory;
class MultiSelectTouchGizmos;
class SelectedObjectViewController;
class SpeechBubble;
class SplineTouchGizmos;
class TouchGizmos;

/// Holds the editor's on-screen tools, and tells them of the selection and of drags.
class EditorButtons : public Panel {
public:
    static void Describe(Fields<EditorButtons>& fields);

    /// Gui::GuiEditor's; empty without a game scene.
    static Ref<EditorButtons> Instance();

    bool LockDelete = false;  ///< The bin stays after a drag.
    bool multiselectMode = false;

    Ref<EditorPlayButton> PlayButton;
    Ref<tavrik::EquipmentCircles> EquipmentCircles;
    Ref<tavrik::HandlerButtons> HandlerButtons;
    Ref<tavrik::Inventory> Inventory;
    Ref<Image> Gradient;
    Ref<ButtonHighlight> buttonHighlight;
    Ref<SpeechBubble> speechBubble;
    Ref<TouchGizmos> touchGizmos;
    Ref<MultiSelectTouchGizmos> multiSelectTouchGizmos;
    /// Studio's toolbar at the selection, once it has started.
    Ref<tavrik::SelectedObjectViewController> SelectedObjectViewController;

    ~EditorButtons() override;
    Ref<SplineTouchGizmos> splineTouchGizmos;

    void Initialization();
    IGizmos& CurrentGizmo() const;
    HandleType CurrentHandleType() const { return currentHandleType; }
    void SwitchGizmos(GizmosType type, HandleType handleType);
    /// Through Studio's toolbar at the selection, if that shows.
    void SwitchGizmosIfActive(GizmosType type, HandleType handleType);
    void ReloadExtendedGizmo();
    /// Studio's handles; null in the other editions.
    ExtendedGizmo* GetExtendedGizmo() const { return extendedGizmo.get(); }

    void OnAssetSelected(X_Asset* asset, bool refreshToggles);
    void OnAssetSelectedComplete(X_Asset* asset, bool refreshToggles);
    /// The bin takes the place of the inventory bar.
    void StartDragging();
    void StopDragging();
    void OnShow();
    void OnHide();

    void SetMultiselectMode(bool on) { multiselectMode = on; }
    void HideCollectionButton(bool hide);
    void SetMultiSelectButtonVisibility(bool visible);
    void DisplayHideMenuButton(bool on);

private:
    void RegisterGizmos();
    void OnDestroyed() override;

    Ref<SceneObject> menuButton;
    Ref<SceneObject> collectionButton;
    Ref<SceneObject> multiSelectToggle;
    std::map<GizmosType, Ref<IGizmos>> gizmos;
    std::unique_ptr<ExtendedGizmo> extendedGizmo;
    GizmosType currentGizmosType = GizmosType::SimpleMobile;
    HandleType currentHandleType = HandleType::POSITION;
};

}  // namespace tavrik
