#pragma once

#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/layer_mask.h"
#include "engine/templates/resources.h"

namespace tavrik {

/// The ends of a slider. A template writes both: `health="1 1000"`.
template <class Number>
struct Range {
    Number Min = 0;
    Number Max = 0;
};

/// How far a creator may turn each property, in content/config/creator.xml.
class CreatorConfig : public ConfigAsset {
public:
    static void Describe(Fields<CreatorConfig>& fields);

    Range<int> health;
    Range<int> additionalLives;
    Range<int> movementSpeed;
    Range<int> rotationSpeed;
    Range<int> attackPower;
    Range<int> explosionDamage;
    Range<int> jumpPower;
    Range<int> chargingDistance;
    Range<int> weight;
    Range<int> movingDistance;
    Range<int> weaponDefense;  ///< Per cent.

    // These are factors.
    Range<float> weaponAttackPower;
    Range<float> weaponAttackForce;
    Range<float> healthProgression;
    Range<float> damageProgression;
    Range<float> defenseProgression;
    Range<float> speedProgression;
    Range<float> jumpProgression;
    Range<float> scaleProgression;
};

/// The configuration that games are built with. It is loaded on first use; a missing file throws a ContentError.
namespace GameConfigService {
inline constexpr const char* CreatorConfigPath = "config/creator";
const CreatorConfig& GetCreatorConfig();
}  // namespace GameConfigService

/// How the camera turns to whoever defeated the player. Times are seconds, and angles degrees.
class KillCamConfig : public ConfigAsset {
public:
    static void Describe(Fields<KillCamConfig>& fields);

    float DeathAnimationWaitTime = 0.1f;
    bool ShowSkipButton = false;
    LayerMask CullingMask;
    float CameraLookAtRotationSpeed = 0;  ///< The share of the way in each frame.
    float CameraLookAtRotationTimeOut = 0;
    float CameraZoomFovSpeed = 0;  ///< The share of the way in each frame.
    float CameraZoomInFov = 30;
    Vector3 AimTargetOffset;  ///< From the centre of the killer's body.
    float ZoomThreshold = 1;
    float RotateThreshold = 3;
    float CameraDefaultFov = 60;
};

/// The assets that a collection starts with.
class CollectionDefaultData : public ConfigAsset {
public:
    static void Describe(Fields<CollectionDefaultData>& fields);

    std::vector<std::string> DefaultAllSlugs;
};

/// What loadouts start as, and how large a player's is.
class LoadOutConfig : public ConfigAsset {
public:
    static void Describe(Fields<LoadOutConfig>& fields);

    std::string DefaultCreatorWeaponSlug = "x_bolt9mm";
    Ref<SceneObject> CreatorWeaponCardTemplate;
    int LoadOutSlotAllowed = 2;
};

namespace GameConfigService {
inline constexpr const char* LoadOutConfigPath = "config/loadout";
/// Loaded on first use, like the creator's.
const LoadOutConfig& GetLoadOutConfig();
}  // namespace GameConfigService

}  // namespace tavrik
