#pragma once

#include "engine/math/color.h"
#include "engine/ui/layout/ui_rect.h"

namespace tavrik {

class UiPainter;

/// Something that is drawn in its rectangle and can be hit by the pointer. By itself it is an invisible target.
class Graphic : public UiComponent {
public:
    static void Describe(Fields<Graphic>& fields);

    Color color = Color::White;
    Color tint = Color::White;  ///< Multiplies all that it draws; a control's state sets it.
    bool hitTarget = true;
    float hitMargin = 0;  ///< How far beyond its rectangle it is still hit.

    /// The point is in its own space.
    virtual bool IsHitAt(Vector2 point);
    /// Called for every frame that shows it. The painter works in its own space and applies the tint.
    virtual void Paint(UiPainter&) {}
    /// How far beyond its rectangle it may draw.
    virtual float Overhang() { return 0; }
};

}  // namespace tavrik
