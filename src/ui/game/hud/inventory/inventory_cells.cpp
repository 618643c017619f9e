/*
 * Shows an inventory as a row of quick slots above a recycled grid, and turns gestures on the
 * cells into use, swap, scroll or drop. A change of the item list runs LoadData, which splits the
 * stacks between the two areas, and each cell's view keeps a copy of its stack. WasItemDragged
 * decides what a gesture means. Once a hold has set it, the drop targets accept the stack; while
 * it is clear, drag events go to the ancestors and a click uses the item.
 */
#include "ui/game/hud/inventory/inventory_cells.h"

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/combatant.h"
#include "assets/gameplay/items/x_inventory.h"
#include "assets/model/x_assets.h"
#include "core/diagnostics/logging.h"
#include "engine/io/text.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"
#include "engine/ui/canvas.h"
#include "engine/ui/events/pointer_event.h"
#include "engine/ui/events/pointers.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/layout/ui_rect.h"
#include "ui/game/hud/inventory/item_stack_view.h"

namespace tavrik {

TAVRIK_REGISTER(ItemDragHandler);

void ItemDragHandler::Describe(Fields<ItemDragHandler>& fields) {
    fields.Required("view", &ItemDragHandler::view);
    fields.Add("speed", &ItemDragHandler::speed);
    fields.Add("delayBeforeDrag", &ItemDragHandler::delayBeforeDrag);
}

// The result points into the source cell's view and lasts only until that view shows another
// stack, so callers copy it before they change the inventory. A drag that merely scrolled gives
// null.
const ItemStackData* ItemDragHandler::DraggedBy(const PointerEvent& event) {
    const auto handler = event.dragged ? event.dragged->GetComponent<ItemDragHandler>() : nullptr;
    return handler && handler->WasItemDragged && handler->view->Stack() ? &*handler->view->Stack() : nullptr;
}

void ItemDragHandler::OnPointerDown(PointerEvent&) {
    PutIconBack();
    // The flag is cleared at the press and not at the release, because click and drop handling
    // still read it after the pointer goes up.
    WasItemDragged = false;
    // An empty cell starts no hold, so a drag from it can only scroll.
    if (view->Stack()) {
        holding = StartRoutine(Hold());
    }
}

Task<> ItemDragHandler::Hold() {
    co_await RealSeconds(delayBeforeDrag);
    // From here the gesture is a drag even if the pointer has not moved, so letting go does not
    // count as a tap in OnClicked.
    WasItemDragged = true;
    // A copy is lifted above the panel, out of the grid's mask.
    const Ref<Image> icon = Instantiate(view->itemIcon, Canvas::RootOf(*this)->transform);
    icon->color.a = 0.6f;
    // Stored before the first wait of the loop, so that PutIconBack can find the copy whenever the
    // routine is stopped.
    liftedIcon = icon->transform;
    liftedIcon->SetPosition(view->itemIcon->transform->Position());
    for (float phase = 0;; phase += Clock::UnscaledDeltaTime() * speed) {
        // The sine runs from -1 to 1, so the scale swings between 0.75 and 2.25, starting at 1.5.
        // At speed 7 one pulse takes 2π/7, about 0.9 seconds. The loop has no end of its own and
        // runs until the handle is stopped.
        const float size = (std::sin(phase) + 2) * 0.75f;
        liftedIcon->SetLocalScale({size, size, 1});
        co_await NextFrame();
    }
}

void ItemDragHandler::PutIconBack() {
    // The routine writes to the lifted icon every frame, so it is stopped before the icon is
    // destroyed. Presses, releases and disabling all come through here, often with nothing lifted.
    holding.Stop();
    Destroy(liftedIcon ? liftedIcon->sceneObject : nullptr);
}

void ItemDragHandler::OnBeginDrag(PointerEvent& event) {
    if (!WasItemDragged) {
        // Movement before the delay is over means scrolling. Stopping the hold keeps
        // WasItemDragged false until the next press, so the ancestors receive the begin, drag and
        // end events of the same gesture.
        holding.Stop();
        Pointers::SendToAncestors(*this, &BeginDragListener::OnBeginDrag, event);
    }
}

void ItemDragHandler::OnDrag(PointerEvent& event) {
    if (!WasItemDragged) {
        Pointers::SendToAncestors(*this, &DragListener::OnDrag, event);
    } else if (liftedIcon) {
        liftedIcon->SetPosition({event.position.x, event.position.y, 0});
    }
}

void ItemDragHandler::OnEndDrag(PointerEvent& event) {
    PutIconBack();
    if (!WasItemDragged) {
        Pointers::SendToAncestors(*this, &EndDragListener::OnEndDrag, event);
    }
}

TAVRIK_REGISTER(ItemDropHandler);

void ItemDropHandler::OnDrop(PointerEvent& event) {
    const ItemStackData* dragged = ItemDragHandler::DraggedBy(event);
    // A stack whose id is not a number stays in the inventory.
    if (!dragged || !ParseInt(dragged->id) || !X_Assets::CurrentPlayerAsset) {
        return;
    }
    // The pointer leads into a cell that may be refilled by the calls below, so they work on a
    // copy.
    const ItemStackData stack = *dragged;
    // While the player rides, it is the rider's inventory.
    X_Asset& holder = Combatant::RiderOrSelf(*X_Assets::CurrentPlayerAsset);
    if (!holder.Inventory) {
        return;
    }
    X_Inventory& inventory = *holder.Inventory;
    if (stack.isEquipped) {
        inventory.UseItem(stack, false);
    }
    inventory.DropItem(stack);
}

TAVRIK_REGISTER(InventoryRowCellView);

void InventoryRowCellView::Describe(Fields<InventoryRowCellView>& fields) {
    fields.Required("view", &InventoryRowCellView::view);
    fields.Required("container", &InventoryRowCellView::container);
    fields.Required("itemDragHandler", &InventoryRowCellView::itemDragHandler);
    fields.Method("OnClicked", &InventoryRowCellView::OnClicked);
}

void InventoryRowCellView::SetData(X_Inventory& owner, const ItemStackData* stack, bool isQuickSelectionSlot) {
    inventory = &owner;
    view->Show(stack ? std::optional(*stack) : std::nullopt);
    // An empty quick slot keeps its frame, while an empty grid cell disappears.
    container->SetActive(stack || isQuickSelectionSlot);
}

void InventoryRowCellView::OnClicked() {
    if (!view->Stack()) {
        Logging::Log("The data index was null on the clicked inventory cell.", LogLevel::Error);
    } else if (!itemDragHandler->WasItemDragged && inventory) {
        view->TryUseItem(*inventory);
    }
}

void InventoryRowCellView::OnDrop(PointerEvent& event) {
    // Both cells need a stack; letting go over an empty cell swaps nothing.
    if (const ItemStackData* dragged = ItemDragHandler::DraggedBy(event); dragged && view->Stack() && inventory) {
        // The swap refills both cells, so it gets copies.
        inventory->SwapInventoryStackItems(ItemStackData(*dragged), ItemStackData(*view->Stack()));
    }
}

TAVRIK_REGISTER(InventoryCellView);

void InventoryCellView::Describe(Fields<InventoryCellView>& fields) {
    fields.Required("inventoryRowCellViews", &InventoryCellView::inventoryRowCellViews);
}

void InventoryCellView::SetData(X_Inventory& inventory, std::span<const ItemStackData> stacks, int quickSlots) {
    for (int index = 0; index < std::ssize(inventoryRowCellViews); ++index) {
        // Stacks beyond the row's cells are ignored, which GetCellView relies on. With 4 cells, 2
        // stacks and 4 quick slots, cells 2 and 3 are empty but framed.
        inventoryRowCellViews[index]->SetData(inventory, index < std::ssize(stacks) ? &stacks[index] : nullptr,
                                              index < quickSlots);
    }
}

TAVRIK_REGISTER(InventoryScrollerController);

void InventoryScrollerController::Describe(Fields<InventoryScrollerController>& fields) {
    fields.Required("scroller", &InventoryScrollerController::scroller);
    fields.Required("cellViewTemplate", &InventoryScrollerController::cellViewTemplate);
    fields.Required("inventoryQuickSelectionCellView", &InventoryScrollerController::inventoryQuickSelectionCellView);
    fields.Add("numberOfCellsPerRow", &InventoryScrollerController::numberOfCellsPerRow);
    fields.Add("rowHeight", &InventoryScrollerController::rowHeight);
}

void InventoryScrollerController::InitInventoryScroller(X_Inventory* newInventory) {
    // The old inventory is unsubscribed before the field is overwritten, or it would go on
    // triggering LoadData. The new one must not be null.
    ResetInventoryScroller(inventory);
    inventory = newInventory;
    inventory->OnItemListChanged.Add(this, &InventoryScrollerController::LoadData);
    LoadData();
}

void InventoryScrollerController::ResetInventoryScroller(X_Inventory* oldInventory) {
    if (oldInventory) {
        oldInventory->OnItemListChanged.RemoveAll(this);
    }
}

void InventoryScrollerController::LoadData() {
    // Changes made while the panel is hidden are skipped here; OnEnable loads again and catches
    // up.
    if (!inventory || !IsActiveAndEnabled()) {
        return;
    }
    const std::span stacks(inventory->ItemStackDataList());
    // The quick row gets what the grid leaves. With 4 slots, 10 stacks split into 4 and 6, and 3
    // stacks into 3 and 0.
    inventoryQuickSelectionCellView->SetData(*inventory, stacks.first(stacks.size() - GridStacks().size()),
                                             QuickSelectionSlotCount());
    if (!scroller->DataSource()) {
        scroller->SetDataSource(this);
    }
    scroller->ReloadKeepingPosition();
}

std::span<const ItemStackData> InventoryScrollerController::GridStacks() const {
    const auto stacks = inventory ? std::span(inventory->ItemStackDataList()) : std::span<const ItemStackData>();
    // The offset is capped because a subspan may not start past the end: 3 stacks with 4 slots
    // give an empty grid.
    return stacks.subspan(std::min<std::size_t>(stacks.size(), QuickSelectionSlotCount()));
}

int InventoryScrollerController::GetNumberOfCells() {
    // Rounds up to whole rows: with 4 cells per row, 5 stacks give (5 + 3) / 4 = 2 rows, and 0
    // stacks give 3 / 4 = 0. The row width must be above 0.
    return (static_cast<int>(GridStacks().size()) + numberOfCellsPerRow - 1) / numberOfCellsPerRow;
}

Ref<ListCell> InventoryScrollerController::GetCellView(RecyclingList& list, int dataIndex, int) {
    const int first = dataIndex * numberOfCellsPerRow;
    const auto row = list.TakeCell(cellViewTemplate);
    row->sceneObject->name = Format("Cell {0} to {1}", first, first + numberOfCellsPerRow - 1);
    if (inventory) {
        // Row 2 of width 4 starts at grid stack 8 and is handed all that remain from there.
        // SetData rewrites each cell of the row, so a recycled one keeps no old stacks.
        row->SetData(*inventory, GridStacks().subspan(std::min<std::size_t>(first, GridStacks().size())));
    }
    return row;
}

}  // namespace tavrik
