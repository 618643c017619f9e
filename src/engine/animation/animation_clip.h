#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/curve.h"
#include "engine/scene/component.h"

namespace tavrik {

class ResourceSet;

/// The keys of one property of one object.
struct AnimationTrack {
    /// A path below the animated object, or any descendant's name; empty for the object itself.
    std::string target;
    /// "position", "rotation" (as quaternions), "scale", or another AnimatedProperty.
    std::string property;
    Ease ease = Ease::Linear;
    std::vector<float> times;  ///< Rising; at least one.
    std::vector<Vector4> values;

    Vector4 Sample(float time) const;
    /// The same, for a caller that has already looked at the property.
    Vector4 Sample(float time, bool isRotation) const;
    /// The same, looking first where the caller's last sample found its keys (`next`, the first key after the time),
    /// as a clip that plays on mostly stays between those keys or moves to the next ones. It keeps that place.
    Vector4 Sample(float time, bool isRotation, std::uint32_t& next) const;
};

/// Calls the method of that name, declared with Fields::Method, on the components of the animated object, or else of
/// its nearest ancestor that has one. The method takes nothing, or the argument as a string.
struct AnimationEvent {
    float time = 0;
    std::string name;
    std::string argument;
};

struct AnimationClip {
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;
};

/// Clips by name: those of a model ("hero.glb"), or of an XML file ("ui/transitions") such as
///
///     <Clips><Clip name="Pop"><Track property="scale" ease="OutBack" keys="0 0.8, 0.25 1"/></Clip></Clips>
///
/// A key is a time and one to four numbers; one stands for all, and a rotation is Euler degrees.
struct ClipSet {
    static std::shared_ptr<ClipSet> Load(ResourceSet& set, const std::string& name);

    /// Null when there is none.
    const AnimationClip* Find(std::string_view name) const;

    std::vector<AnimationClip> clips;
};

/// The clips that came with an imported model, on the model's root.
class ModelClips : public Component {
public:
    static void Describe(Fields<ModelClips>& fields);

    std::shared_ptr<ClipSet> clips;
};

/// Something that tracks can move: `const AnimatedProperty alpha{"alpha", &Find, &Get, &Set};` at file level.
class AnimatedProperty {
public:
    using Finder = Component* (*)(SceneElement&);
    using Getter = Vector4 (*)(Component&);
    using Setter = void (*)(Component&, Vector4);

    AnimatedProperty(std::string_view name, Finder find, Getter get, Setter set);
    /// Null for an unknown name.
    static const AnimatedProperty* Named(std::string_view name);

    template <class T>
    static Component* On(SceneElement& object) {
        return object.GetComponent<T>();
    }

    std::string_view name;
    Finder find;
    Getter get;
    Setter set;
};

}  // namespace tavrik
