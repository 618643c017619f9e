/*
 * Keeps a snapshot of the player's room, round, character and pose from the moment the app is
 * paused, and uses it to bring the player back into the same room. SaveState fills the snapshot;
 * TryReconnectRoutine connects if needed, looks the room up in the lobby list, tears down the old
 * networked state, joins, waits for the player's own records and then teleports the player.
 * Depending on the round, it either resumes play or leads to character selection. Reset empties
 * the snapshot when the active scene changes and on both failure exits, so a later game cannot
 * pick it up.
 */
#include "multiplayer/connection/net_reconnect.h"

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/model/x_assets.h"
#include "assets/vehicles/x_mount.h"
#include "catalogue/localization/main_localization_service.h"
#include "controls/cameras/kill_cam_controller.h"
#include "core/facades/tavrik_hud.h"
#include "core/timing/routines.h"
#include "core/types/gui_state.h"
#include "engine/platform/lifecycle.h"
#include "engine/scene/loaded_scene.h"
#include "engine/tasks/clock.h"
#include "game/play/cutscene_manager.h"
#include "game/play/game_manager.h"
#include "game/play/play_savegame_controller.h"
#include "hosted/rooms/room_client.h"
#include "hosted/rooms/room_link.h"
#include "multiplayer/avatars/avatar_switch.h"
#include "multiplayer/connection/net_client.h"
#include "multiplayer/connection/net_connect.h"
#include "multiplayer/connection/net_matchmaking.h"
#include "multiplayer/names/x_player_name.h"
#include "multiplayer/room/net_instantiate.h"
#include "multiplayer/room/net_players.h"
#include "multiplayer/sync/x_asset_networking.h"
#include "multiplayer/sync/x_sync_ownership.h"
#include "multiplayer/sync/x_sync_transform.h"
#include "ui/framework/loading/loading_screen.h"
#include "ui/framework/ui_manager.h"

