/*
 * Reaches a loadout weapon's stats by type and the weapons by id, and answers lookups on the whole
 * game. Reading, writing and the maxima share one mapping from stat type to field, so a new stat
 * needs a case there. Weapons are found by a linear search, and the first match counts where an id
 * occurs twice.
 */
#include "savegames/records/save_game.h"

#include <algorithm>
#include <stdexcept>

namespace tavrik {
namespace {

// The return type follows the record's constness: a const weapon gives a const float*, so GetStats
// and SetStats can share this switch.
template <class Record>
auto StatField(Record& weapon, LoadOutWeaponStatsType type) -> decltype(&weapon.CustomShootingRange) {
    switch (type) {
        case LoadOutWeaponStatsType::Attack:
            return &weapon.CustomAttackDamageMultiplier;
        case LoadOutWeaponStatsType::Force:
            return &weapon.CustomAttackForceMultiplier;
        case LoadOutWeaponStatsType::Range:
            return &weapon.CustomShootingRange;
        case LoadOutWeaponStatsType::Rate:
            return &weapon.CustomShotsPerSecond;
        case LoadOutWeaponStatsType::Defence:
            return &weapon.CustomDefenseBuffAmount;
    }
    // Reached by a number cast to the enum without a case above. GetStats turns the null into an
    // exception, SetStats into no change.
    return nullptr;
}

}  // namespace

float LoadOutWeaponData::GetStats(LoadOutWeaponStatsType type) const {
    const float* field = StatField(*this, type);
    if (!field) {
        throw std::out_of_range("Unable to find the type of stats");
    }
    return *field;
}

void LoadOutWeaponData::SetStats(LoadOutWeaponStatsType type, float value) {
    if (float* field = StatField(*this, type)) {
        *field = value;
    }
}

void LoadOutCreatorData::RemoveWeapon(const LoadOutWeaponData& weapon) {
    // Only the id is compared, so the weapon passed in may have other stats than the stored one.
    const auto found = std::ranges::find(weapons, weapon.loadOutId, &LoadOutWeaponData::loadOutId);
    if (found != weapons.end()) {
        weapons.erase(found);
    }
}

LoadOutWeaponData& LoadOutCreatorData::GetWeaponDataByLoadOutId(int loadOutId) {
    const auto found = std::ranges::find(weapons, loadOutId, &LoadOutWeaponData::loadOutId);
    if (found == weapons.end()) {
        throw std::out_of_range("No loadout weapon has the id " + std::to_string(loadOutId));
    }
    return *found;
}

const LoadOutWeaponData& LoadOutCreatorData::GetWeaponDataByLoadOutId(int loadOutId) const {
    // The cast only borrows the search above, which changes nothing; the result is const again.
    return const_cast<LoadOutCreatorData&>(*this).GetWeaponDataByLoadOutId(loadOutId);
}

bool LoadOutCreatorData::HasLoadOutId(int loadOutId) const {
    return std::ranges::find(weapons, loadOutId, &LoadOutWeaponData::loadOutId) != weapons.end();
}

std::map<LoadOutWeaponStatsType, float> LoadOutCreatorData::CalculateMaxStats() const {
    std::map<LoadOutWeaponStatsType, float> most;
    // Counts from Attack, 0, to Defence, 4, so the enum's numbers must stay without gaps and
    // Defence must stay last.
    for (int type = 0; type <= static_cast<int>(LoadOutWeaponStatsType::Defence); ++type) {
        const auto stats = static_cast<LoadOutWeaponStatsType>(type);
        most[stats] = 0;
        for (const LoadOutWeaponData& weapon : weapons) {
            // Stored values of 0.5, -1 and 2 give 2; with no weapons the entry stays 0.
            most[stats] = std::max(most[stats], weapon.GetStats(stats));
        }
    }
    return most;
}

std::vector<int> LoadOutCreatorData::LoadOutIds() const {
    std::vector<int> ids;
    for (const LoadOutWeaponData& weapon : weapons) {
        ids.push_back(weapon.loadOutId);
    }
    return ids;
}

bool SaveGame::ContainsAsset(int assetId) const {
    return std::ranges::find(assetsInScene, assetId, &SaveGameSceneAsset::id) != assetsInScene.end();
}

std::string SaveGame::ToText() const {
    return ToJsonText(*this, JsonMode::Fields);
}

}  // namespace tavrik
