/*
 * Copies an asset's inventory to other clients, as whole lists in JSON text or as single uses and
 * drops. RpcInitialInventory just replaces the list, RpcSyncLoadOutSetUp also uses the given
 * items, and RPCSyncFullInventory takes everything off, replaces the list and equips the load-out
 * again. These three wait for their round and for the copy's IsInit before they touch anything.
 * Single calls name an item by its id and rely on a list being there, so RpcUseItem waits a while
 * for its item to appear.
 */
#include "multiplayer/sync/x_sync_inventory.h"

#include <algorithm>

#include "assets/gameplay/combat/x_drop_loot.h"
#include "assets/gameplay/items/x_inventory.h"
#include "assets/model/x_asset.h"
#include "backend/records/item_data.h"
#include "engine/templates/fields.h"
#include "hosted/rooms/remote_calls.h"
#include "multiplayer/room/net_game.h"
#include "multiplayer/sync/x_asset_networking.h"
#include "multiplayer/sync/x_sync_attack.h"

namespace tavrik {

TAVRIK_REGISTER(X_Sync_Inventory);

namespace {

const RemoteCalls inventoryCalls{
    {"RPCSyncFullInventory", &X_Sync_Inventory::RPCSyncFullInventory, SentBy::Owner},
    {"RpcInitialInventory", &X_Sync_Inventory::RpcInitialInventory, SentBy::Owner},
    {"RpcSyncLoadOutSetUp", &X_Sync_Inventory::RpcSyncLoadOutSetUp, SentBy::Owner},
    {"RpcUseItem", &X_Sync_Inventory::RpcUseItem, SentBy::Owner},
    {"RpcDropItem", &X_Sync_Inventory::RpcDropItem, SentBy::Owner},
    {"RpcDropAllItems", &X_Sync_Inventory::RpcDropAllItems, SentBy::Owner},
    {"RpcSyncCustomItem", &X_Sync_Inventory::RpcSyncCustomItem, SentBy::Owner},
    {"RpcRemoveAllItems", &X_Sync_Inventory::RpcRemoveAllItems, SentBy::Master},
};

}  // namespace

bool X_Sync_Inventory::IsNeededOnAsset(X_Asset& asset) {
    return asset.Inventory.IsAlive();
}

std::optional<std::string> X_Sync_Inventory::CreateItemsJSON() const {
    std::vector<ItemSyncData> records;
    for (const ItemData& item : asset->Inventory->ItemDataList()) {
        // Only these four fields travel; whatever else an item holds does not reach the other
        // side.
        ItemSyncData& record = records.emplace_back();
        record.id = item.id;
        record.slug = item.slug;
        record.isEquipped = item.isEquipped;
        record.loadOutId = item.loadOutId;
    }
    return records.empty() ? std::nullopt : std::optional(ToJsonText(records));
}

void X_Sync_Inventory::ReplaceItems(const std::string& items) {
    using Records = std::vector<ItemSyncData>;
    // Empty text stands for an empty list and is not parsed. SyncLoadOutSetUp sends it when there
    // are no items.
    asset->Inventory->SetItemList(items.empty() ? Records() : FromJsonText<Records>(items), false);
}

void X_Sync_Inventory::InitialSync(RoomPlayer player) {
    if (const auto items = CreateItemsJSON()) {
        Rpc("RpcInitialInventory", player, *items, NetGame::CurrentRoundId());
    }
}

void X_Sync_Inventory::SyncInventory() {
    if (const auto items = CreateItemsJSON()) {
        Rpc("RpcInitialInventory", RpcTarget::Others, *items, NetGame::CurrentRoundId());
    }
}

Task<> X_Sync_Inventory::RpcInitialInventory(std::string items, int roundId) {
    // The same path as a load-out, with no items to use afterwards.
    co_await RpcSyncLoadOutSetUp(items, {}, roundId);
}

void X_Sync_Inventory::SyncLoadOutSetUp(const std::vector<int>& equippedItemIds) {
    // Sent even for an empty inventory, unlike the other lists, because the equipped ids go with
    // it.
    Rpc("RpcSyncLoadOutSetUp", RpcTarget::Others, CreateItemsJSON().value_or(""), equippedItemIds,
        NetGame::CurrentRoundId());
}

Task<> X_Sync_Inventory::RpcSyncLoadOutSetUp(std::string items, std::vector<int> equippedItemIds, int roundId) {
    // False means that the list belongs to another round, so it is discarded.
    if (!co_await NetGame::WaitForCurrentRoundId(roundId)) {
        co_return;
    }
    // The weapons must be in the hands before the items that may equip them are set.
    co_await Until(
        [this] { return networking->IsInit && (!networking->Attack || networking->Attack->IsInitialSynced); });
    // The list comes first, since RpcUseItem looks its ids up in it.
    ReplaceItems(items);
    for (const int id : equippedItemIds) {
        // One after another, so items are used in the order sent. An id that is not in the list
        // holds up those behind it until RpcUseItem gives up.
        co_await RpcUseItem(id, false);
    }
}

void X_Sync_Inventory::SyncFullInventory() {
    if (const auto items = CreateItemsJSON()) {
        Rpc("RPCSyncFullInventory", RpcTarget::Others, *items, NetGame::CurrentRoundId());
    }
}

Task<> X_Sync_Inventory::RPCSyncFullInventory(std::string items, int roundId) {
    if (!co_await NetGame::WaitForCurrentRoundId(roundId)) {
        co_return;
    }
    co_await Until([this] { return networking->IsInit; });
    // The order matters: items come off while the old list still holds them, then the list is
    // replaced, and the load-out is equipped from the new one a frame later.
    co_await asset->Inventory->UnequipAllNoSync();
    ReplaceItems(items);
    co_await NextFrame();
    co_await asset->Inventory->EquipAllLoadOutNoSync();
}

void X_Sync_Inventory::UseItem(int id, bool isStackable) {
    Rpc("RpcUseItem", RpcTarget::Others, id, isStackable);
}

Task<> X_Sync_Inventory::RpcUseItem(int id, bool isStackable) {
    constexpr double Step = 0.1;
    constexpr double PatienceSeconds = 10;
    // Looks about 100 times, 0.1 s apart, so for some 10 seconds, and then gives up without a
    // message. An item that is already there is used at once.
    for (double waited = 0; waited < PatienceSeconds; waited += Step) {
        // Fetched anew on each pass, because the list may be replaced while this routine sleeps.
        const std::vector<ItemData>& items = asset->Inventory->ItemDataList();
        // Items keep their id as text, so the number 7 is looked up as "7".
        if (const auto item = std::ranges::find(items, ToText(id), &ItemData::id); item != items.end()) {
            // The slug is copied because item points into the list, which using the item may
            // change.
            asset->Inventory->UseItem(id, std::string(item->slug), isStackable);
            co_return;
        }
        co_await Seconds(Step);
    }
}

void X_Sync_Inventory::DropItem(const ItemData& item, int assetId) {
    Rpc("RpcDropItem", RpcTarget::Others, item.id, item.slug, assetId);
}

void X_Sync_Inventory::RpcDropItem(const std::string& id, const std::string& slug, int) {
    const std::vector<ItemStackData>& stacks = asset->Inventory->ItemStackDataList();
    ItemStackData stack;
    // A stack held here is dropped with all its data. If the copy does not hold it, a stack with
    // just the id and slug is dropped in its place, so the drop is not lost when the lists differ.
    if (const auto held = std::ranges::find(stacks, id, &ItemStackData::id); held != stacks.end()) {
        stack = *held;
    } else {
        stack.id = id;
        stack.slug = slug;
    }
    asset->Inventory->DropItem(stack);
}

void X_Sync_Inventory::DropInventory(int assetId) {
    Rpc("RpcDropAllItems", RpcTarget::Others, assetId);
}

void X_Sync_Inventory::RpcDropAllItems(int ownerId) {
    asset->Inventory->DropAllItems(ownerId);
}

void X_Sync_Inventory::SyncCustomItem(const std::string& assetId) {
    // Goes to all, so the sender's own copy takes the item through the same handler.
    Rpc("RpcSyncCustomItem", RpcTarget::All, assetId);
}

void X_Sync_Inventory::RpcSyncCustomItem(const std::string& assetId) {
    if (asset->DropLoot) {
        asset->DropLoot->SyncCustomDropItem(assetId);
    }
}

void X_Sync_Inventory::RemoveAllItems() {
    // Also goes to all: the sender's list is emptied by the handler, not here.
    Rpc("RpcRemoveAllItems", RpcTarget::All);
}

void X_Sync_Inventory::RpcRemoveAllItems() {
    asset->Inventory->RemoveAllItems();
}

}  // namespace tavrik
