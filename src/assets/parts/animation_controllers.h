#pragma once

#include "assets/parts/x_asset_animation.h"

namespace tavrik {

/// The weapon poses of a legacy animator. Each has a flag of its name, and the layer of its number.
enum class SecondaryAnimLayer {
    None,
    Fists,
    Sword,
    SwordAndShield,
    TwoSwords,
    TwoHandedSword,
    MagicWand,
    MagicWandAndShield,
    TwoMagicWands,
    TwoHandedMagicWand,
    Rifle,
    Pistol,
    Bow,
    Shield
};

/// What the two controllers share.
class AssetAnimationController : public X_Asset_Animation::IController, public Object {
public:
    explicit AssetAnimationController(X_Asset_Animation& animation) : xAnimation(animation) {}

    void Init() override;
    void Rebind() override;
    std::vector<std::string> GetAllAnimationTriggers() const override;

protected:
    bool MayPlayTakeDamage() const;
    void SetTrigger(const std::string& triggerName, bool isWeaponTrigger);

    X_Asset_Animation& xAnimation;
};

/// For an animator with a trigger for each attack and weapon pose, any of which it may lack: creatures and props.
class X_Asset_AnimationController_Legacy : public AssetAnimationController {
public:
    using AssetAnimationController::AssetAnimationController;

    int CurrentSecondaryLayer() const override { return static_cast<int>(currentSecondaryLayer); }
    bool PlayTrigger(const std::string& triggerName, bool isWeaponTrigger) override;
    bool PlayTakeDamage() override;
    bool PlayReloadWeapon(X_Weapon*) override { return false; }
    void Rebind() override;
    void LoadAnimatorAttackTriggers(std::vector<std::string>& triggers) override;
    void SetWeaponAnimationFlag(const std::string& weaponName) override;
    void OnWeaponChange(X_Weapon* weaponRight, X_Weapon* weaponLeft) override;
    void SetRandomWeaponAttackVariant() override {}

private:
    Task<> ReturnToIdleAfterDamage();

    SecondaryAnimLayer currentSecondaryLayer = SecondaryAnimLayer::None;
};

/// For the characters' animator, in which numbers choose the weapon's pose and the variant of its one attack.
class X_Asset_AnimationController_StandardCharacter : public AssetAnimationController {
public:
    using AssetAnimationController::AssetAnimationController;

    int CurrentSecondaryLayer() const override { return 0; }
    void Init() override;
    bool PlayTrigger(const std::string& triggerName, bool isWeaponTrigger) override;
    bool PlayTakeDamage() override;
    bool PlayReloadWeapon(X_Weapon* weapon) override;
    void LoadAnimatorAttackTriggers(std::vector<std::string>& triggers) override { triggers.push_back("attack"); }
    void SetWeaponAnimationFlag(const std::string&) override {}
    void OnWeaponChange(X_Weapon* weaponRight, X_Weapon* weaponLeft) override;
    /// Alternates between variant 0 and any other.
    void SetRandomWeaponAttackVariant() override;

    // While reloading, the right weapon's ammunition passes through a hand.
    void SnapAmmoPropToLeftHand();
    void SnapAmmoPropToRightHand();
    void SnapAmmoPropToWeapon();

private:
    struct HandState {
        Ref<X_Weapon> EquippedWeapon;
        Ref<Transform> HoldingProp;
    };

    void SnapAmmoPropToHand(HandState& hand, Transform* propHolder);

    HandState handLeft;
    HandState handRight;
    int lastVariantIndex = 0;
};

/// Takes the events of a character's clips to its controller.
class AnimatorEvents_StandardCharacter : public Component {
public:
    static void Describe(Fields<AnimatorEvents_StandardCharacter>& fields);

    void BindController(X_Asset_AnimationController_StandardCharacter& newController) { controller = &newController; }

private:
    void SnapAmmoPropToLeftHand() { controller->SnapAmmoPropToLeftHand(); }
    void SnapAmmoPropToRightHand() { controller->SnapAmmoPropToRightHand(); }
    void SnapAmmoPropToWeapon() { controller->SnapAmmoPropToWeapon(); }
    void NewAttackVariant() { controller->SetRandomWeaponAttackVariant(); }
    void SetWeaponAnimatorTrigger(const std::string& name);

    Ref<X_Asset_AnimationController_StandardCharacter> controller;
};

}  // namespace tavrik
