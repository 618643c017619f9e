#pragma once

#include <span>

#include "engine/ui/controls/recycling_list.h"
#include "engine/ui/events/pointer_listeners.h"

namespace tavrik {

class ItemStackView;
class X_Inventory;
struct ItemStackData;

/// Lets a cell's icon be dragged once it has been held for a moment. An earlier drag scrolls the grid.
class ItemDragHandler : public Component,
                        public PointerDownListener,
                        public PointerUpListener,
                        public BeginDragListener,
                        public DragListener,
                        public EndDragListener {
public:
    static void Describe(Fields<ItemDragHandler>& fields);

    /// The stack that this pointer has dragged, or null.
    static const ItemStackData* DraggedBy(const PointerEvent& event);

    bool WasItemDragged = false;  ///< Stays set until the next press.

private:
    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent&) override { PutIconBack(); }
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
    void OnDisable() override { PutIconBack(); }
    Task<> Hold();
    void PutIconBack();

    Ref<ItemStackView> view;
    float speed = 7;
    float delayBeforeDrag = 0.5f;
    Ref<Transform> liftedIcon;
    TaskHandle holding;
};

/// Behind the inventory: an item let go here is dropped into the world.
class ItemDropHandler : public Component, public DropListener {
private:
    void OnDrop(PointerEvent& event) override;
};

/// One cell. A tap uses its stack, and a stack dropped on it swaps places with it.
class InventoryRowCellView : public Component, public DropListener {
public:
    static void Describe(Fields<InventoryRowCellView>& fields);

    void SetData(X_Inventory& owner, const ItemStackData* stack, bool isQuickSelectionSlot);

private:
    void OnClicked();
    void OnDrop(PointerEvent& event) override;

    Ref<ItemStackView> view;
    Ref<SceneObject> container;
    Ref<ItemDragHandler> itemDragHandler;
    Ref<X_Inventory> inventory;
};

/// One row of cells.
class InventoryCellView : public ListCell {
public:
    static void Describe(Fields<InventoryCellView>& fields);

    /// The cells beyond the stacks are emptied; of those, the first `quickSlots` keep their frame.
    void SetData(X_Inventory& inventory, std::span<const ItemStackData> stacks, int quickSlots = 0);

private:
    std::vector<Ref<InventoryRowCellView>> inventoryRowCellViews;
};

/// The inventory panel: the quick slots, and a grid of the other stacks.
class InventoryScrollerController : public Component, public ListDataSource {
public:
    static void Describe(Fields<InventoryScrollerController>& fields);

    void InitInventoryScroller(X_Inventory* newInventory);
    void ResetInventoryScroller(X_Inventory* oldInventory);

private:
    void OnEnable() override { LoadData(); }
    void LoadData();
    std::span<const ItemStackData> GridStacks() const;

    int GetNumberOfCells() override;
    float GetCellViewSize(int) override { return rowHeight; }
    Ref<ListCell> GetCellView(RecyclingList& list, int dataIndex, int cellIndex) override;

    Ref<RecyclingList> scroller;
    Ref<InventoryCellView> cellViewTemplate;
    Ref<InventoryCellView> inventoryQuickSelectionCellView;
    int numberOfCellsPerRow = 4;
    float rowHeight = 64;
    Ref<X_Inventory> inventory;
};

}  // namespace tavrik
