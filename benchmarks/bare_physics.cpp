#include "benchmarks/bare_physics.h"

#include <btBulletDynamicsCommon.h>

#include <memory>

#include "benchmarks/figure.h"
#include "engine/physics/physics.h"
#include "engine/physics/simulation/bullet_math.h"
#include "engine/physics/simulation/resting.h"
#include "engine/tasks/clock.h"

namespace tavrik {

CubeField CubeField::Usual() {
    CubeField field;
    for (int index = 0; index < 2000; ++index) {
        field.fixed.push_back({static_cast<float>(index % 50) * 3, 0, static_cast<float>(index / 50) * 3});
    }
    for (int index = 0; index < 100; ++index) {
        const auto number = static_cast<float>(index);
        field.falling.push_back(field.fixed[index * 19] + Vector3{number * 0.008f, 3 + number * 0.1f, 0.1f});
    }
    return field;
}

double BarePhysicsMilliseconds(const CubeField& field, int steps) {
    btBoxShape cube({0.5f, 0.5f, 0.5f});
    btBoxShape floor({200, 0.5f, 200});
    // Side by side: each made alone, they lay where each process's heap put them, and the same steps took 38-48 ms from
    // one process to the next.
    std::vector<btRigidBody> bodies;
    bodies.reserve(1 + field.fixed.size() + field.falling.size());
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(ToBullet(Physics::Gravity()));
    world.setForceUpdateAllAabbs(false);
    // Its bodies fall asleep by the engine's rule (`RestRule`). By the library's own, under ten times the speed but for
    // two seconds, they stayed awake for 14,336 of the 15,000 body steps of a round, where the engine's moved in 7,284
    // and came to the same rest, so that the engine's step read 0.49 of this one's and a game's frame 0.70; by the
    // engine's rule 9,476 are awake, and the same read 0.73 and 1.06.
    const btScalar libraryRule = gDeactivationTime;
    gDeactivationTime = RestRule::Seconds;
    struct Restore {
        ~Restore() { gDeactivationTime = rule; }
        btScalar rule;
    } const restore{libraryRule};

    const auto add = [&](btBoxShape& shape, Vector3 position, float mass) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape);
        shape.calculateLocalInertia(mass, info.m_localInertia);
        info.m_linearSleepingThreshold = info.m_angularSleepingThreshold = RestRule::Speed;
        info.m_startWorldTransform = ToBullet(position, {});
        world.addRigidBody(&bodies.emplace_back(info));
    };
    add(floor, Vector3::Down, 0);
    for (const Vector3 position : field.fixed) {
        add(cube, position, 0);
    }
    for (const Vector3 position : field.falling) {
        add(cube, position, 1);
    }
    world.stepSimulation(Clock::FixedStep(), 0);
    return MillisecondsOf([&] {
        for (int step = 0; step < steps; ++step) {
            world.stepSimulation(Clock::FixedStep(), 0);
        }
    });
}

}  // namespace tavrik
