#pragma once

#include "engine/ui/events/pointer_listeners.h"
#include "ui/menu/play/super_featured_game_card.h"

namespace tavrik {

class TextLabel;

/// The dot of one featured game.
class SuperFeaturedGamePaginationCircle : public UiComponent {
public:
    static void Describe(Fields<SuperFeaturedGamePaginationCircle>& fields);

    bool IsActive = false;

    void SetState(bool active);

private:
    Ref<Image> image;
    Color onColor;
    Color offColor;
};

/// The phone's featured games, one at a time. They advance by themselves, by a swipe, and by the arrows.
class SuperFeaturedGames : public UiComponent, public BeginDragListener, public DragListener, public EndDragListener {
public:
    static constexpr float SecondsToAutomaticPaginate = 5;
    static constexpr float TimeToFade = 0.75f;
    static constexpr float MinVelocityToPaginate = 0.02f;  ///< Of the screen's width, in one drag event.

    static void Describe(Fields<SuperFeaturedGames>& fields);

    /// Fetches the games, also anew. Without one, its object is deactivated.
    Task<> Init();
    void OpenGameScreen();
    void StopAutomaticCarousel() { automaticAdvance.Stop(); }
    void OnFirstTimeUserExperiencePlay();

    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent&) override { RestartAutomaticCarousel(); }

private:
    void OnEnable() override;
    bool HasGames() const { return !superFeaturedGamesData.empty(); }
    void MakeDotsAndTitles();
    void RestartAutomaticCarousel();
    Task<> AdvanceAutomatically();
    /// Stops at both ends.
    bool Step(int direction);
    void StepByArrow(int direction);
    void Navigate(int index);
    void ShowInfo(const SuperFeaturedGame& featured);

    std::vector<Ref<SuperFeaturedGameCard>> superFeaturedGameCards;
    Ref<SuperFeaturedGamePaginationCircle> paginationCircleTemplate;
    Ref<Transform> paginationCircleParent;
    Ref<TextLabel> titleTemplate;
    Ref<UiRect> titleParent;  ///< The titles, one below the other, behind a window as tall as one.
    Ref<TextLabel> featuredGameLikes;
    Ref<TextLabel> featuredGamePlays;
    Ref<SceneObject> navigateLeftButton;
    Ref<SceneObject> navigateRightButton;

    std::vector<SuperFeaturedGame> superFeaturedGamesData;
    std::vector<Ref<SuperFeaturedGamePaginationCircle>> paginationCircles;
    std::vector<Ref<TextLabel>> titles;
    int currentCentralizedIndex = 0;
    int frontCard = 0;
    double swipesResumeAt = 0;
    TaskHandle automaticAdvance;
    TaskHandle titleSlide;
    TaskHandle countsFade;
};

}  // namespace tavrik
