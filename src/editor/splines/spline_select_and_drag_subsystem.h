#pragma once

#include "editor/selection/select_and_drag_subsystem.h"
#include "engine/object/object.h"

namespace tavrik {

class SplineEditor;

/// Lets the spline editor take presses, releases, drags and the bin before the editor's own handling, when they
/// concern a dirt path.
class SplineSelectAndDragSubsystem : public Object, public SelectAndDragSubsystem {
public:
    explicit SplineSelectAndDragSubsystem(SplineEditor& editor);

    std::string Name() const override { return "Spline Select and Drag Subsystem"; }
    bool IsDragActive() const override;
    bool HandleTouch() override;
    bool HandleTouchRelease(float travelDistance) override;
    bool ReleaseControl() override;
    bool AssetSelectionChange(X_Asset* selection) override;
    bool HandleAssetInstantiated(X_Asset& asset) override;
    bool HandleDragStarting(X_Asset& asset) override;
    bool HandleDragRemove() override;

private:
    void OnEditingStopped() { ControlState = SelectAndDragSubsystemControlState::None; }

    SplineEditor& editor;
};

}  // namespace tavrik
