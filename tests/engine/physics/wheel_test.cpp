/*
 * Builds small scenes from markup, steps the physics for a set time and checks where bodies,
 * wheels and sample points end up. The car tests share PutCar, which puts a body on four wheel
 * colliders, and SetAll, which sets motor, brake and steering for the steps that follow. Torques
 * and angles act only once time is stepped, so the order is scene, settings, steps, checks. The
 * friction curve and voxel tests call their functions directly and step nothing.
 */
#include "engine/physics/voxels.h"
#include "engine/physics/wheel_collider.h"
#include "tests/engine/physics/physics_fixtures.h"

namespace tavrik {
namespace {

/// A body of 1,200 kg on four wheels, its box well clear of the ground while they carry it.
Ref<PhysicsBody> PutCar(Vector3 position, const std::string& wheelAttributes = "") {
    std::string wheels;
    // The corners are x, y and z in the car's own space, so the pair at z = 1.3 is the front.
    for (const char* corner : {"-0.8 0.5 1.3", "0.8 0.5 1.3", "-0.8 0.5 -1.3", "0.8 0.5 -1.3"}) {
        wheels += std::string("<Object position='") + corner + "'><WheelCollider radius='0.35' " +
                  "suspensionDistance='0.2' " + wheelAttributes +
                  "><suspensionSpring spring='80000' damper='4000'/></WheelCollider></Object>";
    }
    // The box reaches from y = 0.4 to y = 0.8 above the car's origin, since its centre is at 0.6
    // and it is 0.4 high. The heights expected below rest on that underside of 0.4.
    const auto car = PutBody("name='Car'",
                             "<PhysicsBody mass='1200' angularDamping='0.25'/>"
                             "<BoxCollider center='0 0.6 0' size='1.8 0.4 4'/>" +
                                 wheels);
    car->transform->SetPosition(position);
    return car;
}

}  // namespace
std::vector<Ref<WheelCollider>> WheelsOf(const Ref<PhysicsBody>& car) {
    return car->sceneObject->GetComponentsInChildren<WheelCollider>();
}
namespace {

void SetAll(const Ref<PhysicsBody>& car, float motor, float brake, float steer = 0) {
    for (const auto& wheel : WheelsOf(car)) {
        wheel->motorTorque = motor;
        wheel->brakeTorque = brake;
        // Just the wheels ahead of the body's origin steer. The rear ones are set back to 0, so an
        // angle from an earlier call does not linger.
        wheel->steerAngle = wheel->transform->LocalPosition().z > 0 ? steer : 0;
    }
}

TEST(WheelCollider, CarriesItsBodyOnItsSpringsAndComesToRest) {
    PutFloor();
    // With the origin at 1 the wheel mounts are at 1.5, more than radius plus suspension travel
    // (0.55) above the floor, so the car falls first and must settle within the four seconds.
    const auto car = PutCar({0, 1, 0});
    StepSeconds(4);
    float load = 0;
    for (const auto& wheel : WheelsOf(car)) {
        ASSERT_TRUE(wheel->IsGrounded());
        const WheelHit hit = *wheel->GetGroundHit();
        EXPECT_EQ(hit.collider->sceneObject->name, "Floor");
        load += hit.force;
        Vector3 position;
        Quaternion rotation;
        wheel->GetWorldPose(position, rotation);
        // A wheel standing on the floor at y = 0 has its middle one radius up, however far its
        // spring is pressed in.
        EXPECT_NEAR(position.y, 0.35f, 0.01f);
    }
    // At rest the four contact forces together bear the whole weight: with a gravity of 9.81 that
    // is 1200 * 9.81 = 11,772, so the tolerance of 100 is below one percent.
    EXPECT_NEAR(load, 1200 * -Physics::Gravity().y, 100);
    // The box stays above the floor: only the wheels touch it.
    EXPECT_GT(car->transform->Position().y + 0.4f, 0.2f);
    EXPECT_NEAR(car->Velocity().Length(), 0, 0.05f);
}

TEST(WheelCollider, DrivesBrakesSteersAndReportsItsTurns) {
    PutFloor();
    // Starts at z = -30 to leave a run-up, as the motor drives towards +z. The first second lets
    // the springs settle before torque is applied.
    const auto car = PutCar({0, 0.5f, -30});
    StepSeconds(1);
    SetAll(car, 600, 0);
    StepSeconds(3);
    const float speed = car->Velocity().z;
    EXPECT_GT(speed, 3);
    EXPECT_NEAR(std::abs(car->Velocity().x), 0, 0.2f);
    // A wheel that rolls without slipping turns at speed / radius radians a second; times 60 / 2π
    // gives turns a minute. At a speed of 3 that is about 82.
    EXPECT_NEAR(WheelsOf(car)[0]->Rpm(), speed / 0.35f * 60 / (2 * 3.14159f), 5);

    SetAll(car, 0, 3000);
    StepSeconds(4);
    EXPECT_LT(car->Velocity().Length(), 0.1f);
    EXPECT_NEAR(WheelsOf(car)[0]->Rpm(), 0, 1);

    SetAll(car, 600, 0, 25);
    StepSeconds(3);
    // The yaw is read as an angle up to 360, so a turn the other way shows as a large value: 335
    // counts as 25. Either direction passes if the car has turned by more than 20 degrees.
    EXPECT_GT(std::abs(car->transform->EulerAngles().y - 0) > 180 ? 360 - car->transform->EulerAngles().y
                                                                  : car->transform->EulerAngles().y,
              20);
}

TEST(WheelCollider, DisabledItFindsNoGroundAndTheBodySinksOntoItsBox) {
    PutFloor();
    const auto car = PutCar({0, 0.5f, 0});
    StepSeconds(1);
    for (const auto& wheel : WheelsOf(car)) {
        wheel->SetEnabled(false);
        // Holds at once, before the next step: a disabled wheel must not go on reporting its last
        // contact.
        EXPECT_FALSE(wheel->IsGrounded());
    }
    StepSeconds(2);
    // The box's underside is 0.4 above the origin, so the origin comes to lie 0.4 below the
    // floor's surface.
    EXPECT_NEAR(car->transform->Position().y, -0.4f, 0.03f);
}

TEST(WheelCollider, AWheelInTheAirTurnsWithItsMotorAndStopsWithItsBrake) {
    const auto car = PutCar({0, 50, 0});
    // Without gravity and with no floor in the scene, nothing but motor and brake acts on the
    // wheels' turning.
    car->SetUsesGravity(false);
    SetAll(car, 100, 0);
    StepSeconds(0.5);
    const auto wheel = WheelsOf(car)[0];
    EXPECT_FALSE(wheel->IsGrounded());
    EXPECT_GT(wheel->Rpm(), 100);
    SetAll(car, 0, 1000);
    StepSeconds(0.5);
    // Exactly zero: the brake must hold the wheel at rest, not turn it backwards or leave a
    // remainder.
    EXPECT_EQ(wheel->Rpm(), 0);
}

TEST(WheelFrictionCurve, RisesToItsExtremumAndSettlesOnItsAsymptote) {
    // The curve peaks at 2 for a slip of 0.2, falls to 1 at a slip of 2, and is scaled by 1.5.
    // Halfway up gives 1 * 1.5 = 1.5, and a negative slip counts by its size, so -0.2 gives 2 *
    // 1.5 = 3. Halfway down, at 1.1, gives 1.5 * 1.5 = 2.25, and past the end it stays at 1.5.
    const WheelFrictionCurve curve{0.2f, 2, 2, 1, 1.5f};
    EXPECT_FLOAT_EQ(curve.Evaluate(0.1f), 1.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(-0.2f), 3);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.1f), 2.25f);
    EXPECT_FLOAT_EQ(curve.Evaluate(9), 1.5f);
}

