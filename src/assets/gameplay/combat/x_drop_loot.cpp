/*
 * Decides what an asset leaves behind when it dies and throws the pieces out from its body. On the
 * master client, OnDead leads to DropLoot, which picks either the creator's LootProperties or the
 * template's allLoot, rolls a count for each entry and spawns that many drops. Both paths find
 * items by slug among the loaded ones, so LoadLootTemplates asks for missing items when the asset
 * is enabled and when its values are saved or loaded. Creator drops can also become inventory
 * items, which is synced by asset id. DropWeapons is separate and acts on the weapons held by the
 * asset's attack.
 */
#include "assets/gameplay/combat/x_drop_loot.h"

#include "assets/gameplay/combat/combatant.h"
#include "assets/gameplay/combat/x_attack.h"
#include "assets/gameplay/pickups/x_get_picked_up.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "assets/parts/x_asset_transform.h"
#include "assets/weapons/x_weapon.h"
#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "catalogue/elements/game_element_cache.h"
#include "core/facades/tavrik_network.h"
#include "core/geometry/math_utils.h"
#include "core/helpers/x_asset_util.h"
#include "engine/io/text.h"
#include "engine/math/random.h"
#include "engine/templates/fields.h"
#include "game/play/game_manager.h"
#include "game/play/scene.h"
#include "game/scenes/scene_controller.h"
#include "game/scenes/scene_settings.h"
#include "multiplayer/avatars/creator/character_creator.h"
#include "multiplayer/sync/x_asset_networking.h"
#include "multiplayer/sync/x_sync_inventory.h"
#include "savegames/records/save_game_asset.h"

