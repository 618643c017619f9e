/*
 * Gives the core access to the back target, the mouse cursor, the cover creator and the loading
 * overlay. Each call is passed on at once to the menu, the cursor handler or UiManager, and
 * nothing is kept here.
 */
#include <memory>

#include "controls/input/mouse_cursor_handler.h"
#include "core/facades/tavrik_screens.h"
#include "engine/scene/scene_object.h"
#include "ui/framework/ui_manager.h"
#include "ui/menu/shell/main_menu_ui.h"
#include "ui/menu/shell/menu_widgets.h"
#include "ui/publishing/cover/game_cover_creator_manager.h"

namespace tavrik {
namespace {

class TavrikAppScreens : public TavrikScreens::IImplementation {
public:
    // The pointer is a plain view of the menu's Ref: the caller does not own the panel.
    UIPanel* BackTarget() override { return MainMenuUI::BackTarget().Get(); }
    void LockCursor() override { MouseCursorHandler::Lock(); }
    void UnlockCursor() override { MouseCursorHandler::Unlock(); }
    Ref<GameCoverCreatorManager> GameCoverCreatorOf(SceneObject& scene) override {
        return scene.GetComponent<GameCoverCreatorManager>();
    }
    void ShowLoadingOverlay(const std::string& textKey) override {
        // Opened on the loading screen's layer, with the key of the text rather than the text
        // itself.
        UiManager::OpenPanel<ModalLoadingOverlay>(LoadingOverlayUiData{.LoadingTextKey = textKey},
                                                  UiLayer::LoadingScreen);
    }
    void HideLoadingOverlay() override {
        // Hiding an overlay that is not open does nothing, so a caller may hide without tracking
        // whether it was shown.
        if (UiManager::IsPanelOpen<ModalLoadingOverlay>()) {
            UiManager::ClosePanel<ModalLoadingOverlay>();
        }
    }
};

// The framework's panels work in every program that links the app, its tests too.
[[maybe_unused]] const bool screensInstalled = [] {
    TavrikScreens::Initialize(std::make_unique<TavrikAppScreens>());
    return true;
}();

}  // namespace
}  // namespace tavrik
