#pragma once

#include <memory>

#include "editor/placement/snap_strategies.h"
#include "engine/scene/component.h"

namespace tavrik {

/// Looks for a piece that its asset can join. It is on the asset only while that is dragged or lifted.
class X_SelectAndDrag_Snapping : public Component {
public:
    Vector3 SnappingAxis;  ///< Of the handle that moves the asset; zero when it moves freely.

    bool IsSnapping() const { return snapStrategy->CurrentSnappingPointPair.has_value(); }
    Vector3 SnapToPoint() const { return snapStrategy->SnapToPoint; }
    /// Puts a single asset exactly where it snaps to.
    void OnStopDragging();

private:
    void OnWake() override;
    void LateUpdate() override;

    Ref<X_Asset> Asset;
    std::unique_ptr<ISnapStrategy> snapStrategy;
};

}  // namespace tavrik
