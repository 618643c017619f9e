/*
 * Keeps one list of components for each pass of a frame and a queue of elements to destroy. Enlist
 * files a component under its first frame until that has run, then under the three update passes.
 * Entries are dropped lazily while a list is run, and a bit in listedPasses mirrors each
 * membership. Callbacks may add entries meanwhile, so the loops go by index.
 */
#include "engine/scene/update_lists.h"

#include <array>

#include "engine/object/immortal.h"
#include "engine/scene/class_info.h"

namespace tavrik {
namespace {

struct PassLists {
    std::array<std::vector<Ref<Component>>, 4> byPass;
    std::vector<Ref<SceneElement>> doomed;
};

constexpr std::size_t PrefetchedAhead = 4;

constexpr unsigned BitOf(UpdateLists::Pass pass) {
    return 1u << pass;
}

// The wait counts game time, so a time scale of 0 holds the destruction back, and even a delay of
// 0 takes a frame.
Task<> DestroyAfter(Ref<SceneElement> element, float seconds) {
    co_await Seconds(seconds);
    Destroy(element);
}

}  // namespace

void UpdateLists::Add(Component& component, Pass pass) {
    // Refuses duplicates and idle classes in one test: with listedPasses 1 and idleCallbacks 2,
    // only FixedUpdate (bit 4) still goes in, making listedPasses 5.
    if (((component.listedPasses | component.classInfo->idleCallbacks) & BitOf(pass)) == 0) {
        component.listedPasses |= BitOf(pass);
        Immortal<PassLists>().byPass[pass].emplace_back(&component);
    }
}

void UpdateLists::Enlist(Component& component) {
    if (!component.hadFirstFrame) {
        Add(component, FirstFrame);
        return;
    }
    for (const Pass pass : {Update, LateUpdate, FixedUpdate}) {
        Add(component, pass);
    }
}

void UpdateLists::RunFirstFrames() {
    auto& list = Immortal<PassLists>().byPass[FirstFrame];
    for (std::size_t index = 0; index < list.size(); ++index) {
        Component* component = list[index];
        if (!component) {
            continue;
        }
        component->listedPasses &= ~BitOf(FirstFrame);
        if (component->isRunning) {
            // Set before the call, so that enlisting from within the callback leads to the update
            // lists, not to a second first frame.
            component->hadFirstFrame = true;
            component->Call(&Component::OnFirstFrame, "first frame");
            Enlist(*component);
        }
    }
    list.clear();
}

void UpdateLists::Run(Pass pass) {
    constexpr void (Component::* callbacks[])() = {&Component::Update, &Component::LateUpdate, &Component::FixedUpdate};
    constexpr const char* steps[] = {"update", "late update", "fixed step"};

    RunFirstFrames();
    auto& list = Immortal<PassLists>().byPass[pass];
    // Entries that callbacks add lie past this count and wait for the next run. If B of A, B, C, D
    // is gone and A adds E, the erase takes out slot 3 and leaves A, C, D, E.
    const std::size_t count = list.size();
    std::size_t kept = 0;
    for (std::size_t index = 0; index < count; ++index) {
        // Many components return at once, and the pass would wait on memory for each: ask a few turns ahead.
        if (index + PrefetchedAhead < count) {
            list[index + PrefetchedAhead].Prefetch();
        }
        Component* component = list[index];
        if (!component) {
            continue;
        }
        if (!component->isRunning || component->isResting || (component->classInfo->idleCallbacks & BitOf(pass)) != 0) {
            // Without this, a later Enlist would take the component for listed and skip it.
            component->listedPasses &= ~BitOf(pass);
            continue;
        }
        list[kept++] = list[index];
        component->Call(callbacks[pass], steps[pass]);
    }
    list.erase(list.begin() + kept, list.begin() + count);
}

void UpdateLists::MarkIdle(const Component& component, Pass pass) {
    component.classInfo->idleCallbacks |= BitOf(pass);
}

int UpdateLists::Count(Pass pass) {
    return static_cast<int>(Immortal<PassLists>().byPass[pass].size());
}

void UpdateLists::DestroyPending() {
    auto& doomed = Immortal<PassLists>().doomed;
    for (std::size_t index = 0; index < doomed.size(); ++index) {
        DestroyNow(doomed[index]);
    }
    doomed.clear();
}

void Destroy(SceneElement* element) {
    Immortal<PassLists>().doomed.emplace_back(element);
}

void Destroy(SceneElement* element, float seconds) {
    DestroyAfter(element, seconds);
}

}  // namespace tavrik
