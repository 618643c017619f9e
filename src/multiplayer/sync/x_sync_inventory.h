/*
 * Declares the sync of an inventory, where a sending method such as UseItem has an Rpc partner
 * that repeats the act on the receiving copies. InitialSync and SyncInventory share one partner,
 * RpcInitialInventory, and differ in whom they address.
 */
#pragma once

#include <optional>

#include "multiplayer/sync/x_sync.h"

namespace tavrik {

struct ItemData;

/// Passes on an asset's inventory: whole lists, and the uses and drops of single items.
class X_Sync_Inventory : public X_Sync {
public:
    static bool IsNeededOnAsset(X_Asset& asset);

    /// Nothing for an empty inventory.
    std::optional<std::string> CreateItemsJSON() const;

    void InitialSync(RoomPlayer player) override;
    void SyncFullInventory();
    void SyncInventory();
    void SyncLoadOutSetUp(const std::vector<int>& equippedItemIds);
    void UseItem(int id, bool isStackable);
    void DropItem(const ItemData& item, int assetId);
    void DropInventory(int assetId);
    void SyncCustomItem(const std::string& assetId);
    void RemoveAllItems();

    // The handlers that return a Task take text and lists by value, since they go on after the
    // call that started them has ended and a reference would dangle. Those below return void,
    // finish within the call and may take references.
    Task<> RPCSyncFullInventory(std::string items, int roundId);
    Task<> RpcInitialInventory(std::string items, int roundId);
    Task<> RpcSyncLoadOutSetUp(std::string items, std::vector<int> equippedItemIds, int roundId);
    Task<> RpcUseItem(int id, bool isStackable);
    void RpcDropItem(const std::string& id, const std::string& slug, int ownerId);
    void RpcDropAllItems(int ownerId);
    void RpcSyncCustomItem(const std::string& assetId);
    void RpcRemoveAllItems();

private:
    void ReplaceItems(const std::string& items);
};

}  // namespace tavrik
