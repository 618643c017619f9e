/*
 * Swaps a player's game character for their avatar and back, using the records of AvatarSwitch.
 * The calls that take two ids start routines that poll until the awaited asset exists, then check
 * again, since things can change over a wait. Both directions pass through ExchangePlayable and
 * carry over state such as the ride. Each client changes its own scene, but only the master client
 * reassigns the player's asset, and only the player's own client starts the controls.
 */
#include "multiplayer/avatars/avatar_switch.h"

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/characters/x_controls.h"
#include "assets/gameplay/combat/x_die.h"
#include "assets/gameplay/combat/x_faction.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/gameplay/items/x_custom_item_holder_weapons.h"
#include "assets/gameplay/items/x_inventory.h"
#include "assets/model/x_assets.h"
#include "assets/vehicles/x_mount.h"
#include "core/diagnostics/logging.h"
#include "core/timing/routines.h"
#include "engine/scene/scene_object.h"
#include "hosted/rooms/room_client.h"
#include "multiplayer/connection/net_reconnect.h"
#include "multiplayer/room/net_players.h"
#include "multiplayer/sync/x_asset_networking.h"
#include "multiplayer/sync/x_sync_ownership.h"
#include "multiplayer/sync/x_sync_transform.h"
#include "savegames/records/play_savegame.h"

