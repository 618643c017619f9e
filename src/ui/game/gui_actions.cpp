/*
 * Carries out requests made of the interface from elsewhere: reporting a win or a loss, restoring
 * the draft, hiding menus and controls, and sending the draft to the phone. CallVictory and
 * CallFailure meet in CallResult, which moves the sub-state through ChangeSubState and then fills
 * in the score texts. Restoring and sending are routines that go on over several frames. Parts
 * used without a test must have been found by Initialization.
 */
#include "ui/game/gui.h"

#include "assets/gameplay/characters/x_faction_asset.h"
#include "catalogue/localization/main_localization_service.h"
#include "controls/controls.h"
#include "controls/schemes/controls_interface.h"
#include "controls/schemes/gameplay_controls.h"
#include "core/diagnostics/logging.h"
#include "core/sound/sound_manager.h"
#include "editor/multiselect/multi_select_manager.h"
#include "engine/ui/canvas.h"
#include "game/play/game_manager.h"
#include "game/scenes/game_loading_screen.h"
#include "game/scenes/scene_controller.h"
#include "multiplayer/room/net_players.h"
#include "multiplayer/sync/x_asset_networking.h"
#include "savegames/cloud/remote_drafts_controller.h"
#include "savegames/save_game_controller.h"
#include "ui/editor/editor_buttons.h"
#include "ui/editor/gui_editor.h"
#include "ui/editor/library/main_assets_library_panel.h"
#include "ui/editor/properties/context_menu_asset.h"
#include "ui/editor/properties/context_menu_game.h"
#include "ui/framework/ui_manager.h"
#include "ui/game/pause/pause_menu.h"
#include "ui/game/play/gui_ingame.h"
#include "ui/game/play/gui_play.h"
#include "ui/game/remote/send_to_mobile.h"
#include "ui/game/results/game_status.h"

