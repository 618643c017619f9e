#pragma once

#include <array>
#include <optional>

#include "assets/model/x_power.h"
#include "engine/math/vector.h"
#include "engine/physics/cast_hit.h"
#include "engine/scene/layer_mask.h"

namespace tavrik {

/// Steers a character by short rays from its bounds: around what is in the way, over what is low, and not off a cliff.
class X_AI_Pathfinder : public X_Power {
public:
    static constexpr float DIR_CHANGE = 30;  ///< Degrees in each turn away from an obstacle.

    bool IsAbyss = false;
    Vector3 CurrentMoveDirection;

    /// These give a level direction of length 1, or zero. Ask in every fixed step; it looks about five times a second.
    Vector3 GetDirectionTo(X_Asset* target, bool checkAbyss = true);
    Vector3 GetDirectionTo(Vector3 target, SceneObject* targetObject = nullptr, bool checkAbyss = true,
                           bool force = false);
    /// Whether the ground ends ahead. The caller stores that in IsAbyss.
    bool CheckAbyss(Vector3 bodyCenter, bool force);
    bool TryJump();

private:
    using Probes = std::array<Vector3, 5>;

    struct Obstacle {
        CastHit hit;
        bool isLow = false;
    };

    /// Across the body, as seen from that direction: two low, two at the top, one in the middle.
    Probes ReloadBoundPoints(Vector3 direction) const;
    std::optional<CastHit> Probe(Vector3 from, Vector3 direction, LayerMask layers, SceneObject* ignored) const;
    bool IsBlocked(Vector3 target, SceneObject* targetObject) const;
    std::optional<Obstacle> FindObstacle(Vector3 direction) const;
    Vector3 SkirtTowards(Vector3 way) const;
    Vector3 Avoid(const Obstacle& obstacle);

    Ref<SceneObject> currentObstacle;
    bool isTurningRight = false;
    float updateTimer = 0;
    double abyssRememberedUntil = 0;
    float checkAbyssCounter = 0;
};

}  // namespace tavrik
