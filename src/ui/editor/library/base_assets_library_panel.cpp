/*
 * Fills a grid with pooled tiles, one page at a time, and keeps the user's ticks in
 * LoadedAssetsRepository rather than in the tiles. Open() sets up the actions and categories once,
 * then clears the grid and loads the first page. Category changes and search results follow the
 * same path: Clear(), back to the top, LoadAssets(). `offset` and `pageLoad` tie this together, as
 * the first says where the next page starts and the second lets one page load at a time.
 */
#include "ui/editor/library/base_assets_library_panel.h"

#include <algorithm>

#include "catalogue/elements/game_element_cache.h"
#include "core/config/edition.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/list_states.h"
#include "ui/editor/library/asset_library_item.h"
#include "ui/editor/library/asset_library_search.h"

namespace tavrik {

namespace {

void ShowIfPresent(SceneElement* element, bool show) {
    if (element) {
        element->sceneObject->SetActive(show);
    }
}

void ShowAsLastCell(SceneElement* cell) {
    if (cell) {
        // Tiles may have been added to the parent since the last time, so the cell is moved behind
        // them again.
        cell->transform->SetAsLastSibling();
        cell->sceneObject->SetActive(true);
    }
}

}  // namespace

void BaseAssetsLibraryPanel::Describe(Fields<BaseAssetsLibraryPanel>& fields) {
    using Self = BaseAssetsLibraryPanel;
    fields.Base<UiComponent>();
    fields.Required("assetLibraryItemTemplate", &Self::assetLibraryItemTemplate);
    fields.Required("assetLibraryItemParent", &Self::assetLibraryItemParent);
    fields.Required("scrollRect", &Self::scrollRect);
    fields.Required("status", &Self::status);
    fields.Add("loadAssetsButton", &Self::loadAssetsButton);
    fields.Add("closeButton", &Self::closeButton);
    fields.Add("loadMoreButton", &Self::loadMoreButton);
    fields.Add("categoriesDropdown", &Self::categoriesDropdown);
    fields.Add("assetLibrarySearch", &Self::assetLibrarySearch);
    fields.Add("loadingItem", &Self::loadingItem);
    fields.Add("loadingOverlay", &Self::loadingOverlay);
    fields.Add("closeAfterSaveSelectedAssets", &Self::closeAfterSaveSelectedAssets);
}

int BaseAssetsLibraryPanel::Limit() {
    return TavrikProduct::IsStudio() ? 36 : 20;
}

void BaseAssetsLibraryPanel::OnWake() {
    if (loadAssetsButton) {
        loadAssetsButton->onClick.Add(this, &BaseAssetsLibraryPanel::SaveSelectedAssets);
    }
    if (loadMoreButton) {
        loadMoreButton->onClick.Add(this, &BaseAssetsLibraryPanel::LoadMore);
    }
    if (closeButton) {
        closeButton->onClick.Add(this, &BaseAssetsLibraryPanel::Close);
    }
    if (categoriesDropdown) {
        categoriesDropdown->onValueChanged.Add(this, &BaseAssetsLibraryPanel::SetCategoryFilter);
    }
    if (TavrikProduct::IsStudio()) {
        scrollRect->onValueChanged.Add(this, &BaseAssetsLibraryPanel::OnScrollRectUpdate);
    }
    // Called without an id, so this refreshes the tiles and unlocks nothing itself.
    GameElementCache::OnFetchUnlockedGameElementsComplete.Add(this, [this] { UpdateActiveElementLockState(); });
}

void BaseAssetsLibraryPanel::OnEnable() {
    ShowIfPresent(loadingOverlay, false);
    // Asked on each enabling; the answer comes back through the event that OnWake() listens to.
    GameElementCache::QueryUnlockedGameElements();
}

Task<> BaseAssetsLibraryPanel::Open() {
    sceneObject->SetActive(true);
    LoadedAssetsRepository->Clear();
    LoadedAssetsRepository->AddAll(selectedAssetsRepository->Get());
    initializing = !initialized;
    // Initialize() runs until it has succeeded once. After a failure `initialized` stays false, so
    // the next opening builds the actions and asks for the categories anew.
    const bool ready = initialized || (initialized = co_await Initialize());
    initializing = false;
    if (!ready) {
        status->Show(ListState::Failed);
        co_return;
    }
    // Must come before LoadAssets(), which does nothing while a page is loading and otherwise
    // continues from the old offset.
    Clear();
    ForceScrollTop();
    if (assetLibrarySearch && TavrikProduct::IsStudio()) {
        // Studio keeps the text in the field and searches for it again; elsewhere the field is
        // emptied silently, so no search follows.
        assetLibrarySearch->Search();
    } else if (assetLibrarySearch) {
        assetLibrarySearch->Clear(false);
    }
    LoadAssets();
}

void BaseAssetsLibraryPanel::Close() {
    sceneObject->SetActive(false);
}

void BaseAssetsLibraryPanel::SaveSelectedAssets() {
    // The action does not exist until Initialize() has made it, so a press before that does
    // nothing.
    if (!IsEnabled() || !loadAssetsAction) {
        return;
    }
    loadAssetsAction->Execute();
    if (closeAfterSaveSelectedAssets) {
        Close();
    }
}

Task<bool> BaseAssetsLibraryPanel::Initialize() {
    LoadedAssetsRepository = GetLoadedAssetsRepository();
    categoryRepository = std::make_unique<AssetsCategoryRepository>(GetCategoryProvider());
    searchAssetsAction = GetSearchAssetsAction();
    searchAssetsAction->OnSearchResult.Add(this, &BaseAssetsLibraryPanel::OnSearchResult);
    searchAssetsAction->OnEraseSearchQuery.Add(this, &BaseAssetsLibraryPanel::Reload);
    // Works on the repository fetched above, so that line has to come first.
    loadAssetsAction = GetLoadAssetsAction(LoadedAssetsRepository);
    if (assetLibrarySearch) {
        assetLibrarySearch->Initialize(searchAssetsAction);
    }
    co_return co_await LoadCategories();
}

Task<bool> BaseAssetsLibraryPanel::LoadCategories() {
    const AssetCategories categories = co_await categoryRepository->GetCategories();
    if (categories && categoriesDropdown) {
        std::vector<std::string> titles;
        // Keeps the order of the categories, because SetCategoryFilter() uses the dropdown's index
        // directly as an index into that list.
        std::ranges::transform(*categories, std::back_inserter(titles), &AssetCategory::Title);
        categoriesDropdown->SetOptionTexts(titles);
        categoriesDropdown->SetValueSilently(0);
    }
    co_return categories.has_value();
}

Task<> BaseAssetsLibraryPanel::SetCategoryFilter(int index) {
    // Before Initialize() the first test ends this early and the index is not remembered.
    // Afterwards, choosing the same entry again does nothing. The remembered index starts at -1,
    // so a first choice of 0 still counts as a change.
    if (!categoryRepository || std::exchange(currentCategoryFilter, index) == index) {
        co_return;
    }
    if (assetLibrarySearch) {
        assetLibrarySearch->Clear(false);
    }
    const AssetCategories categories = co_await categoryRepository->GetCategories();
    // Index 0 is "All" and means no filter. With "All" and two categories, 1 and 2 are accepted,
    // and anything else removes the filter.
    if (categories && index > 0 && index < std::ssize(*categories)) {
        CurrentCategory = (*categories)[index];
    } else {
        UnsetCategoryFilter();
    }
    if (!initializing) {
        Reload();  // While it opens, the opening loads the page.
    }
}

void BaseAssetsLibraryPanel::UnsetCategoryFilter() {
    CurrentCategory.reset();
    currentCategoryFilter = 0;
    if (categoriesDropdown) {
        // Set silently, since the change event would lead back into SetCategoryFilter() and reload
        // the grid.
        categoriesDropdown->SetValueSilently(0);
    }
}

void BaseAssetsLibraryPanel::OnSearchResult(const std::vector<GameElement>& result) {
    UnsetCategoryFilter();
    Clear();
    ForceScrollTop();
    // Stored after Clear(), which resets it. From here on FetchPage() serves pages from this list.
    currentSearchResult = result;
    LoadAssets();
}

void BaseAssetsLibraryPanel::ShowSearchPage(const std::vector<GameElement>& page, bool isNewSearch) {
    if (isNewSearch) {
        UnsetCategoryFilter();
        Clear();
        ForceScrollTop();
    }
    status->Show(ListState::Filled);
    OnStartLoadingAssets();
    for (const GameElement& element : page) {
        AddAssetLibraryItem(element);
        // Counts the tiles over all pages of a search. An empty first page therefore shows the
        // empty state, while an empty later page leaves the earlier tiles as they are.
        ++offset;
    }
    if (offset == 0) {
        status->Show(ListState::Empty);
    }
    OnFinishLoadingAssets();
}

void BaseAssetsLibraryPanel::Reload() {
    Clear();
    ForceScrollTop();
    LoadAssets();
}

void BaseAssetsLibraryPanel::ForceScrollTop() {
    // Movement left over from a swipe could otherwise carry the grid away from the top again.
    scrollRect->StopMovement();
    scrollRect->SetOffset(AxisY, 0);
    previousScrollVerticalPosition = 1;
}

void BaseAssetsLibraryPanel::OnScrollRectUpdate(Vector2 position) {
    // Position 1 is the top and 0 the end. Moving from 0.08 to 0.04 loads a page, while moving
    // from 0.03 to 0.04 does not, being upwards. The pager is asked last, because asking it
    // already shows a page.
    const float before = std::exchange(previousScrollVerticalPosition, position.y);
    if (isScrollingDownAllowedToLoadMoreAssets && position.y <= LoadMoreThreshold && position.y < before &&
        !(searchPager && searchPager())) {
        LoadAssets();
    }
}

void BaseAssetsLibraryPanel::Clear() {
    // Stopped before the tiles are released, or a page on its way could still add its tiles to the
    // cleared grid.
    pageLoad.Stop();
    for (AssetLibraryItem* item : assetItemPool) {
        item->Release();
    }
    currentSearchResult.reset();
    offset = 0;
}

void BaseAssetsLibraryPanel::LoadAssets() {
    // `offset` moves on when a page has arrived, so a second request in the meantime would fetch
    // the same page twice.
    if (!pageLoad.IsRunning()) {
        pageLoad = LoadPage();
    }
}

Task<> BaseAssetsLibraryPanel::LoadPage() {
    status->Show(ListState::Filled);
    OnStartLoadingAssets();
    const Page page = co_await FetchPage();
    for (const GameElement& element : page.value_or(std::vector<GameElement>())) {
        if (ShowsElement(element)) {
            AddAssetLibraryItem(element);
        }
        // Counts elements that were left out as well: if 3 of 20 are not shown, the next page
        // still starts at 20 and not at 17.
        ++offset;
    }
    if (offset == 0) {
        // A failure on a later page keeps the tiles already there and does not change the status.
        status->Show(page ? ListState::Empty : ListState::Failed);
    }
    if (loadMoreButton) {
        // A full page suggests that more may follow, and a failed one may be tried again. With 40
        // assets and pages of 20 the button stays usable after the second page; the third comes
        // back empty and disables it.
        loadMoreButton->SetInteractable(!page || std::ssize(*page) == Limit());
    }
    OnFinishLoadingAssets();
    // Has to follow OnFinishLoadingAssets(), which shows the button again.
    if (status->State() == ListState::Empty) {
        ShowIfPresent(loadMoreButton, false);
    }
}

Task<BaseAssetsLibraryPanel::Page> BaseAssetsLibraryPanel::FetchPage() {
    // A search result wins over a category, and the whole catalogue is the last resort.
    if (currentSearchResult) {
        co_return GetPaginatedSearchResult();
    }
    if (CurrentCategory) {
        co_return co_await FilterAssetsByCategoryAction::Execute(*CurrentCategory, offset, Limit());
    }
    co_return GameElementCache::Instance()->GetCachedGameElements(Limit(), offset);
}

BaseAssetsLibraryPanel::Page BaseAssetsLibraryPanel::GetPaginatedSearchResult() const {
    // Wrapped in a Page even when it has no elements, so that LoadPage() reports an empty result
    // and not a failure.
    return currentSearchResult ? Page(PageOf(*currentSearchResult, Limit(), offset)) : std::nullopt;
}

void BaseAssetsLibraryPanel::OnStartLoadingAssets() {
    if (!TavrikProduct::IsStudio()) {
        ShowAsLastCell(loadingItem);
        ShowIfPresent(loadMoreButton, false);
        ShowIfPresent(loadAssetsButton, false);
    }
}

void BaseAssetsLibraryPanel::OnFinishLoadingAssets() {
    if (!TavrikProduct::IsStudio()) {
        ShowIfPresent(loadingItem, false);
        ShowIfPresent(loadAssetsButton, true);
        ShowAsLastCell(loadMoreButton);
    }
}

AssetLibraryItem& BaseAssetsLibraryPanel::AddAssetLibraryItem(const GameElement& element) {
    AssetLibraryItem& item = GetUnusedAssetItem();
    // The action and the tile get the same repository, so an asset ticked earlier shows its tick
    // again when a reload puts it on another tile.
    item.Initialize(element, GetSelectAssetAction(LoadedAssetsRepository), LoadedAssetsRepository.get(), true);
    return item;
}

AssetLibraryItem& BaseAssetsLibraryPanel::GetUnusedAssetItem() {
    // Takes the first free tile. As Clear() releases them all together, tiles are reused in the
    // order of the grid, and a new one is made when none is free.
    const auto unused = std::ranges::find_if(assetItemPool, [](const auto& item) { return !item->InUse; });
    AssetLibraryItem& item =
        unused != assetItemPool.end()
            ? **unused
            : *assetItemPool.emplace_back(Instantiate(assetLibraryItemTemplate, assetLibraryItemParent));
    item.Collect();
    return item;
}

void BaseAssetsLibraryPanel::UpdateActiveElementLockState(const std::optional<std::string>& id) {
    if (id) {
        // Done before the loop, as the tiles work out their lock state from the cache.
        GameElementCache::UnlockGameElement(*id);
    }
    for (AssetLibraryItem* item : assetItemPool) {
        item->UpdateUiLockState();
    }
}

void BaseAssetsLibraryPanel::DeselectElement(const GameElement& element) {
    LoadedAssetsRepository->Remove(element);
    // Unticks the tiles directly, since their own actions are not run here. Pooled tiles that are
    // hidden may match too, which does no harm because Initialize() sets the tick anew.
    for (AssetLibraryItem* item : assetItemPool) {
        if (item->GameElement.slug == element.slug) {
            item->OnDeselect();
        }
    }
}

}  // namespace tavrik
