/*
 * Links a weapon's part to its weapon and holder, and answers the part's questions about that
 * holder. Init looks the links up once, and the other methods read what it found, so it has to run
 * before them. Without a holder, EndHoldersSprint and PlaySound do nothing.
 */
#include "assets/weapons/x_weapon_power.h"

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/characters/x_controls.h"
#include "assets/gameplay/combat/combatant.h"
#include "assets/gameplay/movement/x_move_character.h"
#include "assets/weapons/x_weapon.h"

namespace tavrik {

void X_Weapon_Power::Init() {
    if (IsInit) {
        return;
    }
    weapon = GetComponent<X_Weapon>();
    asset = GetComponentInParent<X_Asset>();
    factionAsset = asset.As<X_FactionAsset>();
    IsInit = true;
}

bool X_Weapon_Power::IsHeldLocally() const {
    return Combatant::IsOwnedHere(asset);
}

bool X_Weapon_Power::IsHeldInFirstPerson() const {
    return Combatant::IsInFirstPerson(asset);
}

bool X_Weapon_Power::IsHeldByPlayerHere() const {
    return factionAsset && factionAsset->Controls && factionAsset->Controls->IsCurrentlyPlayedByMe;
}

X_Sync_Attack* X_Weapon_Power::OwnAttackSync() const {
    return Combatant::OwnAttackSync(asset);
}

void X_Weapon_Power::EndHoldersSprint() const {
    if (asset && asset->CharacterAsset && asset->CharacterAsset->CharacterMove) {
        asset->CharacterAsset->CharacterMove->EndSprint();
    }
}

void X_Weapon_Power::PlaySound(const std::string& name) const {
    if (!asset || !asset->Sound) {
        return;
    }
    // The choice is made for each name: a weapon with bundles that lack this clip still uses the
    // holder's. The weapon link must be set by now.
    const bool hasOwn = X_Asset_Sound::GetClipByName(name, weapon->soundBundles) != nullptr;
    asset->Sound->Play(name, hasOwn ? weapon->soundBundles : asset->Sound->soundBundles);
}

}  // namespace tavrik
