/*
 * Connects the panels and buttons that show during play with the code that acts on them. GUIPlay
 * prepares the victory and failure panels, while the test play and remote play components pass
 * requests on to the flash effect, the scene loader or the game manager.
 */
#include "ui/game/play/gui_play.h"

#include "core/config/edition.h"
#include "engine/templates/fields.h"
#include "game/play/game_manager.h"
#include "game/scenes/async_scene_loader.h"
#include "ui/game/gui.h"
#include "ui/game/hud/feedback/camera_flash_effect.h"
#include "ui/game/play/gui_ingame.h"
#include "ui/game/results/game_status.h"

namespace tavrik {

TAVRIK_REGISTER(GUIPlay);
TAVRIK_REGISTER(GuiEditorPlay);
TAVRIK_REGISTER(GuiRemotePlay);
TAVRIK_REGISTER(MainMenuController);

void GUIPlay::Describe(Fields<GUIPlay>& fields) {
    fields.Base<Panel>();
    fields.Required("GuiIngame", &GUIPlay::GuiIngame);
    fields.Required("GuiVictory", &GUIPlay::GuiVictory);
    fields.Required("GuiFailure", &GUIPlay::GuiFailure);
    fields.Required("PlayPlay", &GUIPlay::PlayPlay);
}

// To be called once, before either panel shows its status: each call appends the panels' buttons
// to their lists, so a second one would enter them twice.
void GUIPlay::Initialization() {
    GuiVictory->Initialization();
    GuiFailure->Initialization();
}

void GuiEditorPlay::Describe(Fields<GuiEditorPlay>& fields) {
    fields.Required("cameraFlashEffect", &GuiEditorPlay::cameraFlashEffect);
}

// Reads the substate afresh, so it must be called after Gui::SubState has changed.
void GuiEditorPlay::OnSubStateChanged() {
    sceneObject->SetActive(Gui::SubState == GuiSubstate::EditorPlay && !TavrikProduct::IsStudio());
}

void GuiEditorPlay::CameraFlash() {
    cameraFlashEffect->Flash();
}

void GuiRemotePlay::Describe(Fields<GuiRemotePlay>& fields) {
    fields.Method("StopGame", &GuiRemotePlay::StopGame);
    fields.Method("ResetGame", &GuiRemotePlay::ResetGame);
}

void GuiRemotePlay::StopGame() {
    AsyncSceneLoader::StopRemotePlay();
}

void GuiRemotePlay::ResetGame() {
    GameManager::RestartGame();
}

// Changes go through here to keep IsVisible in step with the object; writing the field alone
// switches nothing.
void MainMenuController::SetActive(bool active) {
    IsVisible = active;
    sceneObject->SetActive(active);
}

}  // namespace tavrik