namespace tavrik {

namespace {

constexpr double SwapPollSeconds = 0.1;

/// One leaves the game and the other takes its place among the playable assets, with the same control scheme.
void ExchangePlayable(X_FactionAsset& leaving, X_FactionAsset& arriving) {
    X_Assets::SetPlayable(&arriving, true);
    leaving.sceneObject->SetActive(false);
    leaving.Controls->IsPlayable = false;
    // Keeps the asset hidden, as BuildHiddenAvatar does. IsSaved is not touched for the one that
    // leaves: a character keeps its own value, and SwapOutRoutine clears it for the avatar.
    leaving.IsNeverActive = true;
    AvatarSwitch::RemovePlayableAsset(leaving.InstanceId());

    arriving.sceneObject->SetActive(true);
    arriving.IsNeverActive = false;
    arriving.IsSaved = true;
    if (leaving.Controls->ActiveControls) {
        arriving.Controls->SetActiveControls(leaving.Controls->ActiveControls.Get());
    }
}

void TakePose(X_Asset& asset, const X_Asset& from) {
    asset.transform->SetPose(from.transform->Position(), from.transform->Rotation());
}

void PlayOnAs(X_FactionAsset& arriving, X_FactionAsset& leaving) {
    TakePose(arriving, leaving);
    arriving.Controls->StartControls();
    X_Assets::CurrentPlayerFaction = arriving.Faction->Faction();
}

// The avatar is reused from swap to swap and may have died in the last one, so it is revived
// before it takes the hitpoints.
void TakeOverHealth(X_Asset& avatar, const X_Asset& character) {
    if (avatar.Die) {
        avatar.Die->SetAlive();
    }
    if (avatar.Health) {
        if (character.Health) {
            avatar.Health->CurrentHitpoints = character.Health->CurrentHitpoints;
        }
        avatar.Health->RefreshHealthbar(true);
    }
}

void ReturnToRoom(X_FactionAsset& character, const X_Asset& avatar) {
    if (character.Networking && character.Networking->Ownership) {
        character.Networking->Ownership->TransferOwnershipToScene();
    }
    // A character whose avatar died for good dies too, its lives set to 0 first. With one
    // additional life left, 1 <= 0 fails and the character is not killed.
    if (avatar.IsDead() && avatar.Health->CurrentAdditionalLives <= 0 && character.Health && character.Die) {
        character.Health->CurrentAdditionalLives = 0;
        character.Die->Die(nullptr, true);
    }
}

// Here characterId is the avatar's id and assetId the game character's. The loop waits once more
// after it finds the avatar, so the record is looked up afresh.
Task<> SwapInRoutine(RoomPlayer player, int characterId, int assetId) {
    for (bool isFound = false; !isFound && player.IsInRoom();) {
        isFound = AvatarSwitch::IsSwitchedAsset(characterId);
        co_await Seconds(SwapPollSeconds);
    }
    const SwitchAsset* record = AvatarSwitch::GetSwitchAssetOfAvatar(characterId);
    // The owner must match, so that a player cannot take over somebody else's avatar.
    if (player.IsInRoom() && record && record->Owner == player) {
        AvatarSwitch::ReplaceAssetWithAvatar(player, assetId, record->SwitchedAsset.Get());
    }
}

Task<> SwapOutRoutine(RoomPlayer player, int assetId, Ref<X_CharacterAsset> avatar, bool setAsPlayer) {
    Ref<X_FactionAsset> character;
    // Ends when the character turns up, live or pooled, or when the avatar is gone and there is
    // nothing left to swap.
    while (avatar && !(character = X_Asset_Networking::FindLiveOrPooled(assetId).As<X_FactionAsset>())) {
        co_await Seconds(SwapPollSeconds);
    }
    if (!avatar) {
        co_return;
    }
    // The character takes over the ride.
    if (X_Mount* ride = avatar->Mount; ride && ride->MountedOnAsset) {
        // Read before dismounting, which ends the link to the ride.
        const int mountId = ride->MountedOnAsset->id;
        ride->DismountMe();
        if (const X_CharacterAsset* person = character->CharacterAsset; person && person->Mount) {
            person->Mount->MountWithId(mountId);
        }
    }
    if (character->Inventory && avatar->Inventory) {
        character->Inventory->SetItemList(avatar->Inventory->ItemDataList(), false);
    }
    ExchangePlayable(*avatar, *character);
    avatar->IsSaved = false;

    if (SwitchAsset* record = AvatarSwitch::GetSwitchAsset(player)) {
        // Once true it stays true here: giving the character back without setAsPlayer does not
        // undo an earlier preference. A new swap to the avatar clears it.
        record->PreferOriginalAsset |= setAsPlayer;
        record->IsSwitched = false;
        record->OriginalAsset = nullptr;
    }
    if (RoomClient::IsMasterClient()) {
        // With setAsPlayer the character becomes the player's asset; otherwise it goes back to the
        // room.
        if (setAsPlayer) {
            NetPlayers::ChangeAssetOfPlayer(player, character->id, true);
        } else {
            ReturnToRoom(*character, *avatar);
        }
    }
    if (setAsPlayer && player.IsLocal()) {
        PlayOnAs(*character, *avatar);
    }
    AvatarSwitch::UpdateOtherAiDesignerReferences(*avatar, *character);
}

}  // namespace

void AvatarSwitch::ReplaceAssetWithAvatar(RoomPlayer player, int characterId, int assetId) {
    Routines::StartRoutine(SwapInRoutine(player, characterId, assetId));
}

void AvatarSwitch::ReplaceAssetWithAvatar(RoomPlayer player, int assetId, X_CharacterAsset* avatar) {
    SwitchAsset* record = GetSwitchAsset(player);
    if (!avatar || !record) {
        Logging::LogError("The avatar asset was null when trying to replace an asset.");
        return;
    }
    const auto character = X_Asset_Networking::FindLiveOrPooled(assetId).As<X_CharacterAsset>();
    if (!character || character == avatar) {
        Logging::LogError("The asset was null when trying to replace it with an avatar asset.");
        return;
    }
    CopyCustomValuesOfAsset(*character, *avatar);
    ExchangePlayable(*character, *avatar);
    avatar->SavegameAsset = character->SavegameAsset;
    if (avatar->Mount) {
        avatar->Mount->DismountMe();
    }
    // What the character rides, or else what its play save says it rode.
    std::optional<int> rideId = character->MountedOnId();
    // The ride must be read before the character dismounts below, and is kept as an id for the
    // avatar to mount later.
    if (!rideId && character->PlaySavegameAsset) {
        rideId = character->PlaySavegameAsset->LoadInt(X_Mount::MountedOnIdKey);
    }
    if (character->Mount && character->Mount->MountedOnAsset) {
        character->Mount->DismountMe();
    }
    // OnRestoreSnapshot repeats the swap for a record in this state.
    record->PreferOriginalAsset = false;
    record->OriginalAsset = character;
    record->IsSwitched = true;

    if (NetReconnect::IsReconnecting && player.IsLocal()) {
        avatar->transform->SetPose(NetReconnect::CurrentPosition, NetReconnect::CurrentRotation);
    } else {
        TakePose(*avatar, *character);
    }
    if (player.IsLocal()) {
        PlayOnAs(*avatar, *character);
    }
    if (RoomClient::IsMasterClient()) {
        if (avatar->Networking && avatar->Networking->Transform) {
            avatar->Networking->Transform->Teleport(avatar->transform->Position(), avatar->transform->Rotation());
        }
        NetPlayers::ChangeAssetOfPlayer(player, avatar->id, true);
    }
    TakeOverHealth(*avatar, *character);
    // Mounting comes after the pose is set, so that the character's pose does not overwrite the
    // one on the ride.
    if (rideId && avatar->Mount) {
        avatar->Mount->MountWithId(*rideId);
    }
    AvatarSelectWeaponOfAsset(*character, *avatar, X_CustomItemHolder_Weapons::Right);
    AvatarSelectWeaponOfAsset(*character, *avatar, X_CustomItemHolder_Weapons::Left);
    NetPlayers::RequestPlayerList(ResetPlayerListOnAvaterSwitch);
    UpdateOtherAiDesignerReferences(*character, *avatar);
}

void AvatarSwitch::ReplaceAvatarWithAsset(RoomPlayer player, int assetId, int characterId, bool setAsPlayer) {
    // A player can only give back their own avatar.
    if (const SwitchAsset* record = GetSwitchAssetOfAvatar(characterId); record && record->Owner == player) {
        // The routine gets the avatar rather than the record, which may vanish while it waits.
        Routines::StartRoutine(SwapOutRoutine(player, assetId, record->SwitchedAsset, setAsPlayer));
    }
}

void AvatarSwitch::OnRestoreSnapshot() {
    AllSwitchAssets.remove_if([](const SwitchAsset& record) { return !record.Owner; });
    // Goes over a copy, so that changes to the list during a swap cannot upset the loop. A player
    // who is still switched to the avatar is swapped again; one with PreferOriginalAsset or
    // without OriginalAsset is passed over.
    for (const SwitchAsset& record : std::list(AllSwitchAssets)) {
        if (!record.PreferOriginalAsset && record.OriginalAsset) {
            ReplaceAssetWithAvatar(record.Owner, record.OriginalAsset->id, record.SwitchedAsset.Get());
        }
    }
}

void AvatarSwitch::RemovePlayableAsset(int instanceId) {
    // The key is the instance id, not the asset id that the swaps pass around; an absent one is
    // ignored.
    X_Assets::PlayableAssets.erase(instanceId);
}

}  // namespace tavrik