namespace tavrik {
namespace {

// Covers the recorded remote results too, so after a win in RemotePlay a later CallFailure is
// ignored just as after PlayVictory.
bool IsResultShowing() {
    using enum GuiSubstate;
    const GuiSubstate now = Gui::SubState;
    return now == EditorVictory || now == EditorFailure || now == PlayVictory || now == PlayFailure ||
           now == RemotePlayVictory || now == RemotePlayFailure;
}

}  // namespace

bool Gui::IsContextMenuOpen() {
    return (ContextMenuAsset && ContextMenuAsset->IsOpen()) || (ContextMenuGame && ContextMenuGame->IsOpen());
}

void Gui::HideContextMenus() {
    // Either menu may be missing from the scene, so each pointer is tested. The explicit list type
    // converts both to their common base.
    for (ContextMenu* menu : std::initializer_list<ContextMenu*>{ContextMenuAsset, ContextMenuGame}) {
        if (menu) {
            menu->Hide();
            menu->ResetMenu();
        }
    }
}

Vector2 Gui::ScreenCenter() {
    return Screen::Size() / 2;
}

// Without an instance the factor is 1, so a point counts as one pixel. With a factor of 2, 10
// points cover 20 pixels.
float Gui::CanvasScaleFactor() {
    return instance ? instance->GetComponent<Canvas>()->ScaleFactor() : 1;
}

void Gui::CallVictory(const std::string& setText) {
    CallResult(true, setText);
}

void Gui::CallFailure(const std::string& setText) {
    CallResult(false, setText);
}

void Gui::CallResult(bool won, const std::string& setText) {
    if (!instance || IsResultShowing()) {
        return;
    }
    if (const Ref<SoundManager> sounds = SoundManager::Instance()) {
        sounds->Play2DClip(won ? sounds->victorySound : sounds->failureSound);
    }
    // RemotePlay uses the Play results here; Enter turns them into the remote ones. From
    // EditorSelect a loss is accepted, but a win is not.
    if (SubState == GuiSubstate::PlaySelect || SubState == GuiSubstate::PlayPlay ||
        SubState == GuiSubstate::RemotePlay) {
        ChangeSubState(won ? GuiSubstate::PlayVictory : GuiSubstate::PlayFailure);
    } else if (SubState == GuiSubstate::EditorPlay || (!won && SubState == GuiSubstate::EditorSelect)) {
        ChangeSubState(won ? GuiSubstate::EditorVictory : GuiSubstate::EditorFailure);
    }

    // With the label "Score" and 12 points this gives "Score: 12"; a text from the caller replaces
    // the whole line.
    const std::string score = setText.empty() ? Format("{0}: {1}", Localize("Score"), GameManager::Score) : setText;
    if (!won) {
        // The text goes to the editor's screen and the play screen alike, so it need not be known
        // here which of them was opened.
        instance->editorFailure->SetScoreText(score);
        GuiPlay->GuiFailure->SetScoreText(score);
        return;
    }
    instance->editorVictory->SetScoreText(score);
    GuiPlay->GuiVictory->SetScoreText(score);
    // Reached on a win alone. The local player may have no asset or no networking, and then nobody
    // is told.
    if (const PlayerInfo* me = NetPlayers::MyPlayerInfo(); me && me->Asset && me->Asset->Networking) {
        me->Asset->Networking->OnVictory();
    }
}

void Gui::ShowControls(bool show) {
    if (const Ref<GameplayControls> controls = Controls::GameplayControls;
        controls && controls->activeControlsInterface) {
        show ? controls->activeControlsInterface->ShowControls() : controls->activeControlsInterface->HideControls();
    }
}

void Gui::RestoreSnapshot(bool resetStaticAssets) {
    instance->StartRoutine(RestoreSnapshotRoutine(resetStaticAssets));
}

Task<> Gui::RestoreSnapshotRoutine(bool resetStaticAssets) {
    // Raised before the first wait, so it already holds during the frames in which the loading
    // screen comes up.
    SceneController::IsRestoringSnapshot = true;
    // Holding the pointer keeps this snapshot alive and fixes the choice, even if CurrentSnapshot
    // is replaced during the waits.
    const std::shared_ptr<Snapshot> draft = SaveGameController::CurrentSnapshot;
    UiManager::OpenPanel<LoadingScreen>(
        LoadingUiData{.LoadingTextKey = LoadingScreen::LoadingTextKey, .HideLoadingBar = true}, UiLayer::LoadingScreen);
    // The waits give the loading screen frames to appear in before the restore begins.
    co_await EndOfFrame();
    co_await EndOfFrame();
    SceneController::RestoreSnapshot(draft, resetStaticAssets);
}

// Moves State but not SubState, and raises onStop after the editor has been entered.
void Gui::GoEditmode() {
    ChangeState(GuiState::Editor);
    instance->onStop();
}

void Gui::OpenCollection() {
    Logging::LogCrashReport("BuildMode>OpenCollectionClick");
    HideContextMenus();
    MultiSelectManager::Instance().SetIsMultiSelect(false);
    MainAssetsLibraryPanel->Open();
}

void Gui::CloseCollection() {
    MainAssetsLibraryPanel->Close();
}

void Gui::StartDragging() {
    GuiEditor->EditorButtons->StartDragging();
}

void Gui::StopDragging() {
    GuiEditor->EditorButtons->StopDragging();
}

void Gui::OnRestoreSnapshot() {
    GuiIngame->OnRestoreSnapshot();
}

void Gui::OnPlayerVotedRestart() {
    if (PauseMenu) {
        PauseMenu->OnPlayerVotedRestart();
    }
}

Task<> Gui::RequestPlayRemote() {
    constexpr float SecondsForUploadToSettle = 5;
    const std::string draftId = SendToMobileService::CurrentDraftId();
    // The order of the tests matters: an empty id returns before the exchange, so the flag is not
    // left raised. A second request during an upload finds it true and returns.
    if (draftId.empty() || std::exchange(isRequestingRemotePlay, true)) {
        co_return;
    }
    if (co_await RemoteDraftsController::Instance().UploadDraft(draftId)) {
        co_await RealSeconds(SecondsForUploadToSettle);
        co_await SendToMobileService::PostRequest(draftId);
    }
    // Also reached when the upload fails, so another request can be made.
    isRequestingRemotePlay = false;
}

}  // namespace tavrik
