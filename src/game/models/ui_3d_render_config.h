#pragma once

#include <string_view>

#include "core/types/weapon_types.h"
#include "engine/math/vector.h"
#include "engine/templates/resources.h"

namespace tavrik {

/// How one kind of model is posed and seen. Angles are degrees.
struct BaseUi3DModelRenderConfig {
    static void Describe(Fields<BaseUi3DModelRenderConfig>& fields);

    Vector3 modelRotation;
    Vector3 focalPointRotation{10, 20, 0};
    float defaultFieldOfView = 30;
};

struct CharacterUi3DModelRenderConfig : BaseUi3DModelRenderConfig {
    static void Describe(Fields<CharacterUi3DModelRenderConfig>& fields);

    float avatarFieldOfView = 40;
    float characterFieldOfView = 30;
};

struct WeaponUi3DModelRenderConfig : BaseUi3DModelRenderConfig {
    static void Describe(Fields<WeaponUi3DModelRenderConfig>& fields);

    Vector3 pistolRotationOffSet;
    Vector3 rifleRotationOffSet;
    Vector3 rifleV2RotationOffSet;
    Vector3 meleeRotationOffSet;
    Vector3 shieldRotationOffSet;
    Vector3 shieldV2RotationOffSet;
    float weaponFieldOfView = 35;  ///< For a melee weapon.

    Vector3 GetWeaponTypeRotationOffset(WeaponTypes type, std::string_view slug) const;
};

/// All that tunes the models shown in the UI: config/model_views.
class MasterUi3DRenderConfig : public ConfigAsset {
public:
    static void Describe(Fields<MasterUi3DRenderConfig>& fields);

    WeaponUi3DModelRenderConfig weaponUi3DModelRenderConfig;
    CharacterUi3DModelRenderConfig characterUi3DModelRenderConfig;
    BaseUi3DModelRenderConfig vehicleUi3DRenderConfig;
    BaseUi3DModelRenderConfig environmentUiRenderConfig;
    float rotationResistance = 0.1f;    ///< The share of a flick's speed that each frame takes.
    float autoRotationSpeed = 1;        ///< Degrees a second.
    float rotationSpeedFactorCfg = 50;  ///< Degrees for a drag of a hundred pixels.
};

}  // namespace tavrik
