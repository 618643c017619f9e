#pragma once

#include <optional>

#include "assets/model/x_power.h"
#include "engine/math/geometry.h"

namespace tavrik {

class X_SelectAndDrag_Snapping;

/// The kind of piece that an asset lines up with while it is dragged.
enum class SnappingTypes { None, Wall, Ground, Platform, Street };

/// An asset's side of being picked up, carried and put down in the editor.
class X_Asset_SelectAndDrag : public X_Power, public IRemove, public IRecycle {
public:
    static void Describe(Fields<X_Asset_SelectAndDrag>& fields);

    bool IsDraggable = true;
    bool IsSelectable = true;
    bool IsRemovable = true;
    SnappingTypes SnappingType = SnappingTypes::None;
    float MinWorldHeight = 0;
    float customDragHeight = 0;  ///< Added to the height at which it hovers.

    Ref<X_SelectAndDrag_Snapping> Snapping;  ///< Only while it is dragged or lifted.
    bool IsSelected = false;
    bool IsDragging = false;
    bool IsLifting = false;
    bool FreeMove = false;  ///< A drop in the studio leaves it where it is.
    float MinY = 0;         ///< The lowest height that the creator lifted it to.

    /// Measures the colliders on the asset's own object.
    void CalculateBounds();
    /// As last calculated, moved to where the asset now is.
    tavrik::Bounds Bounds() const;
    Vector3 LocalCenter() const { return internalBounds.center; }
    Vector3 LocalXZCenter() const { return internalBounds.center.WithY(0); }

    void StartDragging();
    void StopDragging();
    /// Has a building piece look for others to join, for as long as it is dragged or lifted.
    void StartSnapping();
    virtual void DragMoveBy(Vector3 delta, bool immediate);
    virtual void DragTowardsSnappingPoint(Vector3 point);
    virtual float FindFlatBelowHeight();
    /// Steadied, so that a dragged asset does not jitter.
    virtual float FindHoverDragHeight();
    /// The nearest place that is clear of the neighbours, above the ground and on the grid.
    virtual Vector3 PositionSolver(Vector3 desiredPosition);
    void SetActiveAfterOutOfInventory();

    void Lock();
    void UnLock() { IsSelectable = true; }
    /// Logs its fields.
    void TestStore() const;

    void OnRemove() override;
    void Recycle() override { MinY = 0; }

private:
    bool IsSnapping() const;
    void DropOnDesktop();
    void DropOnMobile();
    void RaiseToHoverHeight();

    tavrik::Bounds internalBounds;  ///< About the asset's position.
    Vector3 intialDragPosition;
    std::optional<float> hoverDragHeight;
    double lastDragHeightCalcTime = -1;
};

}  // namespace tavrik
