/*
 * Seats riders on their mounts on all clients and takes them off again. A client asks the master,
 * which checks the request, marks the target with IsBeingMounted and sends RpcMount. MountRoutine
 * then waits on each receiver until rider and target exist, seats the rider and clears the mark.
 * Dismounting needs no decision and goes straight to the others. A joiner is sent the same
 * RpcMount for a rider who is already seated.
 */
#include "multiplayer/sync/x_sync_mount.h"

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/characters/x_controls.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/model/x_assets.h"
#include "assets/vehicles/x_mount.h"
#include "core/diagnostics/logging.h"
#include "core/timing/routines.h"
#include "engine/templates/fields.h"
#include "hosted/rooms/remote_calls.h"
#include "hosted/rooms/room_client.h"

namespace tavrik {

TAVRIK_REGISTER(X_Sync_Mount);

namespace {

// Looks every 0.2 s for up to about 3 s, so some 15 times. The rider and the target each get this
// time in turn, so a mounting may come about 6 s after its call.
constexpr double WaitSeconds = 3;
constexpr double WaitStep = 0.2;

const RemoteCalls mountCalls{
    // A player asks only for its own rider.
    {"RpcRequestMount", &X_Sync_Mount::RpcRequestMount, SentBy::Owner},
    {"RpcMount", &X_Sync_Mount::RpcMount, SentBy::Master},
    {"RpcDismount", &X_Sync_Mount::RpcDismount, SentBy::Owner},
};

// Null if any link is missing: the asset, its character part or the mount.
X_Mount* RiderMount(X_Asset* asset) {
    return asset && asset->CharacterAsset ? asset->CharacterAsset->Mount.Get() : nullptr;
}

}  // namespace

bool X_Sync_Mount::IsNeededOnAsset(X_Asset& asset) {
    return RiderMount(&asset) != nullptr;
}

void X_Sync_Mount::Mount(int mountAssetId) {
    if (!RoomClient::IsMasterClient()) {
        Rpc("RpcRequestMount", RpcTarget::MasterClient, mountAssetId);
        return;
    }
    const Ref<X_FactionAsset> target = X_Assets::GetFactionAssetById(mountAssetId);
    if (!target || !target->GetMounted) {
        return;
    }
    // Marked before sending, because this call goes by way of the server. A request that arrives
    // in the meantime finds the mark and is refused.
    target->GetMounted->IsBeingMounted = true;
    Rpc("RpcMount", RpcTarget::AllViaServer, mountAssetId);
}

void X_Sync_Mount::RpcRequestMount(int mountAssetId) {
    if (!RoomClient::IsMasterClient()) {
        return;
    }
    const Ref<X_FactionAsset> target = X_Assets::GetFactionAssetById(mountAssetId);
    const X_Mount* rider = RiderMount(asset);
    // Refused are targets that are missing, dead or without health, under playable controls, not
    // mountable, already promised or already ridden. So is a rider who is itself being ridden. If
    // two players ask for one horse, the first request marks it or seats its rider, and the second
    // fails on one of the two.
    const bool refused = !target || !target->Health || target->Health->IsDead() ||
                         (target->Controls && target->Controls->IsPlayable) || !target->GetMounted ||
                         target->GetMounted->IsBeingMounted || !rider || target->GetMounted->MountedByAsset ||
                         (asset->GetMounted && asset->GetMounted->MountedByAsset);
    if (refused) {
        return;
    }
    // Before the call, which this client handles inside it.
    target->GetMounted->IsBeingMounted = true;
    Rpc("RpcMount", RpcTarget::All, mountAssetId);
}

void X_Sync_Mount::RpcMount(int mountAssetId) {
    Routines::StartRoutine(MountRoutine(mountAssetId));
}

Task<bool> X_Sync_Mount::WaitForRider() {
    // The asset is tested again after each pause, as it may be set or finish its Init in between.
    for (double waited = 0; !(asset && asset->IsInit); waited += WaitStep) {
        if (waited >= WaitSeconds) {
            Logging::Log("The rider of a mount did not appear in time", LogLevel::Warning);
            co_return false;
        }
        co_await Seconds(WaitStep);
    }
    co_return true;
}

Task<> X_Sync_Mount::MountRoutine(int mountAssetId) {
    if (!co_await WaitForRider()) {
        co_return;
    }
    Ref<X_FactionAsset> target;
    // Looked up anew on each pass, since the target may appear later than the rider.
    for (double waited = 0; !(target = X_Assets::GetFactionAssetById(mountAssetId)); waited += WaitStep) {
        if (waited >= WaitSeconds) {
            Logging::Log("The asset to mount did not appear in time", LogLevel::Warning);
            co_return;
        }
        co_await Seconds(WaitStep);
    }
    if (X_Mount* rider = RiderMount(asset)) {
        rider->Mount(target);
    }
    if (target->GetMounted) {
        // Cleared even if this rider has no X_Mount and nobody was seated; otherwise the target
        // would go on refusing riders.
        target->GetMounted->IsBeingMounted = false;
    }
}

void X_Sync_Mount::Dismount() {
    Rpc("RpcDismount", RpcTarget::Others);
}

void X_Sync_Mount::RpcDismount() {
    Routines::StartRoutine(DismountRoutine());
}

Task<> X_Sync_Mount::DismountRoutine() {
    // A dismount may arrive while the rider is still being set up here, so it waits as mounting
    // does instead of being lost.
    if (!co_await WaitForRider()) {
        co_return;
    }
    if (X_Mount* rider = RiderMount(asset)) {
        rider->DismountMe();
    }
}

void X_Sync_Mount::InitialSync(RoomPlayer player) {
    const X_Mount* rider = RiderMount(asset);
    // Riders on foot send nothing.
    if (rider && rider->MountedOnAsset) {
        Rpc("RpcMount", player, rider->MountedOnAsset->id);
    }
}

}  // namespace tavrik
