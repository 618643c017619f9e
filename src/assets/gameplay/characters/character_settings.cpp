/*
 * Registers the fields of a character's settings by name, so that a template can fill them in, and
 * resets a rig on request. Settings nest: the rig holds two HandSettings and the camera settings
 * hold the third-person ones. The outer type adds each of these as a single field, while the inner
 * type describes its own members. A name ties a member to the template's data, so changing it here
 * alone would leave that data unmatched.
 */
#include "assets/gameplay/characters/character_settings.h"

#include "assets/weapons/character_rig_controller.h"
#include "engine/animation/constraints.h"
#include "engine/templates/fields.h"

namespace tavrik {

void CharacterGizmoSettings::Describe(Fields<CharacterGizmoSettings>& fields) {
    fields.Add("ShowGizmos", &CharacterGizmoSettings::ShowGizmos);
    fields.Add("ShowHandAxes", &CharacterGizmoSettings::ShowHandAxes);
    fields.Add("ShowHandIKTargetAxes", &CharacterGizmoSettings::ShowHandIKTargetAxes);
    fields.Add("ShowWeaponPositionTarget", &CharacterGizmoSettings::ShowWeaponPositionTarget);
    fields.Add("ShowWeaponPositionTargetAxes", &CharacterGizmoSettings::ShowWeaponPositionTargetAxes);
}

void HandSettings::Describe(Fields<HandSettings>& fields) {
    fields.Add("HandBone", &HandSettings::HandBone);
    fields.Add("PropHolder", &HandSettings::PropHolder);
    fields.Add("IKTarget", &HandSettings::IKTarget);
    fields.Add("IKConstraint", &HandSettings::IKConstraint);
}

void CharacterRigSettings::Describe(Fields<CharacterRigSettings>& fields) {
    fields.Add("Archetype", &CharacterRigSettings::Archetype);
    fields.Add("RigType", &CharacterRigSettings::RigType);
    fields.Add("RigLayer", &CharacterRigSettings::RigLayer);
    fields.Add("HandLeft", &CharacterRigSettings::HandLeft);
    fields.Add("HandRight", &CharacterRigSettings::HandRight);
    fields.Add("WeaponCorrectionTransform", &CharacterRigSettings::WeaponCorrectionTransform);
}

// Archetype and RigType keep their values as well; what goes is the references to bones, targets
// and constraints.
void CharacterRigSettings::Clear() {
    RigLayer = nullptr;
    WeaponCorrectionTransform = nullptr;
    // The new HandSettings is built from the old PropHolder before it is assigned; the three
    // members not named here become empty.
    HandLeft = {.PropHolder = HandLeft.PropHolder};
    HandRight = {.PropHolder = HandRight.PropHolder};
}

void ThirdPersonCameraSettings::Describe(Fields<ThirdPersonCameraSettings>& fields) {
    fields.Add("UsePositionOffset", &ThirdPersonCameraSettings::UsePositionOffset);
    fields.Add("PositionOffset", &ThirdPersonCameraSettings::PositionOffset);
}

void CharacterCameraSettings::Describe(Fields<CharacterCameraSettings>& fields) {
    fields.Add("ThirdPerson", &CharacterCameraSettings::ThirdPerson);
}

void CharacterGuiSettings::Describe(Fields<CharacterGuiSettings>& fields) {
    fields.Add("DisableSpeechBubble", &CharacterGuiSettings::DisableSpeechBubble);
}

}  // namespace tavrik
