/*
 * Moves an asset between the room and its players. A client's request for a playable asset goes to
 * the master, which refuses it or passes it to NetPlayers. TransferOwnership gives the view away
 * and then has all clients run RpcSetPlayerAsset, where only the new owner goes on to
 * TakeAsLocalPlayer. Loose scene assets take a shorter path: the request goes to all clients at
 * once, without a refusal message. RequestingPlayer covers the time between asking and the change
 * of owner, and X_Sync_Transform reads it to start simulating early.
 */
#include "multiplayer/sync/x_sync_ownership.h"

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/characters/x_controls.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "assets/vehicles/x_mount.h"
#include "behaviours/x_npc_player.h"
#include "core/facades/tavrik_game_settings.h"
#include "core/facades/tavrik_object_registry.h"
#include "core/types/gui_state.h"
#include "engine/physics/physics_body.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "game/loadouts/load_out_manager_player.h"
#include "game/play/game_manager.h"
#include "game/play/game_mode.h"
#include "game/play/play_savegame_controller.h"
#include "hosted/rooms/remote_calls.h"
#include "hosted/rooms/room_client.h"
#include "multiplayer/lobby/character_select_lobby_menu.h"
#include "multiplayer/room/net_players.h"
#include "multiplayer/sync/x_asset_networking.h"
#include "savegames/records/play_savegame.h"

