#include "ui/game/hud/notes/action_note.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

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
#include "engine/object/failure.h"
#include "engine/object/immortal.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/frame_loop.h"
#include "engine/tasks/clock.h"

namespace tavrik {
namespace {

/// The check that a hidden note awaits, due as a wait for seconds is: in a later frame than the one that asked, once
/// the game's clock has come within a microsecond of the time.
struct HiddenCheck {
    Ref<ActionNote> note;
    std::int64_t askedInFrame = 0;
    std::uint64_t asked = 0;  ///< Counts the checks asked for: those due together run in the order asked.
    std::uint32_t turn = 0;
    /// Where the note's asset and the parts of it that a check reads lay when it asked, to ask memory for them ahead.
    std::array<const void*, 4> parts{};
};

constexpr double DueTolerance = 1e-6;

/// Each note of a game that nobody is near asks a few times a second. A frame reads the times alone, which lie
/// together, and the checks that are due.
struct HiddenChecks {
    std::vector<double> dues;
    std::vector<HiddenCheck> waiting;  ///< Each with its time in `dues`.
    std::vector<HiddenCheck> due;
    std::uint64_t asked = 0;
};

HiddenChecks& TheHiddenChecks() {
    return Immortal<HiddenChecks>();
}

/// Right after the waits for seconds, before the assets' own updates of the phase.
const FrameSystem hiddenNotes{FramePhase::Animation, "hidden action notes", &ActionNote::CheckHiddenNotes, -1001};

}  // namespace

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
    ++hiddenTurn;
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
        AwaitHiddenCheck(checkIntervall - visibleIntervalTimer);
    }
}

void ActionNote::AwaitHiddenCheck(float seconds) {
    HiddenChecks& checks = TheHiddenChecks();
    HiddenCheck& check = checks.waiting.emplace_back(this, Clock::FrameCount(), checks.asked++, hiddenTurn);
    if (const X_Asset* asset = Asset) {
        const X_Asset_Anatomy* anatomy = asset->Anatomy;
        check.parts = {asset, asset->sceneObject, anatomy, anatomy ? anatomy->transform : nullptr};
    }
    checks.dues.push_back(Clock::Now() + seconds - DueTolerance);
}

void ActionNote::CheckHiddenNotes() {
    HiddenChecks& checks = TheHiddenChecks();
    const double now = Clock::Now();
    const std::int64_t frame = Clock::FrameCount();
    // From the last, so that taking one out moves only those looked at already.
    for (std::size_t index = checks.dues.size(); index-- > 0;) {
        if (now < checks.dues[index] || checks.waiting[index].askedInFrame == frame) {
            continue;
        }
        checks.due.push_back(std::move(checks.waiting[index]));
        checks.waiting[index] = std::move(checks.waiting.back());
        checks.waiting.pop_back();
        checks.dues[index] = checks.dues.back();
        checks.dues.pop_back();
    }
    if (checks.due.empty()) {
        return;
    }
    // The notes, their assets and their parts lie far apart in memory, and each check would wait for them in turn.
    for (const HiddenCheck& check : checks.due) {
        check.note.Prefetch();
        for (const void* part : check.parts) {
            __builtin_prefetch(part);
        }
    }
    std::ranges::sort(checks.due, {}, &HiddenCheck::asked);
    // Each asks for the next while it stays hidden; those of notes that are gone or stopped meanwhile are dropped.
    for (const HiddenCheck& check : checks.due) {
        if (ActionNote* note = check.note; note && note->hiddenTurn == check.turn) {
            Guarded(note, "a check while hidden", [note] { note->CheckWhileHidden(); });
        }
    }
    checks.due.clear();
}

void ActionNote::CheckWhileHidden() {
    visibleIntervalTimer = 0;
    CheckVisible();
    if (IsVisible) {
        SetResting(false);
    } else {
        AwaitHiddenCheck(checkIntervall - visibleIntervalTimer);
    }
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
    // Nothing else switches the key, and a hidden note that stays hidden need not read it again.
    const bool isKeyShown = canAct && !TavrikPlatform::IsMobile();
    if (std::exchange(wasKeyShown, isKeyShown) != isKeyShown && desktopInteractionKeyNotification) {
        desktopInteractionKeyNotification->SetActive(isKeyShown);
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