namespace tavrik {
namespace {

constexpr const char* LootPropertiesKey = "LootProperties";

// Gives null while the item is not loaded, and callers use that both to find what must be loaded
// and to skip a drop.
X_Asset* LoadedLoot(const std::string& slug) {
    return TavrikAssetBundles::GetLoadedItemBySlug(slug).As<X_Asset>();
}

// A slug that the catalogue does not know, or a catalogue that does not exist yet, counts as not
// premium.
bool IsPremiumLoot(const std::string& slug) {
    const Ref<GameElementCache> catalogue = GameElementCache::Instance();
    const GameElement* element = catalogue ? catalogue->GetCachedGameElement(slug) : nullptr;
    return element && element->isPremium;
}

// Takes the id and not a pointer, because the drop may not exist yet when the wait begins, or may
// be gone when it ends. There is one attempt: a drop that is missing after the wait stays
// unmarked.
Task<> MarkAsInventoryItemSoon(int assetId) {
    co_await Seconds(0.15);
    if (const Ref<X_Asset> drop = X_Assets::GetAssetById(assetId); drop && drop->GetPickedUp) {
        drop->GetPickedUp->IsInventoryAsset = true;
    }
}

}  // namespace

TAVRIK_REGISTER(X_DropLoot);

void Loot::Describe(Fields<Loot>& fields) {
    fields.Required("itemSlug", &Loot::itemSlug);
    fields.Add("amount", &Loot::amount);
    fields.Add("multiplyAmountWithAssetHealth", &Loot::multiplyAmountWithAssetHealth);
    fields.Add("multiplyExplosionForce", &Loot::multiplyExplosionForce);
    fields.Add("Probability", &Loot::Probability);
}

void X_DropLoot::Describe(Fields<X_DropLoot>& fields) {
    fields.Add("allLoot", &X_DropLoot::allLoot);
}

void X_DropLoot::OnEnable() {
    X_Power::OnEnable();
    if (GameManager::IsActiveInScene() && Scene::Settings.NPCDropLootSupported && !CharacterCreator::IsOpen()) {
        LoadLootTemplates();
    }
}

// An inactive asset loads nothing here; OnEnable comes back to it once it is activated.
void X_DropLoot::LoadLootTemplates() {
    if (!IsDropLootEnabled() || !sceneObject->IsActiveInHierarchy()) {
        return;
    }
    std::vector<std::string> missing;
    for (const LootResourceItemData& entry : LootProperties.lootItems) {
        if (!LoadedLoot(entry.itemSlug)) {
            missing.push_back(entry.itemSlug);
        }
    }
    if (!missing.empty()) {
        // The callback is empty because nobody waits for the result. DropCreatorLoot looks each
        // slug up again, and an item that has not arrived by then is not dropped.
        SceneController::LoadAssetsDynamically(missing, {this, [](const std::vector<Ref<X_Asset>>&) {}});
    }
}

void X_DropLoot::DropLoot() {
    if (!TavrikNetwork::IsMasterClient()) {
        return;
    }
    // The scene setting chooses the list, and the two are never mixed. Where creators can set
    // loot, switching it off means no drops at all, not a return to allLoot.
    if (!Scene::Settings.NPCDropLootSupported) {
        DropTemplateLoot();
    } else if (IsDropLootEnabled()) {
        DropCreatorLoot();
    }
}

void X_DropLoot::DropCreatorLoot() {
    for (const LootResourceItemData& entry : LootProperties.lootItems) {
        X_Asset* original = LoadedLoot(entry.itemSlug);
        // Both legacy values apply to all entries alike. They stay at false and 1 unless
        // PortLegacyLoot has set them.
        const int count = CountDrops(entry.amount, entry.probability, legacyMultiplyAmountWithAssetHealth);
        for (int index = 0; original && index < count; ++index) {
            const Ref<X_Asset> drop = SpawnDrop(*original, legacyMultiplyExplosionForce);
            X_GetPickedUp* pickup = drop ? drop->GetPickedUp.Get() : nullptr;
            // A winning asset stays an ordinary pickup even if the creator lets loot go to the
            // inventory.
            if (!pickup || pickup->IsWinningAsset || !IsDropLootInventoryEnabled()) {
                continue;
            }
            pickup->IsInventoryAsset = true;
            if (Asset->Networking && Asset->Networking->Inventory) {
                // The id travels as text, the form that SyncCustomDropItem parses.
                Asset->Networking->Inventory->SyncCustomItem(std::to_string(drop->id));
            }
        }
    }
}

void X_DropLoot::DropTemplateLoot() {
    for (const Loot& loot : allLoot) {
        // Premium items in a template's list are treated like items that are not loaded, so they
        // drop nothing.
        X_Asset* original = IsPremiumLoot(loot.itemSlug) ? nullptr : LoadedLoot(loot.itemSlug);
        const int count = CountDrops(loot.amount, loot.Probability, loot.multiplyAmountWithAssetHealth);
        for (int index = 0; original && index < count; ++index) {
            SpawnDrop(*original, loot.multiplyExplosionForce);
        }
    }
}

// Rolls once per try, so amount is the most that can drop and not a promise. Amount 2 on an asset
// of scale 2.7 gives 2 * 2 = 4 tries, and at 50 percent about two drops. The multiplier is the
// scale rounded down, not the hitpoints, so a scale below 1 leaves no tries.
int X_DropLoot::CountDrops(int amount, int probability, bool multiplyWithSize) const {
    const int tries = multiplyWithSize ? amount * FloorToInt(Asset->Transform->ScaleMultiplier()) : amount;
    int count = 0;
    for (int index = 0; index < tries; ++index) {
        count += Util::PercentIsProbable(probability) ? 1 : 0;
    }
    return count;
}

Ref<X_Asset> X_DropLoot::SpawnDrop(X_Asset& original, float forceFactor) {
    const Ref<X_Asset> drop = X_Assets::AddAsset(&original, Combatant::BodyCenter(*Asset), original.slug);
    if (!drop) {
        return nullptr;
    }
    // Drops belong to the running game, so they are kept out of what is saved.
    drop->IsSaved = false;
    drop->transform->Rotate(Random::Rotation());
    if (drop->GetPickedUp) {
        drop->GetPickedUp->Loosen();
    }
    if (X_Asset_Rigidbody* body = drop->Rigid) {
        // A factor of 1 gives a force of 100: from -100 to 100 sideways, but from 0 to 100
        // upwards, so that a drop is never pushed into the ground.
        const float force = forceFactor * 100;
        const auto any = [force] { return Random::Range(-force, force); };
        // The body must be movable and unfrozen before it is pushed, since a kinematic body does
        // not react to forces.
        body->SetKinematic(false);
        body->Rigidbody->SetFrozen(Freeze::None);
        body->AddForceMove({any(), Random::Range(0.0f, force), any()}, ForceKind::VelocityChange);
        body->Rigidbody->AddTorque({any(), any(), any()});
    }
    return drop;
}

void X_DropLoot::SyncCustomDropItem(const std::string& assetId) {
    // Text that is not a number is ignored.
    if (const auto id = ParseInt(assetId)) {
        MarkAsInventoryItemSoon(*id);
    }
}

void X_DropLoot::DropWeapons() {
    X_Attack* attack = Asset->Attack;
    if (!attack || !attack->CurrentWeapon || !attack->CurrentWeaponLeft) {
        return;
    }
    const auto drop = [attack](X_Weapon* weapon) {
        // A weapon is let go only if its pickup form is loaded, as that is what will lie on the
        // ground.
        if (X_Attack::CanWeaponBeCarriedByAnyPlayer(weapon) && LoadedLoot(XAssetUtil::ToPickupSlug(weapon->slug))) {
            attack->DropWeapon(weapon);
        }
    };
    drop(attack->CurrentWeapon);
    // The same slug in both hands counts as one weapon and is dropped once.
    if (attack->CurrentWeaponLeft->slug != attack->CurrentWeapon->slug) {
        drop(attack->CurrentWeaponLeft);
    }
}

void X_DropLoot::SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) {
    if (Scene::Settings.NPCDropLootSupported && savegameAsset.id == Asset->id && IsDropLootEnabled()) {
        X_Asset::SaveCustomizableJSonValue(savegameAsset, LootPropertiesKey, LootProperties);
        // The creator may just have chosen items that are not loaded yet.
        LoadLootTemplates();
    }
}

