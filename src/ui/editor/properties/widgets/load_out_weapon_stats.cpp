// The widgets of a loadout card, each for one stat of the card's weapon.

#include "ui/editor/properties/widgets/load_out_weapon_stats.h"

#include "assets/gameplay/combat/buff_type.h"
#include "assets/weapons/attacks/x_weapon_attack.h"
#include "assets/weapons/attacks/x_weapon_gun_shoot.h"
#include "assets/weapons/attacks/x_weapon_shoot.h"
#include "assets/weapons/parts/x_custom_item_passive_buff.h"
#include "assets/weapons/x_weapon.h"
#include "core/config/game_configs.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "ui/editor/properties/loadouts/menu_load_out.h"

namespace tavrik {

// Shows one stat of a loadout weapon on a slider and keeps the card's record in step with it.
// SetWeaponData is the way in: a subclass reads the weapon's own number from one of its parts and
// hands it, or nothing, to ShowWith. ShowWith binds the card, then either clears the stat and
// hides the widget, or fills the slider and calls SetStat, which writes the record and updates the
// card's summary. The card has to be bound before the record is used, because Data reaches the
// record through it.
void LoadOutWeaponStatsItem::Describe(Fields<LoadOutWeaponStatsItem>& fields) {
    fields.Base<StatsItemWithSliderAndInputField>();
    fields.Add("statsType", &LoadOutWeaponStatsItem::statsType);
    fields.Add("contextMenuLoadOutWeaponCard", &LoadOutWeaponStatsItem::contextMenuLoadOutWeaponCard);
}

void LoadOutWeaponStatsItem::Setup() {
    SetupSlider(0, 0);
    StatsItemWithSliderAndInputField::Setup();
}

void LoadOutWeaponStatsItem::SetStat() {
    // Without a card or a record the write is skipped, but the base class still gets its call
    // below.
    if (LoadOutWeaponData* data = Data()) {
        data->SetStats(statsType, SliderValue());
        // Follows the write, so that the summary can take in the new value.
        contextMenuLoadOutWeaponCard->UpdateSummary();
    }
    StatsItemWithSliderAndInputField::SetStat();
}

void LoadOutWeaponStatsItem::ToggleVisibility(bool visible) {
    sceneObject->SetActive(visible);
}

void LoadOutWeaponStatsItem::ClearStats() {
    if (LoadOutWeaponData* data = Data()) {
        data->SetStats(statsType, LoadOutWeaponData::DefaultValue);
        contextMenuLoadOutWeaponCard->UpdateSummary();
    }
}

LoadOutWeaponData* LoadOutWeaponStatsItem::Data() const {
    return contextMenuLoadOutWeaponCard ? contextMenuLoadOutWeaponCard->Data() : nullptr;
}

void LoadOutWeaponStatsItem::ShowWith(ContextMenuLoadOutWeaponCard& card, X_CustomItem& item,
                                      std::optional<float> base) {
    // Must come first: ClearStats, Data and SetStat below all reach the record through this card.
    contextMenuLoadOutWeaponCard = &card;
    weapon = Ref(&item).As<X_Weapon>();
    // A widget hidden for an earlier weapon has to come back before it is filled for this one.
    ToggleVisibility(true);
    // Clearing keeps a number stored for another weapon from staying in the record of one that
    // lacks the stat.
    if (!base) {
        ClearStats();
        ToggleVisibility(false);
        return;
    }
    const LoadOutWeaponData* data = Data();
    const float stored = data ? data->GetStats(statsType) : LoadOutWeaponData::DefaultValue;
    // With a base of 1.5, a stored -1 shows 1.5 and a stored 2 shows 2; the base passed to the
    // slider is 1.5 in both cases.
    SetupSlider(*base, stored == LoadOutWeaponData::DefaultValue ? *base : stored);
    // Writes back what the slider now holds, so a record that had -1 carries an explicit number
    // once the widget has been shown.
    SetStat();
}

namespace {

const CreatorConfig& Config() {
    return GameConfigService::GetCreatorConfig();
}

class LoadOutWeaponAttackPowerStatsItem : public LoadOutWeaponStatsItem {
    void SetWeaponData(ContextMenuLoadOutWeaponCard& card, X_CustomItem& item) override {
        // The range is set before ShowWith, which places the value on the slider.
        SetMinMaxValues(Config().weaponAttackPower.Min, Config().weaponAttackPower.Max);
        // An item that is not a weapon gives null, which then passes through as a missing part and
        // hides the widget.
        const X_Weapon* held = dynamic_cast<X_Weapon*>(&item);
        const X_Weapon_Attack* part = held ? held->Attack.Get() : nullptr;
        ShowWith(card, item, part ? std::optional(part->InitialDamageMultiplier) : std::nullopt);
    }
};

class LoadOutWeaponAttackForceStatsItem : public LoadOutWeaponStatsItem {
    void SetWeaponData(ContextMenuLoadOutWeaponCard& card, X_CustomItem& item) override {
        SetMinMaxValues(Config().weaponAttackForce.Min, Config().weaponAttackForce.Max);
        const X_Weapon* held = dynamic_cast<X_Weapon*>(&item);
        const X_Weapon_Attack* part = held ? held->Attack.Get() : nullptr;
        // A multiplier of zero counts as not having the stat, so such a weapon shows no force
        // slider.
        ShowWith(card, item,
                 part && part->InitialForceMultiplier > 0 ? std::optional(part->InitialForceMultiplier) : std::nullopt);
    }
};

// Turns the part's fraction into a percentage: an amount of 0.25 shows as 25. SetStat stores the
// slider's number, so the record holds 25 as well, not 0.25.
class LoadOutWeaponDefenseStatsItem : public LoadOutWeaponStatsItem {
    static constexpr float PERCENTAGE = 100;

