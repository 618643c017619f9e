/*
 * Graph nodes read an asset's stats into a variable, change them, or read its position, rotation
 * or scale. GetStat and SetStat turn the chosen stat into an index into a table of modifiers,
 * which each node builds on its first start that finds an asset and then keeps. A modifier knows
 * which part holds its stat, how to read it and where to store a change. Reading goes through
 * ValidateReference before GetStats, since the getters use the part without testing it. Changing
 * goes through ModifyStats, which tests for the part again on each asset it touches.
 */
#include <array>
#include <memory>
#include <type_traits>
#include <utility>

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/combat/x_damage.h"
#include "assets/gameplay/combat/x_die.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/gameplay/movement/x_jump.h"
#include "assets/gameplay/movement/x_move.h"
#include "assets/model/x_asset.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "assets/vehicles/tank_controller.h"
#include "assets/vehicles/x_drive_car.h"
#include "assets/vehicles/x_fly_aircraft.h"
#include "assets/vehicles/x_vehicle_asset.h"
#include "behaviours/ai/x_ai.h"
#include "behaviours/graphs/tavrik_nodes.h"
#include "behaviours/nodes/behaviour_nodes.h"
#include "engine/scene/transform.h"

// Reading and changing an asset's stats, which the gameplay parts keep in their creator settings.
namespace tavrik::BehaviourNodes {
namespace {

// The position of a stat is its index in the modifier table, and the graph's Stat value is read as
// that same number. A new stat also needs a larger Modifiers array and an entry in MakeModifiers.
enum class AssetStatTypes {
    HealthPoints,
    ExtraLives,
    MovementSpeed,
    AttackPower,
    JumpPower,
    RewardedPoints,
    EnemyDetectionRange,
    Weight,
    EngineMaxSpeed,
    EnginePower,
    BrakePower
};
// Numbered from 0 to 2; GetObjectVectorStats sends other numbers to its default case.
enum class ObjectStatVectorTypes { Position, Rotation, Scale };

/// The blackboard variable that a modifier's asset comes from, named in its messages.
struct StatTarget {
    // Not owned. The node keeps the modifiers that hold this pointer, so it must stay at one
    // address while they are in use.
    const Node* node = nullptr;
    int slot = 0;
};

/// Where one stat lives, how it is read and where a change is stored.
class IStatModifierAction {
public:
    virtual ~IStatModifierAction() = default;
    /// The stat's part must be there; for most stats the creator hears which variable lacks it.
    virtual bool ValidateReference(X_Asset& asset) = 0;
    // Call this only once the part is known to be there, through ValidateReference or Has, because
    // the implementations dereference it directly.
    virtual float GetStats(X_Asset& asset) = 0;
    // The asset matters when specific is on and the slug when it is off; the other one is then
    // ignored.
    virtual NodeStatus ModifyStats(X_Asset& asset, const std::string& slug, ActionEnum action, float value,
                                   bool specific) = 0;
};

// The steps of a change are fixed here: ModifyStats picks the assets, ModifyStat works out the new
// value and Store writes it. A subclass supplies Has, GetStats and Store, which must agree on the
// part they mean.
class BaseModifierAction : public IStatModifierAction {
public:
    BaseModifierAction(StatTarget target, X_Asset* source, std::string nodeName)
        : Target(target), Source(source), NodeName(std::move(nodeName)) {}

    /// With the specific switch off, every registered asset of the slug that has the part; the others are skipped.
    NodeStatus ModifyStats(X_Asset& asset, const std::string& slug, ActionEnum action, float value,
                           bool specific) override {
        if (specific) {
            return ModifyStat(asset, action, value);
        }
        // The target gets no special treatment here: it is changed only if it is registered under
        // the slug like the rest.
        for (X_Asset* each : X_Assets::Assets.Values()) {
            if (each && each->slug == slug && Has(*each)) {
                ModifyStat(*each, action, value);
            }
        }
        // This is Success even when no registered asset matched or none had the part.
        return NodeStatus::Success;
    }