void X_DropLoot::LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) {
    if (!Scene::Settings.NPCDropLootSupported || savegameAsset.id != Asset->id) {
        return;
    }
    // Starts from the defaults, so a savegame without loot values does not keep those set before.
    // The legacy value wins if both are present.
    LootProperties = {};
    if (const CustomValue* legacy = X_Asset::GetCustomValue(savegameAsset, LegacyLootDropPropertiesCustomValueName)) {
        PortLegacyLoot(FromJsonText<CustomLoot>(legacy->Value, JsonMode::Fields));
    } else if (const CustomValue* saved = X_Asset::GetCustomValue(savegameAsset, LootPropertiesKey)) {
        ReadJsonText(saved->Value, LootProperties, JsonMode::Fields);
    }
    LoadLootTemplates();
}

// Turns the single old entry into a list of one: amount 3 at 100 percent becomes one item with
// just these numbers. The list has no place for the two multipliers, so they are kept beside it
// for DropCreatorLoot.
void X_DropLoot::PortLegacyLoot(const CustomLoot& legacy) {
    LootProperties.lootItems = {{{legacy.itemSlug, legacy.amount}, legacy.Probability}};
    LootProperties.canAddToInventory = legacy.IsInventoryEnabled;
    LootProperties.isManuallyEnabled = true;
    legacyMultiplyAmountWithAssetHealth = legacy.multiplyAmountWithAssetHealth;
    legacyMultiplyExplosionForce = legacy.multiplyExplosionForce;
}

}  // namespace tavrik
