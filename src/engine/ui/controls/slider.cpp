/*
 * Turns presses and drags on a track into a number, and shows that number through the anchors of
 * the fill and the handle. A press moves nothing yet; it only notes where the handle was taken.
 * What follows decides: a drag along the track or a tap goes through Follow to Set, while a drag
 * across it may be passed on, and then the release must not count as a tap.
 */
#include "engine/ui/controls/slider.h"

#include <cmath>

#include "engine/templates/fields.h"
#include "engine/ui/events/pointers.h"

namespace tavrik {

TAVRIK_REGISTER(Slider);

void Slider::Describe(Fields<Slider>& fields) {
    fields.Base<Control>();
    fields.Add("minValue", &Slider::minValue);
    fields.Add("maxValue", &Slider::maxValue);
    fields.Add("value", &Slider::value);
    fields.Add("wholeNumbers", &Slider::wholeNumbers);
    fields.Add("direction", &Slider::direction);
    fields.Add("fill", &Slider::fill);
    fields.Add("handle", &Slider::handle);
    fields.Add("onValueChanged", &Slider::onValueChanged);
    fields.Method("SetValue", &Slider::SetValue);
}

// Describe binds the value's field directly, so a value set that way has not been through Set;
// this clamps, rounds and shows it without an event.
void Slider::OnEnable() {
    Control::OnEnable();
    Set(value, false);
}

void Slider::SetMinValue(float limit) {
    minValue = limit;
    Set(value, false);
}

void Slider::SetMaxValue(float limit) {
    maxValue = limit;
    // Needed even when the value stays as it is, since its share changes: 5 stands at 0.5 of 0..10
    // but at 0.25 of 0..20.
    Set(value, false);
}

void Slider::Set(float input, bool notify) {
    // NaN would slip through the comparisons of a clamp, so the old value stands in for it.
    const float clamped = Clamp(std::isnan(input) ? value : input, minValue, maxValue);
    const float before = std::exchange(value, wholeNumbers ? Round(clamped) : clamped);
    // Comes before the event, so listeners find the handle already in its new place.
    ShowValue();
    if (notify && value != before) {
        onValueChanged(value);
    }
}

void Slider::OnPointerDown(PointerEvent& event) {
    Control::OnPointerDown(event);
    if (!Takes(event)) {
        return;
    }
    isDragged = isPassedOn = false;
    grabOffset = {};
    if (handle && handle->ContainsScreenPoint(event.position)) {
        // Follow subtracts this, so a handle taken near its edge does not jump to centre itself
        // under the pointer.
        grabOffset = event.position - handle->ScreenRect().Center();
    }
}

void Slider::OnPointerUp(PointerEvent& event) {
    Control::OnPointerUp(event);
    // A tap: the handle goes where the track was touched.
    if (Takes(event) && !isDragged && !isPassedOn) {
        Follow(event);
    }
}

void Slider::OnPotentialDrag(PointerEvent&) {}

void Slider::OnBeginDrag(PointerEvent& event) {
    if (!Takes(event)) {
        return;
    }
    const Vector2 way = event.position - event.pressPosition;
    const Axis along = Along();
    // For a horizontal slider, a way of 8 by 20 is across. An even way counts as along, and so
    // does one across that PassDragUp does not hand on.
    const bool isAcross = std::abs(way[along == AxisX ? AxisY : AxisX]) > std::abs(way[along]);
    if (isAcross && Pointers::PassDragUp(*this, event)) {
        isPassedOn = true;
        return;
    }
    isDragged = true;
    Follow(event);
}

void Slider::OnDrag(PointerEvent& event) {
    if (Takes(event) && isDragged) {
        Follow(event);
    }
}

Axis Slider::Along() const {
    return direction == SliderDirection::Rightwards || direction == SliderDirection::Leftwards ? AxisX : AxisY;
}

bool Slider::IsReversed() const {
    return direction == SliderDirection::Leftwards || direction == SliderDirection::Downwards;
}

// Anchors are shares of the parent's rect, so Follow has to measure in the same rect for the
// handle to land under the pointer.
UiRect& Slider::Track() const {
    const Ref<UiRect> part = handle ? handle : fill;
    return part ? *part->ParentRect() : GetRect();
}

void Slider::Follow(const PointerEvent& event) {
    if (const auto point = Track().ScreenToLocal(event.position - grabOffset)) {
        const Rect track = Track().LocalRect();
        const float share = InverseLerp(track.Min()[Along()], track.Max()[Along()], (*point)[Along()]);
        SetNormalizedValue(IsReversed() ? 1 - share : share);
    }
}

void Slider::ShowValue() {
    // A Leftwards slider at 0.3 puts the handle at 0.7 and fills from 0.7 to 1.
    const float place = IsReversed() ? 1 - NormalizedValue() : NormalizedValue();
    const auto span = [axis = Along()](UiRect& part, float from, float to) {
        Vector2 min = part.AnchorMin();
        Vector2 max = part.AnchorMax();
        min[axis] = from;
        max[axis] = to;
        part.SetAnchors(min, max);
    };
    if (fill) {
        span(*fill, IsReversed() ? place : 0, IsReversed() ? 1 : place);
    }
    if (handle) {
        span(*handle, place, place);
    }
}

}  // namespace tavrik
