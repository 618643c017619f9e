/*
 * Turns a drag out of a list into a new asset in the scene. Each movement reaches Dragging, which
 * looks for ground under the pointer, creates the asset through the virtual CreateAsset and hands
 * it to SelectAndDrag; Drop then clears the flag that limits a drag to one creation. The
 * subclasses wrap that creation: one also announces the placement, adds an undo step and offers a
 * tutorial, the other just logs.
 */
#include "ui/editor/inventory/asset_inventory_item.h"

#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_select_and_drag.h"
#include "controls/controls.h"
#include "core/diagnostics/logging.h"
#include "core/facades/tavrik_layers.h"
#include "core/messages/message_broker.h"
#include "core/messages/messages.h"
#include "editor/multiselect/multi_select_manager.h"
#include "editor/placement/grid.h"
#include "editor/placement/new_asset_facing.h"
#include "editor/selection/select_and_drag.h"
#include "editor/undo/asset_undo.h"
#include "engagement/tutorials/contextual_tutorials_service.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/layout/ui_rect.h"
#include "ui/editor/inventory/inventory.h"

namespace tavrik {

TAVRIK_REGISTER(AssetInventoryItem);
TAVRIK_REGISTER(InventoryItemBehaviour);

// An entry whose scroll view lies outside the bar is out once the pointer leaves that view.
// Otherwise only height counts: with the bar's top at 200, a pointer at 200 is still inside and
// one at 201 is out.
bool PlacingInventoryItem::GetPointerPositionCondition(Vector2 position) {
    // Out of a list of its own, such as Studio's library, when the pointer leaves that list.
    ScrollView* holder = dependentScrollRects.empty() ? nullptr : dependentScrollRects.front().Get();
    if (const Ref<Inventory> bar = Inventory::Instance();
        holder && bar && !holder->transform->IsChildOf(bar->transform)) {
        return !holder->GetRect().ContainsScreenPoint(position);
    }
    return position.y > Inventory::Instance()->GetRect().ScreenRect().Max().y;
}

void PlacingInventoryItem::CreateAsset(Vector3 position) {
    DraggingAsset = X_Assets::AddAsset(Item.As<X_Asset>(), position, Slug);
    if (DraggingAsset) {
        TurnNewPlayerIntoView(*DraggingAsset);
    }
}

void PlacingInventoryItem::Dragging() {
    // After the creation this yields nothing, so later movements of the same drag return early. A
    // miss leaves the flag alone, and the next movement tries again.
    const auto ground = draggingAssetCreated ? std::nullopt : Controls::RayToMouse(TavrikLayers::GroundLayerMask());
    if (!ground) {
        return;
    }
    // Set before the outcome is known, so an asset that can't be created is tried once per drag
    // and not on every movement.
    draggingAssetCreated = true;
    CreateAsset(Controls::Grid->GridPosition(ground->point));
    if (!DraggingAsset) {
        return;
    }
    // These values belong to SelectAndDrag as a whole, not to one asset. They are reset before
    // StartDragging, as this drag began on an entry and not on a point of the asset.
    SelectAndDrag::TouchpointOnAssetGroundHeight = 0;
    SelectAndDrag::TouchpointToPivotOffset = {};
    DraggingAsset->X_SelectAndDrag->SetActiveAfterOutOfInventory();
    SelectAndDrag::StartDragging(DraggingAsset, true);
}

void AssetInventoryItem::CreateAsset(Vector3 position) {
    // Logged before the creation, so the slug is on record even if creating the asset fails.
    Logging::LogCrashReport("InventoryDragAssetInScene,slug=" + Slug);
    PlacingInventoryItem::CreateAsset(position);
    if (DraggingAsset) {
        MessageBroker::Instance().Publish(AssetPlacedEvent{.PlacedAsset = DraggingAsset});
        AddPlacementUndo(*DraggingAsset);
        MultiSelectManager::Instance().SetIsMultiSelect(false);
    }
}

// Runs at the end of each drag that left the list, whether or not an asset came of it. The base
// call comes first and readies the entry for another creation.
void AssetInventoryItem::Drop() {
    PlacingInventoryItem::Drop();
    TriggerContextualTutorial();
}

void AssetInventoryItem::OnPointerUp(PointerEvent& event) {
    PlacingInventoryItem::OnPointerUp(event);
    if (IsTap()) {
        TriggerContextualTutorial();
    }
}

// Does nothing without the tutorial service or once the tutorial is completed, so both the tap and
// the drop can call it freely.
void AssetInventoryItem::TriggerContextualTutorial() {
    const auto tutorials = ContextualTutorialsService::Instance();
    if (!tutorials || tutorials->IsTutorialCompleted(Element.Tutorial())) {
        return;
    }
    tutorials->DisplayContextualTutorial(tutorials->GetContextualTutorialsData(Element.Tutorial()));
}

void InventoryItemBehaviour::CreateAsset(Vector3 position) {
    Logging::LogCrashReport("InventoryItemDrag,slug=" + Slug);
    PlacingInventoryItem::CreateAsset(position);
}

}  // namespace tavrik
