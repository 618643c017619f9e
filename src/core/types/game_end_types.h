/*
 * Tells apart the ways in which a game can end.
 */
#pragma once

namespace tavrik {

enum class GameEndTypes { Abort, Default, TeamDeathMatch };

}  // namespace tavrik
