/*
 * Tells the template reader how the game's config assets are laid out, and fetches the creator and
 * loadout configs on request. The codec for ranges stands first because a template specialisation
 * must be declared before anything makes the compiler instantiate it. The service keeps no copy of
 * its own and asks the app's resources at each call.
 */
#include "core/config/game_configs.h"

#include "engine/templates/fields.h"

namespace tavrik {

// Reads a range from two numbers, the lower end first: 1 and 100 give Min 1 and Max 100. Reversed
// or equal ends are reported as a failure, so a range that passes has a width above zero.
template <class Number>
struct FieldCodec<Range<Number>> {
    static void Read(Range<Number>& range, const FieldReader& reader) {
        // Asks for exactly two numbers, which the indexing below relies on. They arrive as float,
        // so whole numbers beyond 16777216 may be rounded.
        const std::vector<float> ends = reader.Numbers(2, 2);
        range = {static_cast<Number>(ends[0]), static_cast<Number>(ends[1])};
        // Checked after the cast, on the values that will be used. For an integer range, 1.2 and
        // 1.9 both become 1 and are refused, though they differ as written.
        if (range.Min >= range.Max) {
            reader.Fail("a range goes from its lower end to its higher");
        }
    }
};

TAVRIK_REGISTER(CreatorConfig);
TAVRIK_REGISTER(KillCamConfig);
TAVRIK_REGISTER(CollectionDefaultData);
TAVRIK_REGISTER(LoadOutConfig);

void CreatorConfig::Describe(Fields<CreatorConfig>& fields) {
    fields.Add("health", &CreatorConfig::health);
    fields.Add("additionalLives", &CreatorConfig::additionalLives);
    fields.Add("movementSpeed", &CreatorConfig::movementSpeed);
    fields.Add("rotationSpeed", &CreatorConfig::rotationSpeed);
    fields.Add("attackPower", &CreatorConfig::attackPower);
    fields.Add("explosionDamage", &CreatorConfig::explosionDamage);
    fields.Add("jumpPower", &CreatorConfig::jumpPower);
    fields.Add("chargingDistance", &CreatorConfig::chargingDistance);
    fields.Add("weight", &CreatorConfig::weight);
    fields.Add("movingDistance", &CreatorConfig::movingDistance);
    fields.Add("weaponDefense", &CreatorConfig::weaponDefense);
    fields.Add("weaponAttackPower", &CreatorConfig::weaponAttackPower);
    fields.Add("weaponAttackForce", &CreatorConfig::weaponAttackForce);
    fields.Add("healthProgression", &CreatorConfig::healthProgression);
    fields.Add("damageProgression", &CreatorConfig::damageProgression);
    fields.Add("defenseProgression", &CreatorConfig::defenseProgression);
    fields.Add("speedProgression", &CreatorConfig::speedProgression);
    fields.Add("jumpProgression", &CreatorConfig::jumpProgression);
    fields.Add("scaleProgression", &CreatorConfig::scaleProgression);
}

const CreatorConfig& GameConfigService::GetCreatorConfig() {
    // The result is dereferenced without a check, so the asset at this path has to be present and
    // loadable.
    return *ResourceSet::App().Load<CreatorConfig>(CreatorConfigPath);
}

const LoadOutConfig& GameConfigService::GetLoadOutConfig() {
    return *ResourceSet::App().Load<LoadOutConfig>(LoadOutConfigPath);
}

void KillCamConfig::Describe(Fields<KillCamConfig>& fields) {
    // The names are capitalised like the members, unlike those of CreatorConfig; a template should
    // spell each as it stands here.
    fields.Add("DeathAnimationWaitTime", &KillCamConfig::DeathAnimationWaitTime);
    fields.Add("ShowSkipButton", &KillCamConfig::ShowSkipButton);
    fields.Add("CullingMask", &KillCamConfig::CullingMask);
    fields.Add("CameraLookAtRotationSpeed", &KillCamConfig::CameraLookAtRotationSpeed);
    fields.Add("CameraLookAtRotationTimeOut", &KillCamConfig::CameraLookAtRotationTimeOut);
    fields.Add("CameraZoomFovSpeed", &KillCamConfig::CameraZoomFovSpeed);
    fields.Add("CameraZoomInFov", &KillCamConfig::CameraZoomInFov);
    fields.Add("AimTargetOffset", &KillCamConfig::AimTargetOffset);
    fields.Add("ZoomThreshold", &KillCamConfig::ZoomThreshold);
    fields.Add("RotateThreshold", &KillCamConfig::RotateThreshold);
    fields.Add("CameraDefaultFov", &KillCamConfig::CameraDefaultFov);
}

void CollectionDefaultData::Describe(Fields<CollectionDefaultData>& fields) {
    fields.Add("DefaultAllSlugs", &CollectionDefaultData::DefaultAllSlugs);
}

void LoadOutConfig::Describe(Fields<LoadOutConfig>& fields) {
    fields.Add("DefaultCreatorWeaponSlug", &LoadOutConfig::DefaultCreatorWeaponSlug);
    fields.Add("CreatorWeaponCardTemplate", &LoadOutConfig::CreatorWeaponCardTemplate);
    fields.Add("LoadOutSlotAllowed", &LoadOutConfig::LoadOutSlotAllowed);
}

}  // namespace tavrik
