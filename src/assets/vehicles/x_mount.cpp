/*
 * Pairs a rider with the asset it rides. X_Mount sits on the rider and keeps MountedOnAsset;
 * X_GetMounted sits on the mount and keeps MountedByAsset, and both links have to be set and
 * cleared together. Mount lends the mount the rider's faction and network owner, LateUpdateMe then
 * holds the rider on the seat, and Dismount undoes the loan and puts the rider down. A ride can
 * also end from the mount's side, through DismountFromMe or OnDead, which go back through the
 * rider's DismountMe.
 */
#include "assets/vehicles/x_mount.h"

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/characters/x_controls.h"
#include "assets/gameplay/combat/x_attack.h"
#include "assets/gameplay/combat/x_die.h"
#include "assets/gameplay/combat/x_faction.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_anatomy.h"
#include "assets/parts/x_asset_animation.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "assets/parts/x_asset_transform.h"
#include "assets/vehicles/x_vehicle_asset.h"
#include "core/facades/tavrik_game_state.h"
#include "core/facades/tavrik_interactives.h"
#include "core/messages/message_broker.h"
#include "core/messages/messages.h"
#include "core/timing/routines.h"
#include "engine/templates/fields.h"
#include "hosted/rooms/room_client.h"
#include "multiplayer/room/net_players.h"
#include "multiplayer/room/player_info.h"
#include "multiplayer/sync/x_asset_networking.h"
#include "multiplayer/sync/x_sync_mount.h"
#include "multiplayer/sync/x_sync_ownership.h"
#include "savegames/records/play_savegame.h"

