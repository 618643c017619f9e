#pragma once

#include <unordered_map>

#include "catalogue/elements/game_element.h"
#include "engine/tasks/task.h"

namespace tavrik {

/// A themed set of assets that is sold for coins.
struct AssetPack {
    std::string Id;
    std::string Name;
    std::string LocalizationPrefix;  ///< The key of its description, which takes the number of elements.
    int Cost = 0;
    std::vector<std::string> CoverPictures;
    std::vector<GameElement> GameElements;
    TAVRIK_RECORD(JsonKey("id", Id), JsonKey("name", Name), JsonKey("localizationPrefix", LocalizationPrefix),
                  JsonKey("cost", Cost), JsonKey("coverPictures", CoverPictures), JsonKey("gameElements", GameElements))
};

/// The packs that the backend offers.
class AssetPackCache : public Object {
public:
    /// Fetches the list unless that has succeeded before. A failure is recorded, and thrown.
    Task<> AwaitInitialization();
    void Clear();

    /// Null for an unknown id.
    const AssetPack* GetCachedAssetPack(std::string_view id) const;
    const std::vector<AssetPack>& GetCachedAssetPacks() const { return packs; }
    std::optional<std::vector<GameElement>> GetCachedAssetPackAssets(std::string_view assetPackId, int limit = 0,
                                                                     int offset = 0) const;
    /// The id of the last pack that holds it.
    std::optional<std::string> GetAssetPackFromGameElement(const std::string& gameElementSlug) const;

private:
    void AddAssetPack(const AssetPack& pack);

    std::vector<AssetPack> packs;
    std::unordered_map<std::string, std::string> gameElementToAssetPackIdMap;
    bool isInitialized = false;
};

}  // namespace tavrik
