#pragma once

#include "multiplayer/sync/x_sync.h"

namespace tavrik {

/// Seats a rider on every client: the master decides who may ride what, and the rider's owner tells of a dismount.
class X_Sync_Mount : public X_Sync {
public:
    static bool IsNeededOnAsset(X_Asset& asset);

    void Mount(int mountAssetId);
    void Dismount();
    void InitialSync(RoomPlayer player) override;

    void RpcRequestMount(int mountAssetId);
    void RpcMount(int mountAssetId);
    void RpcDismount();

private:
    Task<> MountRoutine(int mountAssetId);
    Task<> DismountRoutine();
    /// Gives up after 3 s.
    Task<bool> WaitForRider();
};

}  // namespace tavrik
