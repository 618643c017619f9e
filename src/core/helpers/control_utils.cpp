/*
 * Small helpers over the UI controls: a pointer test, a slider setup and a jump within a scroll
 * view.
 */
#include "core/helpers/control_utils.h"

#include "core/config/edition.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/events/pointers.h"

namespace tavrik {

bool TavrikEventSystemHelper::IsPointerOverSceneObject() {
    constexpr int FirstFinger = 0;
    return Pointers::IsOverUi(TavrikPlatform::IsMobile() ? FirstFinger : PointerEvent::Mouse);
}

void Util::SetSliderValues(Slider& slider, float value, Vector2 minMax) {
    slider.SetMinValue(minMax.x);
    slider.SetMaxValue(minMax.y);
    slider.SetValue(value);
}

void ScrollRectExtensions::SnapTo(ScrollView& scroller, UiRect& child) {
    constexpr int TopLeft = 1;
    // The corners read below have to reflect pending layout changes, such as a child just added.
    UiRect::LayOutNow();
    const Transform& space = *scroller.content->transform;
    // Measured in the content's own space, so its scale on the screen does not distort the offset.
    const Vector3 way = space.InverseTransformPoint(child.WorldCorners()[TopLeft]) -
                        space.InverseTransformPoint(scroller.content->WorldCorners()[TopLeft]);
    scroller.StopMovement();
    if (scroller.horizontal) {
        scroller.SetOffset(AxisX, Clamp(way.x, 0, scroller.Range().x));
    }
    if (scroller.vertical) {
        // Here y grows upwards, so a child 300 below the top has way.y = -300; with a range of 200
        // the offset ends at 200.
        scroller.SetOffset(AxisY, Clamp(-way.y, 0, scroller.Range().y));
    }
}

}  // namespace tavrik
