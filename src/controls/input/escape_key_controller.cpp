/*
 * Routes one press of Escape to a single layer of the interface, chosen by the GUI's state and by
 * what is open. The checks run from the topmost layer down and the first match takes the key, so
 * their order is the priority.
 */
#include "controls/input/escape_key_controller.h"

#include "controls/input/mouse_cursor_handler.h"
#include "core/facades/tavrik_dialogs.h"
#include "core/facades/tavrik_hud.h"
#include "core/facades/tavrik_selection.h"
#include "ui/framework/loading/loading_screen.h"
#include "ui/framework/ui_manager.h"

namespace tavrik {

namespace {

void OnEscapeKeyPressedEditor() {
    if (TavrikDialogs::IsModalShown()) {
        TavrikDialogs::AnswerModalWithEscape();
    } else if (const Ref<UIPanel> panel = UiManager::GetActivePanelWithEscapeKeyEnabled()) {
        panel->ConsumeEscapeKey();
    } else if (GuiPhase::IsPauseMenuOpen) {
        TavrikHud::PauseMenuConsumeEscapeKey();
    } else {
        // Both go: the selection and the open tab of Studio's top bar.
        const bool deselected = TavrikSelection::DeselectAsset();
        // Kept in a separate variable rather than joined by || with the deselection, which would
        // leave the tab open whenever something was deselected.
        const bool closedTab = EscapeKeyController::CloseStudioTab && EscapeKeyController::CloseStudioTab();
        if (!deselected && !closedTab) {
            TavrikHud::PauseMenuConsumeEscapeKey();
        }
    }
}

}  // namespace

void EscapeKeyController::OnEscapeKeyPressed() {
    // The key is swallowed while loading, and is not kept for later.
    if (LoadingScreen::IsVisible()) {
        return;
    }
    if (GuiPhase::State == GuiState::Editor) {
        OnEscapeKeyPressedEditor();
    } else if (GuiPhase::SubState == GuiSubstate::PlayPlay) {
        TavrikHud::PauseMenuPressedPausePlay();
    } else if (GuiPhase::SubState == GuiSubstate::EditorPlay && MouseCursorHandler::IsLocked()) {
        // In a test play the first press only frees the cursor; the next finds it unlocked and
        // returns to build mode.
        MouseCursorHandler::Unlock();
    } else if (GuiPhase::SubState == GuiSubstate::EditorPlay) {
        TavrikHud::PauseMenuPressedReturnBackToBuildMode();
    }
}

}  // namespace tavrik
