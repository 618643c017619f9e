/*
 * Adds, recolours and removes the component that outlines an asset, and does nothing where
 * UseOutline is false.
 */
#include "editor/selection/selection_outline.h"

#include "assets/model/x_asset.h"
#include "editor/selection/select_and_drag.h"
#include "ui/framework/ui_manager.h"
#include "world/effects/outline/post_outline.h"

namespace tavrik {

void SelectionOutline::Set(X_Asset* asset, std::optional<Color> colour) {
    if (!asset || !SelectAndDrag::UseOutline()) {
        return;
    }
    Ref<PostOutlineObject> outline = asset->GetComponent<PostOutlineObject>();
    if (colour) {
        // An existing outline is reused and only changes colour, so going from hovered to selected
        // adds no second one.
        if (!outline) {
            outline = asset->sceneObject->AddComponent<PostOutlineObject>();
        }
        outline->color = *colour;
    } else if (outline) {
        // At once, so that no later search for the asset's components finds it still there.
        outline->SetEnabled(false);
        Destroy(outline);
    }
}

void SelectionOutline::Select(X_Asset* asset) {
    if (const Ref<UiManager> ui = UiManager::Instance()) {
        Set(asset, ui->selectedOutlineColour);
    }
}

void SelectionOutline::Unselect(X_Asset* asset) {
    // Keeps the outline of an asset that is selected, alone or in the group, when the pointer
    // leaves it.
    if (!SelectAndDrag::IsAssetSelected(asset)) {
        Set(asset, std::nullopt);
    }
}

}  // namespace tavrik
