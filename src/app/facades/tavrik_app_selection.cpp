#include <memory>

#include "assets/model/x_asset.h"
#include "assets/parts/asset_pose.h"
#include "assets/parts/x_equipment_holder.h"
#include "core/facades/tavrik_selection.h"
#include "editor/multiselect/multi_select_manager.h"
#include "editor/placement/height_line.h"
#include "editor/selection/copy_and_paste_handler.h"
#include "editor/selection/select_and_drag.h"
#include "editor/terrain/terraforming_controls.h"
#include "engine/templates/instantiate.h"
#include "game/play/resources_loader.h"
#include "ui/editor/editor_buttons.h"
#include "ui/editor/equipment_circle.h"

namespace tavrik {
namespace {

class TavrikAppSelection : public TavrikSelection::IImplementation {
public:
    X_Asset* SelectedAsset() override { return SelectAndDrag::SelectedAsset.Get(); }
    X_Asset* DraggedAsset() override { return SelectAndDrag::DraggedAsset().Get(); }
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
        return SelectAndDrag::IsDragActive() || SelectAndDrag::IsAssetSelected(SelectAndDrag::TouchedAsset);
    }
    bool IsTerrainControlled() override { return TerraformingControls::IsControlled; }
    void Focus() override { SelectAndDrag::Focus(); }
    void Copy() override { CopyAndPasteHandler::Copy(); }
    void Paste() override { CopyAndPasteHandler::Paste(); }
    void SelectAll() override { MultiSelectManager::Instance().SelectAll(); }

    void ForgetLastDrag() override {
        SelectAndDrag::LastDraggedAsset = nullptr;
        SelectAndDrag::LastDragHandledSubsystem = nullptr;
    }
    const std::vector<AssetPose>& PosesBeforeDrag() override { return SelectAndDrag::PosesBeforeDrag(); }
    Ref<EquipmentCircle> CreateEquipmentCircle(X_EquipmentHolder& holder) override {
        EquipmentCircles& circles = *EditorButtons::Instance()->EquipmentCircles;
        const Ref<EquipmentCircle> circle =
            Instantiate(ResourcesLoader::Resources().EquipmentCircleTemplate, circles.transform)
                ->GetComponent<EquipmentCircle>();
        circle->Initialization(holder);
        circles.AddEquipmentCircle(*circle);
        return circle;
    }
    void SwitchEquipmentCircle(EquipmentCircle& circle, bool on) override { circle.SwitchOnOff(on); }
    void RemoveEquipmentCircle(EquipmentCircle* circle) override {
        if (const Ref<EditorButtons> buttons = EditorButtons::Instance(); buttons && buttons->EquipmentCircles) {
            buttons->EquipmentCircles->RemoveEquipmentCircle(circle);
        }
    }
};

// The assets reach the editor's selection in every program that links the app, its tests too.
[[maybe_unused]] const bool selectionInstalled = [] {
    TavrikSelection::Initialize(std::make_unique<TavrikAppSelection>());
    return true;
}();

}  // namespace
}  // namespace tavrik
