/*
 * Keeps the lists of assets by role, decides which asset is the player, and passes scene-wide
 * changes on to the assets. The lists are static maps keyed by instance id, filled and emptied by
 * pairs of add and remove methods. SetPlayerAsset installs a player together with its faction and
 * shadow, and taking the player off the playable list can pass the role to another asset.
 * Initialization has to run first, because the shadow and the culling are found there; OnDestroy
 * resets the shared state for the next scene.
 */
#include "assets/model/x_assets.h"

#include "assets/gameplay/characters/x_controls.h"
#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/x_faction.h"
#include "assets/gameplay/props/x_water.h"
#include "assets/gameplay/rules/x_win_when_defended.h"
#include "assets/parts/x_asset_anatomy.h"
#include "assets/parts/x_asset_equipping.h"
#include "assets/parts/x_asset_select_and_drag.h"
#include "assets/parts/x_equipment_holder.h"
#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "core/diagnostics/logging.h"
#include "core/facades/tavrik_game_state.h"
#include "core/facades/tavrik_selection.h"
#include "engine/object/failure.h"
#include "engine/render/material.h"
#include "engine/templates/fields.h"
#include "game/play/game_manager.h"
#include "game/scenes/async_scene_loader.h"
#include "game/scenes/scene_controller.h"
#include "hosted/rooms/room_client.h"
#include "multiplayer/room/net_players.h"
#include "multiplayer/sync/x_asset_networking.h"
#include "multiplayer/sync/x_sync_ownership.h"
#include "world/assets_culling.h"
#include "world/effects/drop_shadow.h"
#include "world/style/x_style.h"

