/*
 * Draws the list of blocked users and the button that switches one user between blocked and
 * unblocked. LoadData stores the users and hands the controller to the recycling list, which then
 * asks GetCellView for rows, and a row passes its user on to its button handler. A click changes
 * BlockUserService first, then the button, then tells the subscribers, which for a row means
 * reloading the list in place. The service alone knows who is blocked, so the button asks it anew
 * at every update.
 */
#include "ui/account/moderation/blocked_user_views.h"

#include "catalogue/localization/main_localization_service.h"
#include "core/diagnostics/logging.h"
#include "engine/templates/fields.h"
#include "engine/ui/text/text_label.h"
#include "ui/account/moderation/block_user_service.h"
#include "ui/framework/styling/flexible_ui.h"
#include "ui/menu/play/play_screen.h"
#include "ui/menu/shell/main_menu_ui.h"

namespace tavrik {

TAVRIK_REGISTER(BlockUserButtonHandler);
TAVRIK_REGISTER(BlockedUserCellView);
TAVRIK_REGISTER(BlockedUserScrollerController);

void BlockUserButtonHandler::Describe(Fields<BlockUserButtonHandler>& fields) {
    fields.Required("blockUserButtonText", &BlockUserButtonHandler::blockUserButtonText);
    fields.Required("flexibleUIButton", &BlockUserButtonHandler::flexibleUIButton);
    fields.Method("OnBlockUserButtonClick", &BlockUserButtonHandler::OnBlockUserButtonClick);
}

void BlockUserButtonHandler::Init(std::optional<UserData> newUser) {
    user = std::move(newUser);
    UpdateButtonState();
}

// Without a user the check stops before it reaches the service and the answer is no, so the button
// then offers to block.
bool BlockUserButtonHandler::IsUserBlocked() const {
    return user && BlockUserService::Instance()->IsUserBlocked(user->id);
}

void BlockUserButtonHandler::UpdateButtonState() {
    const bool isBlocked = IsUserBlocked();
    blockUserButtonText->SetText(Localize(isBlocked ? UnblockUserLocaKey : BlockUserLocaKey));
    flexibleUIButton->SetButtonType(isBlocked ? ButtonType::Primary : ButtonType::Alert);
}

void BlockUserButtonHandler::OnBlockUserButtonClick() {
    if (!user) {
        Logging::LogCrashReportException("No user found, cannot proceed to block/unblock.");
        return;
    }
    // A listener may give this button to another user.
    const std::string userId = user->id;
    if (IsUserBlocked()) {
        BlockUserService::Instance()->UnblockUser(userId);
    } else {
        BlockUserService::Instance()->BlockUser(userId);
    }
    // The service has changed by now, so this reads the new state; placed before the change, it
    // would leave the old label and colour.
    UpdateButtonState();
    OnBlockUserButtonClicked();
    // The play screen may be absent, and one that exists is only flagged here, not reloaded.
    if (const auto feed = MainMenuUI::PlayScreen()) {
        feed->ReloadDataOnNextShow = true;
    }
}

void BlockedUserCellView::Describe(Fields<BlockedUserCellView>& fields) {
    fields.Required("userName", &BlockedUserCellView::userName);
    fields.Required("blockUserButtonHandler", &BlockedUserCellView::blockUserButtonHandler);
}

void BlockedUserCellView::SetData(const UserData& user, const Handler<>& onButtonClicked) {
    userName->SetPlainText(user.username.empty() ? Localize("Anonymous") : user.username);
    blockUserButtonHandler->Init(user);
    // Cells are reused, so the handler of an earlier use must go first; otherwise handlers could
    // pile up and one click would reload the list several times.
    blockUserButtonHandler->OnBlockUserButtonClicked.Clear();
    blockUserButtonHandler->OnBlockUserButtonClicked.Add(onButtonClicked);
}

void BlockedUserScrollerController::Describe(Fields<BlockedUserScrollerController>& fields) {
    fields.Required("scroller", &BlockedUserScrollerController::scroller);
    fields.Required("blockedUserCellView", &BlockedUserScrollerController::blockedUserCellView);
    fields.Required("NoUserBlockedInfo", &BlockedUserScrollerController::NoUserBlockedInfo);
}

void BlockedUserScrollerController::LoadData(std::vector<UserData> users) {
    dataList = std::move(users);
    NoUserBlockedInfo->SetActive(dataList.empty());
    // dataList must be filled before this, since the list asks this object for its count and its
    // rows.
    scroller->SetDataSource(this);
    scroller->ReloadKeepingPosition();
}

Ref<ListCell> BlockedUserScrollerController::GetCellView(RecyclingList& list, int dataIndex, int) {
    const Ref<BlockedUserCellView> cell = list.TakeCell(blockedUserCellView);
    // The click reloads the rows but leaves dataList alone, so a user who was just unblocked keeps
    // the row, now with a button to block again, until LoadData brings a new list.
    cell->SetData(dataList[dataIndex], {&list, &RecyclingList::ReloadKeepingPosition});
    return cell;
}

}  // namespace tavrik
