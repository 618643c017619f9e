/*
 * Holds the settings of a steady rotation and, in the platform type, turns the asset by them in
 * each fixed step. Axis, direction and speed are read anew in each step, so a change takes effect
 * at once; only the enabling switch needs a new subscription. The master client turns the
 * transform itself, while CarryPassengers runs on each client for the bodies it owns. The trigger
 * calls fill passengersAndTime, where a newcomer starts at 0 and is taken up to full speed bit by
 * bit.
 */
#include "assets/gameplay/movement/x_rotate.h"

#include "assets/gameplay/combat/x_buffs.h"
#include "assets/gameplay/movement/platform_deck.h"
#include "assets/model/x_asset.h"
#include "core/diagnostics/logging.h"
#include "core/facades/tavrik_game_state.h"
#include "core/facades/tavrik_network.h"
#include "core/timing/tavrik_runtime.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_body.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "multiplayer/sync/x_asset_networking.h"
#include "savegames/records/play_savegame.h"

namespace tavrik {
namespace {

constexpr const char* RotationSpeedKey = "CustomRotationSpeed";
constexpr const char* ClockwiseKey = "IsRotatingClockwise";
constexpr const char* RotationAxisKey = "CustomRotationAxisIndex";
constexpr const char* RotationEnabledKey = "IsRotationEnabled";
constexpr const char* MPCurrentRotationPropertyName = "MPCurrRotation";
constexpr const char* MPIsRotatingPropertyName = "MPIsRotating";

/// How fast a passenger is taken up to the platform's speed, a second.
constexpr float TimerMultiplier = 6;

}  // namespace

TAVRIK_REGISTER(X_Rotate);
TAVRIK_REGISTER(X_Rotate_Platform);

void X_Rotate::Describe(Fields<X_Rotate>& fields) {
    fields.Add("isRotationEnabled", &X_Rotate::isRotationEnabled);
    fields.Add("isRotatingClockwise", &X_Rotate::isRotatingClockwise);
    fields.Add("localRotateAxis", &X_Rotate::localRotateAxis);
    fields.Add("rotationSpeed", &X_Rotate::rotationSpeed);
}

void X_Rotate::Init() {
    if (IsInit) {
        return;
    }
    X_Power::Init();
    // Recycle and loading fall back on this copy, so it has to be taken before a savegame changes
    // the switches, and a second Init must not take it again.
    initial = {isRotationEnabled, isRotatingClockwise, localRotateAxis};
}

int X_Rotate::CurrentRotationSpeed() const {
    // The buff factor is rounded to a whole number: at speed 10 a buff of 0.4 gives 1 and leaves
    // 10, while a buff of 0.6 gives 2 and makes it 20.
    return CustomRotationSpeed.value_or(rotationSpeed) * RoundToInt(1 + X_Buffs::OfCharacter(*Asset, BuffType::Speed));
}

void X_Rotate::SetCustomRotationAxisIndex(std::optional<int> index) {
    if (index) {
        // 0, 1 and 2 stand for X, Y and Z. Another number ends in the error of GetLocalRotateAxis,
        // which returns zero, and the platform stands still.
        localRotateAxis = static_cast<LocalRotateAxis>(*index);
    }
}

Vector3 X_Rotate::GetLocalRotateAxis() const {
    switch (localRotateAxis) {
        case LocalRotateAxis::X:
            return transform->Right();
        case LocalRotateAxis::Y:
            return transform->Up();
        case LocalRotateAxis::Z:
            return transform->Forward();
    }
    Logging::LogError("localRotateAxis is not set!");
    return Vector3::Zero;
}

void X_Rotate::Recycle() {
    CustomRotationSpeed.reset();
    isRotationEnabled = initial.isEnabled;
    isRotatingClockwise = initial.isClockwise;
    localRotateAxis = initial.axis;
}

void X_Rotate::SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) {
    X_Asset::SaveCustomizableValue(savegameAsset, RotationSpeedKey, CustomRotationSpeed);
    X_Asset::SaveCustomizableValue(savegameAsset, ClockwiseKey, isRotatingClockwise);
    // The axis is stored as the number of its enum value, so reordering LocalRotateAxis would
    // change the meaning of existing savegames.
    X_Asset::SaveCustomizableValue(savegameAsset, RotationAxisKey, CustomRotationAxisIndex());
    X_Asset::SaveCustomizableValue(savegameAsset, RotationEnabledKey, isRotationEnabled);
}

void X_Rotate::LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) {
    CustomRotationSpeed = X_Asset::LoadCustomizableInt(savegameAsset, RotationSpeedKey);
    isRotatingClockwise = X_Asset::LoadCustomizableBool(savegameAsset, ClockwiseKey, true);
    // SetCustomRotationAxisIndex does nothing without a value, so an axis from an earlier load
    // would stay if it were not reset first.
    localRotateAxis = initial.axis;
    SetCustomRotationAxisIndex(X_Asset::LoadCustomizableInt(savegameAsset, RotationAxisKey));
    isRotationEnabled = X_Asset::LoadCustomizableBool(savegameAsset, RotationEnabledKey, initial.isEnabled);
}

