/*
 * Runs the physics engine on small scenes written as markup and checks where bodies end up,
 * whether they sleep and what queries find. The fixtures put objects in place and advance time by
 * fixed steps or seconds, while FrameLoop::Step runs whole frames with their component updates.
 * Many later tests turn sleeping bodies through their transforms, then cast rays to see that the
 * colliders followed. Expected heights and reaches follow from the collider sizes in the markup.
 */
#include <array>
#include <functional>
#include <map>
#include <optional>

#include "tests/engine/physics/physics_fixtures.h"

namespace tavrik {
namespace {

// Goes in front of a collider's markup. With its rotation frozen the body cannot tip over, so a
// test can look at sliding and stopping alone.
const std::string Walker = "<PhysicsBody frozen='Rotation' detection='Continuous'/>";

TEST(PhysicsBody, ForcesOfEachKindActAsTheirMassSays) {
    // The speeds are for a push of 10 on a mass of 2 over one fixed step of 0.02 seconds: the
    // force gives 10 / 2 * 0.02 = 0.1, the acceleration 10 * 0.02 = 0.2, the impulse 10 / 2 = 5,
    // and the velocity change the full 10.
    const std::pair<ForceKind, float> kinds[] = {{ForceKind::Force, 0.1f},
                                                 {ForceKind::Acceleration, 0.2f},
                                                 {ForceKind::Impulse, 5},
                                                 {ForceKind::VelocityChange, 10}};
    for (const auto& [kind, speed] : kinds) {
        // The push has a z part as well, which the frozen axis has to swallow.
        const auto body = PutBody("", "<PhysicsBody mass='2' usesGravity='false' frozen='PositionZ, RotationX'/>");
        body->AddForce({10, 0, 10}, kind);
        StepFixed(2);
        EXPECT_THAT(body->Velocity(), IsWithin(1e-5, Vector3{speed, 0, 0}));
        // The push acts in the first step only, and both steps move at the full speed: 2 * 0.02 =
        // 0.04 seconds of travel.
        EXPECT_THAT(body->transform->Position(), IsWithin(1e-5, Vector3{speed * 0.04f, 0, 0}));
    }
    const auto cube = PutBody("", "<BoxCollider center='0 5 0'/>");
    // The push meets the cube at the height of its centre and half a unit to the side, so it spins
    // about y alone. A unit cube of mass 1 has an inertia of 1/6, and 0.5 / (1/6) = 3.
    cube->AddForceAt({0, 0, 1}, {-0.5f, 5, 0}, ForceKind::Impulse);
    EXPECT_THAT(cube->AngularVelocity(), IsWithin(1e-3, Vector3{0, 3, 0}));
    StepFixed(5);
    // Five steps at 3 radians per second make 0.3 radians, about 17 degrees.
    EXPECT_NEAR(cube->transform->EulerAngles().y, 0.3f * RadiansToDegrees, 0.2);

    const auto ball = PutBody("position='20 0 0'", "<SphereCollider/>");
    // The blast weakens with the distance to the ball's surface, not to its middle: 19.5 - 17.5 =
    // 2 is half the radius of 4, which leaves 5 of 10.
    ball->AddBlast(10, {17.5f, 0, 0}, 4, 0, ForceKind::VelocityChange);
    EXPECT_THAT(ball->Velocity(), IsWithin(1e-3, Vector3{5, 0, 0}));
}

TEST(PhysicsBody, EveryShapeComesToRestOnEveryGroundAndWakesWhenItGoes) {
    PutTerrain();
    Put("position='-20 -0.5 16'", "<BoxCollider size='32 1 32'/>");
    std::vector<Ref<PhysicsBody>> bodies;
    // One row of bodies comes down on the terrain, the other on the flat box beside it, whose top
    // is at height 0 too.
    for (const float x : {8.0f, -20.0f}) {
        float z = 0;
        for (const char* shape :
             {"<BoxCollider/>", "<SphereCollider/>", "<CapsuleCollider axis='0'/>", "<MeshCollider mesh='cube'/>",
              "<BoxCollider name='A' position='1 0 0'/><BoxCollider name='B' position='-1 0 0'/>"}) {
            bodies.push_back(PutBody("rotation='0 20 10'", shape));
            // Damps the spin, so that the ball and the lying capsule stop rolling within the ten
            // seconds.
            bodies.back()->angularDamping = 1;
            bodies.back()->transform->SetPosition({x, 4, z += 4});
        }
    }
    StepSeconds(10);
    std::vector<int> wakings(bodies.size());
    for (std::size_t index = 0; index < bodies.size(); ++index) {
        // Each shape is half a unit thick below its middle once it lies flat, so one height fits
        // all of them.
        EXPECT_NEAR(bodies[index]->transform->Position().y, 0.5, 0.015) << index;
        EXPECT_TRUE(bodies[index]->IsAsleep()) << index;
        // Added only now that the bodies sleep, so the landing is not counted.
        bodies[index]->woken.Add(bodies[index].Get(), [&wakings, index] { ++wakings[index]; });
    }
    for (const Ref<Collider>& collider : FindComponents<Collider>()) {
        if (!collider->Body()) {
            // The ground goes in both possible ways: mesh colliders are switched off, the others
            // destroyed. Colliders that belong to a body are skipped, among them the mesh cubes
            // that fell.
            collider->GetComponent<MeshCollider>() ? collider->SetEnabled(false) : DestroyNow(collider);
        }
    }
    StepSeconds(1);
    for (std::size_t index = 0; index < bodies.size(); ++index) {
        EXPECT_LT(bodies[index]->transform->Position().y, -5);
        EXPECT_EQ(wakings[index], 1) << "each hears of its waking once, and not of the pushes while it falls";
    }
    // A write of the transform wakes a sleeper too.
    bodies[0]->Sleep();
    bodies[0]->transform->SetPosition({8, 30, 0});
    StepFixed(1);
    EXPECT_EQ(wakings[0], 2);
    EXPECT_FALSE(bodies[0]->IsAsleep());
}

TEST(PhysicsBody, ASleeperTurnedInPlaceTakesTheScaleItOrItsParentGets) {
    PutFloor();
    float z = 0;
    // Covers all four pairs: kinematic or resting on the floor, with the scale set on the bar or
    // on its parent.
    for (const bool isKinematic : {true, false}) {
        for (const bool parentGrows : {false, true}) {
            SCOPED_TRACE(std::string(isKinematic ? "kinematic, " : "on the floor, ") +
                         (parentGrows ? "its parent grows" : "it grows"));
            // A kinematic bar in the air turns where nothing notices it; a bar that sleeps on the floor is placed
            // at each turn.
            const auto holder =
                Put("position='0 " + std::string(isKinematic ? "2" : "0") + " " + std::to_string(z += 10) + "'", "");
            const auto bar = Put("", std::string(isKinematic ? "<PhysicsBody kinematic='true'/>" : "<PhysicsBody/>") +
                                         "<BoxCollider size='2 0.2 0.2' center='0 0.1 0'/>");
            // Keeping the local pose puts the bar at its holder, so the growth of either one
            // scales the shape about the same point.
            bar->transform->SetParent(holder->transform, Keep::LocalPose);
            StepSeconds(1);
            ASSERT_TRUE(bar->GetComponent<PhysicsBody>()->IsAsleep());
            // These turns come first, so that the change of scale meets a bar that has already
            // been turned in its sleep.
            for (const float degrees : {5, 10, 15}) {
                bar->transform->SetRotation(Quaternion::Euler({0, degrees, 0}));
                StepFixed(1);
            }
            // Then one turn after it has grown three times as long.
            (parentGrows ? holder : bar)->transform->SetLocalScale({3, 3, 3});
            bar->transform->SetRotation(Quaternion::Euler({0, 20, 0}));
            StepFixed(1);
            // Grown three times, the bar reaches 3 from its middle and its axis lies at 0.3. The
            // point at 2.5 is inside only then, as the bar reached just 1 before.
            const Vector3 end = holder->transform->Position() + Vector3{0, 0.3f, 0} +
                                Quaternion::Euler({0, 20, 0}) * Vector3{2.5f, 0, 0};
            EXPECT_EQ(Physics::Overlap(Physics::Volume::Sphere(end, 0.05f)).size(), 1u);
        }
    }
}

TEST(PhysicsBody, AStackStandsAndSleeps) {
    PutFloor();
    Ref<PhysicsBody> top;
    for (int level = 0; level < 5; ++level) {
        // The crates start 0.05 apart, the top one at 4.7, and sink together until it is at 4.5.
        top = PutBody("position='0 " + std::to_string(0.5 + level * 1.05) + " 0'", "<BoxCollider/>");
    }
    StepSeconds(4);
    EXPECT_THAT(top->transform->Position(), IsWithin(0.05, Vector3{0, 4.5f, 0}));
    EXPECT_TRUE(top->IsAsleep());
}

TEST(PhysicsBody, CratesOnHillsStopRocking) {
    PutTerrain([](float x, float z) { return std::sin(x / 3) + std::cos(z / 4); });
    std::vector<Ref<PhysicsBody>> crates;
    for (int index = 0; index < 64; ++index) {
        crates.push_back(PutBody("scale='1.4 0.7 1.2'", "<BoxCollider/>"));
        // Eight rows of eight, 3 apart, from 5 to 26 on both axes. The integer division picks the
        // row, so it has to come before the multiplication.
        crates.back()->transform->SetPosition(
            {static_cast<float>(5 + index % 8 * 3), 3, static_cast<float>(5 + index / 8 * 3)});
    }
    StepSeconds(6);
    EXPECT_EQ(std::ranges::count_if(crates, [](const auto& crate) { return crate->IsAsleep(); }), 64);
}

TEST(PhysicsBody, SlidesOverSeamsWithoutAHop) {
    PutTerrain();
    // The tops of the 32 boxes lie level at height 0, with a seam after each unit of x.
    for (int tile = 0; tile < 32; ++tile) {
        Put("position='" + std::to_string(tile) + " -0.5 -10'", "<BoxCollider size='1 1 4'/>");
    }
    for (const char* shape :
         {"<CapsuleCollider material='ice' center='0 1 0'/>", "<BoxCollider material='ice' center='0 0.5 0'/>"}) {
        // The first start is on the terrain's triangles, the second on the row of boxes.
        for (const char* start : {"position='1 0 7.3'", "position='1 0 -10'"}) {
            SCOPED_TRACE(std::string(shape) + start);
            const auto body = PutBody(start, Walker + shape);
            // Lets the body settle on the ground before its speed is set.
            StepFixed(5);
            const Vector3 velocity{9, 0, 0.4f};
            body->SetVelocity(velocity);
            // 150 steps of 0.02 seconds at speed 9 cover 27 units, so on the boxes as many seams
            // are crossed. A bump at just one of them would break one of the two limits.
            for (int step = 0; step < 150; ++step) {
                StepFixed();
                ASSERT_THAT(body->Velocity(), IsWithin(0.05, velocity)) << step;
                ASSERT_NEAR(body->transform->Position().y, 0, 0.002) << step;
            }
            // The next round uses the same ground and must not meet this body.
            DestroyNow(body->sceneObject);
        }
    }
}

TEST(PhysicsBody, ACapsuleWalksOverHillsOnTheGroundAndStandsStillOnASlope) {
    PutTerrain([](float x, float z) { return std::sin(x / 3) + std::cos(z / 4); });
    const auto body = PutBody("position='2 3 2'", Walker + "<CapsuleCollider center='0 1 0'/>");
    const auto capsule = body->GetComponent<Collider>();
    StepSeconds(1);

    // The box far below serves only to get hold of the ice material. The exchange keeps the
    // capsule's own material for the second half of the test.
    const auto grip =
        std::exchange(capsule->material,
                      Put("position='0 -9 0'", "<BoxCollider material='ice'/>")->GetComponent<Collider>()->material);
    const Vector3 way = Vector3{1, 0, 0.8f}.Normalized();
    float lastRise = 0;
    for (int step = 0; step < 400; ++step) {
        body->AddForce(way * 0.5f + Physics::Gravity() / 54, ForceKind::VelocityChange);
        // Steers as a character controller does: the level speed is capped at 4.5 and turned along
        // the way, while the vertical speed stays what physics made it.
        body->SetVelocity((way * std::min(body->Velocity().XZ().Length(), 4.5f)).WithY(body->Velocity().y));
        const float before = body->transform->Position().y;
        StepFixed();
        const Vector3 feet = body->transform->Position();
        // The capsule's lower end is a sphere of radius 0.5 with its middle 0.5 above the feet.
        // The cast starts the same sphere 0.1 higher, so on the ground it travels 0.1, on a slope
        // as on the level.
        const auto ground = Physics::Cast(Physics::Volume::Sphere(feet + Vector3::Up * 0.6f, 0.5f), Vector3::Down);
        ASSERT_TRUE(ground) << step;
        ASSERT_NEAR(ground->distance, 0.1, 0.01) << step;
        // Compares the rise of this step with that of the last one: the climb may change only a
        // little at a time, so a hop or a drop shows up.
        ASSERT_NEAR(feet.y - before, lastRise, 0.012) << step;
        lastRise = feet.y - before;
    }
    EXPECT_GT(body->transform->Position().x, 27);

    // With its own material back the capsule has to hold on the slope, although the same extra
    // pull goes on at each step.
    capsule->material = grip;
    StepSeconds(1);
    const Vector3 stand = body->transform->Position();
    for (int step = 0; step < 200; ++step) {
        body->AddForce(Physics::Gravity() / 54, ForceKind::VelocityChange);
        StepFixed();
    }
    EXPECT_THAT(body->transform->Position(), IsWithin(0.002, stand));
}

TEST(PhysicsBody, FastBodiesPassNeitherGroundNorThinWalls) {
    PutTerrain();
    Put("position='20 5 20'", "<BoxCollider size='0.05 10 10'/>");
    // At 200 units per second the stone moves 4 in a step, forty times its radius, and the bullet
    // 8, far more than the wall's thickness. Checks at the ends of the steps alone would miss both
    // contacts.
    const auto stone = PutBody("position='8 30 8'", "<SphereCollider radius='0.1'/>");
    stone->SetVelocity({0, -200, 0});
    const auto bullet = PutBody("position='0 5 20'", Walker + "<SphereCollider radius='0.05'/>");
    bullet->SetVelocity({400, 0, 0});
    StepSeconds(0.5);
    EXPECT_NEAR(stone->transform->Position().y, 0.1, 0.01);
    // The wall's near face is at 19.975, and the bullet's radius of 0.05 holds its middle that
    // much before it.
    EXPECT_NEAR(bullet->transform->Position().x, 19.925, 0.02);
}

TEST(PhysicsBody, EachColliderHasItsOwnLayerAndMaterial) {
    Put("layer='Ground' position='0 -0.5 0'", "<BoxCollider size='100 1 100'/>");
    // The head hangs 2 below the ball. If its layer met the ground, the body would stop long
    // before the ball touches.
    const auto body = PutBody("position='0 3 0'", Walker +
                                                      "<SphereCollider name='Ball' material='rubber'/>"
                                                      "<BoxCollider name='Head' layer='HeadShot' position='0 -2 0'/>");
    ASSERT_TRUE(StepUntil([&] { return body->Velocity().y > 0; }, 2));
    // Half a unit is the height of contact; the step that turned the motion round may already have
    // lifted the ball by about 0.14.
    EXPECT_NEAR(body->transform->Position().y, 0.6, 0.15);
    EXPECT_NEAR(body->Velocity().y, 0.8 * 8.9, 0.8);
    StepSeconds(10);
    ASSERT_TRUE(body->IsAsleep());
    // On this layer nothing holds the body any more, and the change has to wake it from its sleep.
    body->sceneObject->SetLayerWithChildren(LayerNamed("Gizmo"));
    StepSeconds(1);
    EXPECT_LT(body->transform->Position().y, -5);
}

TEST(PhysicsBody, AKinematicBodyCarriesOnlyWhenItTravels) {
    const auto platform =
        PutBody("position='0 -0.5 0'", "<PhysicsBody kinematic='true'/><BoxCollider size='20 1 20'/>");
    const auto crate = PutBody("position='0 0.5 0'", "<BoxCollider/>");
    StepSeconds(1);
    // Fifty writes of the transform take the platform 1 up and 1 to the side. The crate is lifted
    // by it, but stays at x = 0, since a write places the platform and gives it no speed.
    for (int step = 0; step < 50; ++step) {
        platform->transform->Move({0.02f, 0.02f, 0});
        StepFixed();
    }
    StepSeconds(1);
    EXPECT_THAT(crate->transform->Position(), IsWithin(0.02, Vector3{0, 1.5f, 0}));
    // MoveTo makes the same shift a motion, so friction takes the crate along: 100 * 0.02 = 2, on
    // top of the platform's earlier 1.
    for (int step = 0; step < 100; ++step) {
        platform->MoveTo(platform->transform->Position() + Vector3{0.02f, 0, 0});
        StepFixed();
    }
    EXPECT_THAT(platform->transform->Position(), IsWithin(1e-4, Vector3{3, 0.5f, 0}));
    EXPECT_THAT(crate->transform->Position(), IsWithin(0.1, Vector3{2, 1.5f, 0}));
}

/// Turns and shifts its object in each fixed step, as a character on a platform does.
class StepRider : public Component {
    void FixedUpdate() override {
        transform->Rotate(Quaternion::Euler(0, 0.2f, 0));
        transform->Move({0.02f, 0, 0});
    }
};

/// Sets its object's turn in every frame, a little tilted, as a behaviour that turns an asset over some seconds does.
class FrameTurner : public Component {
    void Update() override {
        // The angle is counted here and not read back from the transform, so whatever physics does
        // to the pose does not feed into the next turn.
        yaw += 0.5f;
        transform->SetEulerAngles({1.2f, yaw, -0.6f});
    }

