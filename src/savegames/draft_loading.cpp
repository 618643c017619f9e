#include <algorithm>
#include <cmath>
#include <functional>

#include "backend/rest/remote_get_request.h"
#include "core/diagnostics/logging.h"
#include "engine/io/files.h"
#include "engine/io/format.h"
#include "engine/io/gzip.h"
#include "engine/io/json.h"
#include "engine/io/picture.h"
#include "engine/io/text.h"
#include "engine/object/scope_exit.h"
#include "engine/render/texture.h"
#include "engine/tasks/workers.h"
#include "savegames/cloud/remote_drafts_controller.h"
#include "savegames/draft_check.h"
#include "savegames/drafts/draft_utils.h"
#include "savegames/drafts/drafts_metadata_controller.h"
#include "savegames/old_save_game.h"
#include "savegames/save_game_controller.h"
#include "savegames/save_queue.h"

namespace tavrik {
namespace {

/// Frees a tree from its leaves up. The library takes a tree apart by moving each of its values onto a list of its
/// own first, which was a quarter of the reading of a 2,000-asset savegame; a parsed tree is at most 128 deep.
void FreeFromTheLeaves(Json& json) {
    if (json.is_object()) {
        auto& members = json.get_ref<Json::object_t&>();
        for (auto& member : members) {
            FreeFromTheLeaves(member.second);
        }
        members.clear();
    } else if (json.is_array()) {
        auto& values = json.get_ref<Json::array_t&>();
        for (Json& value : values) {
            FreeFromTheLeaves(value);
        }
        values.clear();
    }
}

/// Far beyond any world, and near enough for the physics to stay sound.
constexpr float FarthestCoordinate = 100'000;
constexpr float LargestScale = 1'000;

/// Numbers that no editor makes would take the physics down; a record keeps all that is sound.
bool KeepInTheWorld(SaveGameSceneAsset& record) {
    bool changed = false;
    const auto keep = [&changed](float& value, float fallback, float lowest, float highest) {
        const float kept = std::isfinite(value) ? std::clamp(value, lowest, highest) : fallback;
        changed |= kept != value;
        value = kept;
    };
    for (float* coordinate : {&record.position.x, &record.position.y, &record.position.z}) {
        keep(*coordinate, 0, -FarthestCoordinate, FarthestCoordinate);
    }
    for (Vector3* scale : {&record.scale, &record.targetScale, &record.createdScale}) {
        for (float* value : {&scale->x, &scale->y, &scale->z}) {
            keep(*value, 1, 0, LargestScale);
        }
    }
    Quaternion& turn = record.rotation;
    const float length = turn.x * turn.x + turn.y * turn.y + turn.z * turn.z + turn.w * turn.w;
    if (!std::isfinite(length)) {
        changed = true;
        turn = {};
    }
    for (SaveGameSceneAsset& part : record.savedCompositeChildren) {
        changed |= KeepInTheWorld(part);
    }
    return changed;
}

std::shared_ptr<SaveGame> KeepInTheWorld(std::shared_ptr<SaveGame> savegame) {
    for (SaveGameSceneAsset& record : savegame->assetsInScene) {
        if (KeepInTheWorld(record)) {
            Logging::LogError("[SaveGameController] Brought the pose of " + record.slug + " " + ToText(record.id) +
                              " back into the world");
        }
    }
    return savegame;
}

constexpr const char* OldFormatKey = "ambassadorId";

bool HasKeyAnywhere(const Json& value, const char* key) {
    return value.is_structured() &&
           (value.contains(key) ||
            std::any_of(value.begin(), value.end(), [&](const Json& inner) { return HasKeyAnywhere(inner, key); }));
}

std::optional<std::string> ReadDraftFile(const std::string& path) {
    if (FileExists(path) && FileSize(path) > static_cast<std::int64_t>(MaxGunzippedBytes)) {
        throw IoError(path, "too large for a draft");
    }
    return ReadFileIfExists(path);
}

/// For a job of SaveQueue.
void RemoveDraftFiles(const std::string& id) {
    RemoveFile(DraftUtils::DraftFilePath(id));
    const std::string names[] = {DraftUtils::HeightMapFileName(id), id + ".", id + "_1024x1024_", "screen_" + id + "_"};
    // Side files and whatever was set aside begin as the file that they belong to.
    for (const std::string& path : ListFiles(SaveGameController::SaveGamePath())) {
        if (std::ranges::any_of(names, [&](const std::string& name) { return FileNameOf(path).starts_with(name); })) {
            RemoveFile(path);
        }
    }
}

/// The savegame of a text in today's format that names its list of assets once, and only as itself, with the assets
/// read into records one at a time as the parser hands them over: each is taken apart while it is still in the cache,
/// and the tree of the whole list, which reading it and freeing it walked twice more, is never made. Empty for any
/// other text and on any problem, which the whole tree then reads again as before, so that the same error is told.
std::shared_ptr<SaveGame> ReadAssetByAsset(std::string_view text) {
    // A key can be written otherwise only with an escape of a character by its number.
    constexpr std::string_view ListKey = R"("assetsInScene")";
    const std::boyer_moore_horspool_searcher listKey(ListKey.begin(), ListKey.end());
    const auto first = std::search(text.begin(), text.end(), listKey);
    if (first == text.end() || std::search(first + 1, text.end(), listKey) != text.end() ||
        text.find("\\u") != std::string_view::npos || text.find(OldFormatKey) != std::string_view::npos) {
        return nullptr;
    }
    try {
        std::vector<SaveGameSceneAsset> assets;
        Json rest = ParseJsonTakingElements(
            text, "assetsInScene",
            [&assets](Json& asset) {
                assets.push_back(FromJson<SaveGameSceneAsset>(asset, JsonMode::Fields, "savegame: assetsInScene"));
                FreeFromTheLeaves(asset);
            },
            "savegame");
        const ScopeExit free([&] { FreeFromTheLeaves(rest); });
        if (!rest.is_object() || !JsonAt(rest, "assetsInScene").is_array()) {
            return nullptr;
        }
        auto savegame = std::make_shared<SaveGame>(FromJson<SaveGame>(rest, JsonMode::Fields, "savegame"));
        savegame->assetsInScene = std::move(assets);
        return savegame;
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace

std::shared_ptr<SaveGame> SaveGameController::GetSaveGameFromJson(std::string_view text) {
    if (std::shared_ptr<SaveGame> savegame = ReadAssetByAsset(text)) {
        return KeepInTheWorld(std::move(savegame));
    }
    Json json = ParseJson(text, "savegame");
    const ScopeExit free([&] { FreeFromTheLeaves(json); });
    if (!json.is_object() || !JsonAt(json, "assetsInScene").is_array()) {
        throw JsonError("savegame", "it has no list of assets");
    }
    if (text.find(OldFormatKey) != std::string_view::npos && HasKeyAnywhere(json, OldFormatKey)) {
        return KeepInTheWorld(std::make_shared<SaveGame>(
            SavegameConverter::ConvertToNewSaveGame(FromJson<OldSaveGame>(json, JsonMode::Fields, "savegame"))));
    }
    return KeepInTheWorld(std::make_shared<SaveGame>(FromJson<SaveGame>(json, JsonMode::Fields, "savegame")));
}

void CheckSaveGameText(std::string_view text) {
    if (text.find(OldFormatKey) != std::string_view::npos) {
        // The old format is converted as a whole.
        SaveGameController::GetSaveGameFromJson(text);
        return;
    }
    std::size_t index = 0;
    const Json rest = ParseJsonTakingElements(
        text, "assetsInScene",
        [&index](Json& asset) {
            FromJson<SaveGameSceneAsset>(asset, JsonMode::Fields, "savegame: assetsInScene[" + ToText(index++) + "]");
        },
        "savegame");
    if (!rest.is_object() || !JsonAt(rest, "assetsInScene").is_array()) {
        throw JsonError("savegame", "it has no list of assets");
    }
    FromJson<SaveGame>(rest, JsonMode::Fields, "savegame");
}

Task<std::shared_ptr<SaveGame>> SaveGameController::GetFromGzip(std::string bytes) {
    try {
        co_return co_await RunOnWorker([bytes = std::move(bytes)] { return GetSaveGameFromJson(Gunzip(bytes)); });
    } catch (const IoError& error) {
        Logging::Log(error.what(), LogLevel::Debug);
    }
    co_return nullptr;
}

Task<std::shared_ptr<SaveGame>> SaveGameController::GetSaveGame(std::string id, std::string heightmapPath,
                                                                std::string savegamePath, bool download) {
    std::shared_ptr<SaveGame> savegame;
    try {
        savegame = co_await SaveQueue::Run([savegamePath] {
            const auto text = ReadDraftFile(savegamePath);
            return text ? GetSaveGameFromJson(*text) : nullptr;
        });
    } catch (const IoError& error) {
        Logging::LogError("Could not parse savegame JSON.");
        Logging::LogError(error.what());
        throw;
    }
    Logging::Log(Format("[SaveGameController] Save game text file exists: {0}, heightmap exists: {1}",
                        savegame != nullptr, FileExists(heightmapPath)),
                 LogLevel::Debug);
    if (savegame || !download) {
        co_return savegame;
    }
    co_await RemoteDraftsController::Instance().DownloadDraft(id);
    co_return co_await GetSaveGame(id, heightmapPath, savegamePath, false);
}

std::string SaveGameController::GetSaveGameFile(const std::string& id) {
    return DraftUtils::DraftFilePath(id);
}

Task<std::string> SaveGameController::GetLocalDraftJson(std::string id) {
    return SaveQueue::Run([id] { return ReadDraftFile(GetSaveGameFile(id)).value_or(""); });
}

Task<std::shared_ptr<Texture>> SaveGameController::LoadHeightmap(std::string heightmap) {
    const Picture picture = co_await SaveQueue::Run([heightmap] {
        const std::string path = DraftUtils::HeightMapPath(heightmap);
        return FileExists(path) ? ReadPicture(path) : Picture();
    });
    co_return picture.IsEmpty() ? nullptr : Texture::FromPicture(picture);
}

Task<bool> SaveGameController::LoadTextureFromWeb(std::string url, std::string id, bool isCoverPhoto) {
    HttpResponse response = co_await RemoteGetRequest::Get(url);
    try {
        if (!response.IsValid()) {
            throw IoError(url, response.error);
        }
        co_await SaveQueue::Run([bytes = std::move(response.body), id, isCoverPhoto] {
            const Picture picture = DecodePicture(bytes);
            isCoverPhoto ? WriteFile(DraftUtils::CoverPicturePath(id), EncodeJpeg(picture))
                         : WriteFile(DraftUtils::HeightMapPath(id), EncodePng(picture));
        });
        co_return true;
    } catch (const IoError& error) {
        Logging::LogError(std::string("Error: ") + error.what());
    }
    co_return false;
}

Task<> SaveGameController::DeleteSaveGame(std::string id) {
    if (id == restoredDraftId) {
        restoredDraftId.clear();
    }
    const TaskSource<> deleted;
    SaveQueue::Add([id] { RemoveDraftFiles(id); },
                   [id, deleted](std::exception_ptr error) {
                       if (error) {
                           deleted.SetFailure(error);
                           return;
                       }
                       DraftsMetaDataController::Instance().RemoveDraftMetadata(id);
                       deleted.SetResult();
                   });
    return deleted.GetTask();
}

Task<> SaveGameController::DeleteAllSavedGames() {
    restoredDraftId.clear();
    CurrentSnapshot = nullptr;
    const Task<> removal = SaveQueue::Run([] { RemoveFolder(SaveGamePath()); });
    co_await SaveQueue::Idle();
    DraftsMetaDataController::Instance().ClearMetaData();
    co_await removal;
}

}  // namespace tavrik
