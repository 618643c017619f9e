// How a rectangle gets its size and place.

#include <algorithm>

#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/layout/layout_queue.h"

namespace tavrik {

// Climbs as long as a group places the rectangle, because a changed item can change the size of
// its group and the places of its siblings. The first rectangle that no group places is queued.
// The cached hints are dropped on the way up, since each group's measure is built from those of
// its items.
void UiRect::MarkLayoutDirty() {
    for (const Axis axis : {AxisX, AxisY}) {
        needsLayout[axis] = true;
        contentHints[axis].reset();
    }
    // Setters may run before the component has an object; the flags are set, but there is nothing
    // to queue.
    if (!sceneObject) {
        return;
    }
    if (UiRect* parent = ArrangingParent()) {
        parent->MarkLayoutDirty();
    } else {
        LayoutQueue::Add(*this);
    }
}

LayoutGroup* UiRect::OwnGroup() const {
    if (const std::uint32_t version = sceneObject->ComponentsVersion() + 1; surroundings.groupVersion != version) {
        surroundings.groupVersion = version;
        surroundings.group = GetComponent<LayoutGroup>();
    }
    LayoutGroup* group = surroundings.group;
    // Tested on each call, outside the cache, so a disabled group stops arranging at once.
    return group && group->IsEnabled() ? group : nullptr;
}

const Canvas* UiRect::OwnCanvas() const {
    if (const std::uint32_t version = sceneObject->ComponentsVersion() + 1; surroundings.canvasVersion != version) {
        surroundings.canvasVersion = version;
        surroundings.canvas = GetComponent<Canvas>();
    }
    return surroundings.canvas;
}

UiRect* UiRect::ArrangingParent() const {
    UiRect* parent = floating || !sceneObject->IsActiveSelf() ? nullptr : ParentRect();
    return parent && parent->OwnGroup() ? parent : nullptr;
}

Rect UiRect::PresentRect() const {
    // A width of 100 with a pivot of 0.25 runs from -25 to 75.
    return {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
}

Rect UiRect::AnchorRoom() const {
    const UiRect* parent = ParentRect();
    // Reads the parent's size as it stands, so the parent must have been sized first. Without a
    // parent the room starts from an empty rectangle.
    const Rect whole = parent ? parent->PresentRect() : Rect{};
    return margin.Shrink(
        Rect::FromCorners(whole.Min() + whole.Size() * anchorMin, whole.Min() + whole.Size() * anchorMax));
}

Vector2 UiRect::AnchorPoint() const {
    const Rect room = AnchorRoom();
    return room.Min() + room.Size() * pivot;
}

SizeHint UiRect::ContentHint(Axis axis) {
    if (!contentHints[axis]) {
        SizeHint largest;
        for (const auto& component : sceneObject->Components()) {
            auto* content = dynamic_cast<SizedContent*>(component.get());
            if (content && component->IsEnabled()) {
                const SizeHint hint = content->Measure(axis);
                // Several contents on one object do not add up; the largest need counts, and the
                // preferred size is at least the minimum.
                largest = {std::max(largest.min, hint.min), std::max({largest.preferred, hint.preferred, hint.min})};
            }
        }
        contentHints[axis] = largest;
    }
    return *contentHints[axis];
}

SizeHint UiRect::Hint(Axis axis) {
    const auto exactly = [](float length) { return SizeHint{length, length}; };
    SizeHint hint;
    if (AsksForLength(axis)) {
        hint = exactly(sizeDelta[axis]);
    } else if (aspect > 0 && axis == AxisY) {
        // Relies on the width being settled. With an aspect of 2, a width of 200 gives a height of
        // 100, while in the next branch a fixed height of 50 gives a width of 100.
        hint = exactly(size.x / aspect);
    } else if (aspect > 0 && AsksForLength(AxisY)) {
        hint = exactly(sizeDelta.y * aspect);
    } else {
        hint = ContentHint(axis);
    }
    return {Clamp(hint.min, minSize[axis], maxSize[axis]), Clamp(hint.preferred, minSize[axis], maxSize[axis])};
}

Vector2 UiRect::PreferredSize() {
    Settle();
    return {ContentHint(AxisX).preferred, ContentHint(AxisY).preferred};
}

float UiRect::AnchoredLength(Axis axis) {
    const Vector2 room = AnchorRoom().Size();
    if (aspect > 0 && aspectFit != AspectFit::Follow) {
        // For an aspect of 2 in a room of 300 by 100, Inside gives 200 by 100 and Cover 300 by
        // 150.
        const float width =
            aspectFit == AspectFit::Inside ? std::min(room.x, room.y * aspect) : std::max(room.x, room.y * aspect);
        return axis == AxisX ? width : width / aspect;
    }
    // The height follows the width unless it is fixed itself; the width follows only a fixed
    // height. The two can therefore not wait for each other.
    const bool followsOtherAxis = aspect > 0 && !HasFixedLength(axis) && (axis == AxisY || HasFixedLength(AxisY));
    if (!Stretches(axis) || followsOtherAxis) {
        return Hint(axis).preferred;
    }
    return Clamp(room[axis] + sizeDelta[axis], minSize[axis], maxSize[axis]);
}

void UiRect::Settle() {
    // Layout code reads sizes too, and must not start another layout from within.
    if (LayoutQueue::IsRunning()) {
        return;
    }
    LayoutQueue::Flush();
    if (sceneObject->IsActiveInHierarchy()) {
        return;
    }
    // An inactive rectangle is not in the queue, so Flush has passed it by. Its ancestors go
    // first, since its anchors need their sizes.
    if (UiRect* parent = ParentRect()) {
        parent->Settle();
    }
    LayoutQueue::LayOutAlone(*this);
}

void UiRect::LayOut() {
    const bool isArranged = ArrangingParent();
    // The whole subtree gets its widths before any heights are placed here.
    for (const Axis axis : {AxisX, AxisY}) {
        if (!isArranged) {
            PlaceByAnchors(axis);
        }
        LayOutInside(axis);
    }
}

void UiRect::PlaceByAnchors(Axis axis) {
    const Canvas* canvas = OwnCanvas();
    if (canvas && canvas->IsRoot() && canvas->Space() == CanvasSpace::Screen) {
        const float factor = canvas->ScaleFactor();
        transform->SetLocalScale(Vector3::One * factor);
        // The transform's scale turns points into pixels: 1200 pixels at a factor of 2 make 600
        // points. The position below stays in pixels, as the scale does not apply to it.
        Resize(axis, Screen::Size()[axis] / factor);
        PlaceAt(axis, Screen::Size()[axis] * pivot[axis]);
        return;
    }
    if (axis == AxisY && aspectFit != AspectFit::Follow) {
        // The width depends on the parent's height, which has only now been settled.
        Resize(AxisX, AnchoredLength(AxisX));
    }
    Resize(axis, AnchoredLength(axis));
    const float anchorPoint = AnchorPoint()[axis];
    // A position written from outside is adopted, not overwritten: moved to 130 with its anchor
    // point at 100, the rectangle keeps an offset of 30.
    if (const float position = transform->LocalPosition()[axis]; position != placedAt[axis]) {
        offset[axis] = position - anchorPoint;
    }
    PlaceAt(axis, anchorPoint + offset[axis]);
}

void UiRect::PlaceAt(Axis axis, float pivotPosition) {
    Vector3 position = transform->LocalPosition();
    // Both must be written together, or the next layout would take this move for one from outside.
    position[axis] = placedAt[axis] = pivotPosition;
    transform->SetLocalPosition(position);
}

void UiRect::Resize(Axis axis, float length) {
    // Negative, infinite and NaN lengths all become 0, so they do not spread to the children.
    length = length > 0 && std::isfinite(length) ? length : 0;
    if (std::exchange(size[axis], length) != length) {
        needsLayout[axis] = true;
        LayoutQueue::NoteResized(*this);
    }
}

void UiRect::LayOutInside(Axis axis) {
    if (axis == AxisY) {
        LayOutInside(AxisX);
    }
    // A clean axis ends the descent here. A dirty rectangle further down is not lost, as
    // MarkLayoutDirty has queued it or a rectangle above it.
    if (!std::exchange(needsLayout[axis], false)) {
        return;
    }
    if (axis == AxisX) {
        // Heights follow from widths.
        contentHints[AxisY].reset();
        needsLayout[AxisY] = true;
    }
    LayoutGroup* group = OwnGroup();
    if (group) {
        // The group goes first, so that the items it places have their new size before the loop
        // lays out their insides.
        group->Arrange(axis);
    }
    for (UiRect* child : ChildRectsInPass()) {
        if (!group || child->floating) {
            child->PlaceByAnchors(axis);
        }
        child->LayOutInside(axis);
    }
}

}  // namespace tavrik
