/*
 * Brings assets into the scene and keeps those that are out of use for later. AddAsset takes a
 * registered asset, a pooled one or a new copy of the template, in that order, and hands it to
 * InstantiateNewAsset, which gives it an id, place and GUID, registers it, applies a clone's
 * settings and then tells the game mode. AddToAssetsPool puts an asset away, and the pool's lookup
 * tables may keep stale entries, so AssetsPool alone decides what is pooled.
 */
#include <algorithm>

#include "assets/gameplay/pickups/x_get_picked_up.h"
#include "assets/gameplay/rules/x_win_when_defended.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_equipping.h"
#include "assets/parts/x_asset_transform.h"
#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "catalogue/elements/game_element_cache.h"
#include "core/diagnostics/logging.h"
#include "core/facades/tavrik_game_state.h"
#include "core/facades/tavrik_inventory.h"
#include "core/facades/tavrik_network.h"
#include "core/helpers/core.h"
#include "engagement/analytics/engine_analytics.h"
#include "engine/templates/instantiate.h"
#include "game/play/game_mode.h"
#include "game/play/resources_loader.h"
#include "hosted/analytics_parameters.h"
#include "multiplayer/room/net_instantiate.h"
#include "multiplayer/sync/x_asset_networking.h"
#include "multiplayer/sync/x_sync_transform.h"
#include "savegames/records/save_game_asset.h"

