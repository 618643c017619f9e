/*
 * Turns XML elements into animation clips, samples their keys and keeps the table of properties
 * that tracks can move. ClipSet::Load takes the clips from an imported model's component or has
 * ReadClip build them, and ReadTrack checks each property against that table. Rotation keys become
 * quaternions while loading, and sampling depends on that. The properties defined here all go
 * through a Transform and carry their values in a Vector4, whatever their own type.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>

#include "engine/object/immortal.h"
#include "engine/templates/fields.h"
#include "engine/templates/template_document.h"

namespace tavrik {
namespace {

Vector4 Widened(Vector3 value) {
    return {value.x, value.y, value.z, 0};
}

// The cast is unchecked. It relies on the properties that use it having On<Transform> as their
// finder, so their accessors must be given what that finder returned.
Transform& AsTransform(Component& component) {
    return static_cast<Transform&>(component);
}

const AnimatedProperty positionProperty{
    "position", &AnimatedProperty::On<Transform>,
    [](Component& on) { return Widened(AsTransform(on).LocalPosition()); },
    [](Component& on, Vector4 value) { AsTransform(on).SetLocalPosition(value.XYZ()); }};

const AnimatedProperty rotationProperty{
    "rotation", &AnimatedProperty::On<Transform>,
    [](Component& on) { return std::bit_cast<Vector4>(AsTransform(on).LocalRotation()); },
    [](Component& on, Vector4 value) { AsTransform(on).SetLocalRotation(std::bit_cast<Quaternion>(value)); }};

const AnimatedProperty scaleProperty{"scale", &AnimatedProperty::On<Transform>,
                                     [](Component& on) { return Widened(AsTransform(on).LocalScale()); },
                                     [](Component& on, Vector4 value) { AsTransform(on).SetLocalScale(value.XYZ()); }};

// The flag travels as a number: between keys 0 and 1 with linear ease, the object turns on
// halfway, where x reaches 0.5.
const AnimatedProperty activeProperty{"active", &AnimatedProperty::On<Transform>,
                                      [](Component& on) { return Vector4{on.sceneObject->IsActiveSelf() ? 1.f : 0.f}; },
                                      [](Component& on, Vector4 value) { on.sceneObject->SetActive(value.x >= 0.5f); }};

/// Reads an element's attributes, and refuses those that nobody asked for.
class ClipElement {
public:
    // Checking the attributes against the known names makes a misspelt optional one fail, where
    // Optional would silently give its fallback.
    ClipElement(const TemplateElement& element, const TemplateScope& scope, std::string_view tag,
                std::initializer_list<std::string_view> known)
        : element(element), scope(scope) {
        if (element.tag != tag) {
            element.Fail("expected <" + std::string(tag) + '>');
        }
        for (const auto& attribute : element.attributes) {
            if (std::ranges::count(known, attribute.name) == 0) {
                element.Fail('<' + element.tag + "> has no attribute \"" + attribute.name + '"');
            }
        }
    }

    FieldReader Required(std::string_view name) const { return *scope.Value(element, element.Get(name)); }

    template <class T>
    T Optional(std::string_view name, T fallback = {}) const {
        return element.Find(name) ? ReadFieldValue<T>(Required(name)) : fallback;
    }

private:
    // Both are borrowed, so a ClipElement must not outlive the element and the scope it reads.
    const TemplateElement& element;
    const TemplateScope& scope;
};

AnimationTrack ReadTrack(const ClipElement& source) {
    AnimationTrack track{.target = source.Optional<std::string>("target"),
                         .property = source.Required("property").Text(),
                         .ease = source.Optional<Ease>("ease")};
    const FieldReader keys = source.Required("keys");
    if (!AnimatedProperty::Named(track.property)) {
        keys.Fail("\"" + track.property + "\" cannot be animated");
    }
    for (const FieldReader& key : keys.Items()) {
        std::vector<float> numbers = key.Numbers(2, 5);
        // A lone number fills all four places: "0.25 1" becomes 0.25, 1, 1, 1, 1. Otherwise the
        // places left over are 0, so "0 1 2 3" gets a fourth value of 0.
        numbers.resize(5, numbers.size() == 2 ? numbers[1] : 0);
        const Vector4 value{numbers[1], numbers[2], numbers[3], numbers[4]};
        track.times.push_back(numbers[0]);
        track.values.push_back(track.property == "rotation" ? std::bit_cast<Vector4>(Quaternion::Euler(value.XYZ()))
                                                            : value);
    }
    // Equal times pass and make a step: with keys at 0, 1, 1 and 2, a sample just before 1 nears
    // the second key, and one at 1 starts from the third.
    if (track.times.empty() || !std::ranges::is_sorted(track.times)) {
        keys.Fail("a track needs keys, by rising time");
    }
    return track;
}

AnimationClip ReadClip(const TemplateElement& element, const TemplateScope& scope) {
    const ClipElement source(element, scope, "Clip", {"name", "loop", "length"});
    AnimationClip clip{.name = source.Required("name").Text(), .loop = source.Optional<bool>("loop")};
    for (const TemplateElement& child : element.children) {
        if (child.tag == "Event") {
            const ClipElement event(child, scope, "Event", {"time", "name", "argument"});
            clip.events.push_back({event.Optional<float>("time"), event.Required("name").Text(),
                                   event.Optional<std::string>("argument")});
            clip.length = std::max(clip.length, clip.events.back().time);
        } else {
            clip.tracks.push_back(ReadTrack({child, scope, "Track", {"target", "property", "ease", "keys"}}));
            clip.length = std::max(clip.length, clip.tracks.back().times.back());
        }
    }
    // A given length wins over the one gathered so far, even when it is shorter. Without it, a
    // last key at 0.25 and an event at 0.4 make the clip 0.4 long.
    clip.length = source.Optional("length", clip.length);
    return clip;
}

}  // namespace

Vector4 AnimationTrack::Sample(float time) const {
    return Sample(time, property == rotationProperty.name);
}

Vector4 AnimationTrack::Sample(float time, bool isRotation) const {
    std::uint32_t next = 0;
    return Sample(time, isRotation, next);
}

// The hint is only a guess and may be out of range: isNext tests it, then the place after it, and
// a binary search settles the rest. With keys at 0 and 0.25 and a hint of 1, time 0.1 keeps the
// hint, while time 0.25 moves it to 2, past the last key.
Vector4 AnimationTrack::Sample(float time, bool isRotation, std::uint32_t& hint) const {
    // The first key after the time, as a search of all of them would find it.
    const auto isNext = [&](std::size_t at) {
        return at <= times.size() && (at == 0 || times[at - 1] <= time) && (at == times.size() || time < times[at]);
    };
    std::size_t next = hint;
    if (!isNext(next)) {
        next = isNext(next + 1) ? next + 1 : std::ranges::upper_bound(times, time) - times.begin();
        hint = static_cast<std::uint32_t>(next);
    }
    // Outside the keys the nearest end's value holds, which also covers a track with a single key.
    if (next == 0 || next == times.size()) {
        return next == 0 ? values.front() : values.back();
    }
    // Here times[next - 1] <= time < times[next], so the span is never zero. Time 0.1 between keys
    // at 0 and 0.25 gives 0.4 before easing.
    const float t = Eased(ease, InverseLerp(times[next - 1], times[next], time));
    if (isRotation) {
        return std::bit_cast<Vector4>(
            Slerp(std::bit_cast<Quaternion>(values[next - 1]), std::bit_cast<Quaternion>(values[next]), t));
    }
    return values[next - 1] + (values[next] - values[next - 1]) * t;
}

// A name that has an importer is a model, and its component's own set is handed out, shared and
// not copied. Any other name gets the ending added, so "ui/transitions" reads
// "ui/transitions.xml".
std::shared_ptr<ClipSet> ClipSet::Load(ResourceSet& set, const std::string& name) {
    if (TemplateImporter::For(name)) {
        const auto model = set.LoadTemplate(name)->GetComponent<ModelClips>();
        return model && model->clips ? model->clips : throw ContentError(set.Describe(name) + ": it has no clips");
    }
    auto result = std::make_shared<ClipSet>();
    const TemplateScope scope{.resources = &set};
    for (const TemplateElement& clip : set.Load<TemplateDocument>(name + ".xml")->root.children) {
        result->clips.push_back(ReadClip(clip, scope));
    }
    return result;
}

// The pointer leads into the vector, so it lasts only while the set lives and its clips are left
// unchanged. Of several clips with one name, the first is found.
const AnimationClip* ClipSet::Find(std::string_view name) const {
    const auto found = std::ranges::find(clips, name, &AnimationClip::name);
    return found == clips.end() ? nullptr : &*found;
}

TAVRIK_REGISTER(ModelClips);

void ModelClips::Describe(Fields<ModelClips>& fields) {
    fields.Add("modelClips", &ModelClips::clips);
}

// The table stores this address and nothing here takes it out again, so a property must stay in
// one place for as long as names are looked up. Its name is a view, whose text must last as long.
AnimatedProperty::AnimatedProperty(std::string_view name, Finder find, Getter get, Setter set)
    : name(name), find(find), get(get), set(set) {
    Immortal<std::vector<const AnimatedProperty*>>().push_back(this);
}

const AnimatedProperty* AnimatedProperty::Named(std::string_view name) {
    const auto& all = Immortal<std::vector<const AnimatedProperty*>>();
    const auto found = std::ranges::find(all, name, &AnimatedProperty::name);
    return found == all.end() ? nullptr : *found;
}

}  // namespace tavrik
