/*
 * Shows the player where hits come from and how low their health is. The controller turns each hit
 * into an arrow, either one already pointing nearly that way, a free one or a new one, and the
 * arrow then keeps itself aimed while player and camera move. An arrow's active flag doubles as
 * its place in the pool: inactive means free. The vignette works apart from this and reads the
 * current player's health every frame.
 */
#include "ui/game/hud/feedback/damage_indicators.h"

#include <algorithm>
#include "engine/templates/fields.h"

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/model/x_assets.h"
#include "controls/cameras/cameras.h"
#include "core/facades/tavrik_game_state.h"
#include "engine/animation/clip_player.h"
#include "engine/render/camera.h"
#include "engine/templates/instantiate.h"
#include "engine/ui/canvas_group.h"

namespace tavrik {

namespace {

// Height is dropped, so a shot from a roof points the same way as one from the street below it.
// X_Assets::CurrentPlayerAsset must be set; callers check that first.
Vector2 GroundDirectionFromPlayer(Vector3 point) {
    return (point - X_Assets::CurrentPlayerAsset->transform->Position()).XZ().Normalized();
}

}  // namespace

TAVRIK_REGISTER(DirectionalDamageIndicator);

void DirectionalDamageIndicator::Describe(Fields<DirectionalDamageIndicator>& fields) {
    fields.Required("animation", &DirectionalDamageIndicator::animation);
    fields.Method("OnIndicatorEnd", &DirectionalDamageIndicator::OnIndicatorEnd);
}

void DirectionalDamageIndicator::Setup(Vector3 attackerPosition) {
    lastKnowAttackerPos = attackerPosition;
    sceneObject->SetActive(true);
    // Aims the arrow at once, so that a reused one isn't seen with its old angle.
    LateUpdate();
}

void DirectionalDamageIndicator::Indicate() {
    animation->PlayDefault();
}

void DirectionalDamageIndicator::LateUpdate() {
    if (X_Assets::CurrentPlayerAsset && Cameras::ActiveCamera) {
        const Vector2 heading = Cameras::ActiveCamera->transform->Forward().XZ();
        // The angle runs from the camera's heading to the attacker's direction, both on the
        // ground, so an attacker straight ahead gives 0. It is worked out afresh from the stored
        // position, and the arrow stays right as the player turns or walks.
        transform->SetLocalEulerAngles({0, 0, SignedAngle(heading, GroundDirectionFromPlayer(lastKnowAttackerPos))});
    }
}

// Deactivating the object is also what lets the controller hand the arrow out again.
void DirectionalDamageIndicator::OnIndicatorEnd() {
    sceneObject->SetActive(false);
}

TAVRIK_REGISTER(DirectionalDamageIndicatorController);

void DirectionalDamageIndicatorController::Describe(Fields<DirectionalDamageIndicatorController>& fields) {
    fields.Add("indicatorMergeAngleTolerance", &DirectionalDamageIndicatorController::indicatorMergeAngleTolerance);
    fields.Required("directionalDamageIndicatorPrefab",
                    &DirectionalDamageIndicatorController::directionalDamageIndicatorPrefab);
}

void DirectionalDamageIndicatorController::Indicate(Vector3 attackerPosition) {
    if (!IsActiveAndEnabled() || !X_Assets::CurrentPlayerAsset) {
        return;
    }
    Ref<DirectionalDamageIndicator> indicator = FindSimilar(attackerPosition);
    // Setup is left out for a merged hit: the arrow keeps the position of the first attacker and
    // just has its clip played again.
    if (!indicator) {
        const auto free =
            std::ranges::find_if(indicators, [](const auto& other) { return !other->sceneObject->IsActiveSelf(); });
        // The pool has no upper limit. It grows when every arrow is showing at once.
        indicator = free == indicators.end()
                        ? indicators.emplace_back(Instantiate(directionalDamageIndicatorPrefab, transform))
                        : *free;
        indicator->Setup(attackerPosition);
    }
    indicator->Indicate();
}

Ref<DirectionalDamageIndicator> DirectionalDamageIndicatorController::FindSimilar(Vector3 attackerPosition) const {
    Ref<DirectionalDamageIndicator> similar;
    // Doubles as the limit and the best match so far. With a tolerance of 5 and active arrows 4
    // and 2 away, the second wins; one exactly 5 away isn't merged, as the comparison is strict.
    float smallest = indicatorMergeAngleTolerance;
    for (const auto& indicator : indicators) {
        const float angle = Angle(GroundDirectionFromPlayer(attackerPosition),
                                  GroundDirectionFromPlayer(indicator->lastKnowAttackerPos));
        if (indicator->sceneObject->IsActiveSelf() && angle < smallest) {
            smallest = angle;
            similar = indicator;
        }
    }
    return similar;
}

void DirectionalDamageIndicatorController::OnDisable() {
    // The list is emptied before the arrows are destroyed, so no later hit can find one of them.
    // The next hit after enabling starts a new pool.
    for (const auto& indicator : std::exchange(indicators, {})) {
        Destroy(indicator ? indicator->sceneObject : nullptr);
    }
}

TAVRIK_REGISTER(DamageVignette);

void DamageVignette::Describe(Fields<DamageVignette>& fields) {
    fields.Required("image", &DamageVignette::image);
    fields.Required("animation", &DamageVignette::animation);
    fields.Add("beatSpeedCurve", &DamageVignette::beatSpeedCurve);
}

void DamageVignette::Update() {
    const Ref<X_FactionAsset> player = X_Assets::CurrentPlayerAsset;
    const bool isAlive = player && player->Health && !player->IsDead() && TavrikGameState::IsRunning();
    // No player, a dead one or a game that isn't running counts as full health, which hides the
    // vignette.
    const float health = isAlive ? player->Health->HPFill() : 1;
    image->sceneObject->SetActive(health <= 0.5f);
    // At a fill of 0.3 the alpha is 0.7. As the image is active from 0.5 down, it appears at half
    // strength at least instead of fading in from nothing.
    image->alpha = 1 - health;
    animation->speed = beatSpeedCurve.Evaluate(health);
}

}  // namespace tavrik
