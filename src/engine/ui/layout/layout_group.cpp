/*
 * Gives layouts the means to find, measure and place their children. PlaceWithin works out an
 * item's length and offset from its hint, limits and alignment, then leaves the rest to Place.
 */
#include "engine/ui/layout/layout_group.h"

#include <algorithm>

#include "engine/templates/fields.h"

namespace tavrik {

void LayoutGroup::Describe(Fields<LayoutGroup>& fields) {
    fields.Base<UiComponent>();
    fields.Add("padding", &LayoutGroup::padding);
}

void LayoutGroup::OnEnable() {
    GetRect().MarkLayoutDirty();
}

void LayoutGroup::OnDisable() {
    GetRect().MarkLayoutDirty();
}

std::vector<UiRect*> LayoutGroup::Items() const {
    std::vector<UiRect*> items = GetRect().ChildRects();
    std::erase_if(items, [](const UiRect* item) { return item->IsFloating(); });
    return items;
}

void LayoutGroup::Place(UiRect& item, Axis axis, float start, float length) {
    item.Resize(axis, length);
    const Rect own = GetRect().PresentRect();
    // Heights count upwards but `start` counts down from the top: in a rectangle from 0 to 100, a
    // start of 10 and a height of 20 give 70. The item's size is read here, so Resize has to come
    // first.
    const float low = axis == AxisX ? own.x + start : own.Max().y - start - item.size.y;
    item.PlaceAt(axis, low + item.size[axis] * item.pivot[axis]);
}

void LayoutGroup::PlaceWithin(UiRect& item, Axis axis, float start, float room, Align align) {
    start += item.margin.Leading(axis);
    room -= item.margin.Sum(axis);
    const SizeHint hint = item.Hint(axis);
    // With an aspect ratio, the height is never stretched, and the width is not if the item asks
    // for a height.
    const bool keepsOwnLength =
        item.AsksForLength(axis) || (item.aspect > 0 && (axis == AxisY || item.AsksForLength(AxisY)));
    const bool stretches = align == Align::Stretch && !keepsOwnLength;
    const float length =
        stretches ? Clamp(room, item.minSize[axis], item.maxSize[axis]) : Clamp(room, hint.min, hint.preferred);
    // What would stretch but has reached its limit stands in the middle.
    const float share = align == Align::End ? 1 : (align == Align::Center || stretches ? 0.5f : 0);
    // An item stretched into 200 but limited to 120 is moved on by 40.
    Place(item, axis, start + (room - length) * share, length);
}

SizeHint LayoutGroup::OuterHint(UiRect& item, Axis axis) {
    const SizeHint hint = item.Hint(axis);
    return {hint.min + item.margin.Sum(axis), hint.preferred + item.margin.Sum(axis)};
}

float LayoutGroup::InnerLength(Axis axis) const {
    return GetRect().size[axis] - padding.Sum(axis);
}

}  // namespace tavrik
