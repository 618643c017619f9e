/*
 * Lets a creator put together the items that an asset drops, trades or asks for, through tiles
 * with an amount and panels for picking items. The add, increment, decrement and delete actions
 * change a repository and then raise an event, and a tile shows the amount that arrives with it
 * rather than counting for itself. A press that changes an amount also adds an undo step. The
 * panels share their opening, paging and saving; they differ in where they find the asset's
 * current items and in what they offer.
 */
#include "ui/editor/properties/trade/resource_items.h"

#include <algorithm>

#include "assets/gameplay/combat/x_drop_loot.h"
#include "assets/gameplay/pickups/x_get_picked_up.h"
#include "assets/model/x_asset.h"
#include "backend/pictures/remote_texture_loader.h"
#include "catalogue/elements/game_element_cache.h"
#include "core/config/constants.h"
#include "core/config/edition.h"
#include "editor/selection/select_and_drag.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text_label.h"
#include "savegames/save_game_controller.h"
#include "savegames/undo/undo_command.h"
#include "ui/editor/library/asset_categories.h"

namespace tavrik {

TAVRIK_REGISTER(ResourceItem);
TAVRIK_REGISTER(DropLootAssetsLibraryPanel);
TAVRIK_REGISTER(ExchangeAssetsLibraryPanel);
TAVRIK_REGISTER(GateUnlockAssetsLibraryPanel);

void AddSelectedResourceItemAction::Execute(const GameElement& element, int initialAmount) {
    // An amount below 1 counts as not added. An item already there keeps its amount, and no event
    // is raised.
    if (repository->Get(element.slug) < 1) {
        repository->Add(element.slug, initialAmount);
        OnAddItem(element);
    }
}

bool IncrementSelectedResourceItemAction::Execute(const GameElement& element) {
    // At MaxAmount the sum is one too many, so nothing changes, no event is raised, and the false
    // result keeps PressAmount from adding an undo step.
    if (repository->Get(element.slug) + 1 > MaxAmount) {
        return false;
    }
    repository->Increment(element.slug);
    OnSelectedItemAmountIncremented({element, repository->Get(element.slug)});
    return true;
}

bool DecrementSelectedResourceItemAction::Execute(const GameElement& element) {
    // An item at MinAmount is refused rather than removed; removal goes through the delete action.
    if (repository->Get(element.slug) - 1 < MinAmount) {
        return false;
    }
    repository->Decrement(element.slug);
    OnSelectedItemAmountDecremented({element, repository->Get(element.slug)});
    return true;
}

void DeleteSelectedResourceItemAction::Execute(const GameElement& element) {
    // Read before Remove, while the amount and probability can still be looked up by slug. The
    // amount is at least 1: a stored 0 is handed on as 1.
    const RemovedResourceItem removed{element, std::max(1, repository->Get(element.slug)),
                                      repository->GetProbability(element.slug)};
    repository->Remove(element.slug);
    OnDeleteItem(removed);
}

void ResourceItem::Describe(Fields<ResourceItem>& fields) {
    fields.Required("delete", &ResourceItem::deleteButton);
    fields.Required("elementImage", &ResourceItem::elementImage);
    fields.Required("incrementButton", &ResourceItem::incrementButton);
    fields.Required("decrementButton", &ResourceItem::decrementButton);
    fields.Required("counterText", &ResourceItem::counterText);
    fields.Add("onlyShowDeleteOnHover", &ResourceItem::onlyShowDeleteOnHover);
}

void ResourceItem::OnWake() {
    deleteButton->onClick.Add(this, &ResourceItem::Delete);
    incrementButton->onClick.Add(this, &ResourceItem::Increment);
    decrementButton->onClick.Add(this, &ResourceItem::Decrement);
    if (onlyShowDeleteOnHover) {
        deleteButton->sceneObject->SetActive(false);
    }
}

void ResourceItem::OnDestroy() {
    Unsubscribe();
}

// The actions are shared and may outlive the tile, so its handlers have to come off before it is
// destroyed or given other actions. The pointers are null until Initialize has run.
void ResourceItem::Unsubscribe() {
    if (incrementSelectedResourceItemAction) {
        incrementSelectedResourceItemAction->OnSelectedItemAmountIncremented.RemoveAll(this);
    }
    if (decrementSelectedResourceItemAction) {
        decrementSelectedResourceItemAction->OnSelectedItemAmountDecremented.RemoveAll(this);
    }
}

void ResourceItem::Initialize(const tavrik::GameElement& element, int amount,
                              std::shared_ptr<IncrementSelectedResourceItemAction> increment,
                              std::shared_ptr<DecrementSelectedResourceItemAction> decrement,
                              std::shared_ptr<DeleteSelectedResourceItemAction> remove) {
    // Has to come before the pointers are replaced, or the former actions would go on calling this
    // tile.
    Unsubscribe();
    incrementSelectedResourceItemAction = std::move(increment);
    decrementSelectedResourceItemAction = std::move(decrement);
    deleteSelectedResourceItemAction = std::move(remove);
    // Increment and decrement must not be null, as they are used at once; remove may be, and then
    // Delete does nothing.
    incrementSelectedResourceItemAction->OnSelectedItemAmountIncremented.Add(this, &ResourceItem::OnAmountChanged);
    decrementSelectedResourceItemAction->OnSelectedItemAmountDecremented.Add(this, &ResourceItem::OnAmountChanged);
    // Inside this class the plain name is the member, which is why the parameter types are written
    // as tavrik::GameElement.
    GameElement = element;
    sceneObject->name = element.slug;
    counterText->SetPlainText(std::to_string(amount));
    RemoteTextureUtil::LoadGameElementIcon(elementImage, element.slug, ImageSizes::Small);
}

std::string ResourceItem::Amount() const {
    return counterText->Text();
}

void ResourceItem::OnAmountChanged(const std::pair<tavrik::GameElement, int>& change) {
    // An action can serve several tiles, so a change is taken only if its slug matches. A tile for
    // wood showing 3 ignores a change of stone to 5.
    if (change.first.slug == GameElement.slug) {
        counterText->SetPlainText(std::to_string(change.second));
    }
}

namespace {

/// One step for a press that changed the amount; the step holds the actions, not the tile.
template <class Done, class Undone>
void PressAmount(const std::shared_ptr<Done>& done, const std::shared_ptr<Undone>& undone,
                 const tavrik::GameElement& element) {
    // At a limit Execute returns false and no step is added. Otherwise the step runs the opposite
    // action: a press from 3 to 4 is undone by a decrement to 3, which raises its own event, so a
    // tile still subscribed follows.
    if (done && done->Execute(element)) {
        SaveGameController::AddUndoCommand(std::make_shared<GenericUndoCommand>(
            [undone, element] { undone->Execute(element); }, UndoDescriptionConstants::ExchangeChanged));
    }
}

}  // namespace

void ResourceItem::Increment() {
    PressAmount(incrementSelectedResourceItemAction, decrementSelectedResourceItemAction, GameElement);
}

void ResourceItem::Decrement() {
    PressAmount(decrementSelectedResourceItemAction, incrementSelectedResourceItemAction, GameElement);
}

void ResourceItem::Delete() {
    if (deleteSelectedResourceItemAction) {
        // No undo step is added here; OnDeleteItem hands listeners the removed item with its
        // amount and probability.
        deleteSelectedResourceItemAction->Execute(GameElement);
    }
}

void ResourceItem::OnPointerEnter(PointerEvent&) {
    if (onlyShowDeleteOnHover) {
        deleteButton->sceneObject->SetActive(true);
    }
}

void ResourceItem::OnPointerExit(PointerEvent&) {
    if (onlyShowDeleteOnHover) {
        deleteButton->sceneObject->SetActive(false);
    }
}

void ResourceAssetsLibraryPanel::Describe(Fields<ResourceAssetsLibraryPanel>& fields) {
    fields.Base<BaseAssetsLibraryPanel>();
}

ResourceAssetsLibraryPanel::ResourceAssetsLibraryPanel() = default;

Task<> ResourceAssetsLibraryPanel::Open() {
    if (X_Asset* asset = SelectAndDrag::SelectedAsset.Get()) {
        // No value means that the asset lacks the part in question, and the repository stays as it
        // was; an empty list gives an empty repository.
        if (const std::optional<std::vector<std::string>> slugs = ItemsOf(*asset)) {
            std::vector<GameElement> elements;
            for (const std::string& slug : *slugs) {
                // A slug that is not in the cache is left out: of three slugs with one unknown,
                // two elements remain.
                if (const GameElement* element = GameElementCache::Instance()->GetCachedGameElement(slug)) {
                    elements.push_back(*element);
                }
            }
            selectedAssetsRepository = std::make_shared<AssetsRepository>(elements);
        }
    }
    // Called before the base panel opens. The base's task goes back to the caller, so this method
    // does not wait for it.
    OnShown(true);
    return BaseAssetsLibraryPanel::Open();
}

void ResourceAssetsLibraryPanel::Close() {
    // Read before the base closes the panel, since closing may change it. Closing a panel that was
    // not open reports nothing.
    const bool wasOpen = sceneObject->IsActiveSelf();
    BaseAssetsLibraryPanel::Close();
    if (wasOpen) {
        OnShown(false);
    }
}

Task<bool> ResourceAssetsLibraryPanel::Initialize() {
    // Studio hands each tap back, and the picker stays for the next one.
    if (TavrikProduct::IsStudio()) {
        closeAfterSaveSelectedAssets = false;
    }
    const bool ready = co_await BaseAssetsLibraryPanel::Initialize();
    // The filter is reset only after the base is ready, and not at all if it failed.
    if (ready && resetsCategoryOnInitialize) {
        SetCategoryFilter(0);
    }
    co_return ready;
}

Task<BaseAssetsLibraryPanel::Page> ResourceAssetsLibraryPanel::FetchPage() {
    // With no category chosen and no search result, the page is drawn from all the loaded
    // categories together. A chosen category, a search or missing categories go to the base.
    if (!CurrentCategory && !GetPaginatedSearchResult() && categoryRepository && categoryRepository->Categories) {
        co_return co_await FilterAssetsByCategoryAction::Execute(*categoryRepository->Categories, offset, Limit());
    }
    co_return co_await BaseAssetsLibraryPanel::FetchPage();
}

std::shared_ptr<ISelectAssetAction> ResourceAssetsLibraryPanel::GetSelectAssetAction(
    std::shared_ptr<IAssetsRepository> repository) {
    auto action = std::make_shared<SelectAssetAction>(std::move(repository));
    // In Studio both selecting and deselecting save at once, so no separate confirmation is
    // needed.
    if (TavrikProduct::IsStudio()) {
        action->OnSelect.Add(this, [this](AssetLibraryItem*) { SaveSelectedAssets(); });
        action->OnDeselect.Add(this, [this](AssetLibraryItem*) { SaveSelectedAssets(); });
    }
    return action;
}

std::shared_ptr<ISearchAssetsAction> ResourceAssetsLibraryPanel::GetSearchAssetsAction() {
    std::vector<AssetCategory> categories;
    if (categoryRepository && categoryRepository->Categories) {
        // A category without an id is left out of the search; if no categories are loaded, the
        // list stays empty.
        std::ranges::copy_if(*categoryRepository->Categories, std::back_inserter(categories),
                             [](const AssetCategory& category) { return !category.id.empty(); });
    }
    return std::make_shared<SearchAssetsAction>(categories);
}

std::shared_ptr<IAssetsRepository> ResourceAssetsLibraryPanel::GetLoadedAssetsRepository() {
    // Makes a separate repository that starts with the selected items, so selectedAssetsRepository
    // must be set by then.
    return std::make_shared<AssetsRepository>(selectedAssetsRepository->Get());
}

std::unique_ptr<ILoadAssetsAction> ResourceAssetsLibraryPanel::GetLoadAssetsAction(
    std::shared_ptr<IAssetsRepository> repository) {
    return std::make_unique<LoadResourceAssetsFromLibraryAction>(std::move(repository), OnLoadAssets);
}

namespace {

template <class Item>
std::vector<std::string> SlugsOf(const std::vector<Item>& items) {
    std::vector<std::string> slugs;
    // Order and duplicates are kept, and the items may be of any type with an itemSlug.
    std::ranges::transform(items, std::back_inserter(slugs), &Item::itemSlug);
    return slugs;
}

}  // namespace

void DropLootAssetsLibraryPanel::Describe(Fields<DropLootAssetsLibraryPanel>& fields) {
    fields.Base<ResourceAssetsLibraryPanel>();
}

std::optional<std::vector<std::string>> DropLootAssetsLibraryPanel::ItemsOf(X_Asset& asset) const {
    return asset.DropLoot ? std::optional(SlugsOf(asset.DropLoot->LootProperties.lootItems)) : std::nullopt;
}

std::unique_ptr<IAssetCategoryProvider> DropLootAssetsLibraryPanel::GetCategoryProvider() {
    return std::make_unique<DropLootAssetCategoryProvider>();
}

bool DropLootAssetsLibraryPanel::ShowsElement(const GameElement& element) const {
    // Leaves out elements without a slug and those whose slug is on the excluded list.
    return !element.slug.empty() &&
           std::ranges::find(AssetLibraryCategoriesConstants::VictoryElementsNonPickupSlugs, element.slug) ==
               AssetLibraryCategoriesConstants::VictoryElementsNonPickupSlugs.end();
}

void ExchangeAssetsLibraryPanel::Describe(Fields<ExchangeAssetsLibraryPanel>& fields) {
    fields.Base<ResourceAssetsLibraryPanel>();
}

std::optional<std::vector<std::string>> ExchangeAssetsLibraryPanel::ItemsOf(X_Asset& asset) const {
    // The part is tested before its properties, which may be missing on their own. Either gap
    // gives no value, which Open treats differently from an empty list.
    if (!asset.GetPickedUp || !asset.GetPickedUp->NewPickupExchangeProperties) {
        return std::nullopt;
    }
    return SlugsOf(asset.GetPickedUp->NewPickupExchangeProperties->exchangeItems);
}

std::unique_ptr<IAssetCategoryProvider> ExchangeAssetsLibraryPanel::GetCategoryProvider() {
    return std::make_unique<TradeAssetCategoryProvider>();
}

void GateUnlockAssetsLibraryPanel::Describe(Fields<GateUnlockAssetsLibraryPanel>& fields) {
    fields.Base<ResourceAssetsLibraryPanel>();
}

std::optional<std::vector<std::string>> GateUnlockAssetsLibraryPanel::ItemsOf(X_Asset& asset) const {
    // The same two tests as for trades, here on the lock and its properties.
    if (!asset.Lockable || !asset.Lockable->LockableProperties) {
        return std::nullopt;
    }
    return SlugsOf(asset.Lockable->LockableProperties->exchangeItems);
}

std::unique_ptr<IAssetCategoryProvider> GateUnlockAssetsLibraryPanel::GetCategoryProvider() {
    // Gates offer the same categories as trades.
    return std::make_unique<TradeAssetCategoryProvider>();
}

}  // namespace tavrik
