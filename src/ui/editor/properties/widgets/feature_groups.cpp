// The features that are switched as a whole.

#include "assets/gameplay/combat/x_drop_loot.h"
#include "assets/gameplay/combat/x_explode_on_death.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/gameplay/movement/x_move_platform.h"
#include "assets/gameplay/movement/x_rotate.h"
#include "assets/gameplay/pickups/x_get_picked_up.h"
#include "assets/model/x_asset.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "engine/scene/transform.h"
#include "engine/templates/fields.h"
#include "ui/editor/properties/trade/trade_menus.h"
#include "ui/editor/properties/widgets/stats_item_group.h"

namespace tavrik {
namespace {

/// The explosion's group lies among its widgets.
class DestroyableStatsItemGroup : public StatsItemGroup {
    // Empty and false differ here: an asset without a health part gives no value, while one whose
    // health is switched off gives false.
    std::optional<bool> IsOn(X_Asset& asset) const override {
        return asset.Health ? std::optional(asset.Health->IsHealthEnabled()) : std::nullopt;
    }
    // Needs an asset for which IsOn gave a value, because the health part is dereferenced
    // directly.
    void OnToggle(X_Asset& asset, bool on) const override { asset.Health->CustomIsHealthEnabled = on; }
    // The menu empties the loot of what cannot be destroyed.
    AssetAction Remember(X_Asset& asset) const override {
        // Both parts go into one action, so a single undo brings back the health flag together
        // with the loot.
        return Together(Remembered(asset, &X_Asset::Health, &X_Health::CustomIsHealthEnabled),
                        Remembered(asset, &X_Asset::DropLoot, &X_DropLoot::LootProperties));
    }
};

// An explosion hangs on destruction, so this group depends on the health part as well as on its
// own.
class ExplodeStatsItemGroup : public StatsItemGroup {
    std::optional<bool> IsOn(X_Asset& asset) const override {
        // The order matters: the null test on Health guards the call after it. An asset that has
        // both parts but whose health is off gives no value rather than false.
        const bool applies = asset.Health && asset.Health->IsHealthEnabled() && asset.Explode;
        return applies ? std::optional(asset.Explode->IsExplosionEnabled()) : std::nullopt;
    }
    void OnToggle(X_Asset& asset, bool on) const override { asset.Explode->CustomIsExplosionEnabled = on; }
    AssetAction Remember(X_Asset& asset) const override {
        return Remembered(asset, &X_Asset::Explode, &X_ExplodeOnDeath::CustomIsExplosionEnabled);
    }
};

/// An asset is moved by physics or as a platform, never both, so switching one on switches the other off.
class MotionStatsItemGroup : public StatsItemGroup {
protected:
    // Takes just the asset, so that Remember can pass the function itself as an action. The null
    // test is needed because Remember also serves the physics group, whose assets may have no
    // platform.
    static void UpdatePlatform(X_Asset& asset) {
        if (asset.MovePlatform) {
            asset.MovePlatform->SubscribeToUpdatesIfNecessary();
        }
    }
    // The member pointer picks the axis, so both directions share one rule. Switching an axis on
    // fixes a movable body; switching it off leaves the body as it is, so physics does not come
    // back by itself.
    static void SwitchMovement(X_Asset& asset, bool X_Move_Platform::* movement, bool on) {
        asset.MovePlatform.Get()->*movement = on;
        // A body that is already fixed is skipped, which leaves its CustomIsMovable untouched.
        if (on && asset.Rigid && asset.Rigid->IsMovable()) {
            asset.Rigid->CustomIsMovable = false;
        }
        // Comes after the flags are written, so that the platform decides about its updates from
        // the new state.
        UpdatePlatform(asset);
    }

