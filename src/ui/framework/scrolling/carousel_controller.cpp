/*
 * Lays the shown slides in a row and moves their container so that the current one is in view.
 * Enabling the carousel or a resize leads to UpdateView a frame later, which rebuilds
 * enabledSlides, their order and their width. The timer, the buttons and swipes all end in
 * ShowCarouselSlideAtIndex, whose argument is a place in the present sibling order and not an
 * index into slides. The ring comes from moving a slide from one end of the row to the other, so
 * code that needs a place must ask CurrentPlace again after such a move.
 */
#include "ui/framework/scrolling/carousel_controller.h"

#include <algorithm>
#include <cmath>

#include "core/config/edition.h"
#include "engine/animation/tween.h"
#include "engine/platform/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/events/pointers.h"
#include "engine/ui/layout/line_layout.h"
#include "ui/framework/panels/restricted_content.h"

namespace tavrik {

namespace {

// A single drag event that moves further sideways than this turns the slide, however short the
// swipe has been so far.
constexpr float CarouselFlickPixels = 25;

}  // namespace

TAVRIK_REGISTER(CarouselSlide);
TAVRIK_REGISTER(CarouselSlideIndicator);
TAVRIK_REGISTER(CarouselController);

void CarouselSlide::Describe(Fields<CarouselSlide>& fields) {
    fields.Base<UiComponent>();
    fields.Add("contentRestrictionComponent", &CarouselSlide::contentRestrictionComponent);
}

bool CarouselSlide::ShouldBeShown() {
    return !contentRestrictionComponent || !contentRestrictionComponent->IsRestricted();
}

// The width is set before the hook runs, so a subclass can lay out its content by it. UpdateView
// calls this for hidden slides too, and again at each update.
void CarouselSlide::Initialize(float panelWidth) {
    GetRect().SetWidth(panelWidth);
    OnInitialize();
}

void CarouselSlideIndicator::Describe(Fields<CarouselSlideIndicator>& fields) {
    fields.Required("activeState", &CarouselSlideIndicator::activeState);
    fields.Required("inactiveState", &CarouselSlideIndicator::inactiveState);
}

void CarouselSlideIndicator::SetIndicatorActive(bool active) {
    isActive = active;
    activeState->SetActive(active);
    inactiveState->SetActive(!active);
}

void CarouselController::Describe(Fields<CarouselController>& fields) {
    fields.Base<UiComponent>();
    fields.Add("slides", &CarouselController::slides);
    fields.Required("slidesContainer", &CarouselController::slidesContainer);
    fields.Add("slideIndexIndicatorTemplate", &CarouselController::slideIndexIndicatorTemplate);
    fields.Add("previousSlideButton", &CarouselController::previousSlideButton);
    fields.Add("nextSlideButton", &CarouselController::nextSlideButton);
    fields.Add("autoRotationTime", &CarouselController::autoRotationTime);
    fields.Add("slideTime", &CarouselController::slideTime);
    fields.Add("isSwipingAllowed", &CarouselController::IsSwipingAllowed);
    fields.Add("swipeDistanceThreshold", &CarouselController::swipeDistanceThreshold);
    fields.Add("horizontalSlidePadding", &CarouselController::horizontalSlidePadding);
    fields.Add("stopAfterTap", &CarouselController::stopAfterTap);
    fields.Add("pauseOnTap", &CarouselController::pauseOnTap);
    fields.Add("swipeMovementCurve", &CarouselController::swipeMovementCurve);
}

void CarouselController::OnWake() {
    // The slides are placed by their order.
    slidesContainer->GetComponent<LineLayout>()->KeepLeftToRight();
    // Slides given in the template win over those found. The search takes in inactive slides,
    // because UpdateView decides later which of them to switch on.
    if (slides.empty()) {
        slides = slidesContainer->GetComponentsInChildren<CarouselSlide>(Include::Inactive);
    }
    if (previousSlideButton) {
        previousSlideButton->onClick.Add(this, &CarouselController::ShowPreviousSlideViaButton);
    }
    if (nextSlideButton) {
        nextSlideButton->onClick.Add(this, &CarouselController::ShowNextSlideViaButton);
    }
    // The template only serves as a model for copies and stays hidden itself;
    // UpdateSlideIndicators switches the copies on.
    if (slideIndexIndicatorTemplate) {
        slideIndexIndicatorTemplate->sceneObject->SetActive(false);
    }
    GetRect().resized.Add(this, &CarouselController::ScheduleViewUpdate);
    Screen::Resized().Add(this, &CarouselController::ScheduleViewUpdate);
}

// OnDisable stops every routine, so rotation has to be started anew here. This also means that a
// rotation stopped by the user runs again after the carousel is next enabled.
void CarouselController::OnEnable() {
    autoRotation = StartRoutine(AutoRotate());
    ScheduleViewUpdate();
}

void CarouselController::OnDisable() {
    StopAllRoutines();
    // With no current slide, the next UpdateView starts from the first shown one. The pointer flag
    // is cleared as well, since left set it would hold up AutoRotate while pauseOnTap is on.
    currentSlide = nullptr;
    isPointerDown = false;
}

// Several resizes within one frame share one update, because a second call finds the first still
// waiting.
void CarouselController::ScheduleViewUpdate() {
    if (IsActiveAndEnabled() && !viewUpdate.IsRunning()) {
        viewUpdate = StartRoutine(UpdateViewNextFrame());
    }
}

Task<> CarouselController::UpdateViewNextFrame() {
    co_await NextFrame();
    UpdateView();
}

void CarouselController::UpdateView() {
    // Screen pixels are divided by the canvas scale to get canvas units: 1920 pixels at scale 2
    // give 960, and a padding of 120 leaves slides 840 wide.
    const float screenWidth = Screen::Size().x / Canvas::RootOf(*this)->ScaleFactor();
    containerWidth = std::trunc(TavrikProduct::IsStudio() ? GetRect().Width()
                                                          : screenWidth - static_cast<float>(horizontalSlidePadding));
    enabledSlides.clear();
    for (const Ref<CarouselSlide>& slide : slides) {
        if (!slide) {
            continue;
        }
        const bool isShown = slide->ShouldBeShown();
        slide->sceneObject->SetActive(isShown);
        // Sending each slide to the end in turn restores the order of the slides list, which
        // undoes the moves made for the ring.
        slide->transform->SetAsLastSibling();
        slide->Initialize(containerWidth);
        if (isShown) {
            enabledSlides.push_back(slide);
        }
    }
    // The current slide is kept across updates as long as it is still shown.
    if (!currentSlide || !currentSlide->sceneObject->IsActiveSelf()) {
        currentSlide = enabledSlides.empty() ? nullptr : enabledSlides.front();
    }
    // A running tween would overwrite the position set next, so it is stopped first.
    snap.Stop();
    SetContainerX(-static_cast<float>(CurrentPlace()) * SlidePitch());
    UpdateSlideIndicators();
    // The container is already in place, so this starts no tween, but it raises SlideChangedEvent
    // when there are at least two slides.
    ShowCarouselSlideAtIndex(CurrentPlace());
}

void CarouselController::UpdateSlideIndicators() {
    if (!slideIndexIndicatorTemplate) {
        return;
    }
    // Indicators are only ever added. If five exist and three slides are shown, the last two are
    // hidden and kept for later.
    while (activeSlideIndicators.size() < enabledSlides.size()) {
        activeSlideIndicators.push_back(
            Instantiate(slideIndexIndicatorTemplate, slideIndexIndicatorTemplate->transform->Parent().Get()));
    }
    for (std::size_t index = 0; index < activeSlideIndicators.size(); ++index) {
        const bool isUsed = index < enabledSlides.size();
        activeSlideIndicators[index]->sceneObject->SetActive(isUsed);
        // Indicators follow enabledSlides and not the row, so moving a slide round the ring does
        // not shift them. A lone slide gets no active indicator. The isUsed test comes first
        // because it keeps the index within enabledSlides.
        activeSlideIndicators[index]->SetIndicatorActive(isUsed && enabledSlides.size() > 1 &&
                                                         enabledSlides[index] == currentSlide);
    }
}

void CarouselController::ShowCarouselSlideAtIndex(int place) {
    const std::vector<Ref<CarouselSlide>> row = SlidesInRow();
    const int last = static_cast<int>(row.size()) - 1;
    // With no slide or just one there is nowhere to go, so nothing moves and no event is raised.
    // Below this point the row has a front and a back.
    if (last < 1) {
        return;
    }
    // The row shifts by as much as the fetched slide does, so the picture stands still.
    if (place < 0) {
        // With three slides, a pitch of 800 and the first in view at x 0, place -1 brings the last
        // slide to the front and sets x to -800. The tween then runs from -800 to 0.
        currentSlide = row.back();
        currentSlide->transform->SetAsFirstSibling();
        SetContainerX(ContainerX() - SlidePitch());
    } else if (place > last) {
        currentSlide = row.front();
        currentSlide->transform->SetAsLastSibling();
        SetContainerX(ContainerX() + SlidePitch());
    } else {
        currentSlide = row[place];
    }
    UpdateSlideIndicators();

    const float from = ContainerX();
    // The place is looked up again because fetching a slide changes the sibling order.
    const float to = -static_cast<float>(CurrentPlace()) * SlidePitch();
    snap.Stop();
    if (from != to) {
        snap = StartRoutine(
            Tween(this, {.seconds = slideTime}, [this, from, to](float t) { SetContainerX(Lerp(from, to, t)); }));
    }
    // Raised as the movement starts, not when it ends, and also when the slide shown is the same
    // as before.
    SlideChangedEvent(*currentSlide);
}

void CarouselController::ShowNextSlideViaButton() {
    StopAutoRotation();
    ShowNextSlide();
}

void CarouselController::ShowPreviousSlideViaButton() {
    StopAutoRotation();
    ShowPreviousSlide();
}

Task<> CarouselController::AutoRotate() {
    while (true) {
        co_await Seconds(autoRotationTime);
        // A turn that falls due while the pointer is held is skipped, not postponed; the next
        // chance comes after another full autoRotationTime.
        if (!(isPointerDown && pauseOnTap)) {
            ShowNextSlide();
        }
    }
}

void CarouselController::OnPointerDown(PointerEvent&) {
    isPointerDown = true;
    if (stopAfterTap) {
        StopAutoRotation();
    }
}

void CarouselController::OnPointerUp(PointerEvent&) {
    isPointerDown = false;
}

void CarouselController::OnBeginDrag(PointerEvent& event) {
    const Vector2 way = event.position - event.pressPosition;
    // A drag that is more vertical than sideways is offered to PassDragUp, and if that accepts it,
    // no swipe is begun here.
    if (std::abs(way.y) > std::abs(way.x) && Pointers::PassDragUp(*this, event)) {
        return;
    }
    // The press itself may have gone to a button on the slide.
    isPointerDown = true;
    swipeStartPosition = event.position;
}

void CarouselController::OnDrag(PointerEvent& event) {
    if (!IsSwipingAllowed || enabledSlides.size() < 2) {
        return;
    }
    // During a snap the start follows the pointer, so that movement made meanwhile does not count
    // towards the next swipe.
    if (snap.IsRunning()) {
        swipeStartPosition = event.position;
        return;
    }
    const float distance = event.position.x - swipeStartPosition.x;
    if (std::abs(distance) <= Pointers::DragThreshold()) {
        return;
    }
    const float progress = std::abs(distance) / swipeDistanceThreshold * Canvas::RootOf(*this)->ScaleFactor();
    // The curve's value is added at every drag event, in the direction of the swipe, so the nudges
    // add up until the slide turns.
    SetContainerX(ContainerX() + Sign(distance) * swipeMovementCurve.Evaluate(progress));
    if (progress >= 1 || std::abs(event.delta.x) > CarouselFlickPixels) {
        // The next turn within the same drag is measured from here. A swipe to the left has a
        // negative distance and goes one place on.
        swipeStartPosition = event.position;
        StopAutoRotation();
        ShowCarouselSlideAtIndex(CurrentPlace() + (distance < 0 ? 1 : -1));
    }
}

void CarouselController::OnEndDrag(PointerEvent&) {
    isPointerDown = false;
    // A swipe that fell short glides back to the current slide's resting place. A snap already
    // under way is left to finish.
    if (IsSwipingAllowed && !snap.IsRunning()) {
        ShowCarouselSlideAtIndex(CurrentPlace());
    }
}

// Slides that have gone since the last update are dropped before sorting, as the sort reads each
// slide's transform.
std::vector<Ref<CarouselSlide>> CarouselController::SlidesInRow() const {
    std::vector<Ref<CarouselSlide>> row = enabledSlides;
    std::erase(row, nullptr);
    std::ranges::sort(row, {}, [](const Ref<CarouselSlide>& slide) { return slide->transform->SiblingIndex(); });
    return row;
}

// Gives 0 when the current slide is empty or not in the row, so callers get a number even for an
// empty row.
int CarouselController::CurrentPlace() const {
    const std::vector<Ref<CarouselSlide>> row = SlidesInRow();
    const auto found = std::find(row.begin(), row.end(), currentSlide);
    return found == row.end() ? 0 : static_cast<int>(found - row.begin());
}

// The distance between neighbouring slides: a width of 840 and a spacing of 20 give 860, so the
// slide at place 2 rests at x -1720.
float CarouselController::SlidePitch() const {
    return containerWidth + slidesContainer->GetComponent<LineLayout>()->Spacing();
}

float CarouselController::ContainerX() const {
    return slidesContainer->AnchoredPosition().x;
}

void CarouselController::SetContainerX(float x) {
    slidesContainer->SetAnchoredPosition({x, slidesContainer->AnchoredPosition().y});
}

}  // namespace tavrik
