/*
 * Turns keys, buttons and sticks into driving input for cars and tanks, and into movement and aim
 * for aircraft and boats. Activation binds a car or tank scheme to the controlled asset: the car
 * scheme accepts an asset without a car controller, while the tank scheme throws when a part is
 * missing. The touch and desktop input methods then write gas, brake and steering to the bound
 * controller, and the tank's frame update also aims the gun and moves its hit marker. Stopping
 * ends control and halts the vehicle through a routine that is started and not waited for.
 */
#include "controls/schemes/vehicle_schemes.h"

#include <cmath>

#include "assets/gameplay/characters/x_controls.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/parts/x_asset_anatomy.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "assets/vehicles/tank_controller.h"
#include "assets/vehicles/tank_gun_controller.h"
#include "assets/vehicles/x_drive_car.h"
#include "assets/vehicles/x_vehicle_asset.h"
#include "assets/weapons/attacks/x_weapon_shoot.h"
#include "assets/weapons/x_weapon.h"
#include "controls/cameras/cameras.h"
#include "controls/cameras/vehicle_cameras.h"
#include "controls/controls.h"
#include "controls/input/input_controller.h"
#include "controls/widgets/horizontal_joystick.h"
#include "controls/widgets/scheme_buttons.h"
#include "controls/widgets/tank_widgets.h"
#include "core/config/input_mapping.h"
#include "core/facades/tavrik_game_state.h"
#include "core/facades/tavrik_object_registry.h"
#include "core/messages/conditions.h"
#include "core/timing/routines.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_body.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/ui/graphics/image.h"

