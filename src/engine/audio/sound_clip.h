#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tavrik {

class ResourceSet;

/// A sound held in memory: a resource named by its WAV file, as "sounds/coin.wav".
class SoundClip {
public:
    /// Takes one or two channels of whole or floating-point samples.
    static std::shared_ptr<SoundClip> Load(ResourceSet& set, const std::string& file);

    /// In seconds, at normal pitch.
    float Length() const { return static_cast<float>(samples.size() / channels) / static_cast<float>(sampleRate); }

    std::string name;  ///< The file's, without folder and ending.
    int channels = 1;
    int sampleRate = 44100;
    std::vector<std::int16_t> samples;  ///< The channels take turns.
};

}  // namespace tavrik
