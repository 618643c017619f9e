/*
 * Makes a branching game into a draft in a fixed order: fetch the game's data, check that copying
 * is allowed, download and parse its savegame, give it a new identity, write its files, record the
 * branch on the server and enter the draft in the index. A step runs only if the one before it
 * worked, and a step that fails is reported as a Result with a status. Once writing has begun,
 * such a failure also has the new draft deleted.
 */
#include "savegames/cloud/game_copy_util.h"

#include "backend/graphql/game_data_fetcher.h"
#include "backend/graphql/queries.h"
#include "backend/pictures/texture_urls.h"
#include "backend/rest/remote_get_request.h"
#include "core/config/web_constants.h"
#include "core/diagnostics/logging.h"
#include "core/preferences/preference_utils.h"
#include "engine/io/date_time.h"
#include "engine/io/guid.h"
#include "savegames/drafts/draft_utils.h"
#include "savegames/drafts/drafts_metadata_controller.h"
#include "savegames/records/save_game.h"
#include "savegames/save_game_controller.h"
#include "savegames/save_queue.h"

namespace tavrik::GameCopyUtil {
namespace {

Result Failure(CopyStatus status, std::optional<std::string> error) {
    return {.CopyStatus = status, .Error = std::move(error)};
}

Task<bool> UpdateBranchingLog(std::string originalGameId, std::string clonedDraftId) {
    const GraphAnswer answer = co_await Queries::Instance()->PostMutation(
        CreateBranchGameMutation, {{"gameId", originalGameId}, {"gameDraftIdInTheDevice", clonedDraftId}});
    // The id of the new record is the sign of success; an answer without it counts as a failure.
    const bool isRecorded = answer.Has("data.createGameBranch.id");
    if (!isRecorded) {
        Logging::LogError("[GameCopyUtil] Failed updating branching log: " + answer.Errors());
    }
    co_return isRecorded;
}

Task<bool> WriteFilesOfCopy(GameData game, std::shared_ptr<SaveGame> savegame) {
    const std::string id = savegame->id;
    const std::string heightmapUrl = TextureURLs::GameHeightmap(WebConstants::GAMES_URL(), game.heightmap);
    const std::string coverUrl = TextureURLs::GameCoverPicture(game.coverPicture, ImageSizes::Large);
    // The download is skipped for a game without a heightmap, which relies on the default made
    // below.
    if (!game.heightmap.empty() && !co_await SaveGameController::LoadTextureFromWeb(heightmapUrl, id, false)) {
        co_return false;
    }
    if (!co_await SaveGameController::LoadTextureFromWeb(coverUrl, id, true)) {
        co_return false;
    }
    try {
        co_await SaveQueue::Run([id] { DraftUtils::CreateAndSaveDefaultHeightMap(id); });
        // The savegame is written after its pictures, so a failed picture download leaves no draft
        // file.
        co_await SaveGameController::SaveToJsonFile(*savegame);
        co_return true;
    } catch (const IoError& error) {
        Logging::LogError(error.what());
    }
    co_return false;
}

void MakeOwn(SaveGame& savegame) {
    // The copy's files go by this id, so it must be set before the first of them is written.
    savegame.id = savegame.screenshot = Guid::New().ToText();
    savegame.heightmap = DraftUtils::GetHeightMapIDStructured(savegame.id);
    savegame.timestamp = static_cast<int>(DateTime::Now().UnixSeconds());
    savegame.isBranchedGame = true;
    savegame.editCounts = 0;
    // Premium content is removed only if the age check has blocked the user; in other states it
    // stays.
    if (savegame.containsPremiumContent && TavrikPreferenceUtils::GetAgeValidationStatus() == AgeGateStatus::Blocked) {
        SaveGameController::RemoveAllPremiumContentFromSaveGame(savegame);
    }
}

Task<Result> CopyGameRoutine(std::string gameSlug) {
    const LoadGameDataResult fetched = co_await GameDataFetcher::FetchGameDataBySlug(gameSlug);
    if (fetched.HasError() || !fetched.HasData()) {
        co_return Failure(CopyStatus::GameCouldNotBeLoaded, fetched.Error);
    }
    // Refers into fetched, a local of this coroutine, so it stays valid across the awaits.
    const GameData& game = *fetched.Data;
    if (!game.isBranching) {
        co_return Failure(CopyStatus::CopyingNotAllowed, std::nullopt);
    }
    HttpResponse response = co_await RemoteGetRequest::Get(WebConstants::GAMES_URL() + game.savegame);
    if (!response.IsValid()) {
        co_return Failure(CopyStatus::NetworkError, response.error);
    }
    const std::shared_ptr<SaveGame> savegame = co_await SaveGameController::GetFromGzip(std::move(response.body));
    if (!savegame) {
        co_return Failure(CopyStatus::GameCouldNotBeLoaded, "Could not parse savegame JSON.");
    }
    MakeOwn(*savegame);

    // The index comes last, so that no sync uploads a copy that then fails.
    DraftsMetaDataController::Instance().LoadOrCreate();
    const bool isWritten = co_await WriteFilesOfCopy(game, savegame);
    // The branch is recorded only after the files are written, so the server gets no branch for a
    // copy that could not be saved.
    if (isWritten && co_await UpdateBranchingLog(game.id, savegame->id)) {
        DraftsMetaDataController::Instance().AddOrUpdateDraftMetadata(*savegame);
        co_return Result{CopyStatus::Success, savegame};
    }
    // A failed deletion is ignored, so that the caller learns what stopped the copy. The queue is
    // left to run dry before the result goes out.
    SaveGameController::DeleteSaveGame(savegame->id).IgnoreFailure();
    co_await SaveQueue::Idle();
    co_return isWritten ? Failure(CopyStatus::UnknownError, "Failed updating branching log!")
                        : Failure(CopyStatus::GameCouldNotBeSaved, "Game files could not be saved!");
}

Task<Result> CopyAndReport(std::string gameSlug, ResultCallback callback) {
    const Result result = co_await CopyGameRoutine(std::move(gameSlug));
    // The callback runs before the task ends, so it has the result ahead of those who await it.
    callback(result);
    co_return result;
}

}  // namespace

Task<Result> CopyGameBySlug(std::string gameSlug, ResultCallback callback) {
    return KeepRunning(CopyAndReport(std::move(gameSlug), std::move(callback)));
}

}  // namespace tavrik::GameCopyUtil