namespace tavrik {
namespace {

constexpr float FarthestCoordinate = 99999;
constexpr int UsualPremiumPrice = 40;

// Keeps each axis finite and in range: (200000, NaN, -5) becomes (99999, 0, -5). NaN needs its own
// test, since comparisons with it are false and a clamp can let it through.
Vector3 WithinWorld(Vector3 position) {
    for (int axis = 0; axis < 3; ++axis) {
        position[axis] =
            std::isnan(position[axis]) ? 0 : Clamp(position[axis], -FarthestCoordinate, FarthestCoordinate);
    }
    return position;
}

// Null also when there is no cache yet, so callers must test the result.
const GameElement* CatalogueEntry(const std::string& slug) {
    return GameElementCache::Instance() ? GameElementCache::Instance()->GetCachedGameElement(slug) : nullptr;
}

Ref<X_Asset> CreateFromTemplate(const std::string& slug, Vector3 position) {
    // The template must have been loaded beforehand; nothing is loaded here. A missing one is
    // reported and gives null, which InstantiateNewAsset reports again and then drops.
    const auto original = TavrikAssetBundles::GetLoadedItemBySlug(slug).As<X_Asset>();
    if (!original) {
        Logging::LogCrashReportException("The asset you are trying to add is not loaded, slug: " + slug);
        return nullptr;
    }
    const Ref<X_Asset> asset = Instantiate(original, {.parent = X_Assets::Transform(), .position = position});
    // This is the starting price of 40. When the asset becomes a clone, the source's own price, if
    // it has one, replaces it.
    if (const GameElement* element = CatalogueEntry(asset->slug); element && element->isPremium && asset->GetPickedUp) {
        asset->GetPickedUp->PremiumExchangeProperties = std::make_shared<PremiumExchangeProperties>(UsualPremiumPrice);
    }
    return asset;
}

// Also runs for reused assets, so the test for an existing highlight prevents a second one.
void HighlightIfPremium(X_Asset& asset) {
    const GameElement* element = CatalogueEntry(asset.slug);
    if (!element) {
        Logging::Log(Format("The game element data was null for the asset: {0}", asset.slug), LogLevel::Warning);
    } else if (element->isPremium && asset.GetPickedUp && !asset.GetPickedUp->PremiumAssetHighlight) {
        asset.GetPickedUp->PremiumAssetHighlight =
            Instantiate(ResourcesLoader::Resources().PremiumItemHighlightTemplate,
                        {.parent = asset.transform, .position = asset.transform->Position(), .rotation = Quaternion{}});
    }
}

void PlaceNewAsset(X_Asset& asset, Vector3 position, bool isAvatar) {
    // A pooled asset still hangs below the pool's transform and has to come back under the
    // registry's.
    asset.transform->SetParent(X_Assets::Transform());
    if (asset.Transform) {
        asset.Transform->InitialPosition = position;
    }
    if (!isAvatar && asset.Networking && asset.Networking->Transform && TavrikNetwork::IsMasterClient()) {
        asset.Networking->Transform->Teleport(position, asset.transform->Rotation());
    }
    asset.transform->SetPosition(position);
}

}  // namespace

Ref<X_Asset> X_Assets::AddAsset(X_Asset* asset, Vector3 position, const std::string& slug, bool isAvatar, int assetId,
                                int cloneFromID, GraphGuid guid) {
    // A null source is only reported. The element is still made from its slug, but gets no custom
    // values or clone settings, as both need a source.
    if (!asset) {
        Logging::LogCrashReport("The asset you are trying to add is null, slug: " + slug);
    }
    // An explicit id means that the caller wants a particular asset, so it doesn't count as added
    // in the game, even while one is running.
    const bool inGame = TavrikGameState::IsRunning() && assetId == NoId;
    int id = assetId == NoId ? Core::CreateUniqueInt() : assetId;
    position = WithinWorld(position);

    // Any pooled asset of the slug will do only when the master adds one in a running game without
    // naming an id. Otherwise the pooled asset's id must match exactly.
    const bool reusesAnyOfSlug = inGame && !isAvatar && TavrikNetwork::IsMasterClient();
    const Ref<X_Asset> pooled = reusesAnyOfSlug ? GetPooledAsset(slug) : GetPooledAsset(id);
    if (reusesAnyOfSlug && pooled && pooled->Equipping && pooled->Equipping->IsEquipped) {
        Logging::LogError(Format("ERROR: Tried to add an equipped asset to the game! {0}, id = {1}, cloneFromID = {2}",
                                 slug, id, cloneFromID));
        // Removed from the pool so that the next request for this slug doesn't meet it again. The
        // caller gets null and no substitute.
        AssetsPool.erase(pooled.InstanceId());
        return nullptr;
    }

    Ref<X_Asset> newAsset = GetAssetById(assetId);
    if (!newAsset && pooled) {
        newAsset = pooled;
        // The reused asset keeps its old id, and the unique one made above is discarded. The id
        // passed on from here must be this one.
        id = pooled->id;
        AssetsPool.erase(pooled.InstanceId());
        // A pickup that has been used up stays inactive.
        pooled->sceneObject->SetActive(!pooled->GetPickedUp || !pooled->GetPickedUp->IsItemUsed());
    }
    newAsset = newAsset ? newAsset : CreateFromTemplate(slug, position);
    InstantiateNewAsset(asset, position, id, guid, cloneFromID, newAsset, isAvatar, inGame);
    return newAsset;
}

// Passing the source's id as cloneFromID is what makes InstantiateNewAsset copy the settings.
Ref<X_Asset> X_Assets::CloneAsset(X_Asset* source, Vector3 position, const std::string& slug, int id) {
    return source ? AddAsset(source, position, slug, false, id, source->id) : nullptr;
}

// The child is already in the scene, so it keeps its id and position. With the last flag false it
// isn't announced through NetInstantiate, and the empty GUID makes it receive a new one.
void X_Assets::InstantiateCompositeChildrenAsset(X_Asset* child) {
    InstantiateNewAsset(nullptr, child->transform->Position(), child->id, {}, NoId, child, false, false);
}

void X_Assets::InstantiateNewAsset(X_Asset* asset, Vector3 position, int id, GraphGuid guid, int cloneFromId,
                                   X_Asset* newAsset, bool isAvatar, bool isInstantiatedIngame) {
    if (!newAsset) {
        Logging::LogCrashReportException("When trying to instantiate a new asset the new asset was null " +
                                         (asset ? asset->Name : ""));
        return;
    }
    if (TavrikNetwork::IsMasterClient() && !isAvatar && isInstantiatedIngame) {
        NetInstantiate::AddAsset(newAsset->slug, position, id, cloneFromId);
    }
    if (!instance) {
        Logging::LogError("We seem to be calling Instantiate new asset to early. The instance of X_Assets is null");
        return;
    }
    newAsset->SetId(id);
    PlaceNewAsset(*newAsset, position, isAvatar);
    HighlightIfPremium(*newAsset);
    // The new asset gets a save record of its own, so the two don't share one. An asset that is
    // its own source keeps the record it has.
    if (asset && asset != newAsset && asset->SavegameAsset && !asset->SavegameAsset->customValues.empty()) {
        newAsset->SavegameAsset = std::make_shared<SaveGameSceneAsset>();
        newAsset->SavegameAsset->customValues = asset->SavegameAsset->customValues;
    }
    newAsset->GUID = guid.IsEmpty() ? GraphGuid::New() : guid;
    // Must follow SetId and the GUID, because the asset is filed under both.
    AddToAssets(newAsset);
    // A reused asset may still carry the origin of an earlier life. SetupClonedAsset sets it again
    // for a clone.
    newAsset->ClonedFromId.reset();
    if (cloneFromId != NoId && asset) {
        SetupClonedAsset(*newAsset, *asset);
    }
    OnCreateAsset(asset);
    EngineAnalytics::LogEvent("AddAsset", {{"addedAssetName", newAsset->sceneObject->name}});
    TavrikInventory::ClearSelection();

    if (TavrikNetwork::IsMasterClient() && !newAsset->Networking &&
        X_Asset_Networking::AssetNeedsNetworking(newAsset)) {
        TavrikNetwork::InstantiateNetworkObject(newAsset, id, position, cloneFromId, isAvatar);
    }
    // Comes after the clone's settings are in place: the asset is first reset and then told the
    // current substate, whose change it may have missed.
    newAsset->OnRestoreSnapshot();
    newAsset->OnSubstateChange(TavrikGameState::SubState());
    // Only ever adds the mark, so an asset that was spawned earlier keeps it.
    newAsset->IsSpawned |= isInstantiatedIngame;
    if (const auto mode = TavrikGameState::CurrentGameMode()) {
        mode->OnAssetInstantiated(newAsset);
    } else {
        Logging::LogError("The game CurrentGameMode was null when trying to instantiate a new asset: " +
                          newAsset->slug);
    }
}

void X_Assets::AddToAssets(X_Asset* asset) {
    Assets.TryAdd(asset->InstanceId(), asset);
    // Also for one that is registered: its id and GUID may be new.
    Assets.Associate(asset->id, asset->InstanceId());
    assetsBySlug[asset->slug].emplace(asset->InstanceId(), asset);
    if (asset->WinWhenDefended && asset->WinWhenDefended->IsEnabled()) {
        AddToDefendableAssetsList(asset->WinWhenDefended);
    }
    // The first registered holder of a GUID keeps it. A later asset takes over only if the entry
    // is null or its asset is no longer registered.
    if (asset->GUID.IsEmpty()) {
        Logging::LogError("A default id was trying to be added to the asset map!!");
    } else if (Ref<X_Asset>& entry = GuidToAssetMap[asset->GUID];
               !entry || !Assets.ContainsPrimaryKey(entry.InstanceId())) {
        entry = asset;
    }
}

// A bare copy: it gets no id, registration or network announcement here.
Ref<X_Asset> X_Assets::AddAssetRaw(X_Asset* original, Vector3 position) {
    return Instantiate(Ref(original), {.position = position});
}

// Entries stay in pooledById after their asset has left the pool or changed its id, hence both
// tests.
Ref<X_Asset> X_Assets::GetPooledAsset(int id) {
    const Ref<X_Asset> asset = pooledById.contains(id) ? pooledById[id] : nullptr;
    return asset && asset->id == id && AssetsPool.contains(asset.InstanceId()) ? asset : nullptr;
}

// Drops stale entries from the front until one is still pooled. The asset found isn't removed;
// AddAsset does that by erasing it from AssetsPool, which makes this entry stale in turn.
Ref<X_Asset> X_Assets::GetPooledAsset(const std::string& slug) {
    InstanceMap<X_Asset>& assets = pooledBySlug[slug];
    while (!assets.empty() && !(assets.begin()->second && AssetsPool.contains(assets.begin()->first))) {
        assets.erase(assets.begin());
    }
    return assets.empty() ? nullptr : assets.begin()->second;
}

void X_Assets::AddToAssetsPool(X_Asset* asset) {
    // A second call for a pooled asset does nothing, so it isn't recycled twice.
    if (AssetsPool.contains(asset->InstanceId())) {
        return;
    }
    asset->Recycle();
    // Assets that fail this test are recycled but remain active and where they are.
    if (asset->IsNotCompositeAssets()) {
        asset->sceneObject->SetActive(false);
        AssetsPool.emplace(asset->InstanceId(), asset);
        pooledById[asset->id] = asset;
        pooledBySlug[asset->slug].emplace(asset->InstanceId(), asset);
        asset->transform->SetParent(instance->assetsPoolTransform);
    }
}

void X_Assets::ClearAssetsPool() {
    // The pool is emptied before the first object is destroyed, so the loop runs over its own map
    // and lookups made meanwhile find nothing pooled.
    for (const auto& [instanceId, asset] : std::exchange(AssetsPool, {})) {
        Destroy(asset ? asset->sceneObject : nullptr);
    }
    pooledById.clear();
    pooledBySlug.clear();
}

}  // namespace tavrik