    float yaw = 0;
};

TEST(PhysicsBody, ABodyTurnedFrameAfterFrameStaysOnTheGround) {
    PutTerrain();
    for (const char* interpolates : {"false", "true"}) {
        const auto body = PutBody("position='5 0 5'", std::string("<PhysicsBody mass='2' interpolates='") +
                                                          interpolates + "'/><BoxCollider center='0 0.5 0'/>");
        StepSeconds(1);
        body->sceneObject->AddComponent<FrameTurner>();
        float lowest = Infinity;
        for (int frame = 0; frame < 300; ++frame) {
            // A frame is shorter than a fixed step, so some frames run no step at all and several
            // turns can fall between two looks at the body.
            FrameLoop::Step(1 / 60.0);
            // The lowest point of all frames counts, as a body that sinks for a moment would have
            // come up again by the end.
            lowest = std::min(lowest, body->transform->Position().y);
        }
        EXPECT_GT(lowest, -0.005) << interpolates;
        // 300 frames of half a degree.
        EXPECT_NEAR(body->transform->EulerAngles().y, 150, 0.01) << interpolates;
        EXPECT_TRUE(body->IsAsleep()) << "a turn about the upright leaves it resting on level ground";
        DestroyNow(body->sceneObject);
    }
}

// Only the crate on level terrain may sleep through its turn. On the slope its tilt turns with it,
// beside the wall its corner swings out to 5.71 where the wall begins at 5.55, and the stacked one
// rests on another body.
TEST(PhysicsBody, ASleeperTurnedAboutTheUprightSleepsOnOnlyWhereItLiesAsBefore) {
    PutTerrain([](float x, float) { return x < 16 ? 0 : (x - 16) * 0.3f; });
    Put("position='5.75 0.5 20'", "<BoxCollider size='0.4 1 2'/>");
    const std::string crate = "<BoxCollider center='0 0.5 0'/>";
    const auto level = PutBody("position='5 0 5'", crate);
    const auto slope = PutBody("position='24 2.5 5'", crate);
    const auto byWall = PutBody("position='5 0 20'", crate);
    PutBody("position='10 0 10'", crate);
    const auto stacked = PutBody("position='10 1 10'", crate);
    StepSeconds(4);
    const std::pair<Ref<PhysicsBody>, bool> cases[] = {
        {level, true}, {slope, false}, {byWall, false}, {stacked, false}};
    for (const auto& [body, sleepsOn] : cases) {
        ASSERT_TRUE(body->IsAsleep()) << body->transform->Position().x;
        // Multiplied from the left, the turn is about the world's upright, also for the crate that
        // lies tilted.
        body->transform->SetRotation(Quaternion::Euler(0, 45, 0) * body->transform->Rotation());
    }
    StepFixed();
    for (const auto& [body, sleepsOn] : cases) {
        EXPECT_EQ(body->IsAsleep(), sleepsOn) << body->transform->Position().x << ' ' << body->transform->Position().z;
    }
    // The sleeper's shape has turned for queries: its corner now reaches past where its side was.
    const auto hit = Physics::Raycast({{5.65f, 0.5f, 10}, Vector3{0, 0, -1}}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.Get(), level->GetComponent<Collider>().Get());
    EXPECT_THAT(level->transform->Position(), IsWithin(0.002, Vector3{5, 0, 5}));

    // Turned step after step it sleeps on, its shape where the last turn put it, until the ground under it goes.
    for (int turn = 1; turn <= 100; ++turn) {
        // Goes from 45 to 135 degrees in steps of 0.9.
        level->transform->SetRotation(Quaternion::Euler(0, 45 + turn * 0.9f, 0));
        StepFixed();
        ASSERT_TRUE(level->IsAsleep()) << turn;
    }
    // At 135 degrees, as at 45, its sides meet 0.3 off its middle 0.3 short of the corner.
    const auto side = Physics::Raycast({{5.3f, 0.5f, 10}, Vector3{0, 0, -1}}, 10);
    ASSERT_TRUE(side);
    EXPECT_NEAR(side->point.z, 5 + std::sqrt(0.5f) - 0.3f, 0.01);
    // Switches off only the pieces of terrain near this crate, while its turns continue.
    for (const Ref<MeshCollider>& chunk : FindComponents<MeshCollider>()) {
        if (chunk->WorldBounds().Intersects({{5, 0, 5}, {1, 1, 1}})) {
            chunk->SetEnabled(false);
        }
    }
    for (int turn = 1; turn <= 50; ++turn) {
        level->transform->SetRotation(Quaternion::Euler(0, 135 + turn * 0.9f, 0));
        StepFixed();
    }
    // Sleeping through turns must not hide that the ground has gone: the crate has to fall
    // although each write only turns it.
    EXPECT_LT(level->transform->Position().y, -1);
}

TEST(PhysicsBody, SceneryTurnedWhereItStandsIsFoundWhereItIsAndWakesOnlyWhatItComesNear) {
    PutFloor();
    const std::string shapes =
        "<BoxCollider center='1 0.8 0' size='2 0.4 0.4'/>"
        "<Object name='Tip' position='2 0 0'><SphereCollider center='0 0.8 0' radius='0.3'/></Object>";
    const auto arm = PutBody("position='0 0 0'", "<PhysicsBody kinematic='true'/>" + shapes);
    // The same shapes without a body, which are put in place at every turn.
    const Vector3 apart{50, 0, 0};
    const auto twin = Put("position='50 0 0'", shapes);
    // Turns the arm and its twin alike, so after each call the twin's colliders show where the
    // arm's have to be, shifted by the distance between them.
    const auto turnBoth = [&](float degrees) {
        arm->transform->SetRotation(Quaternion::Euler(0, degrees, 0));
        twin->transform->SetRotation(Quaternion::Euler(0, degrees, 0));
        StepFixed();
    };
    for (float degrees = 7; degrees <= 360; degrees += 7) {
        turnBoth(degrees);
        for (int side = 0; side < 12; ++side) {
            // Towards a point off the upright, so that no ray grazes the arm's end there.
            const Vector3 from = Quaternion::Euler(0, side * 30.f, 0) * Vector3{0, 0.8f, 4};
            const Vector3 way = Vector3{0.3f, 0.8f, 0.2f} - from;
            const auto hit = Physics::Raycast({from, way}, 8);
            const auto twinHit = Physics::Raycast({from + apart, way}, 8);
            // Both rays have to agree on missing as well; the distance is compared only where
            // there was a hit.
            ASSERT_EQ(hit.has_value(), twinHit.has_value()) << degrees << ' ' << side;
            if (hit) {
                ASSERT_NEAR(hit->distance, twinHit->distance, 1e-4) << degrees << ' ' << side;
            }
        }
        const auto tip = arm->transform->Find("Tip")->GetComponent<Collider>();
        const auto twinTip = twin->transform->Find("Tip")->GetComponent<Collider>();
        ASSERT_THAT(tip->WorldBounds().center, IsWithin(1e-4, twinTip->WorldBounds().center - apart)) << degrees;
    }

    // One crate comes within contact reach of the arm's underside without touching it; one lies lower under its way,
    // within the arm's box but beyond its shapes' reach; the last beyond its reach but within the square about it.
    const std::string crate = "<BoxCollider center='0 0.15 0' size='0.5 0.3 0.5'/>";
    // Its top is at 0.57 and the arm's underside at 0.8 - 0.2 = 0.6, which leaves a gap of 0.03.
    // The crate below ends at 0.3, well under the tip's lowest point at 0.5.
    const auto under = PutBody("position='0 0 -1'", "<BoxCollider center='0 0.285 0' size='0.5 0.57 0.5'/>");
    const auto below = PutBody("position='0 0 1'", crate);
    // It stands about 3.5 from the upright, where the arm reaches 2.3, but its near corner at 2.25
    // lies inside the square drawn about that reach.
    const auto beyond = PutBody("position='2.5 0 2.5'", crate);
    StepSeconds(2);
    ASSERT_TRUE(under->IsAsleep() && below->IsAsleep() && beyond->IsAsleep());
    const Vector3 lies = below->transform->Position();
    int underWakings = 0;
    under->woken.Add(under.Get(), [&underWakings] { ++underWakings; });
    float at = 0;
    for (const auto& far : {below, beyond}) {
        // Fails at the moment of the waking, and names the angle that caused it.
        far->woken.Add(far.Get(), [&at] { ADD_FAILURE() << "the arm never comes near " << at; });
    }
    for (float degrees = 5; degrees <= 360; degrees += 5) {
        at = degrees;
        turnBoth(degrees);
    }
    EXPECT_GT(underWakings, 0);
    EXPECT_THAT(under->transform->Position(), IsWithin(0.002, Vector3{0, 0, -1}));
    // Compared exactly: a crate that was not woken has not moved by even a rounding error.
    EXPECT_EQ(below->transform->Position(), lies);

    // Put back to sleep after each step, the crate under the arm's way wakes after just the turns whose shapes come
    // within its reach, whether the arm's turn was looked at for every turn or for that one alone.
    std::vector<float> wokenAt;
    under->woken.Add(under.Get(), [&] { wokenAt.push_back(at); });
    for (float degrees = 3; degrees <= 360; degrees += 3) {
        at = degrees;
        turnBoth(degrees);
        // Without this the crate would still be awake at the next turn, and that turn could not
        // wake it again.
        if (!under->IsAsleep()) {
            under->Sleep();
        }
    }
    std::vector<float> reached;
    // The arm lies right above the crate at 90 degrees, and the angles from 9 to 171 lie evenly
    // about that. Both lists count in whole threes, so the floats can be compared exactly.
    for (float degrees = 9; degrees <= 171; degrees += 3) {
        reached.push_back(degrees);
    }
    EXPECT_EQ(wokenAt, reached);
}

TEST(PhysicsBody, SleepersBesideTurningSceneryThatComeWithinItsReachAreWokenByItsNextTurns) {
    // On a mesh, where a turned sleeper may lie as it did.
    PutTerrain();
    const auto arm = PutBody("position='10 0 10'",
                             "<PhysicsBody kinematic='true'/><BoxCollider center='1 0.8 0' size='2 0.4 0.4'/>");
    // A crate tall enough to come within reach of the arm's underside, and a plank along its way, both beside the
    // square that the arm's turns sweep and beyond its reach.
    const auto crate = PutBody("position='10 0 12.6'", "<BoxCollider center='0 0.285 0' size='0.5 0.57 0.5'/>");
    const auto plank = PutBody("position='12.6 0 10'", "<BoxCollider center='0 0.285 0' size='0.3 0.57 2'/>");
    StepSeconds(2);
    ASSERT_TRUE(crate->IsAsleep() && plank->IsAsleep());
    std::map<const PhysicsBody*, int> wakings;
    for (const auto& body : {crate, plank}) {
        body->woken.Add(body.Get(), [&wakings, body = body.Get()] { ++wakings[body]; });
    }
    // Kept outside the lambda, so each full turn goes on from the angle where the last one
    // stopped.
    float degrees = 0;
    const auto turnAround = [&] {
        for (int turn = 0; turn < 72; ++turn) {
            arm->transform->SetRotation(Quaternion::Euler(0, degrees += 5, 0));
            StepFixed();
        }
    };
    const auto crateLies = crate->transform->Position();
    const auto plankLies = plank->transform->Position();
    turnAround();
    EXPECT_EQ(wakings[crate.Get()], 0);
    EXPECT_EQ(wakings[plank.Get()], 0);
    EXPECT_EQ(crate->transform->Position(), crateLies);
    EXPECT_EQ(plank->transform->Position(), plankLies);

    // Moved into the arm's way, the crate wakes and sleeps again there, and the arm's turns reach it.
    crate->transform->SetPosition({10, 0, 12.3f});
    StepSeconds(2);
    ASSERT_TRUE(crate->IsAsleep());
    turnAround();
    // The move itself accounts for one waking, so it takes a second to show that the arm reached
    // the crate.
    EXPECT_GT(wakings[crate.Get()], 1);
    EXPECT_EQ(wakings[plank.Get()], 0);
    EXPECT_THAT(crate->transform->Position(), IsWithin(0.002, Vector3{10, 0, 12.3f}));

    // Turned a quarter while the arm points away, the plank sleeps on, reaching into the arm's way.
    crate->transform->SetPosition({10, 0, 12.6f});
    StepSeconds(2);
    // Four turns, to 175, 180, 185 and 190 degrees, point the arm towards -x, away from the plank.
    for (degrees = 170; degrees < 190;) {
        arm->transform->SetRotation(Quaternion::Euler(0, degrees += 5, 0));
        StepFixed();
    }
    // The plank is 2 long. Turned, it reaches in to x = 11.6, where the arm's end passes at 12.
    plank->transform->SetRotation(Quaternion::Euler(0, 90, 0));
    StepFixed();
    // The sleeper's new extent has to be known although it was not woken, or the turns that follow
    // would miss it.
    ASSERT_TRUE(plank->IsAsleep());
    turnAround();
    EXPECT_GT(wakings[plank.Get()], 0);
}

TEST(PhysicsBody, AColliderOnAChildOfATurnedBodyIsFoundWhereItsOwnLastWriteLeftIt) {
    PutFloor();
    const std::string arm =
        "<PhysicsBody kinematic='true'/><BoxCollider center='1 0.8 0' size='2 0.4 0.4'/>"
        "<Object name='Tip' position='2 0 0'><SphereCollider center='0 0.8 0' radius='0.3'/></Object>";
    // Their only use is to be written between two writes of the body under test, so they stand far
    // off at z = -50.
    std::vector<Ref<SceneObject>> others;
    for (int index = 0; index < 4; ++index) {
        others.push_back(Put("position='" + std::to_string(index * 5) + " 0 -50'", arm));
    }
    struct Case {
        const char* what;
        bool othersBetween;  ///< Other bodies written between the arm's turn and its tip's write.
        Vector3 tipPosition;
        Vector3 tipScale;
    };
    const Case cases[] = {
        {"its tip left alone", false, {2, 0, 0}, Vector3::One},
        {"its tip moved at once", false, {3, 0, 0}, Vector3::One},
        {"its tip moved later", true, {3, 0, 0}, Vector3::One},
        {"its tip grown later", true, {2, 0, 0}, Vector3::One * 2},
    };
    float z = 0;
    for (const Case& when : cases) {
        SCOPED_TRACE(when.what);
        const auto body = Put("position='0 0 " + std::to_string(z += 10) + "'", arm);
        const Ref<Transform> tip = body->transform->Find("Tip");
        // A few frames of turning alone come first, so that the write below meets a body whose
        // turns are already being followed.
        for (int frame = 1; frame <= 4; ++frame) {
            body->transform->SetRotation(Quaternion::Euler(0, frame * 10.f, 0));
            FrameLoop::Step(1 / 60.0);
        }
        body->transform->SetRotation(Quaternion::Euler(0, 90, 0));
        if (when.othersBetween) {
            for (const Ref<SceneObject>& other : others) {
                other->transform->SetRotation(Quaternion::Euler(0, z, 0));
            }
        }
        // Written after the arm's turn, and the ray is cast with no step between, so the query
        // itself has to see both writes.
        tip->SetLocalPosition(when.tipPosition);
        tip->SetLocalScale(when.tipScale);
        // Turned a quarter, the tip lies along -z from the arm's origin, its sphere's middle at the tip's scaled
        // centre.
        const float reach = when.tipPosition.x;
        const Vector3 middle = Vector3{0, 0.8f * when.tipScale.y, z - reach};
        const auto hit = Physics::Raycast({middle + Vector3{0, 5, 0}, Vector3::Down}, 10);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider.Get(), tip->GetComponent<Collider>().Get());
        // For the tip grown to twice its size the middle is at 1.6 and the top at 1.6 + 0.6 = 2.2.
        EXPECT_NEAR(hit->point.y, middle.y + 0.3f * when.tipScale.y, 1e-3);
        StepFixed();
    }
}

TEST(PhysicsBody, AColliderOnAChildOfABodyTurnedFrameAfterFrameFollowsWhateverElseChangesTheChildOrItsParents) {
    PutFloor();
    const std::string arm =
        "<PhysicsBody kinematic='true'/><BoxCollider center='1 0.8 0' size='2 0.4 0.4'/>"
        "<Object name='Tip' position='2 0 0'><SphereCollider center='0 0.8 0' radius='0.3'/></Object>";
    struct Case {
        const char* what;
        /// Done to the holder, the arm and the tip between two of the arm's turns, and whether to the twin without
        /// colliders, which is written the same but for components.
        using Change = std::function<void(Transform&, Transform&, Transform&, bool)>;
        Change change;
        /// The top of another collider that the change puts on or under the tip, in the tip's space.
        std::optional<Vector3> otherTop;
        /// Read after every frame, as one drawn is.
        bool isTipRead = false;
    };
    const Case cases[] = {
        {"the arm moved", [](Transform&, Transform& arm, Transform&, bool) { arm.Move({0, 0, 2}); }},
        {"the arm grown", [](Transform&, Transform& arm, Transform&, bool) { arm.SetLocalScale(Vector3::One * 1.5f); }},
        {"the holder moved", [](Transform& holder, Transform&, Transform&, bool) { holder.Move({2, 0, 0}); }},
        {"the holder grown",
         [](Transform& holder, Transform&, Transform&, bool) { holder.SetLocalScale(Vector3::One * 1.5f); }},
        {"the tip moved", [](Transform&, Transform&, Transform& tip, bool) { tip.SetLocalPosition({3, 0, 0}); }},
        {"the tip read, then moved",
         [](Transform&, Transform&, Transform& tip, bool) {
             // The result is dropped; what matters is that the world pose is read before the local
             // one changes.
             tip.Position();
             tip.SetLocalPosition({3, 0, 0});
         }},
        {"a nib with a collider given to the tip",
         [](Transform&, Transform&, Transform& tip, bool isTwin) {
             // The twin gets the same object without a collider, so the two trees stay alike and
             // only one of them is visible to the ray.
             const auto nib = Put("position='0 0 1'", isTwin ? "" : "<BoxCollider center='0 3 0' size='0.2 0.2 0.2'/>");
             nib->transform->SetParent(&tip, Keep::LocalPose);
         },
         Vector3{0, 3.1f, 1}},
        {"a second collider on the tip",
         [](Transform&, Transform&, Transform& tip, bool isTwin) {
             if (!isTwin) {
                 // A box of the default size 1 around height 3 has its top at 3.5, which is the
                 // value given below.
                 tip.sceneObject->AddComponent<BoxCollider>()->SetCenter({0, 3, 1});
             }
         },
         Vector3{0, 3.5f, 1}},
        {"the tip read after every frame", [](Transform&, Transform&, Transform&, bool) {}, std::nullopt, true},
        {"the tip read after every frame, then moved",
         [](Transform&, Transform&, Transform& tip, bool) { tip.SetLocalPosition({3, 0, 0}); }, std::nullopt, true},
        {"the tip read after every frame, then the arm grown",
         [](Transform&, Transform& arm, Transform&, bool) { arm.SetLocalScale(Vector3::One * 1.5f); }, std::nullopt,
         true},
    };
    float z = 0;
    for (const Case& when : cases) {
        SCOPED_TRACE(when.what);
        z += 12;
        const std::string place = "position='0 0 " + std::to_string(z) + "'";
        const auto holder = Put(place, "<Object name='Arm'>" + arm + "</Object>");
        const auto twin = Put(place, "<Object name='Arm'><Object name='Tip' position='2 0 0'/></Object>");
        const Ref<Transform> arms[] = {holder->transform->Find("Arm"), twin->transform->Find("Arm")};
        // Turns both arms by the same angle and runs one frame. Only the tip with the collider is
        // read, since the twin is there just for comparison.
        const auto turn = [&](float degrees) {
            for (const Ref<Transform>& each : arms) {
                each->SetRotation(Quaternion::Euler(0, degrees, 0));
            }
            FrameLoop::Step(1 / 60.0);
            if (when.isTipRead) {
                arms[0]->Find("Tip")->LocalToWorld();
            }
        };
        // Turned long enough for the tip's collider to lie on the arm as it turns, and turned on after the change.
        for (int frame = 1; frame <= 6; ++frame) {
            turn(frame * 10.f);
        }
        when.change(*holder->transform, *arms[0], *arms[0]->Find("Tip"), false);
        when.change(*twin->transform, *arms[1], *arms[1]->Find("Tip"), true);
        // Three more turns, to 70, 80 and 90 degrees, as a collider may be right after the change
        // and fall behind on a later turn.
        for (int frame = 1; frame <= 3; ++frame) {
            turn(60 + frame * 10.f);
        }
        // The expected place comes from the twin, whose transforms got the same writes and have no
        // colliders or bodies on them.
        const Transform& tip = *arms[1]->Find("Tip");
        const Vector3 middle = tip.TransformPoint({0, 0.8f, 0});
        const auto hit = Physics::Raycast({middle + Vector3{0, 5, 0}, Vector3::Down}, 10);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider.Get(), arms[0]->Find("Tip")->GetComponent<SphereCollider>().Get());
        EXPECT_NEAR(hit->point.y, middle.y + 0.3f * tip.WorldScale().y, 1e-3);
        if (when.otherTop) {
            const Vector3 top = tip.TransformPoint(*when.otherTop);
            const auto otherHit = Physics::Raycast({top + Vector3{0, 5, 0}, Vector3::Down}, 10);
            ASSERT_TRUE(otherHit);
            EXPECT_NEAR(otherHit->point.y, top.y, 1e-3);
        }
        StepFixed();
    }
}

