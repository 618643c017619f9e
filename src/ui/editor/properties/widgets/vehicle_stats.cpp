// The widgets of a vehicle's drive: its top speed, engine power and brakes.

#include "assets/vehicles/x_drive_car.h"
#include "assets/vehicles/x_vehicle_asset.h"
#include "engine/templates/fields.h"
#include "ui/editor/properties/widgets/asset_stats_item.h"

namespace tavrik {
namespace {

X_Drive_Car* CarDriveOf(X_Asset& asset) {
    return asset.VehicleAsset ? asset.VehicleAsset->CarController.Get() : nullptr;
}

/// One creator value of the car's drive. Shown times the display factor where it is scaled.
class CarStatsItem : public AssetNumberStatsItem {
protected:
    CarStatsItem(StatsItemsType label, std::optional<float> X_Drive_Car::* custom, float X_Drive_Car::* initial,
                 bool isScaled)
        : AssetNumberStatsItem(LabelKeyOf(label)), custom(custom), initial(initial), isScaled(isScaled) {}

    bool Read(X_Asset& selected) override {
        X_Drive_Car* drive = CarDriveOf(selected);
        if (!drive) {
            return false;
        }
        const float base = drive->*initial;
        Show(base * Factor(), (drive->*custom).value_or(base) * Factor());
        return true;
    }
    void Write(X_Asset& edited, float shown) const override {
        if (X_Drive_Car* drive = CarDriveOf(edited); drive && Factor() != 0) {
            drive->*custom = shown / Factor();
        }
    }
    AssetAction Remember(X_Asset& edited) const override { return Remembered(edited, &CarDriveOf, custom); }

private:
    float Factor() const { return isScaled ? valueDisplayMulti : 1; }

    std::optional<float> X_Drive_Car::* custom;
    float X_Drive_Car::* initial;
    bool isScaled;
};

struct CarSpeedStatsItem : CarStatsItem {
    CarSpeedStatsItem()
        : CarStatsItem(StatsItemsType::CarSpeed, &X_Drive_Car::CustomMaxSpeed, &X_Drive_Car::MaxSpeed, false) {}
};

struct CarAccelerationStatsItem : CarStatsItem {
    CarAccelerationStatsItem()
        : CarStatsItem(StatsItemsType::CarAcceleration, &X_Drive_Car::CustomAcceleration, &X_Drive_Car::Acceleration,
                       true) {}
};

struct CarBrakeStatsItem : CarStatsItem {
    CarBrakeStatsItem()
        : CarStatsItem(StatsItemsType::CarBrake, &X_Drive_Car::CustomBrakeTorque, &X_Drive_Car::BrakePower, true) {}
};

}  // namespace

TAVRIK_REGISTER(CarSpeedStatsItem);
TAVRIK_REGISTER(CarAccelerationStatsItem);
TAVRIK_REGISTER(CarBrakeStatsItem);

}  // namespace tavrik
