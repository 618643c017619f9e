/*
 * Lends off-screen textures from one shared list, taking a pointer count of 1 to mean that only
 * the list still holds the target; each request drops stale targets first, then reuses a free
 * match or creates one.
 */
#include "engine/render/temporary_targets.h"

#include <algorithm>
#include <vector>

#include "engine/object/immortal.h"
#include "engine/tasks/clock.h"

namespace tavrik {
namespace {

/// Frames after which a target that nobody took is let go.
constexpr std::int64_t IdleFrames = 120;

struct Kept {
    std::shared_ptr<Texture> target;
    std::int64_t lastTaken = 0;
};

}  // namespace

std::shared_ptr<Texture> TemporaryTargets::Take(int width, int height, PixelFormat format) {
    auto& kept = Immortal<std::vector<Kept>>();
    const std::int64_t frame = Clock::FrameCount();
    // This runs only when a target is requested. A free target last taken at frame 10 stays at
    // frame 130 and goes at 131, as 121 is over 120.
    std::erase_if(
        kept, [&](const Kept& entry) { return entry.target.use_count() == 1 && frame - entry.lastTaken > IdleFrames; });
    const auto free = std::ranges::find_if(kept, [&](const Kept& entry) {
        const Texture& target = *entry.target;
        return entry.target.use_count() == 1 && target.Width() == width && target.Height() == height &&
               target.Format() == format;
    });
    if (free != kept.end()) {
        free->lastTaken = frame;
        return free->target;
    }
    auto target = Texture::CreateTarget(width, height, format);
    kept.push_back({target, frame});
    return target;
}

int TemporaryTargets::KeptCount() {
    return static_cast<int>(Immortal<std::vector<Kept>>().size());
}

}  // namespace tavrik
