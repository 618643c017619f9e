#include <map>
#include <memory>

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
#include "assets/vehicles/x_vehicle_asset.h"
#include "behaviours/ai/x_ai.h"
#include "behaviours/graphs/tavrik_nodes.h"
#include "behaviours/nodes/behaviour_nodes.h"
#include "engine/scene/transform.h"

// Reading and changing an asset's stats, which the gameplay parts keep in their creator settings.
namespace tavrik::BehaviourNodes {
namespace {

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
enum class ObjectStatVectorTypes { Position, Rotation, Scale };

/// Where one stat lives, how it is read and where a change is stored.
class BaseModifierAction {
public:
    virtual ~BaseModifierAction() = default;
    /// The part must be there, else the creator hears which.
    virtual bool ValidateReference(TavrikActionNode& node, int slot, X_Asset& asset) = 0;
    virtual float GetStats(X_Asset& asset) = 0;
    /// With the specific switch off, every registered asset of the slug that has the part; the others are skipped.
    NodeStatus ModifyStats(X_Asset& asset, const std::string& slug, ActionEnum action, float value, bool specific) {
        if (specific) {
            return ModifyStat(asset, action, value);
        }
        for (X_Asset* each : X_Assets::Assets.Values()) {
            if (each && each->slug == slug && Has(*each)) {
                ModifyStat(*each, action, value);
            }
        }
        return NodeStatus::Success;
    }

protected:
    virtual bool Has(X_Asset& asset) = 0;
    virtual void Store(X_Asset& asset, float value) = 0;
    NodeStatus ModifyStat(X_Asset& asset, ActionEnum action, float value) {
        if (!Has(asset)) {
            return NodeStatus::Failure;
        }
        Store(asset, action == ActionEnum::by ? GetStats(asset) + value : value);
        return NodeStatus::Success;
    }
    bool Require(TavrikActionNode& node, int slot, bool present) {
        if (!present) {
            node.Validator().ShowMissingPart(node, slot, "please reference another object.");
        }
        return present;
    }
};

/// Truncated toward zero, within the integers.
int Whole(float value) {
    return AsInt(GraphValue(value));
}

template <class Read, class Write, class Present>
class Modifier : public BaseModifierAction {
public:
    Modifier(Present present, Read read, Write write) : present(present), read(read), write(write) {}
    bool ValidateReference(TavrikActionNode& node, int slot, X_Asset& asset) override {
        return Require(node, slot, present(asset));
    }
    float GetStats(X_Asset& asset) override { return read(asset); }

protected:
    bool Has(X_Asset& asset) override { return present(asset); }
    void Store(X_Asset& asset, float value) override { write(asset, value); }

private:
    Present present;
    Read read;
    Write write;
};

template <class Present, class Read, class Write>
std::unique_ptr<BaseModifierAction> MakeModifier(Present present, Read read, Write write) {
    return std::make_unique<Modifier<Read, Write, Present>>(present, read, write);
}

/// The detection range needs a character and its AI, told apart.
class EnemyDetectionRangeModifierAction : public BaseModifierAction {
public:
    bool ValidateReference(TavrikActionNode& node, int slot, X_Asset& asset) override {
        return Require(node, slot, asset.CharacterAsset.IsAlive()) && Require(node, slot, Has(asset));
    }
    float GetStats(X_Asset& asset) override { return asset.CharacterAsset->AI->ChargingDistance(); }

protected:
    bool Has(X_Asset& asset) override { return asset.CharacterAsset && asset.CharacterAsset->AI; }
    void Store(X_Asset& asset, float value) override { asset.CharacterAsset->AI->CustomChargingDistance = value; }
};

using Modifiers = std::map<int, std::unique_ptr<BaseModifierAction>>;

Modifiers MakeModifiers() {
    Modifiers modifiers;
    const auto health = [](X_Asset& a) { return a.Health.IsAlive(); };
    modifiers[static_cast<int>(AssetStatTypes::HealthPoints)] = MakeModifier(
        health, [](X_Asset& a) { return a.Health->MaxHitpoints(); },
        [](X_Asset& a, float v) {
            a.Health->CustomMaxHitpoints = Whole(v);
            a.Health->CurrentHitpoints = std::min(a.Health->CurrentHitpoints, a.Health->MaxHitpoints());
        });
    modifiers[static_cast<int>(AssetStatTypes::ExtraLives)] = MakeModifier(
        health, [](X_Asset& a) { return static_cast<float>(a.Health->AdditionalLives()); },
        [](X_Asset& a, float v) { a.Health->CustomAdditionalLives = a.Health->CurrentAdditionalLives = Whole(v); });
    modifiers[static_cast<int>(AssetStatTypes::MovementSpeed)] =
        MakeModifier([](X_Asset& a) { return a.Move.IsAlive(); }, [](X_Asset& a) { return a.Move->MovementSpeed; },
                     [](X_Asset& a, float v) { a.Move->CustomMovementSpeed = v; });
    modifiers[static_cast<int>(AssetStatTypes::AttackPower)] =
        MakeModifier([](X_Asset& a) { return a.Damage.IsAlive(); }, [](X_Asset& a) { return a.Damage->AttackPower(); },
                     [](X_Asset& a, float v) { a.Damage->CustomBaseAttackPower = v; });
    modifiers[static_cast<int>(AssetStatTypes::JumpPower)] =
        MakeModifier([](X_Asset& a) { return a.Jump.IsAlive(); }, [](X_Asset& a) { return a.Jump->JumpPower(); },
                     [](X_Asset& a, float v) { a.Jump->CustomJumpPower = v; });
    modifiers[static_cast<int>(AssetStatTypes::RewardedPoints)] =
        MakeModifier([](X_Asset& a) { return a.Die.IsAlive(); },
                     [](X_Asset& a) { return static_cast<float>(a.Die->GetPoinzOnDead()); },
                     [](X_Asset& a, float v) { a.Die->CustomGetPoinzOnDead = Whole(v); });
    modifiers[static_cast<int>(AssetStatTypes::EnemyDetectionRange)] =
        std::make_unique<EnemyDetectionRangeModifierAction>();
    modifiers[static_cast<int>(AssetStatTypes::Weight)] =
        MakeModifier([](X_Asset& a) { return a.Rigid.IsAlive(); }, [](X_Asset& a) { return a.Rigid->Weight(); },
                     [](X_Asset& a, float v) {
                         a.Rigid->CustomWeight = v;
                         a.Rigid->SetWeight(v);
                     });
    // A car's drive, or else a tank's.
    const auto drive = [](X_Asset& a) {
        return a.VehicleAsset && (a.VehicleAsset->CarController || a.VehicleAsset->TankController);
    };
    const auto car = [](X_Asset& a) { return a.VehicleAsset->CarController.Get(); };
    const auto tank = [](X_Asset& a) { return a.VehicleAsset->TankController.Get(); };
    modifiers[static_cast<int>(AssetStatTypes::EngineMaxSpeed)] = MakeModifier(
        drive, [=](X_Asset& a) { return car(a) ? car(a)->EffectiveMaxSpeed() : tank(a)->MaxSpeed(); },
        [=](X_Asset& a, float v) { car(a) ? car(a)->CustomMaxSpeed = v : tank(a)->CustomMaxSpeed = v; });
    modifiers[static_cast<int>(AssetStatTypes::EnginePower)] = MakeModifier(
        drive, [=](X_Asset& a) { return car(a) ? car(a)->EffectiveAcceleration() : tank(a)->EngineTorque(); },
        [=](X_Asset& a, float v) { car(a) ? car(a)->CustomAcceleration = v : tank(a)->CustomAcceleration = v; });
    modifiers[static_cast<int>(AssetStatTypes::BrakePower)] = MakeModifier(
        drive, [=](X_Asset& a) { return car(a) ? car(a)->EffectiveBrakePower() : tank(a)->BrakeTorque(); },
        [=](X_Asset& a, float v) { car(a) ? car(a)->CustomBrakeTorque = v : tank(a)->CustomBrakeTorque = v; });
    return modifiers;
}

class GetStat : public TavrikActionNode {
    enum Slots { Stat, Agent, FloatSlot };

public:
    NodeStatus OnStart() override {
        TavrikActionNode::OnStart();
        X_Asset* asset = nullptr;
        if (!AssetIn(Agent, asset)) {
            return NodeStatus::Failure;
        }
        if (typeToModifier.empty()) {
            typeToModifier = MakeModifiers();
        }
        const auto found = typeToModifier.find(Int(Stat));
        if (found == typeToModifier.end() || !found->second->ValidateReference(*this, Agent, *asset)) {
            return NodeStatus::Failure;
        }
        Write(FloatSlot, found->second->GetStats(*asset));
        return NodeStatus::Success;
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
        if (!AssetIn(Target, asset) || !IsFinite(Value)) {
            return NodeStatus::Failure;
        }
        if (targetSlug.empty()) {
            targetSlug = asset->slug;
        }
        if (typeToModifier.empty()) {
            typeToModifier = MakeModifiers();
        }
        const auto found = typeToModifier.find(Int(Stat));
        if (found == typeToModifier.end()) {
            return NodeStatus::Failure;
        }
        const bool specific = Bool(Specific);
        if (specific && !found->second->ValidateReference(*this, Target, *asset)) {
            return NodeStatus::Failure;
        }
        return found->second->ModifyStats(*asset, targetSlug, static_cast<ActionEnum>(Int(Action)), Float(Value),
                                          specific);
    }

private:
    Modifiers typeToModifier;
    std::string targetSlug;
};

class GetObjectVectorStats : public TavrikActionNode {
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
                Write(Value, Vector(Value));
        }
        return NodeStatus::Success;
    }
};

}  // namespace

void RegisterStatNodes() {
    GraphEnums::Register<AssetStatTypes>("AssetStatTypes");
    GraphEnums::Register<ObjectStatVectorTypes>("ObjectStatVectorTypes");
    // The first id is as stored graphs have it, with its one letter that is not hexadecimal.
    Add<GetStat>({"18451d6320c14acb75510ffde89sc08e", "GetStat", "Get Stat", "Logic", "Icons/icon-stat",
                  "Get and store an objects stat in a float.", "Get [stat] of [agent] to [float]"},
                 {EnumSlot("Stat", "AssetStatTypes"), ObjectSlot("Agent"), FloatSlot("Float")});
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
