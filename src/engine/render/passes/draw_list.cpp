/*
 * Decides what a view can see, and keeps the program-wide list of functions that add to each
 * view's items.
 */
#include "engine/render/draw_list.h"

#include "engine/object/failure.h"
#include "engine/object/immortal.h"
#include "engine/render/camera.h"

namespace tavrik {

bool DrawList::Sees(const Bounds& bounds, int layer) const {
    return camera.layers.Has(layer) && frustum.Intersects(bounds);
}

WorldPass::WorldPass(void (*collect)(DrawList&)) {
    // CollectAll finds this same vector by its type alone, so both must spell it alike.
    Immortal<std::vector<void (*)(DrawList&)>>().push_back(collect);
}

void WorldPass::CollectAll(DrawList& list) {
    for (const auto collect : Immortal<std::vector<void (*)(DrawList&)>>()) {
        Guarded(nullptr, "collecting what to draw", [&] { collect(list); });
    }
}

}  // namespace tavrik
