/*
 * Keeps what an asset carries in three lists: the units, the rows shown for them, and the
 * instances that some of the units have. AddItem and RemoveUnit change the lists together, and ids
 * and slugs tie the entries to each other, so an entry must not be added to or taken from one list
 * alone. Records given to SetItemList pass through AddRecord and AddItemFromList, which may have
 * to wait for a load before it reaches AddItem. The order of the units matters, because removal by
 * slug searches from the end and a shared row carries the id of its last unit. OnItemListChanged
 * is raised once the lists agree again.
 */
#include "assets/gameplay/items/x_inventory.h"

#include <algorithm>

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/characters/x_controls.h"
#include "assets/gameplay/combat/x_attack.h"
#include "assets/gameplay/pickups/x_get_picked_up_weapon.h"
#include "assets/gameplay/rules/x_get_picked_up_flag.h"
#include "assets/model/x_assets.h"
#include "assets/weapons/x_weapon.h"
#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "catalogue/elements/game_element_cache.h"
#include "controls/schemes/controls_interface_joystick.h"
#include "controls/widgets/inventory_widgets.h"
#include "core/facades/tavrik_hud.h"
#include "core/facades/tavrik_network.h"
#include "core/helpers/core.h"
#include "engine/io/text.h"
#include "engine/templates/fields.h"
#include "game/play/play_savegame_controller.h"
#include "game/scenes/scene_controller.h"
#include "multiplayer/room/net_players.h"
#include "multiplayer/sync/x_asset_networking.h"
#include "multiplayer/sync/x_sync_inventory.h"
#include "savegames/records/play_savegame.h"

