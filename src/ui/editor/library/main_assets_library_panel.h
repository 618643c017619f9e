#pragma once

#include "ui/editor/library/base_assets_library_panel.h"

namespace tavrik {

/// The editor's library of all assets. What is ticked in it becomes the inventory bar.
class MainAssetsLibraryPanel : public BaseAssetsLibraryPanel {
public:
    static void Describe(Fields<MainAssetsLibraryPanel>& fields);

    Event<> OnShowCollection;
    Event<> OnLoadComplete;
    Event<AssetLibraryItem*> OnSelectedAsset;
    Event<AssetLibraryItem*> OnDeselectedAsset;
    Event<> OnClose;  ///< Also when the chosen assets start to load.

    Task<> Open() override;

    Ref<Dropdown> CategoriesDropdown() const { return categoriesDropdown; }
    Ref<Button> AddGameElementButton() const { return loadAssetsButton; }
    /// Empty when it shows no tile.
    Ref<AssetLibraryItem> FirstCollectionItem() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFinishLoadingAssets() override;

    std::unique_ptr<IAssetCategoryProvider> GetCategoryProvider() override;
    std::shared_ptr<ISelectAssetAction> GetSelectAssetAction(std::shared_ptr<IAssetsRepository> repository) override;
    std::shared_ptr<ISearchAssetsAction> GetSearchAssetsAction() override;
    std::shared_ptr<IAssetsRepository> GetLoadedAssetsRepository() override;
    std::unique_ptr<ILoadAssetsAction> GetLoadAssetsAction(std::shared_ptr<IAssetsRepository> repository) override;

private:
    bool blockCameraControls = true;
};

/// Tells when the list of categories, on whose object it sits, comes into view.
class GameElementCategories : public Component {
public:
    static void Describe(Fields<GameElementCategories>& fields);

    Event<> onShowCategories;

private:
    void OnEnable() override { onShowCategories(); }
};

}  // namespace tavrik
