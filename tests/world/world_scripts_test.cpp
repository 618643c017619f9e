/*
 * Steps a world with small decorative scripts in it and checks what they have done after a known
 * time: texture sheets that advance, things that turn, shadows that stay upright and wisps that
 * walk between portals. Where a script picks at random, the tests check a range or a set of
 * allowed results. Offsets and rotations are first read after a short step, so that the scripts
 * have already run.
 */
#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/navigation_agent.h"
#include "engine/scene/transform.h"
#include "engine/templates/instantiate.h"
#include "tests/support/test_world.h"
#include "world/effects/world_scripts.h"

namespace tavrik {
namespace {

TEST(WorldScripts, ASheetOfSixteenCellsShowsEachForATenthAndStartsAgainAfterOnePointSixSeconds) {
    const auto quad = InstantiateXml(R"(<MeshRenderer mesh="quad"><HVN_TextureAnimator uvTileX="4" uvTileY="4"
        fpsNumber="10"/></MeshRenderer>)");
    const Ref<Renderer> renderer = quad->GetComponent<Renderer>();
    // The reading starts 0.02 s into the first cell, so later readings, 0.1 s apart, stay clear of
    // the moments when the cell changes.
    StepSeconds(0.02);
    const Vector2 first = renderer->OwnMaterial()->TextureOffset();
    EXPECT_EQ(renderer->OwnMaterial()->TextureScale(), (Vector2{0.25f, 0.25f}));
    // The first cell is the top left one. Offsets count from the bottom, so the top row of four
    // starts at 0.75.
    EXPECT_EQ(first, (Vector2{0, 0.75f}));
    std::vector<Vector2> seen;
    for (int step = 0; step < 16; ++step) {
        StepSeconds(0.1);
        seen.push_back(renderer->OwnMaterial()->TextureOffset());
    }
    EXPECT_EQ(seen[0], (Vector2{0.25f, 0.75f}));
    // Four steps on, the first row is used up and the next one down begins at 0.5.
    EXPECT_EQ(seen[3], (Vector2{0, 0.5f}));
    // The sixteenth step wraps round to the first cell.
    EXPECT_EQ(seen[15], first);
}

TEST(WorldScripts, TheCrystalsFloaterAndThePortalsRingTurnAndItsSwirlPlaysFromASheetOfFourByFour) {
    const ExpectedFailures outsideAGame;  // The portal's exit moves as a platform, which needs a game.
    const Ref<SceneObject> crystal = Instantiate("library/x_crystal");
    const Ref<SceneObject> portal = Instantiate("library/x_portal");
    Transform& floater = *crystal->transform->FindDescendant("Floater");
    Transform& ring = *portal->transform->FindDescendant("Ring");
    const Ref<Renderer> swirl = portal->transform->FindDescendant("SwirlFront")->GetComponent<Renderer>();
    StepSeconds(0.05);
    const Quaternion floaterAt = floater.LocalRotation();
    const Quaternion ringAt = ring.LocalRotation();
    const Vector2 swirlAt = swirl->OwnMaterial()->TextureOffset();
    StepSeconds(0.5);
    EXPECT_GT(Angle(floaterAt, floater.LocalRotation()), 10);
    EXPECT_GT(Angle(ringAt, ring.LocalRotation()), 10);
    // The ring's centre stands 1.55 above the portal's origin. If it turned about another point,
    // its position would have wandered off during the half second.
    EXPECT_LT((ring.Position() - portal->transform->Position() - Vector3{0, 1.55f, 0}).Length(), 0.01f)
        << "it turns about its own middle";
    // The offset shows that the swirl is playing, and the scale of a quarter each way that one
    // cell of the four by four is shown.
    EXPECT_NE(swirl->OwnMaterial()->TextureOffset(), swirlAt);
    EXPECT_EQ(swirl->OwnMaterial()->TextureScale(), (Vector2{0.25f, 0.25f}));
    EXPECT_EQ(swirl->OwnMaterial()->MainTexture()->Size(), (Vector2{512, 512}));
}

TEST(WorldScripts, ASpinnerKeepsWithinAThirdOfItsSpeedAndAShadowPointsDownWhateverItsParentDoes) {
    const auto spinner = InstantiateXml(R"(<Object><HVN_RotateableObject rotationAxis="Y" rotationSpeed="60"
        randomSpeed="true"/></Object>)");
    StepSeconds(1);
    // The sign is dropped because only the size is limited: 60 less or more a third is 40 to 80.
    const float speed = std::abs(spinner->GetComponent<HVN_RotateableObject>()->rotationSpeed);
    EXPECT_GE(speed, 40);
    EXPECT_LE(speed, 80);

    const auto ball = InstantiateXml(R"(<Object><Object name="Shadow" position="0 0.1 0"><BlobShadow/></Object>
        </Object>)");
    StepSeconds(0.1);
    // Tilts the parent on all three axes. The shadow corrects itself while the world steps, so it
    // is read only after the next step.
    ball->transform->SetPose({3, 2, 1}, Quaternion::Euler(40, 70, 10));
    StepSeconds(0.1);
    const Transform* shadow = ball->transform->Find("Shadow");
    // The offset of 0.1 stays upright in the world and is added to the parent's place: 2 + 0.1 =
    // 2.1. Turned with the parent it would have moved sideways.
    EXPECT_LT(Distance(shadow->Position(), {3, 2.1f, 1}), 1e-4f);
    EXPECT_LT(Distance(shadow->Rotation() * Vector3::Forward, Vector3::Down), 1e-4f);
}

TEST(WorldScripts, WispsWalkBetweenPortalsAndASecondManagerGoes) {
    const auto shrine = InstantiateXml(R"(<Object>
        <HVN_WispsManager portals="#A, #B, #C" numberOfWispsToBeSpawned="3" wispTemplate="world/wisp"
                          minWispSpeed="1.5" maxWispSpeed="3"/>
        <Object name="A" position="0 0 -3"/><Object name="B" position="3 0 2"/><Object name="C" position="-3 0 2"/>
        </Object>)");
    const auto second = InstantiateXml(R"(<Object><HVN_WispsManager/></Object>)");
    StepSeconds(0.1);
    // The second manager takes its whole object with it, not just the component.
    EXPECT_FALSE(second);
    const Ref<HVN_WispsManager> manager = shrine->GetComponent<HVN_WispsManager>();
    ASSERT_EQ(manager->Wisps().size(), 3);
    const Ref<HVN_WispBehaviour> wisp = manager->Wisps().front();
    const Ref<NavigationAgent> agent = wisp->navMeshAgent;
    EXPECT_GE(agent->speed, 1.5f);
    EXPECT_LE(agent->speed, 3);
    const Vector3 start = wisp->transform->Position();
    StepSeconds(0.5);
    // Even the slowest wisp could cover 0.75 in this time; the lower bound leaves room for getting
    // under way.
    EXPECT_GT(Distance(wisp->transform->Position(), start), 0.3f);
    // The portals are at height 0, and the wisp keeps 1 above them as it walks.
    EXPECT_NEAR(wisp->transform->Position().y, 1, 1e-4f);
    // However long it walks, it always heads for a portal.
    StepSeconds(8);
    // In 8 s the slowest speed makes 12 units, and the portals are about 6 apart, so there is time
    // to arrive and be sent on. Which portal comes next is not fixed, so each of the three is
    // accepted.
    const Vector3 goal = agent->Destination();
    EXPECT_TRUE(Distance(goal, {0, 0, -3}) < 1e-3f || Distance(goal, {3, 0, 2}) < 1e-3f ||
                Distance(goal, {-3, 0, 2}) < 1e-3f);
}

}  // namespace
}  // namespace tavrik
