#pragma once

#include <memory>

#include "engine/math/vector.h"

namespace tavrik {

class SoundClip;

struct VoiceSettings {
    float volume = 1;
    float pitch = 1;
    bool loops = false;
    bool isSpatial = false;
    Vector3 direction;  ///< In the listener's space. The shorter it is, the less the sound leans that way.
};

/// One clip sounding on the device, until this is destroyed.
class Voice {
public:
    /// Null when the device is closed or has no voice left.
    static std::unique_ptr<Voice> Start(const std::shared_ptr<SoundClip>& clip, float fromSeconds,
                                        const VoiceSettings& settings);

    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;
    ~Voice();

    void Apply(const VoiceSettings& settings) const;

private:
    Voice(unsigned source, std::shared_ptr<SoundClip> clip);
    bool IsOnOpenDevice() const;

    unsigned source;
    int opening;
    std::shared_ptr<SoundClip> clip;
};

}  // namespace tavrik