TEST(PhysicsBody, WhatChangedWhileItWasDisabledHoldsOnceItIsEnabled) {
    const auto body = PutBody("", "<PhysicsBody usesGravity='false'/><BoxCollider/>");
    int wakings = 0;
    body->woken.Add(body.Get(), [&wakings] { ++wakings; });
    StepSeconds(1);
    body->SetEnabled(false);
    // Made kinematic and moved while it is disabled, so both changes have to be taken up when it
    // is enabled again.
    body->SetKinematic(true);
    body->transform->SetPosition({0, 5, 0});
    StepSeconds(0.1);
    body->SetEnabled(true);
    StepSeconds(0.5);
    // Forgets the wakings up to here, so the check below is about the writes in the loop alone.
    wakings = 0;
    // Raised, then turned where it stands, as a behaviour does.
    for (int frame = 1; frame <= 40; ++frame) {
        // Ten frames raise the body to 5.1 and thirty turn it to 45 degrees, so its top ends at
        // 5.1 + 0.5 = 5.6.
        if (frame <= 10) {
            body->transform->SetPosition({0, 5 + frame * 0.01f, 0});
        } else {
            body->transform->SetEulerAngles({0, (frame - 10) * 1.5f, 0});
        }
        FrameLoop::Step(1 / 60.0);
    }
    EXPECT_EQ(wakings, 0) << "a kinematic body written from outside sleeps on";
    const auto hit = Physics::Raycast({{0, 10, 0}, Vector3::Down});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 5.6f, 1e-4);
    // At x = 0.65 the ray passes the unturned side at 0.5 and meets only a corner, which reaches
    // 0.71.
    EXPECT_TRUE(Physics::Raycast({{0.65f, 10, 0}, Vector3::Down})) << "its corner, turned by 45 degrees";
}

