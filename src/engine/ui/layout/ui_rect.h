#pragma once

#include <array>
#include <optional>

#include "engine/scene/scene_object.h"
#include "engine/ui/layout/insets.h"

namespace tavrik {

class Canvas;
class LayoutGroup;

/// Anchors and a pivot in one word. A side (Top, Left...) stretches along that side; Middle is a band from left to
/// right.
enum class Anchor {
    Fill,
    Center,
    Middle,
    Top,
    Bottom,
    Left,
    Right,
    TopLeft,
    TopCenter,
    TopRight,
    CenterLeft,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};

/// Where an item stands in the room that a layout has for it. Start is left or top.
enum class Align { Start, Center, End, Stretch };

/// How a rectangle keeps its aspect. Follow derives the height, or the width when only the height is fixed. Inside and
/// Cover fit the room between its anchors.
enum class AspectFit { Follow, Inside, Cover };

/// What something asks of a layout along one axis.
struct SizeHint {
    float min = 0;
    float preferred = 0;
};

/// The role of a component that gives its rectangle a natural size, as a text or a layout group does.
class SizedContent {
public:
    /// Widths are settled before heights are asked for. Call UiRect::MarkLayoutDirty when the answer changes.
    virtual SizeHint Measure(Axis axis) = 0;

protected:
    ~SizedContent() = default;
};

/// A rectangle of the UI, in points, y up. The transform sits at its pivot, and may be moved, turned and scaled.
///
/// It fills its parent until told otherwise. Along an axis where its anchors coincide, or where a layout group places
/// it, it has its fixed size or else that of its content. Objects without a rectangle are looked through.
/// Whatever is read here is up to date: pending layout is done first.
class UiRect final : public Component {
public:
    static void Describe(Fields<UiRect>& fields);

    /// Does all pending layout, and raises `resized`. Every frame does; call it before reading a transform's position.
    static void LayOutNow();

    Event<> resized;  ///< In the frame's layout phase, after its size changed.

    Vector2 Size();
    float Width() { return Size().x; }
    float Height() { return Size().y; }
    /// In its own space, where the pivot is the origin.
    Rect LocalRect();
    /// Bottom left, top left, top right, bottom right. Under a screen canvas the world's unit is the pixel.
    std::array<Vector3, 4> WorldCorners();
    /// The upright box around it, in pixels.
    Rect ScreenRect();
    /// Nothing when the point's ray misses the plane of a world canvas.
    std::optional<Vector2> ScreenToLocal(Vector2 screenPoint);
    bool ContainsScreenPoint(Vector2 screenPoint);

    Vector2 AnchorMin() const { return anchorMin; }
    Vector2 AnchorMax() const { return anchorMax; }
    Vector2 Pivot() const { return pivot; }
    void SetAnchors(Vector2 min, Vector2 max);
    void SetAnchorMin(Vector2 min) { SetAnchors(min, anchorMax); }
    void SetAnchorMax(Vector2 max) { SetAnchors(anchorMin, max); }
    void SetAnchor(Anchor preset);
    void SetPivot(Vector2 newPivot);

    /// The pivot's distance from its place between the anchors. Setting it costs no layout.
    Vector2 AnchoredPosition();
    void SetAnchoredPosition(Vector2 position);
    /// The size beyond the distance between the anchors. Setting it fixes both axes.
    Vector2 SizeDelta();
    void SetSizeDelta(Vector2 delta);
    /// The lower left and upper right corners, from their anchors.
    Vector2 OffsetMin();
    Vector2 OffsetMax();
    void SetOffsets(Vector2 min, Vector2 max);
    void SetOffsetMin(Vector2 min) { SetOffsets(min, OffsetMax()); }
    void SetOffsetMax(Vector2 max) { SetOffsets(OffsetMin(), max); }

    /// These end any stretching along the axis. Without a length it takes its content's.
    void SetLength(Axis axis, std::optional<float> length);
    void SetWidth(std::optional<float> width) { SetLength(AxisX, width); }
    void SetHeight(std::optional<float> height) { SetLength(AxisY, height); }
    void SetSize(Vector2 newSize);
    bool HasFixedLength(Axis axis) const { return axis == AxisX ? hasFixedWidth : hasFixedHeight; }

    Vector2 MinSize() const { return minSize; }
    Vector2 MaxSize() const { return maxSize; }
    void SetMinSize(Vector2 limit) { Change(minSize, limit); }
    void SetMaxSize(Vector2 limit) { Change(maxSize, limit); }
    /// Kept clear around it, between its anchors and in a layout group alike.
    Insets Margin() const { return margin; }
    void SetMargin(Insets room) { Change(margin, room); }
    /// Width over height; 0 for none.
    float Aspect() const { return aspect; }
    void SetAspect(float ratio, AspectFit fit = AspectFit::Follow);

