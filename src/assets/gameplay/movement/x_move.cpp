/*
 * Works out the asset's speed and moves its transform directly by it. UpdateMe refreshes
 * MovementSpeed from the custom or the asset's own speed and the buffs, and Move uses the result.
 * MoveWithInput first turns the stick's position into a direction as the camera sees it, and then
 * calls Move, so an override of Move serves both.
 */
#include "assets/gameplay/movement/x_move.h"

#include "assets/gameplay/combat/x_buffs.h"
#include "assets/model/x_asset.h"
#include "controls/cameras/cameras.h"
#include "core/facades/tavrik_game_state.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "savegames/records/play_savegame.h"

namespace tavrik {
namespace {

constexpr const char* MovementSpeedKey = "CustomMovementSpeed";

}  // namespace

TAVRIK_REGISTER(X_Move);

void X_Move::Describe(Fields<X_Move>& fields) {
    fields.Add("movementSpeed", &X_Move::movementSpeed);
}

void X_Move::Init() {
    if (IsInit) {
        return;
    }
    X_Power::Init();
    // Gives a usable speed before the first update of a running game.
    MovementSpeed = movementSpeed;
}

void X_Move::UpdateMe() {
    if (TavrikGameState::IsRunning()) {
        const float buff = X_Buffs::OfCharacter(*Asset, BuffType::Speed);
        // A custom speed of 4 with a buff of 0.5 gives 6. It is worked out afresh from the
        // unbuffed speed, so buffs do not pile up from frame to frame.
        MovementSpeed = CustomMovementSpeed.value_or(movementSpeed) * (1 + buff);
    }
}

void X_Move::Move(Vector3 MoveDirection, float speedMultiplier) {
    // A displacement, not a velocity: speed 6, multiplier 0.5 and a frame of 0.02 seconds give
    // 0.06.
    CurrentMovement = MoveDirection * (MovementSpeed * speedMultiplier * Clock::DeltaTime());
    transform->Move(CurrentMovement);
}

void X_Move::MoveWithInput(Vector2 RawInput, float speedMultiplier) {
    Move(Cameras::TransformDirection2D({RawInput.x, 0, RawInput.y}), speedMultiplier);
}

void X_Move::SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) {
    X_Asset::SaveCustomizableValue(savegameAsset, MovementSpeedKey, CustomMovementSpeed);
}

void X_Move::LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) {
    CustomMovementSpeed = X_Asset::LoadCustomizableFloat(savegameAsset, MovementSpeedKey);
}

void X_Move::OnPlaySave(PlaySavegameAsset& saveAsset) {
    saveAsset.SaveValue(MovementSpeedKey, CustomMovementSpeed);
}

void X_Move::OnPlayLoad(const PlaySavegameAsset& saveAsset) {
    // A save without the value leaves the current custom speed in place.
    if (const auto speed = saveAsset.LoadFloat(MovementSpeedKey)) {
        CustomMovementSpeed = speed;
    }
}

}  // namespace tavrik
