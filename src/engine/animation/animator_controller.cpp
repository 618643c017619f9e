/*
 * Ties the names used in controller templates to the members they fill, from the controller down
 * through its layers, states and transitions to motions, which may nest as blends of blends.
 * Conditions are short phrases rather than sets of fields, so a codec takes them apart word by
 * word. Clips, parameters and states are kept as plain names, and nothing here checks that they
 * exist.
 */
#include "engine/animation/animator_controller.h"

#include <sstream>

#include "engine/templates/fields.h"

namespace tavrik {

// The number of words decides the form, save that a leading "not" makes a negation. The
// specialisation has to stand before any code that instantiates the codec for this type.
template <>
struct FieldCodec<AnimatorCondition> {
    static void Read(AnimatorCondition& condition, const FieldReader& reader) {
        std::string first, second;
        FieldReader word = reader;
        // An extraction that finds no word leaves its string as it was, so without this "Forward
        // above" would have its whole text read as the number.
        word.text.clear();
        std::istringstream(reader.Text()) >> first >> second >> word.text;
        if (second.empty() || first == "not") {
            condition =
                second.empty() ? AnimatorCondition{first} : AnimatorCondition{second, AnimatorCondition::Test::Not};
            return;
        }
        // From "Forward above 0.1" the value 0.1 is read first, because the same reader then has
        // its text replaced by "above" to read the test.
        condition = {.parameter = first, .value = ReadFieldValue<float>(word)};
        word.text = second;
        condition.test = ReadFieldValue<AnimatorCondition::Test>(word);
    }
};

void AnimatorParameter::Describe(Fields<AnimatorParameter>& fields) {
    fields.Required("name", &AnimatorParameter::name);
    fields.Add("kind", &AnimatorParameter::kind);
    fields.Add("initial", &AnimatorParameter::initial);
}

void AnimatorMotion::Describe(Fields<AnimatorMotion>& fields) {
    fields.Add("clip", &AnimatorMotion::clip);
    fields.Add("blendX", &AnimatorMotion::blendX);
    fields.Add("blendY", &AnimatorMotion::blendY);
    fields.Add("motions", &AnimatorMotion::motions);
    fields.Add("at", &AnimatorMotion::at);
}

void AnimatorState::Describe(Fields<AnimatorState>& fields) {
    fields.Required("name", &AnimatorState::name);
    fields.Add("motion", &AnimatorState::motion);
    // Fills only the clip within the motion, so a state with a single clip needs no motion written
    // out.
    fields.Shorthand<std::string>("clip", [](AnimatorState& state, std::string clip) { state.motion.clip = clip; });
    fields.Add("speed", &AnimatorState::speed);
    fields.Add("speedParameter", &AnimatorState::speedParameter);
}

void AnimatorTransition::Describe(Fields<AnimatorTransition>& fields) {
    fields.Add("from", &AnimatorTransition::from);
    fields.Required("to", &AnimatorTransition::to);
    fields.Add("when", &AnimatorTransition::when);
    fields.Add("exitTime", &AnimatorTransition::exitTime);
    fields.Add("duration", &AnimatorTransition::duration);
    fields.Add("restarts", &AnimatorTransition::restarts);
}

void AnimatorLayer::Describe(Fields<AnimatorLayer>& fields) {
    fields.Add("name", &AnimatorLayer::name);
    fields.Add("weight", &AnimatorLayer::weight);
    fields.Add("order", &AnimatorLayer::order);
    fields.Add("mask", &AnimatorLayer::mask);
    fields.Required("states", &AnimatorLayer::states);
    fields.Add("transitions", &AnimatorLayer::transitions);
}

TAVRIK_REGISTER(AnimatorController);

void AnimatorController::Describe(Fields<AnimatorController>& fields) {
    fields.Add("clips", &AnimatorController::clips);
    fields.Add("parameters", &AnimatorController::parameters);
    fields.Required("layers", &AnimatorController::layers);
}

}  // namespace tavrik
