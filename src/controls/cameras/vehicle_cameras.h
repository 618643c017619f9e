#pragma once

#include "controls/cameras/tavrik_camera.h"

namespace tavrik {

/// Trails behind and above an aircraft.
class PlayerCameraAircraft : public PlayerCamera {
public:
    static constexpr float CAMERA_SPEED = 0.1f;
    static constexpr float CAMERA_HEIGHT = 9;
    static constexpr float CAMERA_DISTANCE = 15;

    void OnLateFrame() override;
    void Teleport() override { Approach(1); }

private:
    void Approach(float share);
};

/// Trails behind and above a boat, which drives along its negative forward axis.
class PlayerCameraBoat : public PlayerCamera {
public:
    static constexpr float CAMERA_SPEED = 0.1f;
    static constexpr float CAMERA_HEIGHT = 7;
    static constexpr float CAMERA_DISTANCE = 14;

    void OnLateFrame() override;
    void StartControls(X_Asset* newAsset) override;
};

/// What the car's camera asks of the component that drives the car, X_Drive_Car.
struct ICarDrive {
    virtual bool IsReversing() const = 0;
    virtual float LinearSpeed() const = 0;
    virtual float CurrentSteerAngle() const = 0;
};

/// Swings behind a car, the faster the faster that goes, and leads into its curves.
class PlayerCameraCar : public PlayerCamera {
public:
    void BindVehicle(X_Asset* vehicle);
    void OnLateFrame() override;
    void StartControls(X_Asset* newAsset) override;

private:
    float WantedYaw() const;

    Ref<ICarDrive> carController;
    float currentYAngle = 0;
};

}  // namespace tavrik
