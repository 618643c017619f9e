#pragma once

#include <unordered_map>

#include "assets/model/x_power.h"
#include "core/timing/update_roles.h"

namespace tavrik {

/// Turns a vehicle's crashes into damage while a game runs: to what it hits, and to itself in a hard crash.
class X_VehicleCollision : public X_Power,
                           public ISubstateChange,
                           public ICollisionEnter,
                           public ICollisionStay,
                           public ICollisionExit,
                           public IFixedUpdate {
public:
    static void Describe(Fields<X_VehicleCollision>& fields);

    float collisionDamageMinMagnitude = 12;
    float collisionDamagePower = 1.7f;
    float collisionStayDamageCooldown = 0.2f;

    /// From its relative speed, before the cap.
    float SelfDamageAt(float speed) const;

    void OnSubstateChange(GuiSubstate substate) override;
    void CollisionEnter(const Collision& collision) override;
    void CollisionStay(const Collision& collision) override;
    void CollisionExit(const Collision& collision) override;
    /// Notes the speed going into the step, since contacts are told after they have slowed the body.
    void FixedUpdateMe() override;

private:
    bool IsFastEnough() const;
    void HitOther(const Collision& collision);
    void DamageSelf(const Collision& collision);

    std::unordered_map<int, double> lastCollisionStayDamageTime;
    float speedBeforeStep = 0;
};

}  // namespace tavrik
