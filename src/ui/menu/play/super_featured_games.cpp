/*
 * Shows one game at a time by cross-fading a few reused cards, while a column of titles slides,
 * the counts fade over and a dot marks the place. The automatic advance, swipes and arrows all end
 * in Navigate, which sets currentCentralizedIndex and updates the views from it. Init exchanges
 * the games while the object is inactive; activating it again runs OnEnable, which shows the first
 * game and restarts the automatic advance.
 */
#include "ui/menu/play/super_featured_games.h"

#include "core/diagnostics/logging.h"
#include "engine/io/format.h"
#include "engine/platform/screen.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"
#include "engine/ui/events/pointers.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text_label.h"
#include "ui/menu/shell/first_time_user_experience.h"

namespace tavrik {

TAVRIK_REGISTER(SuperFeaturedGamePaginationCircle);
TAVRIK_REGISTER(SuperFeaturedGames);

void SuperFeaturedGamePaginationCircle::Describe(Fields<SuperFeaturedGamePaginationCircle>& fields) {
    fields.Base<UiComponent>();
    fields.Required("image", &SuperFeaturedGamePaginationCircle::image);
    fields.Add("onColor", &SuperFeaturedGamePaginationCircle::onColor);
    fields.Add("offColor", &SuperFeaturedGamePaginationCircle::offColor);
}

void SuperFeaturedGamePaginationCircle::SetState(bool active) {
    IsActive = active;
    image->color = active ? onColor : offColor;
}

void SuperFeaturedGames::Describe(Fields<SuperFeaturedGames>& fields) {
    fields.Base<UiComponent>();
    fields.Add("superFeaturedGameCards", &SuperFeaturedGames::superFeaturedGameCards);
    fields.Required("paginationCircleTemplate", &SuperFeaturedGames::paginationCircleTemplate);
    fields.Required("paginationCircleParent", &SuperFeaturedGames::paginationCircleParent);
    fields.Required("titleTemplate", &SuperFeaturedGames::titleTemplate);
    fields.Required("titleParent", &SuperFeaturedGames::titleParent);
    fields.Required("featuredGameLikes", &SuperFeaturedGames::featuredGameLikes);
    fields.Required("featuredGamePlays", &SuperFeaturedGames::featuredGamePlays);
    fields.Required("navigateLeftButton", &SuperFeaturedGames::navigateLeftButton);
    fields.Required("navigateRightButton", &SuperFeaturedGames::navigateRightButton);
    // Under this name the template reaches StepByArrow, which takes a direction. The method called
    // Navigate takes the index of a game.
    fields.Method("Navigate", &SuperFeaturedGames::StepByArrow);
    fields.Method("OpenGameScreen", &SuperFeaturedGames::OpenGameScreen);
    fields.Method("StopAutomaticCarousel", &SuperFeaturedGames::StopAutomaticCarousel);
    fields.Method("OnFirstTimeUserExperiencePlay", &SuperFeaturedGames::OnFirstTimeUserExperiencePlay);
}

Task<> SuperFeaturedGames::Init() {
    sceneObject->SetActive(HasGames());
    std::vector<SuperFeaturedGame> games;
    try {
        games = co_await SuperFeaturedGame::FetchAll();
    } catch (const std::exception& error) {
        // The list stays empty after a failure, so games from an earlier fetch are dropped too and
        // the object ends up inactive.
        Logging::LogCrashReportError(Format("[FeaturedGame] Could not load the featured game. {0}", error.what()));
    }
    // Being enabled anew, it starts from the first game.
    sceneObject->SetActive(false);
    // The dots and titles are made from this list, and OnEnable uses all three, so the object is
    // activated last.
    superFeaturedGamesData = std::move(games);
    MakeDotsAndTitles();
    sceneObject->SetActive(HasGames());
}

void SuperFeaturedGames::MakeDotsAndTitles() {
    for (const auto& dot : std::exchange(paginationCircles, {})) {
        DestroyNow(dot->sceneObject);
    }
    for (const auto& title : std::exchange(titles, {})) {
        DestroyNow(title->sceneObject);
    }
    paginationCircleParent->sceneObject->SetActive(superFeaturedGamesData.size() > 1);
    // Dots and titles are in the order of the games: one index means the same game in all three
    // lists.
    for (const SuperFeaturedGame& featured : superFeaturedGamesData) {
        paginationCircles.push_back(Instantiate(paginationCircleTemplate, paginationCircleParent.Get()));
        paginationCircles.back()->sceneObject->SetActive(true);
        titles.push_back(Instantiate(titleTemplate, titleParent->transform));
        titles.back()->SetPlainText(featured.game.title);
        titles.back()->sceneObject->SetActive(true);
    }
}

void SuperFeaturedGames::OnEnable() {
    if (HasGames()) {
        Navigate(0);
        RestartAutomaticCarousel();
    }
}

void SuperFeaturedGames::OpenGameScreen() {
    if (HasGames()) {
        superFeaturedGamesData[currentCentralizedIndex].Open();
    }
}

void SuperFeaturedGames::OnFirstTimeUserExperiencePlay() {
    StopAutomaticCarousel();
    // No clock time reaches Infinity, so swipes are ignored until the next Navigate sets a finite
    // time.
    swipesResumeAt = Infinity;
}

void SuperFeaturedGames::RestartAutomaticCarousel() {
    // Stopping first leaves at most one routine running, and gives the game now shown its full
    // wait.
    StopAutomaticCarousel();
    if (FirstTimeUserExperiencePanel::IsStyleStored() && superFeaturedGamesData.size() > 1) {
        automaticAdvance = StartRoutine(AdvanceAutomatically());
    }
}

Task<> SuperFeaturedGames::AdvanceAutomatically() {
    while (true) {
        co_await Seconds(SecondsToAutomaticPaginate);
        // Unlike Step, this wraps: after the last of three games, (2 + 1) % 3 leads back to 0.
        Navigate((currentCentralizedIndex + 1) % static_cast<int>(superFeaturedGamesData.size()));
    }
}

void SuperFeaturedGames::OnBeginDrag(PointerEvent& event) {
    event.canClick = false;
    const Vector2 travel = event.position - event.pressPosition;
    // A mostly sideways drag belongs to the carousel. A mostly vertical one, such as (5, 40), is
    // first offered upwards, and if it is taken there, the automatic advance goes on.
    if (std::abs(travel.y) <= std::abs(travel.x) || !Pointers::PassDragUp(*this, event)) {
        StopAutomaticCarousel();
    }
}

void SuperFeaturedGames::OnDrag(PointerEvent& event) {
    const float ratio = event.delta.x / Screen::Size().x;
    // On a screen 1000 wide, one event must move more than 20 to count. A fast swipe sends many
    // such events; the time set by Navigate lets one through and holds off the rest during the
    // fade. Moving left shows the next game.
    if (std::abs(ratio) > MinVelocityToPaginate && Clock::Now() >= swipesResumeAt) {
        Step(ratio < 0 ? 1 : -1);
    }
}

bool SuperFeaturedGames::Step(int direction) {
    const int target = currentCentralizedIndex + direction;
    if (target < 0 || target >= std::ssize(superFeaturedGamesData)) {
        return false;
    }
    Navigate(target);
    return true;
}

void SuperFeaturedGames::StepByArrow(int direction) {
    // At either end nothing moves, and the current wait isn't started over. After a swipe,
    // OnEndDrag does the restart.
    if (Step(direction)) {
        RestartAutomaticCarousel();
    }
}

void SuperFeaturedGames::Navigate(int index) {
    currentCentralizedIndex = index;
    navigateLeftButton->SetActive(index > 0);
    navigateRightButton->SetActive(index + 1 < std::ssize(superFeaturedGamesData));
    swipesResumeAt = Clock::Now() + TimeToFade;

    // The index must be valid by now, as it isn't checked here. The cards take turns: with two,
    // frontCard goes 0, 1, 0. The next card gets its game before it fades in, while the old one
    // still shows its own.
    superFeaturedGameCards.at(frontCard)->FadeOut(TimeToFade);
    frontCard = (frontCard + 1) % static_cast<int>(superFeaturedGameCards.size());
    superFeaturedGameCards[frontCard]->Initialize(superFeaturedGamesData[index]);
    superFeaturedGameCards[frontCard]->FadeIn(TimeToFade);
    ShowInfo(superFeaturedGamesData[index]);
}

void SuperFeaturedGames::ShowInfo(const SuperFeaturedGame& featured) {
    const Vector2 from = titleParent->AnchoredPosition();
    // The column is moved by one window height per game: with a height of 60, the third title is
    // at 120.
    const Vector2 to{from.x, titleParent->ParentRect()->Height() * static_cast<float>(currentCentralizedIndex)};
    titleSlide.Stop();
    titleSlide = Tween(this, {.seconds = TimeToFade, .ease = Ease::OutQuart},
                       [this, from, to](float t) { titleParent->SetAnchoredPosition(Lerp(from, to, t)); });

    // The counts fade out, change half way, and fade in.
    countsFade.Stop();
    // The texts are copied into the tween, which outlives this call and the reference to the game.
    countsFade = Tween(this, {.seconds = TimeToFade, .ease = Ease::Linear, .time = TimeBase::Real},
                       [this, plays = featured.PlaysText(), likes = featured.LikesText()](float t) {
                           // The alpha runs from 1 at t = 0 through 0.5 at 0.25 to 0 at 0.5, and
                           // back to 1. Frames seldom fall on exactly 0.5, so later ones set the
                           // same texts again.
                           featuredGamePlays->tint.a = featuredGameLikes->tint.a = std::abs(2 * t - 1);
                           if (t >= 0.5f) {
                               featuredGamePlays->SetText(plays);
                               featuredGameLikes->SetText(likes);
                           }
                       });

    for (int i = 0; i < std::ssize(paginationCircles); ++i) {
        paginationCircles[i]->SetState(i == currentCentralizedIndex);
    }
}

}  // namespace tavrik
