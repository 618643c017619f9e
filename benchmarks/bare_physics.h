#pragma once

#include <vector>

#include "engine/math/vector.h"

namespace tavrik {

/// Cubes of size 1, by their centres.
struct CubeField {
    /// 2,000 on a grid, and 100 that fall on them and tumble off onto a floor whose top is at -0.5.
    static CubeField Usual();

    std::vector<Vector3> fixed;
    std::vector<Vector3> falling;
};

/// How long Bullet alone takes for that many fixed steps, its bodies falling asleep by the engine's rule.
double BarePhysicsMilliseconds(const CubeField& field, int steps);

}  // namespace tavrik
