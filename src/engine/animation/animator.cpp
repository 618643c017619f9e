/*
 * Plays an AnimatorController's state machine on an object. Rebind turns the controller's names
 * into indices and pointers, and the work of each frame runs on those bound layers. Animate takes
 * transitions, moves the playbacks on, gives the weighted clips to the mixer and sends the events
 * last. Bound layers and states keep the controller's order, so an index means the same in both.
 * Changing a parameter, a layer's weight or the state also calls KeepAnimating, because Animate
 * lets the component come to rest once nothing moves.
 */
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

// The result points into layer.states, and callers subtract the start of that vector to get an
// index. Where states share a name, the first one stands for all of them.
const AnimatorState* StateNamed(const AnimatorLayer& layer, std::string_view name) {
    const auto found = std::ranges::find(layer.states, name, &AnimatorState::name);
    return found == layer.states.end() ? nullptr : &*found;
}

// Must run before a layer is bound: Rebind subtracts pointers from StateNamed without a null
// check, and TakeTransitions uses a condition's parameter as an index unchecked.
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

}  // namespace

// Gathers the parameters of the whole tree of blends, each once, so that ClipsOf can tell from
// them alone whether the clips and their weights are still right.
void Animator::CollectBlendParameters(const BoundMotion& motion, std::vector<int>& parameters) {
    for (const int parameter : {motion.blendX, motion.blendY}) {
        if (parameter != NoParameter && std::ranges::count(parameters, parameter) == 0) {
            parameters.push_back(parameter);
        }
    }
    for (const BoundMotion& part : motion.parts) {
        CollectBlendParameters(part, parameters);
    }
}

TAVRIK_REGISTER(Animator);

void Animator::Describe(Fields<Animator>& fields) {
    fields.Add("controller", &Animator::controller);
    fields.Add("speed", &Animator::speed);
    fields.Add("timeBase", &Animator::timeBase);
}

void Animator::SetController(std::shared_ptr<AnimatorController> newController) {
    // Bound states point into the old controller, so it is kept alive here until Rebind has
    // cleared them.
    const auto previous = std::exchange(controller, std::move(newController));
    Rebind();
}

