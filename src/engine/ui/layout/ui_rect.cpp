/*
 * Holds the settings of a UI rectangle, answers questions about its place, and tracks which parent
 * it belongs to. Readers of size and position call Settle first, directly or through one another,
 * so that waiting layout is done before they answer. Setters mostly go through Change, which marks
 * the layout dirty only when a value differs; a new anchored position instead moves the transform
 * at once. The lookups of parent and children are cached only for the length of one layout pass.
 * When the rectangle enters, leaves or moves in the hierarchy, both the group it left and its new
 * surroundings are marked.
 */
#include "engine/ui/layout/ui_rect.h"

#include <algorithm>

#include "engine/templates/fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout/layout_queue.h"

namespace tavrik {
namespace {

// Fractions of the parent's size with y up, so the top edge is y = 1.
struct AnchorPreset {
    Vector2 min;
    Vector2 max;
};

/// In the order of Anchor.
constexpr AnchorPreset AnchorPresets[] = {{{0, 0}, {1, 1}},       {{0.5f, 0.5f}, {0.5f, 0.5f}},
                                          {{0, 0.5f}, {1, 0.5f}}, {{0, 1}, {1, 1}},
                                          {{0, 0}, {1, 0}},       {{0, 0}, {0, 1}},
                                          {{1, 0}, {1, 1}},       {{0, 1}, {0, 1}},
                                          {{0.5f, 1}, {0.5f, 1}}, {{1, 1}, {1, 1}},
                                          {{0, 0.5f}, {0, 0.5f}}, {{1, 0.5f}, {1, 0.5f}},
                                          {{0, 0}, {0, 0}},       {{0.5f, 0}, {0.5f, 0}},
                                          {{1, 0}, {1, 0}}};

/// A number, or "auto" for the content's.
struct WrittenLength {
    std::optional<float> points;
};

// Appends in child order. An inactive object hides everything below it, and the search stops at
// the first rectangle on each branch, whose own children are its own affair.
void CollectChildRects(const Transform& parent, std::vector<UiRect*>& rects) {
    for (const Transform* child : parent.ChildrenInPlace()) {
        if (!child->sceneObject->IsActiveSelf()) {
            continue;
        }
        if (UiRect* rect = child->GetComponent<UiRect>()) {
            rects.push_back(rect);
        } else {
            CollectChildRects(*child, rects);
        }
    }
}

}  // namespace

template <>
struct FieldCodec<WrittenLength> {
    // "auto" becomes an empty length, which SetLength takes as a wish for the content's size.
    static void Read(WrittenLength& value, const FieldReader& reader) {
        value.points = reader.Text() == "auto" ? std::nullopt : std::optional<float>(reader.Number());
    }
};

TAVRIK_REGISTER(UiRect);

void UiRect::Describe(Fields<UiRect>& fields) {
    fields.Shorthand<Anchor>("anchor", [](UiRect& self, Anchor preset) {
        self.SetAnchor(preset);
        self.floating = true;
    });
    fields.Shorthand<WrittenLength>("width", [](UiRect& self, WrittenLength width) { self.SetWidth(width.points); });
    fields.Shorthand<WrittenLength>("height",
                                    [](UiRect& self, WrittenLength height) { self.SetHeight(height.points); });
    fields.Shorthand<Vector2>("size", [](UiRect& self, Vector2 size) { self.SetSize(size); });
    fields.Shorthand<float>("minWidth", [](UiRect& self, float limit) { self.minSize.x = limit; });
    fields.Shorthand<float>("minHeight", [](UiRect& self, float limit) { self.minSize.y = limit; });
    fields.Shorthand<float>("maxWidth", [](UiRect& self, float limit) { self.maxSize.x = limit; });
    fields.Shorthand<float>("maxHeight", [](UiRect& self, float limit) { self.maxSize.y = limit; });

    fields.Add("anchorMin", &UiRect::anchorMin);
    fields.Add("anchorMax", &UiRect::anchorMax);
    fields.Add("pivot", &UiRect::pivot);
    fields.Add("offset", &UiRect::offset);
    fields.Add("sizeDelta", &UiRect::sizeDelta);
    fields.Add("hasFixedWidth", &UiRect::hasFixedWidth);
    fields.Add("hasFixedHeight", &UiRect::hasFixedHeight);
    fields.Add("minSize", &UiRect::minSize);
    fields.Add("maxSize", &UiRect::maxSize);
    fields.Add("margin", &UiRect::margin);
    fields.Add("aspect", &UiRect::aspect);
    fields.Add("aspectFit", &UiRect::aspectFit);
    fields.Add("grow", &UiRect::grow);
    fields.Add("alignSelf", &UiRect::alignSelf);
    fields.Add("floating", &UiRect::floating);
    fields.Add("placedAt", &UiRect::placedAt);
}

Vector2 UiRect::Size() {
    // During a layout pass Settle returns at once, so the answer is then the size reached so far.
    Settle();
    return size;
}

Rect UiRect::LocalRect() {
    Settle();
    return PresentRect();
}

std::array<Vector3, 4> UiRect::WorldCorners() {
    const Rect rect = LocalRect();
    const auto world = [&](float x, float y) { return transform->TransformPoint({x, y, 0}); };
    return {world(rect.x, rect.y), world(rect.x, rect.Max().y), world(rect.Max().x, rect.Max().y),
            world(rect.Max().x, rect.y)};
}

Rect UiRect::ScreenRect() {
    const Canvas* canvas = Canvas::RootOf(*this);
    // The box starts inside out, so that the first corner sets both ends.
    Vector3 min{Infinity, Infinity, 0};
    Vector3 max = -min;
    for (const Vector3 corner : WorldCorners()) {
        const auto point = canvas ? canvas->WorldToScreen(corner) : corner.XY();
        // One corner that has no place on the screen makes the whole box empty.
        if (!point) {
            return {};
        }
        min = Min(min, {point->x, point->y, 0});
        max = Max(max, {point->x, point->y, 0});
    }
    return Rect::FromCorners(min.XY(), max.XY());
}

std::optional<Vector2> UiRect::ScreenToLocal(Vector2 screenPoint) {
    Settle();
    const Canvas* canvas = Canvas::RootOf(*this);
    if (!canvas || canvas->Space() == CanvasSpace::Screen) {
        // Under a screen canvas a pixel is a world unit, so the point needs only this rectangle's
        // depth to become a world position.
        return transform->InverseTransformPoint({screenPoint.x, screenPoint.y, transform->Position().z}).XY();
    }
    const Ray ray = canvas->ScreenRay(screenPoint);
    const auto distance = Plane::Through(transform->Position(), transform->Forward()).Raycast(ray);
    return distance ? std::optional(transform->InverseTransformPoint(ray.PointAt(*distance)).XY()) : std::nullopt;
}

bool UiRect::ContainsScreenPoint(Vector2 screenPoint) {
    const auto point = ScreenToLocal(screenPoint);
    // ScreenToLocal has settled the layout already, so the present rectangle is up to date.
    return point && PresentRect().Contains(*point);
}

void UiRect::SetAnchors(Vector2 min, Vector2 max) {
    Change(anchorMin, min);
    Change(anchorMax, max);
}

void UiRect::SetAnchor(Anchor preset) {
    const auto [min, max] = AnchorPresets[static_cast<int>(preset)];
    SetAnchors(min, max);
    // The pivot goes to the middle of the anchors: for Top, (0, 1) and (1, 1) give (0.5, 1), and
    // the rectangle hangs from the upper edge.
    SetPivot((min + max) / 2);
    // A fixed length must not stretch. Collapsing here lets a template give `anchor` and a numeric
    // `width` in either order with the same result.
    for (const Axis axis : {AxisX, AxisY}) {
        if (HasFixedLength(axis)) {
            CollapseAnchors(axis);
        }
    }
}

void UiRect::SetPivot(Vector2 newPivot) {
    Change(pivot, newPivot);
}

void UiRect::CollapseAnchors(Axis axis) {
    Vector2 min = anchorMin;
    Vector2 max = anchorMax;
    min[axis] = max[axis] = LerpUnclamped(min[axis], max[axis], pivot[axis]);
    SetAnchors(min, max);
}

Vector2 UiRect::AnchoredPosition() {
    Settle();
    const Vector2 position = transform->LocalPosition().XY();
    // While the transform is where layout put it, `offset` is returned as it was set, free of
    // rounding. After a move from outside, or in a group, the offset says nothing about the place
    // and the distance is worked out.
    return position == placedAt && !ArrangingParent() ? offset : position - AnchorPoint();
}

// Leaves the layout clean, since neither the size nor the children depend on the place. Keeping
// `offset` lets a later layout restore the position when the parent's size changes.
void UiRect::SetAnchoredPosition(Vector2 position) {
    offset = position;
    const Vector2 point = AnchorPoint() + offset;
    PlaceAt(AxisX, point.x);
    PlaceAt(AxisY, point.y);
}

Vector2 UiRect::SizeDelta() {
    Settle();
    const Vector2 room = ArrangingParent() ? Vector2::Zero : AnchorRoom().Size();
    // A rectangle 280 wide, stretched over a room of 300, has a delta of -20. In a group the
    // anchors play no part, and the delta is the full size.
    return size - Vector2{Stretches(AxisX) ? room.x : 0, Stretches(AxisY) ? room.y : 0};
}

void UiRect::SetSizeDelta(Vector2 delta) {
    Change(hasFixedWidth, true);
    Change(hasFixedHeight, true);
    Change(sizeDelta, delta);
}

Vector2 UiRect::OffsetMin() {
    // With a delta of -20, a pivot of 0.5 and a position of 0 this is 10, and OffsetMax is -10: an
    // inset of 10 on both sides.
    return AnchoredPosition() - SizeDelta() * pivot;
}

Vector2 UiRect::OffsetMax() {
    return OffsetMin() + SizeDelta();
}

void UiRect::SetOffsets(Vector2 min, Vector2 max) {
    // The delta comes first, because the next line reads the new `sizeDelta`.
    SetSizeDelta(max - min);
    SetAnchoredPosition(min + sizeDelta * pivot);
}

void UiRect::SetLength(Axis axis, std::optional<float> length) {
    CollapseAnchors(axis);
    Change(axis == AxisX ? hasFixedWidth : hasFixedHeight, length.has_value());
    // Without a length the delta returns to 0, so that an old length does not linger.
    Change(sizeDelta[axis], length.value_or(0));
}

void UiRect::SetSize(Vector2 newSize) {
    SetWidth(newSize.x);
    SetHeight(newSize.y);
}

void UiRect::SetAspect(float ratio, AspectFit fit) {
    Change(aspect, ratio);
    Change(aspectFit, fit);
}

void UiRect::SetFloating(bool floats) {
    if (std::exchange(floating, floats) != floats) {
        // Marking itself would not be enough: once it floats, its marking no longer reaches the
        // group, which must still close the gap.
        OnParentChanged();
    }
}

UiRect* UiRect::ParentRect() const {
    const unsigned pass = LayoutQueue::Pass();
    // A null parent is cached too; the pass number, not the pointer, tells whether the entry
    // holds. Outside a pass the hierarchy may change between calls, so the search is made afresh.
    if (pass != 0 && surroundings.parentPass == pass) {
        return surroundings.parent;
    }
    const Transform* parent = transform->Parent();
    UiRect* rect = parent ? parent->GetComponentInParent<UiRect>().Get() : nullptr;
    if (pass != 0) {
        surroundings.parentPass = pass;
        surroundings.parent = rect;
    }
    return rect;
}

std::vector<UiRect*> UiRect::ChildRects() const {
    if (LayoutQueue::Pass() != 0) {
        return ChildRectsInPass();
    }
    std::vector<UiRect*> rects;
    CollectChildRects(*transform, rects);
    return rects;
}

const std::vector<UiRect*>& UiRect::ChildRectsInPass() const {
    const unsigned pass = LayoutQueue::Pass();
    // The reference points into the cache. Within a pass the list is collected once, so
    // LayOutInside can walk it while it lays out the children.
    if (pass == 0 || surroundings.childrenPass != pass) {
        surroundings.childrenPass = pass;
        surroundings.children.clear();
        CollectChildRects(*transform, surroundings.children);
    }
    return surroundings.children;
}

void UiRect::OnEnable() {
    OnParentChanged();
}

void UiRect::OnDisable() {
    LeaveGroup();
}

void UiRect::LeaveGroup() {
    // Works from `lastParent`, because by now the hierarchy may already show another parent, or
    // this object may be inactive.
    if (lastParent && lastParent->OwnGroup()) {
        lastParent->MarkLayoutDirty();
    }
}

void UiRect::OnParentChanged() {
    UiRect* parent = ParentRect();
    // One that stays in the group that arranges it has that group marked by its own marking.
    const bool staysArranged =
        parent && parent == lastParent.Get() && !floating && sceneObject->IsActiveSelf() && parent->OwnGroup();
    if (!staysArranged) {
        LeaveGroup();
    }
    // Replaced only after LeaveGroup, which needs the old parent.
    lastParent = parent;
    MarkLayoutDirty();
}

void UiRect::OnChildrenChanged() {
    // Without a group the children follow their own anchors, and their coming and going does not
    // affect this rectangle.
    if (OwnGroup()) {
        MarkLayoutDirty();
    }
}

void UiComponent::Describe(Fields<UiComponent>& fields) {
    fields.Requires<UiRect>();
}

UiRect& UiComponent::GetRect() const {
    if (!ownRect) {
        ownRect = sceneObject->GetOrAddComponent<UiRect>();
    }
    return *ownRect;
}

}  // namespace tavrik
