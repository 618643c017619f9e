#pragma once

#include "ui/editor/inventory/inventory_item.h"

namespace tavrik {

class X_Asset;

/// An entry that puts one new asset into the scene when it is dragged out over the bar's top, and hands that to
/// SelectAndDrag. The asset is made once there is ground under the pointer.
class PlacingInventoryItem : public InventoryItem {
public:
    Ref<X_Asset> DraggingAsset;  ///< Of the latest drag.

    /// Lets the next movement make another.
    void DropAsset() { draggingAssetCreated = false; }

protected:
    /// Sets DraggingAsset, which stays empty when the asset is not loaded.
    virtual void CreateAsset(Vector3 position);

    void Dragging() override;
    void Drop() override { DropAsset(); }
    bool GetPointerPositionCondition(Vector2 position) override;

private:
    bool draggingAssetCreated = false;
};

/// The entry of the editor's bar. What it places counts for challenges, and can be undone.
class AssetInventoryItem : public PlacingInventoryItem {
public:
    /// Opens the asset's lesson, unless that has been seen.
    void TriggerContextualTutorial();

    void OnPointerUp(PointerEvent& event) override;

protected:
    void CreateAsset(Vector3 position) override;
    void Drop() override;
};

/// An entry that places its asset and records nothing.
class InventoryItemBehaviour : public PlacingInventoryItem {
protected:
    void CreateAsset(Vector3 position) override;
};

}  // namespace tavrik
