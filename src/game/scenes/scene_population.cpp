/*
 * Builds the scene in two stages: what is near the player or needed early is made inside
 * SetupAssets, the rest a few per frame from AssetsToInstantiateAsync. Both stages use
 * AddOrKeepRecord, which sets failed records aside, and LoadPlaySaveGameForAsset, which takes an
 * asset's progress out of progressOfFarAssets. SetupAssets depends on its order: style, near
 * assets, their progress, spawned assets, equipment, player, and then the far queue.
 * FinishAsyncInstantiation closes the second stage with the steps that need the queue to be empty.
 */
#include <algorithm>
#include <set>
#include <unordered_set>

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/items/x_inventory.h"
#include "assets/model/x_assets.h"
#include "assets/model/x_composites.h"
#include "assets/parts/x_asset_transform.h"
#include "assets/parts/x_equipment_holder.h"
#include "behaviours/graphs/graph_behaviour_utils.h"
#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "catalogue/localization/main_localization_service.h"
#include "core/diagnostics/logging.h"
#include "core/facades/tavrik_inventory.h"
#include "core/helpers/x_asset_util.h"
#include "engine/io/text.h"
#include "engine/object/failure.h"
#include "engine/object/scope_exit.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/loadouts/load_out_manager_player.h"
#include "game/play/game_manager.h"
#include "game/play/play_savegame_controller.h"
#include "game/play/scene.h"
#include "game/scenes/scene_controller.h"
#include "game/scenes/scene_snapshot.h"
#include "hosted/rooms/room_client.h"
#include "savegames/records/play_savegame.h"
#include "savegames/records/save_game.h"
#include "savegames/save_game_controller.h"
#include "ui/framework/loading/loading_screen.h"
#include "world/ground/ground.h"
#include "world/ground/ground_height.h"
#include "world/style/x_style.h"