/// Turns its object about the upright in each fixed step once asked to.
class StepTurner : public Component {
public:
    bool turns = false;

private:
    void FixedUpdate() override {
        if (turns) {
            transform->Rotate(Quaternion::Euler(0, 2, 0));
        }
    }
};

TEST(PhysicsBody, ASleeperThatLiesForEveryTurnIsLookedAtAgainOnceGravityOrAFixedStepChangesWhatATurnMeans) {
    PutTerrain();
    std::vector<Ref<PhysicsBody>> crates;
    for (int index = 0; index < 6; ++index) {
        crates.push_back(PutBody("position='" + std::to_string(4 + index * 3) + " 0 5'",
                                 "<BoxCollider center='0 0.5 0' size='0.8 1 0.8'/>"));
    }
    StepSeconds(4);
    const auto turnAll = [&](float degrees) {
        for (const Ref<PhysicsBody>& crate : crates) {
            crate->transform->SetRotation(Quaternion::Euler(0, degrees, 0));
        }
    };
    // Several turns in a row, each followed by a step, so the crates are known to lie still under
    // turning before anything else changes.
    for (int turn = 1; turn <= 4; ++turn) {
        turnAll(turn * 10.f);
        StepFixed();
    }
    for (const Ref<PhysicsBody>& crate : crates) {
        ASSERT_TRUE(crate->IsAsleep());
    }
    // Its corner, turned by 45 degrees, is where a ray finds it right after the turn.
    turnAll(45);
    // The ray at 0.55 passes the unturned side at 0.4 and meets only the corner, which reaches 0.4
    // * 1.414 = 0.57. No step has run since the turn.
    const auto corner = Physics::Raycast({{4 + 0.55f, 0.5f, 10}, Vector3{0, 0, -1}}, 10);
    ASSERT_TRUE(corner);
    EXPECT_EQ(corner->collider.Get(), crates[0]->GetComponent<Collider>().Get());
    StepFixed();

    // Under gravity along x the same turn is no longer one about the upright: each wakes and falls that way.
    const Vector3 gravity = Physics::Gravity();
    turnAll(50);
    // Set after the turn but before the step, so the step judges a turn made under the old gravity
    // by the new one.
    Physics::SetGravity({-9.81f, 0, 0});
    StepFixed();
    for (const Ref<PhysicsBody>& crate : crates) {
        EXPECT_FALSE(crate->IsAsleep()) << crate->transform->Position().x;
    }
    // Gravity is shared by the whole engine, so it has to be put back before the crates can settle
    // again.
    Physics::SetGravity(gravity);
    StepSeconds(4);
    for (const Ref<PhysicsBody>& crate : crates) {
        ASSERT_TRUE(crate->IsAsleep());
    }

    // A turn within a fixed step is part of the step's motion, which wakes it.
    crates[0]->sceneObject->AddComponent<StepTurner>()->turns = true;
    StepFixed();
    EXPECT_FALSE(crates[0]->IsAsleep());
}

