#pragma once

namespace tavrik {

class X_Asset;

/// A character placed while the game has no player becomes the player, so it looks the way the editor camera does:
/// a test play then starts looking into the game rather than back at where the creator stood. Others keep the way
/// that they were made.
void TurnNewPlayerIntoView(X_Asset& asset);

}  // namespace tavrik
