#pragma once

#include <memory>

#include "editor/handles/handle_types.h"
#include "engine/object/event.h"

namespace tavrik {

class X_Asset;

enum class GizmosType { SimpleMobile, Extended };

/// The one selection callback that all kinds of gizmo share.
struct AssetSelectedEventHolder {
    Event<X_Asset*, bool> onAssetSelected;
};

/// A kind of handles around the selected asset.
class IGizmos {
public:
    virtual ~IGizmos() = default;

    /// Null when nothing is selected.
    virtual void OnAssetSelected(X_Asset* asset, bool refreshToggles) = 0;
    virtual void OnAssetSelectedComplete(X_Asset* asset, bool refreshToggles) = 0;
    /// Makes it the target without showing anything.
    virtual void CacheAsset(X_Asset* asset) = 0;
    virtual Event<X_Asset*, bool>& ExecuteOnAssetSelected() = 0;
    virtual bool IsManipulating() const = 0;
    /// A drag that starts now will not move the asset, and so gets no bin.
    virtual bool IsReadyToChangeRotationOrScale() const = 0;
    virtual void Enable(bool on) = 0;
    virtual void PointerEnterTrash() = 0;
    virtual void PointerExitTrash() = 0;
};

}  // namespace tavrik
