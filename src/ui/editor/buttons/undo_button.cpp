/*
 * Keeps the undo button in step with the command manager and pops up a text for the command that
 * was undone. Two subscriptions made on waking drive it: one lights or dims the button as commands
 * come and go, the other starts the pop-up routine. A click only asks the scene to undo; the text
 * comes through the second subscription, not from the click itself.
 */
#include "ui/editor/buttons/undo_button.h"

#include "core/diagnostics/logging.h"
#include "core/sound/sound_manager.h"
#include "engagement/tutorials/tavrik_tutorial_state.h"
#include "engine/animation/tween.h"
#include "engine/audio/sound_clip.h"
#include "engine/scene/transform.h"
#include "engine/templates/fields.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text/text_label.h"
#include "game/scenes/scene_controller.h"
#include "savegames/save_game_controller.h"
#include "savegames/undo/undo_command.h"

namespace tavrik {

TAVRIK_REGISTER(UndoButton);

void UndoButton::Describe(Fields<UndoButton>& fields) {
    fields.Base<TavrikButton>();
    fields.Add("rewindSound", &UndoButton::rewindSound);
    fields.Required("undoDescription", &UndoButton::undoDescription);
    fields.Required("descriptionPlate", &UndoButton::descriptionPlate);
    fields.Add("showingSeconds", &UndoButton::showingSeconds);
    fields.Add("animateText", &UndoButton::animateText);
}

void UndoButton::OnWake() {
    TavrikButton::OnWake();
    SaveGameController::CommandManager.AddOrRemoveCommand().Add(this, &UndoButton::UndoCommandChanged);
    SaveGameController::CommandManager.UndoCommand().Add(this, &UndoButton::ShowUndoCommandDescription);
}

void UndoButton::OnEnable() {
    // The count is read afresh here, so the look does not wait for the next change of the
    // commands.
    ToggleButtonVisibility(SaveGameController::CommandManager.CommandsStacked() > 0);
    undoDescription->SetText("");
    SetDescriptionWidth(0);
}

void UndoButton::ToggleButtonVisibility(bool active) {
    constexpr float DimAlpha = 0.3f;
    SetAlpha(active ? 1 : DimAlpha);
    button->SetEnabled(active);
}

void UndoButton::OnClick() {
    Logging::LogCrashReport("BuildMode>UndoClick");
    // The log entry above is written even for a click that is refused here.
    if (TavrikTutorialState::IsRunning || !button->IsEnabled()) {
        return;
    }
    TavrikButton::OnClick();
    SceneController::Undo();
    if (const Ref<SoundManager> sounds = SoundManager::Instance(); sounds && rewindSound) {
        sounds->Play2DClip(rewindSound);
    }
}

void UndoButton::ShowUndoCommandDescription(IUndoCommand* command) {
    if (command && IsActiveAndEnabled()) {
        undoDescription->SetPlainText(command->GetDescriptionKey());
        // A pop-up still running has to stop first, or its last step would blank the new text
        // early.
        tween.Stop();
        tween = StartRoutine(PopDescription());
    }
}

Task<> UndoButton::PopDescription() {
    co_await WidenDescription(1, Ease::InQuart);
    co_await Seconds(showingSeconds);
    co_await WidenDescription(0, Ease::OutQuart);
    undoDescription->SetText("");
}

Task<> UndoButton::WidenDescription(float to, Ease ease) {
    constexpr float PopSeconds = 0.2f;
    if (animateText) {
        // Starting from the present width lets a replaced pop-up go on from where it stood, say
        // from 0.4 to 1, without a jump.
        const float from = descriptionPlate->LocalScale().x;
        co_await Tween(this, {.seconds = PopSeconds, .ease = ease},
                       [this, from, to](float t) { SetDescriptionWidth(Lerp(from, to, t)); });
    }
    // Sets the exact end width, and is the whole change when animateText is off.
    SetDescriptionWidth(to);
}

void UndoButton::SetDescriptionWidth(float share) {
    descriptionPlate->SetLocalScale({share, 1, 1});
}

}  // namespace tavrik