namespace tavrik {

TAVRIK_REGISTER(X_Sync_Ownership);

namespace {

const RemoteCalls ownershipCalls{
    {"RpcRequestPlayerAsset", &X_Sync_Ownership::RpcRequestPlayerAsset, SentBy::NamedPlayer},
    {"RpcSetPlayerAsset", &X_Sync_Ownership::RpcSetPlayerAsset, SentBy::Master},
    {"RpcResetAsset", &X_Sync_Ownership::RpcResetAsset, SentBy::Master},
    {"RpcRequestSceneAsset", &X_Sync_Ownership::RpcRequestSceneAsset, SentBy::NamedPlayer},
    {"RpcInitialNpcPlayer", &X_Sync_Ownership::RpcInitialNpcPlayer, SentBy::Master},
};

}  // namespace

bool X_Sync_Ownership::IsNeededOnAsset(X_Asset& asset) {
    return asset.FactionAsset || asset.HasNonTriggerColliders();
}

void X_Sync_Ownership::ClientRequestOwnershipOverPlayerAsset() {
    RequestingPlayer = RoomClient::LocalPlayer().ActorNumber;
    Rpc("RpcRequestPlayerAsset", RpcTarget::MasterClient, RoomClient::LocalPlayer());
}

void X_Sync_Ownership::RpcRequestPlayerAsset(RoomPlayer requester) {
    // Only the master decides; on another client the call has no effect.
    if (!RoomClient::IsMasterClient()) {
        return;
    }
    // An asset that is not playable, already has a player or is dead is refused, and the requester
    // is told so with false.
    if (!IsPlayable(*asset) || NetPlayers::AssetIsTaken(*asset) || asset->IsDead()) {
        NetPlayers::SendAssetRequestCallback(requester, false);
    } else {
        NetPlayers::ChangeAssetOfPlayer(requester, asset->id, false);
    }
}

void X_Sync_Ownership::TransferOwnership(RoomPlayer player, bool isMounting) {
    // Does nothing for an empty player or on a client that is not the master, so callers need not
    // check either.
    if (player && RoomClient::IsMasterClient()) {
        IsPlayer = true;
        View()->TransferOwnership(player);
        Rpc("RpcSetPlayerAsset", RpcTarget::All, player, isMounting);
    }
}

void X_Sync_Ownership::RpcSetPlayerAsset(RoomPlayer player, bool isMounting) {
    if (player) {
        // The asset may be inactive on this client, so it is woken before the character is reset
        // and taken over.
        asset->sceneObject->SetActive(true);
        SetPlayerAsset(player, isMounting);
    }
}

void X_Sync_Ownership::SetPlayerAsset(RoomPlayer player, bool isMounting) {
    if (asset->CharacterAsset) {
        asset->CharacterAsset->ResetCharacter();
    }
    IsPlayer = true;
    // Has to come before TakeAsLocalPlayer, which reads networking->IsMine.
    networking->Refresh();
    if (player.IsLocal()) {
        TakeAsLocalPlayer(isMounting);
    }
}

void X_Sync_Ownership::TakeAsLocalPlayer(bool isMounting) {
    const std::shared_ptr<PlaySavegame> progress = PlaySavegameController::CurrentPlaySavegame;
    // Saved progress is applied only in an online room, and not when the transfer comes from
    // mounting. The check for an empty list guards the front() below.
    if (!RoomClient::OfflineMode() && !isMounting && progress && !progress->SavegameAssets.empty()) {
        asset->OnPlayLoad(progress->SavegameAssets.front());
    }
    // During play there is a current asset to change from; in other states the new one is simply
    // set.
    if (GuiPhase::State == GuiState::Play) {
        X_Assets::ChangeCurrentPlayerAsset(X_Assets::CurrentPlayerAsset, asset->FactionAsset, false);
    } else {
        X_Assets::SetPlayerAsset(asset->FactionAsset);
    }
    CharacterSelectLobbyMenu::RefreshIfOpen();
    // A rider given back to its player goes on riding.
    if (const X_Mount* mount = asset->CharacterAsset ? asset->CharacterAsset->Mount.Get() : nullptr;
        mount && mount->MountedOnAsset && !isMounting) {
        asset->CharacterAsset->Mount->Mount(mount->MountedOnAsset);
    }
    // The loadout concerns just the character that this client both owns and currently plays.
    if (asset->CharacterAsset && asset->IsCurrentPlayerAsset() && networking->IsMine &&
        TavrikGameSettings::IsLoadOutEnabled()) {
        if (const Ref<LoadOutManagerPlayer> loadOuts = TavrikObjectRegistry::GetLoadOutManagerPlayer()) {
            loadOuts->OnPlayerCharacterChanged();
        }
        asset->CharacterAsset->SetUpInventoryForLoadOut();
    }
}

void X_Sync_Ownership::TransferOwnershipToScene() {
    if (RoomClient::IsMasterClient()) {
        IsPlayer = false;
        // An empty player stands for the room itself. The other clients clear their IsPlayer in
        // RpcResetAsset.
        View()->TransferOwnership({});
        Rpc("RpcResetAsset", RpcTarget::All);
    }
}

void X_Sync_Ownership::RpcResetAsset() {
    IsPlayer = false;
    // A dead character is left as it is.
    if (asset->CharacterAsset && !asset->IsDead()) {
        asset->CharacterAsset->ResetCharacter();
    }
}

void X_Sync_Ownership::ClientRequestOwnershipOverSceneAsset(Vector3 initialCollisionForce) {
    // Must come before AddForce, since a kinematic body does not respond to forces. The force is
    // scaled by mass, so light and heavy bodies are pushed alike: a velocity of 3 on a mass of 10
    // gives 30, which is again 3 per unit of mass.
    asset->Rigid->SetKinematic(false);
    asset->Rigid->Rigidbody->AddForce(initialCollisionForce * asset->Rigid->Rigidbody->Mass());
    Rpc("RpcRequestSceneAsset", RpcTarget::All, RoomClient::LocalPlayer());
}

void X_Sync_Ownership::RpcRequestSceneAsset(RoomPlayer requester) {
    // Each client notes the requester, whether or not ownership moves below. Playable assets never
    // change hands on this path; they need the master's consent through RpcRequestPlayerAsset.
    RequestingPlayer = requester.ActorNumber;
    if (!requester.IsMasterClient() && !IsPlayable(*asset)) {
        View()->TransferOwnership(requester);
    }
}

void X_Sync_Ownership::InitialSync(RoomPlayer player) {
    const X_NPC_Player* bot = asset->FactionAsset ? asset->FactionAsset->NpcPlayer.Get() : nullptr;
    // A joining player needs a bot's name and score only in modes that keep score.
    if (bot && GameManager::CurrentGameMode && GameManager::CurrentGameMode->HasScore) {
        Rpc("RpcInitialNpcPlayer", player, bot->Kills, bot->Deaths, bot->Nickname);
    }
}

void X_Sync_Ownership::RpcInitialNpcPlayer(int kills, int deaths, const std::string& playerName) {
    if (X_NPC_Player* bot = asset->FactionAsset ? asset->FactionAsset->NpcPlayer.Get() : nullptr) {
        bot->Kills = kills;
        bot->Deaths = deaths;
        bot->Nickname = playerName;
    }
}

}  // namespace tavrik