namespace tavrik {

TAVRIK_REGISTER(NetReconnect);

namespace {

/// The lobby pushes its list on joining; this long it may take.
constexpr double ListPatienceSeconds = 5;

/// A copy, since restoring one may change the registry.
std::vector<Ref<X_Asset>> NonStaticAssets() {
    std::vector<Ref<X_Asset>> assets;
    for (const auto& [instanceId, asset] : X_Assets::NonStaticAssets) {
        assets.push_back(asset);
    }
    return assets;
}

}  // namespace

// Both handlers are registered under this object, which is what lets OnDestroy take them off
// again. They capture nothing, as they work on static state alone.
void NetReconnect::OnNetInstantiate() {
    LoadedScene::ActiveChanged().Add(this, [](LoadedScene&) { Reset(); });
    Lifecycle::PauseChanged().Add(this, [](bool isPaused) {
        // Resuming saves nothing, so the values from before the pause survive even if the
        // connection was lost in the meantime.
        if (isPaused) {
            SaveState();
        }
    });
}

void NetReconnect::OnDestroy() {
    LoadedScene::ActiveChanged().RemoveAll(this);
    Lifecycle::PauseChanged().RemoveAll(this);
}

// Clears IsReconnecting as well, so the failure exits of the routine need no step of their own for
// it. An id of -1 means that nothing is saved.
void NetReconnect::Reset() {
    IsReconnecting = false;
    currentRoomName.clear();
    currentRoundId = -1;
    currentAvatar = nullptr;
    CurrentAssetId = -1;
    CurrentPosition = {};
    CurrentRotation = Quaternion::Identity;
}

// Each part is overwritten only while its source exists: outside a room the last room name stays,
// and without a player asset the last pose stays. The round id is taken on every online call.
void NetReconnect::SaveState() {
    if (RoomClient::OfflineMode()) {
        return;
    }
    currentRoundId = GameManager::GameInfo.RoundId;
    if (RoomClient::InRoom()) {
        currentRoomName = RoomClient::RoomName();
    }
    if (const SwitchAsset* record = AvatarSwitch::MySwitchAsset()) {
        const PlayerInfo* mine = NetPlayers::MyPlayerInfo();
        // The id kept is that of the character, even while an avatar replaces it: if avatar 40
        // stands in for character 12, 12 is saved. Without a switch, the id comes from the
        // player's own entry.
        if (record->IsSwitched && record->OriginalAsset) {
            CurrentAssetId = record->OriginalAsset->id;
        } else if (mine) {
            CurrentAssetId = mine->AsId;
        }
        // Remembered so that CheckDestroyAvatar can tell whether the player was using this very
        // avatar; null when no switch was in effect.
        currentAvatar = record->IsSwitched ? record->SwitchedAsset : nullptr;
    }
    if (const Ref<X_FactionAsset> player = X_Assets::CurrentPlayerAsset) {
        CurrentPosition = player->transform->Position();
        CurrentRotation = player->transform->Rotation();
    }
}

void NetReconnect::TryReconnect() {
    // On the app's own host, as the room object that starts it is destroyed on the way.
    Routines::StartRoutine(TryReconnectRoutine());
}

// Goes through the networked transform and does nothing if the player asset has none, so it has to
// run after the player has an asset in the room.
void NetReconnect::TeleportToPreviousPosition() {
    const Ref<X_FactionAsset> player = X_Assets::CurrentPlayerAsset;
    if (player && player->Networking && player->Networking->Transform) {
        player->Networking->Transform->Teleport(CurrentPosition, CurrentRotation);
    }
}

// Covers the case where the current player asset is itself being ridden: the rider is found
// through it and made to dismount. Without a rider or a mount nothing happens.
void NetReconnect::CheckReconnectMounted() {
    const Ref<X_FactionAsset> player = X_Assets::CurrentPlayerAsset;
    const Ref<X_GetMounted> ridden = player ? player->GetComponent<X_GetMounted>() : nullptr;
    const Ref<X_CharacterAsset> rider = ridden ? ridden->MountedByAsset : nullptr;
    if (rider && rider->Mount) {
        rider->Mount->DismountMe();
    }
}

// Undoes the avatar switches before joining again. If the player still uses the avatar saved at
// the pause, the original character is first handed to the local player. Clear comes last, because
// both steps before it read the switch records.
void NetReconnect::CheckDestroyAvatar() {
    SwitchAsset* mine = AvatarSwitch::MySwitchAsset();
    const Ref<X_FactionAsset> player = X_Assets::CurrentPlayerAsset;
    if (mine && player && currentAvatar && player.Get() == currentAvatar.Get() && mine->OriginalAsset &&
        mine->OriginalAsset->Networking && mine->OriginalAsset->Networking->Ownership) {
        mine->OriginalAsset->Networking->Ownership->SetPlayerAsset(RoomClient::LocalPlayer(), false);
    }
    for (const SwitchAsset& record : AvatarSwitch::AllSwitchAssets) {
        if (record.SwitchedAsset) {
            X_Assets::RemoveAsset(record.SwitchedAsset.Get(), true);
        }
    }
    AvatarSwitch::Clear();
}

Task<> NetReconnect::TryReconnectRoutine() {
    IsReconnecting = true;
    UiManager::OpenPanel<LoadingScreen>(LoadingUiData{.LoadingTextKey = ReconnectTextKey}, UiLayer::LoadingScreen);
    LoadingScreen::SetLoadingText(Localize(ReconnectTextKey));
    LoadingScreen::SetLoadingFill(0);
    PlaySavegameController::EndAutoSaving();
    TavrikHud::ShowControls(false);

    if (!RoomClient::IsConnected()) {
        co_await NetConnect::ConnectRoutine();
    }
    LoadingScreen::SetLoadingFill(0.2f);
    // A local copy, so that a Reset during one of the waits below cannot change the name used for
    // the lookup and the join.
    const std::string roomName = currentRoomName;
    // Ends when the list is there, when the connection drops or when the time is used up. At 0.02
    // seconds a frame, 5 seconds are about 250 frames.
    for (double waited = 0; !RoomClient::Rooms() && RoomClient::IsConnected() && waited < ListPatienceSeconds;
         waited += Clock::DeltaTime()) {
        co_await NextFrame();
    }
    const std::vector<RoomListing>* rooms = RoomClient::Rooms();
    // A list that never came counts as no place. The room must also be open and have a free seat:
    // 7 of 8 players passes, 8 of 8 does not.
    const bool hasPlace = rooms && std::ranges::any_of(*rooms, [&](const RoomListing& room) {
                              return room.name == roomName && room.isOpen && room.playerCount < room.maxPlayers;
                          });
    if (!hasPlace) {
        // The way back leads to the menu; nothing of this game may reach the next one.
        Reset();
        NetConnect::ShowFailure(NetConnect::DisconnectedKey);
        co_return;
    }

    LoadingScreen::SetLoadingFill(0.4f);
    // The end-game routine and a cutscene are stopped first, so that neither keeps running while
    // the networked objects are destroyed.
    GameManager::StopEndGameRoutine();
    if (const Ref<CutsceneManager> cutscenes = FindComponent<CutsceneManager>()) {
        cutscenes->CancelCutscene();
    }
    NetInstantiate::DestroyNetObjects();
    NetClient::DestroyInstance();
    CheckReconnectMounted();

    LoadingScreen::SetLoadingFill(0.6f);
    // Emptied here, as are the switch records in CheckDestroyAvatar, because the wait after
    // joining looks for the player's own entries. One left over from the old session could end
    // that wait too early.
    NetPlayers::PlayerInfos.clear();
    CheckDestroyAvatar();
    if (const Ref<KillCamUI> killCam = FindComponent<KillCamUI>(Include::Inactive)) {
        killCam->HideKillCamUI();
    }

    // This only starts the join. The assets are restored straight away, and the wait for the
    // result comes after that.
    NetMatchmaking::JoinRoomWithId(roomName);
    for (const Ref<X_Asset>& asset : NonStaticAssets()) {
        asset->OnRestoreSnapshot();
    }
    // Waiting for InRoom alone would hang after a failed connection, so a disconnect ends the wait
    // too and the check below tells the two apart.
    co_await Until([] { return RoomClient::InRoom() || RoomClient::State() == ConnectionState::Disconnected; });
    if (!RoomClient::InRoom()) {
        // The way back leads to the menu; nothing of this game may reach the next one.
        Reset();
        NetConnect::ShowFailure(NetConnect::DisconnectedKey);
        co_return;
    }
    LoadingScreen::SetLoadingFill(0.75f);
    // Being in the room is not enough: the player's entry and its switch record must both exist
    // before the pose can be restored.
    co_await Until([] {
        const PlayerInfo* mine = NetPlayers::MyPlayerInfo();
        return mine && mine->IsValidNetworkPlayer() && AvatarSwitch::MySwitchAsset();
    });

    co_await Seconds(0.9);
    TeleportToPreviousPosition();
    LoadingScreen::SetLoadingFill(1);
    co_await Seconds(0.1);

    // Play resumes only if the round is still the saved one. With round 3 saved and the room now
    // in round 4, the player goes to character selection instead.
    const bool sameRound =
        GameManager::IsRunning() && GuiPhase::IsPlayOrSelect() && currentRoundId == GameManager::GameInfo.RoundId;
    if (!sameRound) {
        TavrikHud::ChangeSubState(GuiSubstate::PlaySelect);
        for (const Ref<X_Asset>& asset : NonStaticAssets()) {
            if (asset && asset->FactionAsset && asset->FactionAsset->PlayerName) {
                asset->FactionAsset->PlayerName->RefreshPlayerName();
            }
        }
    } else {
        TavrikHud::ShowControls(true);
    }
    TavrikHud::InitializeHealthbar(X_Assets::CurrentPlayerAsset.Get());
    // The last steps reverse the start of the routine: autosaving runs again, the loading screen
    // closes and the flag is cleared.
    PlaySavegameController::StartAutoSaving();
    UiManager::ClosePanel<LoadingScreen>();
    IsReconnecting = false;
}

}  // namespace tavrik
