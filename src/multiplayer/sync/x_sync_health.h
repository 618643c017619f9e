#pragma once

#include "multiplayer/sync/x_sync.h"

namespace tavrik {

/// Streams an asset's hit points, and passes on its deaths, lives and revivals. A killer id of -1 is nobody.
class X_Sync_Health : public X_Sync {
public:
    static bool IsNeededOnAsset(X_Asset& asset);

    void InitialSync(RoomPlayer player) override;
    void Die(int killerId);
    void SyncAdditionalLives();
    void Revive(bool atStartPosition);
    void RespawnWithAdditionalLives();
    void DiedAndFailed(int killerId);

    void DieRPC(int killerId);
    void RpcInitialHealth(float hitpoints, int additionalLives, int killerId);
    void RpcSyncAdditionalLives(int additionalLives);
    void RpcRevive(bool atStartPosition);
    void RpcRespawnWithAdditionalLives();
    void RpcDiedAndFailed(int killerId);

protected:
    void Send(RoomStream& stream) override;
    void Recieve(RoomStream& stream) override;

private:
    void ApplyHitpoints(float hitpoints, int killerId);
};

}  // namespace tavrik
