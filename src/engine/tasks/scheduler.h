#pragma once

/// The frame loop's side of the tasks.
namespace tavrik::Scheduler {

void ResumeAfterUpdate();
void ResumeAfterFixedStep();
void ResumeAtEndOfFrame();
/// Destroys the coroutines that were stopped in the middle of a step, and cancels whoever awaited a dropped task.
void SettleDroppedTasks();

}  // namespace tavrik::Scheduler
