#pragma once

#include <cmath>

#include "engine/math/scalar.h"

namespace tavrik {

/// Goes from 0 to 1 as `t` does, and overshoots before it settles.
inline float BounceEase(float t) {
    t = Clamp01(t);
    return (std::sin(t * Pi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) * (1 + 1.2f * (1 - t));
}

}  // namespace tavrik
