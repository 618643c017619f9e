#pragma once

#include <optional>

#include "multiplayer/sync/x_sync.h"

namespace tavrik {

/// Moves an asset between the room and its players. Clients ask; only the master transfers.
class X_Sync_Ownership : public X_Sync {
public:
    static bool IsNeededOnAsset(X_Asset& asset);

    bool IsPlayer = false;
    std::optional<int> RequestingPlayer;  ///< The actor who has asked for it and not yet got it.

    void InitialSync(RoomPlayer player) override;
    void ClientRequestOwnershipOverPlayerAsset();
    void ClientRequestOwnershipOverSceneAsset(Vector3 initialCollisionForce);
    void TransferOwnership(RoomPlayer player, bool isMounting);
    void TransferOwnershipToScene();
    void SetPlayerAsset(RoomPlayer player, bool isMounting);

    void RpcRequestPlayerAsset(RoomPlayer requester);
    void RpcSetPlayerAsset(RoomPlayer player, bool isMounting);
    void RpcResetAsset();
    void RpcRequestSceneAsset(RoomPlayer requester);
    void RpcInitialNpcPlayer(int kills, int deaths, const std::string& playerName);

private:
    void OnOwnershipTransfered() override { RequestingPlayer.reset(); }

    void TakeAsLocalPlayer(bool isMounting);
};

}  // namespace tavrik
