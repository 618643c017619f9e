#pragma once

#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <vector>

namespace tavrik {

struct ColliderPair;

/// Finds the velocities at which the touching bodies of one step do not run into each other.
class ContactSolver {
public:
    void Add(btRigidBody& body);
    /// Brings its bodies along.
    void Add(ColliderPair& pair);
    /// Forgets what was added.
    void Solve(float seconds);

private:
    btSequentialImpulseConstraintSolver solver;
    btRigidBody immovable{0, nullptr, nullptr};
    std::vector<btCollisionObject*> bodies;
    std::vector<btPersistentManifold*> manifolds;
};

}  // namespace tavrik
