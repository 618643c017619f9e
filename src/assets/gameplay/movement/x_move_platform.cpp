/*
 * Drives an asset to and fro from a start pose along up to two axes and takes the loose bodies on
 * it along. SubscribeToUpdatesIfNecessary puts it on or off the update list according to its
 * switches; FixedUpdateMe then has UpdateMovement set the new position and shifts the passengers
 * by the same step. The position is worked out afresh from startPosition, startRotation and
 * movementTime, so ResetProperties, which sets all three, has to run before the first step. The
 * trigger calls keep the set of passengers. Custom distances and speeds, when set, replace the
 * template's.
 */
#include "assets/gameplay/movement/x_move_platform.h"

#include "assets/gameplay/movement/platform_deck.h"
#include "assets/model/x_asset.h"
#include "core/facades/tavrik_game_state.h"
#include "core/facades/tavrik_network.h"
#include "core/timing/tavrik_runtime.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_body.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "savegames/records/play_savegame.h"

namespace tavrik {
namespace {

// Saving and loading share these names, so a changed string would leave the values in existing
// savegames unread.
constexpr const char* VerticalEnabledKey = "CustomIsVerticalMovementEnabled";
constexpr const char* HorizontalEnabledKey = "CustomIsHorizontalMovementEnabled";
constexpr const char* HorizontalDistanceKey = "CustomMovingDistanceHorizontal";
constexpr const char* VerticalDistanceKey = "CustomMovingDistanceVertical";
constexpr const char* HorizontalSpeedKey = "CustomHorizontalSpeed";
constexpr const char* VerticalSpeedKey = "CustomVerticalSpeed";
/// Older savegames have one distance for both axes.
constexpr const char* SingleDistanceKey = "CustomMovingDistance";

constexpr const char* CurrDistanceHorizontalKey = "MPCurrDistanceHorizontal";
constexpr const char* CurrDistanceVerticalKey = "MPCurrDistanceVertical";
constexpr const char* MovingForwardHorizontalKey = "MPMovingForwardHorizontal";
constexpr const char* MovingForwardVerticalKey = "MPMovingForwardVertical";

/// Where on its way to and fro it is, after travelling that far.
float PlaceOnTrack(double travelled, int length) {
    // A lap of length 0 would make std::fmod return NaN, which would then go into the position.
    if (length == 0) {
        return 0;
    }
    // A lap is there and back. The remainder is taken in double before the cast to float, so a
    // long run keeps its fine steps. With a length of -10 and 35 travelled, lap is 20, the
    // remainder 15, PingPong gives 5 and the sign makes it -5.
    const double lap = 2.0 * std::abs(length);
    return Sign(length) * PingPong(static_cast<float>(std::fmod(travelled, lap)), std::abs(length));
}

}  // namespace

TAVRIK_REGISTER(X_Move_Platform);

void X_Move_Platform::Describe(Fields<X_Move_Platform>& fields) {
    fields.Base<X_Move>();
    fields.Add("movingDistanceHorizontal", &X_Move_Platform::InitialMovingDistanceHorizontal);
    fields.Add("movingDistanceVertical", &X_Move_Platform::InitialMovingDistanceVertical);
    fields.Add("horizontalSpeed", &X_Move_Platform::InitialHorizontalSpeed);
    fields.Add("verticalSpeed", &X_Move_Platform::InitialVerticalSpeed);
    fields.Add("InitialIsHorizontalMovementEnabled", &X_Move_Platform::InitialIsHorizontalMovementEnabled);
    fields.Add("InitialIsVerticalMovementEnabled", &X_Move_Platform::InitialIsVerticalMovementEnabled);
}

int X_Move_Platform::MovingDistanceHorizontal() const {
    // A custom 0 counts as set, and PlaceOnTrack then holds this axis at its start.
    return CustomMovingDistanceHorizontal.value_or(InitialMovingDistanceHorizontal);
}

int X_Move_Platform::MovingDistanceVertical() const {
    return CustomMovingDistanceVertical.value_or(InitialMovingDistanceVertical);
}

float X_Move_Platform::HorizontalSpeed() const {
    return CustomHorizontalSpeed.value_or(InitialHorizontalSpeed);
}

float X_Move_Platform::VerticalSpeed() const {
    return CustomVerticalSpeed.value_or(InitialVerticalSpeed);
}

bool X_Move_Platform::IsHorizontalMovementEnabled() const {
    return CustomIsHorizontalMovementEnabled || InitialIsHorizontalMovementEnabled;
}

bool X_Move_Platform::IsVerticalMovementEnabled() const {
    return CustomIsVerticalMovementEnabled || InitialIsVerticalMovementEnabled;
}

void X_Move_Platform::Init() {
    if (IsInit) {
        return;
    }
    X_Move::Init();
    // Takes the pose that the asset has now as the start; without it UpdateMovement would work
    // from default values.
    ResetProperties();
    SubscribeToUpdatesIfNecessary();
}

void X_Move_Platform::OnEnable() {
    SubscribeToUpdatesIfNecessary();
}

void X_Move_Platform::ResetProperties() {
    currentDistanceHorizontal = currentDistanceVertical = 0;
    isMovingForwardHorizontal = isMovingForwardVertical = true;
    startPosition = transform->Position();
    startRotation = transform->Rotation();
    // At 0 UpdateMovement prepares the deck again on its next step.
    movementTime = 0;
}

void X_Move_Platform::SubscribeToUpdatesIfNecessary() {
    // Without a controller nothing is registered, and a later call has to do it.
    if (!ParentScriptController) {
        return;
    }
    if (IsDriven()) {
        TavrikRuntime::AddUpdateActions(ParentScriptController, this, nullptr, this);
    } else {
        TavrikRuntime::RemoveUpdateActions(ParentScriptController, this, nullptr, this);
    }
}

void X_Move_Platform::FixedUpdateMe() {
    // The order of the tests matters: the step time is stamped only while the platform is moving,
    // and a second call in the same step finds that stamp and stops. Clients other than the master
    // stop here too, so they move neither platform nor passengers.
    if (!isMoving || std::exchange(lastStepTime, Clock::Now()) == Clock::Now() || !TavrikNetwork::IsMasterClient()) {
        return;
    }
    const Vector3 before = transform->Position();
    if (!UpdateMovement()) {
        return;
    }
    // Passengers destroyed since the last step have to go before they are dereferenced below.
    std::erase_if(passengers, [](const Ref<SceneObject>& passenger) { return !passenger; });
    for (const Ref<SceneObject>& passenger : passengers) {
        // Passengers get the distance of this step, not a place of their own, so they keep where
        // they stand on the deck.
        passenger->transform->Move(transform->Position() - before);
    }
}

bool X_Move_Platform::UpdateMovement() {
    if (!IsDriven()) {
        return false;
    }
    if (movementTime == 0) {
        PlatformDeck::Prepare(*Asset);
    }
    // The place follows from the total time rather than from added steps, so rounding errors in
    // the position do not build up. At speed 2 and distance 10, 6 seconds give 12 travelled and an
    // offset of 8 on the way back.
    movementTime += Clock::DeltaTime();
    Vector3 offset;
    if (IsHorizontalMovementEnabled()) {
        offset.x = PlaceOnTrack(movementTime * HorizontalSpeed(), MovingDistanceHorizontal());
    }
    if (IsVerticalMovementEnabled()) {
        offset.y = PlaceOnTrack(movementTime * VerticalSpeed(), MovingDistanceVertical());
    }
    // The offset is turned by the start rotation, so the axes stay those of the start pose even if
    // the asset turns meanwhile.
    transform->SetPosition(startPosition + startRotation * offset);
    return true;
}

void X_Move_Platform::TriggerEnter(Collider& other) {
    // Scenery that it merely passes stays where it is.
    const Ref<PhysicsBody> body = other.Body();
    if (!body || body->IsKinematic() || !PlatformDeck::MayRide(other)) {
        return;
    }
    const Ref<X_Asset> passenger = body->GetComponent<X_Asset>();
    // A driven platform sets its own position from its own start in each step, so a push from here
    // would not last. Bodies without an X_Asset do ride.
    const bool movesItself = passenger && passenger->MovePlatform && passenger->MovePlatform->IsDriven();
    if (!movesItself && !(passenger && passenger->CharacterAsset)) {
        // The set ignores a body that is already in it, so TriggerStay may call this again and
        // again.
        passengers.emplace(body->sceneObject);
    }
}

void X_Move_Platform::TriggerExit(Collider& other) {
    if (const Ref<PhysicsBody> body = other.Body()) {
        passengers.erase(body->sceneObject);
    }
}

void X_Move_Platform::OnSubstateChange(GuiSubstate) {
    passengers.clear();
    ResetProperties();
}

void X_Move_Platform::OnRestoreSnapshot() {
    ResetProperties();
    isMoving = TavrikGameState::IsRunning();
}

void X_Move_Platform::Recycle() {
    X_Move::Recycle();
    CustomIsHorizontalMovementEnabled = CustomIsVerticalMovementEnabled = false;
    CustomMovingDistanceHorizontal = CustomMovingDistanceVertical = std::nullopt;
    CustomHorizontalSpeed = CustomVerticalSpeed = std::nullopt;
    passengers.clear();
    ResetProperties();
}

void X_Move_Platform::SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) {
    X_Move::SaveCustomizableValues(savegameAsset);
    X_Asset::SaveCustomizableValue(savegameAsset, VerticalEnabledKey, CustomIsVerticalMovementEnabled);
    X_Asset::SaveCustomizableValue(savegameAsset, HorizontalEnabledKey, CustomIsHorizontalMovementEnabled);
    X_Asset::SaveCustomizableValue(savegameAsset, HorizontalDistanceKey, CustomMovingDistanceHorizontal);
    X_Asset::SaveCustomizableValue(savegameAsset, VerticalDistanceKey, CustomMovingDistanceVertical);
    X_Asset::SaveCustomizableValue(savegameAsset, HorizontalSpeedKey, CustomHorizontalSpeed);
    X_Asset::SaveCustomizableValue(savegameAsset, VerticalSpeedKey, CustomVerticalSpeed);
    SubscribeToUpdatesIfNecessary();
}