    StatTarget Target;
    Ref<X_Asset> Source;
    std::string NodeName;

protected:
    /// Whether the asset carries what the stat lives in.
    virtual bool Has(X_Asset& asset) = 0;
    /// Writes an already worked out value.
    virtual void Store(X_Asset& asset, float value) = 0;
    // Any action other than `by` replaces the stat. With a stat that reads 100 and a value of 25,
    // `by` stores 125 and the others store 25.
    NodeStatus ModifyStat(X_Asset& asset, ActionEnum action, float value) {
        if (!Has(asset)) {
            return NodeStatus::Failure;
        }
        Store(asset, action == ActionEnum::by ? GetStats(asset) + value : value);
        return NodeStatus::Success;
    }
    /// The missing part's message, naming the target variable, the graph's asset and the node.
    bool Require(bool present) {
        if (!present) {
            const Variable* variable = Target.node->VariableOf(Target.slot);
            BehavioursErrorToastHelper::ShowErrorMessage(XAssetValueValidator::MissingPartMessage(
                variable ? variable->name : Target.node->Type().slots[static_cast<std::size_t>(Target.slot)].name,
                Source.Get(), NodeName, "please reference another object."));
        }
        return present;
    }
};

/// A stat kept by one part: the check names the variable whose asset lacks it.
class PartModifierAction : public BaseModifierAction {
public:
    using BaseModifierAction::BaseModifierAction;
    bool ValidateReference(X_Asset& asset) override { return Require(Has(asset)); }
};

/// Truncated toward zero, within the integers.
int Whole(float value) {
    // 2.9 becomes 2 and -2.9 becomes -2.
    return AsInt(GraphValue(value));
}

// The stat is the maximum, not the hitpoints the asset has at the moment.
class HealthModifierAction : public PartModifierAction {
public:
    using PartModifierAction::PartModifierAction;
    float GetStats(X_Asset& asset) override { return asset.Health->MaxHitpoints(); }

protected:
    bool Has(X_Asset& asset) override { return asset.Health.IsAlive(); }
    void Store(X_Asset& asset, float value) override {
        // The new maximum goes in first, because the next line reads MaxHitpoints() to cap the
        // current hitpoints. With 80 left, a maximum of 50 cuts them to 50, while one of 150
        // leaves them at 80.
        asset.Health->CustomMaxHitpoints = Whole(value);
        asset.Health->CurrentHitpoints = std::min(asset.Health->CurrentHitpoints, asset.Health->MaxHitpoints());
    }
};

class ExtraLivesModifierAction : public PartModifierAction {
public:
    using PartModifierAction::PartModifierAction;
    float GetStats(X_Asset& asset) override { return static_cast<float>(asset.Health->AdditionalLives()); }

protected:
    bool Has(X_Asset& asset) override { return asset.Health.IsAlive(); }
    void Store(X_Asset& asset, float value) override {
        // The setting and the lives left get the same number, so the change counts at once. If the
        // stat reads 3, `by` 2 makes both 5, however many lives were left.
        asset.Health->CustomAdditionalLives = asset.Health->CurrentAdditionalLives = Whole(value);
    }
};

class MovementSpeedModifierAction : public PartModifierAction {
public:
    using PartModifierAction::PartModifierAction;
    float GetStats(X_Asset& asset) override { return asset.Move->MovementSpeed; }

protected:
    bool Has(X_Asset& asset) override { return asset.Move.IsAlive(); }
    // Stored with its fraction, unlike the stats that pass through Whole.
    void Store(X_Asset& asset, float value) override { asset.Move->CustomMovementSpeed = value; }
};

class AttackPowerModifierAction : public PartModifierAction {
public:
    using PartModifierAction::PartModifierAction;
    float GetStats(X_Asset& asset) override { return asset.Damage->AttackPower(); }

protected:
    bool Has(X_Asset& asset) override { return asset.Damage.IsAlive(); }
    void Store(X_Asset& asset, float value) override { asset.Damage->CustomBaseAttackPower = value; }
};

class JumpPowerModifierAction : public PartModifierAction {
public:
    using PartModifierAction::PartModifierAction;
    float GetStats(X_Asset& asset) override { return asset.Jump->JumpPower(); }

protected:
    bool Has(X_Asset& asset) override { return asset.Jump.IsAlive(); }
    void Store(X_Asset& asset, float value) override { asset.Jump->CustomJumpPower = value; }
};

class RewardedPointsModifierAction : public PartModifierAction {
public:
    using PartModifierAction::PartModifierAction;
    float GetStats(X_Asset& asset) override { return static_cast<float>(asset.Die->GetPoinzOnDead()); }

protected:
    bool Has(X_Asset& asset) override { return asset.Die.IsAlive(); }
    // The sum is made in floating point and cut afterwards: 10 points `by` 2.5 give 12.5, stored
    // as 12.
    void Store(X_Asset& asset, float value) override { asset.Die->CustomGetPoinzOnDead = Whole(value); }
};

/// The detection range needs a character and its AI, told apart.
class EnemyDetectionRangeModifierAction : public BaseModifierAction {
public:
    using BaseModifierAction::BaseModifierAction;
    bool ValidateReference(X_Asset& asset) override {
        // The second check is skipped when the first fails, so an asset without a character brings
        // one message and not two.
        return Require(asset.CharacterAsset.IsAlive()) && Require(Has(asset));
    }
    float GetStats(X_Asset& asset) override { return asset.CharacterAsset->AI->ChargingDistance(); }

protected:
    // The AI is reached through the character, so the character has to be tested first.
    bool Has(X_Asset& asset) override { return asset.CharacterAsset && asset.CharacterAsset->AI; }
    void Store(X_Asset& asset, float value) override { asset.CharacterAsset->AI->CustomChargingDistance = value; }
};

class WeightModifierAction : public PartModifierAction {
public:
    using PartModifierAction::PartModifierAction;
    float GetStats(X_Asset& asset) override { return asset.Rigid->Weight(); }

protected:
    bool Has(X_Asset& asset) override { return asset.Rigid.IsAlive(); }
    void Store(X_Asset& asset, float value) override {
        // Besides the setting, the rigid body itself is given the value through SetWeight.
        asset.Rigid->CustomWeight = value;
        asset.Rigid->SetWeight(value);
    }
};

/// The engine stats check silently. A car's drive is read at its template value, so `by` does not build up on it; a
/// tank's is read with its creator setting.
class EngineModifierAction : public BaseModifierAction {
public:
    using BaseModifierAction::BaseModifierAction;
    // Has is virtual, so the maximum speed stat, which overrides it, lets an aircraft through here
    // too.
    bool ValidateReference(X_Asset& asset) override { return Has(asset); }

protected:
    // Null covers both an asset that is no vehicle and a vehicle without a car controller, and
    // callers then turn to the tank.
    static X_Drive_Car* Car(X_Asset& asset) {
        return asset.VehicleAsset ? asset.VehicleAsset->CarController.Get() : nullptr;
    }
    static TankController* Tank(X_Asset& asset) {
        return asset.VehicleAsset ? asset.VehicleAsset->TankController.Get() : nullptr;
    }
    bool Has(X_Asset& asset) override { return Car(asset) || Tank(asset); }
};

// The one engine stat that an aircraft has as well. A car is looked for first, then a tank, then
// the aircraft.
class EngineMaxSpeedModifierAction : public EngineModifierAction {
public:
    using EngineModifierAction::EngineModifierAction;
    float GetStats(X_Asset& asset) override {
        if (X_Drive_Car* car = Car(asset)) {
            return car->MaxSpeed;
        }
        if (TankController* tank = Tank(asset)) {
            return tank->MaxSpeed();
        }
        // Once Has is true and there is neither car nor tank, the aircraft and its Fly part must
        // exist, so they are used untested.
        return asset.AircraftAsset->Fly->MovementSpeed;
    }

protected:
    bool Has(X_Asset& asset) override {
        return EngineModifierAction::Has(asset) || (asset.AircraftAsset && asset.AircraftAsset->Fly);
    }
    // The order of the tests has to stay the same as in GetStats, or `by` could read one drive and
    // write to another.
    void Store(X_Asset& asset, float value) override {
        if (X_Drive_Car* car = Car(asset)) {
            car->CustomMaxSpeed = value;
        } else if (TankController* tank = Tank(asset)) {
            tank->CustomMaxSpeed = value;
        } else {
            asset.AircraftAsset->Fly->CustomMovementSpeed = value;
        }
    }
};

// Has is inherited unchanged, so an aircraft is refused. It also promises a car or a tank, which
// is why Tank is dereferenced without a test when there is no car.
class EnginePowerModifierAction : public EngineModifierAction {
public:
    using EngineModifierAction::EngineModifierAction;
    float GetStats(X_Asset& asset) override {
        X_Drive_Car* car = Car(asset);
        return car ? car->Acceleration : Tank(asset)->EngineTorque();
    }

protected:
    void Store(X_Asset& asset, float value) override {
        // The conditional below picks the field itself as the target of the assignment, so both
        // fields have to keep one type.
        X_Drive_Car* car = Car(asset);
        (car ? car->CustomAcceleration : Tank(asset)->CustomAcceleration) = value;
    }
};

// Relies on the inherited Has in the same way as the engine power; for a car and a tank alike the
// change goes to a field named CustomBrakeTorque.
class EngineBreakPowerModifierAction : public EngineModifierAction {
public:
    using EngineModifierAction::EngineModifierAction;
    float GetStats(X_Asset& asset) override {
        X_Drive_Car* car = Car(asset);
        return car ? car->BrakePower : Tank(asset)->BrakeTorque();
    }

protected:
    void Store(X_Asset& asset, float value) override {
        X_Drive_Car* car = Car(asset);
        (car ? car->CustomBrakeTorque : Tank(asset)->CustomBrakeTorque) = value;
    }
};

/// By stat, in the order of the enumeration.
using Modifiers = std::array<std::unique_ptr<IStatModifierAction>, 11>;

/// One modifier per stat, each naming the node's target variable in its messages.
Modifiers MakeModifiers(const Node& node, int targetSlot, X_Asset* source, const std::string& nodeName) {
    const StatTarget target{&node, targetSlot};
    Modifiers modifiers;
    // The empty tag argument carries the modifier's type into the lambda. Entries are placed by
    // enumerator, so the order of the calls below does not matter, but a stat left out stays null
    // and makes its nodes fail.
    const auto add = [&]<class Modifier>(AssetStatTypes stat, std::type_identity<Modifier>) {
        modifiers[static_cast<std::size_t>(stat)] = std::make_unique<Modifier>(target, source, nodeName);
    };
    // Both Setup methods look at this first entry to tell whether the table is built, so it must
    // always be filled.
    add(AssetStatTypes::HealthPoints, std::type_identity<HealthModifierAction>{});
    add(AssetStatTypes::ExtraLives, std::type_identity<ExtraLivesModifierAction>{});
    add(AssetStatTypes::MovementSpeed, std::type_identity<MovementSpeedModifierAction>{});
    add(AssetStatTypes::AttackPower, std::type_identity<AttackPowerModifierAction>{});
    add(AssetStatTypes::JumpPower, std::type_identity<JumpPowerModifierAction>{});
    add(AssetStatTypes::RewardedPoints, std::type_identity<RewardedPointsModifierAction>{});
    add(AssetStatTypes::EnemyDetectionRange, std::type_identity<EnemyDetectionRangeModifierAction>{});
    add(AssetStatTypes::Weight, std::type_identity<WeightModifierAction>{});
    add(AssetStatTypes::EngineMaxSpeed, std::type_identity<EngineMaxSpeedModifierAction>{});
    add(AssetStatTypes::EnginePower, std::type_identity<EnginePowerModifierAction>{});
    add(AssetStatTypes::BrakePower, std::type_identity<EngineBreakPowerModifierAction>{});
    return modifiers;
}

/// The modifier of a stat value, or null for one outside the enumeration.
IStatModifierAction* ModifierOf(const Modifiers& modifiers, int stat) {
    // With 11 entries, 10 gives the brake power modifier, while 11 and -1 give null.
    return stat >= 0 && static_cast<std::size_t>(stat) < modifiers.size()
               ? modifiers[static_cast<std::size_t>(stat)].get()
               : nullptr;
}

class GetStat : public TavrikActionNode {
    // The order must match the slots listed for GetStat in RegisterStatNodes; the same holds for
    // the Slots of the other nodes.
    enum Slots { Stat, Agent, FloatSlot };

public:
    NodeStatus OnStart() override {
        TavrikActionNode::OnStart();
        X_Asset* asset = nullptr;
        if (!AssetIn(Agent, asset)) {
            return NodeStatus::Failure;
        }
        Setup();
        IStatModifierAction* modifier = ModifierOf(typeToModifier, Int(Stat));
        // This check has to come before GetStats, which uses the part untested. On failure the
        // float variable keeps its old value.
        if (!modifier || !modifier->ValidateReference(*asset)) {
            return NodeStatus::Failure;
        }
        Write(FloatSlot, modifier->GetStats(*asset));
        return NodeStatus::Success;
    }
    void Setup() {
        // Built once and kept, so the messages go on naming the source asset and node name as they
        // were on that first start.
        if (!typeToModifier.front()) {
            typeToModifier = MakeModifiers(*this, Agent, Source(), GetNodeName());
        }
    }

private:
    Modifiers typeToModifier;
};

class SetStat : public TavrikActionNode {
    enum Slots { Stat, Target, Specific, Action, Value };

public:
    NodeStatus OnStart() override {
        TavrikActionNode::OnStart();
        X_Asset* asset = nullptr;
        // A NaN or infinite value is refused here, before it can be written to an asset.
        if (!AssetIn(Target, asset) || !IsFinite(Value)) {
            return NodeStatus::Failure;
        }
        // The first target with a slug settles which assets are changed while specific is off.
        // With specific on, the current target is used on each start.
        if (targetSlug.empty()) {
            targetSlug = asset->slug;
        }
        Setup();
        IStatModifierAction* modifier = ModifierOf(typeToModifier, Int(Stat));
        if (!modifier) {
            return NodeStatus::Failure;
        }
        const bool specific = Bool(Specific);
        // With specific off the target itself may lack the part: nothing is reported, and
        // ModifyStats passes over the assets without it.
        if (specific && !modifier->ValidateReference(*asset)) {
            return NodeStatus::Failure;
        }
        // The action number is cast without a range check, and ModifyStat treats whatever is not
        // `by` as a plain replacement.
        return modifier->ModifyStats(*asset, targetSlug, static_cast<ActionEnum>(Int(Action)), Float(Value), specific);
    }
    void Setup() {
        if (!typeToModifier.front()) {
            typeToModifier = MakeModifiers(*this, Target, Source(), GetNodeName());
        }
    }

private:
    Modifiers typeToModifier;
    std::string targetSlug;
};

class GetObjectVectorStats : public TavrikActionNode {
    // Value is the output and stands first, unlike in GetStat, where the output is last.
    enum Slots { Value, Target, StatsVectorType };

public:
    NodeStatus OnStart() override {
        TavrikActionNode::OnStart();
        X_Asset* asset = nullptr;
        if (!AssetIn(Target, asset)) {
            return NodeStatus::Failure;
        }
        switch (static_cast<ObjectStatVectorTypes>(Int(StatsVectorType))) {
            case ObjectStatVectorTypes::Position:
                Write(Value, asset->transform->Position());
                break;
            case ObjectStatVectorTypes::Rotation: {
                Vector3 angles = asset->transform->EulerAngles();
                // fmod keeps the sign, so a negative remainder needs a full turn added: -90
                // becomes 270, and 725 becomes 5. The angles are a local copy, and the transform
                // is not turned.
                for (int axis = 0; axis < 3; ++axis) {
                    angles[axis] = std::fmod(angles[axis], 360.f);
                    angles[axis] += angles[axis] < 0 ? 360 : 0;
                }
                Write(Value, angles);
                break;
            }
            case ObjectStatVectorTypes::Scale:
                Write(Value, asset->transform->LocalScale());
                break;
            default:
                // For an unknown type the variable gets its own value back, and the node still
                // succeeds.
                Write(Value, Vector(Value));
        }
        return NodeStatus::Success;
    }
};

}  // namespace

void RegisterStatNodes() {
    // The EnumSlot calls below refer to the enumerations by these strings, so both places must be
    // changed together.
    GraphEnums::Register<AssetStatTypes>("AssetStatTypes");
    GraphEnums::Register<ObjectStatVectorTypes>("ObjectStatVectorTypes");
    // The first id is as stored graphs have it, with its one letter that is not hexadecimal.
    Add<GetStat>({"18451d6320c14acb75510ffde89sc08e", "GetStat", "Get Stat", "Logic", "Icons/icon-stat",
                  "Get and store an objects stat in a float.", "Get [stat] of [agent] to [float]"},
                 {EnumSlot("Stat", "AssetStatTypes"), ObjectSlot("Agent"), FloatSlot("Float")});
    // Listed in the order of SetStat's Slots; swapping two entries here would make the node read
    // the wrong variables.
    Add<SetStat>({"f590c8ed2f46604295cc4f5f5debd211", "SetStat", "Change Stat", "Action", "Icons/icon-stat",
                  "Change the stats of an object to a value.",
                  "Change [stat] of [target] (specific [specific] ) [action] [value]"},
                 {EnumSlot("Stat", "AssetStatTypes"), ObjectSlot("Target"), BoolSlot("Specific"),
                  EnumSlot("Action", "ActionEnum"), FloatSlot("Value")});
    Add<GetObjectVectorStats>(
        {"9090848c1f55348096f24e71db8020a9", "GetObjectVectorStats", "Get Object Vector", "Logic", "Icons/icon-object",
         "Get vector position, rotation or scale of an object.", "Get [target] [statsVectorType] to [value]"},
        {VectorSlot("Value"), ObjectSlot("Target"), EnumSlot("StatsVectorType", "ObjectStatVectorTypes")});
}

}  // namespace tavrik::BehaviourNodes