    void SetWeaponData(ContextMenuLoadOutWeaponCard& card, X_CustomItem& item) override {
        SetMinMaxValues(static_cast<float>(Config().weaponDefense.Min), static_cast<float>(Config().weaponDefense.Max));
        const X_Weapon* held = dynamic_cast<X_Weapon*>(&item);
        const X_CustomItem_PassiveBuff* part = held ? held->Buff.Get() : nullptr;
        ShowWith(card, item,
                 part && part->BuffType == BuffType::Defense ? std::optional(part->InitialBuffAmount * PERCENTAGE)
                                                             : std::nullopt);
    }
};

// Applies to automatic guns alone; other shoot types hide the widget. No range is set here, unlike
// in the three widgets above.
class LoadOutWeaponFireRateStatsItem : public LoadOutWeaponStatsItem {
    void SetWeaponData(ContextMenuLoadOutWeaponCard& card, X_CustomItem& item) override {
        const X_Weapon* held = dynamic_cast<X_Weapon*>(&item);
        const X_Weapon_GunShoot* part = held ? held->Gun.Get() : nullptr;
        ShowWith(card, item,
                 part && part->ShootType == ShootTypes::Automatic ? std::optional(part->InitialShotsPerSecond)
                                                                  : std::nullopt);
    }
};

class LoadOutWeaponShootingRangeStatsItem : public LoadOutWeaponStatsItem {
    void SetWeaponData(ContextMenuLoadOutWeaponCard& card, X_CustomItem& item) override {
        const X_Weapon* held = dynamic_cast<X_Weapon*>(&item);
        const X_Weapon_Shoot* part = held ? held->Shoot.Get() : nullptr;
        ShowWith(card, item, part ? std::optional(part->InitialShootingRange()) : std::nullopt);
    }
};

}  // namespace

// The base is not registered: its SetWeaponData is pure virtual, so no object of it can be made.
TAVRIK_REGISTER(LoadOutWeaponAttackPowerStatsItem);
TAVRIK_REGISTER(LoadOutWeaponAttackForceStatsItem);
TAVRIK_REGISTER(LoadOutWeaponDefenseStatsItem);
TAVRIK_REGISTER(LoadOutWeaponFireRateStatsItem);
TAVRIK_REGISTER(LoadOutWeaponShootingRangeStatsItem);

}  // namespace tavrik
