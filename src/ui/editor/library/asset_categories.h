#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "catalogue/elements/game_element.h"
#include "engine/object/object.h"
#include "engine/tasks/task.h"

namespace tavrik {

/// First "All", which has no id, and then the real ones. Nothing when there are none.
using AssetCategories = std::optional<std::vector<AssetCategory>>;

/// Says which categories a library offers.
class IAssetCategoryProvider {
public:
    virtual ~IAssetCategoryProvider() = default;

    virtual Task<AssetCategories> GetCategories() = 0;
};

/// Every category.
class MainAssetCategoryProvider : public IAssetCategoryProvider {
public:
    Task<AssetCategories> GetCategories() override;
};

/// What an asset can drop: victory elements, weapons and pickups.
class DropLootAssetCategoryProvider : public IAssetCategoryProvider {
public:
    Task<AssetCategories> GetCategories() override;
};

/// What a player can trade: weapons and pickups.
class TradeAssetCategoryProvider : public IAssetCategoryProvider {
public:
    Task<AssetCategories> GetCategories() override;
};

/// Keeps a provider's answer, and asks again while there is none.
class AssetsCategoryRepository : public Object {
public:
    explicit AssetsCategoryRepository(std::unique_ptr<IAssetCategoryProvider> provider);

    AssetCategories Categories;

    Task<AssetCategories> GetCategories();

private:
    std::unique_ptr<IAssetCategoryProvider> provider;
};

}  // namespace tavrik
