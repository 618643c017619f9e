#pragma once

#include "multiplayer/sync/x_sync.h"

namespace tavrik {

/// Streams the pose of an asset that moves, and decides whether this client's physics simulates it.
class X_Sync_Transform : public X_Sync {
public:
    static bool IsNeededOnAsset(X_Asset& asset);

    void Init() override;
    void InitialSync(RoomPlayer player) override;
    /// Tells the other clients; the caller places the asset here.
    void Teleport(Vector3 position, Quaternion rotation);
    void FinishTeleport(Vector3 position, Quaternion rotation);
    bool RecievedNewUpdates() const;

    void RpcTeleport(Vector3 position, Quaternion rotation) { FinishTeleport(position, rotation); }
    void RpcInitialTeleport(Vector3 position, Quaternion rotation) { FinishTeleport(position, rotation); }

protected:
    void Send(RoomStream& stream) override;
    void Recieve(RoomStream& stream) override;
    void Update() override;

private:
    bool IsSimulatedHere() const;
    void UpdateKinematic(bool isSimulatedHere);
    void FollowOwner();

    Vector3 syncPos;
    Quaternion syncRot;
    Vector3 tempMoveSpeed;   ///< Units a second.
    float tempRotSpeed = 0;  ///< Degrees a second.
    double lastRecieveTime = 0;
    double lastTeleportTime = 0;  ///< On the room's clock.
};

}  // namespace tavrik
