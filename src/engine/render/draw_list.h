#pragma once

#include <functional>

#include "engine/render/draw_context.h"

namespace tavrik {

/// One thing for a camera to draw. What it points to lasts until the camera has drawn.
struct DrawItem {
    const GeometryBuffer* geometry = nullptr;
    const Material* material = nullptr;
    const ShaderValues* overrides = nullptr;
    int firstIndex = 0;
    int indexCount = -1;
    const Matrix4* transform = nullptr;  ///< Null for geometry in world space.
    Bounds bounds;                       ///< In the world.
    int layer = 0;
    int sortingOrder = 0;  ///< Within a see-through queue, this decides before distance.
    bool receivesShadows = true;
};

/// Gathers what one camera sees, to be sorted and drawn together.
class DrawList {
public:
    struct Custom {
        Bounds bounds;
        int queue;
        int sortingOrder;
        std::function<void(DrawContext&)> draw;
    };

    DrawList(const Camera& camera, const Frustum& frustum) : camera(camera), frustum(frustum) {}

    void Add(const DrawItem& item) { items.push_back(item); }
    /// For something that draws itself, when its turn comes.
    void AddCustom(const Bounds& bounds, std::function<void(DrawContext&)> draw, int queue = RenderQueue::Transparent,
                   int sortingOrder = 0) {
        customs.push_back({bounds, queue, sortingOrder, std::move(draw)});
    }
    /// Whether the camera shows that layer and that place.
    bool Sees(const Bounds& bounds, int layer) const;

    const Camera& camera;
    Frustum frustum;
    std::vector<DrawItem> items;
    std::vector<Custom> customs;
};

/// Adds what is no Renderer to every camera's list: `const WorldPass worldCanvases{&CollectCanvases};` at file level.
class WorldPass {
public:
    explicit WorldPass(void (*collect)(DrawList&));
    static void CollectAll(DrawList& list);
};

}  // namespace tavrik
