#pragma once

#include <string>

namespace tavrik {

class X_Asset;

/// Inclusive keeps releases and area selections from SelectAndDrag; Exclusive keeps the whole pointer from it.
enum class SelectAndDragSubsystemControlState { None, Inclusive, Exclusive };

/// The role of an editing tool that can take presses, drags and releases away from SelectAndDrag.
class SelectAndDragSubsystem {
public:
    virtual ~SelectAndDragSubsystem() = default;

    SelectAndDragSubsystemControlState ControlState = SelectAndDragSubsystemControlState::None;

    virtual std::string Name() const = 0;
    virtual bool IsDragActive() const = 0;
    /// A press hit no asset. True takes it.
    virtual bool HandleTouch() = 0;
    /// A press ended that many pixels from where it began. True takes the release.
    virtual bool HandleTouchRelease(float travelDistance) = 0;
    /// False refuses to give control back.
    virtual bool ReleaseControl() = 0;
    /// The selection is about to become that asset, or none. False forbids it.
    virtual bool AssetSelectionChange(X_Asset* selection) = 0;
    /// A tap has added the asset. True claims it.
    virtual bool HandleAssetInstantiated(X_Asset& asset) = 0;
    /// True takes the drag.
    virtual bool HandleDragStarting(X_Asset& asset) = 0;
    /// Its drag ended on the bin. True if something was removed.
    virtual bool HandleDragRemove() = 0;
};

}  // namespace tavrik
