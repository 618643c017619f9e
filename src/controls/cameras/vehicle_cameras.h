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

/// Orbits a tank: the look input turns it about the tank and tilts it, and the gun aims where it looks.
class TankMainCamera : public PlayerCamera {
public:
    static void Describe(Fields<TankMainCamera>& fields);

    Ref<Transform> currentTank;
    float orbitDistance = 12;
    float height = 2.5f;  ///< Of the point looked at, above the tank.
    float lowestPitch = -5;
    float highestPitch = 50;
    float lookX = 0;  ///< This frame's turn, in degrees; the tank's scheme writes it.
    float lookY = 0;
    float yaw = 0;
    float pitch = 12;

    void SetTarget(SceneObject* tank);
    void StartControls(X_Asset* newAsset) override;
    void OnLateFrame() override;
    void Teleport() override;

private:
    void Place();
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
