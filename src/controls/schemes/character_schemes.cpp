/*
 * Implements four control schemes that differ in where the aim starts, where it points and which
 * way the body turns. The joystick base reads the input, asks these classes for a direction and
 * stores it normalized in AimDirection, which GetAssetForward and the laser read afterwards. The
 * overrides that read input or run per frame call the base first and then correct what it set, so
 * the order inside them matters.
 */
#include "controls/schemes/character_schemes.h"

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/x_attack.h"
#include "assets/parts/x_asset_anatomy.h"
#include "assets/weapons/attacks/x_weapon_gun_shoot.h"
#include "assets/weapons/parts/x_weapon_ammunition.h"
#include "assets/weapons/x_weapon.h"
#include "controls/cameras/cameras.h"
#include "controls/cameras/player_cameras.h"
#include "controls/input/mouse_cursor_handler.h"
#include "controls/schemes/aim_assist.h"
#include "controls/widgets/joystick_knob.h"
#include "core/facades/tavrik_layers.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/effects/line_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"

namespace tavrik {

namespace {

/// A shooter stands this many degrees off the camera's line, which brings the weapon onto it.
constexpr float ShootingStance = 9;
// Used for weapons with a Gun; for others UpdateLaser takes the gap from the body's width.
constexpr float LaserGapAtMuzzle = 0.05f;
/// Stands for the right mouse button as the swiping finger.
constexpr int MouseLookFinger = 2;

}  // namespace

TAVRIK_REGISTER(ControlsInterfaceThirdperson);
TAVRIK_REGISTER(ControlsInterfaceFirstperson);
TAVRIK_REGISTER(ControlsInterface_TDM);
TAVRIK_REGISTER(ControlsInterfaceBirdview);

void ControlsInterfaceThirdperson::Init() {
    if (!IsInit) {
        ControlsInterfaceJoystick::Init();
        // The base runs the assist at the end of both input methods, and a joystick scheme without
        // one just skips that step.
        aimAssist = std::make_shared<AimAssistThirdperson>(*this);
    }
}

void ControlsInterfaceThirdperson::InputsMobile() {
    ControlsInterfaceJoystick::InputsMobile();
    // Has to follow the base, which may have switched the sprint on in this very frame.
    LimitSprint();
}

void ControlsInterfaceThirdperson::InputsDesktop() {
    ControlsInterfaceJoystick::InputsDesktop();
    LimitSprint();
}

void ControlsInterfaceThirdperson::LimitSprint() {
    // The threshold binds ranged characters only, so a melee character may also sprint sideways or
    // backwards.
    if (IsAttacking() || (IsRanged() && Movement.y < SprintThreshold) || IsScopingOrReloading()) {
        ReleasedSprintButton();
    }
}

void ControlsInterfaceThirdperson::SetWeapon(X_Weapon* weapon) {
    ControlsInterfaceJoystick::SetWeapon(weapon);
    Cameras::PlayerCameraThirdperson->CheckPosRelativeToPlayer(weapon);
}

Vector3 ControlsInterfaceThirdperson::RigFacing() const {
    // Negated, as in AssetFacing(); the first person scheme takes its rig's forward axis as it is.
    return -ActiveCamera()->transform->Forward();
}

Vector3 ControlsInterfaceThirdperson::GetAimStartPosition() const {
    const Transform& container = *ActiveCamera()->LocalContainer;
    // Moves along the container's own forward axis by its local z: with a z of 3 the aim starts 3
    // units ahead of the container, with -3 as far behind it.
    return container.Position() + container.Forward() * container.LocalPosition().z;
}

Vector3 ControlsInterfaceThirdperson::GetAimDirectionMobile() const {
    return IsRanged() ? RigFacing() : StickDirection(Movement);
}

Vector3 ControlsInterfaceThirdperson::GetAimDirectionDesktop() const {
    // A melee character looks around freely and turns to the camera's direction only for the blow.
    return IsRanged() || IsAttacking() ? RigFacing() : AssetFacing();
}

Vector3 ControlsInterfaceThirdperson::GetAssetForward() const {
    if (IsRanged()) {
        // Dropping y keeps the body upright but also shortens the vector: a camera pitched by 60
        // degrees leaves a length of 0.5, so the result is no unit vector.
        return (Quaternion::Euler(0, ShootingStance, 0) * RigFacing()).WithY(0);
    }
    return (IsAttacking() ? AimDirection : AssetFacing()).WithY(0);
}

void ControlsInterfaceFirstperson::Init() {
    if (!IsInit) {
        ControlsInterfaceJoystick::Init();
        aimAssist = std::make_shared<AimAssistFirstPerson>(*this);
    }
}

void ControlsInterfaceFirstperson::InputsMobile() {
    ControlsInterfaceJoystick::InputsMobile();
    LimitSprint();
}

void ControlsInterfaceFirstperson::InputsDesktop() {
    ControlsInterfaceJoystick::InputsDesktop();
    LimitSprint();
}

void ControlsInterfaceFirstperson::LimitSprint() {
    // Unlike in third person, the threshold holds here for melee weapons too.
    if (Movement.y < SprintThreshold || IsAttacking() || IsScopingOrReloading()) {
        ReleasedSprintButton();
    }
}

Vector3 ControlsInterfaceFirstperson::GetAimStartPosition() const {
    return ActiveCamera()->Camera->transform->Position();
}

Vector3 ControlsInterfaceFirstperson::GetAimDirectionDesktop() const {
    // The touch screen's aim and GetAssetForward come through here as well, so a change affects
    // all three.
    return ActiveCamera()->transform->Forward();
}

void ControlsInterface_TDM::Describe(Fields<ControlsInterface_TDM>& fields) {
    fields.Base<ControlsInterfaceThirdperson>();
    fields.Add("timeToSprint", &ControlsInterface_TDM::timeToSprint);
    fields.Add("timeToScope", &ControlsInterface_TDM::timeToScope);
    fields.Add("sprintThreshold", &ControlsInterface_TDM::sprintThreshold);
}

void ControlsInterface_TDM::InputsMobile() {
    ControlsInterfaceThirdperson::InputsMobile();
    // The && adds frame time only while the stick is at or above the threshold. The press flips
    // the sprint on a touch screen, and it comes after LimitSprint, which can thus undo it in the
    // next frame at the earliest.
    if (Movement.y >= sprintThreshold && (intendToSprint += Clock::DeltaTime()) >= timeToSprint) {
        intendToSprint = 0;
        PressedSprintButton();
    }
}

void ControlsInterface_TDM::PressedAttackButton() {
    ControlsInterfaceThirdperson::PressedAttackButton();
    // Hold time counts from the latest press.
    intendToScope = 0;
}

void ControlsInterface_TDM::ReleasedAttackButton() {
    ControlsInterfaceThirdperson::ReleasedAttackButton();
    // The exchange clears the flag while reading it, so one burst releases the scope once. After a
    // shorter press the flag is false and the scope is left alone.
    if (std::exchange(isScopedByBurst, false)) {
        ReleasedScopeButton();
    }
}

void ControlsInterface_TDM::OnFrame() {
    ControlsInterfaceThirdperson::OnFrame();
    // With timeToScope at 0.5, frames of 0.125 s set the flag on the fourth one. Only the flag
    // changes here; ReleasedAttackButton acts on it.
    if (AttackButtonDown && (intendToScope += Clock::DeltaTime()) >= timeToScope) {
        isScopedByBurst = true;
    }
}

void ControlsInterfaceBirdview::Init() {
    if (!IsInit) {
        ControlsInterfaceJoystick::Init();
        // The template needs a LineRenderer among its children, as the pointer is used without a
        // null test.
        laserPointer = GetComponentInChildren<LineRenderer>(Include::Inactive);
        laserPointer->SetEnabled(false);
        aimAssist = std::make_shared<AimAssistBirdview>(*this);
    }
}

void ControlsInterfaceBirdview::InputsMobile() {
    // When the finger lifts, the stick is back in its middle; the shot goes where it pointed.
    const Vector3 lastAim = AimDirection;
    ControlsInterfaceJoystick::InputsMobile();
    const Ref<X_Weapon> weapon = CurrentWeapon();
    if (weapon && weapon->Shoot) {
        const bool firesOnRelease = weapon->Gun && weapon->Gun->ShootType == ShootTypes::SemiAutomatic;
        // Written anew in each frame for a shooting weapon. A semi-automatic gun fires in the one
        // frame in which the finger lifts, other weapons for as long as the stick is held.
        AttackButtonDown = firesOnRelease ? SecondaryJoystick->IsTouchEnded() : SecondaryJoystick->IsPressed();
        if (SecondaryMovement == Vector2::Zero && IsAiming()) {
            AimDirection = lastAim;
        }
    }
    if (AttackButtonDown || SecondaryJoystick->IsPressed()) {
        // The base has already computed the swipe; clearing it here keeps the view still while the
        // player aims or fires.
        Swipe = {};
    }
}

void ControlsInterfaceBirdview::HandleSwipeInputMouse() {
    ControlsInterfaceJoystick::HandleSwipeInputMouse();
    if (Input::IsHeld(KeyCode::MouseRight)) {
        SwipingFingerID = MouseLookFinger;
    } else {
        // Without the right button the mouse only points, so the turn that the base has just
        // computed is dropped.
        Swipe = {};
        SwipingFingerID.reset();
    }
}

void ControlsInterfaceBirdview::SetWeapon(X_Weapon* weapon) {
    if (ControlledAsset) {
        ControlsInterfaceJoystick::SetWeapon(weapon);
        // A weapon shows either the aiming stick or the attack button, and bare hands show
        // neither. SetPlayer of the base calls this after its own choice for AttackButton, so this
        // one stands.
        SecondaryJoystick->sceneObject->SetActive(weapon && weapon->Shoot);
        AttackButton->sceneObject->SetActive(weapon && !weapon->Shoot);
    }
}

Vector3 ControlsInterfaceBirdview::GetAimStartPosition() const {
    const Ref<X_Weapon> weapon = CurrentWeapon();
    if (weapon && weapon->Gun && IsRanged() && !weapon->Shoot->Muzzles.empty()) {
        return weapon->Shoot->Muzzles.front()->Position();
    }
    return ControlsInterfaceJoystick::GetAimStartPosition();
}

Vector3 ControlsInterfaceBirdview::GetAimDirectionMobile() const {
    return StickDirection(IsRanged() ? SecondaryMovement : Movement);
}

bool ControlsInterfaceBirdview::IsAiming() const {
    // A recent shot still counts as aiming, so the body does not turn away at once when the stick
    // is let go.
    return Attack() &&
           (AttackButtonDown || SecondaryJoystick->IsPressed() || IsAttacking() || Attack()->HasShotRecently());
}

Vector3 ControlsInterfaceBirdview::GetAimDirectionDesktop() const {
    const Ref<X_Weapon> weapon = CurrentWeapon();
    // A locked cursor turns the view and points at nothing, so the asset's own facing is used.
    if (!IsAiming() || (weapon && weapon->Ammo && weapon->Ammo->IsReloading) || MouseCursorHandler::IsLocked()) {
        return AssetFacing();
    }
    // The body's centre, raised to the aim's height, keeps the direction level. AimStartPosition
    // is the one OnFrame stored last, because it is refreshed after the input.
    const Vector3 from = ControlledAsset->Anatomy->bodyCenter->Position().WithY(AimStartPosition.y);
    const Ray mouse = Cameras::ActiveCamera->ScreenRay(Input::MousePosition());
    const auto distance = Plane::Through(from, Vector3::Up).Raycast(mouse);
    // From (2, 1.4, 3) to a hit at (5, 1.4, 7) gives (3, 0, 4), which the base normalizes to (0.6,
    // 0, 0.8). If the ray misses the plane, its own level direction serves.
    return distance ? mouse.PointAt(*distance) - from : mouse.direction.WithY(0);
}

Vector3 ControlsInterfaceBirdview::GetAssetForward() const {
    return IsAiming() ? AimDirection.WithY(0) : AssetFacing();
}

void ControlsInterfaceBirdview::OnFrame() {
    // The base updates AimStartPosition and AimDirection, from which the laser is drawn.
    ControlsInterfaceJoystick::OnFrame();
    UpdateLaser();
}

void ControlsInterfaceBirdview::UpdateLaser() {
    const Ref<X_Weapon> weapon = CurrentWeapon();
    const bool isShown = IsRanged() && IsAiming() && weapon && weapon->Shoot;
    laserPointer->SetEnabled(isShown);
    if (!isShown) {
        return;
    }
    // Without a Gun the aim starts at the body's centre, so the beam begins two body widths ahead:
    // a width of 0.5 gives a gap of 1.
    const float gap = weapon->Gun ? LaserGapAtMuzzle : 2 * ControlledAsset->Anatomy->GetCachedMaxWidthBounds();
    const Ray beam{AimStartPosition + AssetFacing() * gap, AimDirection};
    const float range = weapon->Shoot->ShootingRange();
    const auto hit =
        Physics::Raycast(beam, range, TavrikLayers::GroundAndAssetLayerMask() | TavrikLayers::HeadShotLayerMask());
    // With a range of 30 and a hit at 12 the line is 12 units long; with no hit it is drawn over
    // the full 30.
    laserPointer->points = {beam.origin, beam.PointAt(hit ? hit->distance : range)};
}

}  // namespace tavrik
