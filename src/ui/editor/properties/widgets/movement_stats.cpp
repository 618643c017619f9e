// The widgets of how an asset moves, turns, keeps time and collides.

#include <cmath>

#include "assets/gameplay/movement/x_jump.h"
#include "assets/gameplay/movement/x_move_platform.h"
#include "assets/gameplay/movement/x_rotate.h"
#include "assets/gameplay/props/x_interval.h"
#include "assets/gameplay/props/x_trap_asset.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "assets/parts/x_asset_transform.h"
#include "engine/templates/fields.h"
#include "multiplayer/lobby/character_select_stats.h"
#include "ui/editor/properties/widgets/asset_stats_item.h"

namespace tavrik {
namespace {

// Ties the movement, timing and physics numbers of an asset to sliders and switches. Apart from
// the weight, a widget is mainly a description given to its base: a label, a way to the part, the
// custom field to edit, the initial one behind it and, where there is one, a range from the
// creator's config. The way to the part is a member pointer or a function, and a function can
// return null to leave out assets that have the part but should not show the widget. The weight
// does its own reading and writing, because its number depends on the asset's size.
struct WalkspeedStatsItem : CustomNumberStatsItem<X_Move, float> {
    WalkspeedStatsItem()
        : CustomNumberStatsItem({StatsItemsType::WalkSpeed, OfWalker, &X_Move::CustomMovementSpeed,
                                 &X_Move::InitialMovementSpeed, &CreatorConfig::movementSpeed}) {}

    // A platform is also held as Move, so without this test it would show a walking speed beside
    // its horizontal and vertical speeds.
    static X_Move* OfWalker(X_Asset& asset) { return asset.Move.As<X_Move_Platform>() ? nullptr : asset.Move.Get(); }
};

struct JumpPowerStatsItem : CustomNumberStatsItem<X_Jump, float> {
    JumpPowerStatsItem()
        : CustomNumberStatsItem({StatsItemsType::JumpPower, &X_Asset::Jump, &X_Jump::CustomJumpPower,
                                 &X_Jump::InitialJumpPower, &CreatorConfig::jumpPower}) {}
};

// Shares the range of the walking speed, so a change to CreatorConfig::movementSpeed moves the
// limits of walkers and of both platform axes.
struct HorizontalSpeedStatsItem : CustomNumberStatsItem<X_Move_Platform, float> {
    HorizontalSpeedStatsItem()
        : CustomNumberStatsItem({StatsItemsType::HorizontalSpeed, &X_Asset::MovePlatform,
                                 &X_Move_Platform::CustomHorizontalSpeed, &X_Move_Platform::InitialHorizontalSpeed,
                                 &CreatorConfig::movementSpeed}) {}
};

struct VerticalSpeedStatsItem : CustomNumberStatsItem<X_Move_Platform, float> {
    VerticalSpeedStatsItem()
        : CustomNumberStatsItem({StatsItemsType::VerticalSpeed, &X_Asset::MovePlatform,
                                 &X_Move_Platform::CustomVerticalSpeed, &X_Move_Platform::InitialVerticalSpeed,
                                 &CreatorConfig::movementSpeed}) {}
};

// Distances are whole numbers, unlike the speeds. Both axes take their limits from the same config
// range but keep separate values.
struct MovingDistanceHorizontalStatsItem : CustomNumberStatsItem<X_Move_Platform, int> {
    MovingDistanceHorizontalStatsItem()
        : CustomNumberStatsItem({StatsItemsType::HorizontalMovingDistance, &X_Asset::MovePlatform,
                                 &X_Move_Platform::CustomMovingDistanceHorizontal,
                                 &X_Move_Platform::InitialMovingDistanceHorizontal, &CreatorConfig::movingDistance}) {}
};

struct MovingDistanceVerticalStatsItem : CustomNumberStatsItem<X_Move_Platform, int> {
    MovingDistanceVerticalStatsItem()
        : CustomNumberStatsItem({StatsItemsType::VerticalMovingDistance, &X_Asset::MovePlatform,
                                 &X_Move_Platform::CustomMovingDistanceVertical,
                                 &X_Move_Platform::InitialMovingDistanceVertical, &CreatorConfig::movingDistance}) {}
};

struct RotateSpeedStatsItem : CustomNumberStatsItem<X_Rotate, int> {
    RotateSpeedStatsItem()
        : CustomNumberStatsItem({StatsItemsType::RotationSpeed, &X_Asset::Rotate, &X_Rotate::CustomRotationSpeed,
                                 &X_Rotate::InitialRotationSpeed, &CreatorConfig::rotationSpeed}) {}

