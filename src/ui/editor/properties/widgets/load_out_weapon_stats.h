#pragma once

#include "savegames/records/save_game.h"
#include "ui/editor/properties/widgets/stats_item.h"

namespace tavrik {

class ContextMenuLoadOutWeaponCard;
class X_CustomItem;
class X_Weapon;

/// One stat of one weapon of the creator's loadout, on its card. Its edits record no undo step: the page saves the
/// loadout when it closes.
class LoadOutWeaponStatsItem : public StatsItemWithSliderAndInputField {
public:
    static void Describe(Fields<LoadOutWeaponStatsItem>& fields);

    LoadOutWeaponStatsType StatsType() const { return statsType; }

    /// Empties the slider until the card gives the widget its weapon.
    void Setup() override;
    void SetStat() override;
    /// Shows the record's value, or the weapon's own where the record holds -1, and writes it into the record. A
    /// weapon without the stat gets -1 and hides the widget.
    virtual void SetWeaponData(ContextMenuLoadOutWeaponCard& card, X_CustomItem& item) = 0;
    void ToggleVisibility(bool visible);
    /// The record's stat becomes -1.
    void ClearStats();

protected:
    void RegisterUndoCommand(float) override {}
    /// The record of the card, or null.
    LoadOutWeaponData* Data() const;
    /// Shows the widget with that base, or clears and hides it without one.
    void ShowWith(ContextMenuLoadOutWeaponCard& card, X_CustomItem& item, std::optional<float> base);

    Ref<X_Weapon> weapon;
    LoadOutWeaponStatsType statsType = LoadOutWeaponStatsType::Attack;
    Ref<ContextMenuLoadOutWeaponCard> contextMenuLoadOutWeaponCard;
};

}  // namespace tavrik
