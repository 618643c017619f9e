/*
 * Scrolls content by turning input into an offset on each axis and moving the content's anchored
 * position to match. A drag changes the offset at once, while the wheel only adds to wheelTravel
 * and a released drag leaves its velocity; LateUpdate works these two off frame by frame. The
 * current offset is read from the rects each time, so moves made by other code are taken into
 * account. LateUpdate ends by comparing offset and range with those last announced.
 */
#include "engine/ui/controls/scroll_view.h"

#include <algorithm>

#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/ui/events/pointers.h"
#include "engine/ui/layout/line_layout.h"

namespace tavrik {
namespace {

/// Which way the content moves as the offset grows.
constexpr Vector2 ContentDirection{-1, 1};
/// How much of a finger's movement the content follows just beyond an end.
constexpr float RubberStiffness = 0.55f;
// In points a second.
constexpr float SlowestCoasting = 5;
constexpr float FastestTappableSpeed = 300;
// How fast, in shares a second, these catch up.
constexpr float VelocityResponse = 20;
constexpr float WheelResponse = 18;
/// In points.
constexpr float UnseenDistance = 0.05f;

SceneObject* ParentObjectOf(const Component& component) {
    const Ref<Transform> parent = component.transform->Parent();
    return parent ? parent->sceneObject : nullptr;
}

}  // namespace

TAVRIK_REGISTER(ScrollView);

void ScrollView::Describe(Fields<ScrollView>& fields) {
    fields.Base<UiComponent>();
    fields.Required("content", &ScrollView::content);
    fields.Add("horizontal", &ScrollView::horizontal);
    fields.Add("vertical", &ScrollView::vertical);
    fields.Add("movement", &ScrollView::movement);
    fields.Add("inertia", &ScrollView::inertia);
    fields.Add("decelerationRate", &ScrollView::decelerationRate);
    fields.Add("elasticity", &ScrollView::elasticity);
    fields.Add("wheelStep", &ScrollView::wheelStep);
    fields.Add("onValueChanged", &ScrollView::onValueChanged);
}

UiRect& ScrollView::Viewport() const {
    UiRect* viewport = content->ParentRect();
    return viewport ? *viewport : GetRect();
}

void ScrollView::StopMovement() {
    velocity = wheelTravel = {};
}

// x compares left edges and y compares top edges, since y points up. With the viewport's top at 0
// and the content's top at 120, y is 120.
Vector2 ScrollView::Offset() const {
    const Rect view = Viewport().LocalRect();
    const Rect inner = content->LocalRect();
    const Vector2 origin = content->transform->LocalPosition().XY();
    return {view.x - (origin.x + inner.x), origin.y + inner.Max().y - view.Max().y};
}

// Shifts by the difference, so the anchors need not be known. Going from 100 to 130 moves the
// content 30 left on x, but 30 up on y.
void ScrollView::SetOffset(Axis axis, float offset) {
    Vector2 position = content->AnchoredPosition();
    position[axis] += (offset - Offset()[axis]) * ContentDirection[axis];
    content->SetAnchoredPosition(position);
}

Vector2 ScrollView::Range() const {
    const Vector2 excess = content->Size() - Viewport().Size();
    return {std::max(excess.x, 0.f), std::max(excess.y, 0.f)};
}

Vector2 ScrollView::NormalizedPosition() const {
    const auto share = [offset = Offset(), range = Range()](Axis axis) {
        // Rounding must not keep a list that is at an end from saying so.
        if (std::abs(offset[axis]) < UnseenDistance) {
            return 0.f;
        }
        if (range[axis] == 0) {
            return offset[axis] > 0 ? 1.f : 0.f;
        }
        return std::abs(offset[axis] - range[axis]) < UnseenDistance ? 1.f : offset[axis] / range[axis];
    };
    // The offset counts from the top but y from the bottom: 100 of 400 gives 0.75.
    return {share(AxisX), 1 - share(AxisY)};
}

void ScrollView::SetNormalizedPosition(Vector2 position) {
    if (horizontal) {
        SetHorizontalPosition(position.x);
    }
    if (vertical) {
        SetVerticalPosition(position.y);
    }
}

// Stops first, or else LateUpdate would carry the old speed or wheel travel on from the new place.
void ScrollView::SetHorizontalPosition(float position) {
    StopMovement();
    SetOffset(AxisX, position * Range().x);
}

void ScrollView::SetVerticalPosition(float position) {
    StopMovement();
    SetOffset(AxisY, (1 - position) * Range().y);
}

void ScrollView::Reveal(UiRect& descendant) {
    StopMovement();
    const auto corners = descendant.WorldCorners();
    const Vector2 low = Viewport().transform->InverseTransformPoint(corners[0]).XY();
    const Vector2 high = Viewport().transform->InverseTransformPoint(corners[2]).XY();
    const Rect view = Viewport().LocalRect();
    for (const Axis axis : {AxisX, AxisY}) {
        if (Scrolls(axis)) {
            // Zero when the descendant lies within the view. In a view from -100 to 0, an item
            // from -130 to -90 gives bounds of 30 and 90, so the content moves up by 30.
            const float shift = Clamp(0, view.Min()[axis] - low[axis], view.Max()[axis] - high[axis]);
            SetOffset(axis, Clamp(Offset()[axis] + shift * ContentDirection[axis], 0, Range()[axis]));
        }
    }
}

void ScrollView::OnPotentialDrag(PointerEvent& event) {
    if (event.button != PointerButton::Left) {
        return;
    }
    // A touch on a flying list only catches it.
    if (velocity.Length() > FastestTappableSpeed) {
        event.canClick = false;
    }
    // Has to follow the speed test, which needs the velocity that this clears.
    StopMovement();
    Pointers::Send(Pointers::Nearest<ScrollView>(ParentObjectOf(*this)), &ScrollView::OnPotentialDrag, event);
}

void ScrollView::OnBeginDrag(PointerEvent& event) {
    if (event.button != PointerButton::Left || !IsActiveAndEnabled()) {
        return;
    }
    const Vector2 way = event.position - event.pressPosition;
    // The longer part of the way decides: 30 by 10 is sideways, which is across for a view that
    // scrolls only vertically. If PassDragUp returns false, this view keeps the drag.
    const bool isAcross = !Scrolls(std::abs(way.x) > std::abs(way.y) ? AxisX : AxisY);
    if (isAcross && event.dragged == sceneObject && Pointers::PassDragUp(*this, event)) {
        return;
    }
    if (const auto point = Viewport().ScreenToLocal(event.position)) {
        StopMovement();
        draggingPointer = event.pointerId;
        dragPoint = *point;
    }
}

void ScrollView::OnDrag(PointerEvent& event) {
    const auto point = draggingPointer == event.pointerId ? Viewport().ScreenToLocal(event.position) : std::nullopt;
    if (!point) {
        return;
    }
    const Vector2 pull = (*point - std::exchange(dragPoint, *point)) * ContentDirection;
    for (const Axis axis : {AxisX, AxisY}) {
        if (Scrolls(axis)) {
            const float offset = Pulled(axis, pull[axis]);
            // Counts what the content moved, not the finger, so a damped or clamped pull yields
            // less speed.
            dragTravel[axis] += (offset - Offset()[axis]) * ContentDirection[axis];
            SetOffset(axis, offset);
        }
    }
}

void ScrollView::OnEndDrag(PointerEvent& event) {
    if (draggingPointer == event.pointerId) {
        draggingPointer.reset();
    }
}

void ScrollView::OnScroll(PointerEvent& event) {
    Vector2 notches{event.scroll.x, -event.scroll.y};
    const Axis axis = std::abs(notches.x) > std::abs(notches.y) ? AxisX : AxisY;
    // A list whose content fits it leaves the wheel to the page around it.
    if (!Scrolls(axis) || Range()[axis] <= 0) {
        if (const auto outer = Pointers::Nearest<ScrollListener>(ParentObjectOf(*this))) {
            return Pointers::Send(outer, &ScrollListener::OnScroll, event);
        }
    }
    if (!Scrolls(axis)) {
        // Most mice have one wheel, and it has to serve a row that stands alone.
        notches = {notches.y, 0};
    }
    velocity = {};
    wheelTravel += notches * wheelStep;
}

void ScrollView::OnWake() {
    // Scrolling starts at the content's left end, in every language.
    if (const Ref<LineLayout> line = content ? content->GetComponent<LineLayout>() : nullptr) {
        line->KeepLeftToRight();
    }
}

void ScrollView::OnDisable() {
    draggingPointer.reset();
    StopMovement();
}

float ScrollView::Overstretch(Axis axis, float offset) const {
    return movement == ScrollMovement::Unrestricted ? 0 : offset - Clamp(offset, 0, Range()[axis]);
}

// The stretch on screen is first turned back into the full pull behind it; then the new distance
// is added and the sum is damped again. So many small steps end where one big step would. In a
// viewport of 550, a pull of 100 beyond the end shows as 55 / 1.1 = 50, and 50 turns back into
// 100.
float ScrollView::Pulled(Axis axis, float distance) const {
    const float room = std::max(Viewport().Size()[axis], 1.f);
    const float shown = Overstretch(axis, Offset()[axis]);
    // The cap of 0.99 keeps the divisor above zero when the content stands a whole viewport or
    // more beyond its end.
    const float slack = shown / (RubberStiffness * (1 - std::min(std::abs(shown) / room, 0.99f)));
    const float free = Offset()[axis] - shown + slack + distance;

    const float beyond = Overstretch(axis, free);
    const float stretch = RubberStiffness * beyond / (1 + RubberStiffness * std::abs(beyond) / room);
    return free - beyond + (movement == ScrollMovement::Elastic ? stretch : 0);
}

void ScrollView::LateUpdate() {
    const float seconds = Clock::UnscaledDeltaTime();
    if (!content || seconds <= 0) {
        return;
    }
    const Vector2 travel = std::exchange(dragTravel, {});
    if (IsDragging()) {
        // At 60 frames a second this closes a third of the gap each time, so the speed dies away
        // under a finger that rests before it lets go.
        velocity = inertia ? Lerp(velocity, travel / seconds, VelocityResponse * seconds) : Vector2::Zero;
    } else {
        for (const Axis axis : {AxisX, AxisY}) {
            if (Scrolls(axis)) {
                FollowWheel(axis, seconds);
                Coast(axis, seconds);
            }
        }
    }
    AnnounceChange();
}

void ScrollView::FollowWheel(Axis axis, float seconds) {
    float& left = wheelTravel[axis];
    if (left != 0) {
        // At 60 frames a second, a notch of 64 points moves 19.2 and then 13.44. The last point is
        // taken whole, as shares of the rest would go on shrinking without an end.
        const float step = std::abs(left) < 1 ? left : left * Clamp01(WheelResponse * seconds);
        const float offset = Offset()[axis] + step;
        const float beyond = Overstretch(axis, offset);
        left = beyond != 0 ? 0 : left - step;
        SetOffset(axis, offset - beyond);
    }
}

void ScrollView::Coast(Axis axis, float seconds) {
    float speed = velocity[axis] * ContentDirection[axis];
    float offset = Offset()[axis];
    const float beyond = Overstretch(axis, offset);
    if (std::abs(beyond) < UnseenDistance && speed == 0) {
        return;
    }

    if (beyond != 0 && movement == ScrollMovement::Elastic) {
        // SmoothDamp also updates the speed, so a fling past the end flows into the spring. On
        // arrival the offset lands on the end itself and the speed is cleared, which brings the
        // content to rest.
        const float left = SmoothDamp(beyond, 0, speed, elasticity, seconds);
        const bool hasArrived = std::abs(left) < UnseenDistance;
        offset += (hasArrived ? 0 : left) - beyond;
        speed = hasArrived ? 0 : speed;
    } else {
        // The power of the time makes this independent of the frame rate: by default, 1000 points
        // a second fall to 135 after one second. Elastic movement may pass the end here, and
        // springs back from the next frame.
        speed = inertia && std::abs(speed) > SlowestCoasting ? speed * std::pow(decelerationRate, seconds) : 0;
        offset += speed * seconds;
        if (movement == ScrollMovement::Clamped && Overstretch(axis, offset) != 0) {
            offset -= Overstretch(axis, offset);
            speed = 0;
        }
    }
    velocity[axis] = speed * ContentDirection[axis];
    SetOffset(axis, offset);
}

void ScrollView::AnnounceChange() {
    if (Offset() != announcedOffset || Range() != announcedRange) {
        // Noted before the event goes out, so a listener that moves the content causes another
        // event in the next frame.
        announcedOffset = Offset();
        announcedRange = Range();
        onValueChanged(NormalizedPosition());
    }
}

}  // namespace tavrik
