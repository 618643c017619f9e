/*
 * Switches assets on and off by their distance from the players while a game runs. Update starts a
 * pass when the interval has gone by, and each pass sends the next slice of a snapshot of the
 * assets through CheckAssetEnabled. At the snapshot's end Refresh empties it, and the following
 * pass takes a new one. CheckAssetEnabled joins the range with the equipped, pooled and used-up
 * states and records the outcome in IsCulled. A change of substate restarts the sweep, and
 * entering the editor first brings culled assets back.
 */
#include "world/assets_culling.h"

#include <algorithm>

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/pickups/x_get_picked_up.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_anatomy.h"
#include "assets/parts/x_asset_equipping.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "controls/cameras/cameras.h"
#include "core/facades/tavrik_game_state.h"
#include "core/facades/tavrik_network.h"
#include "engine/render/camera.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "multiplayer/room/net_players.h"

namespace tavrik {
namespace {

bool IsEquippedAsset(const X_Asset& asset) {
    return asset.Equipping && asset.Equipping->IsEquipped;
}

bool IsUsedUp(const X_Asset& asset) {
    return asset.GetPickedUp && !asset.GetPickedUp->IsPicked && asset.GetPickedUp->IsItemUsed();
}

}  // namespace

TAVRIK_REGISTER(AssetsCulling);

void AssetsCulling::Describe(Fields<AssetsCulling>& fields) {
    fields.Add("desiredFrameCount", &AssetsCulling::desiredFrameCount);
    fields.Add("updateInterval", &AssetsCulling::updateInterval);
}

void AssetsCulling::Update() {
    // The interval counts from the last pass, so a long frame is followed by one pass and not by
    // several to catch up. With frames of 0.016 seconds and an interval of 0.03, every second
    // frame has a pass.
    if (Clock::Now() >= lastCullingUpdate + updateInterval) {
        lastCullingUpdate = Clock::Now();
        UpdateCulling();
    }
}

void AssetsCulling::UpdateCulling() {
    if (!TavrikGameState::IsRunning()) {
        return;
    }
    if (sweep.empty()) {
        sweep = X_Assets::Assets.Values();
        // Taken together with the snapshot: as long as the count is unchanged, the loop below can
        // skip the lookup.
        sweepRemovals = X_Assets::Assets.Removals();
    }
    // With 8,000 assets and 40 passes the share is 200 and a pass takes 201, so the sweep ends in
    // its 40th pass. The extra one makes up for the division's remainder. With 10 assets the share
    // is 0, raised to 1, and a pass takes two. A desiredFrameCount of 0 or less also gives two,
    // without dividing by it.
    const std::size_t share = desiredFrameCount > 0 ? sweep.size() / desiredFrameCount : 0;
    const std::size_t end = currentAssetIndex + std::max<std::size_t>(share, 1) + 1;
    while (currentAssetIndex < std::min(end, sweep.size())) {
        const Ref<X_Asset> asset = sweep[currentAssetIndex++];
        // While nothing has left the assets since the sweep began, each of the sweep's is still one of them: the search
        // for each, node after node through the heap, took over half of the sweep's samples in a profile of a game of
        // 8,000.
        if (X_Assets::Assets.Removals() == sweepRemovals || X_Assets::Assets.ContainsPrimaryKey(asset.InstanceId())) {
            CheckAssetEnabled(asset);
        }
    }
    if (currentAssetIndex >= sweep.size()) {
        Refresh();
    }
}

void AssetsCulling::Refresh() {
    sweep.clear();
    currentAssetIndex = 0;
    // Read here and not for each asset, so the passes of one sweep all measure by the same rule.
    isMultiplayer = !TavrikNetwork::OfflineMode();
}

void AssetsCulling::OnSubstateChange() {
    if (TavrikGameState::SubState() == GuiSubstate::EditorActive) {
        EnableAllAssets();
    }
    // Zero puts the last pass far back, so the next Update need not wait out the interval.
    lastCullingUpdate = 0;
    Refresh();
}

// Checks everything in one call, without moving the sweep's position or asking whether the game
// runs.
void AssetsCulling::CheckAllAssets() {
    for (const Ref<X_Asset>& asset : X_Assets::Assets.Values()) {
        CheckAssetEnabled(asset);
    }
}

void AssetsCulling::CheckAssetEnabled(X_Asset* asset) {
    if (!asset) {
        return;
    }
    const bool isInRange =
        isMultiplayer ? CheckInRangeOfAnyPlayer(*asset) : CheckInRangeOfPlayer(X_Assets::CurrentPlayerAsset, *asset);
    // An active asset is not in the pool, which spares most of them the search.
    const bool isShown = isInRange && !IsEquippedAsset(*asset) && !asset->IsNeverActive &&
                         (asset->sceneObject->IsActiveSelf() || !X_Assets::GetPooledAsset(asset->id));
    // IsCulled and the active state can differ: an always active asset out of range is marked
    // culled but stays on, and a used-up one in range is not marked but goes off.
    asset->IsCulled = !isShown;
    asset->sceneObject->SetActive(!IsUsedUp(*asset) && (isShown || asset->IsAlwaysActive()));
}

// Looks only at the range and the two activity flags; IsCulled, equipping and the pool play no
// part.
void AssetsCulling::CheckAssetEnabledForOnePlayer(X_Asset& asset, X_Asset* player) {
    asset.sceneObject->SetActive(!asset.IsNeverActive &&
                                 (asset.IsAlwaysActive() || CheckInRangeOfPlayer(player, asset)));
}

bool AssetsCulling::CheckInRangeOfPlayer(X_Asset* player, X_Asset& other) {
    // What stands still comes first, so that nothing falls through a floor that is not yet there.
    constexpr float MovableMargin = 5;
    constexpr float FixedMargin = 20;
    const Ref<Camera> camera = Cameras::ActiveCamera;
    // What cannot be measured counts as in range, so a missing player, anatomy or camera does not
    // make assets vanish.
    if (!player || !other.Anatomy || !camera) {
        return true;
    }
    const float margin = other.Rigid && other.Rigid->IsMovable() ? MovableMargin : FixedMargin;
    // Height is ignored. With a width of 4 and a far distance of 100, a fixed asset is in range
    // below 124 and a movable one below 109.
    return Distance(player->transform->Position().XZ(), other.transform->Position().XZ()) <
           other.Anatomy->GetCachedMaxWidthBounds() + margin + camera->farDistance;
}

bool AssetsCulling::CheckInRangeOfAnyPlayer(X_Asset& asset) {
    constexpr std::size_t MostPlayersTested = 20;
    const auto& players = NetPlayers::PlayerInfos;
    // From 21 players on, every asset counts as in range and no distances are measured. With no
    // players at all, none does.
    return players.size() > MostPlayersTested ||
           std::ranges::any_of(players, [&](const auto& player) { return CheckInRangeOfPlayer(player.Asset, asset); });
}

void AssetsCulling::EnableAllAssets() {
    for (X_Asset* asset : X_Assets::Assets.Values()) {
        // An asset that can be equipped is switched on even without the culled mark; one that is
        // equipped now is left as it is.
        if (asset && (asset->Equipping || asset->IsCulled) && !IsEquippedAsset(*asset)) {
            asset->IsCulled = false;
            asset->sceneObject->SetActive(true);
        }
    }
}

}  // namespace tavrik
