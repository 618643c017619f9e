/*
 * Runs two checks twice, once with an avatar creator open and once with none, to show what work on
 * a game's objects waits for its closing. The fixture turns the bool parameter into a
 * CharacterCreator held in a static instance, and the tests compare their results with Open(), so
 * one expectation serves both runs.
 */
#include "app/facades/tavrik_app_x_asset_storage.h"
#include "assets/parts/x_asset_particles.h"
#include "controls/cameras/cameras.h"
#include "multiplayer/avatars/creator/character_creator.h"
#include "tests/support/test_world.h"

namespace tavrik {
namespace {

// What belongs to games waits while the avatar creator is open, and runs once it is closed.
class CreatorOpen : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        InstallTavrikAppXAssetStorage();
        if (GetParam()) {
            // Its scene's own parts play no role here: only that it exists.
            creator = InstantiateXml("<Object/>");
            CharacterCreator::Instance = creator->AddComponent<CharacterCreator>();
        }
    }
    // The instance is static and outlives the fixture; left set, it would make a later Closed run
    // see an open creator.
    void TearDown() override { CharacterCreator::Instance = nullptr; }
    bool Open() const { return GetParam(); }

    Ref<SceneObject> creator;
};

TEST_P(CreatorOpen, TurningPostEffectsOffLeavesThemOnlyWhileTheCreatorIsOpen) {
    const Ref<SceneObject> rigs = InstantiateXml(
        "<Object><Cameras/><Object name=\"Rig\"><Object name=\"Glow\"><PostEffect/></Object></Object></Object>");
    Cameras::instance = rigs->GetComponent<Cameras>();
    Cameras::SetPostProcessing(false);
    EXPECT_EQ(rigs->transform->Find("Rig/Glow")->sceneObject->IsActiveSelf(), Open());
    Cameras::SetPostProcessing(true);
    EXPECT_TRUE(rigs->transform->Find("Rig/Glow")->sceneObject->IsActiveSelf());
    Cameras::instance = nullptr;
}

TEST_P(CreatorOpen, ACharactersParticlesAreSetUpOnlyOnceTheCreatorIsClosed) {
    const Ref<SceneObject> character =
        InstantiateXml("<Object><X_Character_Particles ParticleSlug=\"x_no_such_glow\"/></Object>");
    const Ref<X_Character_Particles> particles = character->GetComponent<X_Character_Particles>();
    // An Init that comes too early leaves IsInit false and can simply be repeated, as is done
    // below once the creator is gone.
    particles->Init();
    EXPECT_EQ(particles->IsInit, !Open());
    if (Open()) {
        Destroy(creator);
        // Destroy needs a frame to take effect, so IsOpen is asked after stepping.
        StepFrames();
        ASSERT_FALSE(CharacterCreator::IsOpen()) << "the creator leaves with its scene";
        particles->Init();
        EXPECT_TRUE(particles->IsInit);
    }
    EXPECT_FALSE(particles->IsParticleExistingAndVisible("Glow"));
}

INSTANTIATE_TEST_SUITE_P(AvatarCreator, CreatorOpen, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Open" : "Closed"; });

}  // namespace
}  // namespace tavrik