/// Does what it is given in its next update, as a behaviour does within a frame.
class FrameDeed : public Component {
public:
    std::function<void()> deed;

private:
    void Update() override {
        if (deed) {
            // The deed is taken out before it runs, so it is done once and may set the next one
            // itself.
            std::exchange(deed, {})();
        }
    }
};

TEST(PhysicsBody, AKinematicSleeperTurnedWhereNothingNoticesIsFollowedWhateverComesBeforeItsCatchingUp) {
    PutFloor();
    const std::string bar = "<PhysicsBody kinematic='true'/><BoxCollider size='2 0.2 0.2'/>";
    std::vector<Ref<SceneObject>> bars;
    for (int index = 0; index < 4; ++index) {
        bars.push_back(Put("position='" + std::to_string(index * 5) + " 3 0'", bar));
    }
    // Four kinematic bars in the air, far above the floor, so no turn has anything to disturb.
    const auto turnAll = [&bars](float degrees) {
        for (const Ref<SceneObject>& each : bars) {
            each->transform->SetRotation(Quaternion::Euler(0, degrees, 0));
        }
    };
    // Turned unnoticed in frame after frame; then, within one frame, one goes after its turn, one after it was
    // turned and moved, one is moved after its turn, and the last is turned twice.
    const auto deeds = Put("", "")->AddComponent<FrameDeed>();
    for (int frame = 1; frame <= 5; ++frame) {
        deeds->deed = [&] { turnAll(frame * 10.f); };
        FrameLoop::Step(1 / 60.0);
    }
    // All of this falls within one update, so none of the writes has been caught up with when the
    // next one comes or the bar is destroyed.
    deeds->deed = [&] {
        turnAll(60);
        DestroyNow(bars[0].Get());
        bars[1]->transform->SetPosition({5, 4, 0});
        DestroyNow(bars[1].Get());
        bars[2]->transform->SetPosition({10, 5, 0});
        bars[3]->transform->SetRotation(Quaternion::Euler(0, 90, 0));
    };
    FrameLoop::Step(1 / 60.0);
    FrameLoop::Step(1 / 60.0);
    // The ray ends at 3.1, well above the floor, so a hit could only come from what is left of the
    // destroyed bar, here or where it was moved.
    EXPECT_FALSE(Physics::Raycast({{0, 10, 0}, Vector3::Down}, 6.9f));
    EXPECT_FALSE(Physics::Raycast({{5, 10, 0}, Vector3::Down}, 6.9f));
    // A point near the end of a bar turned by 60 degrees: 0.95 of its half length of 1. A bar at
    // another angle would not lie under it.
    const Vector3 end = Quaternion::Euler(0, 60, 0) * Vector3{0.95f, 0, 0};
    const auto moved = Physics::Raycast({Vector3{10, 10, 0} + end, Vector3::Down}, 10);
    ASSERT_TRUE(moved);
    EXPECT_NEAR(moved->point.y, 5.1f, 1e-4);
    // Had the second turn been lost, the bar at 60 degrees would pass this point almost half a
    // unit to the side.
    const auto twice = Physics::Raycast({{15, 10, 0.95f}, Vector3::Down}, 10);
    ASSERT_TRUE(twice) << "its end, turned by 90 degrees";
    EXPECT_NEAR(twice->point.y, 3.1f, 1e-4);

    // One on a child whose parent moves as it turns, its own position kept, is followed to where the parent took it.
    const auto rig = Put("position='0 3 20'", "<Object name='Bar'>" + bar + "</Object>");
    const Ref<Transform> rigBar = rig->transform->Find("Bar");
    for (int frame = 1; frame <= 5; ++frame) {
        deeds->deed = [&] { rigBar->SetRotation(Quaternion::Euler(0, frame * 10.f, 0)); };
        StepFixed();
    }
    deeds->deed = [&] {
        // The parent moves first and the bar is turned after it, so the write to the bar is only
        // part of what changed its world pose.
        rig->transform->SetPosition({0, 3, 25});
        rigBar->SetRotation(Quaternion::Euler(0, 60, 0));
    };
    StepFixed(2);
    const auto carried = Physics::Raycast({Vector3{0, 10, 25} + end, Vector3::Down}, 10);
    ASSERT_TRUE(carried);
    EXPECT_NEAR(carried->point.y, 3.1f, 1e-4);
    // The ray reaches down to 3.05, just under the height of the bar's top, so it would find a
    // collider left at the old place.
    EXPECT_FALSE(Physics::Raycast({Vector3{0, 10, 20} + end, Vector3::Down}, 6.95f));

    // An interpolating one, turned in a fixed step, travels smoothly from there on, as a turn within the step's motion.
    const auto smooth =
        PutBody("position='0 3 10'", "<PhysicsBody kinematic='true' interpolates='true'/><BoxCollider/>");
    for (int frame = 1; frame <= 5; ++frame) {
        smooth->transform->SetRotation(Quaternion::Euler(0, frame * 10.f, 0));
        FrameLoop::Step(1 / 60.0);
    }
    ASSERT_TRUE(smooth->IsAsleep());
    smooth->sceneObject->AddComponent<StepTurner>()->turns = true;
    StepFixed(1);
    // The same kind of turn left it asleep when it came from a frame; from within a fixed step it
    // counts as motion.
    EXPECT_FALSE(smooth->IsAsleep());
}

