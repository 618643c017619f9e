#pragma once

#include <chrono>
#include <functional>

namespace tavrik {

/// The places in a frame where the engine's systems run, in order. Between them the loop calls the components:
///
///     Input, what workers posted, OnFirstFrame
///     for each fixed step: FixedUpdate, Physics, NextFixedStep waits
///     BeforeUpdate, Update, the waits for frames, seconds and conditions
///     Animation, LateUpdate, pending destruction
///     AfterLateUpdate, Layout, Render, EndOfFrame waits, pending destruction, freeing memory
enum class FramePhase { Input, Physics, BeforeUpdate, Animation, AfterLateUpdate, Layout, Render };

/// Puts a system into every frame: `const FrameSystem stepBodies{FramePhase::Physics, "physics", &StepBodies};` at file
/// level. Within a phase, lower orders run first, and then names decide.
class FrameSystem {
public:
    FrameSystem(FramePhase phase, const char* name, void (*run)(), int order = 0);
};

/// Whether a frame includes its Render phase.
enum class Drawing { Draw, Skip };

/// Steps the world. The window's loop, the driver and tests all go through it.
class FrameLoop {
public:
    static constexpr double UsualFrame = 1.0 / 60;

    static void Step(double seconds = UsualFrame, Drawing drawing = Drawing::Skip);
    /// When the frame being stepped began by the wall clock; between frames, when the last one began.
    static std::chrono::steady_clock::time_point StepBegan();
    /// Runs one phase's systems outside a frame, as for a picture.
    static void Run(FramePhase phase);
    /// Destroys every scene's objects and the persistent ones, and waits for the workers.
    static void ShutDown();

private:
    static void StepFixed();
    static void FreeDestroyed();
};

}  // namespace tavrik
