#pragma once

#include "engine/render/draw_list.h"

namespace tavrik {

/// Items that one call draws.
struct Batch {
    DrawCall call;
    RenderState state;
    std::uint32_t lights = 0;                  ///< A bit for each of the view's local lights.
    const DrawList::Custom* custom = nullptr;  ///< In place of the call.
    float distance = 0;
};

/// Puts items into the order of drawing, and joins those that differ only in their transforms.
class Batcher {
public:
    /// Distances are measured along this ray.
    explicit Batcher(Ray sight) : sight(sight) {}

    void Add(const DrawItem& item, unsigned features = 0, std::uint32_t lights = 0);
    void Add(const DrawList::Custom& custom);
    /// They point into this batcher and into what was added.
    std::vector<Batch> Finish();

private:
    struct Entry {
        int queue;
        int sortingOrder;
        float distance;
        std::uint64_t likeness;
        const DrawItem* item;
        const DrawList::Custom* custom;
        unsigned features;
        std::uint32_t lights;
    };

    float DistanceOf(const Bounds& bounds, int queue) const;
    static Batch Start(const Entry& entry);

    Ray sight;
    std::vector<Entry> entries;
    std::vector<Matrix4> transforms;
};

}  // namespace tavrik
