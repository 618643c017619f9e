// The widgets of a vehicle's drive, a car's or a tank's: its top speed, engine power and brakes.

#include "assets/vehicles/tank_controller.h"
#include "assets/vehicles/x_drive_car.h"
#include "assets/vehicles/x_vehicle_asset.h"
#include "engine/templates/fields.h"
#include "ui/editor/properties/widgets/asset_stats_item.h"

namespace tavrik {
namespace {

// Null for an asset that is no vehicle as well as for a vehicle without a car drive.
X_Drive_Car* CarDriveOf(X_Asset& asset) {
    return asset.VehicleAsset ? asset.VehicleAsset->CarController.Get() : nullptr;
}

// Gives nothing when there is a car drive, so at most one of the two lookups answers for an asset.
// Read, Write and Remember thereby agree on which drive they mean.
TankController* TankDriveOf(X_Asset& asset) {
    return asset.VehicleAsset && !asset.VehicleAsset->CarController ? asset.VehicleAsset->TankController.Get()
                                                                    : nullptr;
}

/// The same creator value on a car's drive and on a tank's; the car's wins when a vehicle has both.
struct DriveValue {
    // Pointers to members, not to values: they name a field and are applied to whichever drive is
    // selected at the time. An empty custom value means that the initial one holds.
    std::optional<float> X_Drive_Car::* carCustom;
    float X_Drive_Car::* carInitial;
    std::optional<float> TankController::* tankCustom;
    float TankController::* tankInitial;
};

/// One creator value of the vehicle's drive. Shown times the display factor where it is scaled.
class CarStatsItem : public AssetNumberStatsItem {
protected:
    CarStatsItem(StatsItemsType label, DriveValue value, bool isScaled)
        : AssetNumberStatsItem(LabelKeyOf(label)), value(value), isScaled(isScaled) {}

    bool Read(X_Asset& selected) override {
        if (X_Drive_Car* drive = CarDriveOf(selected)) {
            const float base = drive->*value.carInitial;
            // Base and value are scaled alike, so the two stay comparable. With a factor of 0.1, a
            // base of 500 and no custom value, both are 50.
            Show(base * Factor(), (drive->*value.carCustom).value_or(base) * Factor());
            return true;
        }
        if (TankController* drive = TankDriveOf(selected)) {
            const float base = drive->*value.tankInitial;
            Show(base * Factor(), (drive->*value.tankCustom).value_or(base) * Factor());
            return true;
        }
        // Neither drive is there, so there is nothing to show.
        return false;
    }
    void Write(X_Asset& edited, float shown) const override {
        // The division below has no result for a factor of 0, so the edit is dropped.
        if (Factor() == 0) {
            return;
        }
        if (X_Drive_Car* drive = CarDriveOf(edited)) {
            // Undoes the scaling of Read: with a factor of 0.1, a shown 60 is stored as 600. Only
            // the custom value changes, and the initial one stays as the base.
            drive->*value.carCustom = shown / Factor();
        } else if (TankController* tank = TankDriveOf(edited)) {
            tank->*value.tankCustom = shown / Factor();
        }
    }
    AssetAction Remember(X_Asset& edited) const override {
        // Chooses the drive as Write does, so what is remembered is the field that Write will
        // change.
        return CarDriveOf(edited) ? Remembered(edited, &CarDriveOf, value.carCustom)
                                  : Remembered(edited, &TankDriveOf, value.tankCustom);
    }

private:
    // The factor comes from the layout's valueDisplayMulti and is ignored by an unscaled widget.
    float Factor() const { return isScaled ? valueDisplayMulti : 1; }

    DriveValue value;
    bool isScaled;
};

struct CarSpeedStatsItem : CarStatsItem {
    CarSpeedStatsItem()
        : CarStatsItem(StatsItemsType::CarSpeed,
                       {&X_Drive_Car::CustomMaxSpeed, &X_Drive_Car::MaxSpeed, &TankController::CustomMaxSpeed,
                        &TankController::maxSpeed},
                       false) {}
};

// On a tank, the engine's torque is the base for this value.
struct CarAccelerationStatsItem : CarStatsItem {
    CarAccelerationStatsItem()
        : CarStatsItem(StatsItemsType::CarAcceleration,
                       {&X_Drive_Car::CustomAcceleration, &X_Drive_Car::Acceleration,
                        &TankController::CustomAcceleration, &TankController::engineTorque},
                       true) {}
};

// Scaled like the acceleration, unlike the top speed, which is shown as stored.
struct CarBrakeStatsItem : CarStatsItem {
    CarBrakeStatsItem()
        : CarStatsItem(StatsItemsType::CarBrake,
                       {&X_Drive_Car::CustomBrakeTorque, &X_Drive_Car::BrakePower, &TankController::CustomBrakeTorque,
                        &TankController::brakeTorque},
                       true) {}
};

}  // namespace

TAVRIK_REGISTER(CarSpeedStatsItem);
TAVRIK_REGISTER(CarAccelerationStatsItem);
TAVRIK_REGISTER(CarBrakeStatsItem);

}  // namespace tavrik