namespace tavrik {
namespace {

// A weapon or flag pickup gets a row of its own, which is found by id. Other items of one slug
// share a row that counts them.
bool IsStackable(const X_Item& item) {
    return !item.GetComponent<X_GetPickedUp_Weapon>() && !item.GetComponent<X_GetPickedUp_Flag>();
}

// Without a catalogue, or without an entry for the slug, the item counts as not premium.
bool IsPremium(const std::string& slug) {
    const Ref<GameElementCache> catalogue = GameElementCache::Instance();
    const GameElement* element = catalogue ? catalogue->GetCachedGameElement(slug) : nullptr;
    return element && element->isPremium;
}

/// What is usable goes to the end, so that it is used first.
template <class T>
void AddInOrderOfUse(std::vector<T>& list, T entry, bool isUsable) {
    list.insert(isUsable ? list.end() : list.begin(), std::move(entry));
}

}  // namespace

TAVRIK_REGISTER(X_Inventory);

const ItemStackData* X_Inventory::GetItemStackInfo(const std::string& itemSlug) const {
    const auto found = std::ranges::find(_itemStackDataList, itemSlug, &ItemStackData::slug);
    return found == _itemStackDataList.end() ? nullptr : &*found;
}

std::vector<ItemStackData> X_Inventory::GetItemsBySlug(const std::string& slug) const {
    std::vector<ItemStackData> stacks = _itemStackDataList;
    std::erase_if(stacks, [&](const ItemStackData& stack) { return stack.slug != slug; });
    return stacks;
}

// The pointer goes into the vector, so it must not be kept across a call that adds or removes
// rows.
ItemStackData* X_Inventory::FindStack(const ItemStackData& like) {
    const auto found = std::ranges::find_if(_itemStackDataList, [&](const ItemStackData& stack) {
        return like.isStackable ? stack.slug == like.slug : stack.id == like.id;
    });
    return found == _itemStackDataList.end() ? nullptr : &*found;
}

ItemData* X_Inventory::FindUnit(const std::string& id) {
    const auto found = std::ranges::find(_itemDataList, id, &ItemData::id);
    return found == _itemDataList.end() ? nullptr : &*found;
}

// An id that is no number parses to an empty optional, which equals no item's id, so the result is
// null.
Ref<X_Item> X_Inventory::FindInstance(const std::string& id) const {
    const auto found = std::ranges::find_if(
        _itemList, [number = ParseInt(id)](const Ref<X_Item>& item) { return item && item->id == number; });
    return found == _itemList.end() ? nullptr : *found;
}

// Rows that are equipped and not stackable count as held but not as spare. With two rows of one
// weapon, one of them equipped, held is 2 and spare is 1: asking for 1 gives Available, for 2
// Equipped and for 3 Unavailable.
ItemsAvailabilityStatus X_Inventory::GetItemsAvailabilityStatus(const std::string& itemSlug, int amount) const {
    int held = 0;
    int spare = 0;
    for (const ItemStackData& stack : GetItemsBySlug(itemSlug)) {
        held += stack.stackCount;
        spare += stack.isEquipped && !stack.isStackable ? 0 : stack.stackCount;
    }
    if (spare >= amount) {
        return ItemsAvailabilityStatus::Available;
    }
    return held >= amount ? ItemsAvailabilityStatus::Equipped : ItemsAvailabilityStatus::Unavailable;
}

// Either `item` is given or the slug must already be loaded, because the model is read without a
// check. Without an item the unit gets no entry in _itemList.
void X_Inventory::AddItem(X_Item* item, int id, const std::string& slug, bool isUsable, std::optional<int> loadoutId,
                          bool isEquipped) {
    const Ref<X_Item> model = item ? Ref(item) : TavrikAssetBundles::GetLoadedItemBySlug(slug);
    ItemData unit;
    unit.id = std::to_string(id);
    unit.slug = model->slug;
    unit.name = model->Name;
    unit.assetName = model->assetName;
    unit.isEquipped = isEquipped;
    unit.loadOutId = loadoutId;
    unit.isUsable = isUsable;
    if (item) {
        AddInOrderOfUse(_itemList, model, isUsable);
        if (const auto pickup = item->GetComponent<X_GetPickedUp>()) {
            pickup->IsInventoryAsset = true;
            unit.CustomPoints = pickup->CustomPoinz;
        }
        X_Assets::RemoveAsset(item->As<X_Asset>(), false);
    }

    ItemStackData row;
    // Copies just the part that a row shares with a unit; the stack's own fields are filled in
    // below.
    static_cast<ItemData&>(row) = unit;
    row.isStackable = IsStackable(*model);
    if (ItemStackData* stack = row.isStackable ? FindStack(row) : nullptr) {
        ++stack->stackCount;
        // The row's id names the unit at the end of the list. If the row has id 5, adding usable
        // unit 9 makes it 9, while adding unusable unit 7, which goes to the front, leaves it at
        // 9.
        stack->id = isUsable ? unit.id : stack->id;
    } else {
        row.stackCount = 1;
        row.isPremiumAsset = IsPremium(row.slug);
        _itemStackDataList.push_back(row);
    }
    AddInOrderOfUse(_itemDataList, unit, isUsable);
    PulseBadge();
    OnItemListChanged();
}

// Does nothing for an asset that this client does not own, or while no joystick scheme with a
// notification handler is active.
void X_Inventory::PulseBadge() const {
    const X_Controls* controls = Asset->FactionAsset ? Asset->FactionAsset->Controls.Get() : nullptr;
    const ControlsInterfaceJoystick* scheme = controls ? controls->ActiveControlsJoystick.Get() : nullptr;
    if (IsMine() && scheme && scheme->InventoryNotificationHandler) {
        scheme->InventoryNotificationHandler->ShowNotification();
    }
}

bool X_Inventory::IsMine() const {
    return Asset->Networking && Asset->Networking->IsMine;
}

// A record whose id is no number is skipped, even when `forceNew` would have replaced that id.
void X_Inventory::AddRecord(const ItemSyncData& record, bool forceNew) {
    if (const auto id = ParseInt(record.id)) {
        AddItemFromList(forceNew ? Core::CreateUniqueInt() : *id, record.slug, record.loadOutId, record.isEquipped,
                        record.isUsable);
    }
}

// When the slug is not loaded, this returns before anything is added, and OnAssetLoaded calls it
// again later. Callers therefore can't count on the unit being in the lists afterwards.
void X_Inventory::AddItemFromList(int id, const std::string& slug, std::optional<int> loadOutId, bool isEquipped,
                                  bool isUsable) {
    if (!TavrikAssetBundles::GetLoadedItemBySlug(slug)) {
        const auto add = [=, this](X_Asset* loaded) { OnAssetLoaded(loaded, id, loadOutId, isEquipped, isUsable); };
        SceneController::LoadAssetDynamically(slug, {this, add});
        return;
    }
    // If an asset with this id exists, it becomes the unit's instance; otherwise the template
    // stands in.
    AddItem(X_Assets::GetAssetById(id), id, slug, isUsable, loadOutId, isEquipped);
    // Ties the weapon already in hand to this unit by giving it the unit's id.
    if (const auto weapon = isEquipped && Asset->Attack ? Asset->Attack->GetCurrentWeaponByPickupSlug(slug) : nullptr) {
        weapon->PickupId = id;
    }
}

void X_Inventory::OnAssetLoaded(X_Asset* assetTemplate, int id, std::optional<int> loadOutId, bool isEquipped,
                                bool isUsable) {
    // AddItemFromList would request the load again if the slug were still missing, so a failed
    // load has to end here.
    if (assetTemplate && TavrikAssetBundles::GetLoadedItemBySlug(assetTemplate->slug)) {
        AddItemFromList(id, assetTemplate->slug, loadOutId, isEquipped, isUsable);
    }
}

ItemsAvailabilityStatus X_Inventory::RemoveItem(const std::string& itemSlug, int amount) {
    const auto status =
        itemSlug.empty() ? ItemsAvailabilityStatus::Unavailable : GetItemsAvailabilityStatus(itemSlug, amount);
    for (int left = status == ItemsAvailabilityStatus::Available ? amount : 0; left > 0; --left) {
        // Searches from the end, where the usable units are, and passes over equipped ones.
        const auto unit = std::find_if(_itemDataList.rbegin(), _itemDataList.rend(),
                                       [&](const ItemData& each) { return each.slug == itemSlug && !each.isEquipped; });
        if (unit != _itemDataList.rend()) {
            RemoveUnit(unit->id);
        }
    }
    return status;
}

void X_Inventory::RemoveItem(X_Item* item) {
    if (item) {
        RemoveUnit(std::to_string(item->id));
    }
}

// The id is taken by value because RemoveItem passes the string inside the very unit that is
// erased here.
void X_Inventory::RemoveUnit(std::string id) {
    std::erase(_itemList, FindInstance(id));
    const ItemData* unit = FindUnit(id);
    if (!unit) {
        return;
    }
    // Copied before the erase, which ends the life of what `unit` points to.
    const std::string slug = unit->slug;
    _itemDataList.erase(_itemDataList.begin() + (unit - _itemDataList.data()));
    const auto stack = std::ranges::find_if(_itemStackDataList, [&](const ItemStackData& each) {
        return each.isStackable ? each.slug == slug : each.id == id;
    });
    if (stack == _itemStackDataList.end()) {
        return;
    }
    if (const auto number = ParseInt(id); number && stack->isPremiumAsset) {
        PlaySavegameController::RemovePurchasedItemFromSaveGame(*number);
    }
    if (--stack->stackCount == 0) {
        _itemStackDataList.erase(stack);
    } else {
        // Leaves the row with the id of the last remaining unit of its slug. With units 7, 5, 9
        // and 9 removed, the id becomes 7 and then 5.
        for (const ItemData& remaining : _itemDataList) {
            stack->id = remaining.slug == slug ? remaining.id : stack->id;
        }
    }
    OnItemListChanged();
}

// With no rows there is nothing to clear, and listeners are not told.
void X_Inventory::RemoveAllItems() {
    if (_itemStackDataList.empty()) {
        return;
    }
    for (const Ref<X_Item>& item : _itemList) {
        if (const auto asset = item.As<X_Asset>()) {
            asset->IsNeverActive = false;
        }
    }
    _itemList.clear();
    _itemDataList.clear();
    _itemStackDataList.clear();
    OnItemListChanged();
}

// Both arguments are copies, so the live rows are looked up first, and nothing happens if either
// is gone. Only the rows change places; the units keep their order of use.
void X_Inventory::SwapInventoryStackItems(const ItemStackData& draggedStackData, const ItemStackData& itemStackData) {
    ItemStackData* first = FindStack(draggedStackData);
    ItemStackData* second = FindStack(itemStackData);
    if (first && second) {
        std::swap(*first, *second);
        OnItemListChanged();
    }
}

void X_Inventory::OnStartControls(ControlsInterface*) {
    OnItemListChanged();
    if (!isUIConnectedToAsset) {
        KeepRunning(ConnectScreens());
    }
}

// Waits until the local player's info exists, since only that player's own asset may fill the
// screens. For another asset the flag stays false, so the next OnStartControls tries again.
Task<> X_Inventory::ConnectScreens() {
    co_await Until([] { return NetPlayers::MyPlayerInfo() != nullptr; });
    if (NetPlayers::MyPlayerInfo()->Asset != Asset) {
        co_return;
    }
    if (TavrikHud::HasIngame()) {
        TavrikHud::InitInventoryUI(this);
    }
    isUIConnectedToAsset = true;
    OnItemListChanged();
}

void X_Inventory::OnEndControls(ControlsInterface*) {
    // A rider keeps its inventory on the screen.
    if (isUIConnectedToAsset && !(Asset->CharacterAsset && Asset->IsMounted())) {
        if (TavrikHud::HasIngame()) {
            TavrikHud::ResetInventoryUI(this);
        }
        isUIConnectedToAsset = false;
    }
}

// Units from a loadout are left out of the save. The changes for an online game touch the saved
// copy alone, so the live units keep their ids and points.
void X_Inventory::OnPlaySave(PlaySavegameAsset& saveAsset) {
    // Also when it is empty, or the last item used would come back from an earlier save.
    saveAsset.Inventory = _itemDataList;
    std::erase_if(saveAsset.Inventory, [](const ItemData& unit) { return unit.loadOutId.has_value(); });
    if (!TavrikNetwork::OfflineMode()) {
        // The room in which it is loaded still has the pickups of these ids.
        for (ItemData& unit : saveAsset.Inventory) {
            unit.id = std::to_string(Core::CreateUniqueInt());
            unit.isUsable = true;
            unit.CustomPoints.reset();
        }
    }
}

// Does nothing if the save is empty or instances are already carried. The ids are kept, not
// renewed, because the loop below finds the units by their saved ids.
void X_Inventory::OnPlayLoad(const PlaySavegameAsset& saveAsset) {
    if (saveAsset.Inventory.empty() || !_itemList.empty()) {
        return;
    }
    SetItemList(saveAsset.Inventory, false);
    for (const ItemData& saved : saveAsset.Inventory) {
        // Points are restored here because AddRecord does not pass them on. A unit whose slug is
        // still loading is not in the list yet and is passed over.
        if (ItemData* unit = FindUnit(saved.id)) {
            unit->CustomPoints = saved.CustomPoints;
        }
    }
    // Equipped rows without an instance get one, which is then put away. The loop runs over a
    // copy, so it holds even if the rows change meanwhile.
    for (const ItemStackData& stack : std::vector(_itemStackDataList)) {
        if (stack.isEquipped && !FindInstance(stack.id)) {
            X_Assets::RemoveAsset(CreateInstance(stack), false);
        }
    }
    if (!TavrikNetwork::OfflineMode() && Asset->Networking && Asset->Networking->Inventory) {
        Asset->Networking->Inventory->SyncFullInventory();
    }
}

}  // namespace tavrik