void X_Move_Platform::LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) {
    X_Move::LoadCustomizableValues(savegameAsset);
    // An old single distance wins over the keys of the two axes: a stored 6 gives 6 both ways,
    // whatever else the savegame holds.
    const auto both = X_Asset::LoadCustomizableInt(savegameAsset, SingleDistanceKey);
    CustomMovingDistanceHorizontal = both ? both : X_Asset::LoadCustomizableInt(savegameAsset, HorizontalDistanceKey);
    CustomMovingDistanceVertical = both ? both : X_Asset::LoadCustomizableInt(savegameAsset, VerticalDistanceKey);
    CustomIsVerticalMovementEnabled =
        X_Asset::LoadCustomizableBool(savegameAsset, VerticalEnabledKey, InitialIsVerticalMovementEnabled);
    CustomIsHorizontalMovementEnabled =
        X_Asset::LoadCustomizableBool(savegameAsset, HorizontalEnabledKey, InitialIsHorizontalMovementEnabled);
    CustomHorizontalSpeed = X_Asset::LoadCustomizableFloat(savegameAsset, HorizontalSpeedKey);
    CustomVerticalSpeed = X_Asset::LoadCustomizableFloat(savegameAsset, VerticalSpeedKey);
    // An inactive object is left alone here; OnEnable subscribes it once it wakes.
    if (sceneObject->IsActiveInHierarchy()) {
        SubscribeToUpdatesIfNecessary();
    }
}

