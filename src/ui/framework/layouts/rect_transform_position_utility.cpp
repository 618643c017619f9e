/*
 * Places a rectangle so that its pivot lies on a chosen point of an area, moved by a padding. Both
 * public functions end in PinTo and differ in the area, which is a target's screen rectangle or
 * the safe area, and in the direction of the padding.
 */
#include "ui/framework/layouts/rect_transform_position_utility.h"

#include "engine/platform/screen.h"
#include "engine/scene/transform.h"
#include "engine/ui/layout/ui_rect.h"

namespace tavrik {

namespace {

/// As shares of a rectangle's size, from its lower left corner.
Vector2 PlaceOfAnchor(PinAnchor anchor) {
    // In the order of PinAnchor, whose value is the index.
    constexpr Vector2 Places[] = {{0, 1},    {1, 1},    {0, 0},    {1, 0},      {0, 0.5f},
                                  {1, 0.5f}, {0.5f, 1}, {0.5f, 0}, {0.5f, 0.5f}};
    return Places[static_cast<int>(anchor)];
}

void PinTo(UiRect& rect, Vector2 pivot, Rect area, PinAnchor anchor, Vector2 shift) {
    const Vector2 place = PlaceOfAnchor(anchor);
    rect.SetPivot(pivot);
    UiRect::LayOutNow();
    // An area at x 100 with a width of 200, a place of 1 and a shift of 8 give x 308.
    rect.transform->SetPosition({area.x + area.width * place.x + shift.x, area.y + area.height * place.y + shift.y, 0});
}

}  // namespace

Vector2 Padding::At(PinAnchor anchor) const {
    const auto outwards = [](float place, float low, float high) {
        // The low sides point to the negative and the high sides to the positive; a centred place
        // is not shifted.
        return place == 0 ? -low : (place == 1 ? high : 0);
    };
    const Vector2 place = PlaceOfAnchor(anchor);
    return {outwards(place.x, left, right), outwards(place.y, bottom, top)};
}

void RectTransformPositionUtility::SetAnchoredPositionFromTarget(UiRect& source, UiRect& target, Vector2 sourcePivot,
                                                                 PinAnchor targetAnchor, const Padding& padding) {
    PinTo(source, sourcePivot, target.ScreenRect(), targetAnchor, padding.At(targetAnchor));
}

void RectTransformPositionUtility::SetPositionInSafeArea(UiRect& rect, PivotAlignment sourcePivot, PinAnchor alignment,
                                                         const Padding& padding) {
    // The alignments run in rows of three from the top left. Right is 5, so column 2 and row 1,
    // which makes the pivot (1, 0.5).
    const int column = static_cast<int>(sourcePivot) % 3;
    const int row = static_cast<int>(sourcePivot) / 3;
    const Vector2 pivot{static_cast<float>(column) / 2, 1 - static_cast<float>(row) / 2};
    // Negated, as At points outwards and the rectangle has to move inwards.
    PinTo(rect, pivot, Screen::SafeArea(), alignment, -padding.At(alignment));
}

}  // namespace tavrik
