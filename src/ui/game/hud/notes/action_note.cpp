#include "ui/game/hud/notes/action_note.h"

#include <algorithm>
#include "engine/templates/fields.h"

#include "assets/gameplay/characters/x_controls.h"
#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_anatomy.h"
#include "assets/parts/x_asset_equipping.h"
#include "controls/cameras/cameras.h"
#include "core/config/edition.h"
#include "core/facades/tavrik_game_state.h"
#include "core/facades/tavrik_layers.h"
#include "core/geometry/camera_utils.h"
#include "core/messages/conditions.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/tasks/clock.h"

namespace tavrik {

void ActionNote::Describe(Fields<ActionNote>& fields) {
    fields.Required("visual", &ActionNote::visual);
    fields.Add("pulsing", &ActionNote::pulsing);
    fields.Add("showingDistance", &ActionNote::showingDistance);
    fields.Add("interactionDistance", &ActionNote::interactionDistance);
    fields.Add("playerAction", &ActionNote::playerAction);
    fields.Add("desktopInteractionKeyNotification", &ActionNote::desktopInteractionKeyNotification);
    fields.Add("checkIntervall", &ActionNote::checkIntervall);
    fields.Add("scaleLerpSpeed", &ActionNote::scaleLerpSpeed);
    fields.Method("OnPressed", &ActionNote::OnPressed);
}

float ActionNote::Pulse() {
    return 0.9f + static_cast<float>(std::sin(10 * Clock::Now())) / 50;
}

Ref<X_FactionAsset> ActionNote::LivingPlayerCharacter() {
    const Ref<X_FactionAsset> player = X_Assets::CurrentPlayerAsset;
    return player && player->CharacterAsset && !player->IsDead() ? player : nullptr;
}

void ActionNote::Initialization(X_Asset* asset) {
    if (!std::exchange(isInit, true)) {
        // So that many notes do not all check in one frame.
        checkIntervall *= Random::Range(0.8f, 1.2f);
    }
    Asset = asset;
    IsVisible = false;
    scale = 0;
    visual->sceneObject->SetActive(false);
    sceneObject->SetActive(true);
}

void ActionNote::OnEnable() {
    // Its checks while hidden stopped with it.
    SetResting(false);
}

void ActionNote::OnDisable() {
    std::exchange(hiddenChecks, {}).Stop();
    SetVisible(false);
}

void ActionNote::OnPressed() {
    const Ref<X_FactionAsset> player = X_Assets::CurrentPlayerAsset;
    if (Asset && player && player->Controls) {
        player->Controls->DoInteractiveAction(playerAction, Asset);
    }
}

bool ActionNote::IsInteractable() {
    UpdateCurrentDistance();
    return IsInInteractionDistance();
}

void ActionNote::UpdateCurrentDistance() {
    const bool isMeasurable = Asset && Asset->sceneObject->IsActiveInHierarchy() && X_Assets::CurrentPlayerAsset;
    currentDistance = isMeasurable ? Asset->Anatomy->GetBoundsDistance(X_Assets::CurrentPlayerAsset) : Infinity;
}

void ActionNote::Update() {
    if (!isInit) {
        return;
    }
    if (IsVisible || scale > 0) {
        scale = Lerp(scale, IsVisible ? TargetScale() : 0, Clock::DeltaTime() * scaleLerpSpeed);
        scale = !IsVisible && scale < 0.01f ? 0 : scale;
        visual->SetLocalScale(Vector3::One * scale);
        visual->sceneObject->SetActive(scale > 0);
        if (Asset) {
            Positioning();
            Animate();
        }
    }
    visibleIntervalTimer += Clock::DeltaTime();
    if (visibleIntervalTimer >= checkIntervall) {
        visibleIntervalTimer = 0;
        CheckVisible();
    }
    if (!IsVisible && scale == 0) {
        SetResting(true);
        hiddenChecks = StartRoutine(CheckWhileHidden());
    }
}

Task<> ActionNote::CheckWhileHidden() {
    while (!IsVisible) {
        co_await Seconds(checkIntervall - visibleIntervalTimer);
        visibleIntervalTimer = 0;
        CheckVisible();
    }
    SetResting(false);
}

void ActionNote::CheckVisible() {
    const bool visible = IsInSight() && IsOffered();
    if (visible) {
        Refresh();
    }
    SetVisible(visible);
}

void ActionNote::SetVisible(bool visible) {
    IsVisible = visible;
    const bool canAct = visible && IsAble() && IsInInteractionDistance();
    if (desktopInteractionKeyNotification) {
        desktopInteractionKeyNotification->SetActive(canAct && !TavrikPlatform::IsMobile());
    }
    if (ActivationSet* activation = Activation()) {
        canAct ? activation->Activate(InstanceId()) : activation->Deactivate(InstanceId());
    }
}

bool ActionNote::IsInSight() {
    if (!Asset || !TavrikGameState::IsRunning() || (Asset->Equipping && Asset->Equipping->IsSmalledDown)) {
        return false;
    }
    UpdateCurrentDistance();
    if (Asset->IsCurrentPlayerAsset() || !IsInShowingDistance() || !Cameras::ActiveCamera) {
        return false;
    }
    const Vector3 center = Asset->Anatomy->bodyCenter->Position();
    const bool isOutsideView = CameraExtensions::IsInFieldOfView(*Cameras::ActiveCamera, center);
    if (isOutsideView) {
        return false;
    }
    const Vector3 sight = X_Assets::CurrentPlayerAsset->Anatomy->GetEyes()->Position() - center;
    const auto hits = Physics::RaycastAll({center, sight.Normalized()}, sight.Length(), TavrikLayers::WorldLayerMask());
    return std::ranges::all_of(
        hits, [this](const auto& hit) { return hit.collider->transform->IsChildOf(Asset->transform); });
}

float ActionNote::TargetScale() const {
    return IsInInteractionDistance() ? 1 : NoteVisibleThreshold;
}

void ActionNote::Positioning() {
    if (Cameras::ActiveCamera) {
        const Vector3 point = Asset->transform->Position().WithY(Asset->Anatomy->bodyCenter->Position().y);
        transform->SetPosition(Cameras::ActiveCamera->WorldToScreen(point).WithZ(0));
    }
}

void ActionNote::Animate() {
    for (const Ref<Transform>& part : pulsing) {
        part->SetLocalScale(Vector3::One * (IsAble() ? Pulse() : 1));
    }
}

}  // namespace tavrik