TEST(PhysicsBody, KinematicSleepersTurnedInStepUnderTwoParentsAreFoundWhereTheirLastWritesLeftThem) {
    PutFloor();
    const std::string bar = "<PhysicsBody kinematic='true'/><BoxCollider size='2 0.2 0.2'/>";
    constexpr int Bars = 6;
    std::string children;
    for (int index = 0; index < Bars; ++index) {
        children += "<Object name='Bar" + std::to_string(index) + "' position='" + std::to_string(index * 5) +
                    " 0 0'>" + bar + "</Object>";
    }
    const std::array rigs{Put("position='0 3 0'", children), Put("position='0 3 20'", children)};
    std::vector<Ref<Transform>> bars;
    for (int index = 0; index < Bars; ++index) {
        // The two parents alternate: even places hold bars of the first rig, odd places those of
        // the second.
        for (const Ref<SceneObject>& rig : rigs) {
            bars.push_back(rig->transform->Find("Bar" + std::to_string(index)));
        }
    }
    const auto deeds = Put("", "")->AddComponent<FrameDeed>();
    // In step, the two parents' children one after the other, and then those of one parent in a row.
    for (int frame = 1; frame <= 5; ++frame) {
        deeds->deed = [&] {
            for (std::size_t index = 0; index < bars.size(); ++index) {
                // Even frames write the bars as they are stored. Odd frames map 0, 1, 2, 3 to 0,
                // 6, 1, 7, so two bars of one parent follow each other. Either order visits each
                // of the 12 bars once.
                bars[frame % 2 == 0 ? index : index % 2 * Bars + index / 2]->SetRotation(
                    Quaternion::Euler(0, frame * 10.f, 0));
            }
        };
        StepFixed();
    }
    // Within a frame the first parent moves after half of its children turned, and the last bar is turned thousands
    // of times, read after each: more writes than are ever held before they are taken in.
    deeds->deed = [&] {
        for (std::size_t index = 0; index < bars.size() - 1; ++index) {
            // By now three bars of the first rig have been turned at its old place and three are
            // still to come; all six have to end up at z = 5.
            if (index == bars.size() / 2) {
                rigs[0]->transform->SetPosition({0, 3, 5});
            }
            bars[index]->SetRotation(Quaternion::Euler(0, 60, 0));
        }
        // The last value is 5000 % 90 = 50, the angle expected at the end.
        for (int turn = 0; turn <= 5000; ++turn) {
            bars.back()->SetRotation(Quaternion::Euler(0, static_cast<float>(turn % 90), 0));
            static_cast<void>(bars.back()->Rotation());
        }
    };
    StepFixed(2);
    const Vector3 end = Quaternion::Euler(0, 60, 0) * Vector3{0.95f, 0, 0};
    for (int index = 0; index < Bars; ++index) {
        const Vector3 x{index * 5.f, 0, 0};
        const auto moved = Physics::Raycast({Vector3{0, 10, 5} + x + end, Vector3::Down}, 10);
        ASSERT_TRUE(moved) << index;
        EXPECT_NEAR(moved->point.y, 3.1f, 1e-4) << index;
        EXPECT_FALSE(Physics::Raycast({Vector3{0, 10, 0} + x + end, Vector3::Down}, 6.95f)) << index;
        // The second rig's last bar was turned by the inner loop and is checked on its own below.
        if (index < Bars - 1) {
            const auto kept = Physics::Raycast({Vector3{0, 10, 20} + x + end, Vector3::Down}, 10);
            ASSERT_TRUE(kept) << index;
            EXPECT_NEAR(kept->point.y, 3.1f, 1e-4) << index;
        }
    }
    const Vector3 last = Quaternion::Euler(0, 50, 0) * Vector3{0.95f, 0, 0};
    const auto turned = Physics::Raycast({Vector3{25, 10, 20} + last, Vector3::Down}, 10);
    ASSERT_TRUE(turned) << "the last bar, at its last turn of 50 degrees";
    EXPECT_NEAR(turned->point.y, 3.1f, 1e-4);
    // At 50 degrees the bar passes this point 0.95 * sin(10°) = 0.16 to the side, more than its
    // half width of 0.1, so a hit would mean a stale angle of 60.
    EXPECT_FALSE(Physics::Raycast({Vector3{25, 10, 20} + end, Vector3::Down}, 6.95f));
}

