/*
 * Fills the two cells at the top of the game page, the header with cover and play button and the
 * main cell with creator, description and actions. The list asks for these cells again at each
 * reload, so both remember the id of the game that they show and start their loads just for a new
 * one. ResetCell forgets that id, after which even the same game is filled in afresh. The page
 * keeps its loading panel up until both cells report that they are ready, or its patience ends.
 */
#include "ui/menu/game_page/game_screen_cells.h"

#include "backend/accounts/authenticator.h"
#include "backend/pictures/remote_texture_loader.h"
#include "catalogue/localization/main_localization_service.h"
#include "core/config/edition.h"
#include "core/config/web_constants.h"
#include "core/diagnostics/logging.h"
#include "core/helpers/string_utils.h"
#include "core/messages/messages.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/rich_text.h"
#include "engine/ui/text/text_label.h"
#include "ui/game/dialogs/modal.h"
#include "ui/menu/game_page/game_history_panel.h"
#include "ui/menu/game_page/game_screen.h"
#include "ui/menu/game_page/game_screen_buttons.h"
#include "ui/menu/game_page/like_buttons.h"
#include "ui/menu/shell/first_time_user_experience.h"
#include "ui/menu/shell/main_menu_ui.h"
#include "ui/menu/users/user_cell_view.h"

