/*
 * Keeps the content at minus cellIndex times the cell width whenever it is at rest. The end of a
 * drag picks a neighbouring cell or the same one, and LerpToElement then glides there. With
 * wrapping on, an end cell is moved to the other end once the glide is over, so cellIndex counts
 * places in the present order of the cells and does not name a fixed cell.
 */
#include "ui/framework/scrolling/scrollview_gallery.h"

#include <cmath>

#include "engine/animation/tween.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/layout/grid_layout.h"

namespace tavrik {

TAVRIK_REGISTER(ScrollviewGallery);

void ScrollviewGallery::Describe(Fields<ScrollviewGallery>& fields) {
    fields.Base<UiComponent>();
    fields.Requires<CanvasGroup>();
    fields.Add("startingIndex", &ScrollviewGallery::startingIndex);
    fields.Add("wrapAround", &ScrollviewGallery::wrapAround);
    fields.Add("lerpTimeMs", &ScrollviewGallery::lerpTimeMs);
    fields.Add("percentageThreshold", &ScrollviewGallery::percentageThreshold);
    fields.Add("accelerationThreshold", &ScrollviewGallery::accelerationThreshold);
    fields.Add("onLerpComplete", &ScrollviewGallery::onLerpComplete);
    fields.Add("onRelease", &ScrollviewGallery::onRelease);
    fields.Method("SnapToIndex", &ScrollviewGallery::SnapToIndex);
}

void ScrollviewGallery::OnWake() {
    cellIndex = startingIndex;
    MoveToIndex(startingIndex);
}

// Disabling can cut a glide off before it sets blocksPointer back, which would leave the group
// passing pointers through.
void ScrollviewGallery::OnDisable() {
    if (const auto group = GetComponent<CanvasGroup>()) {
        group->blocksPointer = true;
    }
}

int ScrollviewGallery::CalculateMaxIndex() const {
    // Ten cells of 100 in a view 300 wide give 10 - 3 = 7. With fewer cells than fit, the result
    // is negative and the range checks refuse every index.
    return static_cast<int>(View().content->ChildRects().size()) - FloorToInt(GetRect().Width() / CellWidth());
}

void ScrollviewGallery::MoveToIndex(int index) {
    if (index >= 0 && index <= CalculateMaxIndex()) {
        cellIndex = index;
    }
    // Runs for a refused index too, and then reports the cell that was kept.
    onRelease(cellIndex);
    SetContentX(RestingX());
}

void ScrollviewGallery::SnapToIndex(int index) {
    if (Wraps() || (index >= 0 && index <= CalculateMaxIndex())) {
        cellIndex = index;
    }
    // A refused index still starts the glide, which is how a pull beyond the first or last cell
    // returns to where it was.
    onRelease(cellIndex);
    StartLerping();
}

void ScrollviewGallery::OnDrag(PointerEvent& event) {
    // Pixels per millisecond: 16 pixels in a frame of 0.01 seconds give 1.6. A frame time of zero
    // gives a result that is not finite, which the next test drops.
    const float speed = std::abs(event.delta.x / (Clock::UnscaledDeltaTime() * 1000));
    if (std::isfinite(speed) && speed > accelerationThreshold) {
        // Stays set until the drag ends, so a flick counts even if the pointer slows down
        // afterwards.
        indexChangeTriggered = true;
    }
}

void ScrollviewGallery::OnEndDrag(PointerEvent& event) {
    if (ReachedThreshold()) {
        // The direction comes from the whole drag, from press to release, and not from its last
        // movement.
        SnapToIndex(cellIndex + (event.position.x < event.pressPosition.x ? 1 : -1));
    } else {
        StartLerping();
    }
}

bool ScrollviewGallery::ReachedThreshold() {
    const float pull = std::abs(View().content->AnchoredPosition().x - RestingX()) / CellWidth();
    // The exchange stands first so that the flag is cleared at every release; behind the other
    // test it could be skipped and turn a page at the next drag. A pull of 15 on a cell of 100 is
    // 15 percent.
    return std::exchange(indexChangeTriggered, false) || pull * 100 > percentageThreshold;
}

void ScrollviewGallery::StartLerping() {
    lerp.Stop();
    lerp = StartRoutine(LerpToElement());
}

Task<> ScrollviewGallery::LerpToElement() {
    const float from = View().content->AnchoredPosition().x;
    const float to = RestingX();
    GetComponent<CanvasGroup>()->blocksPointer = false;
    co_await Tween(this, {.seconds = lerpTimeMs / 1000, .ease = Ease::Linear, .time = TimeBase::Real},
                   [this, from, to](float t) { SetContentX(Lerp(from, to, t)); });
    GetComponent<CanvasGroup>()->blocksPointer = true;
    // Listeners run before wrapping, so they still see the index that the glide went to.
    onLerpComplete();
    if (Wraps()) {
        WrapElementAround();
    }
}

// With cells A B C D in a view one cell wide, reaching A at index 0 moves D to the front and makes
// the index 1. Resetting the position then keeps A in view, with a neighbour on both sides.
void ScrollviewGallery::WrapElementAround() {
    const std::vector<UiRect*> cells = View().content->ChildRects();
    if (cellIndex < 1) {
        cells.back()->transform->SetAsFirstSibling();
        ++cellIndex;
    } else if (cellIndex >= CalculateMaxIndex()) {
        cells.front()->transform->SetAsLastSibling();
        --cellIndex;
    }
    SetContentX(RestingX());
}

ScrollView& ScrollviewGallery::View() const {
    return *GetComponent<ScrollView>();
}

float ScrollviewGallery::CellWidth() const {
    return View().content->GetComponent<GridLayout>()->CellSize().x;
}

void ScrollviewGallery::SetContentX(float x) {
    // Movement left over from the drag would otherwise carry the content off the position set
    // here.
    View().StopMovement();
    View().content->SetAnchoredPosition({x, View().content->AnchoredPosition().y});
}

}  // namespace tavrik
