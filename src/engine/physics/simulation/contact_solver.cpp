/*
 * Gathers the bodies and contact manifolds of one step and hands them to Bullet's sequential
 * impulse solver as a single group. Everything must be added before Solve, which empties both
 * lists again.
 */
#include "engine/physics/simulation/contact_solver.h"

#include "engine/physics/simulation/body_proxy.h"
#include "engine/physics/simulation/collider_pair.h"

namespace tavrik {

void ContactSolver::Add(btRigidBody& body) {
    body.setWorldArrayIndex(static_cast<int>(bodies.size()));
    bodies.push_back(&body);
}

void ContactSolver::Add(ColliderPair& pair) {
    const auto bodyOf = [this](const ColliderProxy* collider) {
        // A collider without a body, or whose body gives nothing here, is stood in for by one
        // shared body of mass zero, which no impulse moves.
        btRigidBody* body = collider->body ? collider->body->EnterSolver() : nullptr;
        return body ? body : &immovable;
    };
    btRigidBody* first = bodyOf(pair.first);
    btRigidBody* second = bodyOf(pair.second);
    for (btPersistentManifold& manifold : pair.manifolds) {
        manifold.setBodies(first, second);
        manifolds.push_back(&manifold);
    }
}

void ContactSolver::Solve(float seconds) {
    btContactSolverInfo settings;
    settings.m_timeStep = seconds;
    settings.m_solverMode |= SOLVER_USE_2_FRICTION_DIRECTIONS;
    settings.m_warmstartingFactor = 0.95f;
    settings.m_restitutionVelocityThreshold = 1.5f;  // Slower things do not bounce.
    // Bodies rest this deep in each other. What is deeper is undone by this share a step, and never becomes speed.
    settings.m_linearSlop = 0.0005f;
    settings.m_erp2 = 0.5f;
    settings.m_splitImpulsePenetrationThreshold = 0;
    if (!bodies.empty()) {
        solver.solveGroup(bodies.data(), static_cast<int>(bodies.size()), manifolds.data(),
                          static_cast<int>(manifolds.size()), nullptr, 0, settings, nullptr, nullptr);
    }
    // Both lists hold bare pointers, so they are emptied even when there was nothing to solve.
    bodies.clear();
    manifolds.clear();
}

}  // namespace tavrik