namespace tavrik {
namespace {

constexpr double MountRetrySeconds = 0.1;

// An asset without a health part counts as alive, so it can be ridden.
bool IsAlive(const X_Asset& asset) {
    return !asset.Health || !asset.Health->IsDead();
}

bool IsOwnedHere(const X_Asset& asset) {
    return asset.Networking && asset.Networking->IsMine;
}

}  // namespace

TAVRIK_REGISTER(X_Mount);
TAVRIK_REGISTER(X_GetMounted);

// The rider must be initialised and not riding yet, and the seat must be free, alive and not
// already playable. Mount itself checks none of this, so its callers have to ask first.
bool X_Mount::IsMountingAllowed(X_Asset* toMountOn) const {
    if (!IsInit || MountedOnAsset || !toMountOn) {
        return false;
    }
    const X_GetMounted* seat = toMountOn->GetMounted;
    const X_FactionAsset* faction = toMountOn->FactionAsset;
    return seat && !seat->MountedByAsset && IsAlive(*toMountOn) && faction && faction->Controls &&
           !faction->Controls->IsPlayable;
}

// Sets no link here: it passes the mount's id to the rider's networking part, and only on the
// client that owns the rider.
void X_Mount::RequestMount(X_Asset* toMountOn) {
    if (IsMountingAllowed(toMountOn) && IsOwnedHere(*Asset) && Asset->Networking->Mount) {
        Asset->Networking->Mount->Mount(toMountOn->id);
    }
}

void X_Mount::Mount(X_FactionAsset* toMountOn) {
    if (!toMountOn) {
        return;
    }
    X_CharacterAsset* rider = Asset->CharacterAsset;
    // Asked before the ride hands the player over to the mount, which then is the player's asset.
    const bool isPlayersRide = Asset->IsCurrentPlayerAsset();
    if (toMountOn->Faction) {
        // Read before the rider's faction overwrites it; the other way round, Dismount would put
        // back the rider's faction instead of the mount's.
        dismountedFaction = toMountOn->Faction->Faction();
        if (Asset->Faction) {
            toMountOn->Faction->SetCustomFaction(Asset->Faction->Faction());
        }
    }
    MountedOnAsset = toMountOn;
    if (toMountOn->GetMounted) {
        // Stays null when the rider is not a character, and the seat then still counts as free.
        toMountOn->GetMounted->MountedByAsset = rider;
    }
    if (toMountOn->CharacterAsset) {
        toMountOn->CharacterAsset->ResetCharacter();
    }
    Asset->OnMount();
    if (rider) {
        rider->ResetCharacter();
    }
    if (toMountOn->Networking && toMountOn->Networking->Ownership && Asset->Networking) {
        // The mount goes to the rider's owner, so one client has charge of both during the ride.
        toMountOn->Networking->Ownership->TransferOwnership(Asset->Networking->Owner, true);
    }
    if (isPlayersRide) {
        MessageBroker::Instance().Publish(PlayerMountEvent{.Mounted = true});
    }
}

void X_Mount::MountWithId(int id) {
    // A newer id replaces an older wait, so two pending mounts cannot both finish.
    mountWithId.Stop();
    mountWithId = StartRoutine(MountWithIdRoutine(id));
}

// The issue's own rule: a mount by id waits only as long as the scene may still make the asset, ends with its rider or
// a restore (a routine of this component), and mounts only what a rider may take.
Task<> X_Mount::MountWithIdRoutine(int id) {
    Ref<X_FactionAsset> target;
    int checksWithNothingComing = 0;
    while (!(target = X_Assets::GetFactionAssetById(id))) {
        // Gives up on the third failed lookup in a row with nothing being instantiated, after
        // about 0.2 seconds. While instantiation runs, the count stays at 0 and the wait goes on.
        checksWithNothingComing = TavrikGameState::IsAsyncInstantiationRunning() ? 0 : checksWithNothingComing + 1;
        if (checksWithNothingComing > 2) {
            co_return;
        }
        co_await Seconds(MountRetrySeconds);
    }
    while (!target->Networking || !target->Networking->IsInit) {
        co_await Seconds(MountRetrySeconds);
        // The target may be destroyed during the wait, so it is tested before the loop condition
        // reads it again.
        if (!target) {
            co_return;
        }
    }
    // Asked only now, because the seat may have been taken or the mount killed while this routine
    // waited.
    if (IsMountingAllowed(target)) {
        Mount(target);
    }
}

void X_Mount::DismountMe() {
    if (MountedOnAsset) {
        Dismount(MountedOnAsset, true);
        // Dismount returns early when the rider has no networking or ownership part; clearing the
        // link here ends the ride in that case too.
        MountedOnAsset = nullptr;
    }
}

void X_Mount::Dismount(X_FactionAsset* toDismountFrom, bool setAtDismountPosition) {
    if (!Asset->Networking || !Asset->Networking->Ownership || !toDismountFrom) {
        return;
    }
    // Asked before the player is handed back to the rider.
    const bool isPlayersRide =
        toDismountFrom->IsCurrentPlayerAsset() || Asset->IsCurrentPlayerAsset() || Asset->IsPreviousPlayerAssetId();
    Asset->OnDismount();
    // Only the master client gives ownership back. The rider's transfer reads the mount's Owner,
    // so it comes before the mount itself is returned to the scene.
    if (RoomClient::IsMasterClient() && toDismountFrom->Networking) {
        if (const PlayerInfo* info = NetPlayers::GetPlayerInfo(toDismountFrom->Networking->Owner);
            info && info->AsId == Asset->id) {
            Asset->Networking->Ownership->TransferOwnership(toDismountFrom->Networking->Owner, true);
        }
        if (toDismountFrom->Networking->Ownership) {
            toDismountFrom->Networking->Ownership->TransferOwnershipToScene();
        }
    }
    if (Asset->Networking->IsMine && Asset->Networking->Mount) {
        Asset->Networking->Mount->Dismount();
    }
    if (setAtDismountPosition && Asset->Transform) {
        const X_GetMounted* seat = toDismountFrom->GetMounted;
        // A seat without its own exit uses the mount's transform. The half turn matches the one in
        // LateUpdateMe, so an exit at yaw 90 leaves the rider at 270.
        const Transform& exit = seat && seat->DismountTransform ? *seat->DismountTransform : *toDismountFrom->transform;
        const bool isOnGround = !toDismountFrom->Anatomy || toDismountFrom->Anatomy->IsGrounded();
        Asset->transform->SetPosition(Asset->Transform->GetFreeSpawnpoint(exit.Position(), isOnGround));
        Asset->transform->SetRotation(exit.Rotation() * Quaternion::Euler(0, 180, 0));
        Asset->Transform->AdjustYPosToGround();
    }
    if (MountedOnAsset && IsAlive(*MountedOnAsset) && MountedOnAsset->sceneObject->IsActiveInHierarchy() &&
        MountedOnAsset->GetMounted) {
        // Started on the seat's component, not the rider's, so the StopAllRoutines that follows in
        // OnRestoreSnapshot does not cut it short.
        MountedOnAsset->GetMounted->StartRoutine(MountedOnAsset->GetMounted->OnDismountFrom());
    }
    if (Asset->Transform) {
        // Brings back the size of a rider whom LateUpdateMe had shrunk to nothing.
        Asset->Transform->ChangeScaleIngame(Asset->Transform->TargetScale, 0);
    }
    if (toDismountFrom->Faction) {
        toDismountFrom->Faction->CustomFraction = dismountedFaction;
    }
    if (isPlayersRide) {
        MessageBroker::Instance().Publish(PlayerMountEvent{.Mounted = false});
    }
    // Cleared last, since the seat's routine above is reached through this link; from here on
    // LateUpdateMe leaves the rider alone.
    MountedOnAsset = nullptr;
}

void X_Mount::LateUpdateMe() {
    if (!MountedOnAsset) {
        return;
    }
    const X_GetMounted* seat = MountedOnAsset->GetMounted;
    Vector3 position;
    Quaternion rotation;
    if (seat && seat->MountTransform) {
        position = seat->MountTransform->Position();
        rotation = seat->MountTransform->Rotation();
    } else {
        const X_Asset_Anatomy* anatomy = MountedOnAsset->Anatomy;
        position =
            anatomy && anatomy->bodyCenter ? anatomy->bodyCenter->Position() : MountedOnAsset->transform->Position();
        rotation = MountedOnAsset->transform->Rotation();
        // With no seat to sit on, the rider is hidden by a zero scale and carried along at the
        // mount's body centre.
        Asset->transform->SetLocalScale(Vector3::Zero);
    }
    Asset->transform->SetPose(position, rotation * Quaternion::Euler(0, 180, 0));
}

void X_Mount::OnRestoreSnapshot() {
    if (MountedOnAsset) {
        // False leaves the rider where it is, with no search for a free spot beside the mount.
        Dismount(MountedOnAsset, false);
    }
    StopAllRoutines();
    mountWithId.Stop();
}

void X_Mount::OnRemove() {
    if (MountedOnAsset) {
        Dismount(MountedOnAsset, false);
    }
    mountWithId.Stop();
}

void X_Mount::OnPlaySave(PlaySavegameAsset& saveAsset) {
    if (!RoomClient::OfflineMode()) {
        return;
    }
    if (MountedOnAsset) {
        saveAsset.SaveValue(MountedOnIdKey, MountedOnAsset->id);
    } else {
        // Without this, an id from an earlier save would put the rider back on a mount it has
        // since left.
        saveAsset.RemoveValue(MountedOnIdKey);
    }
}

void X_Mount::OnPlayLoad(const PlaySavegameAsset& saveAsset) {
    if (!RoomClient::OfflineMode()) {
        return;
    }
    if (const std::optional<int> id = saveAsset.LoadInt(MountedOnIdKey)) {
        // Goes by id through the waiting routine, since the mount may not have been made yet when
        // the rider loads.
        MountWithId(*id);
    }
}

void X_GetMounted::Describe(Fields<X_GetMounted>& fields) {
    fields.Add("MountTransform", &X_GetMounted::MountTransform);
    fields.Add("DismountTransform", &X_GetMounted::DismountTransform);
}

void X_GetMounted::Init() {
    if (IsInit) {
        return;
    }
    X_Power::Init();
    // An existing note is kept, so the mount does not offer itself twice.
    if (!actionNote) {
        actionNote = TavrikInteractives::AddMountNote(Asset);
    }
}

void X_GetMounted::DismountFromMe() {
    if (!MountedByAsset) {
        return;
    }
    if (Asset->Attack) {
        Asset->Attack->CancelAttack();
    }
    if (MountedByAsset->Mount) {
        MountedByAsset->Mount->DismountMe();
    }
    if (Asset->Anim) {
        Asset->Anim->HardResetAnimation();
    }
    // Cleared here as well, because Dismount starts the routine that clears it only for a mount
    // that is alive and active.
    MountedByAsset = nullptr;
}

void X_GetMounted::OnDead() {
    // A copy of the link, as dismounting may clear MountedByAsset while the rider is still needed
    // below.
    const Ref<X_CharacterAsset> rider = MountedByAsset;
    if (!rider || !IsOwnedHere(*rider)) {
        return;
    }
    if (rider->Mount) {
        rider->Mount->DismountMe();
    }
    // A rider dies with a vehicle but survives the death of any other mount. Dismounting comes
    // first, so the rider is already off the mount when it dies.
    if (Asset->VehicleAsset && rider && rider->Die) {
        rider->Die->Die(nullptr, true);
    }
}

void X_GetMounted::OnRestoreSnapshot() {
    MountedByAsset = nullptr;
    IsBeingMounted = false;
    if (!actionNote) {
        actionNote = TavrikInteractives::AddMountNote(Asset);
    }
}

void X_GetMounted::OnRemove() {
    TavrikInteractives::RemoveMountNote(actionNote);
    actionNote = nullptr;
}

Task<> X_GetMounted::OnDismountFrom() {
    MountedByAsset = nullptr;
    X_Asset_Rigidbody* rigid = Asset->Rigid;
    if (!rigid || !rigid->Rigidbody) {
        co_return;
    }
    // The inertia follows the colliders by itself, so there is none to reset.
    const bool wasKinematic = rigid->Rigidbody->IsKinematic();
    // Kinematic for one frame, so forces do not move the body just as the rider leaves; the
    // earlier setting then returns, and a body that was kinematic stays so.
    rigid->Rigidbody->SetKinematic(true);
    co_await NextFrame();
    // Looked up afresh, since the rigid body may have gone during the frame's wait.
    if (Asset->Rigid && Asset->Rigid->Rigidbody) {
        Asset->Rigid->Rigidbody->SetKinematic(wasKinematic);
        Asset->Rigid->SetFriction(true);
    }
    if (Asset->VehicleAsset) {
        Asset->VehicleAsset->KillEngine_Sound();
    }
}

}  // namespace tavrik
