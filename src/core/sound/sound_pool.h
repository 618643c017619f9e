#pragma once

#include <vector>

#include "engine/object/ref.h"

namespace tavrik {

class SoundSource;
class Transform;

/// Sound sources to use again and again. A source is free while its object is inactive.
class SoundPool {
public:
    static constexpr int InitialPoolSize = 20;
    static constexpr int MaxPoolSize = 100;

    /// The sources hang below that transform, and go with it.
    explicit SoundPool(Transform& owner);

    /// Empty when all of a full pool are busy, unless it is forced to grow.
    Ref<SoundSource> GetAvailableAudioSource(bool force);
    /// Also ends its sound.
    void AddObjectToPool(SoundSource& source);

private:
    Ref<SoundSource> CreateNewAudioHelper();

    Ref<Transform> audioHelpersParent;
    std::vector<Ref<SoundSource>> pooledObjects;
};

}  // namespace tavrik
