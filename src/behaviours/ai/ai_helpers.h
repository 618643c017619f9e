#pragma once

#include <optional>

#include "assets/gameplay/combat/x_faction.h"
#include "assets/model/x_asset.h"
#include "assets/parts/x_asset_anatomy.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/scene/transform.h"

namespace tavrik {

// What the parts of the enemies' minds share.

inline Vector3 BodyCenterOf(const X_Asset& asset) {
    return asset.Anatomy && asset.Anatomy->bodyCenter ? asset.Anatomy->bodyCenter->Position()
                                                      : asset.transform->Position();
}

inline std::optional<Faction> SideOf(const X_Asset& asset) {
    return asset.Faction ? std::optional(asset.Faction->Faction()) : std::nullopt;
}

/// About the up axis, by up to that many degrees either way.
inline Vector3 TurnedByChance(Vector3 direction, int degrees) {
    return Quaternion::Euler(0, static_cast<float>(Random::Range(-degrees, degrees)), 0) * direction;
}

/// So that a crowd does not do everything in the same frame.
inline float Staggered(float interval) {
    return interval * Random::Range(0.8f, 1.2f);
}

}  // namespace tavrik
