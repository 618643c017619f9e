/*
 * Opens published games, templates, drafts and updates through a single routine handle, so that
 * one opening at a time is in progress. The public functions pick a coroutine and pass it to
 * StartLoad; the coroutine downloads the savegame or reads a draft and ends in OpenSavegame. There
 * the Opening value decides about offline mode, the current game's id, reminders and the flags for
 * SceneController. A new id must be on the savegame before that last step, which copies it into
 * GameManager.
 */
#include "game/scenes/scene_loader.h"

#include "backend/accounts/authenticator.h"
#include "backend/rest/remote_get_request.h"
#include "core/config/web_constants.h"
#include "core/diagnostics/logging.h"
#include "core/preferences/settings.h"
#include "core/timing/routines.h"
#include "engagement/notifications/push_notifications_manager.h"
#include "engine/io/files.h"
#include "engine/io/guid.h"
#include "game/play/game_manager.h"
#include "game/scenes/async_scene_loader.h"
#include "game/scenes/scene_controller.h"
#include "multiplayer/connection/net_connect.h"
#include "multiplayer/connection/net_matchmaking.h"
#include "savegames/drafts/draft_utils.h"
#include "savegames/drafts/drafts_metadata_controller.h"
#include "savegames/records/save_game.h"
#include "savegames/save_game_controller.h"

