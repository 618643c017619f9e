/*
 * Nodes that read or change the scene's surroundings and the physics of its assets. The
 * environment nodes turn a number from the graph into one of a few shared modifiers, which hide
 * how each value is read, signed and applied. The physics nodes first resolve a target with a
 * rigid body and fail without touching anything when there is none. Most of the work happens in
 * the start call, but changing the weather spans several updates, since its asset has to be loaded
 * before it can be shown.
 */
#include <array>
#include <map>
#include <memory>

#include "assets/model/x_asset.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "behaviours/graphs/tavrik_nodes.h"
#include "behaviours/nodes/behaviour_nodes.h"
#include "catalogue/bundles/pack_item.h"
#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "core/helpers/x_asset_util.h"
#include "core/timing/routines.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_body.h"
#include "game/play/scene.h"
#include "game/scenes/scene_settings.h"
#include "world/style/x_style.h"

// The scene's gravity, water, light, fog and weather, and the physics of assets.
namespace tavrik::BehaviourNodes {
namespace {

// The numbers index the array made by `EveryEnvironmentModifier`, so the two orders must change
// together.
enum class EnvironmentStatTypes { Gravity, WaterHeight, LightIntensity, Fog };
// The numbers index the slug table in `SetWeather::LoadWeatherAsset`; 0 clears the weather and
// loads nothing.
enum class WeatherEffectTypes { Clear, Rain, Storm, Snow, Blizzard, Sandstorm };

// Vertical gravity that corresponds to a factor of 1 in `Scene::SetGravity`. It is negative, as
// the vertical gravity it divides normally is, so a downward pull gives a positive factor.
constexpr float GravityUnit = -15.81f;

/// One scene value; gravity and fog take the creator's number negated.
class EnvironmentModifier {
public:
    virtual ~EnvironmentModifier() = default;
    virtual bool InvertValue() const { return false; }
    virtual float Get() const = 0;
    // Sets the value, or adds to the current one when the action is `by`: with a water height of 2
    // and a value of 3, `by` gives 5 and any other action gives 3.
    void Modify(ActionEnum action, float value) {
        float v = InvertValue() ? -value : value;
        // `Get` already has the scene's own sign, so only the creator's number is negated, and
        // that has to happen before the sum.
        if (action == ActionEnum::by) {
            v += Get();
        }
        InternalModify(v);
    }

protected:
    virtual void InternalModify(float value) = 0;
};

class GravityModifier : public EnvironmentModifier {
public:
    bool InvertValue() const override { return true; }
    float Get() const override { return Physics::Gravity().y; }

protected:
    // Turns a vertical gravity into a factor. Setting 15.81 arrives as -15.81 and gives 1;
    // changing by 15.81 from there makes -31.62 and gives 2.
    void InternalModify(float value) override { Scene::SetGravity(value / GravityUnit); }
};

class WaterHeightModifier : public EnvironmentModifier {
public:
    float Get() const override { return Scene::Settings.WaterHeight(); }

protected:
    void InternalModify(float value) override {
        Scene::Settings.CustomWaterHeight = value;
        // The custom height is stored even when there is no style asset; only the refresh of the
        // visible water needs one.
        if (X_Assets::StyleAsset) {
            X_Assets::StyleAsset->RefreshWater();
        }
    }
};

class LightIntensityModifier : public EnvironmentModifier {
public:
    float Get() const override { return Scene::Settings.LightIntensity(); }

protected:
    void InternalModify(float value) override { Scene::SetLightIntensity(value); }
};

class FogModifier : public EnvironmentModifier {
public:
    bool InvertValue() const override { return true; }
    float Get() const override { return Scene::Settings.Fog(); }

protected:
    // Storing the start alone is not enough: the refresh must come after it to apply the new
    // value. A creator's 10 is stored as -10, so a larger number brings the fog's start nearer.
    void InternalModify(float value) override {
        Scene::Settings.CustomFogStart = value;
        Scene::RefreshFog();
    }
};

/// One modifier per member of `EnvironmentStatTypes`, in its order. They hold nothing, so every node shares them.
using EnvironmentModifiers = std::array<EnvironmentModifier*, 4>;

// The modifiers are static, so the pointers copied into each node stay valid however long the node
// lives.
EnvironmentModifiers EveryEnvironmentModifier() {
    static GravityModifier gravity;
    static WaterHeightModifier waterHeight;
    static LightIntensityModifier lightIntensity;
    static FogModifier fog;
    return {&gravity, &waterHeight, &lightIntensity, &fog};
}

/// Null for a value outside the enumeration.
EnvironmentModifier* ModifierOf(const EnvironmentModifiers& modifiers, int stat) {
    return stat >= 0 && stat < static_cast<int>(modifiers.size()) ? modifiers[static_cast<std::size_t>(stat)] : nullptr;
}

// Writes the scene's own value, without the negation that `Modify` applies to input: under a
// normal downward pull, gravity is read as a negative number.
class GetEnvironment : public TavrikActionNode {
    enum Slots { EnvironmentStat, Value };

public:
    GetEnvironment() : statTypeToModifier(EveryEnvironmentModifier()) {}
    NodeStatus OnStart() override {
        TavrikActionNode::OnStart();
        const EnvironmentModifier* modifier = ModifierOf(statTypeToModifier, Int(EnvironmentStat));
        if (!modifier) {
            return NodeStatus::Failure;
        }
        Write(Value, modifier->Get());
        return NodeStatus::Success;
    }

private:
    EnvironmentModifiers statTypeToModifier;
};

class SetEnvironment : public TavrikActionNode {
    enum Slots { EnvironmentStat, Action, Value };

public:
    SetEnvironment() : statTypeToModifier(EveryEnvironmentModifier()) {}
    NodeStatus OnStart() override {
        TavrikActionNode::OnStart();
        EnvironmentModifier* modifier = ModifierOf(statTypeToModifier, Int(EnvironmentStat));
        // An infinity or not-a-number, which a Math node can produce, is refused here before it
        // reaches the scene.
        if (!modifier || !IsFinite(Value)) {
            return NodeStatus::Failure;
        }
        modifier->Modify(static_cast<ActionEnum>(Int(Action)), Float(Value));
        return NodeStatus::Success;
    }

private:
    EnvironmentModifiers statTypeToModifier;
};

// Works in updates, not in the start call. The first update asks for the weather's asset and the
// later ones wait for it, so `requestedLoad` separates the two phases and keeps the load from
// being requested on each update.
class SetWeather : public TavrikActionNode {
    enum Slots { Weather };

public:
    NodeStatus OnUpdate() override {
        if (!requestedLoad) {
            return LoadWeatherAsset();
        }
        // Both conditions are needed: loading may be over without this asset being there, and the
        // asset may be there while other loads still run. The node stays Running until neither
        // holds it back.
        if (TavrikAssetBundles::IsLoadingAssets() ||
            !TavrikAssetBundles::GetLoadedSceneObjectBySlug(weatherAssetSlug)) {
            return NodeStatus::Running;
        }
        Scene::SetWeather(weatherAssetSlug);
        return NodeStatus::Success;
    }
    // Without this a second run would skip the request and go on waiting for, or showing, the
    // weather of the first run.
    void Reset() override {
        TavrikActionNode::Reset();
        weatherAssetSlug.clear();
        requestedLoad = false;
    }

private:
    NodeStatus LoadWeatherAsset() {
        // Indexed by `WeatherEffectTypes`, so the order matters more than the names: Rain takes
        // the slug ending in `rain2` and Storm the one ending in `rain`. The empty first entry
        // only keeps the positions aligned.
        static constexpr const char* Slugs[] = {
            "", "x_weather_rain2", "x_weather_rain", "x_weather_snow", "x_weather_snow2", "x_weather_sandstorm"};
        const int weather = Int(Weather);
        if (weather < 0 || weather > 5) {
            return NodeStatus::Failure;
        }
        requestedLoad = true;
        // Clearing needs no asset, so the node succeeds in its first update.
        if (weather == 0) {
            Scene::SetWeather("");
            return NodeStatus::Success;
        }
        RequestLoadAssetBundles(Slugs[weather]);
        return NodeStatus::Running;
    }

