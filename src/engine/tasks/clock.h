#pragma once

#include <cstdint>

/// The one source of time, in seconds. It moves only when a frame is stepped.
namespace tavrik::Clock {

/// Game time since the last frame; inside a fixed step, the length of that step.
float DeltaTime();
/// The same, ignoring the time scale.
float UnscaledDeltaTime();
/// Game time between frames, averaged over the last few.
float SmoothDeltaTime();

/// Game time since the start; inside a fixed step, the time of that step.
double Now();
/// Time since the start, ignoring the time scale.
double UnscaledNow();
double SinceSceneLoad();
std::int64_t FrameCount();

/// At 0, game time and fixed steps stand still while frames go on.
float TimeScale();
void SetTimeScale(float scale);

/// A longer frame slows the game down rather than making it jump.
float LongestFrame();
void SetLongestFrame(float seconds);

float FixedStep();
void SetFixedStep(float seconds);
bool InFixedStep();
/// How far the frame lies between the last fixed step and the next, 0..1.
float FixedStepFraction();

// For the frame loop and scene loading.
void BeginFrame(double seconds);
bool BeginFixedStep();
void EndFixedStep();
void MarkSceneLoad();

}  // namespace tavrik::Clock
