/*
 * Tests which sounds get played, how pooled sources are reused, and how volume settings reach the
 * mixer. The fixture sets up a listener and a sound manager, and the tests then step simulated
 * time to let clips finish and sources return. Limits by distance, by frame and by pool size all
 * show as an empty result from the play call.
 */
#include "core/sound/sound_manager.h"

#include "core/preferences/settings.h"
#include "engine/audio/mixer.h"
#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/io/preferences.h"
#include "engine/render/graphics.h"
#include "tests/core/running_game.h"
#include "tests/support/test_world.h"

namespace tavrik {
namespace {

class SoundManagerTest : public testing::Test {
protected:
    // The members below are already built when this body runs, so the frame lets the listener and
    // the manager start up before a test begins.
    SoundManagerTest() { StepFrames(); }

    static std::shared_ptr<SoundClip> SecondOfSound(std::string name) {
        auto clip = std::make_shared<SoundClip>();
        clip->name = std::move(name);
        // As many samples as the sample rate make one second of silence.
        clip->samples.resize(clip->sampleRate);
        return clip;
    }

    const Ref<SceneObject> ears = InstantiateXml(R"(<SoundListener position="100 0 0"/>)");
    const Ref<SoundManager> sounds = InstantiateXml("<SoundManager/>")->GetComponent<SoundManager>();
    const std::shared_ptr<SoundClip> coin = SecondOfSound("coin");
    // This is 44 units from the listener.
    const Vector3 nearby{100, 0, 44};
};

TEST_F(SoundManagerTest, OnlyPositionedSoundsAreDroppedForDistance) {
    // At 46 units the sound is dropped although its own maximum distance is 100. The dropped
    // attempt does not use up the clip's turn, since the next line plays it in the same frame.
    EXPECT_FALSE(TavrikAudio::Play3DClip(coin, {100, 0, 46}, {.maxDistance = 100}));
    EXPECT_TRUE(TavrikAudio::Play3DClip(coin, nearby));
    EXPECT_GT(sounds->Play2DClip(coin)->HeardVolume(), 0.9f);
}

TEST_F(SoundManagerTest, AClipPlaysOnceInAFrameUnlessForced) {
    EXPECT_TRUE(sounds->Play3DClip(coin, nearby));
    EXPECT_FALSE(sounds->Play3DClip(coin, nearby));
    EXPECT_TRUE(sounds->Play3DClip(coin, nearby, {.force = true}));
    StepFrames();
    EXPECT_TRUE(sounds->Play3DClip(coin, nearby));
}

TEST_F(SoundManagerTest, AFullPoolOnlyGrowsByForceAndFreesItself) {
    // Playing the same clip many times in one frame works here because the once-a-frame rule does
    // not hold back 2D sounds.
    for (int count = 0; count < SoundPool::MaxPoolSize; ++count) {
        sounds->Play2DClip(coin);
    }
    EXPECT_FALSE(sounds->Play3DClip(coin, nearby));
    // A 2D sound still gets a source from the full pool, where a 3D sound without force is
    // refused.
    EXPECT_TRUE(sounds->Play2DClip(coin));
    sounds->StopAllSounds();
    // The wait outlasts the one-second clips, so their sources are free again.
    StepSeconds(1.1);
    EXPECT_TRUE(sounds->Play3DClip(coin, nearby));
}

TEST_F(SoundManagerTest, ASourceReturnedEarlyIsNotCutShortInItsNextUse) {
    const auto first = sounds->Play3DClip(coin, nearby);
    StepSeconds(0.5);
    sounds->PutSoundBackIntoPool(first);
    const auto engine = sounds->Play3DClip(SecondOfSound("engine"), nearby, {.returnToPool = false, .loop = true});
    // The test means something only if the same source is reused. A return still pending from the
    // first use would come due half a second from here, well within the two seconds that follow.
    ASSERT_EQ(engine, first);
    StepSeconds(2);
    EXPECT_TRUE(engine->IsPlaying());
}

TEST_F(SoundManagerTest, TheBackgroundLoopsUntilANameStopsIt) {
    sounds->SetBackgroundSound("Birds");
    const auto background = sounds->GetComponent<SoundSource>();
    ASSERT_TRUE(background->clip);
    // One second past the clip's length, only a looping source is still playing.
    StepSeconds(background->clip->Length() + 1);
    EXPECT_TRUE(background->IsPlaying());
    sounds->SetBackgroundSound("");
    EXPECT_FALSE(background->IsPlaying());
}

TEST_F(SoundManagerTest, MutingSilencesAndUnmutingRestoresTheSavedVolume) {
    sounds->SetMasterVolume(0.1f, true);
    sounds->MuteMasterVolume(true, false);
    EXPECT_EQ(sounds->Play2DClip(coin)->HeardVolume(), 0);
    // Muting with false as the second argument silences the mixer but leaves the stored setting
    // alone.
    EXPECT_FALSE(Settings::MuteMasterAudioGroup());
    sounds->MuteMasterVolume(false, false);
    // A volume of 0.1 is 20 * log10(0.1) = -20 decibels.
    EXPECT_NEAR(Mixer::Decibels("MasterVolume"), -20, 0.01);
}

TEST(SettingsTest, StoredChoicesAreAppliedOnceTheGameSceneIsThere) {
    Preferences::SetFloat("MasterVolume", 0);
    Preferences::SetInt("UseShadows", 0);
    // The key has to be spelled exactly like this to match the one that Settings reads.
    Preferences::SetFloat("Sensivity", 3);
    InstantiateXml("<Settings/>");
    StepFrames(3);
    // Three frames without a game scene leave the stored choice unapplied; one frame after the
    // install is enough.
    EXPECT_TRUE(Graphics::Settings().shadows);

    RunningGame::Install();
    StepFrames();
    EXPECT_FALSE(Graphics::Settings().shadows);
    // The master volume of 0 also silences the SFX group.
    EXPECT_EQ(Mixer::Gain("SFX"), 0);
    EXPECT_EQ(Settings::Sensitivity(), 3);
}

}  // namespace
}  // namespace tavrik
