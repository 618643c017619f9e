/*
 * Turns button presses into creator actions such as taking a picture, publishing or leaving a test
 * play. The controls run Initialization through a static hook; it finds one component in the
 * scene, gathers its partners from under the same root and subscribes it. From then on a press
 * first meets the busy check and then a switch that looks at the current gui state. Escape passes
 * the busy check, because closing what is open is its own job.
 */
#include "ui/editor/creator/creator_input.h"

#include "controls/controls.h"
#include "controls/input/escape_key_controller.h"
#include "controls/input/input_controller.h"
#include "controls/input/mouse_cursor_handler.h"
#include "core/config/edition.h"
#include "engine/scene/loaded_scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/templates/fields.h"
#include "multiplayer/chat/chat_canvas.h"
#include "multiplayer/lobby/character_select_lobby_menu.h"
#include "ui/editor/studio/studio_create_ui.h"
#include "ui/framework/ui_manager.h"
#include "ui/game/gui.h"
#include "ui/game/pause/pause_menu.h"
#include "ui/game/play/gui_ingame.h"
#include "ui/game/remote/send_to_mobile.h"
#include "ui/publishing/cover/publish_game_popup.h"
#include "ui/publishing/share/share_buttons.h"
#include "ui/publishing/share/share_controller.h"
#include "ui/publishing/studio_publish_panel.h"

