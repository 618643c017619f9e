/*
 * Runs the snap strategy that suits the edition while its asset is dragged or lifted, and removes
 * itself in the first late update after that.
 */
#include "editor/placement/x_select_and_drag_snapping.h"

#include "assets/model/x_asset.h"
#include "assets/parts/x_asset_select_and_drag.h"
#include "core/config/edition.h"
#include "editor/multiselect/multi_select_manager.h"
#include "engine/scene/transform.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(X_SelectAndDrag_Snapping);

void X_SelectAndDrag_Snapping::OnWake() {
    Asset = GetComponentInParent<X_Asset>();
    // IsSnapping and SnapToPoint use the strategy unchecked, so it must exist from here on.
    if (TavrikProduct::IsStudio()) {
        snapStrategy = std::make_unique<TavrikStudioSnapStrategy>(*Asset);
    } else {
        snapStrategy = std::make_unique<MobileSnapStrategy>(*Asset);
    }
}

void X_SelectAndDrag_Snapping::LateUpdate() {
    if (Asset->X_SelectAndDrag->IsDragging || Asset->X_SelectAndDrag->IsLifting) {
        snapStrategy->ExecuteLateUpdate(SnappingAxis);
    } else {
        DestroyNow(this);
    }
}

void X_SelectAndDrag_Snapping::OnStopDragging() {
    // In a group, moving this asset alone would shift it against the others.
    if (IsSnapping() && !MultiSelectManager::Instance().IsMultiSelect) {
        Asset->transform->SetPosition(SnapToPoint());
    }
}

}  // namespace tavrik
