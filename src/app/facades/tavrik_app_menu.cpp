/*
 * Lets core code steer the menu and the publishing screens without including their headers. It
 * keeps no state of its own: the answers come from the static members of MainMenuUI and
 * ShareController at the moment of the call.
 */
#include <memory>

#include "app/app_manager.h"
#include "core/facades/tavrik_menu.h"
#include "ui/menu/play/play_screen.h"
#include "ui/menu/shell/in_app_review_handler.h"
#include "ui/menu/shell/main_menu_ui.h"
#include "ui/publishing/publish_screen.h"
#include "ui/publishing/share/share_controller.h"

namespace tavrik {
namespace {

class TavrikAppMenu : public TavrikMenu::IImplementation {
public:
    void OpenActiveScreen() override { MainMenuUI::OpenActiveScreen(); }
    bool IsActive() override { return MainMenuUI::IsActive; }
    bool CameFromProfile() override { return MainMenuUI::OriginScreen == MainMenuUI::Screens::ProfileScreen; }
    void CountGamePlayed() override {
        // While there is no review handler, the finished game is not counted.
        if (const auto review = InAppReviewHandler::Instance) {
            review->SetNumberOfGamesPlayed(review->NumberOfGamesPlayed() + 1);
        }
    }
    Task<> EnsureValidGameElementCache() override { return AppManager::EnsureValidGameElementCache(); }
    std::optional<std::string> GameToPublishOver() override {
        // Nullopt stands for having no draft; with a draft, the caller gets its UpdateGameId.
        if (!ShareController::DraftToPublish) {
            return std::nullopt;
        }
        return ShareController::DraftToPublish->UpdateGameId;
    }
    // Needs a draft in ShareController, whose UpdateGameId tells the publish screen which game to
    // show. The play screen is hidden before the publish screen appears.
    void OpenPublishScreen() override {
        ShareController::IsPublishing = false;
        MainMenuUI::PlayScreen()->Hide();
        MainMenuUI::PublishScreen()->ShowForGame(ShareController::DraftToPublish.value().UpdateGameId);
    }
};

// The scene's loader finds its way back to the menu in every program that links the app, its tests too.
[[maybe_unused]] const bool menuInstalled = [] {
    TavrikMenu::Initialize(std::make_unique<TavrikAppMenu>());
    return true;
}();

}  // namespace
}  // namespace tavrik
