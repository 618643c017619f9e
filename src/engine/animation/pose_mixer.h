#pragma once

#include "engine/animation/animation_clip.h"

namespace tavrik {

/// Blends clips, layer by layer, and writes the result to the objects below one root. A property that the clips stop
/// moving goes back to what it was when a clip first used it.
class PoseMixer {
public:
    /// Adds a clip's pose to the layer being built. With masks, only at and below those objects: the rest of the clip
    /// is not sampled.
    void Add(Transform& root, const AnimationClip& clip, float time, float weight,
             const std::vector<Ref<Transform>>& masks = {});
    /// Lays that layer over those before it.
    void FinishLayer(float weight);
    void Write();
    /// Puts everything back, and forgets the objects, as after the hierarchy has changed.
    void Reset();

    /// Ask memory for the mixer's blocks ahead of a use, and then for the blocks below those.
    void PrefetchBlocks() const;
    void PrefetchInner() const;

private:
    struct Channel {
        Ref<Component> component;
        const AnimatedProperty* property;
        bool isRotation;
        Vector4 rest;
        Vector4 value;
        Vector4 layerSum;
        float layerWeight = 0;
        bool isMoved = false;
        bool wasMoved = false;
    };

    /// A track's channel, and where its last sample found its keys.
    struct BoundTrack {
        int channel;
        std::uint32_t nextKey = 0;
    };

    /// A clip's tracks, by the channels that they move.
    struct Binding {
        const AnimationClip* clip;
        std::vector<BoundTrack> tracks;
    };

    std::vector<BoundTrack>& TracksOf(Transform& root, const AnimationClip& clip);
    int ChannelFor(Transform& root, const AnimationTrack& track);

    std::vector<Channel> channels;
    std::vector<Binding> bindings;
    std::size_t nextBinding = 0;  ///< Where the search for the next clip starts.
};

/// A path below the root, or any descendant's name; the root for an empty one.
Ref<Transform> FindAnimated(Transform& root, std::string_view target);

/// Appends the events from one time in the clip up to, but not at, a later one. Times go on past a loop's end.
void CollectEvents(const AnimationClip& clip, double from, double to, std::vector<AnimationEvent>& events);
void SendEvents(Ref<SceneObject> object, const std::vector<AnimationEvent>& events);

/// The clip from the set, or else from a model at or below the object. Null when there is none. The set that holds it
/// is added to `held`.
const AnimationClip* FindClip(std::string_view name, const std::shared_ptr<ClipSet>& set, const SceneObject& object,
                              std::vector<std::shared_ptr<ClipSet>>& held);

}  // namespace tavrik
