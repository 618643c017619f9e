/*
 * Opens a portal's lock, either on this client alone or on all of them through a remote call. A
 * joining player is told the state of the lock and reuses the same unlocking path if it was opened
 * for everybody.
 */
#include "multiplayer/sync/x_sync_portal.h"

#include "assets/model/x_assets.h"
#include "engine/templates/fields.h"
#include "hosted/rooms/remote_calls.h"
#include "savegames/records/trade_properties.h"

namespace tavrik {

TAVRIK_REGISTER(X_Sync_Portal);

namespace {

const RemoteCalls portalCalls{
    {"RpcUnlockPortal", &X_Sync_Portal::RpcUnlockPortal},
    {"RpcInitialPortal", &X_Sync_Portal::RpcInitialPortal, SentBy::Master},
};

}  // namespace

bool X_Sync_Portal::IsNeededOnAsset(X_Asset& asset) {
    return asset.Portal.IsAlive();
}

void X_Sync_Portal::UnlockPortal(X_Asset* unlocker, bool unlockForAllPlayers, int) {
    if (unlockForAllPlayers) {
        // The call comes back to this client too, so there is no local Unlock in this branch.
        Rpc("RpcUnlockPortal", RpcTarget::AllViaServer, asset->id, unlocker ? unlocker->id : X_Assets::NoId);
    } else {
        asset->Lockable->Unlock();
    }
}

void X_Sync_Portal::RpcUnlockPortal(int portalAssetId, int) {
    // An unknown id, or one that belongs to something other than a portal, is ignored.
    if (const Ref<X_Asset> portal = X_Assets::GetAssetById(portalAssetId); portal && portal->Portal) {
        portal->Lockable->Unlock();
    }
}

void X_Sync_Portal::InitialSync(RoomPlayer player) {
    const ILockable& lock = *asset->Lockable;
    const bool isShared = lock.LockableProperties && lock.LockableProperties->ExchangeForAllPlayers();
    Rpc("RpcInitialPortal", player, isShared, lock.GetLock(), asset->id);
}

void X_Sync_Portal::RpcInitialPortal(bool isSharedUnlock, bool isLocked, int portalAssetId) {
    // A lock opened by one player for himself must stay shut for the newcomer, so only a shared
    // and already open one is unlocked.
    if (isSharedUnlock && !isLocked) {
        RpcUnlockPortal(portalAssetId, X_Assets::NoId);
    }
}

}  // namespace tavrik
