#pragma once

#include <string>

namespace tavrik {

/// What a character does by itself. The numbers are stored in savegames.
enum class AiBehaviorType { Default, StandGuard, AutoDefendPlayer, Patrolling, Flee, RandomRoam, Deathmatch };

/// One localized line, for the editor.
std::string GetBehaviourDescription(AiBehaviorType type);

}  // namespace tavrik