    // Covers the body and both axes whichever group was switched, because a switch in one can
    // change the others. UpdatePlatform is listed last, after the flags it follows.
    AssetAction Remember(X_Asset& asset) const override {
        return Together(Remembered(asset, &X_Asset::Rigid, &X_Asset_Rigidbody::CustomIsMovable),
                        Remembered(asset, &X_Asset::MovePlatform, &X_Move_Platform::CustomIsHorizontalMovementEnabled,
                                   &X_Move_Platform::CustomIsVerticalMovementEnabled),
                        &UpdatePlatform);
    }
};

class MoveHorizontallyStatsItemGroup : public MotionStatsItemGroup {
    std::optional<bool> IsOn(X_Asset& asset) const override {
        return asset.MovePlatform ? std::optional(asset.MovePlatform->IsHorizontalMovementEnabled()) : std::nullopt;
    }
    // True for a platform whose initial state already moves along this axis. The part is
    // dereferenced directly, so IsOn must have given a value first.
    bool IsFixed(X_Asset& asset) const override { return asset.MovePlatform->InitialIsHorizontalMovementEnabled; }
    void OnToggle(X_Asset& asset, bool on) const override {
        SwitchMovement(asset, &X_Move_Platform::CustomIsHorizontalMovementEnabled, on);
    }
};

// Touches the vertical flag alone, so an asset can move along both axes at once; the exclusion
// holds between platform and physics, not between the axes.
class MoveVerticallyStatsItemGroup : public MotionStatsItemGroup {
    std::optional<bool> IsOn(X_Asset& asset) const override {
        return asset.MovePlatform ? std::optional(asset.MovePlatform->IsVerticalMovementEnabled()) : std::nullopt;
    }
    bool IsFixed(X_Asset& asset) const override { return asset.MovePlatform->InitialIsVerticalMovementEnabled; }
    void OnToggle(X_Asset& asset, bool on) const override {
        SwitchMovement(asset, &X_Move_Platform::CustomIsVerticalMovementEnabled, on);
    }
};

class PhysicsStatsItemGroup : public MotionStatsItemGroup {
    std::optional<bool> IsOn(X_Asset& asset) const override {
        // A body is not enough: an asset whose colliders are all triggers gives no value, even if
        // its body is movable.
        return asset.Rigid && asset.HasNonTriggerColliders() ? std::optional(asset.Rigid->IsMovable()) : std::nullopt;
    }
    void OnToggle(X_Asset& asset, bool on) const override {
        asset.Rigid->CustomIsMovable = on;
        // The reverse of SwitchMovement. Both axes are cleared, since either one left on would
        // keep the platform moving against physics. Switching physics off does not bring them
        // back.
        if (on && asset.MovePlatform) {
            asset.MovePlatform->CustomIsHorizontalMovementEnabled = false;
            asset.MovePlatform->CustomIsVerticalMovementEnabled = false;
            UpdatePlatform(asset);
        }
    }
};

class RotateStatsItemGroup : public StatsItemGroup {
    std::optional<bool> IsOn(X_Asset& asset) const override {
        return asset.Rotate ? std::optional(asset.Rotate->isRotationEnabled) : std::nullopt;
    }
    void OnToggle(X_Asset& asset, bool on) const override { Switch(asset, on); }
    AssetAction Remember(X_Asset& asset) const override {
        // The old state is captured now and the asset is passed in when the action runs. Going
        // through Switch rather than restoring the bare field lets a rotating platform renew its
        // subscription on undo too.
        return [wasOn = asset.Rotate->isRotationEnabled](X_Asset& edited) { Switch(edited, wasOn); };
    }

