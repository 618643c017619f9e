#pragma once

#include "engine/math/vector.h"

namespace tavrik {

class ScrollView;
class Slider;
class UiRect;

namespace TavrikEventSystemHelper {
/// Whether the edition's pointer is over the UI: the first finger on a phone, and else the mouse.
bool IsPointerOverSceneObject();
}  // namespace TavrikEventSystemHelper

namespace Util {
/// The range first, so that the value is kept within the new one.
void SetSliderValues(Slider& slider, float value, Vector2 minMax);
}  // namespace Util

namespace ScrollRectExtensions {
/// Brings a descendant of the content to the start of the view, and holds the view still.
void SnapTo(ScrollView& scroller, UiRect& child);
}  // namespace ScrollRectExtensions

}  // namespace tavrik
