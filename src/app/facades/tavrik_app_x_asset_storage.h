#pragma once

namespace tavrik {

/// Puts the loaded bundles and the game scene's shared objects behind XAssetStorage.
void InstallTavrikAppXAssetStorage();

}  // namespace tavrik
