/*
 * Checks two vehicle rules at their limits: the damage a vehicle takes from its own crash speed,
 * and the tilt up to which it counts as upright.
 */
#include <gtest/gtest.h>

#include "assets/vehicles/x_vehicle_asset.h"
#include "assets/vehicles/x_vehicle_collision.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace tavrik {
namespace {

TEST(X_VehicleCollision, HurtsItselfOnlyAboveTwelveAndTheCurveDecides) {
    const X_VehicleCollision collision;
    // The limit itself already hurts: 11.9 gives 0, while 12 gives 1.
    const std::pair<float, float> crashes[] = {{11.9f, 0}, {12, 1}, {13, 3.249f}, {30, 149.2f}};
    for (const auto& [speed, damage] : crashes) {
        EXPECT_NEAR(collision.SelfDamageAt(speed), damage, 0.05f) << speed;
    }
}

TEST(X_Asset_Anatomy_Vehicle, IsUprightOnlyWithinTenDegreesOfLevel) {
    const auto body = SceneObject::Create("Plane")->AddComponent<X_Asset_Anatomy_Vehicle>();
    // Angles wrap at 360, so 350.1 is a tilt of 9.9 and passes, while 350 is exactly 10 and fails.
    // The turn about y does not count, as 170 shows.
    const std::pair<Vector3, bool> poses[] = {{{9.9f, 0, 0}, true}, {{10, 0, 0}, false}, {{0, 0, 350.1f}, true},
                                              {{0, 0, 350}, false}, {{0, 170, 0}, true}, {{0, 0, 90}, false},
                                              {{-5, 40, 3}, true}};
    for (const auto& [angles, upright] : poses) {
        body->transform->SetEulerAngles(angles);
        EXPECT_EQ(body->IsUpright(), upright) << angles.x << ' ' << angles.z;
    }
}

}  // namespace
}  // namespace tavrik
