// The widgets of how an asset lives, dies and fights.

#include <algorithm>
#include <limits>

#include "assets/gameplay/characters/x_abilities.h"
#include "assets/gameplay/characters/x_ability.h"
#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/combat/x_damage.h"
#include "assets/gameplay/combat/x_explode_on_death.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/parts/x_asset_transform.h"
#include "behaviours/ai/x_ai.h"
#include "engine/templates/fields.h"
#include "ui/editor/properties/widgets/asset_stats_item.h"
#include "ui/framework/values/sliders.h"

namespace tavrik {
namespace {

/// Shows the hit points at the asset's size. The end of the slider makes it invincible.
class HealthpointsStatsItem : public AssetNumberStatsItem {
public:
    HealthpointsStatsItem() : AssetNumberStatsItem(LabelKeyOf(StatsItemsType::Healthpoints)) {}

private:
    bool Read(X_Asset& selected) override {
        const X_Health* health = selected.Health;
        if (!health) {
            return false;
        }
        const Range<int>& range = GameConfigService::GetCreatorConfig().health;
        const float stored = health->CustomMaxHitpoints ? static_cast<float>(*health->CustomMaxHitpoints)
                                                        : health->InitialMaxHitpoints();
        // Stored hit points are for scale 1: 100 stored at scale 2 show as 200. The cap at
        // range.Max leaves values beyond the range to invincible assets, which pass the largest
        // float.
        const float finite = std::min(stored * selected.Transform->ScaleMultiplier(), static_cast<float>(range.Max));
        Show(range, health->IsInvincible ? std::numeric_limits<float>::max() : finite);
        return true;
    }
    // Divides by the scale that Read multiplied by, so 200 shown at scale 2 stores 100 again. The
    // cast drops the fraction: 5 shown at scale 2 stores 2, which Read then shows as 4, and 3 at
    // scale 4 is cut to 0 and raised to 1.
    void Write(X_Asset& edited, float shown) const override {
        edited.Health->IsInvincible = slider->IsInfinity;
        // With none at all, a large asset would begin the game dead.
        edited.Health->CustomMaxHitpoints = std::max(static_cast<int>(shown / edited.Transform->ScaleMultiplier()), 1);
    }
    // Write changes both fields, so undo restores both; putting back the number alone could leave
    // the asset invincible.
    AssetAction Remember(X_Asset& edited) const override {
        return Remembered(edited, &X_Asset::Health, &X_Health::IsInvincible, &X_Health::CustomMaxHitpoints);
    }
};

// The slider's value is cut to a whole number on writing, so 2.9 stores 2. Without a custom value
// the slider shows AdditionalLives.
struct AdditionalLivesStatsItem : CustomNumberStatsItem<X_Health, int> {
    AdditionalLivesStatsItem()
        : CustomNumberStatsItem({StatsItemsType::AdditionalLives, &X_Asset::Health, &X_Health::CustomAdditionalLives,
                                 &X_Health::AdditionalLives, &CreatorConfig::additionalLives}) {}

    // The base runs first: when Health is null it returns false, and the && then keeps Health from
    // being dereferenced. Infinite lives give false too, which hides the slider.
    bool Read(X_Asset& selected) override {
        return CustomNumberStatsItem::Read(selected) && !selected.Health->HasInfiniteLives;
    }
};

/// Hides the extra lives while it is on.
class InfiniteLivesStatsItem : public FlagStatsItem<X_Health> {
public:
    InfiniteLivesStatsItem()
        : FlagStatsItem(StatsItemsType::InfiniteLives, &X_Asset::Health, &X_Health::HasInfiniteLives) {}

    static void Describe(Fields<InfiniteLivesStatsItem>& fields) {
        fields.Base<StatsItem>();
        // Setup and SetStat use this reference with no null check, so it has to be filled in.
        fields.Required("additionalLivesStatsItem", &InfiniteLivesStatsItem::additionalLivesStatsItem);
    }

