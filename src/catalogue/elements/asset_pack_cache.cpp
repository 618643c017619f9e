#include "catalogue/elements/asset_pack_cache.h"

#include "backend/graphql/queries.h"
#include "core/diagnostics/logging.h"
#include "engine/io/format.h"

namespace tavrik {
namespace {

[[noreturn]] void FailPackRequest(const std::string& message) {
    Logging::LogCrashReportException(message);
    throw std::runtime_error(message);
}

}  // namespace

Task<> AssetPackCache::AwaitInitialization() {
    if (isInitialized) {
        co_return;
    }
    const GraphAnswer answer = co_await Queries::Instance()->PostQuery("assetPacks", {{"limit", 999}});
    if (!answer.Has("data.assetPacks")) {
        FailPackRequest(Format("Unable to fetch {0} query from the BE. Exception: {1}", "assetPacks", answer.Errors()));
    }
    for (const GraphAnswer& item : answer.At("data.assetPacks").Items()) {
        try {
            if (const auto pack = item.Find<AssetPack>()) {
                AddAssetPack(*pack);
            }
        } catch (const std::exception& error) {
            FailPackRequest(
                Format("Unable to parse AssetPack from '{0}'; Exception: {1}", item.ToText(), error.what()));
        }
    }
    isInitialized = true;
}

void AssetPackCache::AddAssetPack(const AssetPack& pack) {
    for (const GameElement& element : pack.GameElements) {
        gameElementToAssetPackIdMap[element.slug] = pack.Id;
    }
    const auto known = std::ranges::find(packs, pack.Id, &AssetPack::Id);
    (known == packs.end() ? packs.emplace_back() : *known) = pack;
}

void AssetPackCache::Clear() {
    packs.clear();
    gameElementToAssetPackIdMap.clear();
    isInitialized = false;
}

const AssetPack* AssetPackCache::GetCachedAssetPack(std::string_view id) const {
    const auto found = std::ranges::find(packs, id, &AssetPack::Id);
    return found == packs.end() ? nullptr : &*found;
}

std::optional<std::vector<GameElement>> AssetPackCache::GetCachedAssetPackAssets(std::string_view assetPackId,
                                                                                 int limit, int offset) const {
    const AssetPack* pack = GetCachedAssetPack(assetPackId);
    return pack ? std::optional(PageOf(pack->GameElements, limit, offset)) : std::nullopt;
}

std::optional<std::string> AssetPackCache::GetAssetPackFromGameElement(const std::string& gameElementSlug) const {
    const auto found = gameElementToAssetPackIdMap.find(gameElementSlug);
    return found == gameElementToAssetPackIdMap.end() ? std::nullopt : std::optional(found->second);
}

}  // namespace tavrik
