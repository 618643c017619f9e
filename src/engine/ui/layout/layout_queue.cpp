/*
 * Gathers the rectangles that need a new layout and lays them out together, outermost first. In
 * the Layout phase LayOutNow flushes the queue, then announces the resized rectangles; listeners
 * may cause new layouts, so the two steps repeat up to a limit. A Flush called from elsewhere does
 * the layouts but leaves the events waiting.
 */
#include "engine/ui/layout/layout_queue.h"

#include <algorithm>

#include "engine/object/failure.h"
#include "engine/object/immortal.h"
#include "engine/object/scope_exit.h"
#include "engine/platform/screen.h"
#include "engine/scene/frame_loop.h"

namespace tavrik {
namespace {

/// Layouts that keep changing each other go on in the next frame.
constexpr int MostLayoutRounds = 8;

struct PendingLayout {
    std::vector<Ref<UiRect>> waiting;
    std::vector<Ref<UiRect>> resized;
    Vector2 screenSize;
    bool isRunning = false;
    unsigned pass = 0;
};

int DepthOf(const UiRect& rect) {
    const UiRect* parent = rect.ParentRect();
    return parent ? DepthOf(*parent) + 1 : 0;
}

const FrameSystem layOutUi{FramePhase::Layout, "UI layout", &UiRect::LayOutNow};

}  // namespace

void UiRect::LayOutNow() {
    if (LayoutQueue::IsRunning()) {
        return;
    }
    LayoutQueue::Flush();
    for (int round = 0; round < MostLayoutRounds && LayoutQueue::AnnounceResized(); ++round) {
        LayoutQueue::Flush();
    }
}

void LayoutQueue::Add(UiRect& rect) {
    // The test for activity must come first: an inactive rectangle would otherwise be flagged as
    // queued without being in the list, and later calls would skip it.
    if (rect.sceneObject->IsActiveInHierarchy() && !std::exchange(rect.isQueued, true)) {
        Immortal<PendingLayout>().waiting.emplace_back(&rect);
    }
}

void LayoutQueue::NoteResized(UiRect& rect) {
    if (!rect.resized.IsEmpty() && !std::exchange(rect.owesResizedEvent, true)) {
        Immortal<PendingLayout>().resized.emplace_back(&rect);
    }
}

bool LayoutQueue::IsRunning() {
    return Immortal<PendingLayout>().isRunning;
}

unsigned LayoutQueue::Pass() {
    const auto& pending = Immortal<PendingLayout>();
    return pending.isRunning ? pending.pass : 0;
}

void LayoutQueue::FollowScreen() {
    auto& pending = Immortal<PendingLayout>();
    // The new size is stored while the former one is compared, so a change marks the rectangles
    // once.
    if (std::exchange(pending.screenSize, Screen::Size()) == Screen::Size()) {
        return;
    }
    // Scale and orientation reach further than sizes do.
    for (const auto& rect : FindComponents<UiRect>(Include::Inactive)) {
        rect->MarkLayoutDirty();
    }
}

void LayoutQueue::Flush() {
    auto& pending = Immortal<PendingLayout>();
    if (std::exchange(pending.isRunning, true)) {
        return;
    }
    ++pending.pass;
    const ScopeExit finish([&] { pending.isRunning = false; });
    // This comes before the loop so that rectangles it queues are laid out in the same flush.
    FollowScreen();
    for (int round = 0; round < MostLayoutRounds && !pending.waiting.empty(); ++round) {
        std::vector<std::pair<int, UiRect*>> outermostFirst;
        for (UiRect* rect : std::exchange(pending.waiting, {})) {
            if (rect) {
                // Cleared before the layout runs, so that a rectangle changed during this round
                // can join the list for the next.
                rect->isQueued = false;
                outermostFirst.emplace_back(DepthOf(*rect), rect);
            }
        }
        // A parent may resize its children, so it goes before them: a root has depth 0, its child
        // 1.
        std::ranges::sort(outermostFirst, {}, [](const auto& entry) { return entry.first; });
        for (const auto& [depth, rect] : outermostFirst) {
            // A layout earlier in the round may have switched this one off.
            if (rect->sceneObject->IsActiveInHierarchy()) {
                Guarded(rect, "layout", [&] { rect->LayOut(); });
            }
        }
    }
}

void LayoutQueue::LayOutAlone(UiRect& rect) {
    auto& pending = Immortal<PendingLayout>();
    // With the flag set, a Flush called from within this layout returns at once.
    pending.isRunning = true;
    ++pending.pass;
    const ScopeExit finish([&] { pending.isRunning = false; });
    rect.LayOut();
}

bool LayoutQueue::AnnounceResized() {
    // The list is emptied before any listener runs, so rectangles resized by listeners wait for
    // the next call.
    const auto rects = std::exchange(Immortal<PendingLayout>().resized, {});
    for (const auto& rect : rects) {
        if (rect) {
            // Cleared before the event, so that a listener that resizes this rectangle again earns
            // it another one.
            rect->owesResizedEvent = false;
            rect->resized();
        }
    }
    return !rects.empty();
}

}  // namespace tavrik
