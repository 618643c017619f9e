#pragma once

#include "engine/object/event.h"

/// What the system tells the app about its life, and how fast the app asks to be run.
namespace tavrik::Lifecycle {

Event<bool>& FocusChanged();
/// Minimising the window pauses: no frames run until it is restored. Losing focus does not.
Event<bool>& PauseChanged();
/// Raised once, while every scene still stands. Jobs that a handler gives to workers are waited for.
Event<>& Quitting();
Event<>& LowMemory();

bool HasFocus();
bool IsPaused();
/// From the Quitting event on.
bool IsQuitting();

/// The app ends after the current frame.
void RequestQuit();
bool IsQuitRequested();

/// Frames a second; 0 follows the display.
void SetTargetFrameRate(int framesPerSecond);
int TargetFrameRate();

// For the window, the driver and tests.
void SetFocus(bool hasFocus);
void SetPaused(bool isPaused);
/// Raises Quitting, destroys every scene and waits for the workers. Later calls do nothing.
void ShutDown();

}  // namespace tavrik::Lifecycle