namespace tavrik {

TAVRIK_REGISTER(ControlsInterfaceCar);
TAVRIK_REGISTER(ControlsinterfaceBoat);
TAVRIK_REGISTER(ControlsInterfaceAircraft);
TAVRIK_REGISTER(ControlsInterfaceTank);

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

// Both references are looked up again on each start, since the controlled asset may have changed.
// Without a car controller nothing more is started, but vehicle may still be set, and StopCarMode
// then halts it all the same.
void ControlsInterfaceCar::StartCarMode() {
    vehicle = ControlledAsset ? Ref(ControlledAsset->As<X_VehicleAsset>()) : nullptr;
    carController = vehicle ? vehicle->CarController : nullptr;
    if (!carController) {
        return;
    }
    // Steering begins at the centre, so the value left from an earlier drive does not carry over.
    targetSteerInput = 0;
    carController->StartControls();
    if (Cameras::PlayerCameraCar) {
        Cameras::PlayerCameraCar->BindVehicle(vehicle);
    }
    // The check is needed because a toggle would switch off an engine that already runs.
    if (!carController->IsEngineRunning()) {
        carController->ToggleEngine();
    }
}

void ControlsInterfaceCar::StopCarMode() {
    // Schemes are also told to stop when they never drove anything, so a missing vehicle is normal
    // here.
    if (!vehicle) {
        return;
    }
    const GuiSubstate substate = TavrikGameState::SubState();
    // In the two victory substates the vehicle is not halted, but control still ends below.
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
    // Interact is read outside DriveInput, so it works even while the car refuses control or is
    // driven by AI.
    if (InputMapping::Current().interact.Down() && ControlledAsset && ControlledAsset->Controls) {
        ControlledAsset->Controls->TryInteract();
    }
    DriveInput();
}

// Serves both input modes, reading keys and on-screen widgets together. A widget counts only while
// the keys leave its direction at rest: with movement.y at 1 the gas is 1 whatever the gas button
// says, while the brake still comes from its own button.
void ControlsInterfaceCar::DriveInput() {
    if (!carController || !carController->CanControl() || carController->IsAIControlled()) {
        return;
    }
    const Vector2 movement = InputMapping::Current().GetMovement();
    const float gas = movement.y > 0 ? movement.y : (GasButton ? GasButton->InputValue : 0);
    const float brake = movement.y < 0 ? std::abs(movement.y) : (BrakeButton ? BrakeButton->InputValue : 0);
    float steer = movement.x != 0 ? movement.x : (SteeringJoystick ? SteeringJoystick->GetInput() : 0);
    // Each frame builds on targetSteerInput, so a NaN let through here could spoil the steering of
    // later frames too.
    if (std::isnan(steer)) {
        steer = 0;
    }
    const float seconds = Clock::DeltaTime();
    // Steering and brake approach their goals at a limited rate per second, while gas passes
    // straight through. With a speed of 4 and a frame of 0.02 s the step is 0.08, so steering from
    // 0 to 1 takes 13 frames.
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

// Replaces the joystick scheme's desktop reading instead of extending it. The base method is not
// called, so a key that the aircraft needs has to be read here.
void ControlsInterfaceAircraft::InputsDesktop() {
    const InputMapping& keys = InputMapping::Current();
    if (ConditionHandler::Controls.IsAllowed()) {
        const Vector3 wasd = keys.GetWASDKeys();
        Movement = {wasd.x, wasd.y};
        SecondaryMovement = PitchAndRoll();
    }
    if (keys.interact.Down()) {
        // Only set, not overwritten with false, so a frame without a press does not erase an
        // earlier one.
        InteractButtonDown = true;
    }
}

// Arrow keys win over the look axes. Their direction is scaled to length 1, so a diagonal of (1,
// 1) becomes about (0.71, 0.71) and is no stronger than a single key; a length too small to divide
// by gives zero. The look axes are passed on unscaled.
Vector2 ControlsInterfaceAircraft::PitchAndRoll() const {
    const Vector3 arrows = InputMapping::Current().GetArrowKeys();
    if (const float length = Vector2{arrows.x, arrows.y}.Length(); length > 0) {
        return length <= 0.00001f ? Vector2::Zero : Vector2{arrows.x, arrows.y} / length;
    }
    return inputController ? Vector2{inputController->GetAxis(GameAxis::LookHorizontal),
                                     inputController->GetAxis(GameAxis::LookVertical)}
                           : Vector2::Zero;
}

// The aircraft's heading runs against its transform's forward axis, hence the minus sign.
Vector3 ControlsInterfaceAircraft::GetAssetForward() const {
    return ControlledAsset ? -ControlledAsset->transform->Forward() : Vector3::Back;
}

// Aims from the middle of the body. Each link on the way is tested, and if one is missing the
// joystick scheme's own start is used.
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

void ControlsInterfaceTank::Describe(Fields<ControlsInterfaceTank>& fields) {
    fields.Base<ControlsInterfaceJoystick>();
    fields.Add("crosshairCanvas", &ControlsInterfaceTank::crosshairCanvas);
    fields.Add("hitPreview", &ControlsInterfaceTank::hitPreview);
    fields.Add("reloadIndicator", &ControlsInterfaceTank::reloadIndicator);
}

void ControlsInterfaceTank::Init() {
    if (IsInit) {
        return;
    }
    ControlsInterfaceJoystick::Init();
    // Inactive children are searched too, since the touch half of the scheme may be hidden at this
    // point.
    buttons = GetComponentInChildren<TankMobileUI>(Include::Inactive);
    inputController = Controls::InputController;
    if (!inputController) {
        throw std::runtime_error("No InputController found!");
    }
}

void ControlsInterfaceTank::Activate(bool onOff) {
    ControlsInterfaceJoystick::Activate(onOff);
    // Tank mode relies on what Init finds. For a scheme that is already set up, the IsInit check
    // makes this call return at once.
    Init();
    onOff ? StartTankMode() : StopTankMode();
}

void ControlsInterfaceTank::OnSubstateChange(GuiSubstate substate) {
    ControlsInterfaceJoystick::OnSubstateChange(substate);
    // These two substates stop the tank without waiting for Activate(false).
    if (substate == GuiSubstate::PlaySelect || substate == GuiSubstate::EditorActive) {
        StopTankMode();
    }
}

// The controller, the gun and the tank are all checked before anything is switched on, so a start
// that throws leaves the crosshair, the camera target and the engine as they were.
void ControlsInterfaceTank::StartTankMode() {
    X_FactionAsset* asset = ControlledAsset;
    X_VehicleAsset* vehicle = asset ? asset->VehicleAsset.Get() : nullptr;
    tankController = vehicle ? vehicle->TankController : nullptr;
    if (!tankController) {
        throw std::runtime_error("Gimme tank contrulz");
    }
    tankGunController = asset->GetComponentInChildren<TankGunController>(Include::Inactive);
    if (!tankGunController) {
        throw std::runtime_error("No tank gun controller found on tank.");
    }
    tank = asset->As<X_Tank>();
    if (!tank) {
        throw std::runtime_error("X_Tank_Controls can only be a power for X_Tank");
    }
    if (crosshairCanvas) {
        crosshairCanvas->SetActive(true);
    }
    if (Cameras::PlayerCameraTank) {
        Cameras::PlayerCameraTank->SetTarget(asset->sceneObject);
    }
    const PhysicsBody* body = asset->Rigid ? asset->Rigid->Rigidbody.Get() : nullptr;
    assetDefaultDrag = body ? body->linearDamping : 0;
    tankController->SetEnabled(true);
    tankController->StartControls();
    tankController->StartEngine();
}

// Needs both tank and tankController, so a stop before the first start does nothing. Neither is
// cleared, so a second stop, such as a substate change followed by Activate(false), runs every
// step again.
void ControlsInterfaceTank::StopTankMode() {
    if (!tank || !tankController) {
        return;
    }
    tankController->SetEnabled(false);
    if (crosshairCanvas) {
        crosshairCanvas->SetActive(false);
    }
    Routines::StartRoutine(HardstopTank());
    tankController->SetEngine(false);
    tankController->StopControls();
    // Clears the gas, brake and steering still held by the controller, so that they do not outlast
    // this drive.
    InputsLocked();
}

// Freezes the body by making it kinematic for HARD_STOP_DELAY seconds, then releases it if the
// game is running. The tank is copied into a local because the member may be bound to another one
// during the wait. After the wait no member of this scheme is used; keep it so, since the scheme
// may be gone by then.
Task<> ControlsInterfaceTank::HardstopTank() {
    const Ref<X_Tank> stopped = tank;
    if (!stopped || !stopped->Rigid || !stopped->Rigid->Rigidbody) {
        co_return;
    }
    PhysicsBody& body = *stopped->Rigid->Rigidbody;
    body.SetVelocity(Vector3::Zero);
    body.SetAngularVelocity(Vector3::Zero);
    stopped->Rigid->SetKinematic(true);
    co_await Seconds(HARD_STOP_DELAY);
    // The tank may be destroyed during the wait, so every link is tested again and the earlier
    // body reference is not reused.
    if (stopped && stopped->Rigid && stopped->Rigid->Rigidbody) {
        stopped->Rigid->SetKinematic(!TavrikGameState::IsRunning());
    }
}

void ControlsInterfaceTank::InputsLocked() {
    ControlsInterfaceJoystick::InputsLocked();
    // A swipe left here could still turn the view once input resumes.
    Swipe = Vector2::Zero;
    if (tankController) {
        tankController->gasInput = tankController->brakeInput = tankController->steerInput = 0;
    }
}

void ControlsInterfaceTank::InputsMobile() {
    ControlsInterfaceJoystick::InputsMobile();
    if (tankController && tankGunController && tankGunController->gunCamera) {
        // Raw, so that a stick pulled back gives gas -1 and brake 1.
        tankController->gasInput = Movement.y;
        tankController->brakeInput = -Movement.y;
        tankController->steerInput = Movement.x;
        LookWithCamera();
    }
}

void ControlsInterfaceTank::InputsDesktop() {
    ControlsInterfaceJoystick::InputsDesktop();
    if (tankController && tankController->canControl) {
        const Vector2 movement = InputMapping::Current().GetMovement();
        // Keys work as full pedals: a movement.y of 0.3 gives gas 1 and brake 0, and -0.3 the
        // reverse. Steering keeps its fraction.
        tankController->gasInput = movement.y > 0 ? 1 : 0;
        tankController->brakeInput = movement.y < 0 ? 1 : 0;
        tankController->steerInput = movement.x;
        LookWithCamera();
    }
}

void ControlsInterfaceTank::LookWithCamera() {
    if (!Cameras::PlayerCameraTank) {
        return;
    }
    Vector2 look = Swipe;
    // Without a swipe, the look stick turns the view as far as it is pushed.
    if (look == Vector2::Zero && inputController) {
        // Scaling by the frame time keeps the turn independent of the frame rate. At a speed of
        // 90, a fully pushed stick turns 1.8 degrees in a frame of 0.02 s.
        const float degrees = LookStickSpeed * Clock::DeltaTime();
        look = {inputController->GetAxis(GameAxis::LookHorizontal) * degrees,
                -inputController->GetAxis(GameAxis::LookVertical) * degrees};
    }
    // Written even when both are zero, so that an earlier look does not linger in the camera.
    Cameras::PlayerCameraTank->lookX = look.x;
    Cameras::PlayerCameraTank->lookY = look.y;
}

// The pointer is borrowed, and null when the weapon, its shooting part or its muzzles are missing.
// Ask again on each use instead of keeping it, since the weapon can change.
Transform* ControlsInterfaceTank::FirstMuzzle() const {
    const Ref<X_Weapon> weapon = CurrentWeapon();
    const X_Weapon_Shoot* shoot = weapon ? weapon->Shoot.Get() : nullptr;
    return shoot && !shoot->Muzzles.empty() ? shoot->Muzzles.front().Get() : nullptr;
}

Vector3 ControlsInterfaceTank::GetAimStartPosition() const {
    const Transform* muzzle = FirstMuzzle();
    return muzzle ? muzzle->Position() : ControlsInterfaceJoystick::GetAimStartPosition();
}

Vector3 ControlsInterfaceTank::MuzzleForward() const {
    const Transform* muzzle = FirstMuzzle();
    return muzzle ? muzzle->Forward() : AssetFacing();
}

// The share of the reload that is done: 1.5 s of 6 s gives 0.25. A finished reload gives 0, not 1,
// so the indicator empties once the gun is loaded. A reload time of zero or less also gives 0,
// which avoids the division.
float ControlsInterfaceTank::ReloadFill() const {
    if (!tankGunController) {
        return 0;
    }
    const float reload = tankGunController->reloadTime();
    return tankGunController->loadingTime >= reload || reload <= 0 ? 0 : tankGunController->loadingTime / reload;
}

void ControlsInterfaceTank::OnFrame() {
    // Without control the joystick scheme's frame update is skipped as well, not just the gun's.
    if (!tankController || !tankController->canControl) {
        return;
    }
    ControlsInterfaceJoystick::OnFrame();
    UpdateHitPreview();
    UpdateGunTarget();
    if (reloadIndicator) {
        reloadIndicator->fillAmount = ReloadFill();
    }
}

// Marks where the barrel points now, which can differ from where the view looks while the gun is
// still turning. If the ray hits nothing, the point at AimReach along the barrel is used.
void ControlsInterfaceTank::UpdateHitPreview() {
    const Transform* muzzle = FirstMuzzle();
    if (!muzzle || !Cameras::ActiveCamera) {
        return;
    }
    const Vector3 start = muzzle->Position();
    const Vector3 along = muzzle->Forward().Normalized();
    const std::optional<CastHit> hit = Physics::Raycast({start, along}, AimReach);
    const Vector3 target = hit ? hit->point : start + along * AimReach;
    const Vector2 onScreen = Cameras::ActiveCamera->WorldToScreen(target).XY();
    // Closes part of the gap each frame to smooth the marker: at 0.02 s the share is 0.1, so from
    // 100 towards 200 it moves to 110. The clamp keeps a frame longer than 0.2 s from
    // overshooting.
    hitPreviewLocation = Lerp(hitPreviewLocation, onScreen, Clamp01(Clock::SmoothDeltaTime() * 5));
    if (hitPreview) {
        // A screen canvas places its elements in the screen's pixels.
        hitPreview->transform->SetPosition({hitPreviewLocation.x, hitPreviewLocation.y, 0});
    }
}

// Hands the gun the point that the view looks at, or a point AimReach away from the camera when
// nothing is hit.
void ControlsInterfaceTank::UpdateGunTarget() {
    if (!tankGunController || !Cameras::ActiveCamera) {
        return;
    }
    const Transform& view = *Cameras::ActiveCamera->transform;
    const float orbit = Cameras::PlayerCameraTank ? Cameras::PlayerCameraTank->orbitDistance : 0;
    const Vector3 along = view.Forward().Normalized();
    // Starting the ray one orbit distance ahead skips whatever lies between the camera and the
    // tank it circles. Without a tank camera the ray starts at the view itself.
    const Vector3 start = view.Position() + along * orbit;
    const std::optional<CastHit> hit = Physics::Raycast({start, along}, AimReach);
    tankGunController->SetTarget(hit ? hit->point : view.Position() + along * AimReach);
}

}  // namespace tavrik
