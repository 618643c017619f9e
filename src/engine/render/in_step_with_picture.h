#pragma once

#include <cstdint>

#include "engine/render/graphics.h"
#include "engine/tasks/clock.h"

namespace tavrik {

/// What an overlay element works out from the world once the cameras have moved in a frame (in a late update), such
/// as its place on the screen, kept in step with the picture under it: when that picture is of the frame before
/// (`Graphics::ShowsFrameBefore`), this gives what was worked out in the frame before.
template <class T>
class InStepWithPicture {
public:
    /// Given what holds now; the same all through a frame.
    T operator()(const T& now) {
        const std::int64_t frame = Clock::FrameCount();
        if (frame != latestFrame) {
            earlier = latest;
            earlierFrame = latestFrame;
        }
        latest = now;
        latestFrame = frame;
        return earlierFrame == frame - 1 && Graphics::ShowsFrameBefore() ? earlier : now;
    }

private:
    T latest{};
    T earlier{};
    std::int64_t latestFrame = -2;
    std::int64_t earlierFrame = -2;
};

}  // namespace tavrik
