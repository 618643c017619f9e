/*
 * Brings a component's callbacks in line with its flags, and looks after its routines and its
 * watch on the transform. Reconcile is the centre: it compares what the flags ask for with what
 * the component was last told, and calls only what closes the gap. The flags change before the
 * callbacks run, because a callback may lead back into it.
 */
#include "engine/scene/component.h"

#include <fmt/core.h>

#include <utility>

#include "engine/object/failure.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/update_lists.h"

namespace tavrik {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    isEnabled = enabled;
    // Without an object only the flag is kept, for a later Reconcile to read.
    if (sceneObject) {
        Reconcile();
    }
}

void Component::SetResting(bool resting) {
    // The passes drop a resting component as they come to it.
    if (std::exchange(isResting, resting) && !resting && isRunning && hadFirstFrame) {
        UpdateLists::Enlist(*this);
    }
}

void Component::Reconcile() {
    // A function, not a value, since OnWake may deactivate or destroy the object and the answer is
    // needed again afterwards.
    const auto isActive = [this] { return sceneObject->IsActiveInHierarchy() && !isDying; };
    if (!hasWoken && isActive()) {
        hasWoken = true;
        isWaking = true;
        Call(&Component::OnWake, "wake");
        isWaking = false;
    }
    // Reached when OnWake itself changes a flag. The outer call goes on with the final flags, so a
    // component that disables itself there is never enabled first.
    if (isWaking) {
        return;
    }
    if (isRunning != (isEnabled && isActive())) {
        // Flipped before the callback: if OnEnable calls SetEnabled(false), the inner call finds
        // it running and calls OnDisable, and the outer one has nothing left to do.
        isRunning = !isRunning;
        if (isRunning) {
            UpdateLists::Enlist(*this);
            Call(&Component::OnEnable, "enable");
        } else {
            Call(&Component::OnDisable, "disable");
        }
    }
}

void Component::Call(void (Component::*callback)(), const char* step) {
    Guarded(this, step, [&] { (this->*callback)(); });
}

void Component::HostRoutine(const TaskHandle& task) {
    if (task.IsDone()) {
        Guarded(this, "a routine", [&] {
            if (task.Failed()) {
                task.state->ThrowUnlessSucceeded();
            }
        });
        return;
    }
    // The first step has run by now, but an inactive or destroyed owner gets no more of the
    // routine.
    if (!sceneObject->IsActiveInHierarchy() || IsDestroyed()) {
        task.Stop();
        return;
    }
    // Finished routines are swept out only when the list is full. With room for 4 and 3 of them
    // done, one remains and the list need not grow.
    if (hostedRoutines.size() == hostedRoutines.capacity()) {
        std::erase_if(hostedRoutines, [](const TaskHandle& routine) { return routine.IsDone(); });
    }
    hostedRoutines.push_back(task);
}

void Component::StopAllRoutines() {
    // The list is emptied first, so a routine started while these stop is not lost or walked over.
    for (const TaskHandle& routine : std::exchange(hostedRoutines, {})) {
        routine.Stop();
    }
}

std::string Component::DebugName() const {
    return fmt::format("{} on \"{}\"", Object::DebugName(), sceneObject ? sceneObject->Path() : "");
}

void Component::HearTransform(void* component) noexcept {
    static_cast<Component*>(component)->OnTransformChanged();
}

void Component::WatchTransform() {
    WatchTransform(&HearTransform, this);
}

void Component::WatchTransform(void (*heard)(void* listener) noexcept, void* listener) {
    // One watch for each component: a second call changes nothing, even with another listener,
    // until UnwatchTransform.
    if (!std::exchange(watchesTransform, true)) {
        transform->AddWatcher({heard, listener, this});
    }
}

void Component::UnwatchTransform() {
    if (std::exchange(watchesTransform, false)) {
        transform->DropWatcher(*this);
    }
}

// Runs only where a class has no override, so being called is itself the sign that this pass has
// nothing to do for it.
void Component::Update() {
    UpdateLists::MarkIdle(*this, UpdateLists::Update);
}

void Component::LateUpdate() {
    UpdateLists::MarkIdle(*this, UpdateLists::LateUpdate);
}

void Component::FixedUpdate() {
    UpdateLists::MarkIdle(*this, UpdateLists::FixedUpdate);
}

}  // namespace tavrik
