#pragma once

#include "core/types/challenge_types.h"
#include "engine/tasks/task.h"

namespace tavrik {

/// Publishes the message that advances challenges of that goal so many times, a few in each frame.
Task<> GiveChallengeProgress(ChallengeGoalType goal, int amount);

}  // namespace tavrik