TEST(Voxels, AGridOfMiddlesIsWeldedToItsLimit) {
    const auto hull = Put("position='5 2 1' rotation='0 40 0'", "<BoxCollider center='0 1 0' size='2 2 4'/>");
    const auto collider = hull->GetComponent<BoxCollider>();
    Voxels voxels = SliceIntoVoxels(*collider, *hull->transform, 2, false);
    ASSERT_EQ(voxels.points.size(), 8u);
    // Points are in the hull's own space, so its position and turn do not show. Two slices per
    // axis cut the 2 by 2 by 4 box into cells of 1 by 1 by 2, and the first cell's middle is (-1 +
    // 0.5, 0 + 0.5, -2 + 1).
    EXPECT_THAT(voxels.points.front(), IsWithin(1e-4, Vector3{-0.5f, 0.5f, -1}));
    EXPECT_FLOAT_EQ(voxels.halfHeight, 0.5f);
    EXPECT_THAT(voxels.center, IsWithin(1e-4, Vector3{0, 1, 0}));
    EXPECT_THAT(hull->transform->Position(), IsWithin(1e-4, Vector3{5, 2, 1}));
    // Eight points are already under the limit of 16, so welding must leave them alone.
    WeldVoxels(voxels.points, 16);
    EXPECT_EQ(voxels.points.size(), 8u);
    collider->SetEnabled(false);
    // A disabled collider must still be measured by its real size.
    EXPECT_FLOAT_EQ(SliceIntoVoxels(*collider, *hull->transform, 2, false).halfHeight, 0.5f);
    collider->SetEnabled(true);

    voxels = SliceIntoVoxels(*collider, *hull->transform, 3, false);
    ASSERT_EQ(voxels.points.size(), 27u);
    WeldVoxels(voxels.points, 16);
    EXPECT_EQ(voxels.points.size(), 16u);

    // The closest pair, one unit apart, is merged into its middle (0, 0, 0.5), which goes to the
    // end of the list while the others keep their order. One merge brings four points down to the
    // limit of three.
    std::vector<Vector3> points{{0, 0, 0}, {10, 0, 0}, {0, 0, 1}, {20, 0, 0}};
    WeldVoxels(points, 3);
    EXPECT_THAT(points, testing::ElementsAre(Vector3{10, 0, 0}, Vector3{20, 0, 0}, Vector3{0, 0, 0.5f}));
}