    static void Switch(X_Asset& asset, bool on) {
        asset.Rotate->isRotationEnabled = on;
        // Other kinds of rotation give null here and need no more than the flag.
        if (X_Rotate_Platform* platform = asset.Rotate->As<X_Rotate_Platform>()) {
            platform->SubscribeToUpdatesIfNecessary();
        }
    }
};

/// Null when the asset has none.
using TermsFinder = ITradableProperties* (*)(X_Asset&);

// Serves as a template argument below. The result is null both without a pickup part and when that
// part holds no terms.
ITradableProperties* PriceOf(X_Asset& asset) {
    return asset.GetPickedUp ? asset.GetPickedUp->NewPickupExchangeProperties.get() : nullptr;
}

ITradableProperties* LockOf(X_Asset& asset) {
    return asset.Lockable ? asset.Lockable->LockableProperties.get() : nullptr;
}

// One template serves prices and locks. The finder is called afresh for each operation and its
// pointer is never kept, because the terms object can be replaced, as AddToInventoryStats does
// when it drops a price.
template <TermsFinder TermsOf>
class AsksPointsGroup : public StatsItemGroup {
    // The smallest whole amount that IsOn reads as on.
    static constexpr int DefaultExchangePoints = 1;

    std::optional<bool> IsOn(X_Asset& asset) const override {
        // No flag is stored for the switch: the amount itself is the state, and zero means off.
        return TermsOf(asset) ? std::optional(TermsOf(asset)->pointsAmount > 0) : std::nullopt;
    }
    void OnToggle(X_Asset& asset, bool on) const override {
        int& points = TermsOf(asset)->pointsAmount;
        // Switching on keeps an amount that is already there: 5 stays 5, while 0 becomes 1.
        // Switching off writes 0, so the former amount survives only in what Remember captured.
        points = on ? std::max(points, DefaultExchangePoints) : 0;
    }
    AssetAction Remember(X_Asset& asset) const override {
        return Remembered(asset, TermsOf, &ITradableProperties::pointsAmount);
    }
};

template <TermsFinder TermsOf>
class AsksItemsGroup : public StatsItemGroup {
    std::optional<bool> IsOn(X_Asset& asset) const override {
        return TermsOf(asset) ? std::optional(!TermsOf(asset)->exchangeItems.empty()) : std::nullopt;
    }
    void OnToggle(X_Asset& asset, bool on) const override {
        // Switching on writes nothing, so the list stays empty and IsOn still answers false until
        // an item is added.
        if (on) {
            return;
        }
        // Studio's section holds the group beside the page of the same items, whose tiles go too.
        if (const Ref<Transform> section = transform->Parent()) {
            // The search starts at the parent because the menu is a neighbour of this group, not
            // its child.
            if (const Ref<ResourceItemsMenu> menu = section->sceneObject->GetComponentInChildren<ResourceItemsMenu>()) {
                menu->DeleteAllItems();
            }
        }
        // Runs with or without a menu, so the list ends up empty even where there is no section.
        TermsOf(asset)->exchangeItems.clear();
    }
    AssetAction Remember(X_Asset& asset) const override {
        return Remembered(asset, TermsOf, &ITradableProperties::exchangeItems);
    }
};

using ExchangePointsStatsItemGroup = AsksPointsGroup<PriceOf>;
using UnlockPointsStatsItemGroup = AsksPointsGroup<LockOf>;
using ExchangeAssetsStatsItemGroup = AsksItemsGroup<PriceOf>;
using UnlockAssetsStatsItemGroup = AsksItemsGroup<LockOf>;

}  // namespace

TAVRIK_REGISTER(DestroyableStatsItemGroup);
TAVRIK_REGISTER(ExplodeStatsItemGroup);
TAVRIK_REGISTER(MoveHorizontallyStatsItemGroup);
TAVRIK_REGISTER(MoveVerticallyStatsItemGroup);
TAVRIK_REGISTER(PhysicsStatsItemGroup);
TAVRIK_REGISTER(RotateStatsItemGroup);
// The aliases give the macro a plain name for each instantiation; every pairing of template and
// finder is a type of its own.
TAVRIK_REGISTER(ExchangePointsStatsItemGroup);
TAVRIK_REGISTER(UnlockPointsStatsItemGroup);
TAVRIK_REGISTER(ExchangeAssetsStatsItemGroup);
TAVRIK_REGISTER(UnlockAssetsStatsItemGroup);

}  // namespace tavrik
