#pragma once

#include <vector>

#include "core/facades/facade.h"
#include "engine/object/ref.h"

namespace tavrik {

struct AssetPose;
class EquipmentCircle;
class X_Asset;
class X_EquipmentHolder;

/// The editor's selection as the assets and the controls see it: what is selected, touched and dragged, where a copy
/// goes, and the editor's keys. The app installs
/// it as it starts, so that every program that links the game has it.
class TavrikSelection : public Facade<TavrikSelection> {
public:
    class IImplementation {
    public:
        virtual ~IImplementation() = default;

        /// Null when there is none.
        virtual X_Asset* SelectedAsset() = 0;
        virtual X_Asset* DraggedAsset() = 0;
        /// The others of a multiple selection.
        virtual const std::vector<Ref<X_Asset>>& AdditionallySelected() = 0;
        /// Null deselects.
        virtual void SelectAsset(X_Asset* asset) = 0;
        virtual void StartDragging(X_Asset* asset, bool startedFromInventory) = 0;
        virtual bool IsMultiSelect() = 0;
        /// The heights at which a copy of the asset goes: on top of it, or hovering as it is dragged.
        virtual float FindHeight(X_Asset& asset) = 0;
        virtual float FindHoverDragHeight(X_Asset& asset) = 0;

        /// The editor's own gestures that take the pointer from the camera: a multiple selection being drawn, an asset
        /// under the press, an asset dragged or the one under the press selected, the terrain being edited.
        virtual bool IsDraggingLocked() = 0;
        virtual bool IsAssetUnderPointer() = 0;
        virtual bool IsPointerTakenByAsset() = 0;
        virtual bool IsTerrainControlled() = 0;
        /// The editor's keys.
        virtual void Focus() = 0;
        virtual void Copy() = 0;
        virtual void Paste() = 0;
        virtual void SelectAll() = 0;

        /// Forgets which asset was dragged last, and by what, once that asset has been put somewhere.
        virtual void ForgetLastDrag() = 0;
        /// Where the assets being dragged were when the drag began.
        virtual const std::vector<AssetPose>& PosesBeforeDrag() = 0;
        /// The circle that shows, while an asset is dragged, that the holder takes it.
        virtual Ref<EquipmentCircle> CreateEquipmentCircle(X_EquipmentHolder& holder) = 0;
        virtual void SwitchEquipmentCircle(EquipmentCircle& circle, bool on) = 0;
        /// Nothing once the editor's buttons are gone.
        virtual void RemoveEquipmentCircle(EquipmentCircle* circle) = 0;
    };

    static X_Asset* SelectedAsset() { return Installed().SelectedAsset(); }
    static X_Asset* DraggedAsset() { return Installed().DraggedAsset(); }
    static const std::vector<Ref<X_Asset>>& AdditionallySelected() { return Installed().AdditionallySelected(); }
    static void SelectAsset(X_Asset* asset) { Installed().SelectAsset(asset); }
    static void StartDragging(X_Asset* asset, bool startedFromInventory) {
        Installed().StartDragging(asset, startedFromInventory);
    }
    static bool IsMultiSelect() { return Installed().IsMultiSelect(); }
    static float FindHeight(X_Asset& asset) { return Installed().FindHeight(asset); }
    static float FindHoverDragHeight(X_Asset& asset) { return Installed().FindHoverDragHeight(asset); }

    static bool IsDraggingLocked() { return Installed().IsDraggingLocked(); }
    static bool IsAssetUnderPointer() { return Installed().IsAssetUnderPointer(); }
    static bool IsPointerTakenByAsset() { return Installed().IsPointerTakenByAsset(); }
    static bool IsTerrainControlled() { return Installed().IsTerrainControlled(); }
    static void Focus() { Installed().Focus(); }
    static void Copy() { Installed().Copy(); }
    static void Paste() { Installed().Paste(); }
    static void SelectAll() { Installed().SelectAll(); }

    static void ForgetLastDrag() { Installed().ForgetLastDrag(); }
    static const std::vector<AssetPose>& PosesBeforeDrag() { return Installed().PosesBeforeDrag(); }
    static Ref<EquipmentCircle> CreateEquipmentCircle(X_EquipmentHolder& holder) {
        return Installed().CreateEquipmentCircle(holder);
    }
    static void SwitchEquipmentCircle(EquipmentCircle& circle, bool on) {
        Installed().SwitchEquipmentCircle(circle, on);
    }
    static void RemoveEquipmentCircle(EquipmentCircle* circle) { Installed().RemoveEquipmentCircle(circle); }
};

}  // namespace tavrik
