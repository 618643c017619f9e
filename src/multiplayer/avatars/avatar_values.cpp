// What AvatarSwitch carries over from the game's character, so that the game plays the same with either.
#include <algorithm>

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/combat/x_attack.h"
#include "assets/gameplay/combat/x_damage.h"
#include "assets/gameplay/combat/x_faction.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/gameplay/combat/x_progression.h"
#include "assets/gameplay/items/x_custom.h"
#include "assets/gameplay/items/x_custom_item_holder_weapons.h"
#include "assets/gameplay/items/x_inventory.h"
#include "assets/gameplay/movement/x_jump.h"
#include "assets/gameplay/movement/x_move.h"
#include "assets/gameplay/movement/x_rotate.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_anatomy.h"
#include "assets/parts/x_asset_transform.h"
#include "assets/parts/x_invisible_in_play.h"
#include "assets/weapons/x_weapon.h"
#include "behaviours/graphs/graph_behaviour_utils.h"
#include "behaviours/graphs/x_ai_designer_agent.h"
#include "engine/scene/transform.h"
#include "game/play/play_savegame_controller.h"
#include "multiplayer/avatars/avatar_switch.h"
#include "savegames/records/play_savegame.h"

namespace tavrik {

namespace {

// Each pair of parts is copied where both assets have it, so an avatar without, say, a Jump keeps
// working and just gets no jump value.
void CopyMovement(const X_Asset& from, X_Asset& to) {
    if (from.Transform && to.Transform) {
        to.Transform->InitialPosition = from.Transform->InitialPosition;
        to.Transform->InitialRotation = from.Transform->InitialRotation;
    }
    if (from.Jump && to.Jump) {
        to.Jump->CustomJumpPower = from.Jump->JumpPower();
    }
    if (from.Move && to.Move) {
        // The character's effective speed becomes the avatar's custom one, since the avatar's own
        // initial speed may differ. With no custom value and an initial speed of 5, the avatar
        // gets a custom 5; with a custom 7, it gets 7.
        to.Move->CustomMovementSpeed = from.Move->CustomMovementSpeed.value_or(from.Move->InitialMovementSpeed());
    }
    if (from.Rotate && to.Rotate) {
        to.Rotate->CustomRotationSpeed = from.Rotate->CustomRotationSpeed.value_or(from.Rotate->InitialRotationSpeed());
    }
}

// Health, damage and invisibility are optional on either side, but both assets must have a
// Faction, which is used without a check.
void CopyCombat(const X_Asset& from, X_Asset& to) {
    if (from.Health && to.Health) {
        // The cast cuts off a fraction rather than rounding, so a maximum of 120.5 would arrive as
        // 120.
        to.Health->CustomMaxHitpoints = static_cast<int>(from.Health->MaxHitpoints());
        to.Health->CustomAdditionalLives = from.Health->AdditionalLives();
        // The running count gets the same number as the setting, so that the two agree from the
        // avatar's first moment.
        to.Health->CurrentAdditionalLives = from.Health->AdditionalLives();
        to.Health->IsAutoHealEnabled = from.Health->IsAutoHealEnabled;
    }
    if (from.Damage && to.Damage) {
        to.Damage->CustomBaseAttackPower = from.Damage->AttackPower();
    }
    if (from.InvisibleInPlay && to.InvisibleInPlay) {
        to.InvisibleInPlay->SetInvisibleInPlay(from.InvisibleInPlay->IsInvisibleInPlay());
    }
    to.Faction->SetCustomFaction(from.Faction->Faction());
}

// Scales the avatar evenly until it is as tall as the character. A character of height 1.8 and an
// avatar of 1.2 give a ratio of 1.5, so an avatar scale of 2 becomes 3. Both assets need an
// Anatomy, and the avatar its Transform part too.
void MatchHeight(const X_Asset& from, X_Asset& to) {
    from.Anatomy->UpdateHeightExtends();
    const float wanted = from.Anatomy->GetHeightExtents();
    const float present = to.Anatomy->GetHeightExtents();
    // A height of zero or less gives no usable ratio: it would divide by zero, or shrink the
    // avatar to nothing or mirror it. The avatar then keeps its scale.
    if (wanted <= 0 || present <= 0) {
        return;
    }
    const float ratio = wanted / present;
    // The target scale and the scene transform take the same ratio, as changing one alone would
    // leave them in disagreement.
    to.Transform->TargetScale = to.Transform->TargetScale * ratio;
    to.transform->SetLocalScale(to.transform->LocalScale() * ratio);
    to.Anatomy->SetHeightExtends(wanted);
}

void CopyProgression(const X_Progression& from, X_Progression& to) {
    to.IsEnabledProgression = from.IsEnabledProgression;
    // Pointers to members let one loop copy all these floats. A new multiplier has to be added to
    // this list to be carried over.
    for (float X_Progression::* value :
         {&X_Progression::MaxProgression, &X_Progression::ScaleMultiplier, &X_Progression::HealthMultiplier,
          &X_Progression::DamageMultiplier, &X_Progression::SpeedMultiplier, &X_Progression::JumpMultiplier,
          &X_Progression::DefenseMultiplier}) {
        to.*value = from.*value;
    }
    // Set last, through the setter, so that anything it works out from the maximum and the
    // multipliers uses the character's numbers.
    to.SetProgression(from.CurrentProgression);
}

// Joins the purchased items with those the character carries. Where an id is in both, the
// purchased record wins: bought a and b with carried b and c give a, b and c, with b as bought.
void CopyInventory(const X_Inventory& from, X_Inventory& to) {
    std::vector<ItemSyncData> items = PlaySavegameController::LoadPurchasedItemDataList();
    // Carried items are compared with this unchanged copy, not with the growing list, so two
    // carried entries of the same id that was not bought are both kept.
    const std::vector<ItemSyncData> bought = items;
    for (const ItemData& item : from.ItemDataList()) {
        if (std::ranges::count(bought, item.id, &ItemSyncData::id) == 0) {
            items.push_back(item);
        }
    }
    to.SetItemList(items, false);
}

/// The weapon of that hand with its custom values: as the play save has it, or else as it is held.
std::optional<PlaySavegameWeapon> WeaponOf(const X_CharacterAsset& character, int hand) {
    if (character.PlaySavegameAsset) {
        const std::vector<PlaySavegameWeapon>& saved = character.PlaySavegameAsset->Weapons;
        // A saved list too short for this hand means no weapon at all, without a look at what is
        // held: with one saved entry, hand 1 gives nothing. An entry with an empty slug does fall
        // through to the held weapon.
        if (hand >= static_cast<int>(saved.size())) {
            return std::nullopt;
        }
        if (!saved[hand].Slug.empty()) {
            return saved[hand];
        }
    }
    if (!character.Attack) {
        return std::nullopt;
    }
    // Any hand other than Right is taken as the left one.
    const X_Weapon* held = hand == X_CustomItemHolder_Weapons::Right ? character.Attack->CurrentWeapon
                                                                     : character.Attack->CurrentWeaponLeft;
    return held && held->Attack ? std::optional(held->CreatePlaySavegameWeapon()) : std::nullopt;
}

}  // namespace

void AvatarSwitch::CopyCustomValuesOfAsset(X_Asset& from, X_Asset& to) {
    CopyMovement(from, to);
    CopyCombat(from, to);
    MatchHeight(from, to);
    if (from.FactionAsset && to.FactionAsset && from.FactionAsset->Progression && to.FactionAsset->Progression) {
        CopyProgression(*from.FactionAsset->Progression, *to.FactionAsset->Progression);
    }
    if (from.Inventory && to.Inventory) {
        CopyInventory(*from.Inventory, *to.Inventory);
    }
}

// Does nothing when that hand has no weapon or the avatar has no weapons holder; whatever the
// avatar held then stays.
void AvatarSwitch::AvatarSelectWeaponOfAsset(X_CharacterAsset& character, X_CharacterAsset& avatar, int hand) {
    const std::optional<PlaySavegameWeapon> weapon = WeaponOf(character, hand);
    if (!weapon || !avatar.Custom || !avatar.Custom->WeaponsHolder) {
        return;
    }
    X_CustomItemHolder_Weapons& hands = *avatar.Custom->WeaponsHolder;
    hands.SelectItem(weapon->Slug, hand, true);
    // The custom values belong to the weapon object, which is there once the item has been
    // selected, so they are loaded afterwards, and skipped if the hand is still empty.
    if (const Ref<X_Weapon> given = hands.GetWeaponInHolder(hand)) {
        given->LoadPlaySavegameWeapon(*weapon);
    }
}

void AvatarSwitch::SetupAiDesignerAgent(X_Asset& newAvatar) {
    if (!X_Assets::CurrentPlayerAsset) {
        return;
    }
    // Copied before the check for modules, so the avatar gets the map even when the player's asset
    // has no graphs to take over.
    newAvatar.VariableToSceneObjectGuidMap = X_Assets::CurrentPlayerAsset->VariableToSceneObjectGuidMap;
    const X_AIDesignerAgent* agent = X_Assets::CurrentPlayerAsset->aiDesignerAgent.Get();
    if (!agent || !agent->HasModules()) {
        return;
    }
    // The entry must go while the old GUID is still known. After the change it could no longer be
    // found by the avatar's GUID and would stay behind, still pointing to the avatar.
    X_Assets::GuidToAssetMap.erase(newAvatar.GUID);
    newAvatar.GUID = GraphGuid::New();
    X_Assets::GuidToAssetMap[newAvatar.GUID] = &newAvatar;
    GraphBehaviourUtils::CopyGraphs(newAvatar, *X_Assets::CurrentPlayerAsset);
    newAvatar.AreCustomValuesLoaded = true;
}

void AvatarSwitch::UpdateOtherAiDesignerReferences(X_FactionAsset& previous, X_Asset& replacement) {
    GraphBehaviourUtils::ReplaceObject(previous.sceneObject, replacement.sceneObject);
}

}  // namespace tavrik
