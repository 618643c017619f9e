/*
 * Fetches the super featured games from the backend, and shows one of them on a card as a cover
 * with a video above it. Initialize can be called again with another game: it resets the player,
 * prepares the new preview and replaces the cover load. The video's picture stays off until the
 * player reports, through the handlers added in OnWake, that it is prepared.
 */
#include "ui/menu/play/super_featured_game_card.h"

#include "backend/graphql/queries.h"
#include "backend/graphql/query_handler.h"
#include "backend/pictures/remote_texture_loader.h"
#include "catalogue/localization/main_localization_service.h"
#include "core/components/cached_video_player.h"
#include "core/config/edition.h"
#include "core/helpers/string_utils.h"
#include "engine/render/video/video_player.h"
#include "engine/templates/fields.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphics/image.h"
#include "ui/menu/game_page/game_screen.h"
#include "ui/menu/play/play_screen.h"
#include "ui/menu/play/sort_by.h"
#include "ui/menu/shell/main_menu_ui.h"

namespace tavrik {

TAVRIK_REGISTER(SuperFeaturedGameCard);

Task<std::vector<SuperFeaturedGame>> SuperFeaturedGame::FetchAll() {
    constexpr int MostGames = 10;
    const GraphArguments filters{{"isFeatured", false},
                                 {"isLikedByUser", false},
                                 {"isPlayedByUser", false},
                                 {"sortBy", Queries::GetFormattedSortingQueryName(SortBy::SuperFeaturedPosition)},
                                 {"title", ""},
                                 {"isMultiplayer", false},
                                 {"isSingleplayer", false},
                                 {"genreId", ""},
                                 {"isSuperFeatured", true}};
    const GraphAnswer answer = co_await Queries::Instance()->PostQuery(
        "listGames", {{"limit", MostGames}, {"offset", 0}, {"filters", filters}});
    std::vector<SuperFeaturedGame> games;
    for (const GraphAnswer& item : answer.At("data.listGames").Items()) {
        // The filter takes a list of games, without their previews. Passing one game at a time
        // keeps each game paired with the preview from its own item, whichever others are dropped.
        std::vector<GameData> allowed{item.Get<GameData>()};
        QueryHandler::FilterBlockedUserContent(allowed);
        if (!allowed.empty()) {
            games.push_back({allowed.front(), item.Find<std::string>("videoPreview").value_or("")});
        }
    }
    // This also happens when the backend sent games but the filter dropped them all, so a caller
    // that gets a list can rely on its first element.
    if (games.empty()) {
        throw std::runtime_error("No game came back. " + answer.Errors());
    }
    co_return games;
}

std::string SuperFeaturedGame::PlaysText() const {
    return Localize("featuredGames.playedAmount", {{"0", StringUtils::BoldNumberFormat(game.numberOfPlays)}});
}

std::string SuperFeaturedGame::LikesText() const {
    return Localize("featuredGames.likesAmount", {{"0", StringUtils::BoldNumberFormat(game.numberOfLikes)}});
}

void SuperFeaturedGame::Open() const {
    if (!TavrikProduct::IsStudio()) {
        MainMenuUI::PlayScreen()->Hide();
    }
    MainMenuUI::GameScreen()->ShowGameScreen(game, MainMenuUI::PlayScreen().Get());
}

void SuperFeaturedGameCard::Describe(Fields<SuperFeaturedGameCard>& fields) {
    fields.Base<UiComponent>();
    fields.Required("featuredGameImage", &SuperFeaturedGameCard::featuredGameImage);
    fields.Required("cachedVideoPlayer", &SuperFeaturedGameCard::cachedVideoPlayer);
    fields.Required("videoImage", &SuperFeaturedGameCard::videoImage);
    fields.Required("canvasGroup", &SuperFeaturedGameCard::canvasGroup);
    fields.Add("playAutomatically", &SuperFeaturedGameCard::playAutomatically);
}

void SuperFeaturedGameCard::OnWake() {
    const auto player = cachedVideoPlayer->GetVideoPlayer();
    player->prepared.Add(this, [this, player] {
        videoImage->sprite = player->Output();
        videoImage->SetEnabled(true);
    });
    player->failed.Add(this, [this] { videoImage->SetEnabled(false); });
}

void SuperFeaturedGameCard::OnEnable() {
    // On a card without a game yet, the preview's address is still empty and PlayVideo does
    // nothing.
    if (playAutomatically) {
        PlayVideo();
    }
}

void SuperFeaturedGameCard::Initialize(const SuperFeaturedGame& featuredGame) {
    featured = featuredGame;
    // The picture goes off before the player is reset, so that the previous game's video doesn't
    // cover the new game until the next one is prepared.
    videoImage->SetEnabled(false);
    cachedVideoPlayer->GetVideoPlayer()->Stop();
    if (!featured.videoPreview.empty()) {
        cachedVideoPlayer->PrepareVideo(featured.videoPreview);
        if (playAutomatically) {
            PlayVideo();
        }
    }
    // An earlier load that finished late would put the previous game's cover on this card.
    coverLoad.Stop();
    coverLoad = LoadCover();
}

Task<> SuperFeaturedGameCard::LoadCover() {
    featuredGameImage->sprite = nullptr;
    featuredGameImage->sprite =
        co_await KeepRunning(RemoteTextureUtil::LoadGameCoverPicture(featured.game.coverPicture, ImageSizes::Large));
}

void SuperFeaturedGameCard::PlayVideo() {
    const auto player = cachedVideoPlayer->GetVideoPlayer();
    // OnEnable, Initialize and the owner of the card may all ask for the same video, so a call
    // while it plays changes nothing.
    if (!featured.videoPreview.empty() && player->IsActiveAndEnabled() && !player->IsPlaying()) {
        cachedVideoPlayer->Play();
    }
}

void SuperFeaturedGameCard::StopVideo() {
    // This is only a pause. The player is stopped by Initialize and at the end of a fade to 0.
    cachedVideoPlayer->GetVideoPlayer()->Pause();
}

void SuperFeaturedGameCard::Fade(float alpha, float seconds) {
    fade.Stop();
    fade = Tween(this, {.seconds = seconds}, [this, from = canvasGroup->alpha, alpha](float t) {
        canvasGroup->alpha = Lerp(from, alpha, t);
        // The video goes on moving while the card fades, and stops once nothing of it can be seen.
        // A FadeIn that comes earlier replaces this tween, and with it the pending stop.
        if (t == 1 && alpha == 0) {
            cachedVideoPlayer->GetVideoPlayer()->Stop();
        }
    });
}

}  // namespace tavrik
