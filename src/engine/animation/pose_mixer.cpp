/*
 * Mixes clips into the properties of components, and also finds clips and delivers their events.
 * For each layer, from the lowest up, Add sums the weighted samples into channels and FinishLayer
 * lays that sum over what the layers before it gave; Write then sets the components once. A
 * channel stands for one property of one component and is shared by all clips that move it. Tracks
 * are bound to channels when a clip is first added, and Reset drops those bindings.
 */
#include "engine/animation/pose_mixer.h"

#include <algorithm>
#include <bit>

#include "engine/object/failure.h"
#include "engine/scene/class_info.h"
#include "engine/scene/scene_object.h"

namespace tavrik {
namespace {

// Marks a track with nothing to move, so that it is skipped without being looked up again each
// frame.
constexpr int NoChannel = -1;

/// A rotation has two forms; adding needs the one on the same side.
Vector4 OnSideOf(Vector4 reference, Vector4 value, bool isRotation) {
    // A quaternion and its negative are the same rotation, yet equal shares of the two would sum
    // to zero. A reference that is still zero gives a dot product of 0 and leaves the value as it
    // is.
    const bool opposed = isRotation && Dot(std::bit_cast<Quaternion>(reference), std::bit_cast<Quaternion>(value)) < 0;
    return opposed ? value * -1 : value;
}

// Each component of the object with a fitting method is called, not just the first. The event is a
// copy, as the methods are handed a pointer to its argument.
bool SendEvent(const SceneObject& object, AnimationEvent event) {
    bool received = false;
    for (const Ref<Component>& component : object.GetComponents<Component>()) {
        const MethodInfo* method = component ? component->Class().FindMethod(event.name) : nullptr;
        if (method && (!method->argumentType || *method->argumentType == typeid(std::string))) {
            received = true;
            Guarded(component, event.name, [&] { method->call(component, &event.argument); });
        }
    }
    return received;
}

}  // namespace

Ref<Transform> FindAnimated(Transform& root, std::string_view target) {
    const Ref<Transform> byPath = target.empty() ? Ref(&root) : root.Find(target);
    // When the path does not fit this hierarchy, the last name alone is sought: "Hips/Spine/Head"
    // finds a "Head" at any depth. Without a slash, rfind gives npos, and adding 1 wraps to 0,
    // which keeps the whole name.
    return byPath ? byPath : root.FindDescendant(target.substr(target.rfind('/') + 1));
}

int PoseMixer::ChannelFor(Transform& root, const AnimationTrack& track) {
    const AnimatedProperty* property = AnimatedProperty::Named(track.property);
    const Ref<Transform> target = FindAnimated(root, track.target);
    Component* component = target && property && !track.times.empty() ? property->find(*target) : nullptr;
    if (!component) {
        return NoChannel;
    }
    const auto found = std::ranges::find_if(channels, [&](const Channel& channel) {
        return channel.component == component && channel.property == property;
    });
    // When none was found this equals the size, the place the new channel is about to take. It is
    // worked out first because push_back may invalidate the iterator.
    const auto index = static_cast<int>(found - channels.begin());
    if (found == channels.end()) {
        // The value found at binding is the rest, which shows wherever no layer covers the
        // property.
        const Vector4 rest = property->get(*component);
        channels.push_back({component, property, track.property == "rotation", rest, rest});
    }
    return index;
}

// A binding is known by its clip alone, so until a Reset a mixer has to be used with the same
// root. The reference returned holds only until another clip is bound.
std::vector<PoseMixer::BoundTrack>& PoseMixer::TracksOf(Transform& root, const AnimationClip& clip) {
    // The clips come in the same order frame after frame, so the one wanted is nearly always the next.
    for (std::size_t looked = 0; looked < bindings.size(); ++looked) {
        const std::size_t index = (nextBinding + looked) % bindings.size();
        if (bindings[index].clip == &clip) {
            nextBinding = index + 1;
            return bindings[index].tracks;
        }
    }
    std::vector<BoundTrack> found;
    for (const AnimationTrack& track : clip.tracks) {
        found.push_back({ChannelFor(root, track)});
    }
    // Points past the binding added next; the search wraps it round.
    nextBinding = bindings.size() + 1;
    return bindings.emplace_back(Binding{&clip, std::move(found)}).tracks;
}

void PoseMixer::Add(Transform& root, const AnimationClip& clip, float time, float weight,
                    const std::vector<Ref<Transform>>& masks) {
    std::vector<BoundTrack>& bound = TracksOf(root, clip);
    for (std::size_t track = 0; track < bound.size(); ++track) {
        if (bound[track].channel != NoChannel) {
            Channel& channel = channels[bound[track].channel];
            // What a mask leaves out would be dropped when the layer is laid over the others. The objects are asked
            // frame by frame, as the hierarchy below the root may change.
            const auto isBelow = [&](const Transform* mask) { return channel.component->transform->IsChildOf(mask); };
            if (!masks.empty() && (!channel.component || std::ranges::none_of(masks, isBelow))) {
                continue;
            }
            const Vector4 value =
                OnSideOf(channel.layerSum, clip.tracks[track].Sample(time, channel.isRotation, bound[track].nextKey),
                         channel.isRotation);
            channel.layerSum = channel.layerSum + value * weight;
            channel.layerWeight += weight;
        }
    }
}

void PoseMixer::FinishLayer(float weight) {
    for (Channel& channel : channels) {
        // The sums are emptied even for channels that are then skipped, so that the next layer
        // starts from nothing.
        const Vector4 sum = std::exchange(channel.layerSum, {});
        const float covered = std::exchange(channel.layerWeight, 0);
        if (covered <= 0 || !channel.component) {
            continue;
        }
        // As far as the layer's clips leave a property alone, what lies below shows through.
        const Vector4 below = OnSideOf(sum, channel.value, channel.isRotation);
        // With a value of 10 below, a clip of 20 added at weight 0.5 and a layer weight of 1, the
        // sum is 10 and the result 10 * 0.5 + 10 = 15.
        channel.value = below * (1 - covered * weight) + sum * weight;
        channel.isMoved = true;
    }
}

void PoseMixer::Write() {
    // Writing may deactivate objects, whose callbacks may reset this mixer.
    for (std::size_t index = 0; index < channels.size(); ++index) {
        Channel& channel = channels[index];
        // Each frame's mix starts from the rest again, not from the last result.
        const Vector4 value = std::exchange(channel.value, channel.rest);
        // A channel moved in the last frame but not in this one is written once more, which brings
        // it back to its rest. After that it is left alone, and other code may set the property.
        const bool wasMoved = std::exchange(channel.wasMoved, std::exchange(channel.isMoved, false));
        if (channel.component && (wasMoved || channel.wasMoved)) {
            // The channel is not to be touched after this call, since a reset within it empties
            // the list.
            channel.property->set(*channel.component, value);
        }
    }
}

void PoseMixer::Reset() {
    // With nothing added since the last frame, this puts what that frame moved back to its rest
    // before the channels are forgotten.
    Write();
    channels.clear();
    bindings.clear();
}

namespace {

constexpr std::size_t CacheLine = 64;

/// Asks memory for every line of a block.
template <class T>
void PrefetchAll(const std::vector<T>& items) {
    const auto* first = reinterpret_cast<const char*>(items.data());
    for (std::size_t offset = 0; offset < items.size() * sizeof(T); offset += CacheLine) {
        __builtin_prefetch(first + offset);
    }
}

}  // namespace

void PoseMixer::PrefetchBlocks() const {
    PrefetchAll(channels);
    PrefetchAll(bindings);
}

// Finding the tracks means reading the bindings themselves, so this gains most once PrefetchBlocks
// has had time to bring those in.
void PoseMixer::PrefetchInner() const {
    for (const Binding& binding : bindings) {
        PrefetchAll(binding.tracks);
    }
}

void CollectEvents(const AnimationClip& clip, double from, double to, std::vector<AnimationEvent>& events) {
    const bool repeats = clip.loop && clip.length > 0;
    for (const AnimationEvent& event : clip.events) {
        // For a looping clip this is the first recurrence at or after from. With a length of 2, an
        // event at 0.5 and from at 4.4, it is 0.5 + 2 * 2 = 4.5.
        const double next = event.time + (repeats ? std::ceil((from - event.time) / clip.length) * clip.length : 0);
        // The start is included and the end is not, so an event on the border of two frames is
        // sent once. Backwards play leaves the range empty and collects nothing.
        if (next >= from && next >= event.time && next < to) {
            events.push_back(event);
        }
    }
}

void SendEvents(Ref<SceneObject> object, const std::vector<AnimationEvent>& events) {
    for (const AnimationEvent& event : events) {
        // The object is tested for each event, as a receiver of an earlier one may have destroyed
        // it. From there the search climbs until an object has a receiver.
        Ref<Transform> place = object ? object->transform : nullptr;
        while (place && !SendEvent(*place->sceneObject, event)) {
            place = place->Parent();
        }
    }
}

const AnimationClip* FindClip(std::string_view name, const std::shared_ptr<ClipSet>& set, const SceneObject& object,
                              std::vector<std::shared_ptr<ClipSet>>& held) {
    const auto findIn = [&](const std::shared_ptr<ClipSet>& candidate) {
        const AnimationClip* clip = candidate ? candidate->Find(name) : nullptr;
        // The clip is returned as a bare pointer, so the caller's list has to own its set; the
        // count keeps repeated lookups from growing the list.
        if (clip && std::ranges::count(held, candidate) == 0) {
            held.push_back(candidate);
        }
        return clip;
    };
    // The given set goes before those of the models, so its clip wins when names are the same.
    if (const AnimationClip* clip = findIn(set)) {
        return clip;
    }
    for (const auto& model : object.GetComponentsInChildren<ModelClips>(Include::Inactive)) {
        if (const AnimationClip* clip = findIn(model->clips)) {
            return clip;
        }
    }
    return nullptr;
}

}  // namespace tavrik