TEST(PhysicsBody, AKinematicSleeperTurnedFrameAfterFrameIsFollowedWhereverItsParentOrItsScaleTakeIt) {
    PutFloor();
    const auto rig = Put("position='0 3 0'",
                         "<Object name='Bar' position='5 0 0'><PhysicsBody kinematic='true'/>"
                         "<BoxCollider size='2 0.2 0.2'/></Object>");
    const Ref<Transform> bar = rig->transform->Find("Bar");
    const auto deeds = Put("", "")->AddComponent<FrameDeed>();
    float degrees = 0;
    // The angle grows through the whole test and is not reset, so each turn writes a value that
    // differs from the last.
    const auto turn = [&] { bar->SetRotation(Quaternion::Euler(0, degrees += 10, 0)); };
    const auto turnFor = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            deeds->deed = turn;
            StepFixed();
        }
    };
    // The top of its far end, where its transform has it now.
    const auto expectFound = [&](const std::string& after) {
        const Vector3 end = bar->TransformPoint({0.95f, 0.1f, 0});
        const auto hit = Physics::Raycast({end + Vector3{0, 5, 0}, Vector3::Down}, 10);
        ASSERT_TRUE(hit) << after;
        EXPECT_NEAR(hit->point.y, end.y, 1e-4) << after;
    };
    turnFor(5);
    expectFound("turns alone");
    // Each change comes in a frame of a turn, before or after it, and is followed by more turns alone.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"its parent turned", [&] { rig->transform->SetRotation(Quaternion::Euler(0, 90, 0)); }},
        {"its parent grown", [&] { rig->transform->SetLocalScale({2, 2, 2}); }},
        {"it grown", [&] { bar->SetLocalScale({1.5f, 1.5f, 1.5f}); }},
        {"its parent moved and read",
         [&] {
             rig->transform->SetPosition({0, 4, 0});
             static_cast<void>(bar->Position());
         }},
        {"its parent moved back and read",
         [&] {
             rig->transform->SetPosition({0, 3, 0});
             static_cast<void>(bar->Position());
         }},
    };
    for (const bool isBefore : {true, false}) {
        for (const auto& [name, change] : changes) {
            const std::string after = std::string(name) + (isBefore ? " before" : " after") + " a turn";
            deeds->deed = [&] {
                if (isBefore) {
                    change();
                }
                turn();
                if (!isBefore) {
                    change();
                }
            };
            StepFixed();
            // Checked right after the change and again after three turns alone, as a collider
            // could be placed rightly once and then follow from an outdated parent pose.
            expectFound(after);
            turnFor(3);
            expectFound(after + ", then turns alone");
        }
        // Undoes the scales and the parent's pose, so the second round meets the same changes from
        // the same start.
        bar->SetLocalScale(Vector3::One);
        rig->transform->SetPose({0, 3, 0}, Quaternion::Identity);
        rig->transform->SetLocalScale(Vector3::One);
    }
}

