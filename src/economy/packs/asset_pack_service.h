#pragma once

#include "catalogue/elements/asset_pack_cache.h"

namespace tavrik {

/// What this device remembers about packs.
struct AssetPackStatusData {
    std::vector<std::string> SeenAssetPacks;  ///< Ids, in the order in which their previews were first opened.
    bool IsProAssetsSeen = false;
    TAVRIK_RECORD(SeenAssetPacks, IsProAssetsSeen)
};

/// Keeps that in a file. A failure is only logged.
struct AssetPackStatusSerializer {
    static std::string FilePath();
    static void InitializeSave(const AssetPackStatusData& status, bool force);
    static void SaveAssetPackStatus(const AssetPackStatusData& status);
    static std::optional<AssetPackStatusData> LoadAssetPackStatus();
};

/// Owns the list of packs, and knows which of them are new to the user.
class AssetPackService : public Object {
public:
    /// Empty until the app has made it.
    static Ref<AssetPackService> Instance() { return instance; }
    /// Without an answer from the backend it ends too, with no packs, and the next call asks again.
    static Task<> AwaitInitialization();

    AssetPackService();

    tavrik::AssetPackCache AssetPackCache;

    int NewAssetPacksCount() const;
    bool IsAssetPackNew(const std::string& id) const;
    void RegisterSeenAssetPack(const std::string& id);

private:
    static inline Ref<AssetPackService> instance;

    AssetPackStatusData status;
};

}  // namespace tavrik
