/*
 * Sends likes to the backend and keeps the buttons in step with the answers. The page's like
 * button and the result screens' quick like both go through SendLike, show the new state before
 * the request and settle it once the answer is in. The page's button writes the settled state to
 * the page's record, the quick one to GameManager's current game. The super like button sends
 * nothing itself: it opens the spend panel, which calls it back after a successful spend.
 */
#include "ui/menu/game_page/like_buttons.h"

#include "backend/accounts/authenticator.h"
#include "backend/graphql/queries.h"
#include "catalogue/localization/main_localization_service.h"
#include "core/helpers/string_utils.h"
#include "core/messages/messages.h"
#include "engagement/analytics/tavrik_analytics.h"
#include "engine/io/format.h"
#include "engine/render/effects/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text/text_label.h"
#include "game/play/game_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/menu/game_page/game_screen.h"
#include "ui/menu/game_page/spend_super_likes_panel.h"
#include "ui/menu/play/play_screen.h"
#include "ui/menu/shell/main_menu_ui.h"

namespace tavrik {

namespace {

/// Gives the game's new number of likes; none after a failure, which the user has been told of.
Task<std::optional<int>> SendLike(std::string gameId, std::string gameSlug, bool likes) {
    // The mutation's name is also the key of its result: a like reads
    // data.createGameLiked.numberOfLikes, a like taken back reads
    // data.deleteGameLiked.numberOfLikes. An answer without that number counts as a failure.
    const std::string mutation = likes ? "createGameLiked" : "deleteGameLiked";
    const GraphAnswer answer = co_await Queries::Instance()->PostMutation(mutation, {{"id", gameId}});
    const auto count = answer.Find<int>("data." + mutation + ".numberOfLikes");
    if (!count) {
        UiManager::ShowShortAlert(Localize("game_details.like.failed"), AlertNotificationTypeEnum::Error);
        co_return std::nullopt;
    }
    if (likes) {
        TavrikAnalytics::LogParameterEvent(TavrikAnalyticsEvents::GameLike,
                                           {{"gameId", gameId},
                                            {"gameSlug", gameSlug},
                                            {"userId", Authenticator::CurrentUser.id},
                                            {"username", TavrikAnalytics::Username()}});
    }
    // Likes and likes taken back both get here, but a failure does not, so listeners and the play
    // screen's reload follow confirmed changes only.
    MessageBroker::Instance().Publish(GameLikeEvent{.WasDislike = !likes});
    if (const auto playScreen = MainMenuUI::PlayScreen()) {
        playScreen->ReloadDataOnNextShow = true;
    }
    co_return count;
}

}  // namespace

TAVRIK_REGISTER(GameLikeButton);
TAVRIK_REGISTER(GameSuperLikeButton);
TAVRIK_REGISTER(QuickLikeButton);

void GameLikeButton::Describe(Fields<GameLikeButton>& fields) {
    fields.Required("liked", &GameLikeButton::liked);
    fields.Required("likeCount", &GameLikeButton::likeCount);
    fields.Method("OnLikeButtonClicked", &GameLikeButton::OnLikeButtonClicked);
}

// While a game is fetched or being fetched, a further call is ignored, whatever game it brings. To
// show another game, ResetView has to run first.
void GameLikeButton::InitlikeButton(const GameData& game) {
    if (isReady || request.IsRunning()) {
        return;
    }
    gameId = game.id;
    gameSlug = game.slug;
    likeCount->SetText(StringUtils::NumberFormat(game.numberOfLikes));
    request = FetchLikeState(game.isGameLikedByUser);
}

// Shows the listed state at once, then replaces it with the backend's; an answer without the field
// leaves the listed state standing. isReady comes last, since it is what lets a click through.
Task<> GameLikeButton::FetchLikeState(bool listedAsLiked) {
    SetLikeImage(listedAsLiked);
    const GraphAnswer answer = co_await Queries::Instance()->PostQuery("getGameLikedByUser", {{"gameId", gameId}});
    Confirm(answer.Find<bool>("data.getGameLikedByUser.isGameLikedByUser").value_or(listedAsLiked));
    isReady = true;
}

void GameLikeButton::ResetView() {
    // Stopped first, so that a late answer for the former game does not set the state that is
    // cleared below.
    request.Stop();
    isReady = false;
    isLiked = false;
    SetLikeImage(false);
}

void GameLikeButton::SetLikeImage(bool isShown) {
    liked->SetActive(isShown);
}

void GameLikeButton::OnLikeButtonClicked() {
    if (isReady && !request.IsRunning()) {
        request = ToggleLike();
    }
}

// isLiked keeps the confirmed value through the wait, and both outcomes derive from it. With
// isLiked false, the image goes on at once and a like is sent; a count then makes Confirm set
// true, while an empty one sets false and turns the image off again.
Task<> GameLikeButton::ToggleLike() {
    SetLikeImage(!isLiked);
    const auto count = co_await KeepRunning(SendLike(gameId, gameSlug, !isLiked));
    Confirm(count ? !isLiked : isLiked);
    if (count) {
        likeCount->SetText(StringUtils::NumberFormat(*count));
    }
}

// The image follows even where no page encloses the button or the page holds no game; just the
// record is skipped then.
void GameLikeButton::Confirm(bool isNowLiked) {
    isLiked = isNowLiked;
    SetLikeImage(isLiked);
    // The page's record goes into the game, whose result screens offer a like too.
    if (const auto page = GetComponentInParent<GameScreen>(Include::Inactive); page && page->MyGameData) {
        page->MyGameData->isGameLikedByUser = isLiked;
    }
}

void GameSuperLikeButton::Describe(Fields<GameSuperLikeButton>& fields) {
    fields.Required("iconInactive", &GameSuperLikeButton::iconInactive);
    fields.Required("iconActive", &GameSuperLikeButton::iconActive);
    fields.Required("likeCount", &GameSuperLikeButton::likeCount);
    fields.Add("particleEffect", &GameSuperLikeButton::particleEffect);
    fields.Method("OpenSpendPanel", &GameSuperLikeButton::OpenSpendPanel);
}

void GameSuperLikeButton::Initialize(const GameData& game) {
    gameData = game;
    UpdateSuperLikesDisplay();
}

void GameSuperLikeButton::SetSuperLikeCount(int total) {
    likeCount->SetText(Format("<color={0}>{1}</color>", fontColorTotalSuperLikes, StringUtils::NumberFormat(total)));
}

// Hands this button to the panel, which calls OnSuperLikesSpent on it. A tap while the panel is
// open does nothing.
void GameSuperLikeButton::OpenSpendPanel() {
    if (!UiManager::IsPanelOpen<SpendSuperLikesPanel>()) {
        UiManager::OpenPanel<SpendSuperLikesPanel>(SpendSuperLikesPanel::NewUIData(gameData, this), UiLayer::AboveMenu);
    }
}

// The active icon stays until the button is next enabled, when OnEnable turns it off. The particle
// effect is optional, and its object is switched on before it plays.
void GameSuperLikeButton::OnSuperLikesSpent() {
    SetIconActive(true);
    if (particleEffect) {
        particleEffect->sceneObject->SetActive(true);
        particleEffect->Play();
    }
}

void GameSuperLikeButton::SetIconActive(bool active) {
    iconActive->SetActive(active);
    iconInactive->SetActive(!active);
}

void QuickLikeButton::Describe(Fields<QuickLikeButton>& fields) {
    fields.Base<TavrikButton>();
    fields.Required("liked", &QuickLikeButton::liked);
}

// This button gives likes but never takes them back: a liked game disables it, and so does the
// lack of a current game. OnClick relies on the latter when it dereferences CurrentGame.
void QuickLikeButton::Refresh() {
    const bool isLiked = GameManager::CurrentGame && GameManager::CurrentGame->isGameLikedByUser;
    button->SetInteractable(GameManager::CurrentGame && !isLiked);
    liked->SetActive(isLiked);
}

void QuickLikeButton::OnClick() {
    TavrikButton::OnClick();
    OnPress(this, *GameManager::CurrentGame);
}

// Static, with its own copy of the game, because the button may go and the current game may change
// while the request runs. The id check in mark then leaves a newer game alone, and the check of
// self skips a button that is gone.
Task<> QuickLikeButton::OnPress(Ref<QuickLikeButton> self, GameData game) {
    const auto mark = [&](bool isLiked) {
        if (GameManager::CurrentGame && GameManager::CurrentGame->id == game.id) {
            GameManager::CurrentGame->isGameLikedByUser = isLiked;
        }
        if (self) {
            self->Refresh();
        }
    };
    // Marking first disables the button through Refresh, so a second tap cannot send another like
    // during the request.
    mark(true);
    if (!co_await SendLike(game.id, game.slug, true)) {
        mark(false);
    }
}

}  // namespace tavrik
