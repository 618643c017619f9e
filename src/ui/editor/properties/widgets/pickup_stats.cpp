// The widgets of what an asset is worth, what it costs, and whether players see it.

#include "assets/gameplay/combat/x_die.h"
#include "assets/gameplay/pickups/x_get_picked_up.h"
#include "assets/gameplay/pickups/x_get_picked_up_weapon.h"
#include "assets/parts/x_invisible_in_play.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/input_field.h"
#include "ui/editor/properties/widgets/asset_stats_item.h"
#include "ui/framework/values/sliding_toggle.h"

namespace tavrik {
namespace {

/// For destroying or collecting the asset; one that allows both gives the same for each.
class PointsStatsItem : public AssetNumberStatsItem {
public:
    PointsStatsItem() : AssetNumberStatsItem(LabelKeyOf(StatsItemsType::Points)) {}

private:
    // Weapons are left out, so a weapon's pickup part never supplies or receives points. Read and
    // Write both go through here and therefore agree on which assets count.
    static X_GetPickedUp* ScoringPickup(X_Asset& asset) {
        return asset.GetPickedUpWeapon ? nullptr : asset.GetPickedUp.Get();
    }

    bool Read(X_Asset& selected) override {
        const X_GetPickedUp* pickup = ScoringPickup(selected);
        // When both parts are present the death value is the one shown. The first argument is the
        // part's own number, the second the one in force.
        if (selected.Die) {
            Show(static_cast<float>(selected.Die->getPoinzOnDead), static_cast<float>(selected.Die->GetPoinzOnDead()));
        } else if (pickup) {
            Show(static_cast<float>(pickup->poinz), static_cast<float>(pickup->Points()));
        }
        // An asset with neither part has nothing to show, and false says so.
        return selected.Die || pickup;
    }
    void Write(X_Asset& edited, float shown) const override {
        if (edited.Die) {
            edited.Die->CustomGetPoinzOnDead = static_cast<int>(shown);
        }
        // Deliberately no else: an asset with both parts gets the number twice, which keeps the
        // two equal. The cast cuts fractions, so 12.7 is written as 12.
        if (X_GetPickedUp* pickup = ScoringPickup(edited)) {
            pickup->CustomPoinz = static_cast<int>(shown);
        }
    }
    // Covers both parts, since one edit can change both.
    AssetAction Remember(X_Asset& edited) const override {
        return Together(Remembered(edited, &X_Asset::Die, &X_Die::CustomGetPoinzOnDead),
                        Remembered(edited, &X_Asset::GetPickedUp, &X_GetPickedUp::CustomPoinz));
    }
};

/// Only what goes into the inventory can have a price, so switching it off drops that, and coins keep it on.
class AddToInventoryStats : public AssetSwitchStatsItem {
public:
    AddToInventoryStats() : AssetSwitchStatsItem(LabelKeyOf(StatsItemsType::AddToInventory)) {}

private:
    bool Read(X_Asset& selected) override {
        const X_GetPickedUp* pickup = selected.GetPickedUp;
        // A winning asset does not offer the switch, even though it has a pickup part.
        if (!pickup || pickup->IsWinningAsset) {
            return false;
        }
        const bool costsCoins = pickup->NewPickupExchangeProperties->coinsAmount >= 1;
        // A price in coins shows as on whatever the flag says: 3 coins with the flag false still
        // give a switch that is on and locked.
        SetupToggleSwitch(costsCoins || pickup->IsInventoryAsset);
        // Set in both cases, not just to lock, so that a switch locked for a coin asset opens
        // again when the widget shows another one.
        toggleSwitch->GetToggle().SetInteractable(!costsCoins);
        return true;
    }
    void Write(X_Asset& edited, bool on) override {
        edited.GetPickedUp->IsInventoryAsset = on;
        if (!on) {
            // A fresh object resets every term at once, the points and the items included. Code
            // that held the old pointer would go on seeing the old terms, so terms have to be
            // fetched anew after this.
            edited.GetPickedUp->NewPickupExchangeProperties = std::make_shared<NewExchangeProperties>();
        }
    }
    AssetAction Remember(X_Asset& edited) const override {
        const X_GetPickedUp& pickup = *edited.GetPickedUp;
        // The price is captured as a copy of the object, not as its pointer. Write may swap the
        // object and other widgets change it in place, so a shared pointer could not bring back
        // the old terms. Undo copies them into whichever object the pickup holds by then.
        return [wasOn = pickup.IsInventoryAsset, price = *pickup.NewPickupExchangeProperties](X_Asset& asset) {
            asset.GetPickedUp->IsInventoryAsset = wasOn;
            *asset.GetPickedUp->NewPickupExchangeProperties = price;
        };
    }
};

struct UsableStatsItem : FlagStatsItem<X_GetPickedUp> {
    UsableStatsItem() : FlagStatsItem(StatsItemsType::Usable, &X_Asset::GetPickedUp, &X_GetPickedUp::IsUsable) {}
};

class InvisibleInPlayStatsItem : public AssetSwitchStatsItem {
public:
    InvisibleInPlayStatsItem() : AssetSwitchStatsItem(LabelKeyOf(StatsItemsType::Invisible)) {}

private:
    bool Read(X_Asset& selected) override {
        const X_InvisibleInPlay* power = selected.InvisibleInPlay;
        // A locked power hides the choice altogether instead of showing a switch that cannot be
        // moved.
        if (!power || power->IsInvisibleLocked()) {
            return false;
        }
        SetupToggleSwitch(power->IsInvisibleInPlay());
        return true;
    }
    void Write(X_Asset& edited, bool on) override { edited.InvisibleInPlay->SetInvisibleInPlay(on); }
    AssetAction Remember(X_Asset& edited) const override {
        // Captures the state in force before the edit and restores it through the same setter that
        // Write uses.
        return [wasOn = edited.InvisibleInPlay->IsInvisibleInPlay()](X_Asset& asset) {
            asset.InvisibleInPlay->SetInvisibleInPlay(wasOn);
        };
    }
};

/// A section of a price's or a lock's page, which that page edits itself.
class TradeSectionStatsItem : public StatsItem {
public:
    void SetStat() override {}

protected:
    // Asks for the selection on each call, so a Setup after a change of selection sees the new
    // asset. Null covers no selection, no pickup part and no terms.
    static const ITradableProperties* Price() {
        const Ref<X_Asset> asset = SelectAndDrag::SelectedAsset;
        return asset && asset->GetPickedUp ? asset->GetPickedUp->NewPickupExchangeProperties.get() : nullptr;
    }
    static const ITradableProperties* Lock() {
        const Ref<X_Asset> asset = SelectAndDrag::SelectedAsset;
        return asset && asset->Lockable ? asset->Lockable->LockableProperties.get() : nullptr;
    }

