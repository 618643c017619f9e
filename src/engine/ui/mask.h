#pragma once

#include "engine/ui/layout/ui_rect.h"

namespace tavrik {

/// Cuts its descendants to its rectangle, for the eye and for the pointer.
class Mask : public UiComponent {
public:
    static void Describe(Fields<Mask>& fields);

    /// Without one, that of the image on the same object.
    std::optional<float> cornerRadius;
    Insets inset;

    /// In its own space.
    Rect Area() const { return inset.Shrink(GetRect().LocalRect()); }
    float Radius() const;
    bool Shows(Vector2 screenPoint) const;
};

}  // namespace tavrik
