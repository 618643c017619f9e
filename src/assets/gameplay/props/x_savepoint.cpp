/*
 * Sets where the player respawns, either by touching a savepoint or by taking a pickup that has
 * the effect. A touch registers the place first and then starts the activation routine, which
 * raises the flag, reports the savepoint and saves at its end.
 */
#include "assets/gameplay/props/x_savepoint.h"

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/rules/game_mechanics.h"
#include "assets/parts/x_asset_animation.h"
#include "assets/parts/x_asset_particles.h"
#include "assets/parts/x_asset_sound.h"
#include "core/facades/tavrik_game_events.h"
#include "core/facades/tavrik_game_state.h"
#include "engine/physics/collider.h"
#include "engine/templates/fields.h"
#include "game/play/play_savegame_controller.h"

namespace tavrik {
namespace {

/// The seconds until the flag is up.
constexpr float HoistTime = 0.4f;

// The caller chooses the position, while rotation and scale are the player's at this moment.
void RegisterRespawn(const X_Asset& savepoint, Vector3 position, const Transform& player) {
    GameMechanics::RegisterSavepoint({savepoint.id, position, player.Rotation(), player.LocalScale()});
}

}  // namespace

TAVRIK_REGISTER(X_Savepoint);
TAVRIK_REGISTER(X_SavepointEffect);

void X_Savepoint::Init() {
    if (IsInit) {
        return;
    }
    X_Power::Init();
    spawnPosition = transform->FindDescendant("SpawnPosition");
}

// Any collider at or below the player's transform counts. An active savepoint ignores further
// touches until it is deactivated.
void X_Savepoint::TriggerEnter(Collider& other) {
    const Ref<X_FactionAsset> player = TavrikObjectRegistry::CurrentPlayerAsset();
    // Dragging the player over it in the editor is no visit.
    if (IsActive || !TavrikGameState::IsRunning() || !player || !other.transform->IsChildOf(player->transform)) {
        return;
    }
    // Without a SpawnPosition descendant the savepoint's own position serves.
    RegisterRespawn(*Asset, (spawnPosition ? *spawnPosition : *transform).Position(), *player->transform);
    Activate();
}

void X_Savepoint::Activate() {
    StartRoutine(ActivationRoutine());
}

Task<> X_Savepoint::ActivationRoutine() {
    Asset->Anim->Play("Activate");
    Asset->Sound->Play("Activate1");
    // Set before the wait, so that a second collider of the player entering meanwhile does not
    // start the routine again.
    IsActive = true;
    co_await Seconds(HoistTime);
    TavrikGameEvents::SavepointReached(Asset);
    Asset->Sound->Play("Activate2");
    if (Asset->Particles) {
        Asset->Particles->Play("Savepoint");
    }
    PlaySavegameController::Save();
}

void X_Savepoint::Deactivate() {
    Asset->Anim->Play("Deactivate");
    IsActive = false;
}

void X_Savepoint::OnSubstateChange(GuiSubstate) {
    // A substate change while the game runs lowers the flag, and the savepoint can be touched
    // anew.
    if (TavrikGameState::IsRunning()) {
        Deactivate();
    }
}

void X_SavepointEffect::DoEffect(X_Asset* picker) {
    TavrikGameEvents::SavepointReached(Asset);
    RegisterRespawn(*Asset, picker->transform->Position(), *picker->transform);
}

}  // namespace tavrik
