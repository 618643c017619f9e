#pragma once

#include "controls/schemes/controls_interface.h"
#include "controls/schemes/controls_interface_joystick.h"

namespace tavrik {

class HorizontalJoystick;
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

}  // namespace tavrik