namespace tavrik {

TAVRIK_REGISTER(GameScreenHeaderCellView);
TAVRIK_REGISTER(GameScreenMainCellView);

void GameScreenHeaderCellView::Describe(Fields<GameScreenHeaderCellView>& fields) {
    fields.Base<CellView>();
    fields.Required("gameCoverPicture", &GameScreenHeaderCellView::gameCoverPicture);
    fields.Required("coverPlaceholder", &GameScreenHeaderCellView::coverPlaceholder);
    fields.Required("gameTitle", &GameScreenHeaderCellView::gameTitle);
    // A layout may leave out the fields given to Add, and SetGameData tests each of them. Those
    // given to Required are used untested.
    fields.Add("likes", &GameScreenHeaderCellView::likes);
    fields.Add("plays", &GameScreenHeaderCellView::plays);
    fields.Add("playsWord", &GameScreenHeaderCellView::playsWord);
    fields.Add("multiplayerMark", &GameScreenHeaderCellView::multiplayerMark);
    fields.Method("PlayGame", &GameScreenHeaderCellView::PlayGame);
    fields.Method("SetHostType", &GameScreenHeaderCellView::SetHostType);
}

// Texts and counts are written at every call, so a changed record of the same game shows at once.
// The cover is loaded when the id changes.
void GameScreenHeaderCellView::SetGameData(const GameData& game) {
    gameTitle->SetPlainText(game.title);
    if (likes) {
        likes->SetText(StringUtils::BoldNumberFormat(game.numberOfLikes));
    }
    if (plays) {
        plays->SetText(StringUtils::BoldNumberFormat(game.numberOfPlays));
    }
    if (playsWord) {
        // The singular is for exactly one play: 0 and 2 both take the plural.
        playsWord->SetText(Localize(game.numberOfPlays == 1 ? "game_details.play" : "game_details.plays"));
    }
    if (multiplayerMark) {
        multiplayerMark->SetActive(game.isMultiplayer);
    }
    // exchange hands back the old id. After a reset that is empty, so the cover loads; at the next
    // reload both ids match and the load in progress is left to finish.
    if (std::exchange(gameId, game.id) != game.id) {
        // An earlier game's cover that arrived late would otherwise replace the new one.
        coverLoad.Stop();
        coverLoad = LoadCover(game.coverPicture);
    }
}

// The name is taken by value because the coroutine goes on after its caller's record may be gone.
// Without a cover the placeholder stays, but the task still ends, and that is enough for IsReady.
Task<> GameScreenHeaderCellView::LoadCover(std::string name) {
    const auto cover = co_await RemoteTextureUtil::LoadGameCoverPicture(name, ImageSizes::Medium);
    if (cover) {
        gameCoverPicture->sprite = cover;
        coverPlaceholder->SetActive(false);
    }
}

void GameScreenHeaderCellView::ResetCell() {
    coverLoad.Stop();
    // Makes IsReady false whatever state the stopped load is in, and lets the next SetGameData
    // load the cover again.
    gameId.clear();
    gameCoverPicture->sprite = {};
    coverPlaceholder->SetActive(true);
}

void GameScreenHeaderCellView::PlayGame() {
    const auto page = MainMenuUI::GameScreen();
    // Between games the page has no record, and a press does nothing.
    if (page->MyGameData) {
        Logging::LogCrashReport("GameScreen>PLayClick,gameId=" + gameId + ",gameTitle=" + page->MyGameData->title);
        FirstTimeUserExperiencePanel::StoreSelectedStyle();
        // Joins a random server unless SetHostType has chosen otherwise.
        page->Play({.Type = hostType});
    }
}

void GameScreenMainCellView::Describe(Fields<GameScreenMainCellView>& fields) {
    using Cell = GameScreenMainCellView;
    fields.Base<CellView>();
    fields.Required("username", &Cell::username);
    fields.Required("userCellView", &Cell::userCellView);
    fields.Required("gameDescription", &Cell::gameDescription);
    fields.Required("reportGameButton", &Cell::reportGameButton);
    fields.Required("gameBranchButton", &Cell::gameBranchButton);
    fields.Required("gameLikeButton", &Cell::gameLikeButton);
    fields.Required("gameSuperLikeButton", &Cell::gameSuperLikeButton);
    fields.Required("moreInfoButton", &Cell::moreInfoButton);
    fields.Required("subMenuNavigation", &Cell::subMenuNavigation);
    fields.Required("shareButton", &Cell::shareButton);
    fields.Required("showGameBranchHistoryButton", &Cell::showGameBranchHistoryButton);
    fields.Required("serverBrowserButton", &Cell::serverBrowserButton);
    fields.Required("originalCreator", &Cell::originalCreator);
    fields.Required("orgCreatorUsrName", &Cell::orgCreatorUsrName);
    fields.Method("OpenServerList", &Cell::OpenServerList);
    fields.Method("ShowBranchHistory", &Cell::ShowBranchHistory);
    fields.Method("OnClickReportGameButton", &Cell::OnClickReportGameButton);
}

void GameScreenMainCellView::OnWake() {
    // The message goes out for any game, so the handler compares ids.
    MessageBroker::Instance().Subscribe<SuperLikesOnGameChanged>({this, &GameScreenMainCellView::OnSuperLikesChanged});
}

void GameScreenMainCellView::SetGameData(const GameData& game) {
    // Filling the cell again would set up the like buttons anew at every reload of the list. A
    // changed record of the same game therefore shows here only after ResetCell.
    if (std::exchange(gameId, game.id) == game.id) {
        return;
    }
    gameTitle = game.title;
    gameSlug = game.slug;
    username->SetPlainText(NameOrAnonymous(game.user));
    // A game without a user gets an empty record, so that nothing of the previous creator is left
    // in a reused cell.
    userCellView->SetData(0, game.user.value_or(UserData()));
    originalCreator->SetActive(game.hasBranchHistory);
    orgCreatorUsrName->SetPlainText(NameOrAnonymous(game.originalCreator));
    gameDescription->SetPlainText(game.description);
    // Also offered when the game has no user, since it can't then be the current user's own.
    reportGameButton->SetActive(!game.user || game.user->id != Authenticator::CurrentUser.id);

    gameLikeButton->InitlikeButton(game);
    gameSuperLikeButton->Initialize(game);
    gameSuperLikeButton->sceneObject->SetActive(!TavrikProduct::IsStudio());
    gameBranchButton->InitButton(game);
    // The slug is appended as it is, so the base address has to end with its own separator.
    shareButton->shareUrl = WebConstants::VoplaGamesURL() + game.slug;
    shareButton->shareSlug = game.slug;
    // Without a history this button stays visible but can't be pressed, while the server button
    // below disappears for a single-player game.
    showGameBranchHistoryButton->SetInteractable(game.hasBranchHistory);
    serverBrowserButton->SetActive(game.isMultiplayer);
}

void GameScreenMainCellView::OnSuperLikesChanged(const SuperLikesOnGameChanged& message) {
    if (message.GameId == gameId) {
        // Written straight into the button's record, because SetGameData would return early for
        // the game already shown.
        gameSuperLikeButton->gameData.superLikes = message.SuperLikesTotal;
        gameSuperLikeButton->gameData.superLikesThisCycle = message.SuperLikesThisCycle;
        gameSuperLikeButton->UpdateSuperLikesDisplay();
    }
}

void GameScreenMainCellView::ResetCell() {
    gameId.clear();
    moreInfoButton->ResetView();
    // Marks the first tab, which matches the view that ClearCellViews goes back to.
    subMenuNavigation->ResetView();
    gameLikeButton->ResetView();
}

bool GameScreenMainCellView::IsReady() const {
    // The like button is the one part of this cell that the page waits for.
    return gameLikeButton->isReady;
}

// The rooms have no tab of their own, so this asks the page for their view directly.
void GameScreenMainCellView::OpenServerList() {
    // The way back leads to the first tab.
    subMenuNavigation->ResetView();
    MainMenuUI::GameScreen()->SwitchView(GameScreenView::Servers);
}

void GameScreenMainCellView::ShowBranchHistory() {
    // Reached through a button that works just for games with a history. The page closes this
    // panel again when it hides.
    MainMenuUI::GameHistoryPanel()->Show();
}

void GameScreenMainCellView::OnClickReportGameButton() {
    // The title is the creator's own text and the dialog shows rich text, so it is escaped there,
    // or markup in a title would take effect. The e-mail takes it unescaped.
    Modal::ShowModal({.title = Localize("game_details.report_game.popup.title"),
                      .message = Localize("game_details.report_game.popup.content", {{"0", EscapeRichText(gameTitle)}}),
                      .primaryLabel = Localize("game_details.report_game.button"),
                      .action = Modal::ButtonAction::CustomAction,
                      .customAction = {this, &GameScreenMainCellView::ReportGame},
                      .secondaryLabel = Localize("Cancel")});
}

// Runs once the user confirms the dialog. ResetCell leaves the title and slug in place, so they
// stay those of the reported game until another one is set.
void GameScreenMainCellView::ReportGame() {
    SendEmailUtils::SendEmail(
        WebConstants::TavrikSupportEmail(),
        Localize("game_details.report_game.email_template.subject", {{"GAME_TITLE", gameTitle}}),
        Localize("game_details.report_game.email_template.body", {{"GAME_TITLE", gameTitle}, {"GAME_SLUG", gameSlug}}));
}

}  // namespace tavrik
