/*
 * Registers a graphic's fields by name and decides whether a point hits it.
 */
#include "engine/ui/graphics/graphic.h"

#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(Graphic);

void Graphic::Describe(Fields<Graphic>& fields) {
    fields.Base<UiComponent>();
    fields.Add("color", &Graphic::color);
    fields.Add("tint", &Graphic::tint);
    fields.Add("hitTarget", &Graphic::hitTarget);
    fields.Add("hitMargin", &Graphic::hitMargin);
}

bool Graphic::IsHitAt(Vector2 point) {
    // A negative inset grows the rectangle: with a margin of 10, 40 by 40 becomes 60 by 60.
    return hitTarget && Insets::All(-hitMargin).Shrink(GetRect().LocalRect()).Contains(point);
}

}  // namespace tavrik
