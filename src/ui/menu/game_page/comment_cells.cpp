/*
 * Runs the two cells of a game's comments: the form that posts one and the row that shows one.
 * Posting trims the input, empties the form and swaps it for the loading object while the mutation
 * runs; the answer then either hands the text to the game page and publishes an event, or puts the
 * text back and shows an alert. A row fills itself from its record and turns the record's
 * timestamp into a rough age.
 */
#include "ui/menu/game_page/comment_cells.h"

#include <algorithm>

#include "backend/graphql/queries.h"
#include "catalogue/localization/main_localization_service.h"
#include "core/config/edition.h"
#include "core/messages/messages.h"
#include "engine/io/format.h"
#include "engine/io/text.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/text/text_label.h"
#include "ui/framework/ui_manager.h"
#include "ui/menu/game_page/game_screen.h"
#include "ui/menu/shell/main_menu_ui.h"
#include "ui/menu/users/user_cell_view.h"

namespace tavrik {

namespace {

struct TimeUnit {
    const char* name;
    double seconds;
};

// Ordered from longest to shortest, because getTime takes the first unit that fits. Months count
// as 30 days and years as 365, so 364 days reads as "12 months ago".
constexpr TimeUnit TimeUnits[] = {{"year", 365 * SecondsPerDay}, {"month", 30 * SecondsPerDay}, {"day", SecondsPerDay},
                                  {"hour", SecondsPerHour},      {"minute", SecondsPerMinute},  {"second", 1}};

}  // namespace

TAVRIK_REGISTER(CreateCommentCellView);
TAVRIK_REGISTER(UserCommentCellView);

void CreateCommentCellView::Describe(Fields<CreateCommentCellView>& fields) {
    fields.Base<CellView>();
    fields.Required("content", &CreateCommentCellView::content);
    fields.Required("loading", &CreateCommentCellView::loading);
    fields.Required("commentInputField", &CreateCommentCellView::commentInputField);
    fields.Required("userCellView", &CreateCommentCellView::userCellView);
    fields.Required("noComments", &CreateCommentCellView::noComments);
    fields.Method("PostComment", &CreateCommentCellView::PostComment);
}

void CreateCommentCellView::SetData(int newDataIndex, std::any newData) {
    // Passes on a copy first; the base call below moves the record away.
    userCellView->SetData(0, newData);
    CellView::SetData(newDataIndex, std::move(newData));
}

void CreateCommentCellView::PostComment() {
    // Input of nothing but whitespace sends nothing and leaves the form as it is.
    if (const std::string text = Trim(commentInputField->Text()); !text.empty()) {
        Send(GameId, text);
    }
}

// Takes both strings by value, since GameId and the input field can change while the coroutine
// waits for the answer.
Task<> CreateCommentCellView::Send(std::string gameId, std::string text) {
    Clear();
    ShowLoading(true);
    const GraphAnswer answer =
        co_await Queries::Instance()->PostMutation("createGameComment", {{"comment", text}, {"gameId", gameId}});
    ShowLoading(false);
    const auto page = MainMenuUI::GameScreen();
    // The page may show another game, or none, by the time the answer arrives, so it is compared
    // with the id that was sent.
    const bool isStillShown = page->MyGameData && page->MyGameData->id == gameId;
    if (answer.Has("data.createGameComment")) {
        if (isStillShown) {
            page->SimulatePostedCommend(text);
        }
        // Published even when the page has moved on, since the comment was posted all the same.
        MessageBroker::Instance().Publish(CommentedOnGameEvent{});
    } else {
        // Clear emptied the field before sending, so a failed text is restored, but not into the
        // form of a different game.
        if (isStillShown) {
            commentInputField->SetText(text);
        }
        UiManager::ShowShortAlert(Localize("game_details.comment.failed"), AlertNotificationTypeEnum::Error);
    }
}

void CreateCommentCellView::ShowLoading(bool isSending) {
    loading->SetActive(isSending);
    content->SetActive(!isSending);
}

void CreateCommentCellView::Clear() {
    commentInputField->SetText("");
    commentInputField->Deactivate();
}

void CreateCommentCellView::ShowNoComments(bool isEmpty) {
    noComments->SetActive(isEmpty);
}

void UserCommentCellView::Describe(Fields<UserCommentCellView>& fields) {
    fields.Base<CellView>();
    fields.Required("userCellView", &UserCommentCellView::userCellView);
    fields.Required("comment", &UserCommentCellView::comment);
    fields.Required("userName", &UserCommentCellView::userName);
    fields.Required("commentedAt", &UserCommentCellView::commentedAt);
}

void UserCommentCellView::SetData(int newDataIndex, std::any newData) {
    // The base takes the record first, as DataAs reads it back from the cell.
    CellView::SetData(newDataIndex, std::move(newData));
    const GameCommentData* record = DataAs<GameCommentData>();
    if (!record) {
        return;
    }
    // A comment without a user gets a default UserData, so the picture and name below still have
    // something to work with.
    const UserData author = record->user.value_or(UserData());
    if (TavrikProduct::IsStudio()) {
        userCellView->SetData(0, author);
    } else {
        userCellView->setProfilePicture(&author);
    }
    userName->SetPlainText(NameOrAnonymous(author));
    commentedAt->SetPlainText(getTime(record->createdAt));
    comment->SetPlainText(record->comment);
}

std::string UserCommentCellView::getTime(const std::string& timestamp, DateTime now) {
    const auto milliseconds = ParseInt64(timestamp);
    if (!milliseconds) {
        return "just now";
    }
    // The floor of one second covers clocks that run behind the timestamp, and guarantees that the
    // search below finds at least "second", so its result can be dereferenced.
    const double span = std::max(now - DateTime::FromUnixMilliseconds(*milliseconds), 1.0);
    const TimeUnit& unit = *std::ranges::find_if(TimeUnits, [span](const TimeUnit& u) { return span >= u.seconds; });
    // Rounds to the nearest count rather than down: 100 minutes is 6000 s, which picks "hour",
    // gives 1.67 and reads "2 hours ago".
    const int count = RoundToInt(span / unit.seconds);
    return Format("{0} {1}{2} ago", count, unit.name, count == 1 ? "" : "s");
}

}  // namespace tavrik
