/*
 * Lends out sound sources that sit on scene objects under one parent, using each object's active
 * flag as the only mark of being busy.
 */
#include "core/sound/sound_pool.h"

#include "engine/audio/sound_source.h"
#include "engine/scene/scene_object.h"

namespace tavrik {

SoundPool::SoundPool(Transform& owner)
    : audioHelpersParent(SceneObject::Create("AudioHelpersPool", &owner)->transform) {
    for (int count = 0; count < InitialPoolSize; ++count) {
        // A new source counts as busy until this call deactivates its object.
        AddObjectToPool(*CreateNewAudioHelper());
    }
}

Ref<SoundSource> SoundPool::GetAvailableAudioSource(bool force) {
    // A source that its user moved onto an asset is destroyed with that asset.
    std::erase(pooledObjects, nullptr);
    for (const Ref<SoundSource>& source : pooledObjects) {
        if (!source->sceneObject->IsActiveSelf()) {
            source->sceneObject->SetActive(true);
            return source;
        }
    }
    // Force ignores the limit of 100, and the extra source stays in the pool for later use.
    return force || pooledObjects.size() < MaxPoolSize ? CreateNewAudioHelper() : nullptr;
}

void SoundPool::AddObjectToPool(SoundSource& source) {
    source.sceneObject->SetActive(false);
    // Brings back a source that its user attached elsewhere.
    if (source.transform->Parent() != audioHelpersParent) {
        source.transform->SetParent(audioHelpersParent);
    }
}

// The source joins pooledObjects at once, so it counts towards the limit while in use.
Ref<SoundSource> SoundPool::CreateNewAudioHelper() {
    return pooledObjects.emplace_back(
        SceneObject::Create("AudioHelper", audioHelpersParent)->AddComponent<SoundSource>());
}

}  // namespace tavrik
