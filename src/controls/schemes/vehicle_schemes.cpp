#include "controls/schemes/vehicle_schemes.h"

#include <cmath>

#include "assets/gameplay/characters/x_controls.h"
#include "assets/parts/x_asset_anatomy.h"
#include "assets/vehicles/x_drive_car.h"
#include "assets/vehicles/x_vehicle_asset.h"
#include "controls/cameras/cameras.h"
#include "controls/cameras/vehicle_cameras.h"
#include "controls/input/input_controller.h"
#include "controls/widgets/horizontal_joystick.h"
#include "controls/widgets/scheme_buttons.h"
#include "core/config/input_mapping.h"
#include "core/facades/tavrik_game_state.h"
#include "core/facades/tavrik_object_registry.h"
#include "core/messages/conditions.h"
#include "core/timing/routines.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(ControlsInterfaceCar);
TAVRIK_REGISTER(ControlsinterfaceBoat);
TAVRIK_REGISTER(ControlsInterfaceAircraft);

void CarControlsSettings::Describe(Fields<CarControlsSettings>& fields) {
    fields.Add("SteeringConvergeSpeed", &CarControlsSettings::SteeringConvergeSpeed);
    fields.Add("BrakeConvergeSpeed", &CarControlsSettings::BrakeConvergeSpeed);
}

void ControlsInterfaceCar::Describe(Fields<ControlsInterfaceCar>& fields) {
    fields.Base<ControlsInterface>();
    fields.Add("GasButton", &ControlsInterfaceCar::GasButton);
    fields.Add("BrakeButton", &ControlsInterfaceCar::BrakeButton);
    fields.Add("SteeringJoystick", &ControlsInterfaceCar::SteeringJoystick);
    fields.Add("ControlsSettings", &ControlsInterfaceCar::ControlsSettings);
}

void ControlsInterfaceCar::Init() {
    if (!IsInit) {
        ControlsInterface::Init();
    }
}

void ControlsInterfaceCar::Activate(bool onOff) {
    ControlsInterface::Activate(onOff);
    onOff ? StartCarMode() : StopCarMode();
}

void ControlsInterfaceCar::StartCarMode() {
    vehicle = ControlledAsset ? Ref(ControlledAsset->As<X_VehicleAsset>()) : nullptr;
    carController = vehicle ? vehicle->CarController : nullptr;
    if (!carController) {
        return;
    }
    targetSteerInput = 0;
    carController->StartControls();
    if (Cameras::PlayerCameraCar) {
        Cameras::PlayerCameraCar->BindVehicle(vehicle);
    }
    if (!carController->IsEngineRunning()) {
        carController->ToggleEngine();
    }
}

void ControlsInterfaceCar::StopCarMode() {
    if (!vehicle) {
        return;
    }
    const GuiSubstate substate = TavrikGameState::SubState();
    if (substate != GuiSubstate::PlayVictory && substate != GuiSubstate::EditorVictory) {
        Routines::StartRoutine(vehicle->HardstopVehicle());
    }
    if (carController) {
        targetSteerInput = 0;
        carController->EndControls();
    }
}

void ControlsInterfaceCar::OnRestoreSnapshot() {
    ControlsInterface::OnRestoreSnapshot();
    StopCarMode();
}

void ControlsInterfaceCar::InputsLocked() {
    if (carController) {
        carController->ClearInput();
    }
}

void ControlsInterfaceCar::InputsMobile() {
    ControlsInterface::InputsMobile();
    DriveInput();
}

void ControlsInterfaceCar::InputsDesktop() {
    ControlsInterface::InputsDesktop();
    if (InputMapping::Current().interact.Down() && ControlledAsset && ControlledAsset->Controls) {
        ControlledAsset->Controls->TryInteract();
    }
    DriveInput();
}

void ControlsInterfaceCar::DriveInput() {
    if (!carController || !carController->CanControl() || carController->IsAIControlled()) {
        return;
    }
    const Vector2 movement = InputMapping::Current().GetMovement();
    const float gas = movement.y > 0 ? movement.y : (GasButton ? GasButton->InputValue : 0);
    const float brake = movement.y < 0 ? std::abs(movement.y) : (BrakeButton ? BrakeButton->InputValue : 0);
    float steer = movement.x != 0 ? movement.x : (SteeringJoystick ? SteeringJoystick->GetInput() : 0);
    if (std::isnan(steer)) {
        steer = 0;
    }
    const float seconds = Clock::DeltaTime();
    targetSteerInput = MoveTowards(targetSteerInput, steer, ControlsSettings.SteeringConvergeSpeed * seconds);
    targetBrakeInput = MoveTowards(targetBrakeInput, brake, ControlsSettings.BrakeConvergeSpeed * seconds);
    carController->SetInput(gas, targetBrakeInput, targetSteerInput);
}

void ControlsInterfaceAircraft::Init() {
    if (IsInit) {
        return;
    }
    ControlsInterfaceJoystick::Init();
    inputController = TavrikObjectRegistry::GetInputController();
}

void ControlsInterfaceAircraft::InputsDesktop() {
    const InputMapping& keys = InputMapping::Current();
    if (ConditionHandler::Controls.IsAllowed()) {
        const Vector3 wasd = keys.GetWASDKeys();
        Movement = {wasd.x, wasd.y};
        SecondaryMovement = PitchAndRoll();
    }
    if (keys.interact.Down()) {
        InteractButtonDown = true;
    }
}

Vector2 ControlsInterfaceAircraft::PitchAndRoll() const {
    const Vector3 arrows = InputMapping::Current().GetArrowKeys();
    if (const float length = Vector2{arrows.x, arrows.y}.Length(); length > 0) {
        return length <= 0.00001f ? Vector2::Zero : Vector2{arrows.x, arrows.y} / length;
    }
    return inputController ? Vector2{inputController->GetAxis(GameAxis::LookHorizontal),
                                     inputController->GetAxis(GameAxis::LookVertical)}
                           : Vector2::Zero;
}

Vector3 ControlsInterfaceAircraft::GetAssetForward() const {
    return ControlledAsset ? -ControlledAsset->transform->Forward() : Vector3::Back;
}

Vector3 ControlsInterfaceAircraft::GetAimStartPosition() const {
    const X_FactionAsset* plane = ControlledAsset;
    return plane && plane->Anatomy && plane->Anatomy->bodyCenter ? plane->Anatomy->bodyCenter->Position()
                                                                 : ControlsInterfaceJoystick::GetAimStartPosition();
}

Vector3 ControlsinterfaceBoat::GetAimStartPosition() const {
    const X_FactionAsset* boat = ControlledAsset;
    return boat && boat->Anatomy && boat->Anatomy->bodyCenter ? boat->Anatomy->bodyCenter->Position()
                                                              : ControlsInterfaceJoystick::GetAimStartPosition();
}

}  // namespace tavrik
