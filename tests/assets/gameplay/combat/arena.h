#pragma once

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/combat/x_attack.h"
#include "assets/gameplay/combat/x_die.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/gameplay/items/x_custom.h"
#include "assets/gameplay/items/x_custom_item_holder_weapons.h"
#include "assets/model/x_assets.h"
#include "assets/weapons/x_weapon.h"
#include "tests/journeys/game_journey.h"

namespace tavrik {

/// A game whose player is bare-handed and looks along +z.
class Arena : public GameJourney {
protected:
    static constexpr int PlayerId = 1;

    void PutFighter(std::vector<CustomValue> values = {}) {
        SaveGameSceneAsset& player = PutPlayer({}, std::move(values));
        player.slug = "x_teen_boy";
        player.activeControlsIndex = view;
    }

    /// An enemy of 100 hit points, which Begin keeps from acting.
    int PutDummy(Vector3 position, std::vector<CustomValue> values = {}) {
        return Put("x_zombie1", position, std::move(values)).id;
    }

    /// Plays, with those weapons at hand and the first one held.
    void Begin(const std::vector<std::string>& weapons = {});
    X_Weapon& Wield(const std::string& slug, int hand = 0);
    /// With the attack button, for that long.
    void Attack(double seconds = 0.04) { app.Key("MouseLeft", seconds); }

    static X_Asset& At(int id) { return *X_Assets::GetAssetById(id); }
    static float& Hitpoints(int id) { return At(id).Health->CurrentHitpoints; }

    int view = 1;  ///< The control scheme: third person.
};

}  // namespace tavrik
