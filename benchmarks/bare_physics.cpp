#include "benchmarks/bare_physics.h"

#include <btBulletDynamicsCommon.h>

#include <memory>

#include "benchmarks/figure.h"
#include "engine/physics/physics.h"
#include "engine/physics/simulation/bullet_math.h"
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

    const auto add = [&](btBoxShape& shape, Vector3 position, float mass) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape);
        shape.calculateLocalInertia(mass, info.m_localInertia);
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
