/*
 * Steps particles, lines, trails and projectors through time and checks particle counts or the
 * colours drawn at chosen places. The scenes that draw show 8 units on 64 pixels, so a unit is 8
 * pixels and a probe 0.2 units from an edge is still clear of it. At draws the scene anew, so a
 * probe sees the state left by the last step or field change.
 */
#include "engine/platform/screen.h"
#include "engine/render/effects/line_renderer.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/effects/projector.h"
#include "engine/tasks/clock.h"
#include "engine/ui/graphics/ui_particle_system.h"
#include "tests/engine/render/drawn_scene.h"

namespace tavrik {
namespace {

TEST(ParticleTest, BurstEndsOnceAfterItsChildrenAndCanBePlayedAgain) {
    // The burst of 7 dies after 0.3 s, while Smoke emits 20 a second for 0.5 s, about 10, which
    // live for 1 s. At 0.8 s the parent has no particles but Smoke still has, so stopped must not
    // have been raised yet. The last smoke dies near 1.5 s, before the check at 1.8 s.
    const auto effect = InstantiateXml(R"(
        <ParticleSystem loop="false" duration="0.1" rate="0" burst="7" startLifetime="0.3" stopAction="deactivate">
          <ParticleSystem name="Smoke" loop="false" duration="0.5" rate="20" startLifetime="1"/>
        </ParticleSystem>)");
    const auto system = effect->GetComponent<ParticleSystem>();
    int stops = 0;
    system->stopped.Add(system, [&] { ++stops; });
    for (const int round : {1, 2}) {
        // The first round leaves the object inactive, so in the second this call is what plays the
        // effect again.
        effect->SetActive(true);
        StepSeconds(0.2);
        EXPECT_EQ(system->Particles().size(), 7u);
        StepSeconds(0.6);
        EXPECT_TRUE(system->Particles().empty());
        EXPECT_NEAR(effect->transform->Find("Smoke")->GetComponent<ParticleSystem>()->Particles().size(), 10, 1);
        EXPECT_EQ(stops, round - 1);
        StepSeconds(1);
        EXPECT_EQ(stops, round);
        EXPECT_FALSE(effect->IsActiveSelf());
    }
}

TEST(ParticleTest, EmittedOnesAreCappedStayBehindAndStandStillInAPause) {
    const DrawnScene scene(R"(<ParticleSystem name="Puff" position="2 0 0" playOnEnable="false" maxParticles="5"
        material="materials/line" coneAngle="0" startSpeed="2" startSize="1" startLifetime="9" startColor="#00FF00"/>)");
    const auto system = scene.Get<ParticleSystem>("Puff");
    system->Emit(1000);
    EXPECT_EQ(system->Particles().size(), 5u);
    // Particles already emitted must not follow. They rise from (2, 0) at 2 units a second and
    // reach (2, 2) after one second; if the paused second counted, they would be at (2, 4).
    system->transform->Move({100, 0, 0});
    StepSeconds(1);
    Clock::SetTimeScale(0);
    StepSeconds(1);
    EXPECT_THAT(scene.At(2, 2), IsAboutColor(0, 255, 0));
    EXPECT_THAT(scene.At(2, 0), IsAboutColor(0, 0, 0));
}

TEST(ParticleTest, InACanvasTheyAreDrawnThereAloneAndFlyToTheirAttractor) {
    // A window as large as the picture makes a canvas unit one pixel, so the attractor at 24, 24
    // lies 3 world units from the middle on both axes.
    Screen::SetWindowSize(DrawnScene::Size, DrawnScene::Size);
    const DrawnScene scene(R"(<Canvas name="Canvas">
          <UIParticleSystem name="Coins">
            <ParticleSystem material="materials/line" loop="false" rate="0" burst="1" startSpeed="0" startSize="12"
                            startColor="#FF0000" colorOverLife="#FFFFFF"/>
          </UIParticleSystem>
        </Canvas>)");
    StepFrames();
    const auto coins = scene.Get<UIParticleSystem>("Coins");
    EXPECT_TRUE(Renderer::All().empty());
    EXPECT_THAT(scene.At(0, 0), IsAboutColor(255, 0, 0));

    coins->attractor = SceneObject::Create("Counter")->transform;
    coins->attractor->SetPosition(coins->transform->TransformPoint({24, 24, 0}));
    StepSeconds(0.95);
    EXPECT_THAT(scene.At(0, 0), IsAboutColor(0, 0, 0));
    EXPECT_THAT(scene.At(2.8f, 2.8f), IsAboutColor(255, 0, 0));
}

TEST(LineTest, LineOnTopShowsThroughAWallInItsPointsColours) {
    const DrawnScene scene(R"(<MeshRenderer name="Wall" mesh="quad" material="materials/unlit" scale="8"/>
        <LineRenderer name="Line" material="materials/line_on_top" points="-4 1 3, -1 1 3, 1 1 3, 4 1 3"
                      pointColors="#FF0000, #FF0000, #0000FF, #0000FF" startWidth="1" endWidth="1"/>)");
    // The line lies at z 3, behind the wall at z 0. Its colours blend only between x -1 and 1, so
    // both probes meet a pure one.
    EXPECT_THAT(scene.At(-3, 1.2f), IsAboutColor(255, 0, 0));
    EXPECT_THAT(scene.At(3, 0.7f), IsAboutColor(0, 0, 255));
    EXPECT_THAT(scene.At(3, 2), IsAboutColor(255, 255, 255));
}

TEST(LineTest, TrailLeavesAGapWhileNotEmittingAndRunsOut) {
    const DrawnScene scene(
        R"(<TrailRenderer name="Trail" position="-3 0 0" lifetime="2" startWidth="1" endWidth="1"/>)");
    const auto trail = scene.Get<TrailRenderer>("Trail");
    for (int frame = 0; frame < 60; ++frame) {
        // At 0.1 a frame the trail is laid from x -3 to -1, pauses until 1 and goes on to 3.
        trail->emitting = frame < 20 || frame >= 40;
        trail->transform->Move({0.1f, 0, 0});
        StepFrames();
    }
    EXPECT_THAT(scene.At(-2, 0), IsAboutColor(255, 255, 255));
    EXPECT_THAT(scene.At(0, 0), IsAboutColor(0, 0, 0));
    EXPECT_THAT(scene.At(2, 0), IsAboutColor(255, 255, 255));
    StepSeconds(2.1);
    EXPECT_THAT(scene.At(2, 0), IsAboutColor(0, 0, 0));
}

TEST(ProjectorTest, PaintsOnlyItsLayersWithinItsBox) {
    const DrawnScene scene(R"(<MeshRenderer name="Ground" mesh="quad" material="materials/unlit" scale="8"/>
        <MeshRenderer name="Player" mesh="cube" material="materials/unlit" position="2 0 -1" layer="UI"/>
        <Projector name="Brush" position="1 0 -3" texture="white" color="#FF0000" orthographicSize="2" layers="all, -UI"/>)");
    EXPECT_THAT(scene.At(-0.8f, 1.8f), IsAboutColor(255, 0, 0));
    EXPECT_THAT(scene.At(-1.2f, 0), IsAboutColor(255, 255, 255));
    EXPECT_THAT(scene.At(2, 0), IsAboutColor(255, 255, 255));
    // The projector stands at z -3, so its box now ends at z -1 and no longer reaches the ground
    // at z 0.
    scene.Get<Projector>("Brush")->farDistance = 2;
    EXPECT_THAT(scene.At(0, 0), IsAboutColor(255, 255, 255));
}

}  // namespace
}  // namespace tavrik
