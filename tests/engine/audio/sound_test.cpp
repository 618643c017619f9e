/*
 * Checks sound from the bytes of a file to the volume heard, using WAV files built in memory.
 * WavFile feeds both LoadWav, for the decoding tests, and HummingSource, which gives the other
 * tests a playing component. The playback steps form one shared function that runs before, during
 * and after the life of a SoundDevice, so their timing must not depend on one being open.
 */
#include <cstdlib>

#include "engine/audio/mixer.h"
#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_device.h"
#include "engine/audio/sound_source.h"
#include "engine/tasks/clock.h"
#include "engine/templates/resources.h"
#include "tests/support/test_world.h"

namespace tavrik {
namespace {

using namespace std::string_literals;

/// One channel at 8000 samples a second, with a chunk of odd length before the samples.
std::string WavFile(int encoding, int bits, const std::string& samples) {
    const auto number = [](std::size_t value, int bytes) {
        return std::string(reinterpret_cast<const char*>(&value), bytes);
    };
    // The s suffix keeps the zero bytes inside the literals. The RIFF size, byte rate and block
    // size stay zero, so the loader has to manage without them. The zero after x pads the odd
    // chunk to an even length.
    return "RIFF\0\0\0\0WAVEfmt "s + number(16, 4) + number(encoding, 2) + number(1, 2) + number(8000, 4) +
           number(0, 6) + number(bits, 2) + "note" + number(1, 4) + "x\0data"s + number(samples.size(), 4) + samples;
}

std::shared_ptr<SoundClip> LoadWav(const std::string& contents) {
    return ResourceSet::FromFiles("test", {{"sounds/hum.wav", contents}})->Load<SoundClip>("sounds/hum.wav");
}

/// Its clip lasts a second.
Ref<SoundSource> HummingSource(const std::string& attributes = "") {
    return InstantiateXml("<SoundSource clip='hum.wav' playsOnEnable='true' " + attributes + "/>",
                          {{"hum.wav", WavFile(1, 16, std::string(16000, '\1'))}})
        ->GetComponent<SoundSource>();
}

TEST(Sound, ReadsEachSampleFormatAndRefusesDamagedFiles) {
    for (const std::string& file : {WavFile(1, 8, "\x40"), WavFile(1, 16, "\0\xC0"s), WavFile(1, 24, "\0\0\xC0"s),
                                    WavFile(3, 32, "\0\0\0\xBF"s)}) {
        // Each file holds minus one half. 8-bit samples are unsigned, so 0x40 gives (64 - 128) *
        // 256 = -16384; the float gives -0.5 * 32768.
        EXPECT_THAT(LoadWav(file)->samples, ::testing::ElementsAre(-16384));
    }
    // The seventh byte is half a sample and is dropped.
    EXPECT_THAT(LoadWav(WavFile(1, 16, "\0\xC0\xFF\x7F\x01\x80\x05"s))->samples,
                ::testing::ElementsAre(-16384, 32767, -32767));
    const std::string whole = WavFile(1, 16, "");
    EXPECT_EQ(LoadWav(whole)->name, "hum");
    for (std::size_t length = 0; length < whole.size(); ++length) {
        EXPECT_THROW(LoadWav(whole.substr(0, length)), ContentError) << length;
    }
    EXPECT_THROW(LoadWav(WavFile(2, 4, "abcd")), ContentError);
}

void ExpectPlaybackToFollowTheClock() {
    Clock::SetTimeScale(0);
    const auto plain = HummingSource();
    const auto quick = HummingSource("pitch='2'");
    const auto looping = HummingSource("loops='true'");
    // Sound runs on while game time is stopped. At double pitch the one-second clip is over after
    // 0.5 s.
    StepSeconds(0.6);
    EXPECT_TRUE(plain->IsPlaying());
    EXPECT_FALSE(quick->IsPlaying());
    // This second sound ends at 1.6 s, so the source still counts as playing at 1.3 s, when its
    // own clip is through and the loop is 0.3 s into its second round.
    plain->PlayOnce(plain->clip);
    StepSeconds(0.7);
    EXPECT_TRUE(plain->IsPlaying());
    EXPECT_NEAR(looping->Time(), 0.3, 0.04);
    StepSeconds(0.4);
    EXPECT_FALSE(plain->IsPlaying());

    looping->sceneObject->SetActive(false);
    looping->Play();
    EXPECT_FALSE(looping->IsPlaying());
    looping->sceneObject->SetActive(true);
    EXPECT_TRUE(looping->IsPlaying());
    StepFrames();
}

TEST(Sound, PlaysTheSameWithAndWithoutADevice) {
    ExpectPlaybackToFollowTheClock();
    EXPECT_FALSE(SoundDevice::IsOpen());
    {
        // Has to be set before the device opens: OpenAL Soft then uses its null driver and needs
        // no sound hardware.
        setenv("ALSOFT_DRIVERS", "null", 1);
        const SoundDevice device;
        ASSERT_TRUE(SoundDevice::IsOpen());
        ExpectPlaybackToFollowTheClock();
    }
    // The loops outlive the device.
    ExpectPlaybackToFollowTheClock();
}

TEST(Sound, VolumeFollowsDistanceAndTheMixer) {
    const auto source = HummingSource("group='SFX' volume='0.5' spatialBlend='1' minDistance='2' maxDistance='12'");
    EXPECT_EQ(source->HeardVolume(), 0);
    const auto listener = SceneObject::Create("Ears")->AddComponent<SoundListener>();
    // At 7 the factor is (12 - 7) / (12 - 2) = 0.5, which halves the source's own 0.5.
    for (const auto& [distance, volume] : {std::pair(1.0f, 0.5f), {7, 0.25f}, {13, 0}}) {
        listener->transform->SetPosition({distance, 0, 0});
        EXPECT_FLOAT_EQ(source->HeardVolume(), volume);
    }
    // The listener still stands at 13, but without spatial blend the distance no longer counts.
    // -20 dB is a factor of 0.1.
    source->spatialBlend = 0;
    Mixer::SetDecibels("MasterVolume", -20);
    EXPECT_FLOAT_EQ(source->HeardVolume(), 0.05f);
    Mixer::SetDecibels("MasterVolume", Mixer::SilentDecibels);
    EXPECT_EQ(source->HeardVolume(), 0);

    ExpectedFailures failures;
    source->group = "Choir";
    // Three frames with an unknown group must yield one message, not three.
    StepFrames(3);
    EXPECT_THAT(failures.messages, ::testing::ElementsAre(::testing::HasSubstr("Choir")));
}

}  // namespace
}  // namespace tavrik
