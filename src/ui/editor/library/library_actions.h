#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "catalogue/elements/game_element.h"
#include "engine/object/event.h"
#include "engine/object/object.h"
#include "engine/tasks/task.h"

// The exchangeable steps that a library panel is put together from.
namespace tavrik {

class AssetLibraryItem;
class IAssetsRepository;

/// Gives a page of a category, or of several.
namespace FilterAssetsByCategoryAction {

/// Nothing for a category that the catalogue does not know.
Task<std::optional<std::vector<GameElement>>> Execute(const AssetCategory& category, int offset, int limit);
Task<std::vector<GameElement>> Execute(const std::vector<AssetCategory>& categories, int offset, int limit);

}  // namespace FilterAssetsByCategoryAction

class ISearchAssetsAction : public Object {
public:
    Event<> OnEraseSearchQuery;
    Event<const std::vector<GameElement>&> OnSearchResult;

    virtual Task<> Execute(std::string query) = 0;
};

/// Searches the assets' tags. A query that is too short changes nothing.
class SearchAssetsAction : public ISearchAssetsAction {
public:
    static constexpr int MinCharactersToSearch = 3;

    /// With categories, it finds only what is in them.
    explicit SearchAssetsAction(std::vector<AssetCategory> categories = {})
        : assetsCategoriesFilter(std::move(categories)) {}

    Task<> Execute(std::string query) override;

private:
    Task<std::vector<GameElement>> GetGameElements(std::vector<std::string> slugs);

    std::vector<AssetCategory> assetsCategoriesFilter;
};

/// What a tap on a tile does. The tile hears the events, so each has an action of its own.
class ISelectAssetAction {
public:
    virtual ~ISelectAssetAction() = default;

    Event<AssetLibraryItem*> OnSelect;
    Event<AssetLibraryItem*> OnDeselect;

    virtual void Execute(AssetLibraryItem& item) = 0;
    void Dispose();
};

/// Ticks the tile into the repository, or out of it.
class SelectAssetAction : public ISelectAssetAction {
public:
    explicit SelectAssetAction(std::shared_ptr<IAssetsRepository> repository)
        : loadedAssetsRepository(std::move(repository)) {}

    void Execute(AssetLibraryItem& item) override;

private:
    std::shared_ptr<IAssetsRepository> loadedAssetsRepository;  ///< May be null.
};

/// What confirming a library's selection does.
class ILoadAssetsAction {
public:
    virtual ~ILoadAssetsAction() = default;

    virtual void Execute() = 0;
};

/// Makes the ticked assets those of the inventory bar.
class AssetLibraryLoadAssetsAction : public ILoadAssetsAction {
public:
    explicit AssetLibraryLoadAssetsAction(std::shared_ptr<IAssetsRepository> repository)
        : assetsRepository(std::move(repository)) {}

    void Execute() override;

private:
    std::shared_ptr<IAssetsRepository> assetsRepository;
};

}  // namespace tavrik
