#pragma once

#include "assets/model/x_power.h"
#include "backend/records/item_data.h"

namespace tavrik {

enum class PickupUnusableReason;

enum class ItemsAvailabilityStatus { Available, Equipped, Unavailable };

/// The items that an asset carries. A stack is passed by value: it is known by its slug when it is stackable, and
/// otherwise by its id.
class X_Inventory : public X_Power, public IControls, public IRestoreSnapshot, public IDead, public IPlaySave {
public:
    Event<> OnItemListChanged;

    /// The instances, which wait in the pool. A unit that was restored or handed out has none until it is used.
    const std::vector<Ref<X_Item>>& ItemList() const { return _itemList; }
    /// One to a unit.
    const std::vector<ItemData>& ItemDataList() const { return _itemDataList; }
    /// One to a row, in the order shown.
    const std::vector<ItemStackData>& ItemStackDataList() const { return _itemStackDataList; }

    ItemsAvailabilityStatus GetItemsAvailabilityStatus(const std::string& itemSlug, int amount) const;
    /// The first of that slug, or null. Good until the next change.
    const ItemStackData* GetItemStackInfo(const std::string& itemSlug) const;
    std::vector<ItemStackData> GetItemsBySlug(const std::string& slug) const;

    /// Without an item, the slug's loaded template stands for it.
    void AddItem(X_Item* item, int id, const std::string& slug, bool isUsable, std::optional<int> loadoutId,
                 bool isEquipped);
    /// Loads the slug first if need be.
    void AddItemFromList(int id, const std::string& slug, std::optional<int> loadOutId, bool isEquipped, bool isUsable);
    void OnAssetLoaded(X_Asset* assetTemplate, int id, std::optional<int> loadOutId, bool isEquipped, bool isUsable);
    /// Replaces everything, from ItemSyncData or ItemData. `forceNew` gives the units new ids.
    template <class Record>
    void SetItemList(std::vector<Record> records, bool forceNew) {
        RemoveAllItems();
        for (const ItemSyncData& record : records) {
            AddRecord(record, forceNew);
        }
    }

    /// Removes nothing unless that many unequipped units are there.
    ItemsAvailabilityStatus RemoveItem(const std::string& itemSlug, int amount);
    void RemoveItem(X_Item* item);
    void RemoveAllItems();
    void SwapInventoryStackItems(const ItemStackData& draggedStackData, const ItemStackData& itemStackData);

    bool CanUseItem(const ItemStackData& itemStackData, std::optional<PickupUnusableReason>& unusableReason) const;
    void UseItem(int id, const std::string& slug, bool isStackable);
    /// Uses one unit, or equips or unequips a weapon.
    void UseItem(ItemStackData itemStackData, bool skipSync);
    void UnequipItem(X_Item* item);
    void PublishWeaponChangeEvent(bool isEquipping) const;

    /// Throws one unit forward.
    void DropItem(ItemStackData itemData);
    void DropAllItems(int inventoryOwnerId);
    /// On every client.
    void DropInventory();

    /// Replaces the loadout items with one for each of these loadout ids, which it corrects in place to ids that the
    /// creator's loadout holds, and equips them over the next frames.
    void ConfigureInventoryForLoadOut(std::vector<int>& loadOutIds);
    /// Each id that the creator's loadout does not hold becomes its first.
    static void ValidateLoadOutIds(std::vector<int>& playerLoadOutIds);
    void RemoveAllLoadOuts();
    void RemoveLoadOut(const std::string& itemId);
    void UnEquipLoadOut(const std::string& itemId);
    void RemoveLoadOutItem(const std::string& itemId);
    void AddLoadOuts(const std::vector<int>& loadOutIds);
    /// Skips, with a log line, a weapon whose bundle is not loaded.
    void AddLoadOutItem(int loadOutId);
    void EquipLoadOut(int loadOutId);
    void EquipLoadOuts(std::vector<int> loadOutIds) { StartRoutine(EquipLoadOutsRoutine(std::move(loadOutIds))); }
    /// The first equippable one, or each while they can be held together; one a frame. Then the owner tells the
    /// others.
    Task<> EquipLoadOutsRoutine(std::vector<int> loadOutIds);
    /// For a copy that another client owns: these send nothing, and go from the last stack to the first, one a frame.
    Task<> UnequipAllNoSync();
    /// Uses again each loadout stack that is marked equipped.
    Task<> EquipAllLoadOutNoSync();
    /// The id of the first item of that loadout id; it throws std::out_of_range when there is none.
    int LoadOutIdToInventoryItemId(int loadOutId) const;
    std::vector<int> LoadOutIdsToInventoryItemIds(const std::vector<int>& loadOutIds) const;
    /// Sends the inventory and the items of these loadout ids to the other clients, when there are any.
    void SyncLoadOutSetUp(const std::vector<int>& equippedLoadOutIds);

    void OnStartControls(ControlsInterface* controls) override;
    void OnEndControls(ControlsInterface* controls) override;
    void OnRestoreSnapshot() override { RemoveAllItems(); }
    void OnDead() override;
    void OnPlaySave(PlaySavegameAsset& saveAsset) override;
    void OnPlayLoad(const PlaySavegameAsset& saveAsset) override;

private:
    ItemStackData* FindStack(const ItemStackData& like);
    ItemData* FindUnit(const std::string& id);
    Ref<X_Item> FindInstance(const std::string& id) const;
    Ref<X_Asset> AssetOf(const ItemStackData& stack) const;
    Ref<X_Asset> CreateInstance(const ItemStackData& stack);
    void AddRecord(const ItemSyncData& record, bool forceNew);
    void RemoveUnit(std::string id);
    void Consume(X_Asset& item);
    void ToggleWeapon(const ItemStackData& stack, X_Asset& item);
    int OwnerId() const;
    bool IsMine() const;
    void PulseBadge() const;
    void DropUnit(const ItemStackData& like, int ownerId, bool dropAll);
    Task<> ConnectScreens();

    std::vector<Ref<X_Item>> _itemList;
    std::vector<ItemData> _itemDataList;
    std::vector<ItemStackData> _itemStackDataList;
    bool isUIConnectedToAsset = false;
};

}  // namespace tavrik