// Starts over: parameters return to their initial values and each layer to its first state. The
// new layers are built aside, so when a name is missing and this throws, layers stays empty and
// BindIfNeeded will try again.
void Animator::Rebind() {
    layers.clear();
    values.clear();
    parameterIndices.clear();
    mixer.Reset();
    heldSets.clear();
    if (!controller) {
        return;
    }
    const std::vector<AnimatorParameter>& parameters = controller->parameters;
    values.resize(parameters.size());
    for (std::size_t index = 0; index < parameters.size(); ++index) {
        // A repeated name keeps the index of its first parameter, and the last initial value given
        // for it goes into that slot. The indices must be complete before any motion, state or
        // condition is bound, as those look them up.
        const auto [entry, isNew] = parameterIndices.try_emplace(parameters[index].name, static_cast<int>(index));
        values[entry->second] = parameters[index].initial;
    }
    std::vector<Layer> bound;
    for (const AnimatorLayer& layer : controller->layers) {
        CheckNames(*controller, layer);
        Layer& added = bound.emplace_back(Layer{.weight = layer.weight, .playing = {{.state = 0}}});
        for (const std::string& bone : layer.mask) {
            added.masks.push_back(FindAnimated(*transform, bone));
        }
        // Gives the index of the first state with that name. Transitions compare these indices, so
        // states that share a name count as one and no text is compared during a frame.
        const auto sameName = [&](std::string_view name) {
            return static_cast<int>(StateNamed(layer, name) - layer.states.data());
        };
        for (const AnimatorState& state : layer.states) {
            BoundState& boundState =
                added.states.emplace_back(BoundState{.source = &state,
                                                     .motion = BindMotion(state.motion),
                                                     .speedParameter = ParameterIndex(state.speedParameter),
                                                     .sameName = sameName(state.name)});
            CollectBlendParameters(boundState.motion, boundState.blendParameters);
            boundState.gatheredAt.resize(boundState.blendParameters.size());
        }
        for (const AnimatorTransition& transition : layer.transitions) {
            BoundTransition& link = added.transitions.emplace_back(
                BoundTransition{.restarts = transition.restarts,
                                .to = sameName(transition.to),
                                .exitTime = transition.exitTime.value_or(-Infinity),
                                .duration = transition.duration,
                                .firstCondition = static_cast<int>(added.conditions.size()),
                                .conditionCount = static_cast<int>(transition.when.size())});
            for (const std::string& from : transition.from) {
                const int state = sameName(from);
                link.from.push_back(state);
                // States with low indices become bits: leaving from 0 and 2 gives 1 + 4 = 5. One
                // state beyond FlaggedStates turns isFlagged off for good, and CanTake then
                // searches the full list in from.
                link.isFlagged &= state < BoundTransition::FlaggedStates;
                link.fromFlags |= link.isFlagged ? std::uint64_t{1} << state : 0;
            }
            for (const AnimatorCondition& condition : transition.when) {
                added.conditions.push_back({ParameterIndex(condition.parameter), condition.test, condition.value});
            }
        }
    }
    layers = std::move(bound);
    mixingOrder.resize(layers.size());
    std::iota(mixingOrder.begin(), mixingOrder.end(), 0);
    // Only the order of mixing is sorted; the layers stay in place, so that indices from
    // LayerIndex remain right. Being stable, the sort turns orders 1, 0, 0 into places 1, 2, 0.
    std::ranges::stable_sort(mixingOrder, {}, [this](int index) { return controller->layers[index].order; });
    KeepAnimating();
}

// AnimateAll drops a disabled component from its list, so it has to ask again here. Layers that
// are already bound keep their states and progress.
void Animator::OnEnable() {
    BindIfNeeded();
    KeepAnimating();
}

void Animator::BindIfNeeded() {
    if (layers.empty() && controller) {
        Rebind();
    }
}

// Binds a motion and, by recursion, its parts. For each part it works out the ways to the other
// parts in advance, because they depend only on the controller and Gather needs them at every
// change of a parameter.
Animator::BoundMotion Animator::BindMotion(const AnimatorMotion& motion) {
    BoundMotion bound{
        .source = &motion, .blendX = ParameterIndex(motion.blendX), .blendY = ParameterIndex(motion.blendY)};
    if (!motion.clip.empty() && !(bound.clip = FindClip(motion.clip, controller->clips, *sceneObject, heldSets))) {
        throw ContentError(fmt::format("{}.xml: there is no clip \"{}\"", controller->resourceName, motion.clip));
    }
    // A part counts in full at its own point, and fades to nothing on the way to each of the others.
    const Vector2 axes{1, motion.blendY.empty() ? 0.f : 1.f};
    for (const AnimatorMotion& part : motion.motions) {
        BoundMotion& boundPart = bound.parts.emplace_back(BindMotion(part));
        for (const AnimatorMotion& other : motion.motions) {
            // Leaves out the part itself and others at the same point, whose squared length of 0
            // would be a divisor in Gather. Without a blendY, the axes set y to 0, so parts that
            // differ only in y count as being at one point.
            if (const Vector2 way = (other.at - part.at) * axes; way != Vector2::Zero) {
                boundPart.ways.push_back({way, way.LengthSquared()});
            }
        }
    }
    return bound;
}

int Animator::ParameterIndex(std::string_view name) const {
    const auto found = parameterIndices.find(name);
    return found == parameterIndices.end() ? NoParameter : found->second;
}

const std::vector<AnimatorParameter>& Animator::Parameters() const {
    static const std::vector<AnimatorParameter> none;
    return controller ? controller->parameters : none;
}

