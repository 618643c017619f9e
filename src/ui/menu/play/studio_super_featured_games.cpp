/*
 * Fills a horizontal strip with a card per fetched game and plays their previews in turn. Init
 * fetches the games and AddCard makes the cards; StartVideoSequence then runs PlayVideosInTurn,
 * with playingVideoIndex telling whose turn it is. The handlers given to a card let the mouse
 * break in: entering a card pauses the sequence and plays that card, and leaving it restarts the
 * sequence at the card after it.
 */
#include "ui/menu/play/studio_super_featured_games.h"

#include "core/diagnostics/logging.h"
#include "engine/io/format.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/layout/line_layout.h"
#include "engine/ui/text/text_label.h"

namespace tavrik {

TAVRIK_REGISTER(StudioSuperFeaturedGameCard);
TAVRIK_REGISTER(StudioSuperFeaturedGames);

void StudioSuperFeaturedGameCard::Describe(Fields<StudioSuperFeaturedGameCard>& fields) {
    fields.Base<SuperFeaturedGameCard>();
    fields.Required("featuredGameLikes", &StudioSuperFeaturedGameCard::featuredGameLikes);
    fields.Required("featuredGamePlays", &StudioSuperFeaturedGameCard::featuredGamePlays);
    fields.Required("title", &StudioSuperFeaturedGameCard::title);
    fields.Required("videoCanvasGroup", &StudioSuperFeaturedGameCard::videoCanvasGroup);
    fields.Method("OpenGameScreen", &StudioSuperFeaturedGameCard::OpenGameScreen);
}

void StudioSuperFeaturedGameCard::Initialize(const SuperFeaturedGame& featuredGame) {
    SuperFeaturedGameCard::Initialize(featuredGame);
    featuredGamePlays->SetText(featured.PlaysText());
    featuredGameLikes->SetText(featured.LikesText());
    title->SetPlainText(featured.game.title);
    // The base Initialize may call PlayVideo, which is virtual and starts a fade here. Stopping
    // that fade afterwards keeps it from overwriting the 0.
    videoFade.Stop();
    videoCanvasGroup->alpha = 0;
}

void StudioSuperFeaturedGameCard::InjectEvents(Handler<> hoverEnter, Handler<> hoverExit) {
    onCardHoverEnter = std::move(hoverEnter);
    onCardHoverExit = std::move(hoverExit);
}

void StudioSuperFeaturedGameCard::PlayVideo() {
    FadeVideo(1);
    SuperFeaturedGameCard::PlayVideo();
}

void StudioSuperFeaturedGameCard::StopVideo() {
    FadeVideo(0);
    SuperFeaturedGameCard::StopVideo();
}

void StudioSuperFeaturedGameCard::FadeVideo(float alpha) {
    // Two running fades would both write the alpha. The new one starts from the present value, so
    // a fade cut short at 0.4 turns back from 0.4 without a jump.
    videoFade.Stop();
    videoFade = Tween(this, {.seconds = 0.1f}, [this, from = videoCanvasGroup->alpha, alpha](float t) {
        videoCanvasGroup->alpha = Lerp(from, alpha, t);
    });
}

void StudioSuperFeaturedGameCard::OnPointerEnter(PointerEvent&) {
    // Pausing comes first, since it stops the card whose turn it is. If that is this card, the
    // other order would pause the video just started.
    onCardHoverEnter();
    PlayVideo();
}

void StudioSuperFeaturedGameCard::OnPointerExit(PointerEvent&) {
    StopVideo();
    onCardHoverExit();
}

void StudioSuperFeaturedGames::Describe(Fields<StudioSuperFeaturedGames>& fields) {
    fields.Required("superFeaturedGameCard", &StudioSuperFeaturedGames::superFeaturedGameCard);
    fields.Required("scrollRect", &StudioSuperFeaturedGames::scrollRect);
    fields.Required("leftArrow", &StudioSuperFeaturedGames::leftArrow);
    fields.Required("rightArrow", &StudioSuperFeaturedGames::rightArrow);
    fields.Method("Navigate", &StudioSuperFeaturedGames::Navigate);
    fields.Method("StartVideoSequence", &StudioSuperFeaturedGames::StartVideoSequence);
}

Task<> StudioSuperFeaturedGames::Init() {
    // The flag is set before the first wait, so a second call returns at once even while the games
    // are still loading.
    if (std::exchange(isInitialized, true)) {
        co_return;
    }
    scrollRect->SetHorizontalPosition(0);
    try {
        for (const SuperFeaturedGame& featured : co_await SuperFeaturedGame::FetchAll()) {
            AddCard(featured);
        }
        StartVideoSequence(0);
    } catch (const std::exception& error) {
        Logging::LogError(Format("[FeaturedGame] Could not load the featured game. {0}", error.what()));
    }
    scrollRect->onValueChanged.Add(this, &StudioSuperFeaturedGames::UpdateArrows);
    UpdateArrows();
}

void StudioSuperFeaturedGames::AddCard(const SuperFeaturedGame& featured) {
    const auto card = Instantiate(superFeaturedGameCard, scrollRect->content->transform);
    cards.push_back(card);
    card->sceneObject->SetActive(true);
    card->Initialize(featured);
    // The card is already in the list, so the list's size is the index of the card after it. The
    // last of three gets 3, which PlayVideosInTurn wraps to 0.
    card->InjectEvents({this, &StudioSuperFeaturedGames::PauseVideoSequence},
                       {this, [this, next = static_cast<int>(cards.size())] { StartVideoSequence(next); }});
}

void StudioSuperFeaturedGames::Navigate(int direction) {
    if (cards.empty()) {
        return;
    }
    const float step = cards.front()->GetRect().Width() + scrollRect->content->GetComponent<LineLayout>()->Spacing();
    // Rounding up lets the left arrow work from a clamped end. With a step of 320 and a range of
    // 800, the end counts as ceil(2.5) = 3 pages, so -1 leads to page 2, at 640.
    const float page = std::ceil(scrollRect->Offset().x / step) + static_cast<float>(direction);
    scrollRect->SetOffset(AxisX, Clamp(page * step, 0.f, scrollRect->Range().x));
}

void StudioSuperFeaturedGames::UpdateArrows() {
    constexpr float Tolerance = 0.1f;
    // If the cards all fit, the range is 0 and both arrows are hidden.
    leftArrow->SetActive(scrollRect->Offset().x > Tolerance);
    rightArrow->SetActive(scrollRect->Offset().x < scrollRect->Range().x - Tolerance);
}

void StudioSuperFeaturedGames::StartVideoSequence(int index) {
    playingVideoRoutine.Stop();
    playingVideoIndex = index;
    if (!cards.empty()) {
        playingVideoRoutine = StartRoutine(PlayVideosInTurn());
    }
}

Task<> StudioSuperFeaturedGames::PlayVideosInTurn() {
    for (;; ++playingVideoIndex) {
        const auto card = cards[playingVideoIndex % cards.size()];
        card->PlayVideo();
        co_await Seconds(TimeUntilNextVideo);
        card->StopVideo();
    }
}

void StudioSuperFeaturedGames::PauseVideoSequence() {
    // The routine is cut off in its wait, before its own StopVideo, so the card is stopped here.
    // The callers are the cards' hover handlers, so the list isn't empty.
    playingVideoRoutine.Stop();
    cards[playingVideoIndex % cards.size()]->StopVideo();
}

}  // namespace tavrik
