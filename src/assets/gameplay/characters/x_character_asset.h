#pragma once

#include "assets/gameplay/characters/character_settings.h"
#include "assets/gameplay/characters/x_faction_asset.h"

namespace tavrik {

class CharacterRigController;
class X_AI;
class X_Buffs;
class X_Custom;
class X_Mount;
class X_Move_Character;
struct UserAvatar;

/// A person or a creature.
class X_CharacterAsset : public X_FactionAsset, public ISprint, public IWeaponChange {
public:
    static void Describe(Fields<X_CharacterAsset>& fields);

    bool IsAnimLayerAdjustmentRequired = false;  ///< Its legs move on a layer that depends on the weapon.
    CharacterGizmoSettings GizmoSettings;
    CharacterRigSettings RigSettings;
    CharacterCameraSettings CameraSettings;
    CharacterGuiSettings GuiSettings;
    std::string AnimatorControllerAssetBundleName;  ///< Empty keeps the template's.

    // Its parts, where it has them.
    Ref<X_Mount> Mount;
    Ref<X_Move_Character> CharacterMove;
    Ref<X_AI> AI;
    Ref<X_Custom> Custom;
    Ref<X_Buffs> Buffs;
    Ref<SceneObject> HeadCollider;

    std::shared_ptr<UserAvatar> Avatar;  ///< When it stands in for a user's avatar.
    TaskHandle SpeedPowerupRoutine;
    TaskHandle JumpPowerupRoutine;
    TaskHandle RagePowerupRoutine;
    TaskHandle ShieldPowerupRoutine;

    void Init() override;
    /// Empty for a character whose template has speech bubbles switched off.
    Ref<PlayerSpeechBubbleCanvas> ShownSpeechBubble() const;
    /// Takes the slug of a weapon or of its pickup.
    bool CanEquipThisWeapon(const std::string& weaponSlug) const;
    void OnStartReloadWeapon(X_Weapon* weapon);
    /// Moves the head's collider between the skeleton and the first-person view.
    void SetHeadCollider(bool firstPerson);
    /// For when control changes hands.
    void ResetCharacter();
    /// The id of what it rides, if it rides.
    std::optional<int> MountedOnId() const;
    /// Ends the power-ups, with their buffs.
    void ClearPowerups();
    void SetUpInventoryForLoadOut();

    // Each of these is passed on to the components that have its role.
    void OnStartSprint() override;
    void OnEndSprint() override;
    void OnWeaponChange(X_Weapon* weaponRight, X_Weapon* weaponLeft) override;

    void OnStartGame() override;
    void OnDead() override;
    void OnSubstateChange(GuiSubstate substate) override;
    void OnRestoreSnapshot() override;

    void AddComponentToLists(Component& component) override;
    void RemoveComponentFromLists(Component& component) override;

protected:
    void EarlyInitPowers() override;

private:
    void LoadAnimatorController();
    void RememberHeadCollider();

    RoleList<ISprint> onSprints;
    RoleList<IWeaponChange> onWeaponChanges;
    Ref<tavrik::Transform> headColliderParentInArmature;
    Vector3 headColliderLocalPos;
    Quaternion headColliderLocalRot;
    std::shared_ptr<CharacterRigController> rigController;
};

}  // namespace tavrik
