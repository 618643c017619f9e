/*
 * Declares the sync part that opens a portal locally or for the whole room, and passes shared
 * unlocks on to players who join later.
 */
#pragma once

#include "multiplayer/sync/x_sync.h"

namespace tavrik {

/// Unlocks a portal for everybody.
class X_Sync_Portal : public X_Sync {
public:
    static bool IsNeededOnAsset(X_Asset& asset);

    void InitialSync(RoomPlayer player) override;
    void UnlockPortal(X_Asset* unlocker, bool unlockForAllPlayers, int pickupId);

    void RpcUnlockPortal(int portalAssetId, int unlockerAssetId);
    void RpcInitialPortal(bool isSharedUnlock, bool isLocked, int portalAssetId);
};

}  // namespace tavrik
