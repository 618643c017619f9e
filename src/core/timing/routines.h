#pragma once

#include <functional>
#include <source_location>

#include "engine/scene/component.h"

namespace tavrik {

/// Owns the routines that belong to the whole app, and ends them when it quits. It wakes in the bootstrap scene.
class Routines : public Component {
public:
    static Ref<Routines> Instance() { return instance; }
    /// Cancelled when the app quits.
    static CancellationToken QuitToken();

    /// The task, whose first step has already run, goes on when its starter or an awaiter is deactivated or stopped.
    /// A method still ends with its object, so a routine that must outlive that is a static function taking Refs.
    template <class T>
    static Task<T> StartRoutine(Task<T> routine) {
        return instance ? instance->Component::StartRoutine(std::move(routine)) : KeepRunning(std::move(routine));
    }
    static void StopRoutine(const TaskHandle& routine) { routine.Stop(); }

    static Task<> WaitFrames(int count);
    /// Tests the condition at intervals of game time. A time-out is only logged, so whoever must know tests again.
    static Task<> WaitUntilWithTimeout(std::function<bool()> mustBeTrue, float timeOutInSeconds, float checkInterval,
                                       std::source_location caller = std::source_location::current());
    /// Calls the function once this frame has been drawn.
    static void WaitUntilNextFrame(Handler<> function);

private:
    void OnWake() override;
    void OnDestroy() override;

    static inline Ref<Routines> instance;
};

}  // namespace tavrik
