/*
 * Flies a camera from one pose to another over a set time, one cutscene at a time. `PlayCutscene`
 * starts a routine that puts dialogue, chat, controls and HUD away, moves the camera frame by
 * frame and finishes through `EndCutScene`. Cancelling takes the same way out, so there is one
 * place that undoes the setup. `IsCutsceneRunning` guards both ends: it refuses a second start and
 * makes a repeated end harmless.
 */
#include "game/play/cutscene_manager.h"

#include <algorithm>

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/characters/x_first_person.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_animation.h"
#include "core/facades/tavrik_hud.h"
#include "core/messages/conditions.h"
#include "engine/render/camera.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "game/play/game_manager.h"
#include "multiplayer/chat/chat_canvas.h"

namespace tavrik {
namespace {

/// A player in first person has only arms, and a cutscene sees them from outside.
void ShowPlayersBody(bool show) {
    const Ref<X_FactionAsset> player = X_Assets::CurrentPlayerAsset;
    if (player && player->FirstPerson && player->FirstPerson->IsFirstPerson) {
        player->Anim->SwitchModel(show ? player->Anim->originalTemplate.Get() : player->FirstPerson->sceneObject);
    }
}

}  // namespace

TAVRIK_REGISTER(CutsceneAsset);
TAVRIK_REGISTER(CutsceneManager);

// The content's keys are flat, and each one is written into the nested `Cutscene` record.
void CutsceneAsset::Describe(Fields<CutsceneAsset>& fields) {
    using Self = CutsceneAsset;
    fields.Shorthand<std::string>("id", [](Self& self, std::string id) { self.Cutscene.id = std::move(id); });
    fields.Shorthand<float>("seconds", [](Self& self, float seconds) { self.Cutscene.Duration = seconds; });
    fields.Shorthand<Vector3>("from", [](Self& self, Vector3 point) { self.Cutscene.CamPositionStart = point; });
    fields.Shorthand<Vector3>("to", [](Self& self, Vector3 point) { self.Cutscene.CamPositionEnd = point; });
    fields.Shorthand<Vector3>("turnFrom", [](Self& self, Vector3 angles) { self.Cutscene.CamEulerStart = angles; });
    fields.Shorthand<Vector3>("turnTo", [](Self& self, Vector3 angles) { self.Cutscene.CamEulerEnd = angles; });
    fields.Shorthand<bool>("followsPlayer", [](Self& self, bool does) { self.Cutscene.IsCameraLocalToPlayer = does; });
}

void CutsceneManager::Describe(Fields<CutsceneManager>& fields) {
    fields.Required("cutsceneCam", &CutsceneManager::cutsceneCam);
}

void CutsceneManager::LoadCutscenes(std::vector<CutsceneData> cutscenesToLoad) {
    if (!cutscenesToLoad.empty()) {
        cutscenes = std::move(cutscenesToLoad);
    }
}

// Removes the first match only, so a second cutscene with the same id can be played afterwards.
void CutsceneManager::RemoveCutscene(const std::string& id) {
    if (const auto found = std::ranges::find(cutscenes, id, &CutsceneData::id); found != cutscenes.end()) {
        cutscenes.erase(found);
    }
}

void CutsceneManager::PlayCutscene(const std::string& id) {
    const auto found = std::ranges::find(cutscenes, id, &CutsceneData::id);
    if (!IsCutsceneRunning && found != cutscenes.end()) {
        // Raised before the routine starts, because `EndCutScene` returns early while the flag is
        // down.
        IsCutsceneRunning = true;
        playRoutine = StartRoutine(Play(*found));
    }
}

// Takes its own copy, since the list may be replaced or shortened while the routine waits between
// frames.
Task<> CutsceneManager::Play(CutsceneData cutscene) {
    if (TavrikHud::IsDialogueShown()) {
        TavrikHud::StopDialogue();
    }
    if (const Ref<ChatCanvas> chat = ChatCanvas::Current(); chat && chat->ChatTexts) {
        chat->ChatTexts->Disappear();
    }
    // `AllowInput` has to pass the same id to lift these two blocks.
    ConditionHandler::Controls.Block(InstanceId());
    ConditionHandler::DialogueNotification.Block(InstanceId());
    TavrikHud::ShowControls(false);
    TavrikHud::ShowGameHUD(false);
    cutsceneCam->sceneObject->SetActive(true);

    // Progress starts at 0 and stays below 1: a duration of 2 with frames of 0.5 gives 0, 0.25,
    // 0.5 and 0.75. A duration of 0 skips the loop, and with it the division.
    for (float time = 0; time < cutscene.Duration; time += Clock::DeltaTime()) {
        // Repeated each frame, so a player who changes to first person during the flight gets a
        // body too.
        ShowPlayersBody(true);
        PlaceCamera(cutscene, time / cutscene.Duration);
        co_await NextFrame();
    }
    EndCutScene();
}

void CutsceneManager::PlaceCamera(const CutsceneData& cutscene, float progress) {
    const Vector3 position = Lerp(cutscene.CamPositionStart, cutscene.CamPositionEnd, progress);
    // The angles are blended as plain numbers, so a turn from 0 to 270 passes through 135 and does
    // not take the short way back.
    const Quaternion rotation = Quaternion::Euler(Lerp(cutscene.CamEulerStart, cutscene.CamEulerEnd, progress));
    if (!cutscene.IsCameraLocalToPlayer) {
        cutsceneCam->transform->SetPose(position, rotation);
    } else if (const Ref<X_FactionAsset> player = X_Assets::CurrentPlayerAsset) {
        // It is not made the player's child, or it would be destroyed with them.
        const Transform& body = *player->transform;
        cutsceneCam->transform->SetPose(body.TransformPoint(position), body.Rotation() * rotation);
    }
}

void CutsceneManager::EndCutScene() {
    if (!std::exchange(IsCutsceneRunning, false)) {
        return;
    }
    // Stopped before the body is switched back, or the next frame of the flight would show it
    // again.
    playRoutine.Stop();
    cutsceneCam->sceneObject->SetActive(false);
    ShowPlayersBody(false);
    AllowInput();
    TavrikHud::ShowControls(true);
    // After a finished game the HUD stays hidden: the game manager leaves the running state before
    // it plays the closing cutscene.
    if (GameManager::IsRunning()) {
        TavrikHud::ShowGameHUD(true);
    }
}

// Also called on destruction, so that the blocks do not outlast the component that set them.
void CutsceneManager::AllowInput() {
    ConditionHandler::Controls.Allow(InstanceId());
    ConditionHandler::DialogueNotification.Allow(InstanceId());
}

}  // namespace tavrik