namespace tavrik {

TAVRIK_REGISTER(CreatorInput);

namespace {

/// The controls, below the screens, reach it through this.
[[maybe_unused]] const bool isHooked = (Controls::InitializeCreatorInput = &CreatorInput::Initialization, true);

bool IsInventoryShown() {
    return Gui::GuiIngame && Gui::GuiIngame->IsShowingInventory;
}

/// The chat's line, while it is being written.
ChatWriteButton* WrittenChatLine() {
    // Null stands both for no chat and for a chat in which nothing is being written, so callers
    // can use the result as a test.
    const Ref<ChatCanvas> chat = ChatCanvas::Current();
    return chat && chat->IsWriting() ? chat->WriteButton.Get() : nullptr;
}

}  // namespace

void CreatorInput::Describe(Fields<CreatorInput>& fields) {
    fields.Add("inputController", &CreatorInput::inputController);
}

bool CreatorInput::Initialization() {
    if (!Controls::InputController) {
        return false;
    }
    CreatorInput* found = nullptr;
    // Searches the scene that holds the input controller, root by root and with inactive objects
    // included. The first match wins and later ones are left unsubscribed.
    for (Transform* root : Controls::InputController->sceneObject->GetScene().Roots()) {
        if (const Ref<CreatorInput> input = root->GetComponentInChildren<CreatorInput>(Include::Inactive)) {
            found = input;
            break;
        }
    }
    if (!found) {
        return false;
    }
    CreatorInput& input = *found;
    if (!input.inputController) {
        input.inputController = Controls::InputController;
    }
    // The partners are looked up again on every call, from the top of the component's own
    // hierarchy. A layout may lack some of them, which is why each is tested before it is used.
    Transform& interface = input.transform->Root();
    input.takeScreenshotButton = interface.GetComponentInChildren<TakeScreenshotButton>(Include::Inactive);
    input.studioPreview = interface.GetComponentInChildren<TavrikStudioCreatePreviewUI>(Include::Inactive);
    input.shareController = interface.GetComponentInChildren<ShareController>(Include::Inactive);
    input.gameCoverCreatorPanelButton =
        interface.GetComponentInChildren<GameCoverCreatorPanelButton>(Include::Inactive);
    // The flag lets a repeated call refresh the references above without subscribing a second
    // time.
    if (input.inputController && !input.isSubscribed) {
        input.inputController->SubscribeButtonPressed({&input, &CreatorInput::OnButtonPressed});
        input.isSubscribed = true;
    }
    return true;
}

// Takes back the same object and method pair that was subscribed. Clearing the flag allows a later
// Initialization to subscribe again.
void CreatorInput::OnDisable() {
    if (inputController && isSubscribed) {
        inputController->UnsubscribeButtonPressed({this, &CreatorInput::OnButtonPressed});
    }
    isSubscribed = false;
}

bool CreatorInput::IsBusy() {
    // A toast, as "Link copied", holds no key back.
    return UiManager::HasOpenPanelsBesidesAlerts() || IsInventoryShown() || WrittenChatLine();
}

void CreatorInput::OnButtonPressed(GameButton button) {
    if (IsBusy() && button != GameButton::Escape) {
        return;
    }
    switch (button) {
        case GameButton::TakeScreenshot:
            // Both the state and the substate must match, so the key does nothing while building
            // or in an ordinary play.
            if (GuiPhase::State != GuiState::Play || GuiPhase::SubState != GuiSubstate::EditorPlay) {
                break;
            }
            // Studio's preview has precedence; the plain screenshot button is tried only where
            // there is no preview.
            if (studioPreview) {
                studioPreview->TakeScreenshot();
            } else if (takeScreenshotButton) {
                takeScreenshotButton->OnClick();
            }
            break;
        case GameButton::OpenPauseMenu:
            if (GuiPhase::SubState == GuiSubstate::PlayPlay && Gui::PauseMenu) {
                Gui::PauseMenu->PressedPausePlay();
            }
            break;
        case GameButton::Escape:
            // The general Escape handler runs only if nothing was handled here, so one press does
            // not close a panel and also act on what lies behind it.
            if (!CloseVisibleUIPanel()) {
                EscapeKeyController::OnEscapeKeyPressed();
            }
            break;
        case GameButton::PublishSingleplayer:
            if (shareController) {
                shareController->ShareSingleplayerGame();
            }
            break;
        case GameButton::PublishMultiplayer:
            if (shareController) {
                shareController->ShareMultiplayerGame();
            }
            break;
        case GameButton::StopPlayModeDraft:
            // The counterpart of the pause key: this one needs a test play started from the
            // editor, while that one needs the PlayPlay substate.
            if (GuiPhase::IsEditorMode() && GuiPhase::SubState == GuiSubstate::EditorPlay && Gui::PauseMenu) {
                Gui::PauseMenu->PressedReturnBackToBuildMode();
            }
            break;
        case GameButton::SendToMobile:
            if (TavrikProduct::IsStudio()) {
                SendToMobileService::Instance().OnSendToMobileButtonClicked();
            }
            break;
        case GameButton::OpenPublishMenu:
            if (GuiPhase::SubState == GuiSubstate::EditorActive || GuiPhase::SubState == GuiSubstate::EditorPlay) {
                ClickPublish();
            }
            break;
        default:
            break;
    }
}

void CreatorInput::ClickPublish() {
    if (gameCoverCreatorPanelButton) {
        gameCoverCreatorPanelButton->OnClick();
    }
}

// A true result means that the press is used up, not that something was closed: the first two
// checks swallow it and leave their screens open. Past them, panels, inventory and chat line are
// all closed in one go, so a single Escape can clear several at once.
bool CreatorInput::CloseVisibleUIPanel() {
    // The success panel stays until one of its buttons is chosen.
    if (UiManager::IsPanelOpen<SuccessfulPublicationPanel>()) {
        return true;
    }
    if (CharacterSelectLobbyMenu::Current && CharacterSelectLobbyMenu::Current->sceneObject->IsActiveInHierarchy()) {
        return true;
    }
    bool closed = false;
    // Alerts count here, unlike in IsBusy. With just a toast open the other hotkeys still work,
    // but Escape closes the toast and goes no further.
    if (UiManager::HasOpenPanels()) {
        UiManager::CloseAll();
        closed = true;
    }
    if (IsInventoryShown()) {
        Gui::GuiIngame->HideInventoryButton();
        closed = true;
    }
    if (ChatWriteButton* line = WrittenChatLine()) {
        line->ToggleChatButton(false);
        closed = true;
    }
    if (!closed) {
        return false;
    }
    // Reached only after something was closed; the early returns above leave the cursor as it is.
    MouseCursorHandler::Lock();
    return true;
}

}  // namespace tavrik
