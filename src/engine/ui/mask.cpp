/*
 * Works out a mask's rounded area and tests screen points against it, with the radius held between
 * zero and half the shorter side.
 */
#include "engine/ui/mask.h"

#include <algorithm>

#include "engine/templates/fields.h"
#include "engine/ui/graphics/image.h"

namespace tavrik {

TAVRIK_REGISTER(Mask);

void Mask::Describe(Fields<Mask>& fields) {
    fields.Base<UiComponent>();
    fields.Add("cornerRadius", &Mask::cornerRadius);
    fields.Add("inset", &Mask::inset);
}

float Mask::Radius() const {
    const Image* image = GetComponent<Image>();
    return Clamp(cornerRadius.value_or(image ? image->radius : 0), 0, std::min(Area().width, Area().height) / 2);
}

bool Mask::Shows(Vector2 screenPoint) const {
    const auto point = GetRect().ScreenToLocal(screenPoint);
    if (!point || !Area().Contains(*point)) {
        return false;
    }
    // A point counts when it lies within the radius of this inner rectangle. In an area from (0,
    // 0) to (100, 60) with radius 10, the point (1, 1) is about 12.7 from (10, 10) and so falls
    // outside the rounded corner.
    const Rect core = Insets::All(Radius()).Shrink(Area());
    return Distance(*point, {Clamp(point->x, core.x, core.Max().x), Clamp(point->y, core.y, core.Max().y)}) <= Radius();
}

}  // namespace tavrik
