#pragma once

#include "engine/ui/events/pointer_listeners.h"
#include "engine/ui/layout/ui_rect.h"

namespace tavrik {

/// What happens at the content's ends.
enum class ScrollMovement { Elastic, Clamped, Unrestricted };

/// Moves its content inside a viewport by drag and wheel. Others may move the content too, at any time. A drag or a
/// turn of the wheel along an axis that it does not scroll goes to the scroll view around it.
class ScrollView : public UiComponent,
                   public PotentialDragListener,
                   public BeginDragListener,
                   public DragListener,
                   public EndDragListener,
                   public ScrollListener {
public:
    static void Describe(Fields<ScrollView>& fields);

    /// Gives the normalised position, once in each frame in which the content moved or either size changed.
    Event<Vector2> onValueChanged;

    Ref<UiRect> content;  ///< Its parent is the viewport.
    bool horizontal = false;
    bool vertical = true;
    ScrollMovement movement = ScrollMovement::Elastic;
    bool inertia = true;
    float decelerationRate = 0.135f;  ///< The share of its speed that is left after a second.
    float elasticity = 0.1f;          ///< About how many seconds it takes to spring back.
    float wheelStep = 64;             ///< Points to a notch.
    Vector2 velocity;                 ///< Of the content, in points a second.

    UiRect& Viewport() const;
    bool IsDragging() const { return draggingPointer.has_value(); }
    void StopMovement();

    /// How far it is scrolled from the left and from the top, in points; beyond 0..Range() when overstretched.
    Vector2 Offset() const;
    /// It keeps its speed.
    void SetOffset(Axis axis, float offset);
    /// How much longer the content is than the viewport; 0 when it fits.
    Vector2 Range() const;

    /// x is 0 at the left end and y is 0 at the bottom, so a list starts at y = 1.
    Vector2 NormalizedPosition() const;
    float HorizontalPosition() const { return NormalizedPosition().x; }
    float VerticalPosition() const { return NormalizedPosition().y; }
    void SetNormalizedPosition(Vector2 position);
    void SetHorizontalPosition(float position);
    void SetVerticalPosition(float position);
    /// Scrolls no further than it takes to show a descendant of the content.
    void Reveal(UiRect& descendant);

    void OnPotentialDrag(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
    void OnScroll(PointerEvent& event) override;

protected:
    void OnWake() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    bool Scrolls(Axis axis) const { return axis == AxisX ? horizontal : vertical; }
    /// The offset's distance beyond the nearer end.
    float Overstretch(Axis axis, float offset) const;
    /// Where a drag by that much leaves the offset: beyond an end it follows less and less.
    float Pulled(Axis axis, float distance) const;
    void FollowWheel(Axis axis, float seconds);
    void Coast(Axis axis, float seconds);
    void AnnounceChange();

    std::optional<int> draggingPointer;
    Vector2 dragPoint;    ///< In the viewport's space.
    Vector2 dragTravel;   ///< Of the content in this frame.
    Vector2 wheelTravel;  ///< Still to be scrolled.
    Vector2 announcedOffset;
    Vector2 announcedRange;
};

}  // namespace tavrik
