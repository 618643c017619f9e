#pragma once

#include "controls/schemes/controls_interface_joystick.h"

namespace tavrik {

class LineRenderer;

/// Aims with the camera while the character has a ranged weapon, and else where it walks.
class ControlsInterfaceThirdperson : public ControlsInterfaceJoystick {
public:
    void Init() override;
    void InputsMobile() override;
    void InputsDesktop() override;
    void SetWeapon(X_Weapon* weapon) override;
    Vector3 GetAssetForward() const override;

private:
    Vector3 GetAimStartPosition() const override;
    Vector3 GetAimDirectionMobile() const override;
    Vector3 GetAimDirectionDesktop() const override;
    Vector3 RigFacing() const;
    void LimitSprint();
};

/// Aims where the character looks.
class ControlsInterfaceFirstperson : public ControlsInterfaceJoystick {
public:
    void Init() override;
    void InputsMobile() override;
    void InputsDesktop() override;
    Vector3 GetAssetForward() const override { return GetAimDirectionDesktop().WithY(0); }

private:
    Vector3 GetAimStartPosition() const override;
    Vector3 GetAimDirectionMobile() const override { return GetAimDirectionDesktop(); }
    Vector3 GetAimDirectionDesktop() const override;
    void LimitSprint();
};

/// The third person of a team deathmatch: running on flips the sprint, and the end of a long burst closes the scope.
class ControlsInterface_TDM : public ControlsInterfaceThirdperson {
public:
    static void Describe(Fields<ControlsInterface_TDM>& fields);

    void InputsMobile() override;
    void PressedAttackButton() override;
    void ReleasedAttackButton() override;

private:
    void OnFrame() override;

    float timeToSprint = 2;
    float timeToScope = 0.5f;
    float sprintThreshold = 0.9f;
    float intendToSprint = 0;
    float intendToScope = 0;
    bool isScopedByBurst = false;
};

/// Seen from above: a second stick or the mouse aims, and a laser shows where.
class ControlsInterfaceBirdview : public ControlsInterfaceJoystick {
public:
    void Init() override;
    void InputsMobile() override;
    void SetWeapon(X_Weapon* weapon) override;
    Vector3 GetAssetForward() const override;

private:
    void OnFrame() override;
    void HandleSwipeInputMouse() override;
    Vector3 GetAimStartPosition() const override;
    Vector3 GetAimDirectionMobile() const override;
    Vector3 GetAimDirectionDesktop() const override;
    bool IsAiming() const;
    void UpdateLaser();

    Ref<LineRenderer> laserPointer;
};

}  // namespace tavrik
