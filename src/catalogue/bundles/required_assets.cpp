/*
 * Works out which bundles a saved game, an avatar or a picked list needs, and loads them.
 * DefineRequiredPackItems gathers slugs in a SlugList, filters them and leaves the result in
 * BundlesToLoad; LoadAllRequiredAssetBundles takes such a list, loads it in parallel and then
 * unloads the bundles. Both wait until BundleState is initialized, since the dependency table and
 * the manifest are read from there. Placed assets missing from the manifest are put in the shared
 * failedAssets, which CheckForErrorAssets hands out and empties.
 */
#include <algorithm>

#include "assets/gameplay/items/x_custom.h"
#include "assets/model/x_asset.h"
#include "assets/model/x_assets.h"
#include "catalogue/bundles/bundle_state.h"
#include "catalogue/elements/game_element.h"
#include "catalogue/localization/main_localization_service.h"
#include "core/config/constants.h"
#include "core/config/launch_options.h"
#include "core/diagnostics/logging.h"
#include "core/facades/tavrik_inventory.h"
#include "core/helpers/x_asset_util.h"
#include "core/messages/conditions.h"
#include "core/types/gui_state.h"
#include "engine/io/text.h"
#include "engine/object/scope_exit.h"
#include "engine/tasks/clock.h"
#include "game/play/play_savegame_controller.h"
#include "multiplayer/avatars/creator/character_creator.h"
#include "savegames/records/save_game.h"
#include "savegames/save_game_controller.h"
#include "ui/framework/loading/loading_screen.h"

namespace tavrik {
namespace {

constexpr const char* EditorStyleSlug = "x_style_all";
constexpr const char* AlwaysPlayedSlug = "x_oldbow_pickup";
// Compared with the count of the shared AssetLoading handler, so lists that load at the same time
// divide these slots between them.
constexpr int MostLoadsAtOnce = 31;

/// Slugs in the order of their first mention.
class SlugList {
public:
    void Add(const std::string& slug) {
        if (seen.insert(slug).second) {
            slugs.push_back(slug);
        }
    }
    void Add(const std::vector<std::string>& more) {
        for (const std::string& slug : more) {
            Add(slug);
        }
    }
    // The list is taken by value because DefineRequiredPackItems passes this object's own slugs,
    // which Add extends during the loop; a reference would leave the iterators dangling. Only one
    // level is looked up: the dependencies found are not searched for further ones.
    void AddDependenciesOf(std::vector<std::string> assets, GuiState state) {
        const auto& table = BundleState::Get().assetDependencies;
        for (const std::string& slug : assets) {
            if (const auto entry = table.find(slug); entry != table.end()) {
                Add(entry->second.For(state));
            }
        }
    }
    void AddWithDependencies(const std::vector<std::string>& assets, GuiState state) {
        Add(assets);
        AddDependenciesOf(assets, state);
    }
    std::vector<PackItem> ToPackItems() const {
        std::vector<PackItem> items;
        std::ranges::transform(slugs, std::back_inserter(items), &TavrikAssetBundles::CreatePackItemFromSlug);
        return items;
    }