TEST(Voxels, AConcaveMeshKeepsOnlyThePointsInsideIt) {
    const auto hull = Put("", "<MeshCollider mesh='cube'/>");
    const auto mesh = hull->GetComponent<MeshCollider>();
    mesh->SetConvex(true);
    const Voxels inside = SliceIntoVoxels(*mesh, *hull->transform, 2, true);
    EXPECT_EQ(inside.points.size(), 8u);
    // The mesh was convex before slicing with the concave option, and must be so afterwards.
    EXPECT_TRUE(mesh->IsConvex());

    // A thin bent sheet holds none of its grid's middles.
    const auto sheet = std::make_shared<Mesh>();
    sheet->positions = {{-1, 0, -1}, {-1, 0, 1}, {1, 1, -1}, {1, 1, 1}};
    sheet->indices = {0, 1, 2, 2, 1, 3};
    sheet->Commit();
    const auto bent = Put("position='0 5 0'", "<MeshCollider/>")->GetComponent<MeshCollider>();
    bent->SetMesh(sheet);
    const Voxels none = SliceIntoVoxels(*bent, *bent->transform, 2, true);
    // When no middle lies inside, the result is a single point at the centre, so callers still get
    // one point and not an empty list.
    ASSERT_EQ(none.points.size(), 1u);
    EXPECT_THAT(none.points[0], IsWithin(1e-4, none.center));
}

}  // namespace
}  // namespace tavrik
