#pragma once

#include <vector>

#include "core/facades/facade.h"
#include "engine/math/vector.h"
#include "engine/object/ref.h"

namespace tavrik {

struct AssetPose;
class EquipmentCircle;
class MultiSelectManager;
class SceneObject;
class X_Asset;
class X_EquipmentHolder;
class X_SelectAndDrag_Snapping;

/// The editor's selection as the assets and the controls see it: what is selected, touched and dragged, where a copy
/// goes, the grid and snapping that a drag keeps to, and the editor's keys and input. The app installs it as it starts,
/// so that every program that links the game has it.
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

        /// Sets up the editor's part of the scene's input, which lies below the controls' object: the touch
        /// controller, the grid, the height line and the selection.
        virtual void InitializeEditorInput() = 0;
        /// Sets the multiple selection up for the scene, and gives it.
        virtual Ref<MultiSelectManager> StartMultiSelect() = 0;
        /// False when nothing was selected.
        virtual bool DeselectAsset() = 0;
        /// The camera's part of the editor's touch control; nothing in a scene without it.
        virtual void EnableTouchCamera(bool enabled) = 0;
        /// The grid that dragged assets keep to: its cell, its step of turning in degrees, and the crossing nearest a
        /// position. Without a grid, 1, 1 and the position itself.
        virtual float GridSize() = 0;
        virtual float GridRotationStep() = 0;
        virtual Vector3 GridPosition(Vector3 position) = 0;
        /// What looks, while an asset is dragged or lifted, for a piece that it can join; it goes on the asset's
        /// object.
        virtual Ref<X_SelectAndDrag_Snapping> StartSnapping(SceneObject& asset) = 0;
        virtual bool IsSnapping(const X_SelectAndDrag_Snapping& snapping) = 0;
        /// Puts a single asset exactly where it snaps to.
        virtual void StopSnapping(X_SelectAndDrag_Snapping& snapping) = 0;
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

    static void InitializeEditorInput() { Installed().InitializeEditorInput(); }
    static Ref<MultiSelectManager> StartMultiSelect() { return Installed().StartMultiSelect(); }
    static bool DeselectAsset() { return Installed().DeselectAsset(); }
    static void EnableTouchCamera(bool enabled) { Installed().EnableTouchCamera(enabled); }
    static float GridSize() { return Installed().GridSize(); }
    static float GridRotationStep() { return Installed().GridRotationStep(); }
    static Vector3 GridPosition(Vector3 position) { return Installed().GridPosition(position); }
    static Ref<X_SelectAndDrag_Snapping> StartSnapping(SceneObject& asset) { return Installed().StartSnapping(asset); }
    static bool IsSnapping(const X_SelectAndDrag_Snapping& snapping) { return Installed().IsSnapping(snapping); }
    static void StopSnapping(X_SelectAndDrag_Snapping& snapping) { Installed().StopSnapping(snapping); }
};

}  // namespace tavrik