// Asks the controller and not parameterIndices, so the answer is right before anything has been
// bound.
bool Animator::HasParameter(std::string_view name) const {
    return std::ranges::count(Parameters(), name, &AnimatorParameter::name) > 0;
}

float Animator::GetFloat(std::string_view name) const {
    return ValueAt(ParameterIndex(name));
}

// Binding comes first, since a later Rebind would put the initial value back. Unknown names,
// infinities and NaN are ignored; a stored NaN would never equal itself and would make ClipsOf
// gather anew each time. An unchanged value does not wake an animator at rest.
void Animator::SetFloat(std::string_view name, float value) {
    BindIfNeeded();
    if (const int index = ParameterIndex(name);
        index != NoParameter && values[index] != value && std::isfinite(value)) {
        values[index] = value;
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

// Checks against the bound layers, so it gives null before binding even for an index that
// LayerCount allows. The -1 that LayerIndex gives for an unknown name also ends up as null.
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

// Acts on the first layer that has the state and replaces all its playbacks, which cuts a running
// fade short. Advancing by 0 seconds writes the pose at once, and any events gathered on the way
// are dropped.
bool Animator::Play(std::string_view state, float normalizedTime) {
    BindIfNeeded();
    for (std::size_t index = 0; index < layers.size(); ++index) {
        if (const AnimatorState* found = StateNamed(controller->layers[index], state)) {
            const auto place = static_cast<int>(found - controller->layers[index].states.data());
            layers[index].playing = {{.state = place, .progress = normalizedTime}};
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
    // During a transition this is the state being left, next to last in the list: with A, B and C
    // playing and C fading in, it is B.
    const Playback& current = playing[playing.size() - (IsInTransition(layer) ? 2 : 1)];
    const BoundState& state = layers[layer].states[current.state];
    return {state.source->name, static_cast<float>(current.progress), current.length, SpeedOf(state)};
}

// Advance removes the older playbacks once a newer one has faded in fully, so more than one means
// that a fade is under way.
bool Animator::IsInTransition(int layer) const {
    return LayerAt(layer) && layers[layer].playing.size() > 1;
}

void Animator::PrefetchBlocks() const {
    __builtin_prefetch(layers.data());
    __builtin_prefetch(values.data());
    mixer.PrefetchBlocks();
}

// Reads the layers themselves to find their blocks, which is why PrefetchBlocks asks for the
// layers some turns earlier.
void Animator::PrefetchInner() const {
    for (const Layer& layer : layers) {
        __builtin_prefetch(layer.playing.data());
        __builtin_prefetch(layer.transitions.data());
        __builtin_prefetch(layer.conditions.data());
        if (!layer.playing.empty() && layer.playing.back().state < std::ssize(layer.states)) {
            __builtin_prefetch(&layer.states[layer.playing.back().state]);
        }
    }
    mixer.PrefetchInner();
}

// Transitions come before the advance, so a state entered now starts to fade in within the same
// frame. Events are sent after it, when no loop over the layers is running that a called method
// could upset, for instance through Play.
bool Animator::Animate() {
    TakeTransitions();
    std::vector<AnimationEvent> events;
    const bool isMoving = Advance(DeltaTimeOf(timeBase) * speed, events);
    SendEvents(sceneObject, events);
    return isMoving;
}

bool Animator::Holds(const BoundCondition& condition) const {
    const float value = ValueAt(condition.parameter);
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

// Looks at the newest playback only, even while it is still fading in. Progress is not wrapped, so
// an exit time of 0.9 is met from 0.9 onwards, also at 2.3 in a loop. Without restarts, a
// transition to the present state is refused; otherwise a condition that stays true would enter it
// again every frame.
bool Animator::CanTake(const BoundTransition& transition, const Layer& layer) const {
    const Playback& latest = layer.playing.back();
    const int here = layer.states[latest.state].sameName;
    const bool leadsFromHere =
        transition.from.empty() ||
        (transition.isFlagged ? here < BoundTransition::FlaggedStates && (transition.fromFlags >> here & 1) != 0
                              : std::ranges::count(transition.from, here) > 0);
    return leadsFromHere && (transition.restarts || transition.to != here) && latest.progress >= transition.exitTime &&
           std::ranges::all_of(ConditionsOf(transition, layer),
                               [this](const BoundCondition& condition) { return Holds(condition); });
}

void Animator::TakeTransitions() {
    // Every layer sees a trigger before it is used up.
    spentTriggers.clear();
    for (Layer& layer : layers) {
        // The first transition that can be taken wins, so their order in the controller is their
        // priority, and a layer takes at most one a frame.
        const auto taken = std::ranges::find_if(
            layer.transitions, [&](const BoundTransition& transition) { return CanTake(transition, layer); });
        if (taken != layer.transitions.end()) {
            layer.playing.push_back({.state = taken->to, .fade = 0, .fadeSeconds = taken->duration});
            // Only the triggers that the taken transition asked for are used up; others stay set
            // until a transition needs them.
            for (const BoundCondition& condition : ConditionsOf(*taken, layer)) {
                if (controller->parameters[condition.parameter].kind == AnimatorParameter::Kind::Trigger) {
                    spentTriggers.push_back(condition.parameter);
                }
            }
        }
    }
    for (const int parameter : spentTriggers) {
        values[parameter] = 0;
    }
}

// Goes from the newest playback to the oldest, each taking its fade's share of what the newer ones
// left. Fades of 0.25, 0.5 and 1, newest first, give weights of 0.25, 0.375 and 0.375, which add
// up to 1.
bool Animator::Advance(float seconds, std::vector<AnimationEvent>& events) {
    bool isMoving = false;
    for (std::size_t place = 0; place < layers.size(); ++place) {
        Layer& layer = layers[mixingOrder[place]];
        std::vector<AnimationEvent> unheard;
        float remaining = 1;
        for (std::size_t index = layer.playing.size(); index-- > 0;) {
            Playback& playback = layer.playing[index];
            // A fade without a duration is complete at once, which also avoids dividing by 0. With
            // 0.5 seconds to fade, a frame of 0.1 adds 0.2.
            playback.fade = playback.fadeSeconds > 0 ? Clamp01(playback.fade + seconds / playback.fadeSeconds) : 1;
            // Only the state that is being entered sends events, so that an attack cut short does not strike.
            const bool isHeard = layer.weight > 0 && index + 1 == layer.playing.size();
            const float weight = layer.weight > 0 ? remaining * playback.fade : 0;
            // AdvanceState has to stand before the ||, or a running fade would skip it. It is
            // called for a layer of no weight too, so that its states keep time and its
            // transitions still come due.
            isMoving |= AdvanceState(layer, playback, seconds, weight, isHeard ? events : unheard) || playback.fade < 1;
            remaining *= 1 - playback.fade;
            // A playback that has faded in fully leaves nothing for the older ones, so they are
            // removed. The erasure shifts the list under playback and index, and the loop must end
            // here.
            if (playback.fade >= 1) {
                layer.playing.erase(layer.playing.begin(), layer.playing.begin() + index);
                break;
            }
        }
        // A layer of no weight added nothing to lay over the others.
        if (layer.weight > 0) {
            mixer.FinishLayer(layer.weight);
        }
    }
    mixer.Write();
    return isMoving;
}

bool Animator::AdvanceState(Layer& layer, Playback& playback, float seconds, float weight,
                            std::vector<AnimationEvent>& events) {
    BoundState& state = layer.states[playback.state];
    const std::vector<WeightedClip>& clips = ClipsOf(state);
    playback.length = clips.empty() ? EmptyStateSeconds : 0;
    // The length is the average of the clips' lengths by weight: 1 second at 0.25 and 2 seconds at
    // 0.75 make 1.75. All the clips share one progress, so a blended walk and run stay in step.
    for (const auto& [clip, share] : clips) {
        playback.length += clip->length * share;
    }
    const double before = playback.progress;
    // Progress counts lengths, not seconds: 0.1 seconds at speed 1 in a state 0.5 long add 0.2.
    // The lower bound keeps a clip of length 0 from dividing by 0.
    playback.progress += seconds * SpeedOf(state) / std::max(playback.length, 1e-3f);

    // A state that has ended gets one more frame, in which a transition at its end is taken.
    bool isMoving = before <= 1;
    for (const auto& [clip, share] : clips) {
        // A loop keeps the part after the whole turns: 2.3 gives 0.3 and, played backwards, -0.25
        // gives 0.75.
        const double phase = clip->loop ? playback.progress - std::floor(playback.progress) : playback.progress;
        if (weight > 0) {
            mixer.Add(*transform, *clip, static_cast<float>(phase * clip->length), share * weight, layer.masks);
        }
        isMoving |= clip->loop;
    }
    // Only the clip with the greatest weight gives events, so a blend of two walks does not sound
    // each footstep twice. The times passed on are not wrapped: progress from 0.9 to 1.1 in a clip
    // of 2 seconds is 1.8 to 2.2.
    if (!clips.empty()) {
        const AnimationClip& leading = *std::ranges::max(clips, {}, &WeightedClip::weight).clip;
        CollectEvents(leading, before * leading.length, playback.progress * leading.length, events);
    }
    return isMoving;
}

// Gathers again only after a blend parameter has changed. The loop does not stop at the first
// change, as each value in gatheredAt must be brought up to date. isGathered covers the first
// call, when the stored zeros may happen to match.
const std::vector<Animator::WeightedClip>& Animator::ClipsOf(BoundState& state) {
    bool isCurrent = state.isGathered;
    for (std::size_t index = 0; index < state.blendParameters.size(); ++index) {
        if (const float value = values[state.blendParameters[index]]; state.gatheredAt[index] != value) {
            state.gatheredAt[index] = value;
            isCurrent = false;
        }
    }
    if (!isCurrent) {
        state.clips.clear();
        Gather(state.motion, 1, state.clips);
        state.isGathered = true;
    }
    return state.clips;
}

// Spreads a motion's weight over the clips below it. With parts at 0, 1 and 3 and a parameter of
// 1.5, the influences are 0, 0.75 and 0.25: a part's influence is the least that its ways leave
// it, and the way from 1 to 3 leaves 1 - 0.5 * 2 / 4 = 0.75.
void Animator::Gather(const BoundMotion& motion, float weight, std::vector<WeightedClip>& clips) {
    if (motion.clip) {
        clips.push_back({motion.clip, weight});
        return;
    }
    const Vector2 point{ValueAt(motion.blendX), ValueAt(motion.blendY)};
    // Nested blends put theirs after these.
    const std::size_t first = influences.size();
    float total = 0;
    for (const BoundMotion& part : motion.parts) {
        float influence = 1;
        for (const BoundMotion::Way& way : part.ways) {
            influence = std::min(influence, Clamp01(1 - Dot(point - part.source->at, way.way) / way.lengthSquared));
        }
        influences.push_back(influence);
        total += influence;
    }
    for (std::size_t index = 0; index < motion.parts.size(); ++index) {
        // Dropping tiny influences saves sampling clips that would hardly show. It also keeps the
        // division sound, since total is at least as great as an influence that passes.
        if (const float influence = influences[first + index]; influence > SmallestWeight) {
            Gather(motion.parts[index], weight * influence / total, clips);
        }
    }
    influences.resize(first);
}

// The parameter scales the state's own speed: 0 holds the progress still, and a negative product
// plays backwards.
float Animator::SpeedOf(const BoundState& state) const {
    return state.source->speed * (state.source->speedParameter.empty() ? 1 : ValueAt(state.speedParameter));
}

}  // namespace tavrik
