/*
 * Moves the leftovers of things that break: feathers sink and shrink, fence pieces fly apart and
 * later freeze, fruit pieces are pushed off their centre, and a spent blast object is destroyed on
 * request. The fence and the fruit act from their first frame, while the feather works in every
 * update. The four components share no state.
 */
#include "world/effects/debris.h"

#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_body.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"

namespace tavrik {
namespace {

Vector3 RandomComponents(float low, float high) {
    return {Random::Range(low, high), Random::Range(low, high), Random::Range(low, high)};
}

}  // namespace

TAVRIK_REGISTER(EffectBlast);
TAVRIK_REGISTER(Feather);
TAVRIK_REGISTER(FenceBlast);
TAVRIK_REGISTER(FruitSplit);

void EffectBlast::Remove() {
    Destroy(sceneObject, 5);
}

void Feather::OnFirstFrame() {
    transform->SetEulerAngles(transform->EulerAngles() + RandomComponents(0, 360));
    spin = RandomComponents(-2, 2);
}

void Feather::Update() {
    constexpr float SinkingSpeed = 0.1f;
    // Taken off per update, not per second, unlike the sinking: a feather that starts at scale 1
    // is gone after about 1000 updates.
    constexpr float ShrinkingPerFrame = 0.001f;
    transform->Move(Vector3::Down * SinkingSpeed * Clock::DeltaTime());
    transform->SetLocalScale(transform->LocalScale() - Vector3::One * ShrinkingPerFrame);
    transform->Rotate(Quaternion::Euler(spin));
    if (transform->LocalScale().x < 0) {
        Destroy(sceneObject);
    }
}

void FenceBlast::Describe(Fields<FenceBlast>& fields) {
    fields.Add("rigidbodyActivateTime", &FenceBlast::rigidbodyActivateTime);
    fields.Add("RigidbodyResetTime", &FenceBlast::RigidbodyResetTime);
    fields.Add("BlastForce", &FenceBlast::BlastForce);
}

// The children are read anew after each wait, and they need both a BoxCollider and a PhysicsBody,
// as neither is checked for null. With the defaults the colliders return after 0 seconds and the
// bodies freeze 3 seconds later.
Task<> FenceBlast::Blast() {
    constexpr float LeastForce = 5;
    for (const Transform* piece : transform->Children()) {
        piece->GetComponent<BoxCollider>()->SetEnabled(false);
        const Ref<PhysicsBody> body = piece->GetComponent<PhysicsBody>();
        body->AddBlast(Random::Range(LeastForce, BlastForce), transform->Position(), 0);
        body->AddTorque(RandomComponents(LeastForce, BlastForce));
    }
    co_await Seconds(rigidbodyActivateTime);
    for (const Transform* piece : transform->Children()) {
        piece->GetComponent<BoxCollider>()->SetEnabled(true);
    }
    co_await Seconds(RigidbodyResetTime);
    for (const Transform* piece : transform->Children()) {
        piece->GetComponent<PhysicsBody>()->SetKinematic(true);
    }
}

void FruitSplit::Describe(Fields<FruitSplit>& fields) {
    fields.Add("pieces", &FruitSplit::pieces);
}

void FruitSplit::OnFirstFrame() {
    constexpr float Strength = 170;
    constexpr float Radius = 1.7f;
    for (const Ref<PhysicsBody>& piece : pieces) {
        piece->AddBlast(Strength, transform->Position(), Radius);
    }
}

}  // namespace tavrik
