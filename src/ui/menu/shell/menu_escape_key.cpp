/*
 * Runs onEscape for the last enabled entry of a stack that all instances share, unless typing, a
 * loading screen, a modal or another object's panel has the key.
 */
#include "ui/menu/shell/menu_escape_key.h"

#include "engine/input/input.h"
#include "engine/templates/fields.h"
#include "ui/framework/loading/loading_screen.h"
#include "ui/framework/ui_manager.h"
#include "ui/game/dialogs/modal.h"

namespace tavrik {

TAVRIK_REGISTER(MenuEscapeKey);

void MenuEscapeKey::Describe(Fields<MenuEscapeKey>& fields) {
    fields.Add("onEscape", &MenuEscapeKey::onEscape);
}

void MenuEscapeKey::OnDisable() {
    std::erase_if(stack, [this](const Ref<MenuEscapeKey>& entry) { return !entry || entry == this; });
    wasFree = false;
}

void MenuEscapeKey::Update() {
    const Ref<UIPanel> popup = UiManager::GetActivePanelWithEscapeKeyEnabled();
    const bool isTaken = Input::IsTyping() || LoadingScreen::IsVisible() ||
                         (Modal::IsReady() && !Modal::Instance()->IsHidden()) ||
                         (popup && popup->sceneObject != sceneObject);
    // The exchange stores this frame's answer and returns the last frame's, so both must be free.
    // An Escape press that closes a modal therefore does not also act on the page below it in that
    // frame.
    const bool mayAct = std::exchange(wasFree, !isTaken && stack.back() == this) && wasFree;
    if (mayAct && Input::WasPressed(KeyCode::Escape)) {
        onEscape();
    }
}

}  // namespace tavrik