    // The field is an int, and a plain conversion would cut the fraction: 44.6 would become 44.
    // Rounding first gives 45. In the default rounding mode a half goes to the even neighbour, so
    // 2.5 becomes 2.
    void Write(X_Asset& edited, float shown) const override {
        CustomNumberStatsItem::Write(edited, std::nearbyint(shown));
    }
};

struct RotateDirectionStatsItem : FlagStatsItem<X_Rotate> {
    RotateDirectionStatsItem()
        : FlagStatsItem(StatsItemsType::RotationDirection, &X_Asset::Rotate, &X_Rotate::isRotatingClockwise) {}
};

// The asset has no member pointer to offer for this part, so it is looked up as a component. No
// config range is passed.
struct IntervalStatsItem : CustomNumberStatsItem<X_Interval, float> {
    IntervalStatsItem()
        : CustomNumberStatsItem({StatsItemsType::Interval,
                                 [](X_Asset& asset) { return asset.GetComponent<X_Interval>(); },
                                 &X_Interval::customInterval, &X_Interval::initialInterval}) {}
};

// The value lives on the asset's own subclass, not on a part, so the finder is a cast. The initial
// number is startDelay, although its name lacks the usual prefix.
struct StartDelayStatsItem : CustomNumberStatsItem<X_TrapAsset, float> {
    StartDelayStatsItem()
        : CustomNumberStatsItem({StatsItemsType::StartDelay, [](X_Asset& asset) { return asset.As<X_TrapAsset>(); },
                                 &X_TrapAsset::customStartDelay, &X_TrapAsset::startDelay}) {}
};

/// Shows the weight at the asset's size.
class WeightStatsItem : public AssetNumberStatsItem {
public:
    // The label comes from a table indexed by the enumerator's number, so the order of
    // CharacterStatsType and that of the table must stay in step.
    WeightStatsItem()
        : AssetNumberStatsItem(
              CharacterStatsLocalizationKeyLookup::LocaLookUp[static_cast<int>(CharacterStatsType::Weight)]) {}

private:
    // A body that physics does not move has no weight to show, so a missing body and a fixed one
    // are treated alike.
    bool Read(X_Asset& selected) override {
        const X_Asset_Rigidbody* body = selected.Rigid;
        if (!body || !body->IsMovable()) {
            return false;
        }
        const float stored = body->CustomWeight.value_or(body->InitialWeight());
        // The stored weight is the one at a multiplier of 1. A stored 10 on an asset with a
        // multiplier of 2 shows as 20.
        Show(GameConfigService::GetCreatorConfig().weight, stored * selected.Transform->ScaleMultiplier());
        return true;
    }
    void Write(X_Asset& edited, float shown) const override {
        // The inverse of Read: 30 entered at a multiplier of 2 is stored as 15. It uses the scale
        // of the edited asset itself, and the multiplier must not be zero.
        edited.Rigid->CustomWeight = shown / edited.Transform->ScaleMultiplier();
    }
    AssetAction Remember(X_Asset& edited) const override {
        // Remembers the stored weight rather than the shown one, so undo stays right after a
        // resize: a stored 15 comes back as 15 and shows as 45 at a multiplier of 3.
        return Remembered(edited, &X_Asset::Rigid, &X_Asset_Rigidbody::CustomWeight);
    }
};

struct HitboxStatsItem : FlagStatsItem<X_Asset_Rigidbody> {
    HitboxStatsItem() : FlagStatsItem(StatsItemsType::Hitbox, OfSolid, &X_Asset_Rigidbody::HasHitbox) {}

    // Uses the same test as the physics group: with nothing but trigger colliders there is no
    // solid shape to have a hitbox, so the result is null.
    static X_Asset_Rigidbody* OfSolid(X_Asset& asset) {
        return asset.HasNonTriggerColliders() ? asset.Rigid.Get() : nullptr;
    }
};

}  // namespace

// The widgets have internal linkage, so they can be registered in this source file alone.
TAVRIK_REGISTER(WalkspeedStatsItem);
TAVRIK_REGISTER(JumpPowerStatsItem);
TAVRIK_REGISTER(HorizontalSpeedStatsItem);
TAVRIK_REGISTER(VerticalSpeedStatsItem);
TAVRIK_REGISTER(MovingDistanceHorizontalStatsItem);
TAVRIK_REGISTER(MovingDistanceVerticalStatsItem);
TAVRIK_REGISTER(RotateSpeedStatsItem);
TAVRIK_REGISTER(RotateDirectionStatsItem);
TAVRIK_REGISTER(IntervalStatsItem);
TAVRIK_REGISTER(StartDelayStatsItem);
TAVRIK_REGISTER(WeightStatsItem);
TAVRIK_REGISTER(HitboxStatsItem);

}  // namespace tavrik
