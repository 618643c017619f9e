// The widgets of the weapon that a selected character holds in the weapons page's hand, or that a selected pickup
// carries.

#include "assets/gameplay/combat/buff_type.h"
#include "assets/gameplay/combat/x_attack.h"
#include "assets/gameplay/pickups/x_get_picked_up_weapon.h"
#include "assets/weapons/attacks/x_weapon_attack.h"
#include "assets/weapons/attacks/x_weapon_gun_shoot.h"
#include "assets/weapons/attacks/x_weapon_shoot.h"
#include "assets/weapons/parts/x_custom_item_passive_buff.h"
#include "assets/weapons/x_weapon.h"
#include "engine/templates/fields.h"
#include "ui/editor/properties/weapons/menu_weapons.h"
#include "ui/editor/properties/widgets/asset_stats_item.h"
#include "ui/editor/properties/widgets/weapon_stats_labels.h"

namespace tavrik {
namespace {

/// One override of a weapon part, held in the hand chosen on the weapons page or carried by a pickup.
template <class Part>
class WeaponStatsItem : public AssetNumberStatsItem {
protected:
    // Describes a widget completely, so that the subclasses below consist of nothing but one of
    // these. The static helpers take it as an argument, which lets an undo action work from its
    // own copy.
    struct Property {
        WeaponStatsType label;
        Ref<Part> X_Weapon::* part;
        // Tells whether a part has this property at all. When it says no, the part is treated as
        // missing.
        std::function<bool(const Part&)> counts;
        std::function<float(const Part&)> initial;
        // A held weapon keeps its override on the part itself, a pickup keeps it in its own
        // CustomValues. Both name the same property.
        std::optional<float> Part::* custom;
        std::optional<float> WeaponPickupCustomValues::* pickupCustom;
        Range<float> CreatorConfig::* range = nullptr;  ///< Without it, the layout gives the range.
        Range<int> CreatorConfig::* wholeRange = nullptr;
        // Stored times this is shown: at 100, a stored 0.25 is shown as 25.
        float shownPerStored = 1;
    };

    explicit WeaponStatsItem(Property property)
        : AssetNumberStatsItem(LabelKeyOf(property.label)), property(std::move(property)) {}

    static Part* Held(const Property& property, X_Asset& asset, int hand) {
        // Hand 0 is CurrentWeapon; any other number means CurrentWeaponLeft.
        const X_Weapon* weapon = !asset.Attack ? nullptr
                                 : hand == 0   ? asset.Attack->CurrentWeapon.Get()
                                               : asset.Attack->CurrentWeaponLeft.Get();
        Part* part = weapon ? (weapon->*property.part).Get() : nullptr;
        return part && property.counts(*part) ? part : nullptr;
    }
    // The part found here supplies the initial value and the check, but not the override, which
    // belongs to the pickup.
    static Part* Carried(const Property& property, X_Asset& asset) {
        const X_Weapon* weapon = asset.GetPickedUpWeapon ? asset.GetPickedUpWeapon->Weapon.Get() : nullptr;
        Part* part = weapon ? (weapon->*property.part).Get() : nullptr;
        return part && property.counts(*part) ? part : nullptr;
    }
    /// The held part's, or else the pickup's.
    static std::optional<float>* Override(const Property& property, X_Asset& asset, int hand) {
        // Returns a pointer into the asset, or null when neither a held nor a carried part counts.
        // Look it up again for each use instead of keeping it, since the weapon in the hand can
        // change.
        if (Part* held = Held(property, asset, hand)) {
            return &(held->*property.custom);
        }
        return Carried(property, asset) ? &(asset.GetPickedUpWeapon->CustomValues.*property.pickupCustom) : nullptr;
    }

