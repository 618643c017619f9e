#pragma once

#include <string>
#include <vector>

#include "engine/ui/events/pointer_listeners.h"
#include "engine/ui/layout/ui_rect.h"

namespace tavrik {

class AssetInventoryItem;
class CanvasGroup;
class InventoryItem;
class ScrollView;
class X_Item;
enum class ContextualTutorialsEnum;
struct GameElement;
struct PackItem;

/// The row of the inventory bar that holds its entries and spinners.
class InventoryItems : public UiComponent, public BeginDragListener, public DragListener, public EndDragListener {
public:
    static void Describe(Fields<InventoryItems>& fields);

    Ref<ScrollView> scrollRect;

    /// The camera is let go two frames late, so that a drag's last movement does not pan it.
    void MoveMapAllowed(bool allowed);

    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;

private:
    void OnDisable() override;
    Task<> AllowMoveMapSoon();

    TaskHandle allowing;
};

/// The editor's bar of the assets that the game has in use. One is tapped and then placed, or dragged into the scene.
class Inventory : public UiComponent, public BeginDragListener, public EndDragListener {
public:
    static void Describe(Fields<Inventory>& fields);

    /// The editor's; empty without a game scene.
    static Ref<Inventory> Instance();

    Ref<InventoryItems> assetInventoryLayoutGroup;
    Event<> OnInventoryItemsChanged;
    Event<> OnSpinnerStateChanged;

    void Initialization();

    /// Adds an entry for each asset that is loaded and has none yet.
    void SetupAssetInventory(const std::vector<PackItem>& inventoryAssets);
    /// False while the game is only played, when the bar says nothing about its inventory.
    bool IsSetUp() const { return isSetUp; }
    void InstantiateInventoryAsset(X_Item& asset, bool visibleInInventory, const GameElement& gameElement);
    void RemoveItemOutOfInventory(InventoryItem& item);
    void ClearAssetInventory();

    const std::vector<Ref<InventoryItem>>& Items() const { return assetInventoryItems; }
    /// The first spinner of an asset still loading; empty when none shows.
    Ref<SceneObject> FirstActiveSpinner() const;
    /// The entry of that asset; empty when the bar has none.
    Ref<SceneObject> ItemOf(const std::string& slug) const;
    Ref<InventoryItem> GetInventoryItemBySlug(const std::string& slug) const;
    Ref<InventoryItem> GetInventoryItemByPackItem(const PackItem& packItem) const;
    void ActivateHiddenItemInInventory(InventoryItem& item);
    void ShowOnlySpecificItems(const std::vector<std::string>& slugs) { ShowListed(slugs, true); }
    void ShowAllButSpecificItems(const std::vector<std::string>& slugs) { ShowListed(slugs, false); }
    void UpdateContextualTutorialStatus(ContextualTutorialsEnum tutorial, bool isTutorialCompleted);

    /// The entry whose asset the next press on the scene places.
    Ref<InventoryItem> SelectedItem() const { return selectedItem; }
    void SetSelectedItem(InventoryItem* item);

    void DisplayHideInventory(bool onOff);
    bool IsDisplayed() const { return inventoryOnOff; }
    void PressedCloseInventory() { DisplayHideInventory(!inventoryOnOff); }
    void PressedCollectionButton();
    /// Scrolls to the newest entries.
    void RefreshInventory();
    /// The same, once the frame is drawn.
    Task<> PositionScrollRectRoutine();

    void AddLoadingSpinner();
    void RemoveLoadingSpinners();
    Ref<SceneObject> FirstLoadingSpinner() const;
    int numActiveSpinners() const;

    void OnBeginDrag(PointerEvent&) override { assetInventoryLayoutGroup->MoveMapAllowed(false); }
    void OnEndDrag(PointerEvent&) override { assetInventoryLayoutGroup->MoveMapAllowed(true); }

private:
    void OnEnable() override;
    void OnItemClicked(InventoryItem* item);
    void ShowListed(const std::vector<std::string>& slugs, bool show);
    void RefreshEmptyHint();

    Ref<AssetInventoryItem> assetInventoryItemTemplate;
    Ref<SceneObject> loadingSpinnerTemplate;
    Ref<ScrollView> scrollRect;
    Ref<CanvasGroup> canvasGroup;
    Ref<SceneObject> emptyHint;

    std::vector<Ref<InventoryItem>> assetInventoryItems;
    std::vector<Ref<SceneObject>> loadingSpinners;  ///< Inactive ones are used again.
    Ref<InventoryItem> selectedItem;
    bool inventoryOnOff = true;
    bool isSetUp = false;
};

/// Makes the inventory bar hold exactly the given assets. Others go at once; new ones come when they have loaded.
namespace CollectionAssetLoader {

void LoadGameElements(const std::vector<GameElement>& elements);
void LoadCollectionItems(const std::vector<PackItem>& items);

}  // namespace CollectionAssetLoader

}  // namespace tavrik