    void Setup() override {
        FlagStatsItem::Setup();
        additionalLivesStatsItem->Setup();
    }
    // The flag is written before the lives widget is set up again, because that widget's Read
    // looks at HasInfiniteLives; the other way round it would show or hide by the old flag.
    void SetStat() override {
        FlagStatsItem::SetStat();
        additionalLivesStatsItem->Setup();
    }

private:
    Ref<StatsItem> additionalLivesStatsItem;
};

struct AutoHealStatsItem : FlagStatsItem<X_Health> {
    AutoHealStatsItem() : FlagStatsItem(StatsItemsType::AutoHeal, &X_Asset::Health, &X_Health::IsAutoHealEnabled) {}
};

struct AttackPowerStatsItem : CustomNumberStatsItem<X_Damage, float> {
    AttackPowerStatsItem()
        : CustomNumberStatsItem({StatsItemsType::AttackPower, OfAttacker, &X_Damage::CustomBaseAttackPower,
                                 &X_Damage::InitialAttackPower, &CreatorConfig::attackPower}) {}

    // A vehicle passes even when CanAttack is false; other assets need CanAttack. Null hides the
    // widget, as when the asset has no Damage.
    static X_Damage* OfAttacker(X_Asset& asset) {
        return asset.VehicleAsset.IsAlive() || asset.CanAttack() ? asset.Damage.Get() : nullptr;
    }
};

struct ExplosionDamageStatsItem : CustomNumberStatsItem<X_ExplodeOnDeath, float> {
    ExplosionDamageStatsItem()
        : CustomNumberStatsItem({StatsItemsType::ExplosionDamage, &X_Asset::Explode,
                                 &X_ExplodeOnDeath::CustomExplosionDamage, &X_ExplodeOnDeath::InitialExplosionDamage,
                                 &CreatorConfig::explosionDamage}) {}
};

struct ChargingDistanceStatsItem : CustomNumberStatsItem<X_AI, float> {
    ChargingDistanceStatsItem()
        : CustomNumberStatsItem({StatsItemsType::ChargingDistance, OfCharacter, &X_AI::CustomChargingDistance,
                                 &X_AI::InitialChargingDistance, &CreatorConfig::chargingDistance}) {}

    static X_AI* OfCharacter(X_Asset& asset) { return asset.CharacterAsset ? asset.CharacterAsset->AI.Get() : nullptr; }
};

struct AllowAbilityStatsItem : FlagStatsItem<X_Abilities> {
    static constexpr const char* DashName = "Dash";

    AllowAbilityStatsItem() : FlagStatsItem(StatsItemsType::AllowAbility, AbleToDash, &X_Abilities::AllowAbility) {}

    // The templates are asked, as an asset drops its own abilities whenever it stops being the player.
    static X_Abilities* AbleToDash(X_Asset& asset) {
        X_Abilities* power = asset.FactionAsset ? asset.FactionAsset->Abilities.Get() : nullptr;
        // Null entries are passed over and an empty list matches nothing, so the switch appears
        // only with a starting ability named Dash. The flag it edits belongs to the whole
        // X_Abilities, not to that one ability.
        const auto isDash = [](const auto& ability) { return ability && ability->abilityName == DashName; };
        return power && std::ranges::any_of(power->StartingAbilities, isDash) ? power : nullptr;
    }
};

/// Sets nothing: a character shoots as far as its weapon does.
struct ShootingDistanceStatsItem : StatsItem {
    // Neither reads the selected asset nor shows or hides the widget; the empty
    // RegisterUndoCommand likewise records no undo step.
    void Setup() override {}
    void SetStat() override {}
    void RegisterUndoCommand(float) override {}
};

}  // namespace

// The classes above are in an unnamed namespace, so no other file can name them; they can be
// registered only here.
TAVRIK_REGISTER(HealthpointsStatsItem);
TAVRIK_REGISTER(AdditionalLivesStatsItem);
TAVRIK_REGISTER(InfiniteLivesStatsItem);
TAVRIK_REGISTER(AutoHealStatsItem);
TAVRIK_REGISTER(AttackPowerStatsItem);
TAVRIK_REGISTER(ExplosionDamageStatsItem);
TAVRIK_REGISTER(ChargingDistanceStatsItem);
TAVRIK_REGISTER(AllowAbilityStatsItem);
TAVRIK_REGISTER(ShootingDistanceStatsItem);

}  // namespace tavrik