namespace tavrik {
namespace {

// Adding the same member twice leaves one entry, because the instance id is the key. Null is
// ignored.
template <class T>
void AddTo(InstanceMap<T>& list, T* member) {
    if (member) {
        list.emplace(member->InstanceId(), member);
    }
}

/// Gives whether it was listed.
template <class T>
bool RemoveFrom(InstanceMap<T>& list, T* member) {
    return member && list.erase(member->InstanceId()) > 0;
}

void HandOverToFirstPlayable() {
    // Loops over a copy, so the calls in the body may change the real list. "First" is the order
    // of the map, and when no entry is alive the player stays as it was.
    for (const auto& [instanceId, asset] : InstanceMap<X_FactionAsset>(X_Assets::PlayableAssets)) {
        if (!asset) {
            continue;
        }
        if (asset->Networking && asset->Networking->Ownership) {
            asset->Networking->Ownership->TransferOwnership(RoomClient::LocalPlayer(), false);
        } else if (X_Assets::HasMultiplePlayableAssets()) {
            // This is a report and not a stop: the hand-over goes on below. A lone playable asset
            // without ownership passes silently, since more than one is what counts as multiplayer
            // here.
            Logging::LogCrashReportException(
                Format("There is a playable asset '{0}' in a multiplayer game that has no ownership. GameSlug: {1}",
                       asset->slug, GameManager::CurrentGame ? GameManager::CurrentGame->slug : ""));
        }
        X_Assets::SetPlayerAsset(asset);
        if (const auto me = NetPlayers::MyPlayerInfo()) {
            me->Asset = asset;
            me->AsId = asset->id;
        }
        return;
    }
}

// Gathers the holders of the listed assets into a new vector, leaving out assets that are gone. A
// listed asset must have an Anatomy, which is read unchecked.
std::vector<Ref<X_EquipmentHolder>> AllEquipmentHolders() {
    std::vector<Ref<X_EquipmentHolder>> holders;
    for (const auto& [instanceId, asset] : X_Assets::EquipmentHolderAssets) {
        if (asset) {
            std::ranges::copy(asset->Anatomy->allEquipmentHolders, std::back_inserter(holders));
        }
    }
    return holders;
}

}  // namespace

TAVRIK_REGISTER(X_Assets);

void X_Assets::Describe(Fields<X_Assets>& fields) {
    fields.Required("assetsPoolTransform", &X_Assets::assetsPoolTransform);
    fields.Add("assetHighlightedMaterial", &X_Assets::assetHighlightedMaterial);
    fields.Add("teamCircleTemplate", &X_Assets::teamCircleTemplate);
}

// The scene must hold one X_Assets, since the shadow and the culling are looked up through
// `instance`. IsInit is set last, when both lookups are done.
void X_Assets::Initialization() {
    instance = FindComponent<X_Assets>();
    DropShadow = instance->GetComponentInChildren<tavrik::DropShadow>(Include::Inactive);
    culling = instance->GetComponent<AssetsCulling>();
    IsInit = true;
}

void X_Assets::OnDestroy() {
    // If a newer scene has already put its own component in `instance`, the old one must leave the
    // shared state alone, or it would wipe the lists of its successor.
    if (instance && instance != this) {
        return;
    }
    instance = nullptr;
    IsInit = false;
    ForgetAssets();
    FactionAssets.clear();
    PlayableAssets.clear();
    DefendableAssets.clear();
    NonStaticAssets.clear();
    EquipmentHolderAssets.clear();
    WaterAssets.clear();
    CustomLogicAssets.clear();
    if (CurrentPlayerAsset) {
        Guarded(this, "releasing the player", [] { CurrentPlayerAsset->CleanUp(); });
    }
    CurrentPlayerAsset = nullptr;
    CurrentPlayerFaction = Faction::Good;
    SetStyleAsset(nullptr);
    LoadedStyles.clear();
    // Bundles are unloaded last, after the lists, the player and the style have been let go.
    if (AssetBundlesLoader::Instance) {
        AssetBundlesLoader::Instance->UnloadAllLoadedAssetbundles();
    }
    TavrikAssetBundles::ClearAllLoadedBundles();
    TavrikAssetBundles::ClearLoadedAssets();
}

void X_Assets::AddToFactionAssetsList(X_FactionAsset* asset) {
    AddTo(FactionAssets, asset);
}

void X_Assets::RemoveFromFactionAssetsList(X_FactionAsset* asset) {
    if (asset && asset->IsCurrentPlayerAsset() && DropShadow) {
        DropShadow->Disable();
    }
    RemoveFrom(FactionAssets, asset);
}

void X_Assets::AddToPlayableAssetsList(X_FactionAsset* asset) {
    AddTo(PlayableAssets, asset);
}

void X_Assets::RemoveFromPlayableAssetsList(X_FactionAsset* asset) {
    if (!asset || !asset->Controls) {
        return;
    }
    asset->Controls->IsPlayable = false;
    // An asset that is listed but is not the player skips this block and is simply erased below.
    if (PlayableAssets.contains(asset->InstanceId()) && asset->IsCurrentPlayerAsset()) {
        if (asset->Networking && asset->Networking->Ownership) {
            asset->Networking->Ownership->TransferOwnershipToScene();
        }
        CurrentPlayerAsset->CleanUp();
        CurrentPlayerAsset = nullptr;
    }
    // Erased before the hand-over, or the asset that is leaving could be picked as its own
    // successor.
    RemoveFrom(PlayableAssets, asset);
    // Asks whether there is a player now, not whether this asset was it, so a scene without one
    // also gets one here. In play mode the place stays empty.
    if (!TavrikGameState::IsPlayMode() && !CurrentPlayerAsset) {
        HandOverToFirstPlayable();
    }
}

void X_Assets::AddToDefendableAssetsList(X_WinWhenDefended* defendable) {
    AddTo(DefendableAssets, defendable);
    X_WinWhenDefended::RefreshTimerDuration();
}

void X_Assets::RemoveFromDefendableAssetsList(X_WinWhenDefended* defendable) {
    // The timer is left alone when the defendable was null or not listed.
    if (RemoveFrom(DefendableAssets, defendable)) {
        X_WinWhenDefended::RefreshTimerDuration();
    }
}

void X_Assets::AddToWaterAssetsList(X_Water* water) {
    AddTo(WaterAssets, water);
}

void X_Assets::RemoveFromWaterAssetsList(X_Water* water) {
    RemoveFrom(WaterAssets, water);
}

void X_Assets::AddToNonStaticAssetsList(X_Asset* asset) {
    AddTo(NonStaticAssets, asset);
}

void X_Assets::RemoveFromNonStaticAssetsList(X_Asset* asset) {
    RemoveFrom(NonStaticAssets, asset);
}

void X_Assets::AddToEquipmentHolderAssetsList(X_Asset* asset) {
    AddTo(EquipmentHolderAssets, asset);
}

void X_Assets::RemoveFromEquipmentHolderAssetsList(X_Asset* asset) {
    RemoveFrom(EquipmentHolderAssets, asset);
}

void X_Assets::AddToCustomLogicAssetsList(X_Asset* asset) {
    AddTo(CustomLogicAssets, asset);
}

void X_Assets::RemoveFromCustomLogicAssetsList(X_Asset* asset) {
    RemoveFrom(CustomLogicAssets, asset);
}

void X_Assets::SetPlayable(X_FactionAsset* playerAsset, bool playable) {
    if (!Ref(playerAsset)) {
        Logging::LogError("We are going back to the main menu due to a broken player save game");
        AsyncSceneLoader::BackToMenu();
        return;
    }
    if (!playerAsset->Controls) {
        return;
    }
    if (playable) {
        AddToPlayableAssetsList(playerAsset);
    } else if (playerAsset->Controls->IsPlayable) {
        // Skipped for an asset that is not playable, so passing false twice does not start a
        // second hand-over.
        RemoveFromPlayableAssetsList(playerAsset);
    }
    // Needed after an addition, because AddToPlayableAssetsList does not touch the flag; after a
    // removal it is already false.
    playerAsset->Controls->IsPlayable = playable;
    playerAsset->Faction->UpdateSelectionCircle();
}

void X_Assets::SetPlayerAsset(X_FactionAsset* playerAsset) {
    if (!playerAsset) {
        return;
    }
    if (CurrentPlayerAsset) {
        // Holds the last player that was replaced directly. If 9 replaces 7, this becomes 7; if 9
        // is then removed and 12 takes over, there is no current player at this point and it stays
        // 7.
        PreviousCurrentPlayerAssetId = CurrentPlayerAsset->id;
    }
    CurrentPlayerAsset = playerAsset;
    CurrentPlayerFaction = playerAsset->Faction->Faction();
    if (DropShadow) {
        DropShadow->ApplyToAsset(playerAsset);
    }
    SceneController::RefreshAsyncInstantiation(playerAsset);
}

void X_Assets::ChangeCurrentPlayerAsset(X_FactionAsset* from, X_FactionAsset* to, bool) {
    // While the game is not running, the same asset may be passed as both, which stops and
    // restarts its controls.
    if (!to || (TavrikGameState::IsRunning() && from == to)) {
        return;
    }
    const auto previous = from ? from->Controls : nullptr;
    if (previous) {
        previous->StopControls();
    }
    SetPlayerAsset(to);
    if (to->Controls) {
        to->Controls->StartControls();
    }
    // Both are refreshed only after the switch, so each sees the new CurrentPlayerAsset.
    for (const auto& controls : {previous, to->Controls}) {
        if (controls) {
            controls->Refresh();
        }
    }
}

// The order matters: the first call turns the shadow off while the asset still counts as the
// player, and the second may then give the shadow to a successor.
void X_Assets::RemovePlayerAsset(X_FactionAsset* asset) {
    RemoveFromFactionAssetsList(asset);
    RemoveFromPlayableAssetsList(asset);
}

void X_Assets::OnSubstateChange() {
    const GuiSubstate substate = TavrikGameState::SubState();
    for (X_Asset* asset : Assets.Values()) {
        if (asset) {
            // Each asset gets its own Guarded call, so that a failure in one does not keep the
            // change from the others.
            Guarded(asset, "a change of sub-state", [&] { asset->OnSubstateChange(substate); });
        }
    }
    if (culling) {
        culling->OnSubstateChange();
    }
    if (StyleAsset) {
        StyleAsset->OnSubstateChange(substate);
    }
}

void X_Assets::CheckAssetCulling() {
    if (culling) {
        culling->CheckAllAssets();
    }
}

void X_Assets::LockAllAssets() {
    for (X_Asset* asset : Assets.Values()) {
        if (asset && asset->X_SelectAndDrag) {
            asset->X_SelectAndDrag->Lock();
        }
    }
}

void X_Assets::DisplayAllEquipmentPossibilities(X_Asset* other) {
    if (!other->Equipping || other->Equipping->IsBlockedToEquip) {
        return;
    }
    for (X_EquipmentHolder* holder : AllEquipmentHolders()) {
        // An asset is not offered its own holders, nor those that find no matching equip type.
        if (holder->Asset != other && holder->CheckEquipmentMatchWithOther(*other) != EquipType::None) {
            holder->ShowEquipmentCircleOnOff(true);
        }
    }
}

// No record is kept of which circles were turned on, so this turns off the circle of each listed
// holder.
void X_Assets::HideAllEquipmentPossibilities() {
    for (X_EquipmentHolder* holder : AllEquipmentHolders()) {
        holder->ShowEquipmentCircleOnOff(false);
    }
}

void X_Assets::SetActivatedEquipmentHolder(X_EquipmentHolder* holder) {
    ActivatedEquipmentHolder = holder;
    if (const Ref<X_Asset> dragged = TavrikSelection::DraggedAsset(); dragged && dragged->Equipping) {
        // True when the dragged asset comes over a holder, false when `holder` is null because it
        // has left.
        dragged->Equipping->SmallAssetDown(holder != nullptr);
    }
}

}  // namespace tavrik
