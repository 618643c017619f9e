/*
 * Keeps one component across scenes to carry app-wide routines, and ties the quit token to its
 * destruction. The waits are coroutines that count frames or add up intervals.
 */
#include "core/timing/routines.h"

#include <fmt/core.h>

#include "core/diagnostics/logging.h"
#include "engine/object/immortal.h"
#include "engine/templates/fields.h"

namespace tavrik {
namespace {

struct QuitSource : CancellationSource {};

Task<> CallAtEndOfFrame(Handler<> function) {
    co_await EndOfFrame();
    function();
}

}  // namespace

TAVRIK_REGISTER(Routines);

void Routines::OnWake() {
    if (instance) {
        Destroy(sceneObject);
        return;
    }
    // Replaces a source that an earlier instance's end may have cancelled, so tokens taken from
    // now on start fresh.
    Immortal<QuitSource>() = {};
    instance = this;
    sceneObject->KeepAcrossScenes();
}

void Routines::OnDestroy() {
    // A duplicate's end must not cancel the token of the instance that stays.
    if (instance == this) {
        Immortal<QuitSource>().Cancel();
    }
}

CancellationToken Routines::QuitToken() {
    return Immortal<QuitSource>().Token();
}

Task<> Routines::WaitFrames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        co_await NextFrame();
    }
}

Task<> Routines::WaitUntilWithTimeout(std::function<bool()> mustBeTrue, float timeOutInSeconds, float checkInterval,
                                      std::source_location caller) {
    // Adds up the intervals and measures nothing: a time-out of 1 with an interval of 0.25 tests
    // at 0, 0.25, 0.5 and 0.75, then logs after the last pause.
    for (float elapsed = 0; elapsed < timeOutInSeconds; elapsed += checkInterval) {
        if (mustBeTrue()) {
            co_return;
        }
        co_await Seconds(checkInterval);
    }
    Logging::LogError(fmt::format("A routine timed out! Source: {}; \n{}:{}", caller.function_name(),
                                  caller.file_name(), caller.line()));
}

void Routines::WaitUntilNextFrame(Handler<> function) {
    StartRoutine(CallAtEndOfFrame(std::move(function)));
}

}  // namespace tavrik
