// How the master of NetPlayers gives assets to players and takes them back.
#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/items/x_custom.h"
#include "assets/gameplay/items/x_custom_item_holder_weapons.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_transform.h"
#include "assets/vehicles/x_mount.h"
#include "core/diagnostics/logging.h"
#include "core/facades/tavrik_game_settings.h"
#include "core/types/gui_state.h"
#include "engine/scene/transform.h"
#include "game/play/scene.h"
#include "game/scenes/scene_settings.h"
#include "hosted/rooms/room_client.h"
#include "multiplayer/avatars/avatar_switch.h"
#include "multiplayer/avatars/net_avatar.h"
#include "multiplayer/room/net_instantiate.h"
#include "multiplayer/room/net_players.h"
#include "multiplayer/sync/x_asset_networking.h"
#include "multiplayer/sync/x_sync_attack.h"
#include "multiplayer/sync/x_sync_health.h"
#include "multiplayer/sync/x_sync_inventory.h"
#include "multiplayer/sync/x_sync_ownership.h"
#include "multiplayer/sync/x_sync_progression.h"
#include "multiplayer/sync/x_sync_transform.h"

namespace tavrik {

namespace {

bool IsAvatar(const X_Asset& asset) {
    return asset.CharacterAsset && asset.CharacterAsset->Avatar;
}

// IsInit counts as well as the component: an assignment waits for both before it touches ownership
// or synced state.
bool IsNetworked(const X_Asset* asset) {
    return asset && asset->Networking && asset->Networking->IsInit;
}

void HandBackToRoom(const X_Asset& asset) {
    if (asset.Networking && asset.Networking->Ownership) {
        asset.Networking->Ownership->TransferOwnershipToScene();
    }
}

// Sets the pose here and, where the asset syncs its transform, teleports it through the network
// part too. Networking is not checked, so callers must have made sure of it.
void PlaceEverywhere(const X_Asset& asset, Vector3 position, Quaternion rotation) {
    asset.transform->SetPose(position, rotation);
    if (asset.Networking->Transform) {
        asset.Networking->Transform->Teleport(position, rotation);
    }
}

void ReturnToStart(const X_Asset& asset) {
    PlaceEverywhere(asset, asset.Transform->InitialPosition, asset.Transform->InitialRotation);
}

void ClearEarnings(const X_Asset_Networking& networking) {
    if (networking.Inventory) {
        networking.Inventory->RemoveAllItems();
    }
    if (networking.Progression) {
        networking.Progression->SetProgression(0);
    }
}

void ReviveIfDead(const X_Asset& asset) {
    if (asset.IsDead() && asset.Networking && asset.Networking->Health) {
        asset.Networking->Health->Revive(false);
    }
}

// Readies an asset its player has left. On a switch the items, progression and weapons stay as
// they are; otherwise they go back to their initial state. Networking must be present.
void ResetForNextPlayer(const X_Asset& asset, bool isSwitch) {
    const X_Asset_Networking& networking = *asset.Networking;
    const Ref<X_CharacterAsset> character = asset.CharacterAsset;
    if (networking.Transform) {
        ReturnToStart(asset);
    }
    if (!isSwitch) {
        ClearEarnings(networking);
        if (networking.Attack && character && character->Custom && character->Custom->WeaponsHolder) {
            X_CustomItemHolder_Weapons& hands = *character->Custom->WeaponsHolder;
            hands.SelectItem(networking.Attack->InitialWeapon, X_CustomItemHolder_Weapons::Right, false);
            hands.SelectItem(networking.Attack->InitialWeaponLeft, X_CustomItemHolder_Weapons::Left, false);
            // Sent once, after both hands hold their initial weapons.
            networking.Attack->SyncWeapons();
        }
    }
    // Comes after the clearing above, which would otherwise remove the load-out's items again.
    if (character && TavrikGameSettings::IsLoadOutEnabled()) {
        character->SetUpInventoryForLoadOut();
    }
}

/// Whether the player's avatar takes the asset's place.
bool ReplaceAssetIfNeeded(RoomPlayer player, const X_Asset& asset, bool isSwitch) {
    // The record is used unchecked: the assignment has waited for IsAvatarSettled, which is true
    // only when there is one.
    const SwitchAsset* record = AvatarSwitch::GetSwitchAsset(player);
    if (isSwitch || GuiPhase::IsEditorMode() || record->PreferOriginalAsset || !record->SwitchedAsset) {
        return false;
    }
    // An avatar already standing in for an earlier asset first gives that place back, so that it
    // can then take the place of the new asset.
    if (record->IsSwitched) {
        NetAvatar::ReplaceAvatarWithAsset(player, record->SwitchedAsset->id, false);
    }
    // Only a character that is not itself an avatar can be replaced. For anything else the caller
    // transfers ownership of the asset itself.
    if (!asset.CharacterAsset || IsAvatar(asset)) {
        return false;
    }
    NetAvatar::ReplaceAssetWithAvatar(player, asset.id);
    return true;
}

// A player who prefers the original asset need not wait for an avatar to load. Without a record
// nothing is known yet, so the answer is no.
bool IsAvatarSettled(RoomPlayer player) {
    const SwitchAsset* record = AvatarSwitch::GetSwitchAsset(player);
    return record && (record->PreferOriginalAsset || !record->IsLoading);
}

}  // namespace

// Picks the first living asset that nobody has taken, and falls back on the first dead one. With A
// dead, B taken and C alive the answer is C; were C taken too, A would be revived and returned.
// When all are taken it logs an error and returns nothing.
std::optional<int> NetPlayers::GetFreePlayableAssetId() {
    // With no playable assets at all, the current player's asset is given out without asking
    // whether it is taken.
    if (X_Assets::PlayableAssets.empty() && X_Assets::CurrentPlayerAsset) {
        return X_Assets::CurrentPlayerAsset->id;
    }
    Ref<X_FactionAsset> firstDead;
    for (const auto& [instanceId, asset] : X_Assets::PlayableAssets) {
        if (!asset || AssetIsTaken(*asset)) {
            continue;
        }
        if (!asset->IsDead()) {
            return asset->id;
        }
        firstDead = firstDead ? firstDead : asset;
    }
    if (firstDead) {
        ReviveIfDead(*firstDead);
        return firstDead->id;
    }
    Logging::LogError(
        "There is no free fraction asset. The max players in the net room must not be higher than the number of "
        "playable assets.");
    return std::nullopt;
}

// Takes the result of a search that may have failed: without an id the player gets neither an
// entry nor an asset.
void NetPlayers::SetupConnectedPlayer(RoomPlayer player, std::optional<int> assetId, std::optional<Place> place) {
    if (!assetId) {
        return;
    }
    // The entry has to exist before Assign, because the assignment's routine gives up as soon as
    // it finds no info for the player.
    AddPlayerInfo(player, *assetId);
    Assign(player, *assetId, false, place);
    // Repeats for the newcomer the avatar swaps made before it came. The loop runs over a copy, so
    // a change to PlayerInfos during these calls cannot invalidate it.
    for (const PlayerInfo& other : std::vector(PlayerInfos)) {
        const SwitchAsset* record = AvatarSwitch::GetSwitchAsset(other.NetPlayer);
        if (other.NetPlayer != player && record && record->IsSwitched && record->OriginalAsset) {
            NetAvatar::ReplaceAssetWithAvatar(other.NetPlayer, record->OriginalAsset->id, player);
        }
    }
}

void NetPlayers::ChangeAssetOfPlayer(RoomPlayer player, int newAssetId, bool isSwitch) {
    PlayerInfo* info = GetPlayerInfo(player);
    if (!info || !instance) {
        return;
    }
    // Only the id changes now. info->Asset keeps the old asset until the routine runs, which needs
    // it there to reset it.
    info->AsId = newAssetId;
    // An avatar is not handed back to the room here; it belongs to its player rather than to the
    // pool of assets.
    if (info->Asset && !IsAvatar(*info->Asset)) {
        HandBackToRoom(*info->Asset);
    }
    instance->Assign(player, newAssetId, isSwitch);
}

void NetPlayers::AssignAssetToMasterEditor(X_FactionAsset* asset) {
    // The old asset must be released before SetPlayerAsset puts the new one in its place.
    if (X_Assets::CurrentPlayerAsset) {
        HandBackToRoom(*X_Assets::CurrentPlayerAsset);
    }
    X_Assets::SetPlayerAsset(asset);
    if (instance) {
        instance->Assign(RoomClient::LocalPlayer(), asset->id, false);
    }
}

Task<> NetPlayers::FirstAssetPlayableEditorRoutine(Ref<X_FactionAsset> asset) {
    // Also ends when the asset is destroyed while waiting, so that the routine does not hang on
    // it.
    co_await Until([asset] { return !asset || IsNetworked(asset); });
    if (asset) {
        // Must come before the change of asset: the assignment looks the id up among the playable
        // assets and would otherwise keep waiting.
        X_Assets::SetPlayable(asset, true);
        ChangeAssetOfPlayer(RoomClient::LocalPlayer(), asset->id, false);
    }
}

void NetPlayers::Assign(RoomPlayer player, int assetId, bool isSwitch, std::optional<Place> place) {
    // Each actor has at most one assignment kept here. A newer request stops the one still
    // waiting, so the latest asset wins.
    assignments[player.ActorNumber].Stop();
    const TaskHandle assignment = AssignPlayerToAssetRoutine(player, assetId, isSwitch, place);
    assignments[player.ActorNumber] = assignment;
}

Task<> NetPlayers::AssignPlayerToAssetRoutine(RoomPlayer player, int assetId, bool isSwitch,
                                              std::optional<Place> place) {
    // Waits until the asset is networked and the avatar question is settled, or until the player's
    // info is gone. The asset is looked up by id on each check because it may not exist yet when
    // the request is made.
    co_await Until([=] {
        return !GetPlayerInfo(player) ||
               (IsNetworked(X_Assets::GetPlayableAssetById(assetId)) && IsAvatarSettled(player));
    });
    // Looked up after the wait and not before, since entries can be added and erased meanwhile and
    // a pointer into the list would not survive that.
    PlayerInfo* info = GetPlayerInfo(player);
    if (!info) {
        co_return;
    }
    const Ref<X_FactionAsset> asset = X_Assets::GetPlayableAssetById(assetId);
    // Swaps in the new asset and keeps the old one for the reset below. On a first assignment the
    // old one is null, which IsNetworked turns away.
    const Ref<X_FactionAsset> oldAsset = std::exchange(info->Asset, asset);
    info->AsId = assetId;
    if (!GuiPhase::IsEditorMode() && IsNetworked(oldAsset) && !IsAvatar(*oldAsset)) {
        ResetForNextPlayer(*oldAsset, isSwitch);
    }

    const bool isReplaced = ReplaceAssetIfNeeded(player, *asset, isSwitch);
    // When an avatar takes over, the asset it replaces does not go to the player.
    if (!isReplaced) {
        asset->Networking->Ownership->TransferOwnership(player, false);
    }
    asset->Networking->OnSpawn();
    // Comes after the reset, so that a given place wins even when the player is assigned the same
    // asset again.
    if (place) {
        PlaceEverywhere(*asset, place->position, place->rotation);
    }
    SyncPlayers();
    if (RoomClient::OfflineMode()) {
        co_await NextFrame();
    }
    // The assignment that follows the swap answers instead.
    if (!isReplaced) {
        SendAssetRequestCallback(player, true);
    }
    IsMasterSetup = true;
}

void NetPlayers::RemovePlayer(RoomPlayer player) {
    const PlayerInfo* info = GetPlayerInfo(player);
    if (!info) {
        return;
    }
    const SwitchAsset* record = AvatarSwitch::GetSwitchAsset(player);
    // While an avatar stands in, the asset to give back is the original one from the record. It is
    // read before the erase below, which leaves info dangling.
    const Ref<X_Asset> asset = record && record->OriginalAsset ? record->OriginalAsset : Ref<X_Asset>(info->Asset);
    std::erase_if(PlayerInfos, [player](const PlayerInfo& other) { return other.NetPlayer == player; });

    if (asset && asset->Networking) {
        // The asset's place, items, progression and weapons are reset only where savegames are
        // enabled; handing back, dismounting and reviving happen either way.
        if (Scene::Settings.PlaySavegameEnabled) {
            ReturnToStart(*asset);
            ClearEarnings(*asset->Networking);
            if (asset->Networking->Attack) {
                asset->Networking->Attack->EquipDefaultWeapons();
            }
        }
        HandBackToRoom(*asset);
        if (asset->CharacterAsset && asset->CharacterAsset->Mount) {
            asset->CharacterAsset->Mount->DismountMe();
        }
        ReviveIfDead(*asset);
    }
    // Sent last, when the entry is gone and the asset is free again.
    SyncPlayers();
}

void NetPlayers::RemoveUserCharacter(RoomPlayer player) {
    const SwitchAsset* record = AvatarSwitch::GetSwitchAsset(player);
    if (record && record->SwitchedAsset) {
        // The id is copied first, because swapping back may change the record it comes from.
        const int avatarId = record->SwitchedAsset->id;
        // The original asset must be back in its place before the avatar is removed, or the player
        // would be left without either.
        if (record->IsSwitched) {
            NetAvatar::ReplaceAvatarWithAsset(player, avatarId, false);
        }
        NetInstantiate::RemoveAsset(avatarId, true);
    }
    AvatarSwitch::AllSwitchAssets.remove_if([player](const SwitchAsset& other) { return other.Owner == player; });
}

}  // namespace tavrik
