/*
 * Reads an asset's gameplay parts into a map of stats and shows each as a bar measured against the
 * highest value among the playable assets. OnWake creates the bars, and OnEnable hides them and
 * recomputes the maxima. UpdateForSelectedCharacter then fills them, and needs those maxima: a
 * stat without one stays hidden.
 */
#include "multiplayer/lobby/character_select_stats.h"

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/x_damage.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/gameplay/movement/x_jump.h"
#include "assets/gameplay/movement/x_move.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_transform.h"
#include "assets/vehicles/tank_controller.h"
#include "assets/vehicles/x_drive_car.h"
#include "assets/vehicles/x_vehicle_asset.h"
#include "catalogue/localization/main_localization_service.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"
#include "multiplayer/lobby/generic_stats_bar.h"

namespace tavrik {

TAVRIK_REGISTER(CharacterSelectStats);

namespace {

// A marker, not an amount. It is exact as a float, so UpdateForSelectedCharacter can test for it
// with ==.
constexpr float InfiniteStat = -1;

}  // namespace

void CharacterSelectStats::Describe(Fields<CharacterSelectStats>& fields) {
    fields.Required("barTemplate", &CharacterSelectStats::barTemplate);
}

void CharacterSelectStats::OnWake() {
    using enum CharacterStatsType;
    // Weight gets no bar, and ExtractStats never sets it.
    for (const auto stat : {HealthPoint, MovementSpeed, MaxSpeed, AttackPower, EnginePower, BreakPower, JumpPower}) {
        statsUi[stat] = Instantiate(barTemplate, transform);
    }
}

void CharacterSelectStats::OnEnable() {
    CleanStatsUi();
    UpdateMaxValues();
}

CharacterSelectStats::Stats CharacterSelectStats::ExtractStats(const X_Asset& asset, bool extractInfinity) {
    using enum CharacterStatsType;
    Stats stats;
    if (const X_Health* health = asset.Health) {
        // A custom value of 0 or more wins. With an initial 100 and a custom 50, a scale
        // multiplier of 1.5 gives 75; with no custom value, or -1, it gives 150. The infinity
        // marker is not scaled.
        const float hitpoints = GetStatValue(health->InitialMaxHitpoints(), health->CustomMaxHitpoints);
        stats[HealthPoint] =
            extractInfinity && health->IsInvincible ? InfiniteStat : hitpoints * asset.Transform->ScaleMultiplier();
    }
    if (asset.Move) {
        stats[MovementSpeed] = GetStatValue(asset.Move->InitialMovementSpeed(), asset.Move->CustomMovementSpeed);
    }
    if (asset.Damage) {
        stats[AttackPower] = GetStatValue(asset.Damage->InitialAttackPower(), asset.Damage->CustomBaseAttackPower);
    }
    if (asset.Jump) {
        stats[JumpPower] = GetStatValue(asset.Jump->InitialJumpPower(), asset.Jump->CustomJumpPower);
    }
    // A car or a tank shows its drive instead of its ramming power.
    if (const X_Drive_Car* car = asset.VehicleAsset ? asset.VehicleAsset->CarController.Get() : nullptr) {
        // Damage may have set this above; erasing a missing key does nothing. An asset with both
        // controllers counts as a car, since the tank is checked second.
        stats.erase(AttackPower);
        stats[MaxSpeed] = car->EffectiveMaxSpeed();
        stats[EnginePower] = car->EffectiveAcceleration();
        stats[BreakPower] = car->EffectiveBrakePower();
    } else if (const TankController* tank = asset.VehicleAsset ? asset.VehicleAsset->TankController.Get() : nullptr) {
        stats.erase(AttackPower);
        stats[MaxSpeed] = tank->MaxSpeed();
        stats[EnginePower] = tank->EngineTorque();
        stats[BreakPower] = tank->BrakeTorque();
    }
    return stats;
}

void CharacterSelectStats::UpdateMaxValues() {
    cachedMaxStats.clear();
    for (const auto& [instanceId, asset] : X_Assets::PlayableAssets) {
        // Extracts without infinity, so an invincible asset adds its real hitpoints to the maximum
        // instead of -1. Null assets add nothing.
        for (const auto& [stat, value] : asset ? ExtractStats(*asset, false) : Stats()) {
            // A missing entry starts at 0, so health of 80 and then 120 leaves 120.
            cachedMaxStats[stat] = std::max(cachedMaxStats[stat], value);
        }
    }
}

void CharacterSelectStats::UpdateForSelectedCharacter() {
    const Stats stats = X_Assets::CurrentPlayerAsset ? ExtractStats(*X_Assets::CurrentPlayerAsset, true) : Stats();
    for (const auto& [stat, bar] : statsUi) {
        if (stats.contains(stat) && cachedMaxStats.contains(stat)) {
            bar->SetBarValue(Localize(CharacterStatsLocalizationKeyLookup::LocaLookUp[static_cast<int>(stat)]),
                             stats.at(stat), cachedMaxStats.at(stat), stats.at(stat) == InfiniteStat);
        } else {
            // Hides the bar of a stat that this character lacks, such as jump power without a Jump
            // part.
            bar->SetBarValue({}, std::nullopt, 0, false);
        }
    }
}

void CharacterSelectStats::CleanStatsUi() {
    for (const auto& [stat, bar] : statsUi) {
        bar->SetBarValue({}, std::nullopt, 0, false);
    }
}

}  // namespace tavrik
