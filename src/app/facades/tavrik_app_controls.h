#pragma once

namespace tavrik {

/// Puts the game's controls and cameras behind TavrikControls.
void InstallTavrikAppControls();

}  // namespace tavrik