void X_Rotate_Platform::Init() {
    if (IsInit) {
        return;
    }
    X_Rotate::Init();
    SubscribeToUpdatesIfNecessary();
}

void X_Rotate_Platform::SubscribeToUpdatesIfNecessary() {
    if (!ParentScriptController) {
        return;
    }
    if (isRotationEnabled) {
        TavrikRuntime::AddUpdateActions(ParentScriptController, nullptr, nullptr, this);
    } else {
        TavrikRuntime::RemoveUpdateActions(ParentScriptController, nullptr, nullptr, this);
    }
}

void X_Rotate_Platform::FixedUpdateMe() {
    if (!isRotating || !isRotationEnabled) {
        return;
    }
    if (!std::exchange(hasDeck, true)) {
        PlatformDeck::Prepare(*Asset);
    }
    const Vector3 axis = GetLocalRotateAxis() * (isRotatingClockwise ? 1 : -1);
    const float degrees = Clock::DeltaTime() * CurrentRotationSpeed();
    if (axis == Vector3::Zero) {
        return;
    }
    if (TavrikNetwork::IsMasterClient()) {
        // Multiplying from the left turns about the world axis that GetLocalRotateAxis returns.
        // Normalizing keeps rounding errors from adding up over many steps.
        transform->SetRotation((Quaternion::AngleAxis(degrees, axis) * transform->Rotation()).Normalized());
    }
    CarryPassengers(axis, degrees);
}

void X_Rotate_Platform::CarryPassengers(Vector3 axis, float degrees) {
    std::erase_if(passengersAndTime, [](const auto& entry) { return !entry.first; });
    const Vector3 hub = transform->Position();
    for (auto& [body, carry] : passengersAndTime) {
        // The share is applied to the angle. At 10 degrees a second and steps of 0.02 seconds a
        // step is 0.2 degrees, of which a newcomer gets nothing at first, then 0.12 of it, then
        // 0.24, and the whole from the tenth step on.
        const Quaternion turn = Quaternion::AngleAxis(degrees * carry, axis);
        Transform& passenger = *body->transform;
        // A character stays upright on a platform that tips.
        const bool isUpright = (body->Frozen() | Freeze::RotationX) == body->Frozen();
        // With RotationX frozen the body only yaws, by as much of the axis as points up: the whole
        // turn about an upright axis, none about a level one. Its position still follows the full
        // turn in the next line.
        const Quaternion ownTurn = isUpright ? Quaternion::Euler(0, degrees * carry * axis.y, 0) : turn;
        passenger.SetPose(hub + turn * (passenger.Position() - hub), (ownTurn * passenger.Rotation()).Normalized());
        carry = Clamp01(carry + Clock::DeltaTime() * TimerMultiplier);
    }
}

void X_Rotate_Platform::TriggerEnter(Collider& other) {
    const Ref<PhysicsBody> body = other.Body();
    const Ref<X_Asset> passenger = other.GetComponentInParent<X_Asset>();
    if (!body || body->IsKinematic() || !passenger || !PlatformDeck::MayRide(other)) {
        return;
    }
    const bool turnsItself = passenger->Rotate && passenger->Rotate->isRotationEnabled;
    if (!turnsItself && passenger->Networking && passenger->Networking->IsMine) {
        // Emplacing leaves an existing entry alone, so the calls from TriggerStay do not set the
        // share back to 0. A body that leaves and returns does start at 0 again.
        passengersAndTime.emplace(body, 0);
    }
}

void X_Rotate_Platform::TriggerExit(Collider& other) {
    passengersAndTime.erase(other.Body());
}

void X_Rotate_Platform::OnSubstateChange(GuiSubstate) {
    passengersAndTime.clear();
}

void X_Rotate_Platform::OnStartGame() {
    isRotating = true;
    if (isRotationEnabled) {
        SubscribeToUpdatesIfNecessary();
    }
}

void X_Rotate_Platform::OnRestoreSnapshot() {
    currentRotation = 0;
    isRotating = TavrikGameState::IsRunning();
}

void X_Rotate_Platform::Recycle() {
    X_Rotate::Recycle();
    passengersAndTime.clear();
    currentRotation = 0;
}

void X_Rotate_Platform::LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) {
    X_Rotate::LoadCustomizableValues(savegameAsset);
    // The base has to load first, as the subscription goes by the loaded isRotationEnabled.
    SubscribeToUpdatesIfNecessary();
}

void X_Rotate_Platform::OnPlaySave(PlaySavegameAsset& saveAsset) {
    if (TavrikNetwork::OfflineMode()) {
        saveAsset.SaveValue(MPCurrentRotationPropertyName, currentRotation);
        saveAsset.SaveValue(MPIsRotatingPropertyName, isRotating);
    }
}

void X_Rotate_Platform::OnPlayLoad(const PlaySavegameAsset& saveAsset) {
    if (TavrikNetwork::OfflineMode()) {
        currentRotation = saveAsset.LoadFloat(MPCurrentRotationPropertyName).value_or(currentRotation);
        isRotating = saveAsset.LoadBool(MPIsRotatingPropertyName).value_or(isRotating);
    }
}

}  // namespace tavrik