    void ShowPoints(const ITradableProperties* terms) {
        // Without terms the field keeps the text it had; it is not emptied.
        if (terms) {
            inputField->SetTextSilently(ToText(terms->pointsAmount));
        }
    }

private:
    // SetStat changes nothing, so there is nothing to undo here.
    void RegisterUndoCommand(float) override {}
};

struct ExchangeAssetsStatsItem : TradeSectionStatsItem {
    // The pointer is used as a yes or no: the section shows when terms exist, even if they ask for
    // no items yet.
    void Setup() override { sceneObject->SetActive(Price()); }
};

struct ExchangePointsStatsItem : TradeSectionStatsItem {
    // Fills in the number and leaves the visibility alone, unlike the items section.
    void Setup() override { ShowPoints(Price()); }
};

struct UnlockAssetsStatsItem : TradeSectionStatsItem {
    void Setup() override { sceneObject->SetActive(Lock()); }
};

// Behaves exactly like its base; the separate type lets it be registered under a name of its own.
struct UnlockConsumeStatsItem : UnlockAssetsStatsItem {};

struct UnlockPointsStatsItem : TradeSectionStatsItem {
    void Setup() override { ShowPoints(Lock()); }
};

}  // namespace

TAVRIK_REGISTER(PointsStatsItem);
TAVRIK_REGISTER(AddToInventoryStats);
TAVRIK_REGISTER(UsableStatsItem);
TAVRIK_REGISTER(InvisibleInPlayStatsItem);
TAVRIK_REGISTER(ExchangeAssetsStatsItem);
TAVRIK_REGISTER(ExchangePointsStatsItem);
TAVRIK_REGISTER(UnlockAssetsStatsItem);
TAVRIK_REGISTER(UnlockConsumeStatsItem);
TAVRIK_REGISTER(UnlockPointsStatsItem);

}  // namespace tavrik