    /// Its share of the room that a row or column has left.
    float Grow() const { return grow; }
    void SetGrow(float share) { Change(grow, share); }
    /// In place of the group's alignment.
    std::optional<Align> AlignSelf() const { return alignSelf; }
    /// A floating rectangle keeps to its anchors inside a layout group. An `anchor` in a template makes it one.
    bool IsFloating() const { return floating; }
    void SetFloating(bool floats);

    /// What it asks of a layout, without its margin: its fixed length or its content's, within its limits.
    SizeHint Hint(Axis axis);
    /// What its content would like, whatever size it has been given.
    Vector2 PreferredSize();
    void MarkLayoutDirty();

    /// The nearest rectangle above it, or null.
    UiRect* ParentRect() const;
    /// The nearest ones below it that are active themselves, in order.
    std::vector<UiRect*> ChildRects() const;

private:
    friend class LayoutGroup;
    friend class LayoutQueue;

    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;
    void OnChildrenChanged() override;

    template <class Value>
    void Change(Value& field, const Value& value) {
        if (!(field == value)) {
            field = value;
            MarkLayoutDirty();
        }
    }

    bool Stretches(Axis axis) const { return anchorMin[axis] != anchorMax[axis]; }
    /// A size delta counts as a length where no anchors stretch it, and in a layout group.
    bool AsksForLength(Axis axis) const { return HasFixedLength(axis) && (!Stretches(axis) || sizeDelta[axis] > 0); }
    void CollapseAnchors(Axis axis);
    /// Has the group in which it last stood close the gap.
    void LeaveGroup();
    LayoutGroup* OwnGroup() const;
    /// The parent, when its layout group places this rectangle.
    UiRect* ArrangingParent() const;
    Rect PresentRect() const;
    /// The room between the anchors, less the margin, in the parent's space.
    Rect AnchorRoom() const;
    Vector2 AnchorPoint() const;
    SizeHint ContentHint(Axis axis);
    float AnchoredLength(Axis axis);

    void Settle();
    void LayOut();
    void PlaceByAnchors(Axis axis);
    void PlaceAt(Axis axis, float pivotPosition);
    void Resize(Axis axis, float length);
    void LayOutInside(Axis axis);

    Vector2 anchorMin = Vector2::Zero;
    Vector2 anchorMax = Vector2::One;
    Vector2 pivot{0.5f, 0.5f};
    Vector2 offset;
    Vector2 sizeDelta;
    Vector2 minSize;
    Vector2 maxSize{Infinity, Infinity};
    Insets margin;
    float aspect = 0;
    float grow = 0;
    AspectFit aspectFit = AspectFit::Follow;
    std::optional<Align> alignSelf;
    bool hasFixedWidth = false;
    bool hasFixedHeight = false;
    bool floating = false;

    Vector2 size;
    Vector2 placedAt;  ///< The local position last given to the transform. Any other was written from outside.
    Ref<UiRect> lastParent;
    std::optional<SizeHint> contentHints[2];
    bool needsLayout[2] = {true, true};
    bool isQueued = false;
    bool owesResizedEvent = false;

    /// What it last found around itself. Its own group and canvas hold while its object's components version does
    /// (kept here one higher, so that 0 is none). The rectangles above and below it hold for the rest of the layout
    /// pass of that number (`LayoutQueue::Pass`): a pass changes sizes and places alone, never the objects, their
    /// components or their activity.
    struct Surroundings {
        std::uint32_t groupVersion = 0;
        std::uint32_t canvasVersion = 0;
        unsigned parentPass = 0;
        unsigned childrenPass = 0;
        LayoutGroup* group = nullptr;
        const Canvas* canvas = nullptr;
        UiRect* parent = nullptr;
        std::vector<UiRect*> children;
    };
    /// The child rectangles, as ChildRects gives them; within a pass, those that it found first.
    const std::vector<UiRect*>& ChildRectsInPass() const;
    const Canvas* OwnCanvas() const;

    mutable Surroundings surroundings;
};

/// A component that lives on a rectangle.
class UiComponent : public Component {
public:
    static void Describe(Fields<UiComponent>& fields);

    UiRect& GetRect() const;

private:
    mutable Ref<UiRect> ownRect;
};

}  // namespace tavrik
