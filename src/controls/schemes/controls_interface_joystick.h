#pragma once

#include <memory>

#include "controls/schemes/controls_interface.h"
#include "engine/math/color.h"

namespace tavrik {

class AbilityButton;
class AimAssist;
class Button;
class ColorToggleButton;
class Image;
class InventoryNotificationHandler;
class InventoryToggle;
class JoystickKnob;
class LineLayout;
class ReactiveCrosshair;
class ReloadButton;
class TextLabel;
class X_Attack;
class X_Weapon;

struct InputMapping;

/// The scheme of characters: a stick, buttons that follow what the character can do, and the aim. A subclass for each
/// view says where it aims.
class ControlsInterfaceJoystick : public ControlsInterface {
public:
    static void Describe(Fields<ControlsInterfaceJoystick>& fields);

    static constexpr float SprintThreshold = 0.85f;
    static constexpr float DefaultQuickInventorySpacingDesktop = 342;
    static constexpr float DeathmatchQuickInventorySpacingDesktop = 186;

    // Any part but the first may be missing.
    Ref<JoystickKnob> Joystick;
    Ref<JoystickKnob> SecondaryJoystick;
    Ref<ReactiveCrosshair> crosshair;
    Ref<tavrik::InventoryNotificationHandler> InventoryNotificationHandler;
    Ref<tavrik::InventoryToggle> InventoryToggle;

    // Each of these stays until its release, a reset, or the reader's clearing it.
    bool JumpButtonDown = false;
    bool SprintButtonDown = false;
    bool ScopeButtonDown = false;
    bool ReloadButtonDown = false;
    bool Ability1ButtonDown = false;
    bool Ability2ButtonDown = false;
    bool AttackButtonDown = false;
    bool SecondaryAttackButtonDown = false;
    bool InventoryButtonDown = false;
    bool AutomaticRunButtonDown = false;

    Vector2 Movement;  ///< Each axis within -1..1.
    Vector2 SecondaryMovement;
    Vector3 AimDirection;
    Vector3 AimStartPosition;

    bool HasAutomaticScope() const;
    /// Where the asset turns to.
    virtual Vector3 GetAssetForward() const { return AimDirection.WithY(0); }
    void SetAimDirection(Vector3 direction) { AimDirection = direction; }

    /// Null for bare hands.
    virtual void SetWeapon(X_Weapon* weapon);
    void PlayHitEffect(bool isHeadshot, bool isDead);

    // What the on-screen buttons do.
    virtual void PressedAttackButton() { AttackButtonDown = true; }
    virtual void ReleasedAttackButton();
    virtual void PressedSprintButton();
    virtual void ReleasedSprintButton();
    void PressedScopeButtonMobile() { SetScope(!ScopeButtonDown); }
    virtual void ReleasedScopeButton() { SetScope(false); }
    virtual void PressedInventoryButton();
    virtual void PressedAutomaticRunButton() { SetAutomaticRun(true); }
    virtual void ReleasedAutomaticRunButton() { SetAutomaticRun(false); }

    void Init() override;
    void ResetButtons() override;
    void Activate(bool onOff) override;
    void SetPlayer(X_FactionAsset* asset) override;
    void InputsMobile() override;
    void InputsDesktop() override;
    void InputsLocked() override { ResetButtons(); }

    /// The controlled asset's; empty when it has none.
    Ref<X_Attack> Attack() const;
    /// Null in a scheme without one.
    Ref<Button> AttackButtonRef() const { return AttackButton; }
    Ref<X_Weapon> CurrentWeapon() const;
    Ref<ReactiveCrosshair> Crosshair() const { return crosshair; }

protected:
    virtual Vector3 GetAimStartPosition() const;
    virtual Vector3 GetAimDirectionMobile() const { return AssetFacing(); }
    virtual Vector3 GetAimDirectionDesktop() const { return AssetFacing(); }

    void OnFrame() override;
    void HideOrShowControlsCanvas() override;
    void OnDisable() override;

    Vector3 AssetFacing() const;
    /// Where the stick points in the world; the asset's facing while it rests.
    Vector3 StickDirection(Vector2 stick) const;
    bool IsRanged() const;
    bool IsAttacking() const;
    bool IsScopingOrReloading() const;

    Ref<Button> AttackButton;
    std::shared_ptr<AimAssist> aimAssist;

private:
    void SetJump(bool isDown) { JumpButtonDown = isDown; }
    void SetReload(bool isDown) { ReloadButtonDown = isDown; }
    void SetAbility1(bool isDown) { Ability1ButtonDown = isDown; }
    void SetAbility2(bool isDown) { Ability2ButtonDown = isDown; }
    void SetAttack(bool isDown);
    void SetSecondaryAttack(bool isDown) { SecondaryAttackButtonDown = isDown; }
    void SetSprint(bool isOn);
    void SetScope(bool isOn);
    void SetAutomaticRun(bool isOn);

    void OnCursorLockChanged();
    void ShowAbilities();
    void ShowAttackSprite(const X_Weapon* weapon);
    void ApplyTeamColor(Color color);
    void UpdateAutomaticSprint();
    void UpdateAmmunition();
    void ReadInterfaceKeys(const InputMapping& keys);
    void ReadViewKeys(const InputMapping& keys);
    void ReadActionKeys(const InputMapping& keys);

    std::vector<Ref<Button>> CustomColorButtons;
    bool hasAutomaticScope = false;
    bool hasAutomaticSprint = false;
    Ref<SceneObject> jumpButton;
    Ref<Image> attackIcon;
    Ref<SceneObject> secondaryAttackButton;
    Ref<Image> secondaryAttackIcon;
    Ref<SceneObject> reloadButton;
    std::vector<Ref<TextLabel>> ammoTexts;
    std::vector<Ref<ReloadButton>> reloadButtons;
    Ref<ColorToggleButton> sprintButton;
    Ref<ColorToggleButton> scopeButton;
    Ref<LineLayout> controlsLayoutGroup;
    Color defaultColor = Color::From({14, 13, 24});
    Color blueTeamColor = Color::From({28, 72, 129});
    Color redTeamColor = Color::From({128, 44, 32});

    bool isScoped = false;  ///< An attack opened the scope.
    bool hasGunAutomaticScope = false;
    int sprintFrameCounter = 0;
    std::optional<int> lastAmmo;
};

}  // namespace tavrik
