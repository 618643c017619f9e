/*
 * Keeps an asset's hit points, lives and death alike on all clients. Hit points flow through the
 * stream, but a zero there never kills. Death comes by DieRPC, or for a joiner by
 * RpcInitialHealth, and both end in ApplyHitpoints, which runs asset->Die. Additional lives,
 * revival, respawn and final failure have calls of their own, and those that need asset->Die do
 * without it where an asset has none.
 */
#include "multiplayer/sync/x_sync_health.h"

#include "assets/gameplay/characters/x_controls.h"
#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/x_die.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_transform.h"
#include "assets/weapons/view/reactive_crosshair.h"
#include "controls/schemes/controls_interface_joystick.h"
#include "core/diagnostics/logging.h"
#include "engine/scene/transform.h"
#include "engine/templates/fields.h"
#include "hosted/rooms/remote_calls.h"
#include "multiplayer/sync/x_asset_networking.h"
#include "multiplayer/sync/x_sync_transform.h"

namespace tavrik {

TAVRIK_REGISTER(X_Sync_Health);

namespace {

const RemoteCalls healthCalls{
    {"DieRPC", &X_Sync_Health::DieRPC, SentBy::Owner},
    {"RpcInitialHealth", &X_Sync_Health::RpcInitialHealth, SentBy::Master},
    {"RpcSyncAdditionalLives", &X_Sync_Health::RpcSyncAdditionalLives, SentBy::Owner},
    {"RpcRevive", &X_Sync_Health::RpcRevive, SentBy::Master},
    {"RpcRespawnWithAdditionalLives", &X_Sync_Health::RpcRespawnWithAdditionalLives, SentBy::Owner},
    {"RpcDiedAndFailed", &X_Sync_Health::RpcDiedAndFailed, SentBy::Owner},
};

// Runs on the clients that receive a death, but goes on only where the current player is the
// killer. Others leave at the id test.
void ShowKillToLocalPlayer(int killerId) {
    const Ref<X_FactionAsset> player = X_Assets::CurrentPlayerAsset;
    if (!player || player->id != killerId || !player->Controls) {
        return;
    }
    const Ref<ControlsInterfaceJoystick> controls = player->Controls->ActiveControlsJoystick;
    if (const auto crosshair = controls ? controls->GetComponentInChildren<ReactiveCrosshair>() : nullptr) {
        crosshair->PlayKillEffect();
    }
}

}  // namespace

bool X_Sync_Health::IsNeededOnAsset(X_Asset& asset) {
    return asset.Health.IsAlive();
}

// The float is written and read even for the dead: the next component's values follow it in the same stream.
void X_Sync_Health::Send(RoomStream& stream) {
    stream.Write(asset->Health->IsDead() ? 0.0f : asset->Health->CurrentHitpoints);
}

void X_Sync_Health::Recieve(RoomStream& stream) {
    const float* hitpoints = stream.Read<float>();
    if (!hitpoints) {
        Logging::Log("An Error occured while recieving sync health", LogLevel::Warning);
    } else if (*hitpoints > 0 && !asset->Health->IsDead()) {
        // Two kinds of value are passed over. Zero or less is left to DieRPC, which also knows the
        // killer. A positive value for a copy that is already dead is stale: 40 points written
        // before the death but read after it would give a dead asset its points back.
        asset->Health->CurrentHitpoints = *hitpoints;
    }
}

void X_Sync_Health::InitialSync(RoomPlayer player) {
    const X_Health& health = *asset->Health;
    // An asset at its maximum needs no word, since that is what a joiner is taken to start with. A
    // dead one does: its 0 points make ApplyHitpoints run Die on the joiner's copy. No killer is
    // named, and no kill effect is shown on this path.
    if (health.CurrentHitpoints != health.MaxHitpoints()) {
        Rpc("RpcInitialHealth", player, health.CurrentHitpoints, health.CurrentAdditionalLives, X_Assets::NoId);
    }
}

void X_Sync_Health::RpcInitialHealth(float hitpoints, int additionalLives, int killerId) {
    // Set before the hit points, because ApplyHitpoints may run Die and the count should be in
    // place by then.
    asset->Health->CurrentAdditionalLives = additionalLives;
    ApplyHitpoints(hitpoints, killerId);
}

void X_Sync_Health::Die(int killerId) {
    Rpc("DieRPC", RpcTarget::Others, killerId);
}

void X_Sync_Health::DieRPC(int killerId) {
    ShowKillToLocalPlayer(killerId);
    ApplyHitpoints(0, killerId);
}

void X_Sync_Health::ApplyHitpoints(float hitpoints, int killerId) {
    // Written even when the asset has no Die, so that such an asset still shows the right value.
    asset->Health->CurrentHitpoints = hitpoints;
    if (hitpoints <= 0 && asset->Die) {
        asset->Die->Die(X_Assets::GetFactionAssetById(killerId), false);
    }
}

void X_Sync_Health::SyncAdditionalLives() {
    // The call is accepted from the owner, so other clients do not send it.
    if (networking->IsMine) {
        Rpc("RpcSyncAdditionalLives", RpcTarget::Others, asset->Health->CurrentAdditionalLives);
    }
}

void X_Sync_Health::RpcSyncAdditionalLives(int additionalLives) {
    asset->Health->CurrentAdditionalLives = additionalLives;
}

void X_Sync_Health::Revive(bool atStartPosition) {
    Rpc("RpcRevive", RpcTarget::All, atStartPosition);
}

void X_Sync_Health::RpcRevive(bool atStartPosition) {
    if (asset->Die) {
        asset->Die->SetAlive();
    }
    if (atStartPosition) {
        const X_Asset_Transform& start = *asset->Transform;
        // The pose is set twice: the transform's sync is told of the jump, and the scene transform
        // is moved at once. An asset without that sync is still moved by the second.
        if (networking->Transform) {
            networking->Transform->Teleport(start.InitialPosition, start.InitialRotation);
        }
        asset->transform->SetPose(start.InitialPosition, start.InitialRotation);
    }
}

void X_Sync_Health::RespawnWithAdditionalLives() {
    Rpc("RpcRespawnWithAdditionalLives", RpcTarget::All);
}

void X_Sync_Health::RpcRespawnWithAdditionalLives() {
    if (asset->Die) {
        asset->Die->Respawn();
    }
}

void X_Sync_Health::DiedAndFailed(int killerId) {
    Rpc("RpcDiedAndFailed", RpcTarget::All, killerId);
}

void X_Sync_Health::RpcDiedAndFailed(int killerId) {
    if (asset->Die) {
        // Takes the id itself, while Die in ApplyHitpoints takes the asset found by it.
        asset->Die->DiedAndFailed(killerId);
    }
}

}  // namespace tavrik
