/*
 * Builds the list of categories a library panel offers and keeps it. The providers differ in the
 * ids they pass to CategoriesAmong(), which filters the cached catalogue; when nothing is left,
 * that is logged as a crash report and nullopt is still handed on. AssetsCategoryRepository stands
 * between a provider and the panel and stores the first answer that has a value.
 */
#include "ui/editor/library/asset_categories.h"

#include <algorithm>

#include "catalogue/elements/game_element_cache.h"
#include "catalogue/localization/main_localization_service.h"
#include "core/config/constants.h"
#include "core/diagnostics/logging.h"

namespace tavrik {

namespace {

namespace CategoryIds = AssetLibraryCategoriesConstants;

constexpr const char* NoCategoriesMessage =
    "Something went wrong while loading the categories in LoadCategoriesCallback().\nThe list seems to be empty.";

/// No ids stand for all.
AssetCategories CategoriesAmong(const std::vector<std::string_view>& ids) {
    // A missing catalogue counts as an empty one, so both end in nullopt.
    const Ref<GameElementCache> catalogue = GameElementCache::Instance();
    std::vector<AssetCategory> found = catalogue ? catalogue->GetCachedCategories() : std::vector<AssetCategory>();
    std::erase_if(found,
                  [&](const AssetCategory& one) { return !ids.empty() && std::ranges::count(ids, one.id) == 0; });
    if (found.empty()) {
        return std::nullopt;
    }
    // Put in after the check for emptiness, so that "All" never stands alone. Two matches give
    // three entries with "All" at index 0, and the panel's dropdown relies on that place.
    found.insert(found.begin(), AssetCategory{.title = Localize("All")});
    return found;
}

AssetCategories ReportedIfMissing(AssetCategories categories, const std::string& provider) {
    if (!categories) {
        Logging::LogCrashReportException("[" + provider + "] " + NoCategoriesMessage);
    }
    return categories;
}

}  // namespace

Task<AssetCategories> MainAssetCategoryProvider::GetCategories() {
    co_return ReportedIfMissing(CategoriesAmong({}), "MainAssetCategoryProvider");
}

Task<AssetCategories> DropLootAssetCategoryProvider::GetCategories() {
    // An id that the catalogue does not hold simply matches nothing, so both forms of an id can be
    // listed together.
    const AssetCategories categories =
        CategoriesAmong({CategoryIds::VictoryElementsCategoryProd, CategoryIds::VictoryElementsCategoryStag,
                         CategoryIds::WeaponElementsCategoryProd, CategoryIds::WeaponElementsCategoryStag,
                         CategoryIds::PickupElementsCategoryProd, CategoryIds::PickupElementsCategoryStag});
    if (!categories) {
        Logging::LogCrashReportError(NoCategoriesMessage);
    }
    co_return categories;
}

Task<AssetCategories> TradeAssetCategoryProvider::GetCategories() {
    co_return ReportedIfMissing(
        CategoriesAmong({CategoryIds::WeaponElementsCategoryProd, CategoryIds::WeaponElementsCategoryStag,
                         CategoryIds::PickupElementsCategoryProd, CategoryIds::PickupElementsCategoryStag}),
        "TradeAssetCategoryProvider");
}

AssetsCategoryRepository::AssetsCategoryRepository(std::unique_ptr<IAssetCategoryProvider> provider)
    : provider(std::move(provider)) {
    // Asks at construction without waiting for the answer; later calls take it from Categories
    // once it is there.
    GetCategories();
}

Task<AssetCategories> AssetsCategoryRepository::GetCategories() {
    if (!Categories) {
        Categories = co_await provider->GetCategories();
    }
    co_return Categories;
}

}  // namespace tavrik
