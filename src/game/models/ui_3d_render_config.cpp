/*
 * Lists the settings for posing and viewing UI models under the names that content uses, and picks
 * the rotation offset of a weapon. The configs for single kinds share one helper for their common
 * fields and add their own after it. The master config nests one config for each kind, next to the
 * values that the rotation handler reads while it turns a model.
 */
#include "game/models/ui_3d_render_config.h"

#include "engine/io/text.h"
#include "engine/templates/fields.h"

namespace tavrik {

namespace {

// A template, because `Fields` is typed by the config it describes. A setting added here reaches
// the base, character and weapon configs together.
template <class Config>
void DescribeView(Fields<Config>& fields) {
    fields.Add("modelRotation", &Config::modelRotation);
    fields.Add("focalPointRotation", &Config::focalPointRotation);
    fields.Add("defaultFieldOfView", &Config::defaultFieldOfView);
}

}  // namespace

TAVRIK_REGISTER(MasterUi3DRenderConfig);

void BaseUi3DModelRenderConfig::Describe(Fields<BaseUi3DModelRenderConfig>& fields) {
    DescribeView(fields);
}

void CharacterUi3DModelRenderConfig::Describe(Fields<CharacterUi3DModelRenderConfig>& fields) {
    DescribeView(fields);
    fields.Add("avatarFieldOfView", &CharacterUi3DModelRenderConfig::avatarFieldOfView);
    fields.Add("characterFieldOfView", &CharacterUi3DModelRenderConfig::characterFieldOfView);
}

void WeaponUi3DModelRenderConfig::Describe(Fields<WeaponUi3DModelRenderConfig>& fields) {
    DescribeView(fields);
    fields.Add("pistolRotationOffSet", &WeaponUi3DModelRenderConfig::pistolRotationOffSet);
    fields.Add("rifleRotationOffSet", &WeaponUi3DModelRenderConfig::rifleRotationOffSet);
    fields.Add("rifleV2RotationOffSet", &WeaponUi3DModelRenderConfig::rifleV2RotationOffSet);
    fields.Add("meleeRotationOffSet", &WeaponUi3DModelRenderConfig::meleeRotationOffSet);
    fields.Add("shieldRotationOffSet", &WeaponUi3DModelRenderConfig::shieldRotationOffSet);
    fields.Add("shieldV2RotationOffSet", &WeaponUi3DModelRenderConfig::shieldV2RotationOffSet);
    fields.Add("weaponFieldOfView", &WeaponUi3DModelRenderConfig::weaponFieldOfView);
}

// The slug matters only for shields and rifles. "_v2" counts anywhere in it and in either letter
// case: a rifle "long_V2_gold" gets `rifleV2RotationOffSet`, while a pistol with the same slug
// still gets `pistolRotationOffSet`.
Vector3 WeaponUi3DModelRenderConfig::GetWeaponTypeRotationOffset(WeaponTypes type, std::string_view slug) const {
    const bool isSecondVersion = ContainsIgnoringCase(slug, "_v2");
    switch (type) {
        case WeaponTypes::Shield:
            return isSecondVersion ? shieldV2RotationOffSet : shieldRotationOffSet;
        case WeaponTypes::Rifle:
            return isSecondVersion ? rifleV2RotationOffSet : rifleRotationOffSet;
        case WeaponTypes::Pistol:
            return pistolRotationOffSet;
        // Types without a case of their own share the melee offset, so a new weapon type lands
        // here until it gets one.
        default:
            return meleeRotationOffSet;
    }
}

void MasterUi3DRenderConfig::Describe(Fields<MasterUi3DRenderConfig>& fields) {
    fields.Add("weaponUi3DModelRenderConfig", &MasterUi3DRenderConfig::weaponUi3DModelRenderConfig);
    fields.Add("characterUi3DModelRenderConfig", &MasterUi3DRenderConfig::characterUi3DModelRenderConfig);
    fields.Add("vehicleUi3DRenderConfig", &MasterUi3DRenderConfig::vehicleUi3DRenderConfig);
    fields.Add("environmentUiRenderConfig", &MasterUi3DRenderConfig::environmentUiRenderConfig);
    fields.Add("rotationResistance", &MasterUi3DRenderConfig::rotationResistance);
    fields.Add("autoRotationSpeed", &MasterUi3DRenderConfig::autoRotationSpeed);
    fields.Add("rotationSpeedFactorCfg", &MasterUi3DRenderConfig::rotationSpeedFactorCfg);
}

}  // namespace tavrik