    void RequestLoadAssetBundles(const std::string& slug) {
        // Kept in the node because later updates look up the loaded object by this slug.
        weatherAssetSlug = slug;
        PackItem item = PackItem::WithSlug(slug);
        item.assetName = XAssetUtil::SlugToTitleCase(slug);
        Routines::StartRoutine(TavrikAssetBundles::LoadAllRequiredAssetBundles({item}));
    }

    std::string weatherAssetSlug;
    bool requestedLoad = false;
};

/// A target that must have a rigid body.
bool BodyIn(TavrikActionNode& node, int slot, X_Asset*& asset) {
    if (!node.AssetIn(slot, asset)) {
        return false;
    }
    if (!asset->Rigid) {
        node.Validator().ShowMissingPart(node, slot, "please reference another object.");
        return false;
    }
    return true;
}

// Gives a single push each time the node starts, not a lasting force.
class AddForce : public TavrikActionNode {
    enum Slots { Target, Specific, Direction };

public:
    NodeStatus OnStart() override {
        TavrikActionNode::OnStart();
        X_Asset* asset = nullptr;
        if (!BodyIn(*this, Target, asset) || !IsFinite(Direction)) {
            return NodeStatus::Failure;
        }
        // Scales the creator's direction, length included: (0, 2, 0) becomes an impulse of (0, 54,
        // 0). The lambda copies the result, so it doesn't depend on this local.
        const Vector3 push = Vector(Direction) * 27;
        SpecificExecutionHelper::Execute(
            asset,
            [push](X_Asset& each) {
                // `BodyIn` vouched for the target alone, while the helper decides which assets are
                // visited, so each one is checked again.
                if (each.Rigid) {
                    each.Rigid->AddForceMove(push, ForceKind::Impulse);
                }
            },
            Bool(Specific));
        return NodeStatus::Success;
    }
};

// The state is inverted on its way to the body: physics on means not kinematic. A kinematic body
// isn't moved by forces, so turning physics off also takes the effect out of `AddForce`.
class SetPhysics : public TavrikActionNode {
    enum Slots { Target, State };

public:
    NodeStatus OnStart() override {
        TavrikActionNode::OnStart();
        X_Asset* asset = nullptr;
        if (!BodyIn(*this, Target, asset)) {
            return NodeStatus::Failure;
        }
        asset->Rigid->ForceIsKinematic(!Bool(State));
        asset->Rigid->SetKinematic(!Bool(State));
        return NodeStatus::Success;
    }
};

// Passes the state on as it is, unlike `SetPhysics`: true turns the hitbox on.
class SetCollision : public TavrikActionNode {
    enum Slots { Target, State };

public:
    NodeStatus OnStart() override {
        TavrikActionNode::OnStart();
        X_Asset* asset = nullptr;
        if (!BodyIn(*this, Target, asset)) {
            return NodeStatus::Failure;
        }
        asset->Rigid->ForceUseHitbox(Bool(State));
        return NodeStatus::Success;
    }
};

}  // namespace

// As with the other nodes, slot lists follow the order of each class's `Slots`. `ActionEnum` is
// used by name here but is not registered in this function.
void RegisterWorldNodes() {
    GraphEnums::Register<EnvironmentStatTypes>("EnvironmentStatTypes");
    GraphEnums::Register<WeatherEffectTypes>("WeatherEffectTypes");
    Add<GetEnvironment>(
        {"3b4334cab426b9c0ae4e5c8f49fe0729", "GetEnvironment", "Get Environment", "Logic", "Icons/icon-environment",
         "Get Gravity, Water Height, Light Intesity or Fog of the scene and save it to a float.",
         "Get [environmentStat] value into [value]"},
        {EnumSlot("EnvironmentStat", "EnvironmentStatTypes"), FloatSlot("Value")});
    Add<SetEnvironment>(
        {"304c359aad787c1f52a82b3decb9b235", "SetEnvironment", "Change Environment", "Action", "Icons/icon-environment",
         "Change Gravity, Water Height, Light Intesity or Fog of the scene.",
         "Change [environmentStat] [action] [value]"},
        {EnumSlot("EnvironmentStat", "EnvironmentStatTypes"), EnumSlot("Action", "ActionEnum"), FloatSlot("Value")});
    Add<SetWeather>({"b7e8d27e81ceb2b12f9255fba118692b", "SetWeather", "Change Weather", "Action", "Icons/icon-weather",
                     "Change the weather of the scene.", "Change weather to [weather]"},
                    {EnumSlot("Weather", "WeatherEffectTypes")});
    Add<AddForce>({"ec60c12424a53ef142c09064e6f9231b", "AddForce", "Add Force", "Action", "Icons/icon-force",
                   "Apply force to any direction to an object. Requires object Physics enabled.",
                   "Force [target] (specific [specific] ) to move in direction of [direction]"},
                  {ObjectSlot("Target"), BoolSlot("Specific"), VectorSlot("Direction")});
    Add<SetPhysics>({"c80c176e9f00b235ef5682278ce2d9b6", "SetPhysics", "Toggle Physics", "Action", "Icons/icon-physics",
                     "Toggle the physics of an object.", "Toggle [target] physics to [state]"},
                    {ObjectSlot("Target"), BoolSlot("State")});
    Add<SetCollision>(
        {"3bd27abcf0341cd8aca1713fed205c16", "SetCollision", "Toggle Collision", "Action", "Icons/icon-collision",
         "Toggle the collision of an object.", "Toggle [target] collision to [state]"},
        {ObjectSlot("Target"), BoolSlot("State")});
}

}  // namespace tavrik::BehaviourNodes
