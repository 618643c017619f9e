#pragma once

#include <span>
#include <string_view>
#include <unordered_map>

#include "engine/animation/animated.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/pose_mixer.h"
#include "engine/animation/tween.h"

namespace tavrik {

struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0;  ///< In lengths since it was entered; it goes on past 1.
    float length = 0;          ///< In seconds.
    float speed = 1;
};

/// Runs a controller's state machine on the objects below it. A parameter or layer that the controller lacks is ignored
/// when set and reads as 0, since one game drives animators of many kinds. Being disabled makes it start anew.
class Animator : public Animated {
public:
    static void Describe(Fields<Animator>& fields);

    Animator() : Animated(Stage::Pose) {}

    float speed = 1;
    TimeBase timeBase = TimeBase::Game;

    const std::shared_ptr<AnimatorController>& Controller() const { return controller; }
    void SetController(std::shared_ptr<AnimatorController> newController);
    /// Starts anew: first states, initial parameters and weights, and bones looked up again.
    void Rebind();

    const std::vector<AnimatorParameter>& Parameters() const;
    bool HasParameter(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    bool GetBool(std::string_view name) const { return GetFloat(name) != 0; }
    void SetFloat(std::string_view name, float value);
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    void SetBool(std::string_view name, bool value) { SetFloat(name, value ? 1 : 0); }
    /// It stays set until a transition takes it.
    void SetTrigger(std::string_view name) { SetBool(name, true); }
    void ResetTrigger(std::string_view name) { SetBool(name, false); }

    int LayerCount() const;
    /// -1 when there is none.
    int LayerIndex(std::string_view name) const;
    float LayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    /// Enters the state at once, in the first layer that has it, and shows its pose. False when none has.
    bool Play(std::string_view state, float normalizedTime = 0);
    /// During a transition, the state that is being left.
    AnimatorStateInfo CurrentState(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;

private:
    static constexpr int NoParameter = -1;

    /// A motion with its clip found and its parameters known by place, so that a frame looks up nothing by name.
    struct BoundMotion {
        /// The way from a motion of a blend to another, and its length squared, when they differ.
        struct Way {
            Vector2 way;
            float lengthSquared;
        };

        const AnimatorMotion* source;
        const AnimationClip* clip = nullptr;
        int blendX = NoParameter;
        int blendY = NoParameter;
        std::vector<BoundMotion> parts;
        std::vector<Way> ways;  ///< Towards the other parts of its blend.
    };

    struct WeightedClip {
        const AnimationClip* clip;
        float weight;
    };

    struct BoundState {
        const AnimatorState* source;
        BoundMotion motion;
        int speedParameter = NoParameter;
        int sameName;  ///< The first state of the layer that has its name.
        /// Every parameter that the motion's blends read, and what they held when its clips were last gathered.
        std::vector<int> blendParameters;
        std::vector<float> gatheredAt;
        std::vector<WeightedClip> clips;
        bool isGathered = false;
    };

    struct BoundCondition {
        int parameter;
        AnimatorCondition::Test test;
        float value;
    };

    /// What a frame reads of a transition lies in it, and its conditions lie with those of its layer's others, so that
    /// testing a layer's transitions walks two arrays.
    struct BoundTransition {
        static constexpr int FlaggedStates = 64;

        std::vector<int> from;  ///< By the first state of each name.
        /// The same as bits, while all lie below FlaggedStates, so that most are turned down without reading the list.
        std::uint64_t fromFlags = 0;
        bool isFlagged = true;
        bool restarts;
        int to;
        float exitTime;
        float duration;
        /// The place of its first condition in the layer's, and how many it has.
        int firstCondition = 0;
        int conditionCount = 0;
    };

    /// A state being played. Each fades in over those before it.
    struct Playback {
        int state;
        double progress = 0;  ///< In lengths.
        float length = 0;
        float fade = 1;
        float fadeSeconds = 0;
    };

    struct Layer {
        float weight;
        std::vector<Ref<Transform>> masks;
        std::vector<BoundState> states;
        std::vector<BoundTransition> transitions;
        std::vector<BoundCondition> conditions;  ///< Of all its transitions, in their order.
        std::vector<Playback> playing;
    };

    void OnEnable() override;
    void OnDisable() override { layers.clear(); }
    void PrefetchBlocks() const override;
    void PrefetchInner() const override;
    bool Animate() override;

    void BindIfNeeded();
    BoundMotion BindMotion(const AnimatorMotion& motion);
    static void CollectBlendParameters(const BoundMotion& motion, std::vector<int>& parameters);
    int ParameterIndex(std::string_view name) const;
    float ValueAt(int parameter) const { return parameter == NoParameter ? 0 : values[parameter]; }
    void TakeTransitions();
    static std::span<const BoundCondition> ConditionsOf(const BoundTransition& transition, const Layer& layer) {
        return std::span(layer.conditions).subspan(transition.firstCondition, transition.conditionCount);
    }
    bool CanTake(const BoundTransition& transition, const Layer& layer) const;
    bool Holds(const BoundCondition& condition) const;
    /// Gives whether anything is still moving.
    bool Advance(float seconds, std::vector<AnimationEvent>& events);
    bool AdvanceState(Layer& layer, Playback& playback, float seconds, float weight,
                      std::vector<AnimationEvent>& events);
    /// The state's clips and their shares, gathered again only when a parameter of its blends has changed.
    const std::vector<WeightedClip>& ClipsOf(BoundState& state);
    void Gather(const BoundMotion& motion, float weight, std::vector<WeightedClip>& clips);
    float SpeedOf(const BoundState& state) const;
    const Layer* LayerAt(int index) const;

    std::shared_ptr<AnimatorController> controller;
    /// Finds a parameter by any kind of text, without making a string of it.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    std::unordered_map<std::string, int, NameHash, std::equal_to<>> parameterIndices;
    std::vector<float> values;  ///< By the place of the parameter in the controller.
    std::vector<Layer> layers;
    std::vector<int> mixingOrder;
    std::vector<std::shared_ptr<ClipSet>> heldSets;
    // Kept between frames, so that a frame allocates nothing for them.
    std::vector<float> influences;
    std::vector<int> spentTriggers;
    PoseMixer mixer;
};

}  // namespace tavrik
