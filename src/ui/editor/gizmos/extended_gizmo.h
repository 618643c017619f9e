#pragma once

#include <vector>

#include "assets/parts/asset_pose.h"
#include "engine/math/geometry.h"
#include "engine/object/object.h"
#include "ui/editor/gizmos/gizmos.h"

namespace tavrik {

class Canvas;
class RuntimeTransformHandle;
struct HandlesValues;

/// Studio's gizmo: the transform handles on the selected asset or on the group. It keeps the grid and the height line
/// with a drag of a handle, and makes each finished drag one undo step.
class ExtendedGizmo : public Object, public IGizmos {
public:
    ~ExtendedGizmo() override;

    std::shared_ptr<AssetSelectedEventHolder> assetSelectedEventHolder;
    Ref<RuntimeTransformHandle> runtimeTransformHandle;
    Ref<X_Asset> asset;
    AssetPose startPose;  ///< Of the asset, when a drag began.
    Ref<Canvas> canvas;
    Event<bool> OnSnappingChanged;

    void Initialization(std::shared_ptr<AssetSelectedEventHolder> eventHolder, const HandlesValues& handlesValues,
                        Canvas* rootCanvas);
    /// Lets go of the group's events, and of the handles.
    void CleanUp();

    void OnAssetSelected(X_Asset* newAsset, bool refreshToggles) override;
    void OnAssetSelectedComplete(X_Asset* newAsset, bool refreshToggles) override;
    void CacheAsset(X_Asset* newAsset) override;
    Event<X_Asset*, bool>& ExecuteOnAssetSelected() override { return assetSelectedEventHolder->onAssetSelected; }
    bool IsManipulating() const override;
    bool IsReadyToChangeRotationOrScale() const override;
    void Enable(bool enable) override;
    void PointerEnterTrash() override {}
    void PointerExitTrash() override {}

    void SetTypeAndTargets(HandleType type, std::vector<Ref<X_Asset>> targets);
    Bounds GetBounds(HandleAxes axis) const;
    bool IsEnabled() const;
    void ToggleSnapping();
    /// The key that suspends snapping went down, or up, in this frame.
    bool DisableSnapHotkeyDown() const;
    bool DisableSnapHotkeyUp() const;

private:
    void OnStartDragging();
    void OnStopDragging();
    void UpdateGrid();
    void OnUpdateSelected() { OnFinishedSelecting(); }
    void OnFinishedSelecting();
    bool IsCurrent() const;
};

}  // namespace tavrik
