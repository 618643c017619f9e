#pragma once

#include "controls/schemes/controls_interface.h"
#include "controls/schemes/controls_interface_joystick.h"
#include "core/types/gui_state.h"
#include "engine/tasks/task.h"

namespace tavrik {

class HorizontalJoystick;
class Image;
class TankController;
class TankGunController;
class TankMobileUI;
class X_Tank;
class SimpleControlsButton;
class X_Drive_Car;
class X_VehicleAsset;

struct CarControlsSettings {
    static void Describe(Fields<CarControlsSettings>& fields);

    float SteeringConvergeSpeed = 1;  ///< A second.
    float BrakeConvergeSpeed = 1;
};

/// Gas, brake and a steering slider, or the movement keys, for a car's drive. Steering and braking ease towards what
/// is pressed; gas does not.
class ControlsInterfaceCar : public ControlsInterface {
public:
    static void Describe(Fields<ControlsInterfaceCar>& fields);

    Ref<SimpleControlsButton> GasButton;
    Ref<SimpleControlsButton> BrakeButton;
    Ref<HorizontalJoystick> SteeringJoystick;
    CarControlsSettings ControlsSettings;
    Ref<X_Drive_Car> carController;
    Ref<X_VehicleAsset> vehicle;
    float targetSteerInput = 0;
    float targetBrakeInput = 0;

    void Init() override;
    void Activate(bool onOff) override;
    void InputsMobile() override;
    void InputsDesktop() override;
    void InputsLocked() override;
    void OnRestoreSnapshot() override;
    void StartCarMode();
    void StopCarMode();
    void ResetInput() { targetSteerInput = 0; }

private:
    void DriveInput();
};

class InputController;

/// Two sticks, or W A S D and the arrows: throttle and yaw, and pitch and roll.
class ControlsInterfaceAircraft : public ControlsInterfaceJoystick {
public:
    Ref<InputController> inputController;

    void Init() override;
    void InputsDesktop() override;
    Vector3 GetAssetForward() const override;
    /// The arrows when one is held, else the look axes.
    Vector2 PitchAndRoll() const;

private:
    Vector3 GetAimStartPosition() const override;
};

/// A boat's stick: it aims where the hull points.
class ControlsinterfaceBoat : public ControlsInterfaceJoystick {
private:
    Vector3 GetAimStartPosition() const override;
};

/// A tank's stick or W A S D drive its tracks, the look turns the tank's camera, and the gun aims where the camera
/// looks. It shows where the barrel points and how far the gun is loaded.
class ControlsInterfaceTank : public ControlsInterfaceJoystick {
public:
    static void Describe(Fields<ControlsInterfaceTank>& fields);

    static constexpr float HARD_STOP_DELAY = 0.5f;
    static constexpr float AimReach = 1000;
    static constexpr float LookStickSpeed = 120;  ///< Degrees a second with the look stick pushed to its edge.

    Ref<InputController> inputController;
    Ref<TankController> tankController;
    Ref<TankGunController> tankGunController;
    Ref<TankMobileUI> buttons;
    Ref<X_Tank> tank;
    float assetDefaultDrag = 0;
    Vector2 hitPreviewLocation;
    Ref<SceneObject> crosshairCanvas;
    Ref<Image> hitPreview;
    Ref<Image> reloadIndicator;

    void Init() override;
    void Activate(bool onOff) override;
    void InputsDesktop() override;
    void InputsMobile() override;
    void InputsLocked() override;
    /// The scheme's player tells it of each change of the game's sub-state.
    void OnSubstateChange(GuiSubstate substate) override;
    void StartTankMode();
    void StopTankMode();
    Task<> HardstopTank();
    /// 0 when loaded, else the share of the reload that has passed.
    float ReloadFill() const;

protected:
    void OnFrame() override;
    Vector3 GetAimStartPosition() const override;
    Vector3 GetAimDirectionMobile() const override { return MuzzleForward(); }
    Vector3 GetAimDirectionDesktop() const override { return MuzzleForward(); }

private:
    Transform* FirstMuzzle() const;
    Vector3 MuzzleForward() const;
    void LookWithCamera();
    void UpdateHitPreview();
    void UpdateGunTarget();
};

}  // namespace tavrik
