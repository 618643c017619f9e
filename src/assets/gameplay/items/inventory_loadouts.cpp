/*
 * Replaces the loadout weapons in an inventory and equips them. ConfigureInventoryForLoadOut runs
 * the whole change in order, and EquipLoadOutsRoutine spreads the equipping over several frames
 * before syncing the result. Each loadout item is recorded twice under one id, as a unit in
 * _itemDataList and a stack in _itemStackDataList, and both must be added and removed together.
 * Equipping and unequipping go through UseItem, which flips the current state, so callers first
 * make sure which state the stack is in.
 */
#include <algorithm>

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/items/x_inventory.h"
#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "core/diagnostics/logging.h"
#include "core/facades/tavrik_network.h"
#include "core/helpers/core.h"
#include "engine/tasks/task.h"
#include "game/loadouts/load_out_manager_player.h"
#include "game/play/scene.h"
#include "game/scenes/scene_settings.h"
#include "multiplayer/sync/x_asset_networking.h"
#include "multiplayer/sync/x_sync_inventory.h"

// The loadout items of an inventory: units with a loadOutId, each on a stack of its own.
namespace tavrik {

void X_Inventory::ConfigureInventoryForLoadOut(std::vector<int>& loadOutIds) {
    // Corrects the caller's list in place, so the later steps work with known ids only.
    ValidateLoadOutIds(loadOutIds);
    RemoveAllLoadOuts();
    AddLoadOuts(loadOutIds);
    EquipLoadOuts(loadOutIds);
}

void X_Inventory::ValidateLoadOutIds(std::vector<int>& playerLoadOutIds) {
    const LoadOutCreatorData& creator = Scene::Settings.LoadOutCreatorData;
    for (int& id : playerLoadOutIds) {
        if (!creator.HasLoadOutId(id)) {
            // The list keeps its length: with 99 unknown, {7, 99} becomes 7 and the first weapon's
            // id. An empty weapons list makes at() throw.
            id = creator.weapons.at(0).loadOutId;
        }
    }
}

void X_Inventory::RemoveAllLoadOuts() {
    // Collected first, because RemoveLoadOut erases from _itemDataList and would invalidate the
    // loop over it.
    std::vector<std::string> ids;
    for (const ItemData& unit : _itemDataList) {
        if (unit.loadOutId && *unit.loadOutId >= 0) {
            ids.push_back(unit.id);
        }
    }
    for (const std::string& id : ids) {
        RemoveLoadOut(id);
    }
}

void X_Inventory::RemoveLoadOut(const std::string& itemId) {
    UnEquipLoadOut(itemId);
    if (const Ref<X_Item> instance = FindInstance(itemId)) {
        RemoveItem(instance.Get());
    } else {
        RemoveLoadOutItem(itemId);
    }
}

void X_Inventory::UnEquipLoadOut(const std::string& itemId) {
    ItemStackData like;
    like.id = itemId;
    const ItemStackData* stack = FindStack(like);
    const ItemData* unit = FindUnit(itemId);
    // UseItem toggles, so calling it for a stack that is not equipped would equip it instead.
    if (stack && stack->isEquipped && unit && unit->isEquipped) {
        UseItem(*stack, true);
    }
    OnItemListChanged();
}

void X_Inventory::RemoveLoadOutItem(const std::string& itemId) {
    if (!FindUnit(itemId)) {
        return;
    }
    std::erase_if(_itemDataList, [&](const ItemData& unit) { return unit.id == itemId; });
    std::erase_if(_itemStackDataList, [&](const ItemStackData& stack) { return stack.id == itemId; });
    OnItemListChanged();
}

void X_Inventory::AddLoadOuts(const std::vector<int>& loadOutIds) {
    for (const int id : loadOutIds) {
        AddLoadOutItem(id);
    }
}

void X_Inventory::AddLoadOutItem(int loadOutId) {
    const std::string slug = LoadOutManagerPlayer::LoadOutIdToSlug(loadOutId, true);
    const Ref<X_Item> model = TavrikAssetBundles::GetLoadedItemBySlug(slug);
    if (!model) {
        Logging::Log("The loadout weapon " + slug + " is left out: its bundle is not loaded, or it is no weapon",
                     LogLevel::Warning, this);
        // Unless another unit has the same loadout id, EquipLoadOut then finds nothing for it and
        // LoadOutIdToInventoryItemId throws.
        return;
    }
    ItemData unit;
    // Numeric text, since CreateInstance and LoadOutIdToInventoryItemId turn it back into an int.
    unit.id = std::to_string(Core::CreateUniqueInt());
    unit.name = model->Name;
    unit.assetName = model->assetName;
    unit.isEquipped = false;
    unit.slug = model->slug;
    unit.loadOutId = loadOutId;
    _itemDataList.push_back(unit);
    ItemStackData stack;
    static_cast<ItemData&>(stack) = unit;
    stack.stackCount = 1;
    stack.isStackable = false;
    _itemStackDataList.push_back(stack);
    OnItemListChanged();
}

void X_Inventory::EquipLoadOut(int loadOutId) {
    // Skipping equipped stacks lets a repeated id work: for {3, 3} the second call takes the
    // second stack.
    const auto stack = std::ranges::find_if(
        _itemStackDataList, [&](const ItemStackData& each) { return each.loadOutId == loadOutId && !each.isEquipped; });
    if (stack != _itemStackDataList.end()) {
        UseItem(*stack, true);
    }
}

// Takes the ids by value because the routine outlives the call that started it.
Task<> X_Inventory::EquipLoadOutsRoutine(std::vector<int> loadOutIds) {
    co_await NextFrame();
    for (auto stack = _itemStackDataList.rbegin(); stack != _itemStackDataList.rend(); ++stack) {
        // EquipLoadOut looks only for stacks not marked equipped, so old marks would hide them.
        stack->isEquipped = false;
    }
    const bool together = LoadOutManagerPlayer::CanDualWield(loadOutIds);
    for (const int id : loadOutIds) {
        if (!Scene::Settings.LoadOutCreatorData.HasLoadOutId(id) || !Asset->CharacterAsset ||
            !LoadOutManagerPlayer::CanEquipThisLoadOut(*Asset->CharacterAsset, id)) {
            co_await NextFrame();
            continue;
        }
        EquipLoadOut(id);
        if (!together) {
            // Without dual wielding only the first id that passes the checks is equipped; one that
            // fails is passed over.
            break;
        }
        co_await NextFrame();
    }
    co_await NextFrame();
    if (TavrikNetwork::OfflineMode() || !Asset->Networking || !Asset->Networking->IsMine ||
        !Asset->Networking->Inventory) {
        co_return;
    }
    // The equipping above skipped its own sync messages, so the owner sends the finished state
    // once.
    LoadOutManagerPlayer::IsLoadOutEnabled() ? Asset->Networking->Inventory->SyncFullInventory()
                                             : Asset->Networking->Inventory->SyncInventory();
}

Task<> X_Inventory::UnequipAllNoSync() {
    for (std::size_t index = _itemStackDataList.size(); index-- > 0;) {
        // The list can get shorter during UseItem or the wait for a frame, so the index is checked
        // again before each access.
        if (index < _itemStackDataList.size() && _itemStackDataList[index].isEquipped) {
            UseItem(_itemStackDataList[index], true);
            co_await NextFrame();
        }
    }
}

Task<> X_Inventory::EquipAllLoadOutNoSync() {
    for (std::size_t index = _itemStackDataList.size(); index-- > 0;) {
        if (index < _itemStackDataList.size() && _itemStackDataList[index].isEquipped &&
            _itemStackDataList[index].loadOutId) {
            // UseItem would unequip a marked stack; clearing the mark first makes it equip again.
            // Unmarked loadout stacks are left alone.
            _itemStackDataList[index].isEquipped = false;
            UseItem(_itemStackDataList[index], true);
            co_await NextFrame();
        }
    }
}

int X_Inventory::LoadOutIdToInventoryItemId(int loadOutId) const {
    const auto found =
        std::ranges::find_if(_itemDataList, [&](const ItemData& item) { return item.loadOutId == loadOutId; });
    if (found == _itemDataList.end()) {
        throw std::out_of_range("No inventory item has the loadout id " + std::to_string(loadOutId));
    }
    return std::stoi(found->id);
}

std::vector<int> X_Inventory::LoadOutIdsToInventoryItemIds(const std::vector<int>& loadOutIds) const {
    std::vector<int> ids;
    for (const int loadOutId : loadOutIds) {
        ids.push_back(LoadOutIdToInventoryItemId(loadOutId));
    }
    return ids;
}

void X_Inventory::SyncLoadOutSetUp(const std::vector<int>& equippedLoadOutIds) {
    // One id without a unit throws here, before anything is sent.
    const std::vector<int> ids = LoadOutIdsToInventoryItemIds(equippedLoadOutIds);
    if (Asset->Networking && Asset->Networking->Inventory && !ids.empty()) {
        Asset->Networking->Inventory->SyncLoadOutSetUp(ids);
    }
}

}  // namespace tavrik
