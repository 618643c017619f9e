/*
 * Holds the buttons of the game page's main cell: folding the description, sharing the link,
 * copying the game to the drafts, and the tabs. GameScreenMainCellView fills them with a game's
 * data and resets them between games. The tab group reports a choice to the game page, which then
 * changes its list. Copying runs as a task that blocks its own button until the result is in.
 */
#include "ui/menu/game_page/game_screen_buttons.h"

#include "catalogue/localization/main_localization_service.h"
#include "core/diagnostics/logging.h"
#include "core/messages/messages.h"
#include "engagement/analytics/tavrik_analytics.h"
#include "engine/io/enum_names.h"
#include "engine/platform/desktop.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text_label.h"
#include "savegames/cloud/game_copy_util.h"
#include "ui/framework/selection/selectable_button.h"
#include "ui/framework/ui_manager.h"
#include "ui/menu/build_screen/build_panel.h"
#include "ui/menu/build_screen/drafts_menu_panel.h"
#include "ui/menu/game_page/game_screen.h"
#include "ui/menu/shell/main_menu_ui.h"

namespace tavrik {

namespace {

// Serves both a game that does not allow copies and a copy that went wrong. The user sees no
// difference, but the second case is also logged with its status.
void AlertThatCopyFailed() {
    UiManager::ShowShortAlert(Localize("It is not possible to copy this game"), AlertNotificationTypeEnum::Error);
}

}  // namespace

TAVRIK_REGISTER(MoreInfoButton);
TAVRIK_REGISTER(ShareLinkButton);
TAVRIK_REGISTER(GameBranchingButton);
TAVRIK_REGISTER(GameScreenNavigationButtonGroup);

void MoreInfoButton::Describe(Fields<MoreInfoButton>& fields) {
    fields.Required("description", &MoreInfoButton::description);
    fields.Required("openIcon", &MoreInfoButton::openIcon);
    fields.Required("closeIcon", &MoreInfoButton::closeIcon);
    fields.Method("SetState", &MoreInfoButton::SetState);
}

// The one place that writes state, so the flag, the text and the two icons can't drift apart.
void MoreInfoButton::ShowDescription(bool shown) {
    state = shown;
    description->SetActive(shown);
    closeIcon->SetActive(shown);
    openIcon->SetActive(!shown);
}

void ShareLinkButton::Describe(Fields<ShareLinkButton>& fields) {
    fields.Method("ShareLink", &ShareLinkButton::ShareLink);
}

// GameScreenMainCellView sets shareUrl and shareSlug beforehand. The event and the message go out
// whatever the user then does in the share sheet, because its outcome is not read.
void ShareLinkButton::ShareLink() {
    ShareSheet::Share(shareUrl);
    TavrikAnalytics::LogStringEvent(TavrikAnalyticsEvents::Share, "item_id", shareSlug);
    MessageBroker::Instance().Publish(GameSharedEvent{});
}

void GameBranchingButton::Describe(Fields<GameBranchingButton>& fields) {
    fields.Requires<Button>();
    fields.Required("copyImage", &GameBranchingButton::copyImage);
    fields.Required("copyText", &GameBranchingButton::copyText);
    fields.Required("loadingIndicator", &GameBranchingButton::loadingIndicator);
    fields.Add("disabledColor", &GameBranchingButton::disabledColor);
    fields.Method("BranchGame", &GameBranchingButton::BranchGame);
}

void GameBranchingButton::InitButton(const GameData& game) {
    gameSlug = game.slug;
    allowsCopies = game.isBranching;
    // A game that can't be copied gets the disabled colour, but its button still takes presses.
    // BranchGame then answers with an alert instead of silence.
    copyImage->color = copyText->color = allowsCopies ? Color::White : disabledColor;
}

void GameBranchingButton::BranchGame() {
    if (allowsCopies) {
        Copy();
    } else {
        AlertThatCopyFailed();
    }
}

Task<> GameBranchingButton::Copy() {
    // Keeps the button from starting a second copy while this one is awaited.
    ShowBusy(true);
    const GameCopyUtil::Result result = co_await KeepRunning(GameCopyUtil::CopyGameBySlug(gameSlug));
    // Before the result is looked at, so that the button comes back after a failure too.
    ShowBusy(false);
    if (result.CopyStatus != GameCopyUtil::CopyStatus::Success) {
        AlertThatCopyFailed();
        Logging::LogError("[GameBranchingButton] Copying game failed: " + EnumName(result.CopyStatus));
        co_return;
    }
    if (BuildPanel::DraftsScreen && !BuildPanel::DraftsScreen->IsEmpty) {
        BuildPanel::DraftsScreen->ReloadDrafts();
    }
    UiManager::ShowShortAlert(Localize("Game saved to your drafts!"), AlertNotificationTypeEnum::Success);
}

// The indicator takes the place of the icon, and the label stays.
void GameBranchingButton::ShowBusy(bool busy) {
    GetComponent<Button>()->SetInteractable(!busy);
    loadingIndicator->SetActive(busy);
    copyImage->sceneObject->SetActive(!busy);
}

void GameScreenNavigationButtonGroup::Describe(Fields<GameScreenNavigationButtonGroup>& fields) {
    fields.Base<SelectionButtonGroup>();
}

void GameScreenNavigationButtonGroup::SelectButton(SelectableButton* button) {
    // Pressing the marked tab again must not switch the page's list.
    if (button && !button->IsSelected) {
        SelectionButtonGroup::SelectButton(button);
        // The tab is told by its place in the layout: the first stands for more games, any other
        // for the comments. Reordering the tabs there would swap the lists.
        MainMenuUI::GameScreen()->SwitchView(button->SiblingIndex() == 0 ? GameScreenView::YouMayLikeGames
                                                                         : GameScreenView::Comments);
    }
}

void GameScreenNavigationButtonGroup::ResetView() {
    // OnWake can bring us here before the group was set up. Buttons must hold at least one entry,
    // as front() is undefined on an empty list.
    Init();
    // Naming the base class skips the override above, and with it SwitchView. The page resets this
    // group while it clears its cells, and a view switch in the middle of that would reload the
    // list.
    SelectionButtonGroup::SelectButton(Buttons.front().Get());
}

}  // namespace tavrik
