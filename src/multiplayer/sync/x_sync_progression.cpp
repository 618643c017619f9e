/*
 * Spreads an asset's progression to all clients. A change is applied by the remote call, on the
 * sender as well, and is tied to the round in which it was sent. Joining players get the current
 * value separately, without a round.
 */
#include "multiplayer/sync/x_sync_progression.h"

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/x_progression.h"
#include "engine/templates/fields.h"
#include "game/scenes/scene_controller.h"
#include "hosted/rooms/remote_calls.h"
#include "multiplayer/room/net_game.h"

namespace tavrik {

TAVRIK_REGISTER(X_Sync_Progression);

namespace {

const RemoteCalls progressionCalls{
    {"RpcSetProgression", &X_Sync_Progression::RpcSetProgression},
    {"RpcInitialProgression", &X_Sync_Progression::RpcInitialProgression, SentBy::Master},
};

}  // namespace

bool X_Sync_Progression::IsNeededOnAsset(X_Asset& asset) {
    return asset.FactionAsset && asset.FactionAsset->Progression;
}

void X_Sync_Progression::SetProgression(float progress) {
    Rpc("RpcSetProgression", RpcTarget::All, progress, NetGame::CurrentRoundId());
}

Task<> X_Sync_Progression::RpcSetProgression(float progress, int roundId) {
    // The receiver may not have reached the sender's round yet, hence the wait; if it ends in
    // false, the value is dropped.
    if (co_await NetGame::WaitForCurrentRoundId(roundId)) {
        asset->FactionAsset->Progression->SetProgression(progress);
    }
}

void X_Sync_Progression::InitialSync(RoomPlayer player) {
    // Zero is not sent, so a newcomer keeps its own starting value.
    if (const float progress = asset->FactionAsset->Progression->CurrentProgression; progress > 0) {
        Rpc("RpcInitialProgression", player, progress);
    }
}

Task<> X_Sync_Progression::RpcInitialProgression(float progress) {
    // Applied once the scene's assets have been instantiated; a playable asset does not wait for
    // that.
    co_await Until([this] { return !SceneController::IsAsyncInstantiationRunning || IsPlayable(*asset); });
    asset->FactionAsset->Progression->SetProgression(progress);
}

}  // namespace tavrik
