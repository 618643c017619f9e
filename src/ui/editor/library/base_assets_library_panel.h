#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/ui/layout/ui_rect.h"
#include "ui/editor/library/asset_categories.h"
#include "ui/editor/library/assets_repository.h"
#include "ui/editor/library/library_actions.h"

namespace tavrik {

class AssetLibrarySearch;
class Button;
class Dropdown;
class ListStates;
class ScrollView;

/// A grid of the catalogue's assets to tick, page by page, narrowed by a category or a search. A subclass says which
/// categories there are, and what a tap and confirming do.
class BaseAssetsLibraryPanel : public UiComponent {
public:
    static void Describe(Fields<BaseAssetsLibraryPanel>& fields);

    /// Studio loads the next page when it is scrolled this near to the end.
    static constexpr float LoadMoreThreshold = 0.05f;
    /// The size of a page.
    static int Limit();

    std::optional<AssetCategory> CurrentCategory;
    /// What is ticked now.
    std::shared_ptr<IAssetsRepository> LoadedAssetsRepository = std::make_shared<AssetsRepository>();

    /// At the first page, with selectedAssetsRepository ticked. The category stays as it was.
    virtual Task<> Open();
    virtual void Close();
    void SaveSelectedAssets();
    void LoadMore() { LoadAssets(); }
    /// Studio's search: a page of its results, after which a new search starts the grid afresh.
    void ShowSearchPage(const std::vector<GameElement>& page, bool isNewSearch);
    void ReloadFirstPage() { Reload(); }
    /// Asked first for the next page as the grid is scrolled to its end; true when it gave one.
    std::function<bool()> searchPager;

    /// By its place in the dropdown.
    Task<> SetCategoryFilter(int index);
    void UnsetCategoryFilter();
    void ForceScrollTop();
    Ref<ScrollView> Scroll() const { return scrollRect; }

    /// With an id, that asset has just been unlocked.
    void UpdateActiveElementLockState(const std::optional<std::string>& id = std::nullopt);
    void DeselectElement(const GameElement& element);

protected:
    /// Nothing when it could not be had.
    using Page = std::optional<std::vector<GameElement>>;

    void OnWake() override;
    void OnEnable() override;

    /// False when there are no categories; the next opening tries again.
    virtual Task<bool> Initialize();
    virtual Task<bool> LoadCategories();
    /// Also drops a page that is on its way.
    virtual void Clear();
    /// Adds the next page, unless one is on its way.
    virtual void LoadAssets();
    /// The page at `offset` of the search result, or else of the category, or else of the whole catalogue.
    virtual Task<Page> FetchPage();
    virtual void OnStartLoadingAssets();
    virtual void OnFinishLoadingAssets();
    virtual AssetLibraryItem& AddAssetLibraryItem(const GameElement& element);
    /// False leaves a tile out of a page, which still counts it for the next page's offset.
    virtual bool ShowsElement(const GameElement&) const { return true; }

    virtual std::unique_ptr<IAssetCategoryProvider> GetCategoryProvider() = 0;
    /// A new one for each tile.
    virtual std::shared_ptr<ISelectAssetAction> GetSelectAssetAction(std::shared_ptr<IAssetsRepository> repository) = 0;
    virtual std::shared_ptr<ISearchAssetsAction> GetSearchAssetsAction() = 0;
    virtual std::shared_ptr<IAssetsRepository> GetLoadedAssetsRepository() = 0;
    virtual std::unique_ptr<ILoadAssetsAction> GetLoadAssetsAction(std::shared_ptr<IAssetsRepository> repository) = 0;

    Page GetPaginatedSearchResult() const;
    AssetLibraryItem& GetUnusedAssetItem();

    Ref<Button> loadAssetsButton;
    Ref<Dropdown> categoriesDropdown;
    bool closeAfterSaveSelectedAssets = true;
    /// Studio: scrolling to the end loads the next page.
    bool isScrollingDownAllowedToLoadMoreAssets = true;

    /// What is ticked when it opens.
    std::shared_ptr<IAssetsRepository> selectedAssetsRepository = std::make_shared<AssetsRepository>();
    std::unique_ptr<AssetsCategoryRepository> categoryRepository;
    std::vector<Ref<AssetLibraryItem>> assetItemPool;  ///< Those in use come first, in the grid's order.
    int offset = 0;

private:
    Task<> LoadPage();
    void Reload();
    void OnSearchResult(const std::vector<GameElement>& result);
    void OnScrollRectUpdate(Vector2 position);

    Ref<AssetLibraryItem> assetLibraryItemTemplate;
    Ref<Transform> assetLibraryItemParent;
    Ref<Button> closeButton;
    Ref<Button> loadMoreButton;
    Ref<ScrollView> scrollRect;
    Ref<AssetLibrarySearch> assetLibrarySearch;
    Ref<SceneObject> loadingItem;
    Ref<SceneObject> loadingOverlay;
    Ref<ListStates> status;

    std::shared_ptr<ISearchAssetsAction> searchAssetsAction;
    std::unique_ptr<ILoadAssetsAction> loadAssetsAction;
    Page currentSearchResult;
    TaskHandle pageLoad;
    int currentCategoryFilter = -1;
    float previousScrollVerticalPosition = 1;
    bool initialized = false;
    bool initializing = false;
};

}  // namespace tavrik