TEST(PhysicsBody, InterpolatedMotionIsEvenAtAnyFrameRate) {
    // One rate lies below the 50 fixed steps a second and two above, so frames hold several steps,
    // one or none.
    for (const double rate : {30, 60, 144}) {
        const auto body = PutBody("", "<PhysicsBody interpolates='true' usesGravity='false'/><SphereCollider/>");
        body->sceneObject->AddComponent<StepRider>();
        body->SetVelocity({3, 0, 0});
        // Gives the interpolation some steps to work between before the first frame is measured.
        StepSeconds(0.1);
        for (int frame = 0; frame < 50; ++frame) {
            const float x = body->transform->Position().x;
            const float yaw = body->transform->EulerAngles().y;
            FrameLoop::Step(1 / rate);
            // The velocity gives 3 units a second and the rider's 0.02 per step one more. Its 0.2
            // degrees per step make the 10 degrees a second below.
            ASSERT_NEAR(body->transform->Position().x - x, 4 / rate, 1e-4) << rate;
            ASSERT_NEAR(body->transform->EulerAngles().y - yaw, 10 / rate, 1e-3) << rate;
        }
        body->transform->SetPosition({0, 50, 0});
        FrameLoop::Step(1 / rate);
        // A jump has to show at once and not be smoothed from the old place. The tolerance covers
        // the motion of one frame, at most 4 / 30 = 0.13.
        EXPECT_THAT(body->transform->Position(), IsWithin(0.2, Vector3{0, 50, 0}));
        DestroyNow(body->sceneObject);
    }
}

}  // namespace
}  // namespace tavrik
