// Using, equipping and dropping what an X_Inventory holds.

#include <algorithm>

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/combat/x_attack.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/gameplay/items/x_custom.h"
#include "assets/gameplay/items/x_custom_item_holder_weapons.h"
#include "assets/gameplay/items/x_inventory.h"
#include "assets/gameplay/pickups/x_get_picked_up_weapon.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_anatomy.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "assets/vehicles/x_mount.h"
#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "core/components/scene_utils.h"
#include "core/facades/tavrik_game_state.h"
#include "core/facades/tavrik_layers.h"
#include "core/facades/tavrik_network.h"
#include "core/messages/messages.h"
#include "engine/io/text.h"
#include "engine/math/random.h"
#include "engine/physics/physics.h"
#include "game/play/game_mode.h"
#include "game/play/scene.h"
#include "game/scenes/scene_settings.h"
#include "multiplayer/room/net_game.h"
#include "multiplayer/room/net_players.h"
#include "multiplayer/sync/x_asset_networking.h"
#include "multiplayer/sync/x_sync_inventory.h"

namespace tavrik {
namespace {

constexpr float DropPickupDelay = 3;
// Degrees to either side, so a single drop falls within a sector 54 degrees wide.
constexpr float DropSpreadDegrees = 27;
constexpr float DropSpeed = 4.2f;
// With DropSpeed this gives a launch speed of about 6.24 at some 48 degrees above level.
constexpr float DropLift = 4.62f;

/// The direction is level and of length 1.
void Toss(X_Asset& item, X_Asset& owner, Vector3 direction) {
    const Vector3 tumble{Random::Range(-360.f, 360.f), Random::Range(-360.f, 360.f), Random::Range(-360.f, 360.f)};
    const Vector3 velocity = (direction * DropSpeed).WithY(DropLift);
    // Turned before GetBounds is read, since the turn changes how much room the item takes up.
    item.transform->Rotate(Quaternion::Euler(tumble));
    // Clear of the owner, who would deflect it, but not beyond a wall.
    const Bounds body = item.Anatomy->GetBounds();
    // The path rises gently, 1 up for 4.2 along, from the middle of the owner's body.
    const Ray way{owner.Anatomy->bodyCenter->Position(), velocity.WithY(1).Normalized()};
    const float clearance = owner.Anatomy->GetMaxWidthExtents() + body.extents.XZ().Length();
    const auto wall = Physics::Raycast(way, clearance, {TavrikLayers::WorldLayerMask(), Physics::Triggers::Ignore});
    // With a wall 0.8 away the item's centre lands 0.4 along the path. Subtracting body.center
    // turns that point into an offset, so it also works for items whose origin is off centre.
    item.transform->Move(way.PointAt(wall ? wall->distance / 2 : clearance) - body.center);
    if (item.Rigid) {
        // A pickup that floats where it was placed falls once it is thrown.
        item.GetPickedUp->Loosen();
        item.Rigid->SetVelocity(velocity);
        item.Rigid->Rigidbody->AddTorque(tumble * Random::Range(1.f, 3.f));
    }
}

}  // namespace

// Prefers the live instance and falls back to the loaded template, which is enough for checks but
// is not an item in the scene. The result is null when neither exists.
Ref<X_Asset> X_Inventory::AssetOf(const ItemStackData& stack) const {
    const auto instance = FindInstance(stack.id).As<X_Asset>();
    return instance ? instance : TavrikAssetBundles::GetLoadedItemBySlug(stack.slug).As<X_Asset>();
}

Ref<X_Asset> X_Inventory::CreateInstance(const ItemStackData& stack) {
    // The instance gets the stack's id, so Consume can find the matching unit again from item.id.
    const Ref<X_Asset> item =
        X_Assets::AddAsset(TavrikAssetBundles::GetLoadedItemBySlug(stack.slug).As<X_Asset>(),
                           Asset->Anatomy->bodyCenter->Position(), stack.slug, false, ParseInt(stack.id).value_or(0));
    if (item) {
        item->GetPickedUp->IsInventoryAsset = true;
        // Erasing first keeps the instance in the list only once if it was already there.
        std::erase(_itemList, item);
        _itemList.push_back(item);
    }
    return item;
}

bool X_Inventory::CanUseItem(const ItemStackData& itemStackData,
                             std::optional<PickupUnusableReason>& unusableReason) const {
    unusableReason.reset();
    const Ref<X_Asset> item = AssetOf(itemStackData);
    const Ref<X_GetPickedUp> pickup = item ? item->GetComponent<X_GetPickedUp>() : nullptr;
    if (!pickup) {
        // False without a reason: there is no asset, or it has no pickup part.
        return false;
    }
    // An instance made anew, or a template, does not know what the creator chose for this unit.
    const auto unit = std::ranges::find(_itemDataList, itemStackData.id, &ItemData::id);
    if (unit != _itemDataList.end() && !unit->isUsable) {
        unusableReason = PickupUnusableReason::IsSetUnusable;
        return false;
    }
    return pickup->IsUseable(Asset->FactionAsset, unusableReason);
}

void X_Inventory::UseItem(int id, const std::string& slug, bool isStackable) {
    ItemStackData like;
    like.id = std::to_string(id);
    like.slug = slug;
    like.isStackable = isStackable;
    UseItem(like, false);
}

// Checks everything before changing anything, then equips, unequips or consumes. The argument is a
// copy because callers pass elements of _itemStackDataList, which the work below can change.
void X_Inventory::UseItem(ItemStackData itemStackData, bool skipSync) {
    const ItemStackData* current = FindStack(itemStackData);
    std::optional<PickupUnusableReason> reason;
    if (!current || !CanUseItem(*current, reason)) {
        return;
    }
    // A copy from before the toggle: Consume can remove the list entry, and ToggleWeapon relies on
    // the old isEquipped.
    const ItemStackData stack = *current;
    // AssetOf cannot be null here, as CanUseItem has just found a pickup on it.
    const bool isWeapon = AssetOf(stack)->GetComponent<X_GetPickedUp_Weapon>().IsAlive();
    if (isWeapon && !(Asset->CharacterAsset && Asset->CharacterAsset->CanEquipThisWeapon(stack.slug))) {
        return;
    }
    Ref<X_Asset> item = FindInstance(stack.id).As<X_Asset>();
    if (!item && !(item = CreateInstance(stack))) {
        return;
    }
    if (stack.loadOutId) {
        MoveOutOfView(*item);
    }
    isWeapon ? ToggleWeapon(stack, *item) : Consume(*item);
    // Sent only after the use went through locally, and not for an id that is no number.
    if (const auto id = ParseInt(stack.id); id && !skipSync && IsMine() && Asset->Networking->Inventory) {
        Asset->Networking->Inventory->UseItem(*id, stack.isStackable);
    }
    OnItemListChanged();
}

void X_Inventory::Consume(X_Asset& item) {
    // Looked up before RemoveItem, which may drop the unit. The instance may be newly made, so the
    // unit's own points are put on it before the pickup takes effect.
    const ItemData* unit = FindUnit(std::to_string(item.id));
    item.GetPickedUp->CustomPoinz = unit ? unit->CustomPoints : std::nullopt;
    item.transform->SetPosition(Asset->Anatomy->bodyCenter->Position());
    RemoveItem(&item);
    item.GetPickedUp->GetPickedUp(Asset);
    X_Assets::RemoveAsset(&item, false);
}

void X_Inventory::ToggleWeapon(const ItemStackData& stack, X_Asset& item) {
    // The caller's stack is a copy with the old state: false there means equip now, and the new
    // flag goes to the live stack and its unit alike.
    const bool isEquipping = !stack.isEquipped;
    FindStack(stack)->isEquipped = isEquipping;
    if (ItemData* unit = FindUnit(stack.id)) {
        unit->isEquipped = isEquipping;
    }
    if (isEquipping) {
        item.GetPickedUpWeapon->GetPickedUp(Asset, stack.loadOutId);
    } else if (const auto weapon = Asset->Attack->GetCurrentWeaponByPickupId(item.id)) {
        Asset->CharacterAsset->Custom->WeaponsHolder->UnequipWeapon(weapon, stack.loadOutId.has_value());
    }
    PublishWeaponChangeEvent(isEquipping);
    // Runs for both directions, so an instance still active in the scene is removed after
    // equipping as well as unequipping.
    if (item.sceneObject->IsActiveInHierarchy()) {
        X_Assets::RemoveAsset(&item, false);
    }
}

void X_Inventory::UnequipItem(X_Item* item) {
    ItemStackData like;
    like.id = item ? std::to_string(item->id) : "";
    ItemStackData* stack = FindStack(like);
    if (ItemData* unit = FindUnit(like.id); unit && stack) {
        // Only the marks change here; unlike ToggleWeapon, this does not touch the weapon the
        // character holds.
        unit->isEquipped = stack->isEquipped = false;
    }
    OnItemListChanged();
}

void X_Inventory::PublishWeaponChangeEvent(bool isEquipping) const {
    if (const PlayerInfo* me = NetPlayers::MyPlayerInfo(); me && me->Asset == Asset) {
        MessageBroker::Instance().Publish(WeaponChangeEvent{.IsEquipping = isEquipping});
    }
}

void X_Inventory::OnDead() {
    const auto mode = TavrikGameState::CurrentGameMode();
    // AdditionalLives is the configured count, not the lives left.
    const bool comesBack = (mode && mode->UseInfiniteLives) || (Asset->Health && Asset->Health->AdditionalLives() > 0);
    // Items stay with an asset that comes back, and also online when play saves are enabled.
    if (!comesBack && (TavrikNetwork::OfflineMode() || !Scene::Settings.PlaySavegameEnabled)) {
        DropInventory();
    }
}

int X_Inventory::OwnerId() const {
    // For a mounted asset the rider counts as the owner, so DropUnit throws from the rider's
    // position.
    return Asset->IsMounted() ? Asset->GetMounted->MountedByAsset->id : Asset->id;
}

void X_Inventory::DropInventory() {
    if (!TavrikNetwork::IsClientInitialized() || !IsMine()) {
        return;
    }
    if (Asset->Networking->Inventory) {
        // Sent while the stacks are still there, as DropAllItems removes them.
        Asset->Networking->Inventory->DropInventory(OwnerId());
    }
    DropAllItems(OwnerId());
}

void X_Inventory::DropAllItems(int inventoryOwnerId) {
    // DropUnit removes from the live list, so the loop walks a copy. A stack of 3 leads to three
    // calls, each looking up the live stack afresh.
    const std::vector<ItemStackData> stacks = _itemStackDataList;
    for (auto stack = stacks.rbegin(); stack != stacks.rend() && !stack->loadOutId; ++stack) {
        for (int unit = 0; unit < stack->stackCount; ++unit) {
            DropUnit(*stack, inventoryOwnerId, true);
        }
    }
}

void X_Inventory::DropItem(ItemStackData itemData) {
    const ItemStackData* stack = FindStack(itemData);
    if (!stack || !TavrikNetwork::IsClientInitialized()) {
        return;
    }
    if (IsMine() && Asset->Networking->Inventory) {
        // The pointer leads into the live list, so it is used before DropUnit can remove the
        // entry.
        Asset->Networking->Inventory->DropItem(*stack, OwnerId());
    }
    DropUnit(itemData, OwnerId(), false);
}

void X_Inventory::DropUnit(const ItemStackData& like, int ownerId, bool dropAll) {
    const ItemStackData* current = FindStack(like);
    const Ref<X_FactionAsset> owner = X_Assets::GetFactionAssetById(ownerId);
    if (!current || current->isPremiumAsset || !owner || !ParseInt(current->id)) {
        return;
    }
    // Copied before RemoveItem, because its values are put on the dropped pickup afterwards.
    const ItemData unit = *FindUnit(current->id);
    const Ref<X_Asset> item = CreateInstance(ItemStackData(*current));
    if (!item) {
        return;
    }
    RemoveItem(item);
    X_GetPickedUp& pickup = *item->GetPickedUp;
    pickup.IsUsable = unit.isUsable;
    pickup.CustomPoinz = unit.CustomPoints;
    pickup.NewPickupExchangeProperties = std::make_shared<NewExchangeProperties>();
    KeepRunning(pickup.DelayBeforePickup(DropPickupDelay));

    // A full drop scatters all round the owner, while a single item strays at most 27 degrees from
    // the opposite of Forward.
    const float spread = dropAll ? 180 : DropSpreadDegrees;
    // Made level and of length 1, as Toss requires.
    const Vector3 front = -owner->transform->Forward().WithY(0).Normalized();
    Toss(*item, *owner, Quaternion::Euler(0, Random::Range(-spread, spread), 0) * front);
    NetGame::OnInstantiatedAssetIngame(item->id);
}

}  // namespace tavrik
