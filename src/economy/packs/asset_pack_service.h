#pragma once

#include "catalogue/elements/asset_pack_cache.h"
#include "core/helpers/tavrik_serializer.h"

namespace tavrik {

/// What this device remembers about packs.
struct AssetPackStatusData {
    std::vector<std::string> SeenAssetPacks;  ///< Ids, in the order in which their previews were first opened.
    bool IsProAssetsSeen = false;
    TAVRIK_RECORD(SeenAssetPacks, IsProAssetsSeen)
};

/// Keeps that in a file. A failure is only logged.
class AssetPackStatusSerializer {
public:
    explicit AssetPackStatusSerializer(std::shared_ptr<const ITavrikSerializer> tavrikSerializer)
        : tavrikSerializer(std::move(tavrikSerializer)) {}

    static std::string FilePath();
    void InitializeSave(const AssetPackStatusData& status, bool force) const;
    void SaveAssetPackStatus(const AssetPackStatusData& status) const;
    std::optional<AssetPackStatusData> LoadAssetPackStatus() const;

private:
    std::shared_ptr<const ITavrikSerializer> tavrikSerializer;
};

/// Owns the list of packs, and knows which of them are new to the user.
class AssetPackService : public Object {
public:
    /// Empty until the app has made it.
    static Ref<AssetPackService> Instance() { return instance; }
    /// Without an answer from the backend it ends too, with no packs, and the next call asks again.
    static Task<> AwaitInitialization();

    explicit AssetPackService(std::shared_ptr<const ITavrikSerializer> tavrikSerializer);

    tavrik::AssetPackCache AssetPackCache;

    int NewAssetPacksCount() const;
    bool IsAssetPackNew(const std::string& id) const;
    void RegisterSeenAssetPack(const std::string& id);

private:
    static inline Ref<AssetPackService> instance;

    AssetPackStatusSerializer statusSerializer;
    AssetPackStatusData status;
};

}  // namespace tavrik