namespace tavrik {
namespace {

constexpr float AtOnceDistance = 27.5f;
constexpr int FarAssetsPerFrame = 2;

void SortByDistance(std::deque<SceneController::Record>& records, Vector3 from) {
    std::ranges::stable_sort(records, {}, [&](const auto& record) { return Distance(record->position, from); });
}

/// Equipment is put on once, after the near assets are made, so neither it nor its holder may come later.
std::unordered_set<int> IdsInStacks(const SaveGame& saveGame) {
    std::unordered_set<int> ids;
    for (const SaveGameSceneAsset& record : saveGame.assetsInScene) {
        for (const SaveGameEquipmentHolder& holder : record.savedEquipmentHolders) {
            // An empty holder does not count. A record 7 whose holder lists 12 and 15 adds 7, 12
            // and 15.
            if (!holder.savedStackedItems.empty()) {
                ids.insert(record.id);
                ids.insert(holder.savedStackedItems.begin(), holder.savedStackedItems.end());
            }
        }
    }
    return ids;
}

/// Queues the far ones, and gives the others.
std::vector<SceneController::Record> SplitRecords(const std::shared_ptr<SaveGame>& saveGame) {
    auto& records = saveGame->assetsInScene;
    const auto player = std::ranges::find(records, saveGame->currentPlayerAsset, &SaveGameSceneAsset::id);
    const std::unordered_set<int> stacked = IdsInStacks(*saveGame);
    std::set<std::string_view> slugs;
    std::vector<SceneController::Record> atOnce;
    SceneController::AssetsToInstantiateAsync.clear();
    for (SaveGameSceneAsset& record : records) {
        const bool isFirstOfItsKind = slugs.insert(record.slug).second;
        // Without a player record there is no distance to go by, so nothing is queued. Playable
        // assets are made at once because SetupPlayer looks the player up by id soon afterwards,
        // and the progress may name another than currentPlayerAsset. Of three plain far records
        // with one slug, the first is made now and the other two wait.
        if (player == records.end() || isFirstOfItsKind || record.isPlayable || stacked.contains(record.id) ||
            !record.savedCompositeChildren.empty() || Distance(record.position, player->position) < AtOnceDistance) {
            // The pointer shares ownership of the whole savegame but points at one element of its
            // vector. Queued records therefore keep the savegame alive, yet adding to or erasing
            // from assetsInScene while they exist could leave them dangling.
            atOnce.emplace_back(saveGame, &record);
        } else {
            SceneController::AssetsToInstantiateAsync.emplace_back(saveGame, &record);
        }
    }
    if (player != records.end()) {
        SortByDistance(SceneController::AssetsToInstantiateAsync, player->position);
    }
    return atOnce;
}

/// One record that cannot be made into an asset costs neither the others nor itself.
Ref<X_Asset> AddOrKeepRecord(const SceneController::Record& record, bool asyncLoading) {
    Ref<X_Asset> asset;
    try {
        asset = SceneController::AddSceneAsset(*record, asyncLoading);
    } catch (const std::exception& error) {
        Logging::LogCrashReportException(Format("Could not restore {0}: {1}", record->slug, error.what()));
    }
    // AddSceneAsset returns nothing for a style even when all is well, so slugs containing that
    // word are not listed as missing.
    if (!asset && record->slug.find("style") == std::string::npos) {
        SceneController::AssetsNotLoaded.push_back(record);
    }
    return asset;
}

void SetupStyle(SaveGame& saveGame) {
    if (saveGame.currentStyleAsset.empty()) {
        const auto style = std::ranges::find_if(
            saveGame.assetsInScene, [](const auto& record) { return record.slug.find("style") != std::string::npos; });
        saveGame.currentStyleAsset = style != saveGame.assetsInScene.end() ? style->slug : "";
    }
    Logging::Log("[STYLE] Set current style " + saveGame.currentStyleAsset, LogLevel::Debug);
    X_Assets::SetStyle(XAssetUtil::FilterAssetBundleSlug(saveGame.currentStyleAsset));
}

void InitializeNewAsset(const Ref<X_Asset>& asset, const PlaySavegameAsset& record) {
    if (!asset) {
        return;
    }
    asset->IsSpawned = true;
    asset->IsSaved = false;
    asset->transform->SetRotation(record.Rot);
    asset->transform->SetLocalScale(record.Scale);
    if (record.LoadBool("IsItemUsed").value_or(false)) {
        asset->sceneObject->SetActive(false);
        X_Assets::RemoveAsset(asset, false);
    }
    asset->OnPlayLoad(record);
}

void SpawnFromTemplate(X_Asset* assetTemplate, const PlaySavegameAsset& record) {
    InitializeNewAsset(X_Assets::AddAsset(assetTemplate, record.Pos, assetTemplate->slug, false, record.Id), record);
}

void SpawnSavedAssets(const PlaySavegame& progress) {
    LoadingScreen::SetLoadingText(Localize(SceneController::LoadingSaveGameLoadingKey));
    for (const PlaySavegameAsset& record : progress.SavegameAssets) {
        if (!record.HasValue("IsSpawned") || record.HasValue("IsDead") || record.HasValue("IsPicked")) {
            continue;
        }
        Guarded(SceneController::instance.Get(), "restoring a spawned asset", [&] {
            const auto sourceId = record.LoadInt("ClonedFromId");
            const Ref<X_Item> loaded = TavrikAssetBundles::GetLoadedItemBySlug(record.Slug);
            if (const Ref<X_Asset> source = sourceId ? X_Assets::GetAssetById(*sourceId) : nullptr) {
                InitializeNewAsset(X_Assets::CloneAsset(source, record.Pos, record.Slug, record.Id), record);
            } else if (loaded && loaded->As<X_Asset>()) {
                SpawnFromTemplate(loaded->As<X_Asset>(), record);
            } else {
                // The template may arrive after this loop has ended, so the callback holds its own
                // copy of the record and not the loop's reference.
                SceneController::LoadAssetDynamically(
                    record.Slug, {SceneController::instance,
                                  [record](X_Asset* assetTemplate) { SpawnFromTemplate(assetTemplate, record); }});
            }
        });
    }
}

void SetupPlayer(const SaveGame& saveGame, const PlaySavegame* progress, bool isBuildMode) {
    // Zero means that none is named: progress 0 and savegame 12 give 12, progress 9 gives 9, and 0
    // in both leaves the scene without a player.
    const int id =
        progress && progress->CurrentPlayerAsset != 0 ? progress->CurrentPlayerAsset : saveGame.currentPlayerAsset;
    if (id == 0) {
        return;
    }
    Ref<X_FactionAsset> player = X_Assets::GetFactionAssetById(id);
    if (!player) {
        Logging::LogCrashReportException(
            Format("We are setting a default character because we couldn't find our playsave id. {0}", id));
        player = X_Assets::GetFactionAssetById(saveGame.currentPlayerAsset);
    }
    if (!player) {
        // A draft must open even so, or its creator could never mend it.
        if (!isBuildMode) {
            throw IoError(saveGame.id, "We are going back to the main menu due to a broken player save game");
        }
        return;
    }
    X_Assets::SetPlayable(player, true);
    X_Assets::SetPlayerAsset(player);
    // Has to follow SetPlayerAsset, because it returns early for an asset that is not the current
    // player.
    SceneController::RestorePlayerPurchasedAssets(player);
}

void FillInventoryBar(const SaveGame& saveGame) {
    std::vector<PackItem> items;
    for (const SaveGameInventoryItem& item : saveGame.inventoryAssets) {
        items.push_back(TavrikAssetBundles::CreatePackItem(item.slug, item.assetName, item.title, item.isEngineOwned));
    }
    TavrikInventory::Setup(items);
}

}  // namespace

void SceneController::SetupAssets(const std::shared_ptr<SaveGame>& saveGame, bool loadBuildMode) {
    RoomClient::SetMessageQueueRunning(false);
    // Runs on every way out, including the exception from SetupPlayer, so the message queue does
    // not stay paused.
    const ScopeExit resume([] { RoomClient::SetMessageQueueRunning(true); });
    SetupStyle(*saveGame);

    AssetsNotLoaded.clear();
    std::vector<Ref<X_Asset>> created;
    for (const Record& record : SplitRecords(saveGame)) {
        created.push_back(AddOrKeepRecord(record, false));
    }

    const std::shared_ptr<PlaySavegame> progress = PlaySavegameController::CurrentPlaySavegame;
    progressOfFarAssets.clear();
    // Online the map stays empty, so neither near nor far assets take progress from it; spawned
    // assets are restored in both modes.
    if (progress && RoomClient::OfflineMode()) {
        for (PlaySavegameAsset& record : progress->SavegameAssets) {
            // The first record of an id wins. Each pointer shares ownership of the whole progress,
            // since far assets ask for theirs after this function has returned.
            progressOfFarAssets.try_emplace(record.Id, progress, &record);
        }
        std::ranges::for_each(created, LoadPlaySaveGameForAsset);
    }
    if (progress) {
        SpawnSavedAssets(*progress);
    }

    if (loadBuildMode) {
        FillInventoryBar(*saveGame);
    }
    // IdsInStacks has kept filled holders and their items out of the far queue, so none of them is
    // still waiting there.
    SetupStackedSceneAssets();
    SetupPlayer(*saveGame, progress.get(), loadBuildMode);
    if (const Ref<LoadOutManagerPlayer> loadOuts = Scene::LoadOutManagerPlayer()) {
        loadOuts->LoadSaveData(progress.get());
    }
    // Started even with an empty queue, because the routine's last step restores parents and sets
    // up graph variables.
    StartFarAssets();
    RestoredScene({saveGame});
    if (loadBuildMode) {
        SceneSnapshot::CreateSnapshot(true);
    } else {
        SaveGameController::AddSnapshotFromSavegame(saveGame, Ground::Height->CreateCopyOfHeightmap());
    }
}

void SceneController::LoadPlaySaveGameForAsset(const Ref<X_Asset>& asset) {
    if (!asset) {
        return;
    }
    // Extracting removes the record, so progress is applied at most once; it is used up even where
    // IsPlaySaved is false.
    if (const auto record = progressOfFarAssets.extract(asset->id); record && asset->IsPlaySaved()) {
        Guarded(asset.Get(), "loading its progress", [&] { asset->OnPlayLoad(*record.mapped()); });
    }
    // Tested again because OnPlayLoad may have destroyed the asset. Parts are looked up by their
    // own ids, hence the recursion.
    if (asset && asset->Composites) {
        for (const Ref<X_Composites>& part : asset->Composites->Composites) {
            LoadPlaySaveGameForAsset(part->GetComponent<X_Asset>());
        }
    }
}

void SceneController::SetupStackedSceneAssets() {
    for (const auto& [instanceId, asset] : InstanceMap<X_Asset>(X_Assets::EquipmentHolderAssets)) {
        if (asset) {
            X_EquipmentHolder::RestoreStacks(*asset);
        }
    }
}

void SceneController::RestorePlayerPurchasedAssets(X_Asset* player) {
    if (!RoomClient::OfflineMode() || !player || !player->IsCurrentPlayerAsset() || !player->Inventory) {
        return;
    }
    X_Inventory& inventory = *player->Inventory;
    for (const ItemSyncData& item : PlaySavegameController::LoadPurchasedItemDataList()) {
        // An id already in the inventory is skipped, so a repeated call does not add the item
        // twice. An id that is not a number is passed on as 0.
        if (std::ranges::count(inventory.ItemDataList(), item.id, &ItemData::id) == 0) {
            inventory.AddItemFromList(ParseInt(item.id).value_or(0), item.slug, item.loadOutId, false, item.isUsable);
        }
    }
}

void SceneController::StartFarAssets() {
    // Two routines would otherwise draw from the same queue. `instance` must be set, as the new
    // routine is a member of it.
    asyncInstantiationRoutine.Stop();
    asyncInstantiationRoutine = instance->SetupFarAssetsAsync();
}

void SceneController::AddNextFarAsset() {
    // The queue must not be empty. The record is taken off before its asset is made, so code that
    // runs meanwhile and reaches the queue cannot make it a second time.
    const Record record = AssetsToInstantiateAsync.front();
    AssetsToInstantiateAsync.pop_front();
    LoadPlaySaveGameForAsset(AddOrKeepRecord(record, true));
}

Task<> SceneController::SetupFarAssetsAsync() {
    IsAsyncInstantiationRunning = !AssetsToInstantiateAsync.empty();
    while (!AssetsToInstantiateAsync.empty()) {
        // Five queued assets take three frames: two, two and one. The queue can be sorted anew or
        // emptied during this wait, so the inner loop tests it again.
        co_await EndOfFrame();
        for (int i = 0; i < FarAssetsPerFrame && !AssetsToInstantiateAsync.empty(); ++i) {
            AddNextFarAsset();
        }
    }
    FinishAsyncInstantiation();
}

void SceneController::FinishAsyncInstantiation() {
    while (!AssetsToInstantiateAsync.empty()) {
        AddNextFarAsset();
    }
    IsAsyncInstantiationRunning = false;
    progressOfFarAssets.clear();
    // Left to the end, since a parent may itself have been a far asset. This can run twice, when
    // someone finishes the queue while the routine is waiting; RestoreParents then skips assets
    // already in place.
    RestoreParents();
    GraphBehaviourUtils::SetUpAllGraphVariables();
}

void SceneController::RefreshAsyncInstantiation(X_Asset* newPlayer) {
    if (newPlayer) {
        SortByDistance(AssetsToInstantiateAsync, newPlayer->transform->Position());
    }
}

void SceneController::RestoreParents() {
    if (!X_Assets::instance) {
        Logging::LogError("The X_Assets instance is null, this means things could not be re-parented properly..");
        return;
    }
    for (const Ref<X_Asset>& asset : X_Assets::Assets.Values()) {
        if (!asset || !asset->Transform) {
            continue;
        }
        Transform* parent = X_Assets::Transform();
        if (!asset->Transform->ParentGuid.IsEmpty()) {
            const auto found = X_Assets::GuidToAssetMap.find(asset->Transform->ParentGuid);
            // A parent that is named but not found gives null, which leaves the asset where it is;
            // only an empty ParentGuid sends it to the transform of X_Assets.
            parent = found != X_Assets::GuidToAssetMap.end() && found->second ? found->second->transform : nullptr;
        }
        Transform& own = *asset->transform;
        // The last test prevents a cycle, where an asset would hang below its own child. Skipping
        // one that is already in place also keeps its scale from being corrected twice.
        if (parent && own.Parent() != parent && !parent->IsChildOf(&own)) {
            // Its local scale is the saved one, which its present parent's has been distorting.
            const Vector3 distortion = own.Parent() ? own.Parent()->LocalScale() : Vector3::One;
            // The old parent's scale has to be read before this call, which changes Parent(). A
            // scale of (2, 1, 4) there multiplies the local scale by (0.5, 1, 0.25).
            own.SetParent(parent);
            own.SetLocalScale(own.LocalScale() * Vector3{1 / distortion.x, 1 / distortion.y, 1 / distortion.z});
        }
        asset->ForceIsChild();
    }
}

}  // namespace tavrik
