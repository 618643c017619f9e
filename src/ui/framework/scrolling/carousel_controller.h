#pragma once

#include <vector>

#include "engine/animation/curve.h"
#include "engine/ui/events/pointer_listeners.h"
#include "engine/ui/layout/ui_rect.h"

namespace tavrik {

class Button;
class RestrictedContent;

/// One page of a carousel.
class CarouselSlide : public UiComponent {
public:
    static void Describe(Fields<CarouselSlide>& fields);

    /// Not while its content is restricted.
    virtual bool ShouldBeShown();
    void Initialize(float panelWidth);

protected:
    /// Whenever the carousel has given it its width.
    virtual void OnInitialize() {}

private:
    Ref<RestrictedContent> contentRestrictionComponent;
};

/// One of a carousel's dots.
class CarouselSlideIndicator : public Component {
public:
    static void Describe(Fields<CarouselSlideIndicator>& fields);

    bool IsActive() const { return isActive; }
    void SetIndicatorActive(bool active);

private:
    Ref<SceneObject> activeState;
    Ref<SceneObject> inactiveState;
    bool isActive = false;
};

/// Shows one slide at a time, in a ring. It advances by itself until the user swipes or presses one of its buttons.
/// Its layout is `Carousel`.
class CarouselController : public UiComponent,
                           public PointerDownListener,
                           public PointerUpListener,
                           public BeginDragListener,
                           public DragListener,
                           public EndDragListener {
public:
    static void Describe(Fields<CarouselController>& fields);

    Event<CarouselSlide&> SlideChangedEvent;
    std::vector<Ref<CarouselSlide>> slides;  ///< Those in the container when none are given.
    bool IsSwipingAllowed = true;

    Ref<CarouselSlide> CurrentSlide() const { return currentSlide; }
    void ShowNextSlide() { ShowCarouselSlideAtIndex(CurrentPlace() + 1); }
    void ShowPreviousSlide() { ShowCarouselSlideAtIndex(CurrentPlace() - 1); }
    void ShowNextSlideViaButton();
    void ShowPreviousSlideViaButton();
    void StopAutoRotation() { autoRotation.Stop(); }
    /// By the slides' present order in the row. One step beyond an end fetches the slide from the other end.
    void ShowCarouselSlideAtIndex(int place);
    /// Asks the slides anew whether they are to be shown, and fits them to the carousel.
    void UpdateView();

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;

private:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void ScheduleViewUpdate();
    Task<> UpdateViewNextFrame();
    Task<> AutoRotate();
    void UpdateSlideIndicators();
    std::vector<Ref<CarouselSlide>> SlidesInRow() const;
    int CurrentPlace() const;
    float SlidePitch() const;
    float ContainerX() const;
    void SetContainerX(float x);

    Ref<UiRect> slidesContainer;  ///< A row.
    Ref<CarouselSlideIndicator> slideIndexIndicatorTemplate;
    Ref<Button> previousSlideButton;
    Ref<Button> nextSlideButton;
    float autoRotationTime = 8;
    float slideTime = 0.5f;
    float swipeDistanceThreshold = 200;
    int horizontalSlidePadding =
        120;  ///< How much narrower than the screen a slide is; in Studio it fills the carousel.
    bool stopAfterTap = false;
    bool pauseOnTap = true;
    Curve swipeMovementCurve;  ///< From a swipe's progress to the points that each movement nudges the slides.

    std::vector<Ref<CarouselSlide>> enabledSlides;
    std::vector<Ref<CarouselSlideIndicator>> activeSlideIndicators;
    Ref<CarouselSlide> currentSlide;
    Vector2 swipeStartPosition;
    float containerWidth = 0;
    bool isPointerDown = false;
    TaskHandle autoRotation;
    TaskHandle viewUpdate;
    TaskHandle snap;
};

}  // namespace tavrik
