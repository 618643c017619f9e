/*
 * Sorts what a view draws and joins like items into calls that share one run of transforms. Add
 * reduces an item to a sort key and a fingerprint of all that its call would share; Finish sorts
 * these entries, starts a batch wherever the fingerprint changes, and then reorders the solid
 * batches by distance. Entries keep pointers to the items and customs, so the lists that hold
 * those must not grow or move until the batches are drawn. Another Finish would rewrite the
 * transforms that earlier batches look into.
 */
#include "engine/render/passes/batches.h"

#include <algorithm>
#include <tuple>

#include "engine/render/fingerprint.h"

namespace tavrik {
namespace {

bool IsSortedFarToNear(int queue) {
    return queue >= RenderQueue::Sky;
}

bool IsMirrored(const Matrix4* transform) {
    // The triple product of the axes is negative when they change handedness: a scale of (-1, 1,
    // 1) gives -1, while mirroring two axes gives 1.
    return transform &&
           Dot(transform->columns[0].XYZ(), Cross(transform->columns[1].XYZ(), transform->columns[2].XYZ())) < 0;
}

/// The material's own, unless the item is fading.
RenderState StateOf(const DrawItem& item) {
    static const ShaderName alpha = "_Alpha";
    RenderState state = item.material->state;
    const ShaderValues& source = item.overrides && item.overrides->Has(alpha) ? *item.overrides : *item.material;
    // An opaque material at _Alpha 0.5 turns to blending and moves at least to the Transparent
    // queue; a later queue is kept. An override beats the material, and a missing value counts as
    // 1.
    if (state.blend == BlendMode::Opaque && source.GetFloat(alpha, 1) < 1) {
        state.blend = BlendMode::Alpha;
        state.queue = std::max(state.queue, RenderQueue::Transparent);
    }
    return state;
}

}  // namespace

float Batcher::DistanceOf(const Bounds& bounds, int queue) const {
    const float middle = Dot(bounds.center - sight.origin, sight.direction);
    // Going by the far side draws the ground after what stands on it, so its hidden pixels are never shaded. Whole
    // bands are enough for that, and keep neighbours together.
    constexpr float BandDepth = 2;
    // A solid thing 9 ahead that reaches 2.5 further falls in band floor(11.5 / 2) = 5. A
    // see-through one gets -9, which sorts before -3 and so draws the farther first.
    const float distance = IsSortedFarToNear(queue)
                               ? -middle
                               : std::floor((middle + Dot(Abs(sight.direction), bounds.extents)) / BandDepth);
    // A NaN would break the strict ordering that std::sort requires.
    return std::isnan(distance) ? 0 : distance;
}

void Batcher::Add(const DrawItem& item, unsigned features, std::uint32_t lights) {
    const RenderState state = StateOf(item);
    // Blend starts at bit 8, cull at bit 4, and the three flags fill bits 2 to 0. Mirroring counts
    // because a batch takes isMirrored from its first item alone.
    const int switches = static_cast<int>(state.blend) << 8 | static_cast<int>(state.cull) << 4 | state.depthTest << 2 |
                         state.depthWrite << 1 | IsMirrored(item.transform);
    // Whatever Start copies from the first item for the whole batch must be part of this, or
    // unlike items would be joined.
    const std::uint64_t likeness = FingerprintOf(
        item.geometry, item.material->GetShader().get(), item.material->Fingerprint(),
        item.overrides ? item.overrides->Fingerprint() : 0,
        std::array{item.firstIndex, item.indexCount, switches, state.queue}, std::array{features, lights});
    entries.push_back({state.queue, item.sortingOrder, DistanceOf(item.bounds, state.queue), likeness, &item, nullptr,
                       features, lights});
}

void Batcher::Add(const DrawList::Custom& custom) {
    entries.push_back(
        {custom.queue, custom.sortingOrder, DistanceOf(custom.bounds, custom.queue), 0, nullptr, &custom});
}

Batch Batcher::Start(const Entry& entry) {
    if (entry.custom) {
        return {.state = {.queue = entry.queue}, .custom = entry.custom, .distance = entry.distance};
    }
    const DrawItem& item = *entry.item;
    return {.call = {.geometry = item.geometry,
                     .material = item.material,
                     .overrides = item.overrides,
                     .firstIndex = item.firstIndex,
                     .indexCount = item.indexCount,
                     .features = entry.features,
                     .isMirrored = IsMirrored(item.transform)},
            .state = StateOf(item),
            .lights = entry.lights,
            .distance = entry.distance};
}

std::vector<Batch> Batcher::Finish() {
    std::ranges::sort(entries, [](const Entry& a, const Entry& b) {
        if (a.queue != b.queue) {
            return a.queue < b.queue;
        }
        // See-through entries keep their order, so only neighbours can join: A, B, A makes three
        // batches. Solid ones go by likeness first, which brings all equals of a queue together.
        return IsSortedFarToNear(a.queue)
                   ? std::tie(a.sortingOrder, a.distance, a.item, a.custom) <
                         std::tie(b.sortingOrder, b.distance, b.item, b.custom)
                   : std::tie(a.likeness, a.distance, a.item) < std::tie(b.likeness, b.distance, b.item);
    });

    std::vector<Batch> batches;
    transforms.clear();
    // The spans below point into this array, so it must never reallocate while it fills.
    transforms.reserve(entries.size());
    const Entry* previous = nullptr;
    for (const Entry& entry : entries) {
        if (entry.custom || !previous || previous->likeness != entry.likeness) {
            batches.push_back(Start(entry));
        }
        if (entry.item) {
            transforms.push_back(entry.item->transform ? *entry.item->transform : Matrix4());
            std::span<const Matrix4>& run = batches.back().call.transforms;
            // Widens the batch's run by the transform just added: a run of 2 at the end of 3
            // transforms becomes the last 3 of 4.
            run = std::span(transforms).last(run.size() + 1);
        }
        previous = &entry;
    }

    const auto opaqueEnd =
        std::ranges::find_if(batches, [](const Batch& batch) { return IsSortedFarToNear(batch.state.queue); });
    // Joining needed the order of likeness; now solid batches go from near to far within their
    // queue. A batch's distance is that of its first item, which the sort above made its nearest.
    std::sort(batches.begin(), opaqueEnd, [](const Batch& a, const Batch& b) {
        return std::tie(a.state.queue, a.distance) < std::tie(b.state.queue, b.distance);
    });
    return batches;
}

}  // namespace tavrik
