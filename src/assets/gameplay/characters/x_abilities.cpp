/*
 * Gives an asset its own copies of the starting abilities and passes updates, death and substate
 * changes on to them. Init chooses the templates, CreateAbilities copies them, and CleanUp cancels
 * and drops the copies. StartAbility, UpdateMe and OnSubstateChange go through CreateAbilities, so
 * a dropped set comes back on demand. Updates reach the abilities only while the asset is played;
 * death and substate changes reach them regardless.
 */
#include "assets/gameplay/characters/x_abilities.h"

#include <algorithm>

#include "assets/gameplay/characters/in_game_template_catalogue.h"
#include "assets/gameplay/characters/x_ability.h"
#include "assets/gameplay/characters/x_controls.h"
#include "assets/gameplay/characters/x_faction_asset.h"
#include "engine/templates/fields.h"
#include "savegames/records/save_game_asset.h"

namespace tavrik {
namespace {

constexpr const char* AllowAbilityKey = "AllowAbility";

}  // namespace

TAVRIK_REGISTER(X_Abilities);

void X_Abilities::Describe(Fields<X_Abilities>& fields) {
    fields.Add("StartingAbilities", &X_Abilities::StartingAbilities);
}

void X_Abilities::Init() {
    if (IsInit) {
        return;
    }
    X_Power::Init();
    // A catalogue's list replaces the asset's own, even when it is empty, and has to do so before
    // CreateAbilities copies it.
    if (const auto catalogue = InGameTemplateCatalogue::Instance()) {
        StartingAbilities = catalogue->CharacterAbilities.PlayerStartingAbilities;
    }
    CreateAbilities();
}

void X_Abilities::CreateAbilities() {
    if (!Abilities.empty()) {
        return;
    }
    for (const auto& original : StartingAbilities) {
        // Empty entries are skipped, so indices can shift: from an empty entry followed by a dash,
        // the dash becomes ability 0.
        if (original) {
            // Every asset needs its own copy, as the countdowns and the owner are stored in the
            // ability.
            Abilities.emplace_back(original->Copy())->Initialization(*Asset);
        }
    }
}

// Abilities is already empty while the old ones are cancelled; the detached list keeps them alive
// until the loop ends.
void X_Abilities::CleanUp() {
    // A running one puts back what it has changed.
    for (const auto& ability : std::exchange(Abilities, {})) {
        ability->CancelAbility();
    }
}

void X_Abilities::StartAbility(int index, Vector2 movementInput) {
    CreateAbilities();
    if (index >= 0 && index < Count()) {
        Abilities[index]->StartAbility(movementInput);
    }
}

bool X_Abilities::IsActing() const {
    return std::ranges::any_of(Abilities, [](const auto& ability) { return ability->isActing(); });
}

bool X_Abilities::IsPlayed() const {
    return Asset->FactionAsset && Asset->FactionAsset->Controls && Asset->FactionAsset->Controls->IsCurrentlyPlayed;
}

void X_Abilities::UpdateMe() {
    if (IsPlayed()) {
        CreateAbilities();
        for (const auto& ability : Abilities) {
            ability->UpdateMe();
        }
    }
}

void X_Abilities::FixedUpdateMe() {
    if (IsPlayed()) {
        for (const auto& ability : Abilities) {
            ability->FixedUpdateMe();
        }
    }
}

void X_Abilities::OnDead() {
    for (const auto& ability : Abilities) {
        ability->OnDead();
    }
}

void X_Abilities::OnSubstateChange(GuiSubstate substate) {
    CreateAbilities();
    for (const auto& ability : Abilities) {
        ability->OnSubstateChange(substate);
    }
}

void X_Abilities::SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) {
    X_Asset::SaveCustomizableValue(savegameAsset, AllowAbilityKey, AllowAbility);
}

void X_Abilities::LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) {
    AllowAbility = X_Asset::LoadCustomizableBool(savegameAsset, AllowAbilityKey, true);
}

}  // namespace tavrik
