/*
 * Holds the app's focus, pause, quit and frame-rate state in one record, which setters change and
 * the rest of the app reads or follows through events. A setter raises its event only when the
 * value really changes. Preferences are saved at each change of pause and at the end of shutdown.
 * The record has no lock of its own.
 */
#include "engine/platform/lifecycle.h"

#include <algorithm>

#include "engine/io/preferences.h"
#include "engine/object/failure.h"
#include "engine/object/immortal.h"
#include "engine/scene/frame_loop.h"

namespace tavrik {
namespace {

// A requested quit is only a wish that others poll, while `isQuitting` marks that ShutDown has
// begun; nothing here sets either back to false.
struct LifeState {
    Event<bool> focusChanged;
    Event<bool> pauseChanged;
    Event<> quitting;
    Event<> lowMemory;
    bool hasFocus = true;
    bool isPaused = false;
    bool isQuitRequested = false;
    bool isQuitting = false;
    int targetFrameRate = 0;
};

LifeState& Life() {
    return Immortal<LifeState>();
}

void KeepPreferences() {
    Guarded(nullptr, "saving the preferences", &Preferences::Save);
}

}  // namespace

Event<bool>& Lifecycle::FocusChanged() {
    return Life().focusChanged;
}

Event<bool>& Lifecycle::PauseChanged() {
    return Life().pauseChanged;
}

Event<>& Lifecycle::Quitting() {
    return Life().quitting;
}

Event<>& Lifecycle::LowMemory() {
    return Life().lowMemory;
}

bool Lifecycle::HasFocus() {
    return Life().hasFocus;
}

bool Lifecycle::IsPaused() {
    return Life().isPaused;
}

bool Lifecycle::IsQuitting() {
    return Life().isQuitting;
}

void Lifecycle::RequestQuit() {
    Life().isQuitRequested = true;
}

bool Lifecycle::IsQuitRequested() {
    return Life().isQuitRequested;
}

void Lifecycle::SetTargetFrameRate(int framesPerSecond) {
    Life().targetFrameRate = std::max(framesPerSecond, 0);
}

int Lifecycle::TargetFrameRate() {
    return Life().targetFrameRate;
}

void Lifecycle::SetFocus(bool hasFocus) {
    // The new value is stored before the event, so a handler that asks HasFocus already gets it.
    if (std::exchange(Life().hasFocus, hasFocus) != hasFocus) {
        Life().focusChanged(hasFocus);
    }
}

void Lifecycle::SetPaused(bool isPaused) {
    if (std::exchange(Life().isPaused, isPaused) != isPaused) {
        Life().pauseChanged(isPaused);
        KeepPreferences();
    }
}

void Lifecycle::ShutDown() {
    // Set before the event, so a handler that calls ShutDown again returns at once. The save comes
    // last, to include what handlers change.
    if (!std::exchange(Life().isQuitting, true)) {
        Life().quitting();
        FrameLoop::ShutDown();
        KeepPreferences();
    }
}

}  // namespace tavrik
