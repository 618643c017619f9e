/*
 * Keeps the bar's entries, its selection and its loading spinners, and blocks map movement while
 * the bar is dragged. Changes to entries or spinners raise an event each, and both lead to
 * RefreshEmptyHint once Initialization has subscribed it. Initialization also fetches the canvas
 * group, so it has to run before DisplayHideInventory. The loader at the end compares a wanted
 * list with the bar, requests what is absent and removes what is no longer wanted.
 */
#include "ui/editor/inventory/inventory.h"

#include <algorithm>

#include "assets/model/x_asset.h"
#include "assets/parts/x_asset_sound.h"
#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "catalogue/elements/game_element_cache.h"
#include "controls/controls.h"
#include "core/config/edition.h"
#include "core/diagnostics/logging.h"
#include "core/messages/conditions.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/image.h"
#include "savegames/save_game_controller.h"
#include "ui/editor/editor_buttons.h"
#include "ui/editor/inventory/asset_inventory_item.h"
#include "ui/game/gui.h"

namespace tavrik {

namespace {

GameElement CatalogueEntryOf(const X_Item& asset, const PackItem& packItem) {
    const Ref<GameElementCache> catalogue = GameElementCache::Instance();
    if (const GameElement* known = catalogue ? catalogue->GetCachedGameElement(packItem.slug) : nullptr) {
        return *known;
    }
    Logging::LogError("The game element " + packItem.slug + " was null inside the game element cache.");
    GameElement substitute;
    substitute.title = asset.Name;
    substitute.description = asset.description;
    substitute.slug = asset.slug;
    substitute.isEngineOwned = packItem.isEngineOwned;
    return substitute;
}

}  // namespace

TAVRIK_REGISTER(InventoryItems);
TAVRIK_REGISTER(Inventory);

void InventoryItems::Describe(Fields<InventoryItems>& fields) {
    fields.Base<UiComponent>();
    fields.Required("scrollRect", &InventoryItems::scrollRect);
}

void InventoryItems::MoveMapAllowed(bool allowed) {
    // A release from the previous drag may still be waiting. Without this stop it would lift the
    // block that a new drag has just set.
    allowing.Stop();
    if (allowed) {
        allowing = AllowMoveMapSoon();
    } else {
        ConditionHandler::MoveMap.Block(sceneObject->InstanceId());
    }
}

Task<> InventoryItems::AllowMoveMapSoon() {
    co_await EndOfFrame();
    co_await NextFrame();
    ConditionHandler::MoveMap.Allow(sceneObject->InstanceId());
}

// If the row is disabled in mid-drag, the delayed release may never run, so the block held under
// this object's id is lifted here at once.
void InventoryItems::OnDisable() {
    ConditionHandler::MoveMap.Allow(sceneObject->InstanceId());
}

// The row passes on all three drag events that it receives, so the scroll view sees a complete
// sequence of begin, move and end.
void InventoryItems::OnBeginDrag(PointerEvent& event) {
    scrollRect->OnBeginDrag(event);
}

void InventoryItems::OnDrag(PointerEvent& event) {
    scrollRect->OnDrag(event);
}

void InventoryItems::OnEndDrag(PointerEvent& event) {
    scrollRect->OnEndDrag(event);
}

void Inventory::Describe(Fields<Inventory>& fields) {
    fields.Base<UiComponent>();
    fields.Requires<CanvasGroup>();
    fields.Required("assetInventoryItemTemplate", &Inventory::assetInventoryItemTemplate);
    fields.Required("loadingSpinnerTemplate", &Inventory::loadingSpinnerTemplate);
    fields.Required("assetInventoryLayoutGroup", &Inventory::assetInventoryLayoutGroup);
    fields.Required("scrollRect", &Inventory::scrollRect);
    fields.Add("emptyHint", &Inventory::emptyHint);
    fields.Method("PressedCollectionButton", &Inventory::PressedCollectionButton);
    fields.Method("PressedCloseInventory", &Inventory::PressedCloseInventory);
}

Ref<Inventory> Inventory::Instance() {
    const Ref<EditorButtons> buttons = EditorButtons::Instance();
    return buttons ? buttons->Inventory : nullptr;
}

void Inventory::Initialization() {
    canvasGroup = GetComponent<CanvasGroup>();
    OnInventoryItemsChanged.Add(this, &Inventory::RefreshEmptyHint);
    OnSpinnerStateChanged.Add(this, &Inventory::RefreshEmptyHint);
}

void Inventory::OnEnable() {
    if (TavrikProduct::IsStudio()) {
        scrollRect->movement = ScrollMovement::Clamped;
    }
}

// Marks the bar as set up even when the list is empty. Each new entry is stored before the next
// item is checked, so a list of a, b, a gives two entries.
void Inventory::SetupAssetInventory(const std::vector<PackItem>& inventoryAssets) {
    isSetUp = true;
    for (const PackItem& packItem : inventoryAssets) {
        const Ref<X_Item> asset = TavrikAssetBundles::GetLoadedItemByPackItem(packItem);
        // The cast comes first: it rejects items that are not loaded or are not an X_Asset before
        // the slug is read.
        if (asset.As<X_Asset>() && !GetInventoryItemBySlug(asset->slug)) {
            asset->Name = packItem.title.empty() ? asset->Name : packItem.title;
            InstantiateInventoryAsset(*asset, true, CatalogueEntryOf(*asset, packItem));
        }
    }
}

void Inventory::InstantiateInventoryAsset(X_Item& asset, bool visibleInInventory, const GameElement& gameElement) {
    const Ref<InventoryItem> item = Instantiate(assetInventoryItemTemplate, assetInventoryLayoutGroup->transform);
    item->Initialize(asset, assetInventoryLayoutGroup->scrollRect, gameElement);
    item->ClickedOnItem.Add(this, &Inventory::OnItemClicked);
    // Initialize switches the entry on, so the wanted visibility can only be applied after it.
    item->sceneObject->SetActive(visibleInInventory);
    assetInventoryItems.push_back(item);
    OnInventoryItemsChanged();
}

void Inventory::RemoveItemOutOfInventory(InventoryItem& item) {
    // Taken out of the list before it is destroyed, so listeners to the event below don't meet a
    // dead entry.
    std::erase(assetInventoryItems, &item);
    DestroyNow(item.sceneObject);
    OnInventoryItemsChanged();
}

void Inventory::ClearAssetInventory() {
    // The exchange empties the member first, so code that runs during the destruction finds an
    // empty bar. Listeners hear of the change once, after the loop.
    for (InventoryItem* item : std::exchange(assetInventoryItems, {})) {
        if (const Ref<X_Asset> asset = item->Item.As<X_Asset>(); asset && asset->Sound) {
            asset->Sound->UnloadAudio();
        }
        DestroyNow(item->sceneObject);
    }
    isSetUp = false;
    OnInventoryItemsChanged();
}

// Finds hidden entries too, since hiding leaves them in the list. An empty slug matches nothing,
// even if an entry has one.
Ref<InventoryItem> Inventory::GetInventoryItemBySlug(const std::string& slug) const {
    const auto found = std::ranges::find_if(assetInventoryItems, [&](const auto& item) { return item->Slug == slug; });
    return slug.empty() || found == assetInventoryItems.end() ? nullptr : *found;
}

Ref<InventoryItem> Inventory::GetInventoryItemByPackItem(const PackItem& packItem) const {
    return GetInventoryItemBySlug(packItem.slug);
}

void Inventory::ActivateHiddenItemInInventory(InventoryItem& item) {
    item.sceneObject->SetActive(true);
    OnInventoryItemsChanged();
}

// An entry is shown when being listed equals the flag. With entries a and b and the list {a}, true
// shows a and hides b, and false does the opposite. An empty list therefore hides everything with
// true and shows everything with false.
void Inventory::ShowListed(const std::vector<std::string>& slugs, bool show) {
    for (InventoryItem* item : assetInventoryItems) {
        (std::ranges::count(slugs, item->Slug) > 0) == show ? item->Show() : item->Hide();
    }
    OnInventoryItemsChanged();
}

void Inventory::UpdateContextualTutorialStatus(ContextualTutorialsEnum tutorial, bool isTutorialCompleted) {
    for (InventoryItem* item : assetInventoryItems) {
        if (item->Element.Tutorial() == tutorial) {
            item->tutorialIcon->sceneObject->SetActive(!isTutorialCompleted);
        }
    }
}

void Inventory::OnItemClicked(InventoryItem* item) {
    if (Controls::IsOnlyLeftMouseButtonPressed()) {
        // A second click on the selected entry clears the selection.
        SetSelectedItem(selectedItem == item ? nullptr : item);
    }
}

// The old circle goes off before the new one comes on, so at most one entry is marked, and
// selecting the same entry again leaves it marked. Null only clears.
void Inventory::SetSelectedItem(InventoryItem* item) {
    if (selectedItem) {
        selectedItem->BackgroundCircle->SetEnabled(false);
    }
    selectedItem = item;
    if (item) {
        item->BackgroundCircle->SetEnabled(true);
    }
}

// The bar is made transparent and deaf to the pointer, but its objects stay active, so its entries
// and spinners can still change while it is hidden.
void Inventory::DisplayHideInventory(bool onOff) {
    inventoryOnOff = onOff;
    canvasGroup->alpha = onOff ? 1 : 0;
    canvasGroup->interactable = canvasGroup->blocksPointer = onOff;
}

void Inventory::PressedCollectionButton() {
    Gui::OpenCollection();
}

// Asks for activity in the hierarchy, so a spinner under an inactive parent is not found.
// FirstLoadingSpinner and numActiveSpinners look at the spinner's own switch and would still count
// it.
Ref<SceneObject> Inventory::FirstActiveSpinner() const {
    const auto found =
        std::ranges::find_if(loadingSpinners, [](const auto& one) { return one && one->IsActiveInHierarchy(); });
    return found == loadingSpinners.end() ? nullptr : *found;
}

Ref<SceneObject> Inventory::ItemOf(const std::string& slug) const {
    const auto found =
        std::ranges::find_if(assetInventoryItems, [&slug](const auto& item) { return item && item->Slug == slug; });
    return found == assetInventoryItems.end() ? nullptr : (*found)->sceneObject;
}

void Inventory::RefreshInventory() {
    // Leftover scrolling speed would otherwise carry the list away from the position set next,
    // which is the end where new entries are added.
    scrollRect->StopMovement();
    scrollRect->SetHorizontalPosition(1);
}

Task<> Inventory::PositionScrollRectRoutine() {
    co_await EndOfFrame();
    RefreshInventory();
}

void Inventory::AddLoadingSpinner() {
    // Takes a switched-off spinner before making one. After three were shown and removed, the next
    // three calls create nothing.
    const auto idle = std::ranges::find_if(loadingSpinners, [](const auto& one) { return !one->IsActiveSelf(); });
    const Ref<SceneObject> spinner =
        idle != loadingSpinners.end()
            ? *idle
            : loadingSpinners.emplace_back(Instantiate(loadingSpinnerTemplate, assetInventoryLayoutGroup->transform));
    spinner->SetActive(true);
    // A reused spinner still has its old place, which may lie before entries added since.
    spinner->transform->SetAsLastSibling();
    OnSpinnerStateChanged();
}

void Inventory::RemoveLoadingSpinners() {
    for (SceneObject* spinner : loadingSpinners) {
        spinner->SetActive(false);
    }
    OnSpinnerStateChanged();
}

Ref<SceneObject> Inventory::FirstLoadingSpinner() const {
    const auto first = std::ranges::find_if(loadingSpinners, [](const auto& one) { return one->IsActiveSelf(); });
    return first == loadingSpinners.end() ? nullptr : *first;
}

int Inventory::numActiveSpinners() const {
    return static_cast<int>(
        std::ranges::count_if(loadingSpinners, [](const auto& one) { return one->IsActiveSelf(); }));
}

// Shows the hint only when the bar has no entries and no spinner is on. Hidden entries count as
// entries, so filtering them all away does not bring it up.
void Inventory::RefreshEmptyHint() {
    if (emptyHint) {
        emptyHint->SetActive(assetInventoryItems.empty() && !FirstLoadingSpinner());
    }
}

void CollectionAssetLoader::LoadGameElements(const std::vector<GameElement>& elements) {
    std::vector<PackItem> items;
    for (const GameElement& element : elements) {
        // Missing items are logged but stay in the list; LoadCollectionItems keeps them out of the
        // loading.
        if (items.emplace_back(TavrikAssetBundles::CreatePackItemFromGameElement(element)).IsMissing()) {
            Logging::Log("[Pack Asset] Not found: " + element.id, LogLevel::Debug);
        }
    }
    LoadCollectionItems(items);
}

// With a and b in the bar and b and c wanted, c is requested and a is removed. Needs an existing
// bar.
void CollectionAssetLoader::LoadCollectionItems(const std::vector<PackItem>& items) {
    Inventory& bar = *Inventory::Instance();
    std::vector<PackItem> added = items;
    std::erase_if(added,
                  [&](const PackItem& item) { return item.IsMissing() || bar.GetInventoryItemByPackItem(item); });
    if (!added.empty()) {
        TavrikAssetBundles::LoadListOfAssetsInCollection(added, added);
    }
    // Loops over a copy, because RemoveItemOutOfInventory erases from the bar's own list. Slugs
    // are compared with the full list, so an entry whose pack item is missing still counts as
    // wanted. Each removal registers an edit.
    for (InventoryItem* entry : std::vector(bar.Items())) {
        if (std::ranges::count(items, entry->Slug, &PackItem::slug) == 0) {
            bar.RemoveItemOutOfInventory(*entry);
            SaveGameController::RegisterEdit();
        }
    }
}

}  // namespace tavrik
