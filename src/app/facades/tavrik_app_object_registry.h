#pragma once

namespace tavrik {

/// Puts the game scene's registry and managers behind TavrikObjectRegistry.
void InstallTavrikAppObjectRegistry();

}  // namespace tavrik