    bool Read(X_Asset& selected) override {
        const int hand = MenuWeapons::CurrentHand();
        // The same order of choice as in Override. Once a part is found, Override cannot return
        // null for the same hand, which is why the result is used below without a check.
        Part* part = Held(property, selected, hand) ? Held(property, selected, hand) : Carried(property, selected);
        if (!part) {
            return false;
        }
        const float base = property.initial(*part);
        // Without an override the base is shown: 0.25 at 100 per unit gives 25. With an override
        // of 0.4 it gives 40.
        const float value = Override(property, selected, hand)->value_or(base) * property.shownPerStored;
        const CreatorConfig& config = GameConfigService::GetCreatorConfig();
        // The configured ranges are passed on unscaled next to a scaled value, so they have to be
        // in shown units. With neither of them, the scaled base goes along instead.
        if (property.range) {
            Show(config.*property.range, value);
        } else if (property.wholeRange) {
            Show(config.*property.wholeRange, value);
        } else {
            Show(base * property.shownPerStored, value);
        }
        return true;
    }
    /// Writes a shown value into the override that the hand and the asset select.
    static void ChangeValue(const Property& property, int selectedHand, X_Asset& asset, float value) {
        // Does nothing when the asset has no matching part in that hand and carries none.
        if (std::optional<float>* custom = Override(property, asset, selectedHand)) {
            *custom = value / property.shownPerStored;
        }
    }
    void Write(X_Asset& edited, float shown) const override {
        // The hand is read at the time of the write, so the value goes to the weapon that the page
        // shows then.
        ChangeValue(property, MenuWeapons::CurrentHand(), edited, shown);
    }
    AssetAction Remember(X_Asset& edited) const override {
        // The hand is fixed now. By the time of an undo the user may have turned to the other one,
        // and the old value must still return to the hand it came from.
        const int hand = MenuWeapons::CurrentHand();
        const std::optional<float>* custom = Override(property, edited, hand);
        // Holds copies of the property, the hand and the old value but not the widget, so it can
        // run after the widget is gone. An empty old value is restored as empty, which brings back
        // the initial value instead of storing it as an override.
        return [property = property, hand, before = custom ? *custom : std::nullopt](X_Asset& asset) {
            // Looked up afresh, because the part may have been replaced since. If there is none
            // now, the undo leaves the asset alone.
            if (std::optional<float>* now = Override(property, asset, hand)) {
                *now = before;
            }
        };
    }

private:
    Property property;
};

// For properties that any part of the right type has.
template <class Part>
bool Always(const Part&) {
    return true;
}

struct WeaponAttackPowerStatsItem : WeaponStatsItem<X_Weapon_Attack> {
    WeaponAttackPowerStatsItem()
        : WeaponStatsItem({WeaponStatsType::AttackPower, &X_Weapon::Attack, &Always<X_Weapon_Attack>,
                           [](const X_Weapon_Attack& part) { return part.InitialDamageMultiplier; },
                           &X_Weapon_Attack::CustomAttackDamageMultiplier,
                           &WeaponPickupCustomValues::CustomAttackDamageMultiplier,
                           &CreatorConfig::weaponAttackPower}) {}
};

// Hidden for a weapon whose initial multiplier is 0 or less. The test looks at the initial value,
// so an override of 0 does not make the widget disappear.
struct WeaponAttackForceStatsItem : WeaponStatsItem<X_Weapon_Attack> {
    WeaponAttackForceStatsItem()
        : WeaponStatsItem({WeaponStatsType::AttackForce, &X_Weapon::Attack,
                           [](const X_Weapon_Attack& part) { return part.InitialForceMultiplier > 0; },
                           [](const X_Weapon_Attack& part) { return part.InitialForceMultiplier; },
                           &X_Weapon_Attack::CustomAttackForceMultiplier,
                           &WeaponPickupCustomValues::CustomAttackForceMultiplier, &CreatorConfig::weaponAttackForce}) {
    }
};

// X_Weapon::Buff may hold other kinds of buff, and only a defense buff counts here. The amount is
// stored as a fraction and edited in percent: typing 30 stores 0.3. The nullptr fills the place of
// the unused range, so that weaponDefense lands in wholeRange.
struct WeaponDefenseStatsItem : WeaponStatsItem<X_CustomItem_PassiveBuff> {
    static constexpr float PERCENTAGE = 100;

    WeaponDefenseStatsItem()
        : WeaponStatsItem({WeaponStatsType::Defense, &X_Weapon::Buff,
                           [](const X_CustomItem_PassiveBuff& part) { return part.BuffType == BuffType::Defense; },
                           [](const X_CustomItem_PassiveBuff& part) { return part.InitialBuffAmount; },
                           &X_CustomItem_PassiveBuff::CustomBuffAmount,
                           &WeaponPickupCustomValues::CustomDefenseBuffAmount, nullptr, &CreatorConfig::weaponDefense,
                           PERCENTAGE}) {}
};

// Offered for automatic guns only. No range from the config is given, so the layout's minMax
// decides it.
struct WeaponFireRateStatsItem : WeaponStatsItem<X_Weapon_GunShoot> {
    WeaponFireRateStatsItem()
        : WeaponStatsItem({WeaponStatsType::FireRate, &X_Weapon::Gun,
                           [](const X_Weapon_GunShoot& part) { return part.ShootType == ShootTypes::Automatic; },
                           [](const X_Weapon_GunShoot& part) { return part.InitialShotsPerSecond; },
                           &X_Weapon_GunShoot::CustomShotsPerSecond, &WeaponPickupCustomValues::CustomShotsPerSecond}) {
    }
};

// The initial range comes from a function of the part rather than from a field, which is why
// Property takes a callable for it. Here too the layout sets the limits.
struct WeaponShootingRangeStatsItem : WeaponStatsItem<X_Weapon_Shoot> {
    WeaponShootingRangeStatsItem()
        : WeaponStatsItem({WeaponStatsType::ShootingRange, &X_Weapon::Shoot, &Always<X_Weapon_Shoot>,
                           [](const X_Weapon_Shoot& part) { return part.InitialShootingRange(); },
                           &X_Weapon_Shoot::CustomShootingRange, &WeaponPickupCustomValues::CustomShootingRange}) {}
};

}  // namespace

TAVRIK_REGISTER(WeaponAttackPowerStatsItem);
TAVRIK_REGISTER(WeaponAttackForceStatsItem);
TAVRIK_REGISTER(WeaponDefenseStatsItem);
TAVRIK_REGISTER(WeaponFireRateStatsItem);
TAVRIK_REGISTER(WeaponShootingRangeStatsItem);

}  // namespace tavrik
