#include "engine/audio/sound_device.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#ifndef __EMSCRIPTEN__
#include <AL/alext.h>
#endif

#include <algorithm>
#include <map>
#include <vector>

#include "engine/audio/sound_clip.h"
#include "engine/audio/voice.h"
#include "engine/object/immortal.h"

namespace tavrik {
namespace {

struct SoundOutput {
    ALuint BufferFor(const std::shared_ptr<SoundClip>& clip) {
        if (const auto known = buffers.find(clip); known != buffers.end()) {
            return known->second;
        }
        std::erase_if(buffers, [](const auto& entry) {
            if (entry.first.expired()) {
                alDeleteBuffers(1, &entry.second);
            }
            return entry.first.expired();
        });
        ALuint& buffer = buffers[clip];
        alGenBuffers(1, &buffer);
        alBufferData(buffer, clip->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, clip->samples.data(),
                     static_cast<ALsizei>(clip->samples.size() * sizeof clip->samples[0]), clip->sampleRate);
        return buffer;
    }

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    int opening = 0;  ///< Tells the voices of an earlier device from this one's.
    std::map<std::weak_ptr<SoundClip>, ALuint, std::owner_less<>> buffers;
    std::vector<ALuint> sources;
};

}  // namespace

SoundDevice::SoundDevice() {
    auto& output = Immortal<SoundOutput>();
    if (output.device || !(output.device = alcOpenDevice(nullptr))) {
        return;
    }
    output.context = alcCreateContext(output.device, nullptr);
    if (output.context) {
        alcMakeContextCurrent(output.context);
        // Sources work out their own volume, so that it is known without a device.
        alDistanceModel(AL_NONE);
    }
}

SoundDevice::~SoundDevice() {
    auto& output = Immortal<SoundOutput>();
    if (output.context) {
        alDeleteSources(static_cast<ALsizei>(output.sources.size()), output.sources.data());
        for (const auto& [clip, buffer] : output.buffers) {
            alDeleteBuffers(1, &buffer);
        }
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(output.context);
    }
    if (output.device) {
        alcCloseDevice(output.device);
    }
    output = {.opening = output.opening + 1};
}

bool SoundDevice::IsOpen() {
    return Immortal<SoundOutput>().context != nullptr;
}

void SoundDevice::SetPaused(bool paused) {
    if (IsOpen()) {
#ifdef __EMSCRIPTEN__
        // The browser's sound cannot be paused through its library; silence holds the place.
        alListenerf(AL_GAIN, paused ? 0.f : 1.f);
#else
        (paused ? alcDevicePauseSOFT : alcDeviceResumeSOFT)(Immortal<SoundOutput>().device);
#endif
    }
}

std::unique_ptr<Voice> Voice::Start(const std::shared_ptr<SoundClip>& clip, float fromSeconds,
                                    const VoiceSettings& settings) {
    if (!SoundDevice::IsOpen()) {
        return nullptr;
    }
    ALuint source = 0;
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        return nullptr;
    }
    std::unique_ptr<Voice> voice(new Voice(source, clip));
    alSourcei(source, AL_BUFFER, static_cast<ALint>(Immortal<SoundOutput>().BufferFor(clip)));
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(source, AL_SEC_OFFSET, fromSeconds);
    voice->Apply(settings);
    alSourcePlay(source);
    return voice;
}

Voice::Voice(unsigned source, std::shared_ptr<SoundClip> clip)
    : source(source), opening(Immortal<SoundOutput>().opening), clip(std::move(clip)) {
    Immortal<SoundOutput>().sources.push_back(source);
}

Voice::~Voice() {
    if (IsOnOpenDevice()) {
        alDeleteSources(1, &source);
        std::erase(Immortal<SoundOutput>().sources, source);
    }
}

bool Voice::IsOnOpenDevice() const {
    return opening == Immortal<SoundOutput>().opening;
}

void Voice::Apply(const VoiceSettings& settings) const {
    if (!IsOnOpenDevice()) {
        return;
    }
    // What the direction lacks in length is made up from straight ahead, which for the device is -z.
    const Vector3 way = settings.direction + Vector3::Forward * (1 - settings.direction.Length());
    alSource3f(source, AL_POSITION, way.x, way.y, -way.z);
    // The browser's library places every mono source by its position, which for a plain sound lies straight ahead.
#ifndef __EMSCRIPTEN__
    alSourcei(source, AL_SOURCE_SPATIALIZE_SOFT, settings.isSpatial ? AL_TRUE : AL_AUTO_SOFT);
#endif
    alSourcef(source, AL_GAIN, settings.volume);
    alSourcef(source, AL_PITCH, settings.pitch);
    alSourcei(source, AL_LOOPING, settings.loops);
}

}  // namespace tavrik
