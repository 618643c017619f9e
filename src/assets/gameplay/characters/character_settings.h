#pragma once

#include "engine/scene/component.h"

// What a character's template says of its rig, camera and speech.
namespace tavrik {

class CharacterHandIKTarget;
class ConstraintRig;
class TwoBoneIk;

/// A body type, for which a weapon may correct the grip.
enum class Archetype { Unspecified, HumanNeutral, HumanMale, HumanFemale, AvatarCharacter, MaleFighter };

enum class RigSetupType { Standard, DynamicIK };

/// For authoring; nothing reads it in play.
struct CharacterGizmoSettings {
    static void Describe(Fields<CharacterGizmoSettings>& fields);

    bool ShowGizmos = false;
    bool ShowHandAxes = true;
    bool ShowHandIKTargetAxes = true;
    bool ShowWeaponPositionTarget = true;
    bool ShowWeaponPositionTargetAxes = true;
};

struct HandSettings {
    static void Describe(Fields<HandSettings>& fields);

    Ref<Transform> HandBone;
    Ref<Transform> PropHolder;
    Ref<CharacterHandIKTarget> IKTarget;
    Ref<TwoBoneIk> IKConstraint;
};

struct CharacterRigSettings {
    static void Describe(Fields<CharacterRigSettings>& fields);

    tavrik::Archetype Archetype = Archetype::Unspecified;
    RigSetupType RigType = RigSetupType::Standard;
    Ref<ConstraintRig> RigLayer;
    HandSettings HandLeft;
    HandSettings HandRight;
    Ref<Transform> WeaponCorrectionTransform;

    /// Keeps the prop holders.
    void Clear();
};

struct ThirdPersonCameraSettings {
    static void Describe(Fields<ThirdPersonCameraSettings>& fields);

    bool UsePositionOffset = false;
    Vector3 PositionOffset;
};

struct CharacterCameraSettings {
    static void Describe(Fields<CharacterCameraSettings>& fields);

    ThirdPersonCameraSettings ThirdPerson;
};

struct CharacterGuiSettings {
    static void Describe(Fields<CharacterGuiSettings>& fields);

    bool DisableSpeechBubble = false;
};

}  // namespace tavrik