void X_Move_Platform::OnPlaySave(PlaySavegameAsset& saveAsset) {
    X_Move::OnPlaySave(saveAsset);
    if (TavrikNetwork::OfflineMode()) {
        saveAsset.SaveValue(CurrDistanceHorizontalKey, currentDistanceHorizontal);
        saveAsset.SaveValue(CurrDistanceVerticalKey, currentDistanceVertical);
        saveAsset.SaveValue(MovingForwardHorizontalKey, isMovingForwardHorizontal);
        saveAsset.SaveValue(MovingForwardVerticalKey, isMovingForwardVertical);
    }
}

void X_Move_Platform::OnPlayLoad(const PlaySavegameAsset& saveAsset) {
    X_Move::OnPlayLoad(saveAsset);
    if (TavrikNetwork::OfflineMode()) {
        currentDistanceHorizontal = saveAsset.LoadFloat(CurrDistanceHorizontalKey).value_or(currentDistanceHorizontal);
        currentDistanceVertical = saveAsset.LoadFloat(CurrDistanceVerticalKey).value_or(currentDistanceVertical);
        isMovingForwardHorizontal = saveAsset.LoadBool(MovingForwardHorizontalKey).value_or(isMovingForwardHorizontal);
        isMovingForwardVertical = saveAsset.LoadBool(MovingForwardVerticalKey).value_or(isMovingForwardVertical);
    }
}

}  // namespace tavrik
