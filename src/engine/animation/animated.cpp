/*
 * Keeps one list of waiting components per stage and, once a frame, runs the Pose list to its end
 * before the Correction list. A component enters its list through KeepAnimating and stays while
 * isWanted is set again each frame. isListed mirrors membership, so that no component stands in a
 * list twice.
 */
#include "engine/animation/animated.h"

#include <array>

#include "engine/object/failure.h"
#include "engine/object/immortal.h"
#include "engine/scene/frame_loop.h"

namespace tavrik {

using AnimatedLists = std::array<std::vector<Ref<Animated>>, 2>;

constexpr std::size_t ObjectsAhead = 6;
constexpr std::size_t BlocksAhead = 4;
constexpr std::size_t InnerAhead = 2;

void Animated::KeepAnimating() {
    isWanted = true;
    if (!std::exchange(isListed, true)) {
        Immortal<AnimatedLists>()[static_cast<int>(stage)].emplace_back(this);
    }
}

void AnimateAll() {
    for (auto& list : Immortal<AnimatedLists>()) {
        // The count is taken first, so a component that joins this list during the loop waits for
        // the next frame.
        for (std::size_t index = 0, count = list.size(); index < count; ++index) {
            // An animator's own work is short beside waiting for its scattered blocks to come from memory, so each turn
            // asks for those of the animators a few turns ahead, in stages.
            if (index + ObjectsAhead < count) {
                list[index + ObjectsAhead].Prefetch();
            }
            if (index + BlocksAhead < count) {
                if (const Animated* ahead = list[index + BlocksAhead]) {
                    ahead->PrefetchBlocks();
                }
            }
            if (index + InnerAhead < count) {
                if (const Animated* ahead = list[index + InnerAhead]) {
                    ahead->PrefetchInner();
                }
            }
            Animated* animated = list[index];
            // isWanted is cleared before the call, so a KeepAnimating from inside Animate holds
            // even when Animate gives false.
            if (animated && std::exchange(animated->isWanted, false) && animated->IsActiveAndEnabled()) {
                Guarded(animated, "animation", [&] {
                    if (animated->Animate()) {
                        animated->isWanted = true;
                    }
                });
            }
        }
        // The assignment takes isListed down together with the entry, so a later KeepAnimating can
        // list the component again.
        std::erase_if(list, [](Animated* animated) { return !animated || !(animated->isListed = animated->isWanted); });
    }
}

namespace {
const FrameSystem animationSystem{FramePhase::Animation, "animation", &AnimateAll};
}

}  // namespace tavrik
