/*
 * Lets assets and other core code work with the editor's selection, dragging, grid and snapping
 * without depending on the editor. Selection state lives in SelectAndDrag and MultiSelectManager,
 * while the touch controller and the grid are held in Controls. InitializeEditorInput fills those
 * two fields; until then the grid queries fall back to neutral values and EnableTouchCamera does
 * nothing. Equipment circles are made here from a template and then handed to the editor's buttons
 * to keep.
 */
#include <memory>

#include "assets/model/x_asset.h"
#include "assets/parts/asset_pose.h"
#include "assets/parts/x_equipment_holder.h"
#include "controls/cameras/camera_touch_controller.h"
#include "controls/controls.h"
#include "core/facades/tavrik_selection.h"
#include "editor/multiselect/multi_select_manager.h"
#include "editor/placement/grid.h"
#include "editor/placement/height_line.h"
#include "editor/placement/x_select_and_drag_snapping.h"
#include "editor/selection/copy_and_paste_handler.h"
#include "editor/selection/select_and_drag.h"
#include "editor/selection/tavrik_touch_controller.h"
#include "editor/terrain/terraforming_controls.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/instantiate.h"
#include "game/play/resources_loader.h"
#include "ui/editor/editor_buttons.h"
#include "ui/editor/equipment_circle.h"

namespace tavrik {
namespace {

class TavrikAppSelection : public TavrikSelection::IImplementation {
public:
    // Here and in DraggedAsset a Ref is turned into a plain pointer, so the caller gets no
    // ownership and should expect null when there is no such asset.
    X_Asset* SelectedAsset() override { return SelectAndDrag::SelectedAsset.Get(); }
    X_Asset* DraggedAsset() override { return SelectAndDrag::DraggedAsset().Get(); }
    // The list is SelectAndDrag's own, given by reference: a caller that needs it to stay the same
    // while the selection changes has to copy it.
    const std::vector<Ref<X_Asset>>& AdditionallySelected() override { return SelectAndDrag::AdditionallySelected(); }
    void SelectAsset(X_Asset* asset) override { SelectAndDrag::SelectAsset(asset); }
    void StartDragging(X_Asset* asset, bool startedFromInventory) override {
        SelectAndDrag::StartDragging(asset, startedFromInventory);
    }
    bool IsMultiSelect() override { return MultiSelectManager::Instance().IsMultiSelect; }
    float FindHeight(X_Asset& asset) override { return HeightLine::FindHeight(asset); }
    float FindHoverDragHeight(X_Asset& asset) override { return HeightLine::FindHoverDragHeight(asset); }

    bool IsDraggingLocked() override { return MultiSelectManager::Instance().LockDragForOtherFeatures(); }
    bool IsAssetUnderPointer() override { return SelectAndDrag::TouchedAsset.IsAlive(); }
    bool IsPointerTakenByAsset() override {
        // A running drag takes the pointer whatever lies under it. Without a drag, the touched
        // asset must also be selected: for a touched but unselected asset this is false, while
        // IsAssetUnderPointer is true.
        return SelectAndDrag::IsDragActive() || SelectAndDrag::IsAssetSelected(SelectAndDrag::TouchedAsset);
    }
    bool IsTerrainControlled() override { return TerraformingControls::IsControlled; }
    void Focus() override { SelectAndDrag::Focus(); }
    void Copy() override { CopyAndPasteHandler::Copy(); }
    void Paste() override { CopyAndPasteHandler::Paste(); }
    void SelectAll() override { MultiSelectManager::Instance().SelectAll(); }

    void ForgetLastDrag() override {
        // Both fields describe the same drag, so they are cleared together; clearing one alone
        // would leave a handler without its asset, or the reverse.
        SelectAndDrag::LastDraggedAsset = nullptr;
        SelectAndDrag::LastDragHandledSubsystem = nullptr;
    }
    const std::vector<AssetPose>& PosesBeforeDrag() override { return SelectAndDrag::PosesBeforeDrag(); }
    Ref<EquipmentCircle> CreateEquipmentCircle(X_EquipmentHolder& holder) override {
        // Needs the editor's buttons to exist, as the new circle becomes a child of their circle
        // container.
        EquipmentCircles& circles = *EditorButtons::Instance()->EquipmentCircles;
        const Ref<EquipmentCircle> circle =
            Instantiate(ResourcesLoader::Resources().EquipmentCircleTemplate, circles.transform)
                ->GetComponent<EquipmentCircle>();
        // The circle is tied to its holder before it joins the container, so the container never
        // receives one that has no holder.
        circle->Initialization(holder);
        circles.AddEquipmentCircle(*circle);
        return circle;
    }
    void SwitchEquipmentCircle(EquipmentCircle& circle, bool on) override { circle.SwitchOnOff(on); }
    void RemoveEquipmentCircle(EquipmentCircle* circle) override {
        // Unlike creation, removal allows for the buttons or their container being gone, and then
        // does nothing.
        if (const Ref<EditorButtons> buttons = EditorButtons::Instance(); buttons && buttons->EquipmentCircles) {
            buttons->EquipmentCircles->RemoveEquipmentCircle(circle);
        }
    }

    void InitializeEditorInput() override {
        // The touch controller and the grid are found among the children of Controls, stored
        // there, and initialized first. HeightLine and SelectAndDrag follow, when both fields are
        // already filled.
        Controls::TavrikTouchController = Controls::instance->GetComponentInChildren<TavrikTouchController>();
        Controls::TavrikTouchController->Initialization();
        // Inactive objects are included, so a grid that is switched off at this point is still
        // found.
        Controls::Grid = Controls::instance->GetComponentInChildren<Grid>(Include::Inactive);
        Controls::Grid->Initialization();
        HeightLine::Initialization();
        SelectAndDrag::Initialization();
    }
    Ref<MultiSelectManager> StartMultiSelect() override {
        MultiSelectManager& manager = MultiSelectManager::Instance();
        // Init runs on each call, also when the manager was in use before.
        manager.Init();
        return &manager;
    }
    bool DeselectAsset() override { return SelectAndDrag::DeselectAsset(); }
    void EnableTouchCamera(bool enabled) override {
        // Before InitializeEditorInput there is no controller, and the request is dropped rather
        // than remembered.
        if (Controls::TavrikTouchController) {
            Controls::TavrikTouchController->cameraTouchController->SetEnabled(enabled);
        }
    }
    // Without a grid, the size and the rotation step are both 1, but GridPosition does not round
    // to that size: x = 2.3 comes back as 2.3, not as 2.
    float GridSize() override { return Controls::Grid ? Controls::Grid->gridsize : 1; }
    float GridRotationStep() override { return Controls::Grid ? Controls::Grid->RotationSnap() : 1; }
    Vector3 GridPosition(Vector3 position) override {
        return Controls::Grid ? Controls::Grid->GridPosition(position) : position;
    }
    Ref<X_SelectAndDrag_Snapping> StartSnapping(SceneObject& asset) override {
        // An asset that is dragged again reuses its snapping component instead of getting a second
        // one.
        return asset.GetOrAddComponent<X_SelectAndDrag_Snapping>();
    }
    bool IsSnapping(const X_SelectAndDrag_Snapping& snapping) override { return snapping.IsSnapping(); }
    void StopSnapping(X_SelectAndDrag_Snapping& snapping) override { snapping.OnStopDragging(); }
};

// The assets reach the editor's selection in every program that links the app, its tests too.
[[maybe_unused]] const bool selectionInstalled = [] {
    TavrikSelection::Initialize(std::make_unique<TavrikAppSelection>());
    return true;
}();

}  // namespace
}  // namespace tavrik
