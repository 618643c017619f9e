#include "engine/animation/animator.h"

#include <fmt/core.h>

#include <algorithm>
#include <numeric>

#include "engine/animation/animator_controller.h"
#include "engine/templates/fields.h"

namespace tavrik {
namespace {

constexpr float SmallestWeight = 1e-3f;
/// The length of a state that plays no clip.
constexpr float EmptyStateSeconds = 1;

const AnimatorState* StateNamed(const AnimatorLayer& layer, std::string_view name) {
    const auto found = std::ranges::find(layer.states, name, &AnimatorState::name);
    return found == layer.states.end() ? nullptr : &*found;
}

void CheckNames(const AnimatorController& controller, const AnimatorLayer& layer) {
    const auto require = [&](bool exists, const char* kind, const std::string& name) {
        if (!exists) {
            throw ContentError(fmt::format("{}.xml: there is no {} \"{}\"", controller.resourceName, kind, name));
        }
    };
    for (const AnimatorTransition& transition : layer.transitions) {
        require(StateNamed(layer, transition.to), "state", transition.to);
        for (const std::string& state : transition.from) {
            require(StateNamed(layer, state), "state", state);
        }
        for (const AnimatorCondition& condition : transition.when) {
            require(std::ranges::count(controller.parameters, condition.parameter, &AnimatorParameter::name) > 0,
                    "parameter", condition.parameter);
        }
    }
}

/// A motion counts in full at its own point, and fades to nothing on the way to each of the others.
float InfluenceOf(const AnimatorMotion& motion, const AnimatorMotion& blend, Vector2 point) {
    const Vector2 axes{1, blend.blendY.empty() ? 0.f : 1.f};
    float influence = 1;
    for (const AnimatorMotion& other : blend.motions) {
        const Vector2 way = (other.at - motion.at) * axes;
        if (way != Vector2::Zero) {
            influence = std::min(influence, Clamp01(1 - Dot(point - motion.at, way) / way.LengthSquared()));
        }
    }
    return influence;
}

}  // namespace

TAVRIK_REGISTER(Animator);

void Animator::Describe(Fields<Animator>& fields) {
    fields.Add("controller", &Animator::controller);
    fields.Add("speed", &Animator::speed);
    fields.Add("timeBase", &Animator::timeBase);
}

void Animator::SetController(std::shared_ptr<AnimatorController> newController) {
    const auto previous = std::exchange(controller, std::move(newController));
    Rebind();
}

void Animator::Rebind() {
    layers.clear();
    values.clear();
    boundClips.clear();
    mixer.Reset();
    heldSets.clear();
    if (!controller) {
        return;
    }
    for (const AnimatorParameter& parameter : controller->parameters) {
        values[parameter.name] = parameter.initial;
    }
    std::vector<Layer> bound;
    for (const AnimatorLayer& layer : controller->layers) {
        CheckNames(*controller, layer);
        bound.push_back({.weight = layer.weight, .playing = {{&layer.states.front()}}});
        for (const std::string& bone : layer.mask) {
            bound.back().masks.push_back(FindAnimated(*transform, bone));
        }
        for (const AnimatorState& state : layer.states) {
            BindMotion(state.motion);
        }
    }
    layers = std::move(bound);
    mixingOrder.resize(layers.size());
    std::iota(mixingOrder.begin(), mixingOrder.end(), 0);
    std::ranges::stable_sort(mixingOrder, {}, [this](int index) { return controller->layers[index].order; });
    KeepAnimating();
}

void Animator::OnEnable() {
    BindIfNeeded();
    KeepAnimating();
}

void Animator::BindIfNeeded() {
    if (layers.empty() && controller) {
        Rebind();
    }
}

void Animator::BindMotion(const AnimatorMotion& motion) {
    if (!motion.clip.empty() &&
        !(boundClips[&motion] = FindClip(motion.clip, controller->clips, *sceneObject, heldSets))) {
        throw ContentError(fmt::format("{}.xml: there is no clip \"{}\"", controller->resourceName, motion.clip));
    }
    for (const AnimatorMotion& part : motion.motions) {
        BindMotion(part);
    }
}

const std::vector<AnimatorParameter>& Animator::Parameters() const {
    static const std::vector<AnimatorParameter> none;
    return controller ? controller->parameters : none;
}

bool Animator::HasParameter(std::string_view name) const {
    return std::ranges::count(Parameters(), name, &AnimatorParameter::name) > 0;
}

float Animator::GetFloat(std::string_view name) const {
    const auto found = values.find(name);
    return found == values.end() ? 0 : found->second;
}

void Animator::SetFloat(std::string_view name, float value) {
    BindIfNeeded();
    if (const auto found = values.find(name); found != values.end() && found->second != value && std::isfinite(value)) {
        found->second = value;
        KeepAnimating();
    }
}

int Animator::LayerCount() const {
    return controller ? static_cast<int>(controller->layers.size()) : 0;
}

int Animator::LayerIndex(std::string_view name) const {
    for (int index = 0; index < LayerCount(); ++index) {
        if (controller->layers[index].name == name) {
            return index;
        }
    }
    return -1;
}

const Animator::Layer* Animator::LayerAt(int index) const {
    return index >= 0 && index < std::ssize(layers) ? &layers[index] : nullptr;
}

float Animator::LayerWeight(int layer) const {
    return LayerAt(layer) ? layers[layer].weight : 0;
}

void Animator::SetLayerWeight(int layer, float weight) {
    BindIfNeeded();
    if (LayerAt(layer)) {
        layers[layer].weight = Clamp01(weight);
        KeepAnimating();
    }
}

bool Animator::Play(std::string_view state, float normalizedTime) {
    BindIfNeeded();
    for (std::size_t index = 0; index < layers.size(); ++index) {
        if (const AnimatorState* found = StateNamed(controller->layers[index], state)) {
            layers[index].playing = {{.state = found, .progress = normalizedTime}};
            KeepAnimating();
            std::vector<AnimationEvent> noEvents;
            Advance(0, noEvents);
            return true;
        }
    }
    return false;
}

AnimatorStateInfo Animator::CurrentState(int layer) const {
    if (!LayerAt(layer)) {
        return {};
    }
    const auto& playing = layers[layer].playing;
    const Playback& current = playing[playing.size() - (IsInTransition(layer) ? 2 : 1)];
    return {current.state->name, static_cast<float>(current.progress), current.length, SpeedOf(*current.state)};
}

bool Animator::IsInTransition(int layer) const {
    return LayerAt(layer) && layers[layer].playing.size() > 1;
}

bool Animator::Animate() {
    TakeTransitions();
    std::vector<AnimationEvent> events;
    const bool isMoving = Advance(DeltaTimeOf(timeBase) * speed, events);
    SendEvents(sceneObject, events);
    return isMoving;
}

bool Animator::Holds(const AnimatorCondition& condition) const {
    const float value = GetFloat(condition.parameter);
    switch (condition.test) {
        case AnimatorCondition::Test::Set:
            return value != 0;
        case AnimatorCondition::Test::Above:
            return value > condition.value;
        case AnimatorCondition::Test::Below:
            return value < condition.value;
        default:
            return value == condition.value;
    }
}

bool Animator::CanTake(const AnimatorTransition& transition, const Layer& layer) const {
    const Playback& latest = layer.playing.back();
    const bool leadsFromHere = transition.from.empty() || std::ranges::count(transition.from, latest.state->name) > 0;
    return leadsFromHere && (transition.restarts || transition.to != latest.state->name) &&
           latest.progress >= transition.exitTime.value_or(-Infinity) &&
           std::ranges::all_of(transition.when,
                               [this](const AnimatorCondition& condition) { return Holds(condition); });
}

void Animator::TakeTransitions() {
    // Every layer sees a trigger before it is used up.
    std::vector<std::string_view> tested;
    for (std::size_t index = 0; index < layers.size(); ++index) {
        const AnimatorLayer& machine = controller->layers[index];
        const auto taken = std::ranges::find_if(machine.transitions, [&](const AnimatorTransition& transition) {
            return CanTake(transition, layers[index]);
        });
        if (taken != machine.transitions.end()) {
            layers[index].playing.push_back(
                {.state = StateNamed(machine, taken->to), .fade = 0, .fadeSeconds = taken->duration});
            for (const AnimatorCondition& condition : taken->when) {
                tested.push_back(condition.parameter);
            }
        }
    }
    for (const AnimatorParameter& parameter : Parameters()) {
        if (parameter.kind == AnimatorParameter::Kind::Trigger && std::ranges::count(tested, parameter.name) > 0) {
            values[parameter.name] = 0;
        }
    }
}

bool Animator::Advance(float seconds, std::vector<AnimationEvent>& events) {
    bool isMoving = false;
    for (std::size_t place = 0; place < layers.size(); ++place) {
        Layer& layer = layers[mixingOrder[place]];
        std::vector<AnimationEvent> unheard;
        float remaining = 1;
        for (std::size_t index = layer.playing.size(); index-- > 0;) {
            Playback& playback = layer.playing[index];
            playback.fade = playback.fadeSeconds > 0 ? Clamp01(playback.fade + seconds / playback.fadeSeconds) : 1;
            // Only the state that is being entered sends events, so that an attack cut short does not strike.
            const bool isHeard = layer.weight > 0 && index + 1 == layer.playing.size();
            const float weight = layer.weight > 0 ? remaining * playback.fade : 0;
            isMoving |= AdvanceState(playback, seconds, weight, isHeard ? events : unheard) || playback.fade < 1;
            remaining *= 1 - playback.fade;
            if (playback.fade >= 1) {
                layer.playing.erase(layer.playing.begin(), layer.playing.begin() + index);
                break;
            }
        }
        mixer.FinishLayer(layer.weight, layer.masks);
    }
    mixer.Write();
    return isMoving;
}

bool Animator::AdvanceState(Playback& playback, float seconds, float weight, std::vector<AnimationEvent>& events) {
    std::vector<WeightedClip>& clips = gathered;
    clips.clear();
    Gather(playback.state->motion, 1, clips);
    playback.length = clips.empty() ? EmptyStateSeconds : 0;
    for (const auto& [clip, share] : clips) {
        playback.length += clip->length * share;
    }
    const double before = playback.progress;
    playback.progress += seconds * SpeedOf(*playback.state) / std::max(playback.length, 1e-3f);

    // A state that has ended gets one more frame, in which a transition at its end is taken.
    bool isMoving = before <= 1;
    for (const auto& [clip, share] : clips) {
        const double phase = clip->loop ? playback.progress - std::floor(playback.progress) : playback.progress;
        if (weight > 0) {
            mixer.Add(*transform, *clip, static_cast<float>(phase * clip->length), share * weight);
        }
        isMoving |= clip->loop;
    }
    if (!clips.empty()) {
        const AnimationClip& leading = *std::ranges::max(clips, {}, &WeightedClip::weight).clip;
        CollectEvents(leading, before * leading.length, playback.progress * leading.length, events);
    }
    return isMoving;
}

void Animator::Gather(const AnimatorMotion& motion, float weight, std::vector<WeightedClip>& clips) const {
    if (!motion.clip.empty()) {
        clips.push_back({boundClips.at(&motion), weight});
        return;
    }
    const Vector2 point{GetFloat(motion.blendX), GetFloat(motion.blendY)};
    float total = 0;
    for (const AnimatorMotion& part : motion.motions) {
        total += InfluenceOf(part, motion, point);
    }
    for (const AnimatorMotion& part : motion.motions) {
        if (const float influence = InfluenceOf(part, motion, point); influence > SmallestWeight) {
            Gather(part, weight * influence / total, clips);
        }
    }
}

float Animator::SpeedOf(const AnimatorState& state) const {
    return state.speed * (state.speedParameter.empty() ? 1 : GetFloat(state.speedParameter));
}

}  // namespace tavrik
