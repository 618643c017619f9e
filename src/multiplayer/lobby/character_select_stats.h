#pragma once

#include <map>
#include <optional>

#include "engine/scene/component.h"

namespace tavrik {

class GenericStatsBar;
class X_Asset;

enum class CharacterStatsType {
    HealthPoint,
    MovementSpeed,
    AttackPower,
    JumpPower,
    Weight,
    MaxSpeed,
    EnginePower,
    BreakPower
};

namespace CharacterStatsLocalizationKeyLookup {
/// By CharacterStatsType.
inline constexpr const char* LocaLookUp[] = {"Healthpoints", "Movement speed", "Attack power", "Jump power",
                                             "Weight",       "Max speed",      "Engine power", "Brake power"};
}  // namespace CharacterStatsLocalizationKeyLookup

/// Bars that compare the player's character with the best of the playable ones.
class CharacterSelectStats : public Component {
public:
    using Stats = std::map<CharacterStatsType, float>;

    static void Describe(Fields<CharacterSelectStats>& fields);

    /// Only those that the asset has. With `extractInfinity`, an invincible one's health is -1.
    static Stats ExtractStats(const X_Asset& asset, bool extractInfinity);
    /// A negative custom value counts as none.
    static float GetStatValue(float value, std::optional<float> custom) { return custom >= 0 ? *custom : value; }

    void UpdateMaxValues();
    void UpdateForSelectedCharacter();
    void CleanStatsUi();

private:
    void OnWake() override;
    void OnEnable() override;

    Ref<GenericStatsBar> barTemplate;
    Stats cachedMaxStats;
    std::map<CharacterStatsType, Ref<GenericStatsBar>> statsUi;
};

}  // namespace tavrik
