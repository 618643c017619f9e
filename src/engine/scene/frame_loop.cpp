/*
 * Steps the world through one frame in a fixed order, alternating registered systems, component
 * passes and waiting coroutines. Systems enter a shared sorted list from their constructors, and
 * each phase picks its own out of it. Destroyed objects are dealt with twice in a frame, but
 * memory is freed only at its end.
 */
#include "engine/scene/frame_loop.h"

#include <algorithm>
#include <string_view>
#include <tuple>

#include "engine/object/failure.h"
#include "engine/object/immortal.h"
#include "engine/scene/loaded_scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/update_lists.h"
#include "engine/tasks/clock.h"
#include "engine/tasks/scheduler.h"
#include "engine/tasks/workers.h"

namespace tavrik {
namespace {

std::chrono::steady_clock::time_point stepBegan;

struct SystemEntry {
    FramePhase phase;
    int order;
    std::string_view name;
    void (*run)();
};

}  // namespace

FrameSystem::FrameSystem(FramePhase phase, const char* name, void (*run)(), int order) {
    // Reached through Immortal because FrameSystem objects in other files may be constructed
    // before this file's own variables.
    auto& systems = Immortal<std::vector<SystemEntry>>();
    systems.push_back({phase, order, name, run});
    // Makes the order independent of which file was initialized first: orders 0 "b", 0 "a" and -1
    // "z" run as z, a, b.
    std::ranges::sort(systems, {}, [](const SystemEntry& system) { return std::tie(system.order, system.name); });
}

void FrameLoop::Run(FramePhase phase) {
    // A system must not register another while this runs, as that would move the entries being
    // walked.
    for (const SystemEntry& system : Immortal<std::vector<SystemEntry>>()) {
        if (system.phase == phase) {
            Guarded(nullptr, system.name, system.run);
        }
    }
}

void FrameLoop::Step(double seconds, Drawing drawing) {
    stepBegan = std::chrono::steady_clock::now();
    Clock::BeginFrame(seconds);
    Run(FramePhase::Input);
    Workers::RunPosted();
    // Before the fixed steps, so that OnFirstFrame precedes even the first FixedUpdate.
    UpdateLists::RunFirstFrames();
    StepFixed();

    Run(FramePhase::BeforeUpdate);
    UpdateLists::Run(UpdateLists::Update);
    Scheduler::ResumeAfterUpdate();
    Run(FramePhase::Animation);
    UpdateLists::Run(UpdateLists::LateUpdate);
    // Ahead of layout and drawing, which then no longer meet what was destroyed during the
    // updates.
    UpdateLists::DestroyPending();

    Run(FramePhase::AfterLateUpdate);
    Run(FramePhase::Layout);
    if (drawing == Drawing::Draw) {
        Run(FramePhase::Render);
    }
    Scheduler::ResumeAtEndOfFrame();
    // Takes what was destroyed since the pass above, also by the routines just resumed.
    UpdateLists::DestroyPending();
    FreeDestroyed();
}

std::chrono::steady_clock::time_point FrameLoop::StepBegan() {
    return stepBegan;
}

void FrameLoop::StepFixed() {
    // May run no step or several in a frame, as the clock decides.
    while (Clock::BeginFixedStep()) {
        UpdateLists::Run(UpdateLists::FixedUpdate);
        Run(FramePhase::Physics);
        Scheduler::ResumeAfterFixedStep();
        Clock::EndFixedStep();
    }
}

void FrameLoop::FreeDestroyed() {
    // A dropped coroutine's locals may still point into its owner.
    Scheduler::SettleDroppedTasks();
    SceneObject::FreeDestroyed();
    LoadedScene::FreeUnloaded();
}

void FrameLoop::ShutDown() {
    Workers::Finish();
    // A copy, so that unloading may change the loader's own list. Scenes go last to first.
    const std::vector<LoadedScene*> scenes = LoadedScene::All();
    std::for_each(scenes.rbegin(), scenes.rend(), [](LoadedScene* scene) { scene->Unload(); });
    // Again, because callbacks run by the unloading may have given the workers more to do.
    Workers::Finish();
    FreeDestroyed();
}

}  // namespace tavrik
