/*
 * Starts a fight for the tests: puts the weapons' pickups in the scene, begins play, overrides the
 * AI of the characters and arms the player.
 */
#include "tests/assets/gameplay/combat/arena.h"

#include "behaviours/ai/x_ai.h"

namespace tavrik {

void Arena::Begin(const std::vector<std::string>& weapons) {
    for (const std::string& slug : weapons) {
        // About 28 units from the origin, so the pickups stay out of the fight.
        Put(slug + "_pickup", {-20, 0, -20});
    }
    Play();
    for (const auto& [key, asset] : X_Assets::FactionAssets) {
        if (asset->CharacterAsset && asset->CharacterAsset->AI) {
            asset->CharacterAsset->AI->OverrideAI(true);
        }
    }
    if (!weapons.empty()) {
        Wield(weapons.front());
    }
    app.Wait(1.2);
}

X_Weapon& Arena::Wield(const std::string& slug, int hand) {
    X_CustomItemHolder_Weapons& hands = *Player().CharacterAsset->Custom->WeaponsHolder;
    hands.SelectItem(slug, hand, true);
    return *hands.GetWeaponInHolder(hand);
}

}  // namespace tavrik
