/*
 * Decides from two counters in the preferences when to ask whether the user likes the app. Callers
 * raise the counters and then call CheckGameReviewStatus, which shows the popup if a count stands
 * exactly at its mark; a yes records the review and opens the page. A single instance lives on
 * across scenes.
 */
#include "ui/menu/shell/in_app_review_handler.h"

#include "core/diagnostics/logging.h"
#include "engine/io/preferences.h"
#include "engine/platform/desktop.h"
#include "engine/templates/fields.h"
#include "ui/framework/notifications/popup_confirm.h"
#include "ui/menu/shell/main_menu_ui.h"

namespace tavrik {

namespace {

constexpr const char* GamesCreatedKey = "NumberOfGamesCreated";
constexpr const char* GamesPlayedKey = "NumberOfGamesPlayed";
constexpr const char* GameReviewedKey = "IsGameReviewed";
constexpr int GamesCreatedToAsk = 1;
constexpr int GamesPlayedToAsk = 3;

}  // namespace

TAVRIK_REGISTER(InAppReviewHandler);

void InAppReviewHandler::Describe(Fields<InAppReviewHandler>& fields) {
    fields.Add("reviewPageURL", &InAppReviewHandler::reviewPageURL);
}

void InAppReviewHandler::OnWake() {
    // A second handler removes its whole scene object and leaves the first in charge.
    if (Instance) {
        Destroy(sceneObject);
        return;
    }
    Instance = this;
    sceneObject->KeepAcrossScenes();
    // A count that has reached its mark by start-up belongs to an earlier run, so its question is
    // not asked again. Both are read before isGameReviewed is set, after which the getters return
    // 0.
    gamesCreationReviewChecked = NumberOfGamesCreated() >= GamesCreatedToAsk;
    gamesPlayedReviewChecked = NumberOfGamesPlayed() >= GamesPlayedToAsk;
    // With both questions behind the user this is true without a review, and the counts freeze.
    isGameReviewed = IsGameReviewed() || (gamesCreationReviewChecked && gamesPlayedReviewChecked);
}

void InAppReviewHandler::OnDisable() {
    Preferences::Save();
}

int InAppReviewHandler::NumberOfGamesCreated() const {
    return isGameReviewed ? 0 : Preferences::GetInt(GamesCreatedKey);
}

void InAppReviewHandler::SetNumberOfGamesCreated(int count) {
    if (!isGameReviewed) {
        Preferences::SetInt(GamesCreatedKey, count);
    }
}

int InAppReviewHandler::NumberOfGamesPlayed() const {
    return isGameReviewed ? 0 : Preferences::GetInt(GamesPlayedKey);
}

void InAppReviewHandler::SetNumberOfGamesPlayed(int count) {
    if (!isGameReviewed) {
        Preferences::SetInt(GamesPlayedKey, count);
    }
}

bool InAppReviewHandler::IsGameReviewed() {
    return Preferences::GetInt(GameReviewedKey) == 1;
}

bool InAppReviewHandler::IsCreationQuestionDue() const {
    return NumberOfGamesCreated() == GamesCreatedToAsk && !gamesCreationReviewChecked;
}

bool InAppReviewHandler::IsPlayQuestionDue() const {
    // Tests for equality: the check has to run after the third game and before a fourth is
    // counted.
    return NumberOfGamesPlayed() == GamesPlayedToAsk && !gamesPlayedReviewChecked;
}

void InAppReviewHandler::CheckGameReviewStatus() {
    if (!IsGameReviewPopupReady()) {
        return;
    }
    (IsCreationQuestionDue() ? gamesCreationReviewChecked : gamesPlayedReviewChecked) = true;
    // The flag is already raised, so a No does not bring the same question back. If both are due,
    // creation is marked first and the other waits for the next check.
    MainMenuUI::PopupConfirm()->ShowPopupConfirm("", "Do you like Tavrik?", "Yes", "No",
                                                 {this, &InAppReviewHandler::Review});
}

void InAppReviewHandler::Review() {
    // Recorded before the page is opened, so a failure to open it does not lead to another
    // question.
    isGameReviewed = true;
    Preferences::SetInt(GameReviewedKey, 1);
    if (reviewPageURL.empty()) {
        Logging::LogError("Review requestFlowOperation failed: NoStore");
    } else if (!OpenLink(reviewPageURL)) {
        Logging::LogError("Review launchFlowOperation failed: NoBrowser");
    }
}

}  // namespace tavrik