    // Open to callers, who may shorten it. The set of seen slugs does not follow, so a slug taken
    // out here is not added again by a later Add.
    std::vector<std::string> slugs;

private:
    std::set<std::string> seen;
};

template <class Records>
std::vector<std::string> SlugsOf(const Records& records) {
    std::vector<std::string> slugs;
    for (const auto& record : records) {
        slugs.push_back(record.slug);
    }
    return slugs;
}

// Starts with all slugs and keeps those that match, then drops the same items from the list. The
// predicate runs twice for each item and must answer alike both times. With a, b, c and a match on
// b, it gives b and leaves a and c.
std::vector<std::string> RemoveItems(std::vector<PackItem>& items, bool (*matches)(const std::string&)) {
    std::vector<std::string> removed = SlugsOf(items);
    std::erase_if(removed, std::not_fn(matches));
    std::erase_if(items, [&](const PackItem& item) { return matches(item.slug); });
    return removed;
}

// A dependency that is also among the items ends up in the list twice, which is harmless as
// requests for one bundle share a download.
std::vector<PackItem> WithEditorDependencies(std::vector<PackItem> items) {
    std::ranges::copy(TavrikAssetBundles::GetXAssetDependencies(items, GuiState::Editor), std::back_inserter(items));
    return items;
}

// Waits for two ends of frame, so a whole frame passes with the new fill before the caller goes
// on. LoadSideBySide also polls its loads at this pace.
Task<> ShowProgress(float fill) {
    LoadingScreen::SetLoadingFill(fill);
    co_await EndOfFrame();
    co_await EndOfFrame();
}

void AddWorldAndLoadouts(SlugList& required, const SaveGame& game) {
    for (const std::string* texture : {&game.customTopTexture, &game.customSideTexture}) {
        if (!texture->empty()) {
            required.Add(XAssetUtil::TextureNameToSlug(*texture));
        }
    }
    for (const std::string* slug : {&game.customWeatherEffect, &game.customSkybox, &game.customWater}) {
        if (!slug->empty()) {
            required.Add(*slug);
        }
    }
    required.Add(SlugsOf(game.LoadOutCreatorData.weapons));
    for (const LoadOutWeaponData& weapon : game.LoadOutCreatorData.weapons) {
        required.Add(XAssetUtil::ToPickupSlug(weapon.slug));
    }
}

// Goes back to the saved game because the missing items have already been filtered out of
// BundlesToLoad by now. An asset placed twenty times is noted once, thanks to SlugList.
void NoteMissingPlacedAssets(const SaveGame& game) {
    SlugList placed;
    placed.Add(SlugsOf(game.assetsInScene));
    for (const PackItem& item : placed.ToPackItems()) {
        if (!TavrikAssetBundles::IsAssetBundleInManifest(item.slug) &&
            !TavrikAssetBundles::IsAssetSlugIgnored(item.slug)) {
            BundleState::Get().failedAssets.push_back(item);
        }
    }
}

// The local object serves only for its instance id, which marks one slot as taken. The ScopeExit
// frees the slot when the load ends, also by an exception, and is declared after the object so
// that it runs while the id still exists.
Task<> LoadInSlot(PackItem item) {
    const Object slot;
    ActivationHandler::AssetLoading.Activate(slot.InstanceId());
    const ScopeExit release([&] { ActivationHandler::AssetLoading.Deactivate(slot.InstanceId()); });
    co_await TavrikAssetBundles::LoadRequiredAsset(std::move(item));
}

Task<> LoadSideBySide(std::vector<PackItem> items) {
    const double start = Clock::UnscaledNow();
    std::vector<TaskHandle> loads;
    while (true) {
        // The number of loads begun is also the index of the next item, so items start in list
        // order as slots come free.
        while (loads.size() < items.size() && ActivationHandler::AssetLoading.GetCount() < MostLoadsAtOnce) {
            loads.push_back(LoadInSlot(items[loads.size()]));
        }
        const auto done = std::ranges::count_if(loads, &TaskHandle::IsDone);
        if (done == std::ssize(items)) {
            break;
        }
        // Moves from 0.2, where DefineRequiredPackItems stops, towards 0.6: with 5 of 10 loads
        // done the bar stands at 0.4.
        co_await ShowProgress(0.2f + 0.4f * static_cast<float>(done) / static_cast<float>(items.size()));
    }
    Logging::Log(Format("[TavrikAssetBundles]: Loading finished (Took  {0:0.00}s)", Clock::UnscaledNow() - start));
}

Task<> LoadAndRelease(std::vector<PackItem> items) {
    co_await Until([] { return BundleState::Get().isInitialized; });
    // Comes after the wait, so that what other loads have listed in the meantime is skipped too.
    std::erase_if(items, [](const PackItem& item) { return TavrikAssetBundles::HasLoadedAsset(item.slug); });
    // Without a manifest neither filter runs, so ignored slugs stay in the list as well.
    if (TavrikAssetBundles::IsManifestPresent()) {
        TavrikAssetBundles::PreProcessAssetRequestList(items);
    }
    // A style is added to the registry as it loads, and the web player loads its game before there is one.
    if (LaunchOptions::IsGamePlayer() && !X_Assets::instance) {
        std::erase_if(items, [](const PackItem& item) { return Contains(item.slug, "style"); });
    }
    if (items.empty()) {
        co_return;
    }
    co_await LoadSideBySide(items);
    // The avatar creator keeps its bundles open, as it loads pieces from them while the user dresses.
    if (CharacterCreator::IsOpen()) {
        co_return;
    }
    // Default options are used, so the objects loaded from the bundles stay available by slug.
    for (const PackItem& item : items) {
        TavrikAssetBundles::UnloadBundle(item.slug);
    }
}

}  // namespace

// The order of the steps decides the order of BundlesToLoad, as SlugList keeps the first mention.
// The saved game is held by a shared pointer, which keeps it alive over the frames this waits.
Task<> TavrikAssetBundles::DefineRequiredPackItems(std::shared_ptr<const SaveGame> savegame, GuiState context) {
    const bool isForEditor = context == GuiState::Editor;
    LoadingScreen::SetLoadingText(Localize("loadingscreen.define_assets"));
    co_await ShowProgress(0.02f);
    co_await Until([] { return BundleState::Get().isInitialized; });

    SlugList required;
    AddWorldAndLoadouts(required, *savegame);
    if (isForEditor) {
        required.AddWithDependencies({EditorStyleSlug}, context);
    }
    co_await ShowProgress(0.08f);

    required.Add(SlugsOf(savegame->assetsInScene));
    if (!savegame->currentStyleAsset.empty()) {
        required.Add({savegame->currentStyleAsset});
    }
    // Covers in one pass everything gathered so far. Slugs added below this point must bring their
    // own dependencies, which is why they go through AddWithDependencies.
    required.AddDependenciesOf(required.slugs, context);
    if (isForEditor) {
        co_await ShowProgress(0.13f);
        required.AddWithDependencies(SlugsOf(savegame->inventoryAssets), context);
    } else {
        required.AddWithDependencies({AlwaysPlayedSlug}, GuiState::Play);
        required.AddWithDependencies(PlaySavegameController::DefineRequiredBundleSlugs(), GuiState::Play);
    }
    co_await ShowProgress(0.17f);

    // What a placed character wears or carries is stored in its custom infos and not in
    // assetsInScene, so it is collected for each asset.
    for (const SaveGameSceneAsset& asset : savegame->assetsInScene) {
        required.AddWithDependencies(GetCustomItemSlugs(asset), isForEditor ? GuiState::Editor : GuiState::Play);
    }
    // Must come before ToPackItems, which copies the slugs.
    if (const auto invalid = XAssetUtil::RemoveInvalidSlugs(required.slugs); !invalid.empty()) {
        Logging::LogError(Format("There were {0} invalid slugs requested!", invalid.size()));
    }
    BundlesToLoad = required.ToPackItems();
    PreProcessAssetRequestList(BundlesToLoad);
    NoteMissingPlacedAssets(*savegame);
    co_await ShowProgress(0.2f);
}

Task<> TavrikAssetBundles::LoadAllRequiredAssetBundles(std::vector<PackItem> items) {
    return KeepRunning(LoadAndRelease(std::move(items)));
}

Task<> TavrikAssetBundles::LoadAssetToScene(std::string slug) {
    return LoadAllRequiredAssetBundles({PackItem::WithSlug(slug)});
}

// The inventory can appear or vanish during the waits. It is told of the end only if it was there
// at the start and still is, while the event is raised in either case. The count given to
// StartLoading leaves out the dependencies.
Task<> TavrikAssetBundles::LoadListOfAssetsInCollection(std::vector<PackItem> items,
                                                        std::vector<PackItem> inventoryItems) {
    const bool hasBar = TavrikInventory::Exists();
    co_await NextFrame();
    if (hasBar && TavrikInventory::Exists()) {
        TavrikInventory::StartLoading(static_cast<int>(items.size()));
    }
    co_await LoadAllRequiredAssetBundles(WithEditorDependencies(items));
    if (hasBar && TavrikInventory::Exists()) {
        TavrikInventory::FinishLoading(inventoryItems);
        SaveGameController::RegisterEdit();
    }
    OnLoadedCollectionBundles();
}

// The result comes from the shared list of failures, so it can also hold items from other loads
// that failed since the list was last taken.
Task<std::vector<PackItem>> TavrikAssetBundles::LoadAssetBundlesForGameElements(std::vector<GameElement> elements) {
    std::vector<PackItem> items;
    std::ranges::transform(elements, std::back_inserter(items), &CreatePackItemFromGameElement);
    co_await LoadAllRequiredAssetBundles(WithEditorDependencies(items));
    co_return CheckForErrorAssets();
}

std::vector<PackItem> TavrikAssetBundles::CheckForErrorAssets() {
    return std::exchange(BundleState::Get().failedAssets, {});
}

std::vector<PackItem> TavrikAssetBundles::CheckLoadedItems(std::vector<PackItem> requiredAssets) {
    std::erase_if(requiredAssets, [](const PackItem& item) {
        const bool isBlueprint = Contains(item.slug, XAssetConstants::BluePrintSlug);
        return IsAssetSlugIgnored(item.slug) || (!isBlueprint && HasLoadedAsset(item.slug));
    });
    for (const PackItem& item : requiredAssets) {
        Logging::LogError(Format("[TavrikAssetBundles] Asset '{0}' : '{1}' not loaded!", item.slug, item.assetName));
    }
    return requiredAssets;
}

std::vector<std::string> TavrikAssetBundles::PreProcessAssetRequestList(std::vector<PackItem>& items) {
    // Ignored slugs go first, so that they are not reported as missing from the manifest.
    std::vector<std::string> removed = RemoveItems(items, &IsAssetSlugIgnored);
    std::ranges::copy(CheckAndFilterMissingAssets(items), std::back_inserter(removed));
    return removed;
}

std::vector<std::string> TavrikAssetBundles::CheckAndFilterMissingAssets(std::vector<PackItem>& items) {
    const auto missing = RemoveItems(items, [](const std::string& slug) { return !IsAssetBundleInManifest(slug); });
    for (const std::string& slug : missing) {
        Logging::LogCrashReportException(Format("[TavrikAssetBundles] Asset bundle '{0}' not in manifest!", slug));
    }
    return missing;
}

// An asset from the list still appears in the result when another one depends on it: for a and b,
// where a needs b, b is given.
std::vector<PackItem> TavrikAssetBundles::GetXAssetDependencies(const std::vector<std::string>& slugs, GuiState state) {
    SlugList dependencies;
    dependencies.AddDependenciesOf(slugs, state);
    return dependencies.ToPackItems();
}

std::vector<PackItem> TavrikAssetBundles::GetXAssetDependencies(const std::vector<PackItem>& items, GuiState state) {
    return GetXAssetDependencies(SlugsOf(items), state);
}

std::vector<PackItem> TavrikAssetBundles::GetRequiredAssetDependencies(const std::string& slug) {
    SlugList required;
    required.AddWithDependencies({slug}, GuiState::Editor);
    return required.ToPackItems();
}

// Pickups are collected apart and follow the worn items; the avatar creator gets none. In other
// states the fist is added even if no weapon is worn, so it can occur twice. Nothing here removes
// duplicates.
std::vector<PackItem> TavrikAssetBundles::GetCustomInfoPackItems(const UserAvatar& avatar, GuiState state) {
    std::vector<PackItem> items, pickups;
    for (const CustomItemInfo& group : avatar.customInfos.Infos) {
        for (const std::string& slug : group.CurrentItemSlugs) {
            if (slug.empty()) {
                continue;
            }
            items.push_back(CreatePackItemFromSlug(slug));
            if (group.Name == TavrikWeaponConstants::Weapons && slug != TavrikWeaponConstants::FistSlug) {
                pickups.push_back(PackItem::WithSlug(XAssetUtil::ToPickupSlug(slug)));
            }
        }
    }
    if (state != GuiState::AvatarCreator) {
        std::ranges::copy(pickups, std::back_inserter(items));
        items.push_back(PackItem::WithSlug(TavrikWeaponConstants::FistSlug));
    }
    return items;
}

std::vector<std::string> TavrikAssetBundles::GetCustomItemSlugs(const SaveGameSceneAsset& asset) {
    // An asset without custom infos gives an empty list.
    return GetCustomItemSlugs(X_Asset::LoadCustomizableCustomInfos(asset).value_or(CustomInfos{}));
}

// Unlike GetCustomInfoPackItems, this gives each slug once. Pickups come after all worn items, and
// the fist gets none.
std::vector<std::string> TavrikAssetBundles::GetCustomItemSlugs(const CustomInfos& infos) {
    SlugList worn, pickups;
    for (const CustomItemInfo& group : infos.Infos) {
        for (const std::string& slug : group.CurrentItemSlugs) {
            if (slug.empty()) {
                continue;
            }
            worn.Add(X_Custom::ConvertOldTeenCustomItemSlugToNew(slug));
            if (group.Name == TavrikWeaponConstants::Weapons && slug != TavrikWeaponConstants::FistSlug) {
                pickups.Add(XAssetUtil::ToPickupSlug(slug));
            }
        }
    }
    worn.Add(pickups.slugs);
    return worn.slugs;
}

PackItem TavrikAssetBundles::CreatePackItemFromSlug(const std::string& slug) {
    return PackItem::WithSlug(XAssetUtil::FilterAssetBundleSlug(slug));
}

PackItem TavrikAssetBundles::CreatePackItem(std::string_view slug, std::string_view assetName, std::string title,
                                            bool isEngineOwned) {
    return {std::move(title), XAssetUtil::FilterAssetBundleSlug(slug), XAssetUtil::FilterAssetName(assetName),
            isEngineOwned};
}

// Takes the slug as it is, without the filter for old names, and derives the asset name from it.
PackItem TavrikAssetBundles::CreatePackItemFromGameElement(const GameElement& element) {
    return {element.title, element.slug, XAssetUtil::SlugToTitleCase(element.slug), element.isEngineOwned};
}

}  // namespace tavrik
