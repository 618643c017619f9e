#include "engine/audio/sound_device.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#ifndef __EMSCRIPTEN__
#include <AL/alext.h>
#endif

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "engine/audio/sound_clip.h"
#include "engine/audio/voice.h"
#include "engine/object/immortal.h"
#ifndef __EMSCRIPTEN__
#include "engine/io/io_error.h"
#include "engine/platform/shared_libraries.h"
#endif

namespace tavrik {
namespace {

// clang-format off
#define TAVRIK_AL_FUNCTIONS(Function) \
    Function(alBufferData)            \
    Function(alDeleteBuffers)         \
    Function(alDeleteSources)         \
    Function(alDistanceModel)         \
    Function(alGenBuffers)            \
    Function(alGenSources)            \
    Function(alGetError)              \
    Function(alSource3f)              \
    Function(alSourcePlay)            \
    Function(alSourcef)               \
    Function(alSourcei)               \
    Function(alcCloseDevice)          \
    Function(alcCreateContext)        \
    Function(alcDestroyContext)       \
    Function(alcMakeContextCurrent)   \
    Function(alcOpenDevice)
#ifdef __EMSCRIPTEN__
#define TAVRIK_AL_PAGE_FUNCTIONS(Function) Function(alListenerf)
#else
#define TAVRIK_AL_PAGE_FUNCTIONS(Function) Function(alcDevicePauseSOFT) Function(alcDeviceResumeSOFT)
#endif
// clang-format on

/// The sound library's functions. On the desktop the program does not link it: it and what it needs in turn are seven
/// libraries that every start would load and bind, while only an open device calls them. The page's is part of the
/// page.
struct AlLibrary {
#ifdef __EMSCRIPTEN__
#define TAVRIK_AL_FUNCTION(name) decltype(&::name) name = &::name;
#else
#define TAVRIK_AL_FUNCTION(name) decltype(&::name) name = nullptr;
#endif
    TAVRIK_AL_FUNCTIONS(TAVRIK_AL_FUNCTION)
    TAVRIK_AL_PAGE_FUNCTIONS(TAVRIK_AL_FUNCTION)
#undef TAVRIK_AL_FUNCTION
};

#ifdef __EMSCRIPTEN__
const AlLibrary* LoadAl() {
    static const AlLibrary functions;
    return &functions;
}
#else
/// Loaded at the first call; nothing where the machine lacks it, which leaves the app without sound.
const AlLibrary* LoadAl() {
    return LoadedOnceOrNone<AlLibrary>([] {
        SharedLibraries open("sound", "this machine cannot play sounds");
        void* const al = open.Open("libopenal.so.1");
        AlLibrary functions;
#define TAVRIK_AL_FUNCTION(name) open.Find(al, #name, functions.name);
        TAVRIK_AL_FUNCTIONS(TAVRIK_AL_FUNCTION)
        TAVRIK_AL_PAGE_FUNCTIONS(TAVRIK_AL_FUNCTION)
#undef TAVRIK_AL_FUNCTION
        open.Keep();
        return functions;
    });
}
#endif

/// Only while a device is open, which loaded them.
const AlLibrary& Al() {
    return *LoadAl();
}

struct SoundOutput {
    ALuint BufferFor(const std::shared_ptr<SoundClip>& clip) {
        if (const auto known = buffers.find(clip); known != buffers.end()) {
            return known->second;
        }
        std::erase_if(buffers, [](const auto& entry) {
            if (entry.first.expired()) {
                Al().alDeleteBuffers(1, &entry.second);
            }
            return entry.first.expired();
        });
        ALuint& buffer = buffers[clip];
        Al().alGenBuffers(1, &buffer);
        Al().alBufferData(buffer, clip->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, clip->samples.data(),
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
    if (output.device || !LoadAl() || !(output.device = Al().alcOpenDevice(nullptr))) {
        return;
    }
    output.context = Al().alcCreateContext(output.device, nullptr);
    if (output.context) {
        Al().alcMakeContextCurrent(output.context);
        // Sources work out their own volume, so that it is known without a device.
        Al().alDistanceModel(AL_NONE);
    }
}

SoundDevice::~SoundDevice() {
    auto& output = Immortal<SoundOutput>();
    if (output.context) {
        Al().alDeleteSources(static_cast<ALsizei>(output.sources.size()), output.sources.data());
        for (const auto& [clip, buffer] : output.buffers) {
            Al().alDeleteBuffers(1, &buffer);
        }
        Al().alcMakeContextCurrent(nullptr);
        Al().alcDestroyContext(output.context);
    }
    if (output.device) {
        Al().alcCloseDevice(output.device);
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
        Al().alListenerf(AL_GAIN, paused ? 0.f : 1.f);
#else
        (paused ? Al().alcDevicePauseSOFT : Al().alcDeviceResumeSOFT)(Immortal<SoundOutput>().device);
#endif
    }
}

std::unique_ptr<Voice> Voice::Start(const std::shared_ptr<SoundClip>& clip, float fromSeconds,
                                    const VoiceSettings& settings) {
    if (!SoundDevice::IsOpen()) {
        return nullptr;
    }
    ALuint source = 0;
    Al().alGetError();
    Al().alGenSources(1, &source);
    if (Al().alGetError() != AL_NO_ERROR) {
        return nullptr;
    }
    std::unique_ptr<Voice> voice(new Voice(source, clip));
    Al().alSourcei(source, AL_BUFFER, static_cast<ALint>(Immortal<SoundOutput>().BufferFor(clip)));
    Al().alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    Al().alSourcef(source, AL_SEC_OFFSET, fromSeconds);
    voice->Apply(settings);
    Al().alSourcePlay(source);
    return voice;
}

Voice::Voice(unsigned source, std::shared_ptr<SoundClip> clip)
    : source(source), opening(Immortal<SoundOutput>().opening), clip(std::move(clip)) {
    Immortal<SoundOutput>().sources.push_back(source);
}

Voice::~Voice() {
    if (IsOnOpenDevice()) {
        Al().alDeleteSources(1, &source);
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
    Al().alSource3f(source, AL_POSITION, way.x, way.y, -way.z);
    // The browser's library places every mono source by its position, which for a plain sound lies straight ahead.
#ifndef __EMSCRIPTEN__
    Al().alSourcei(source, AL_SOURCE_SPATIALIZE_SOFT, settings.isSpatial ? AL_TRUE : AL_AUTO_SOFT);
#endif
    Al().alSourcef(source, AL_GAIN, settings.volume);
    Al().alSourcef(source, AL_PITCH, settings.pitch);
    Al().alSourcei(source, AL_LOOPING, settings.loops);
}

}  // namespace tavrik
