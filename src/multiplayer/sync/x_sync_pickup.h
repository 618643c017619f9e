#pragma once

#include "multiplayer/sync/x_sync.h"

namespace tavrik {

class X_FactionAsset;

/// Tells the others who picked an asset up, and has the master make the copy that a trade hands over.
class X_Sync_Pickup : public X_Sync {
public:
    static bool IsNeededOnAsset(X_Asset& asset);

    void InitialSync(RoomPlayer player) override;
    void PickedUp(X_Asset* picker);
    void GetPickedUp(X_Asset* picker);
    void ExchangeUnlocked(X_Asset* picker, int pickupId);

    void RpcPickedUp(int pickerID);
    void RpcGetPickedUp(int pickerID);
    Task<> RpcExchangeUnlocked(int pickerID, int pickupId);
    void RpcExchangePickup(int pickerID, bool isBought);
    Task<> RpcInitialIsPickedUp(int pickerId, bool isInventoryAsset);

private:
    /// Without the picker, the pickup is taken out of this client's scene.
    Ref<X_FactionAsset> FindPickerOrVanish(int pickerID);
};

}  // namespace tavrik
