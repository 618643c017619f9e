/*
 * Compares the time of the engine's frame loop with that of bare physics over the same cube field
 * and number of steps. The scene is built once and shared by the engine's rounds, which alternate
 * with the bare ones. Putting the bodies back happens before the clock starts, so only the steps
 * count.
 */
#include "benchmarks/bare_physics.h"
#include "benchmarks/figure.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_body.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene_object.h"

namespace tavrik {
namespace {

Ref<SceneObject> AddCube(Vector3 position, Vector3 size = Vector3::One) {
    const Ref<SceneObject> cube = SceneObject::Create("Cube");
    cube->transform->SetLocalPose(position, {}, size);
    cube->AddComponent<BoxCollider>();
    return cube;
}

/// Whole frames of one fixed step each, with kinematic bodies on the fixed cubes as placed assets have. Each round
/// starts the cubes falling again from the same places, at rest.
Rounds EngineOverBarePhysics() {
    constexpr int Rounds = 7;
    constexpr int Steps = 150;
    const CubeField field = CubeField::Usual();
    // The ground has a collider but no body, unlike the cubes below.
    AddCube(Vector3::Down, {400, 1, 400});
    for (const Vector3 position : field.fixed) {
        AddCube(position)->AddComponent<PhysicsBody>()->SetKinematic(true);
    }
    std::vector<Ref<PhysicsBody>> falling;
    for (const Vector3 position : field.falling) {
        falling.push_back(AddCube(position)->AddComponent<PhysicsBody>());
    }
    // A round of 150 steps thus plays 150 * 0.02 = 3 s.
    constexpr double Frame = 0.02;
    // One untimed frame keeps first-frame work on the new objects out of the rounds.
    FrameLoop::Step(Frame);
    const auto engine = [&] {
        for (std::size_t index = 0; index < falling.size(); ++index) {
            // Both lists share one order, so an index finds a body's own starting place.
            falling[index]->transform->SetPose(field.falling[index], {});
            falling[index]->SetVelocity({});
            falling[index]->SetAngularVelocity({});
            // A body that came to rest in the last round may be asleep.
            falling[index]->WakeUp();
        }
        return MillisecondsOf([] {
            for (int step = 0; step < Steps; ++step) {
                FrameLoop::Step(Frame);
            }
        });
    };
    return Alternate(Rounds, engine, [&] { return BarePhysicsMilliseconds(field, Steps); });
}

const Figure engineOverBarePhysics{"engine_step_vs_bare_physics", &EngineOverBarePhysics};

}  // namespace
}  // namespace tavrik
