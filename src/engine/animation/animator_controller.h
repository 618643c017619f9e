#pragma once

#include <optional>

#include "engine/animation/animation_clip.h"
#include "engine/templates/resources.h"

namespace tavrik {

struct AnimatorParameter {
    enum class Kind { Float, Int, Bool, Trigger };

    static void Describe(Fields<AnimatorParameter>& fields);

    std::string name;
    Kind kind = Kind::Float;
    float initial = 0;
};

/// A clip, or a blend of motions by one or two parameters. With neither, it leaves the pose alone.
struct AnimatorMotion {
    static void Describe(Fields<AnimatorMotion>& fields);

    std::string clip;
    std::string blendX;
    std::string blendY;
    std::vector<AnimatorMotion> motions;
    Vector2 at;  ///< The parameters' values at which this is all that its parent blend plays.
};

struct AnimatorState {
    static void Describe(Fields<AnimatorState>& fields);

    std::string name;
    AnimatorMotion motion;
    float speed = 1;
    std::string speedParameter;  ///< Multiplies the speed.
};

/// Written "attack", "not Grounded", "Forward above 0.1", "Forward below 0.1" or "WeaponType is 5".
struct AnimatorCondition {
    enum class Test { Set, Not, Above, Below, Is };

    std::string parameter;
    Test test = Test::Set;
    float value = 0;
};

struct AnimatorTransition {
    static void Describe(Fields<AnimatorTransition>& fields);

    std::vector<std::string> from;  ///< Without any, it leads from every state.
    std::string to;
    std::vector<AnimatorCondition> when;  ///< All must hold.
    std::optional<float> exitTime;        ///< Not before this part of the state's length has played.
    float duration = 0.1f;                ///< In seconds.
    bool restarts = false;                ///< Whether it may lead from a state to itself.
};

struct AnimatorLayer {
    static void Describe(Fields<AnimatorLayer>& fields);

    std::string name;
    float weight = 1;
    int order = 0;                      ///< A higher one is laid over a lower one; equals, the later over the earlier.
    std::vector<std::string> mask;      ///< The bones at and below which it acts; without any, all.
    std::vector<AnimatorState> states;  ///< It starts in the first.
    std::vector<AnimatorTransition> transitions;  ///< The first that can be taken is.
};

/// A state machine for an Animator. See docs/animation.md.
class AnimatorController : public ConfigAsset {
public:
    static void Describe(Fields<AnimatorController>& fields);

    /// Beside these it plays the clips of a model at or below the animator.
    std::shared_ptr<ClipSet> clips;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
};

}  // namespace tavrik
