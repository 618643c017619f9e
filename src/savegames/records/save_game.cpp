#include "savegames/records/save_game.h"

#include <algorithm>

namespace tavrik {

bool SaveGame::ContainsAsset(int assetId) const {
    return std::ranges::find(assetsInScene, assetId, &SaveGameSceneAsset::id) != assetsInScene.end();
}

std::string SaveGame::ToText() const {
    return ToJsonText(*this, JsonMode::Fields);
}

}  // namespace tavrik
