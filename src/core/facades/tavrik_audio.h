#pragma once

#include <optional>

#include "core/facades/facade.h"
#include "engine/math/vector.h"
#include "engine/object/ref.h"

namespace tavrik {

class SoundClip;
class SoundSource;

/// How a clip is played. What is left absent is as the sound manager has it.
struct ClipOptions {
    bool force = false;  ///< Also when the clip has already played in this frame, or all sources are busy.
    std::optional<float> minDistance;
    std::optional<float> maxDistance;
    std::optional<float> volumeOverride;
    bool returnToPool = true;  ///< After the clip's length. Otherwise the caller gives the source back.
    bool loop = false;
    bool playOnAwake = true;  ///< Otherwise the caller starts it.
};

/// Sounds that come from a place in the world: `TavrikAudio::Play3DClip(clip, position, {.force = true})`.
class TavrikAudio : public Facade<TavrikAudio> {
public:
    class IImplementation {
    public:
        virtual ~IImplementation() = default;

        /// Empty when the clip is not played.
        virtual Ref<SoundSource> Play3DClip(const std::shared_ptr<SoundClip>& clip, Vector3 position,
                                            const ClipOptions& options) = 0;
    };

    static Ref<SoundSource> Play3DClip(const std::shared_ptr<SoundClip>& clip, Vector3 position,
                                       const ClipOptions& options = {}) {
        return Installed().Play3DClip(clip, position, options);
    }
};

}  // namespace tavrik
