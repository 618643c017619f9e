/*
 * Fills Studio's asset library and its loadout picker. Switching the panel on opens it; category
 * tabs set its filter, and each page of assets becomes tiles that start as faint icons and turn
 * draggable once their bundles are loaded. Bundles load in the background, and a batch number
 * shared by Clear, OnFinishLoadingAssets and LoadBundlesOfPage lets an outdated load recognise
 * itself and stop. The loadout panel shows one group of weapon buttons for one card at a time and
 * remembers the selected tile so that it can deselect it later.
 */
#include "ui/editor/studio/library/studio_library.h"

#include "assets/model/x_item.h"
#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "core/diagnostics/logging.h"
#include "core/timing/routines.h"
#include "engine/io/format.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text_label.h"
#include "ui/editor/inventory/asset_inventory_item.h"
#include "ui/editor/properties/loadouts/menu_load_out.h"
#include "ui/editor/studio/studio_toolbar.h"
#include "ui/game/gui.h"

namespace tavrik {

TAVRIK_REGISTER(TavrikStudioCollectionCategoryToggle);
TAVRIK_REGISTER(TavrikStudioAssetsLibraryPanel);
TAVRIK_REGISTER(TavrikStudioAssetLibraryItem);
TAVRIK_REGISTER(TavrikStudioChooseAssetItem);
TAVRIK_REGISTER(TavrikStudioChooseLoadoutItem);
TAVRIK_REGISTER(TavrikStudioLoadoutPanel);

namespace {

void ShowIfPresent(SceneElement* element, bool show) {
    if (element) {
        element->sceneObject->SetActive(show);
    }
}

/// Ends an opening however its task ends.
struct OpeningScope {
    bool& opening;
    ~OpeningScope() { opening = false; }
};

}  // namespace

// The category tab.

void TavrikStudioCollectionCategoryToggle::Describe(Fields<TavrikStudioCollectionCategoryToggle>& fields) {
    fields.Required("toggle", &TavrikStudioCollectionCategoryToggle::toggle);
    fields.Required("label", &TavrikStudioCollectionCategoryToggle::label);
    fields.Add("categoryIndex", &TavrikStudioCollectionCategoryToggle::categoryIndex);
}

// Call it once for each new tab and before Select: the listener added here is what passes the
// choice on to the panel. Index 2 names the object "Category2" and is the number later given to
// SetCategoryFilter.
void TavrikStudioCollectionCategoryToggle::Init(ToggleGroup& group, int index, const AssetCategory& category) {
    categoryIndex = index;
    toggle->SetGroup(&group);
    label->SetPlainText(category.title);
    sceneObject->name = "Category" + std::to_string(index);
    toggle->onValueChanged.Add(this, &TavrikStudioCollectionCategoryToggle::OnToggled);
}

void TavrikStudioCollectionCategoryToggle::Select() {
    toggle->SetOn(true);
}

// Moving from tab 0 to tab 2 may report two changes. The one from the tab going off is ignored, so
// the filter is set just once, to 2.
void TavrikStudioCollectionCategoryToggle::OnToggled(bool on) {
    if (on && Gui::MainAssetsLibraryPanel) {
        Gui::MainAssetsLibraryPanel->SetCategoryFilter(categoryIndex);
    }
}

// The panel.

void TavrikStudioAssetsLibraryPanel::Describe(Fields<TavrikStudioAssetsLibraryPanel>& fields) {
    using Self = TavrikStudioAssetsLibraryPanel;
    fields.Base<MainAssetsLibraryPanel>();
    fields.Required("categoriesToggleGroup", &Self::categoriesToggleGroup);
    fields.Required("categoryToggleTemplate", &Self::categoryToggleTemplate);
    fields.Add("downloadingAssets", &Self::downloadingAssets);
}

// An inactive panel is only switched on: OnEnable then calls Open again, and that second call
// finds the object active and does the loading. A call made while an opening is under way returns
// at once, without waiting for it to end.
Task<> TavrikStudioAssetsLibraryPanel::Open() {
    if (!sceneObject->IsActiveSelf()) {
        sceneObject->SetActive(true);  // Which opens it.
        co_return;
    }
    if (opening) {
        co_return;
    }
    opening = true;
    const OpeningScope scope{opening};
    co_await MainAssetsLibraryPanel::Open();
}

void TavrikStudioAssetsLibraryPanel::OnEnable() {
    MainAssetsLibraryPanel::OnEnable();
    Open();
    if (const Ref<ToolbarController> toolbar = ToolbarController::Instance()) {
        toolbar->SetPanelOpen(TavrikStudioToolbarType::AssetLibrary, true);
    }
}

Task<bool> TavrikStudioAssetsLibraryPanel::Initialize() {
    // Set before the base class initializes, because tabs and tiles reach the panel through this
    // global.
    Gui::MainAssetsLibraryPanel = this;
    ToggleDownloadingAssets(false);
    // Emptied first so that a repeated Initialize doesn't add the handlers twice and save the
    // selection twice for each change.
    OnSelectedAsset.Clear();
    OnDeselectedAsset.Clear();
    OnSelectedAsset.Add(this, [this](AssetLibraryItem*) { SaveSelectedAssets(); });
    OnDeselectedAsset.Add(this, [this](AssetLibraryItem*) { SaveSelectedAssets(); });
    co_return co_await MainAssetsLibraryPanel::Initialize();
}

Task<bool> TavrikStudioAssetsLibraryPanel::LoadCategories() {
    for (const Ref<TavrikStudioCollectionCategoryToggle>& tab : categoryToggles) {
        if (tab) {
            Destroy(tab->sceneObject);
        }
    }
    // The old tabs go before the wait, so if the categories can't be fetched the panel is left
    // with no tabs and the result is false.
    categoryToggles.clear();
    const AssetCategories categories = co_await categoryRepository->GetCategories();
    if (!categories) {
        co_return false;
    }
    for (int index = 0; index < std::ssize(*categories); ++index) {
        const Ref<TavrikStudioCollectionCategoryToggle> tab =
            Instantiate(categoryToggleTemplate, categoriesToggleGroup->transform);
        tab->sceneObject->SetActive(true);
        tab->Init(*categoriesToggleGroup, index, (*categories)[index]);
        categoryToggles.push_back(tab);
    }
    // Selected only when all the tabs are built and listening, so the panel starts with filter 0.
    // An empty list of categories still counts as success, but sets no filter.
    if (!categoryToggles.empty()) {
        categoryToggles.front()->Select();
    }
    co_return true;
}

void TavrikStudioAssetsLibraryPanel::ToggleDownloadingAssets(bool show) {
    ShowIfPresent(downloadingAssets, show);
}

// The sign's own visibility is the state; without a sign the answer is false.
bool TavrikStudioAssetsLibraryPanel::IsDownloading() const {
    return downloadingAssets && downloadingAssets->IsActiveSelf();
}

void TavrikStudioAssetsLibraryPanel::Clear() {
    MainAssetsLibraryPanel::Clear();
    libraryItems.clear();
    activeGameElements.clear();
    // Makes a bundle load that is still waiting outdated, so that it won't touch the tiles of the
    // refilled grid.
    ++batch;
}

void TavrikStudioAssetsLibraryPanel::OnStartLoadingAssets() {
    MainAssetsLibraryPanel::OnStartLoadingAssets();
    ToggleDownloadingAssets(true);
    // Keeps scrolling from asking for a further page until this one has finished.
    isScrollingDownAllowedToLoadMoreAssets = false;
}

void TavrikStudioAssetsLibraryPanel::OnFinishLoadingAssets() {
    MainAssetsLibraryPanel::OnFinishLoadingAssets();
    // Tiles whose bundles are already in memory become draggable right away, without waiting for
    // the rest of the page.
    for (const Ref<TavrikStudioAssetLibraryItem>& tile : libraryItems) {
        if (tile && !tile->IsDraggable()) {
            tile->TryInitializeInventory(tile->GameElement);
        }
    }
    // The elements of all pages since the last Clear are passed by value, so later pages can't
    // change the list of a running load. If page one has 20 elements and page two adds 20, batch 1
    // gets 20 and batch 2 gets 40. When batch 1 returns after batch 2 has started, it stops, and
    // batch 2 sees to all 40 tiles.
    Routines::StartRoutine(LoadBundlesOfPage(this, ++batch, activeGameElements));
    // Allowed before the bundles have arrived, which is why two loads can overlap.
    isScrollingDownAllowedToLoadMoreAssets = true;
}

Task<> TavrikStudioAssetsLibraryPanel::LoadBundlesOfPage(Ref<TavrikStudioAssetsLibraryPanel> panel, int batch,
                                                         std::vector<tavrik::GameElement> elements) {
    // Those that failed keep their tile, which logs below.
    co_await TavrikAssetBundles::LoadAssetBundlesForGameElements(std::move(elements));
    // The panel may have been destroyed during the wait, so the reference is tested before its
    // batch is read. An outdated load also leaves the downloading sign alone, as a newer one may
    // still need it.
    if (!panel || panel->batch != batch) {
        co_return;  // A later loading has all of these tiles, or the grid was refilled.
    }
    // Goes over a copy, so the loop stays valid if libraryItems changes while tiles are being set
    // up.
    for (const Ref<TavrikStudioAssetLibraryItem>& tile : std::vector(panel->libraryItems)) {
        if (tile && !tile->IsDraggable()) {
            tile->InitializeInventory(tile->GameElement);
        }
    }
    panel->ToggleDownloadingAssets(false);
}

AssetLibraryItem& TavrikStudioAssetsLibraryPanel::AddAssetLibraryItem(const tavrik::GameElement& element) {
    std::shared_ptr<ISelectAssetAction> action = GetSelectAssetAction(LoadedAssetsRepository);
    AssetLibraryItem& item = GetUnusedAssetItem();
    item.Initialize(element, std::move(action), LoadedAssetsRepository.get(), true);
    // Only Studio's own tiles can become draggable, so other kinds are not recorded and no bundles
    // are requested for them. The two lists grow together and are emptied together in Clear.
    if (auto* tile = dynamic_cast<TavrikStudioAssetLibraryItem*>(&item)) {
        libraryItems.emplace_back(tile);
        activeGameElements.push_back(element);
    }
    return item;
}

// The tile.

void TavrikStudioAssetLibraryItem::Describe(Fields<TavrikStudioAssetLibraryItem>& fields) {
    fields.Base<AssetLibraryItem>();
    fields.Add("favoriteIcon", &TavrikStudioAssetLibraryItem::favoriteIcon);
    fields.Required("assetInventory", &TavrikStudioAssetLibraryItem::assetInventory);
    fields.Required("addToTrayButton", &TavrikStudioAssetLibraryItem::addToTrayButton);
}

void TavrikStudioAssetLibraryItem::OnWake() {
    AssetLibraryItem::OnWake();
    addToTrayButton->onClick.Add(this, &AssetLibraryItem::Toggle);
}

// Clears what an earlier element may have left on the tile. This comes before the base call, so if
// an icon arrives during that call, the alpha chosen by SetIconTextureCallback isn't overwritten.
void TavrikStudioAssetLibraryItem::Initialize(const tavrik::GameElement& element,
                                              std::shared_ptr<ISelectAssetAction> action,
                                              const IAssetsRepository* repository, bool loadIcon) {
    assetInventory->ResetGraphics();
    addToTrayButton->sceneObject->SetActive(false);
    SetIconAlpha(NotLoadedAlpha);
    AssetLibraryItem::Initialize(element, std::move(action), repository, loadIcon);
}

// Returns false and changes nothing when the item isn't loaded, so it can be tried early and again
// later. On success the inventory view takes the place of the icon, which is made fully
// transparent.
bool TavrikStudioAssetLibraryItem::TryInitializeInventory(const tavrik::GameElement& element) {
    const Ref<X_Item> item = TavrikAssetBundles::GetLoadedItemBySlug(element.slug);
    if (!item) {
        return false;
    }
    HideThumbnail();
    const auto& library = Gui::MainAssetsLibraryPanel;
    assetInventory->Initialize(*item, library ? library->Scroll().Get() : nullptr, element);
    SetIconAlpha(0);
    return true;
}

// For use after loading, when a missing item is a failure worth logging rather than something to
// wait for.
void TavrikStudioAssetLibraryItem::InitializeInventory(const tavrik::GameElement& element) {
    if (!TryInitializeInventory(element)) {
        Logging::LogError(Format("InitializeInventory >> X_Item for slug '{0}' is not loaded", element.slug));
    }
}

// No separate flag is kept: the tile counts as draggable while its inventory object is active.
bool TavrikStudioAssetLibraryItem::IsDraggable() const {
    return assetInventory->sceneObject->IsActiveSelf();
}

void TavrikStudioAssetLibraryItem::SetIconTextureCallback(std::shared_ptr<Texture> texture, const std::string& slug) {
    // Icons arrive later, and the tile may show another element by then; a texture for the old
    // slug would put the wrong picture on it.
    if (slug != GameElement.slug) {
        return;
    }
    // The inventory view already shows the item, so a late icon is dropped and kept invisible
    // instead of being drawn with it.
    if (IsDraggable()) {
        SetIconAlpha(0);
        return;
    }
    AssetLibraryItem::SetIconTextureCallback(std::move(texture), slug);
    SetIconAlpha(TavrikAssetBundles::GetLoadedItemBySlug(slug) ? 1 : NotLoadedAlpha);
}

void TavrikStudioAssetLibraryItem::SetIconAlpha(float alpha) {
    icon->color = icon->color.WithAlpha(alpha);
}

float TavrikStudioAssetLibraryItem::IconAlpha() const {
    return icon->color.a;
}

void TavrikStudioAssetLibraryItem::OnSelect() {
    AssetLibraryItem::OnSelect();
    // Read after the base call, so that the button and the favourite icon follow the state the
    // selection ended in.
    addToTrayButton->sceneObject->SetActive(IsOn);
    if (favoriteIcon) {
        favoriteIcon->SetEnabled(IsOn);
    }
}

void TavrikStudioAssetLibraryItem::OnDeselect() {
    AssetLibraryItem::OnDeselect();
    if (favoriteIcon) {
        favoriteIcon->SetEnabled(IsOn);
    }
}

// Hovering matters only while the tile is off. On a selected tile the button shown by OnSelect
// stays when the pointer leaves.
void TavrikStudioAssetLibraryItem::OnPointerEnter(PointerEvent&) {
    if (!IsOn) {
        addToTrayButton->sceneObject->SetActive(true);
    }
}

void TavrikStudioAssetLibraryItem::OnPointerExit(PointerEvent&) {
    if (!IsOn) {
        addToTrayButton->sceneObject->SetActive(false);
    }
}

// The choosing tile.

void TavrikStudioChooseAssetItem::Describe(Fields<TavrikStudioChooseAssetItem>& fields) {
    fields.Base<AssetLibraryItem>();
    fields.Required("backgroundHover", &TavrikStudioChooseAssetItem::backgroundHover);
}

// A tile hidden under the pointer may not get its exit event, so the highlight is cleared each
// time the tile is shown.
void TavrikStudioChooseAssetItem::OnEnable() {
    backgroundHover->SetActive(false);
}

void TavrikStudioChooseAssetItem::OnPointerEnter(PointerEvent&) {
    backgroundHover->SetActive(true);
}

void TavrikStudioChooseAssetItem::OnPointerExit(PointerEvent&) {
    backgroundHover->SetActive(false);
}

// The loadout picker.

void TavrikStudioChooseLoadoutItem::Describe(Fields<TavrikStudioChooseLoadoutItem>& fields) {
    fields.Base<AssetLibraryItem>();
}

void TavrikStudioLoadoutPanel::Describe(Fields<TavrikStudioLoadoutPanel>& fields) {
    fields.Required("weaponSelectButtonGroup", &TavrikStudioLoadoutPanel::weaponSelectButtonGroup);
}

void TavrikStudioLoadoutPanel::OnWake() {
    instance = this;
    weaponSelectButtonGroup->Init();
    Hide();
}

void TavrikStudioLoadoutPanel::OnDestroy() {
    // A newer panel may have taken over the instance; only the current holder clears it.
    if (instance.Get() == this) {
        instance = nullptr;
    }
}

// The card is set before the group is switched on, because the group builds itself at that moment.
// A group that is already active wouldn't be built again by SetActive, so it is refreshed for the
// new card instead.
void TavrikStudioLoadoutPanel::ShowFor(ContextMenuLoadOutWeaponCard& card) {
    if (currentSelection) {
        currentSelection->OnDeselect();
    }
    currentSelection = nullptr;
    weaponSelectButtonGroup->card = &card;
    if (weaponSelectButtonGroup->sceneObject->IsActiveSelf()) {
        weaponSelectButtonGroup->Refresh();
    } else {
        weaponSelectButtonGroup->sceneObject->SetActive(true);  // Which builds it.
    }
}

// The selected tile is kept in currentSelection, and the next ShowFor deselects it.
void TavrikStudioLoadoutPanel::Hide() {
    weaponSelectButtonGroup->card = nullptr;
    weaponSelectButtonGroup->sceneObject->SetActive(false);
}

// Both tests are needed: the group may be open for a different card.
bool TavrikStudioLoadoutPanel::IsShownFor(const ContextMenuLoadOutWeaponCard& card) const {
    return weaponSelectButtonGroup->sceneObject->IsActiveSelf() && weaponSelectButtonGroup->card.Get() == &card;
}

void TavrikStudioLoadoutPanel::OnWeaponButtonSelected(MenuLoadOutEditor_WeaponButton& button) {
    const Ref<AssetLibraryItem> tile = button.GetComponent<AssetLibraryItem>();
    // Choosing the same tile again doesn't deselect it. If the button has no tile, the previous
    // one is deselected and nothing is remembered.
    if (currentSelection && currentSelection != tile) {
        currentSelection->OnDeselect();
    }
    weaponSelectButtonGroup->SelectButton(&button);
    currentSelection = tile;
}

}  // namespace tavrik
