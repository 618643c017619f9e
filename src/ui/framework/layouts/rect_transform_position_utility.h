#pragma once

#include "engine/math/vector.h"

namespace tavrik {

class UiRect;

enum class PinAnchor {
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
    CenterLeft,
    CenterRight,
    TopCenter,
    BottomCenter,
    Center
};
enum class PivotAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// Distances from the four sides, in pixels.
struct Padding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;

    /// Points outwards from that place.
    Vector2 At(PinAnchor anchor) const;
};

/// Pins a rectangle of a screen canvas by its pivot, as a hint beside a button.
namespace RectTransformPositionUtility {

/// Outside the target by the padding.
void SetAnchoredPositionFromTarget(UiRect& source, UiRect& target, Vector2 sourcePivot, PinAnchor targetAnchor,
                                   const Padding& padding);
/// Inside the safe area by the padding.
void SetPositionInSafeArea(UiRect& rect, PivotAlignment sourcePivot, PinAnchor alignment, const Padding& padding);

}  // namespace RectTransformPositionUtility

}  // namespace tavrik
