/*
 * Drives an asset quickly in one direction, limited by distance and time. StartAbility shows the
 * trail wherever it runs; on the owner's client it also picks the direction and stores the start
 * position and the collision detection mode. FixedUpdateMe then moves the asset until maxDistance
 * is covered, unless the base class ends the dash first because its duration is over. Both ways
 * lead to EndAbility, which restores the detection mode and sets brakingSteps, so that
 * FixedUpdateMe goes on slowing the asset afterwards.
 */
#include "assets/gameplay/characters/x_ability_dash.h"

#include "assets/gameplay/characters/x_abilities.h"
#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/movement/x_move_character.h"
#include "assets/gameplay/movement/x_under_water.h"
#include "assets/model/x_asset_event_listener.h"
#include "assets/parts/x_asset_anatomy.h"
#include "assets/parts/x_asset_animation.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "controls/cameras/cameras.h"
#include "core/facades/tavrik_game_state.h"
#include "core/facades/tavrik_game_statistics.h"
#include "core/facades/tavrik_game_world.h"
#include "engine/render/effects/line_renderer.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"
#include "game/play/scene.h"
#include "game/scenes/scene_settings.h"
#include "multiplayer/sync/x_asset_networking.h"

namespace tavrik {
namespace {

constexpr float LeastDashMultiplier = 15;
constexpr int DashBrakingSteps = 3;
constexpr float TrailAlpha = 0.75f;

}  // namespace

TAVRIK_REGISTER(X_Ability_Dash);

void X_Ability_Dash::Describe(Fields<X_Ability_Dash>& fields) {
    fields.Base<X_Ability>();
    fields.Add("maxDistance", &X_Ability_Dash::maxDistance);
    fields.Required("TrailRendererTemplate", &X_Ability_Dash::TrailRendererTemplate);
}

X_Ability_Dash::~X_Ability_Dash() {
    if (trail) {
        // The trail hangs below the asset, not the ability, so it would stay behind when the
        // ability is dropped.
        Destroy(trail->sceneObject);
    }
}

std::shared_ptr<X_Ability> X_Ability_Dash::Copy() const {
    return std::make_shared<X_Ability_Dash>(*this);
}

bool X_Ability_Dash::IsMine() const {
    return asset->Networking && asset->Networking->IsMine;
}

void X_Ability_Dash::StartAbility(Vector2 movementInput) {
    if (isStarted || !isReady() || !asset->FactionAsset->Abilities->AllowAbility) {
        return;
    }
    X_Ability::StartAbility(movementInput);
    ShowTrail();
    if (!IsMine()) {
        return;
    }
    if (asset->IsCurrentPlayerAsset() && TavrikGameState::IsPlayMode()) {
        TavrikGameStatistics::CountDash();
    }
    // The input's y becomes z, so (0, 1) turns into (0, 0, 1); normalizing makes a slight tilt
    // dash as fast as a full one.
    dashDirection = Cameras::TransformDirection2D(Vector3{movementInput.x, 0, movementInput.y}.Normalized());
    if (dashDirection == Vector3::Zero) {
        dashDirection = -asset->transform->Forward();
    }
    startPosition = asset->transform->Position().XZ();
    // Continuous detection keeps a fast body from passing through thin colliders between two
    // physics steps; EndAbility puts the old mode back.
    detectionBefore = std::exchange(asset->Rigid->Rigidbody->detection, Detection::Continuous);
    asset->Rigid->SetFriction(false);
    if (asset->AssetEventListener) {
        asset->AssetEventListener->OnDash();
    }
}

void X_Ability_Dash::ShowTrail() {
    if (!trail) {
        trail = Instantiate(TrailRendererTemplate, asset->transform)->GetComponent<TrailRenderer>();
        trail->transform->SetPosition(asset->Anatomy->bodyCenter->Position());
        trail->startColor = asset->mainColor.WithAlpha(TrailAlpha);
        trail->endColor = asset->mainColor.WithAlpha(0);
    }
    trail->startWidth = asset->Anatomy->GetExtents().Length() / 2;
    trail->emitting = true;
}

void X_Ability_Dash::FixedUpdateMe() {
    if (!IsMine()) {
        return;
    }
    // Comes before the isActing check, since braking happens after the dash, when isActing is
    // false.
    if (brakingSteps > 0) {
        --brakingSteps;
        ClampVeloAfterDash();
    }
    if (!isActing()) {
        return;
    }
    const float distanceLeft = maxDistance - Distance(startPosition, asset->transform->Position().XZ());
    if (distanceLeft < 0.01f) {
        EndAbility();
        return;
    }
    // Has to come before the velocity is capped: with 0.1 left and a step of 0.02, the cap is 5.
    DashMove();
    // The last step lands on the mark, where putting the asset back onto it would show.
    asset->Rigid->Move(ClampLength(asset->Rigid->VelocityXZ(), distanceLeft / Clock::FixedStep()));
}

void X_Ability_Dash::DashMove() {
    const X_UnderWater* swimmer = asset->UnderWater;
    const bool isWet = swimmer && (swimmer->IsUnderWater() || swimmer->HasJumpedOutOfWater);
    const float multiplier = asset->Move->MovementSpeed * (isWet ? 1 : abilityPower);
    // With the default power 3, a speed of 4 gives 12 and is raised to 15, while 6 gives 18 and is
    // kept; in water 6 stays 6 and is raised too.
    asset->Move->Move(dashDirection, std::max(multiplier, LeastDashMultiplier));
}

void X_Ability_Dash::ClampVeloAfterDash() {
    // The vertical part counts towards the cap before it is removed: with a cap of 5, (6, 8, 0)
    // shrinks to (3, 4, 0) and ends as (3, 0, 0).
    const Vector3 velocity = asset->Rigid->Velocity();
    asset->Rigid->SetVelocity(
        ClampLength(velocity, asset->Move->MovementSpeed * X_Move_Character::GroundSpeedShare).WithY(0));
}

void X_Ability_Dash::EndAbility() {
    // CancelAbility calls this even when nothing runs; without the check, a detection mode that
    // was never stored would be restored.
    if (!isStarted) {
        return;
    }
    X_Ability::EndAbility();
    if (trail) {
        trail->emitting = false;
    }
    if (!IsMine()) {
        return;
    }
    brakingSteps = DashBrakingSteps;
    // Only out of the terrain that it has just been driven into: there is none beside the map, nor over an abyss.
    const Vector3 position = asset->transform->Position();
    const float depth = TavrikGameWorld::GetHeightAtWorldPosExact(position.XZ()) - position.y;
    // With terrain at 10.5 and the asset at 10, depth is 0.5 and the asset rises by that much.
    if (depth > 0 && !Scene::Settings.IsAbyss()) {
        asset->transform->Move(Vector3::Up * depth);
    }
    asset->Anim->Run(0);
    asset->Rigid->Rigidbody->detection = detectionBefore;
    ClampVeloAfterDash();
}

}  // namespace tavrik
