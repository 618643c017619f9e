#pragma once

#include "multiplayer/sync/x_sync.h"

namespace tavrik {

/// Sets an asset's level on every client, this one included.
class X_Sync_Progression : public X_Sync {
public:
    static bool IsNeededOnAsset(X_Asset& asset);

    void InitialSync(RoomPlayer player) override;
    void SetProgression(float progress);

    Task<> RpcSetProgression(float progress, int roundId);
    Task<> RpcInitialProgression(float progress);
};

}  // namespace tavrik
