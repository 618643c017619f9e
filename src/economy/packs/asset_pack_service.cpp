/*
 * Remembers in a JSON file which asset packs the user has seen, and counts the cached packs that
 * are not among them. The service reads the file once when it is made, then answers from memory
 * and writes after each newly seen pack.
 */
#include "economy/packs/asset_pack_service.h"

#include "core/diagnostics/logging.h"
#include "engine/io/files.h"
#include "engine/io/format.h"

namespace tavrik {

std::string AssetPackStatusSerializer::FilePath() {
    return JoinPath(DataFolder(), "AssetPacks/AssetPackStatus.json");
}

// Writes the given status only where no file exists yet; force replaces what is there.
void AssetPackStatusSerializer::InitializeSave(const AssetPackStatusData& status, bool force) const {
    if (force || !FileExists(FilePath())) {
        SaveAssetPackStatus(status);
    }
}

void AssetPackStatusSerializer::SaveAssetPackStatus(const AssetPackStatusData& status) const {
    try {
        WriteFile(FilePath(), tavrikSerializer->SerializeObject(status));
    } catch (const std::exception& error) {
        Logging::LogError(Format("Exception caught in process, SaveAssetPackStatus failed: {0}", error.what()));
    }
}

// A missing file and an unreadable one both give an empty result, which the constructor turns into
// a blank status.
std::optional<AssetPackStatusData> AssetPackStatusSerializer::LoadAssetPackStatus() const {
    try {
        const auto text = ReadFileIfExists(FilePath());
        return text ? std::optional(tavrikSerializer->DeserializeObject<AssetPackStatusData>(*text)) : std::nullopt;
    } catch (const std::exception& error) {
        Logging::LogError(Format("Exception caught in process, LoadAssetPackStatus failed: {0}", error.what()));
        return std::nullopt;
    }
}

AssetPackService::AssetPackService(std::shared_ptr<const ITavrikSerializer> tavrikSerializer)
    : statusSerializer(std::move(tavrikSerializer)) {
    if (instance) {
        throw std::logic_error("There is already an instance of AssetPackService");
    }
    instance = this;
    statusSerializer.InitializeSave({}, false);
    status = statusSerializer.LoadAssetPackStatus().value_or(AssetPackStatusData{});
}

Task<> AssetPackService::AwaitInitialization() {
    // The function is static, so it can be awaited before the app has made the service.
    co_await Until([] { return instance.IsAlive(); });
    try {
        co_await instance->AssetPackCache.AwaitInitialization();
    } catch (const std::runtime_error& error) {
        // The shop is no reason to keep a creator from their drafts.
        Logging::LogError(error.what());
    }
}

// Goes through the cached packs, not the seen ids: with A, B and C cached and A and X seen, the
// count is 2.
int AssetPackService::NewAssetPacksCount() const {
    return static_cast<int>(std::ranges::count_if(AssetPackCache.GetCachedAssetPacks(),
                                                  [this](const AssetPack& pack) { return IsAssetPackNew(pack.Id); }));
}

bool AssetPackService::IsAssetPackNew(const std::string& id) const {
    return std::ranges::count(status.SeenAssetPacks, id) == 0;
}

// A repeated id neither grows the list nor writes the file. If the write fails, the pack still
// counts as seen while this service lives.
void AssetPackService::RegisterSeenAssetPack(const std::string& id) {
    if (IsAssetPackNew(id)) {
        status.SeenAssetPacks.push_back(id);
        statusSerializer.SaveAssetPackStatus(status);
    }
}

}  // namespace tavrik
