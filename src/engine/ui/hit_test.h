#pragma once

#include "engine/ui/graphics/graphic.h"

namespace tavrik {

/// The graphics under the point that take the pointer, front first.
std::vector<Ref<Graphic>> GraphicsAt(Vector2 screenPoint);

/// A graphic that can be seen, with what the masks and the screen leave of its rectangle, in pixels.
struct VisibleGraphic {
    Ref<Graphic> graphic;
    Rect screenRect;
};

/// From back to front, whatever their own colour. Those that a group has faded out are left out.
std::vector<VisibleGraphic> VisibleGraphics();

}  // namespace tavrik
