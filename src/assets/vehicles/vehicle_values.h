#pragma once

#include <optional>

#include "engine/object/ref.h"

namespace tavrik {

class SoundSource;
struct SaveGameSceneAsset;

/// The three creator values of a drive, which cars and tanks save under the same names. One that is not a finite
/// number, edited or downloaded, counts as unset.
struct DriveValues {
    std::optional<float>& maxSpeed;
    std::optional<float>& acceleration;
    std::optional<float>& brakeTorque;

    void Save(SaveGameSceneAsset& record) const;
    void Load(const SaveGameSceneAsset& record) const;
};

/// Stops a sound that its holder took from the pool, gives it back and forgets it, so that a second call touches
/// nothing.
void GiveBackSound(Ref<SoundSource>& source);

}  // namespace tavrik
