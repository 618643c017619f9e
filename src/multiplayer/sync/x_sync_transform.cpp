/*
 * Keeps copies of a moving asset close to its owner's pose. The owner writes position and rotation
 * in Send; elsewhere Recieve turns each pose into a target and two speeds, and FollowOwner applies
 * them frame by frame. Teleports bypass this smoothing and make older stream messages void. Update
 * also switches the body between kinematic and simulated, depending on who simulates it.
 */
#include "multiplayer/sync/x_sync_transform.h"

#include <cmath>

#include "assets/model/x_asset.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "assets/parts/x_asset_transform.h"
#include "engine/scene/transform.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "game/play/game_manager.h"
#include "game/scenes/scene_controller.h"
#include "hosted/rooms/remote_calls.h"
#include "hosted/rooms/room_client.h"
#include "multiplayer/sync/x_asset_networking.h"
#include "multiplayer/sync/x_sync_ownership.h"

namespace tavrik {

TAVRIK_REGISTER(X_Sync_Transform);

namespace {

const RemoteCalls transformCalls{
    {"RpcTeleport", &X_Sync_Transform::RpcTeleport},
    {"RpcInitialTeleport", &X_Sync_Transform::RpcInitialTeleport, SentBy::Master},
};

}  // namespace

bool X_Sync_Transform::IsNeededOnAsset(X_Asset& asset) {
    return (asset.Rigid && asset.Rigid->IsMovable()) || asset.Move || asset.Rotate;
}

void X_Sync_Transform::Init() {
    X_Sync::Init();
    // Starting from the present pose keeps a copy in place until the first message, instead of
    // drifting towards a default target.
    syncPos = asset->transform->Position();
    syncRot = asset->transform->Rotation();
}

void X_Sync_Transform::InitialSync(RoomPlayer player) {
    constexpr float Tolerance = 0.1f;
    const Vector3 position = asset->transform->Position();
    const Quaternion rotation = asset->transform->Rotation();
    const Vector3 offset = position - asset->Transform->InitialPosition;
    // Position is compared by squared distance, so the limit is about 0.32 units: 0.3 gives 0.09
    // and is not sent, 0.4 gives 0.16 and is. The absolute value is needed because a quaternion
    // and its negative mean the same rotation.
    if (Dot(offset, offset) >= Tolerance ||
        1 - std::abs(Dot(rotation, asset->Transform->InitialRotation)) >= Tolerance) {
        Rpc("RpcInitialTeleport", player, position, rotation);
    }
}

void X_Sync_Transform::Teleport(Vector3 position, Quaternion rotation) {
    // Or a copy that the caller has just placed would drift back to the last pose it received.
    syncPos = position;
    syncRot = rotation;
    Rpc("RpcTeleport", RpcTarget::Others, position, rotation);
}

void X_Sync_Transform::FinishTeleport(Vector3 position, Quaternion rotation) {
    asset->transform->SetPose(position, rotation);
    syncPos = position;
    syncRot = rotation;
    // Speeds left from before the jump would carry the copy away from its new place.
    tempMoveSpeed = {};
    tempRotSpeed = 0;
    lastRecieveTime = Clock::Now();
    lastTeleportTime = RoomClient::Time();
}

bool X_Sync_Transform::RecievedNewUpdates() const {
    constexpr double FreshIntervals = 2.5;
    // At 10 sends a second a pose counts as fresh for 0.25 s, so a single lost message does not
    // end the extrapolation.
    return Clock::Now() - lastRecieveTime < FreshIntervals / RoomClient::SendRate();
}

void X_Sync_Transform::Send(RoomStream& stream) {
    // The owner keeps its own target current too, so if it loses the asset it starts following
    // from the last pose it sent.
    syncPos = asset->transform->Position();
    syncRot = asset->transform->Rotation();
    stream.Write(syncPos);
    stream.Write(syncRot);
}

void X_Sync_Transform::Recieve(RoomStream& stream) {
    /// The share of the remaining way that is covered in one send interval.
    constexpr float PosLerp = 0.63f;
    const auto* position = stream.Read<Vector3>();
    const auto* rotation = stream.Read<Quaternion>();
    // Incomplete messages are dropped, and so are poses sent before the last teleport, which would
    // pull the copy back. Both times are on the room's clock.
    if (!position || !rotation || lastTeleportTime > stream.sentTime) {
        return;
    }
    const auto sendRate = static_cast<float>(RoomClient::SendRate());
    lastRecieveTime = Clock::Now();
    syncPos = *position;
    syncRot = *rotation;
    // With 10 sends a second and a gap of 1 unit the speed is 6.3, which covers 0.63 units by the
    // next message. The rotation speed has no such factor and closes its whole gap in one
    // interval.
    tempMoveSpeed = (syncPos - asset->transform->Position()) * PosLerp * sendRate;
    tempRotSpeed = Angle(asset->transform->Rotation(), syncRot) * sendRate;
}

void X_Sync_Transform::Update() {
    if (!GameManager::IsRunning() || !IsInit) {
        return;
    }
    const bool isSimulatedHere = IsSimulatedHere();
    if (!SceneController::IsAsyncInstantiationRunning) {
        UpdateKinematic(isSimulatedHere);
    }
    if (!isSimulatedHere) {
        FollowOwner();
    }
}

bool X_Sync_Transform::IsSimulatedHere() const {
    // A client that has asked for the asset simulates it before the transfer arrives, so a push
    // shows at once.
    return networking->IsMine ||
           (networking->Ownership && networking->Ownership->RequestingPlayer == RoomClient::LocalPlayer().ActorNumber);
}

void X_Sync_Transform::UpdateKinematic(bool isSimulatedHere) {
    X_Asset_Rigidbody* body = asset->Rigid;
    if (!body) {
        return;
    }
    const bool isRiding = asset->CharacterAsset && asset->IsMounted();
    // Physics must not move what something else places: a copy following its owner, or a character
    // carried by its mount. Immovable and culled bodies are held still as well.
    const bool kinematic = !isSimulatedHere || !body->IsMovable() || isRiding || asset->IsCulled;
    if (body->IsKinematic() != kinematic) {
        body->SetKinematic(kinematic);
    }
}

void X_Sync_Transform::FollowOwner() {
    constexpr float SettlingRate = 2;
    Transform& copy = *asset->transform;
    const float seconds = Clock::DeltaTime();
    if (RecievedNewUpdates()) {
        // RotateTowards stops at the target, but the position runs on at its speed until the pose
        // is no longer fresh.
        copy.SetPose(copy.Position() + tempMoveSpeed * seconds,
                     RotateTowards(copy.Rotation(), syncRot, tempRotSpeed * seconds));
    } else {
        // Without fresh messages the copy eases to the last known pose; at 0.02 s a frame it
        // covers 4% of the remaining way each time.
        copy.SetPose(Lerp(copy.Position(), syncPos, SettlingRate * seconds),
                     Lerp(copy.Rotation(), syncRot, SettlingRate * seconds));
    }
}

}  // namespace tavrik