namespace tavrik {
namespace {

constexpr const char* GameNotLoadedKey = "loading.failed.game";
constexpr const char* DraftNotFoundKey = "loading.failed.draft_missing";
constexpr const char* DraftDamagedKey = "loading.failed.draft_damaged";

/// From getting the savegame to the end of its restore.
TaskHandle restoreSceneRoutine;

// The old load is stopped before the new one starts, because both use the same handle and the same
// GameManager state. `load` is called here and not kept, so the callers' lambdas can capture by
// reference; the coroutines they call take their arguments by value and can outlive the caller.
void StartLoad(const std::function<Task<>()>& load) {
    SceneLoader::CancelLoading();
    Settings::SetResolution();
    restoreSceneRoutine = Routines::StartRoutine(load());
}

/// Null after a failure, by which time the way back has been taken.
Task<std::shared_ptr<SaveGame>> DownloadCurrentGame(std::string baseUrl) {
    // The routine can start before the game scene is up, and CurrentGame is read only after this
    // wait.
    co_await Until(GameManager::IsActiveInScene);
    HttpResponse response = co_await RemoteGetRequest::Get(baseUrl + GameManager::CurrentGame->savegame);
    std::shared_ptr<SaveGame> savegame;
    if (response.IsValid()) {
        savegame = co_await SaveGameController::GetFromGzip(std::move(response.body));
    }
    if (!savegame) {
        Logging::LogError("Savegame is null, return to MainMenu!");
        AsyncSceneLoader::BackToMenuAfterFailure(GameNotLoadedKey);
    }
    co_return savegame;
}

enum class Opening { Game, Template, Draft, RemotePlay };

Task<> OpenSavegame(std::shared_ptr<SaveGame> savegame, Opening opening) {
    SaveGameController::EditCounts = savegame->editCounts;
    SaveGameController::IsBranched = savegame->isBranchedGame;
    // A published game with two playable assets skips this, one with a single playable asset goes
    // offline, and a template, draft or remote play does so whatever its count.
    if (opening != Opening::Game || savegame->playableAssetCount <= 1) {
        NetConnect::StartOfflineMode();
    }
    if (opening == Opening::Draft || opening == Opening::RemotePlay) {
        GameManager::CurrentGame->id = savegame->id;
    }
    const std::optional<int> created = Authenticator::CurrentUser.gamesCreated;
    // An unknown count schedules nothing: with gamesCreated at 0 the reminders are set, at 1 or
    // without a value they are not.
    if ((opening == Opening::Template || opening == Opening::Draft) && created && *created < 1) {
        PushNotificationsManager::ScheduleUnpublishedDraftReminders();
    }
    // Everything but a published game opens in build mode, so remote play sets both the build mode
    // and the remote play flag.
    co_await SceneController::RestoreSceneRoutine(savegame, opening != Opening::Game, opening == Opening::Template,
                                                  opening == Opening::RemotePlay);
}

Task<> OpenGame(std::shared_ptr<SaveGame> savegame) {
    if (!savegame) {
        savegame = co_await DownloadCurrentGame(WebConstants::GAMES_URL());
    }
    if (savegame) {
        co_await OpenSavegame(savegame, Opening::Game);
    }
}

Task<> OpenTemplate() {
    if (const auto savegame = co_await DownloadCurrentGame(WebConstants::TEMPLATES_URL())) {
        GameManager::LoadedTemplate = savegame->name;
        co_await OpenSavegame(savegame, Opening::Template);
    }
}

Task<> OpenDraft(std::string id, std::string heightmapPath, std::string savegamePath, Opening opening) {
    std::shared_ptr<SaveGame> savegame;
    const char* failure = DraftNotFoundKey;
    try {
        savegame = co_await SaveGameController::GetSaveGame(id, heightmapPath, savegamePath, true);
    } catch (const IoError&) {
        // Only an IoError selects the damaged message; a null result without an exception keeps
        // the missing one.
        failure = DraftDamagedKey;
    }
    if (!savegame) {
        Logging::LogError("We are returning to the main menu because when loading a draft the save game was null");
        AsyncSceneLoader::BackToMenuAfterFailure(failure);
        co_return;
    }
    // Whatever the text says, it is stored again under the name it was found by.
    savegame->id = StemOf(savegamePath);
    GameManager::CurrentGame->heightmap.clear();
    co_await OpenSavegame(savegame, opening);
}

Task<> OpenUpdate() {
    // A copy, so that the id looked up here and the one filed with a new draft after the download
    // are the same, even if CurrentGame changes while the routine is suspended.
    const GameData published = *GameManager::CurrentGame;
    DraftsMetaDataController& index = DraftsMetaDataController::Instance();
    if (const auto draft = index.GetLocalDraftByUpdateGameId(published.id)) {
        const std::string path = DraftUtils::DraftFilePath(draft->Id);
        // A draft with a user in ListedForUserId is opened even when no file exists at the path.
        // An entry with neither is dropped, so that the draft filed below does not become a second
        // entry for the same published game.
        if (FileExists(path) || !draft->ListedForUserId.empty()) {
            co_await OpenDraft(draft->Id, DraftUtils::HeightMapPath(draft->Id), path, Opening::Draft);
            co_return;
        }
        // It was begun, but never got as far as its first save.
        index.RemoveDraftMetadata(draft->Id);
    }
    if (const auto savegame = co_await DownloadCurrentGame(WebConstants::GAMES_URL())) {
        // The new id comes first because the heightmap name and the index entry are made from it.
        // The entry is filed before the restore, so a load cancelled early can leave it without a
        // file, which is the case removed above.
        savegame->id = Guid::New().ToText();
        savegame->heightmap = DraftUtils::GetHeightMapIDStructured(savegame->id);
        index.AddOrUpdateDraftMetadata(savegame->id, DateTime::Now().UnixSeconds(), published.id,
                                       published.coverPicture, false);
        GameManager::LoadedTemplate = savegame->name;
        co_await OpenSavegame(savegame, Opening::Draft);
    }
}

}  // namespace

void SceneLoader::LoadGame(const HostOptions& hostOptions, std::shared_ptr<SaveGame> savegame) {
    NetMatchmaking::CurrentHostOptions = hostOptions;
    StartLoad([&] { return OpenGame(savegame); });
}

void SceneLoader::LoadTemplate() {
    StartLoad(OpenTemplate);
}

void SceneLoader::LoadUpdateForPublishedGame() {
    StartLoad(OpenUpdate);
}

void SceneLoader::LoadDraftById(std::string savegameId, std::string heightmapUrl, std::string savegameUrl,
                                bool isRemotePlay) {
    StartLoad([&] {
        return OpenDraft(savegameId, heightmapUrl, savegameUrl, isRemotePlay ? Opening::RemotePlay : Opening::Draft);
    });
}

void SceneLoader::CancelLoading() {
    // LoadedTemplate is cleared only for a load that is cut short; after a finished one it stays
    // set.
    if (restoreSceneRoutine.IsRunning()) {
        GameManager::LoadedTemplate.clear();
        restoreSceneRoutine.Stop();
    }
}

}  // namespace tavrik
