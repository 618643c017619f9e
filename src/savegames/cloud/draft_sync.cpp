/*
 * Brings the drafts on this device and those on the server into step. A sync fetches the user's
 * list if needed, waits for queued saves and compares the local entries with the list: the times
 * decide the direction, and entries that the server lacks are uploaded, deleted or left alone.
 * Drafts that only the server has are collected in draftsToUpdate, from which a download fetches
 * covers and index entries but not the contents. Syncs share one task, so a call during a sync
 * joins it, whatever its forceSync.
 */
#include "backend/accounts/authenticator.h"
#include "backend/graphql/queries.h"
#include "core/diagnostics/logging.h"
#include "engine/io/files.h"
#include "engine/io/format.h"
#include "engine/object/scope_exit.h"
#include "savegames/cloud/remote_drafts_controller.h"
#include "savegames/drafts/draft_utils.h"
#include "savegames/drafts/drafts_metadata_controller.h"
#include "savegames/save_game_controller.h"
#include "savegames/save_queue.h"

namespace tavrik {
namespace {

constexpr int MostListedDrafts = 1000;

}  // namespace

bool RemoteDraftsController::IsUserLoggedIn() {
    return Authenticator::HasUser() && !Authenticator::IsAnonymous();
}

Task<> RemoteDraftsController::Reload() {
    // A running download has a sync of its own, so a reload would add nothing to it.
    if (!IsUserLoggedIn() || isDownloading) {
        Log("Reload - User NO logged in: -> do nothing");
        return {};
    }
    Log("Reload - User logged in: -> SyncDraft");
    return SyncDraft(true);
}

Task<> RemoteDraftsController::SyncDraft(bool forceSync) {
    if (sync.IsDone()) {
        sync = KeepRunning(RunSync(forceSync));
    }
    return sync;
}

Task<> RemoteDraftsController::RunSync(bool forceSync) {
    Log("SyncDraft");
    // Stays false when the remembered list is reused, and then no local draft is deleted.
    bool isListComplete = false;
    if (forceSync || fetchedForUserId != Authenticator::CurrentUser.id) {
        isListComplete = co_await FetchDraftsFromServer();
    }
    // The steps below look for draft files, which queued saves may still be writing.
    co_await SaveQueue::Idle();

    DraftsMetaDataController& index = DraftsMetaDataController::Instance();
    draftsToUpdate.clear();
    for (const auto& [id, draft] : remoteDrafts) {
        if (!index.GetLocalDraftWithId(id)) {
            draftsToUpdate.push_back(draft);
        }
    }
    Log(Format("SyncDraft amount of missing drafts in device: {0}", draftsToUpdate.size()));

    std::vector<TaskHandle> steps;
    for (const std::string& id : index.GetAllLocalDraftIds()) {
        const DraftMetaData entry = index.GetLocalDraftWithId(id).value();
        steps.push_back(remoteDrafts.contains(id) ? CheckVersionForDraft(entry, remoteDrafts.at(id))
                                                  : SettleDraftMissingOnServer(entry, isListComplete));
    }
    co_await WhenAll(steps);
}

Task<bool> RemoteDraftsController::FetchDraftsFromServer() {
    const std::string userId = Authenticator::CurrentUser.id;
    // Forgotten before the request, so that after a failure the next sync fetches again even
    // without forceSync.
    fetchedForUserId.clear();
    remoteDrafts.clear();
    const auto list = co_await Queries::Instance()->ListGameDraftsByUserId(MostListedDrafts, 0, "updated_at", "DESC");
    // The user may have changed during the wait, and the list would then be taken for the new
    // user's.
    if (!list || userId != Authenticator::CurrentUser.id) {
        throw IoError("drafts", "the server's list could not be had");
    }
    const std::vector<std::string> listed = ParseRemoteDrafts(*list);
    DraftsMetaDataController::Instance().Change(listed, [&](DraftMetaData& entry) { entry.ListedForUserId = userId; });
    fetchedForUserId = userId;
    // An absence proves a deletion just when no record was skipped and the limit was not reached:
    // 1000 records may be a list cut short, 999 are the whole.
    co_return listed.size() == list->size() && std::ssize(listed) < MostListedDrafts;
}

std::vector<std::string> RemoteDraftsController::ParseRemoteDrafts(const std::vector<GraphAnswer>& draftsFromServer) {
    std::vector<std::string> ids;
    for (const GraphAnswer& record : draftsFromServer) {
        // A record that fails with an IoError is skipped, which makes the list count as
        // incomplete, and the rest still go in.
        try {
            const Draft draft = ReadDraft(record, false);
            Log("ParseRemoteDrafts remote draft = " + draft.ToText());
            if (draft.userId.id == Authenticator::CurrentUser.id) {
                AddToRemoteDrafts(draft);
                ids.push_back(draft.idInTheDevice);
            } else {
                Logging::LogCrashReportError("WARNING: Wrong draft from another user has been detected. UserId: " +
                                             draft.userId.id);
            }
        } catch (const IoError& error) {
            Logging::LogError("Error, with draft: " + record.At("id").ToText() + error.what());
            Logging::LogCrashReportException(error);
        }
    }
    return ids;
}

Task<> RemoteDraftsController::SettleDraftMissingOnServer(DraftMetaData entry, bool isListComplete) {
    const bool wasListed = entry.ListedForUserId == fetchedForUserId;
    if (!wasListed && !entry.ListedForUserId.empty()) {
        // It is another account's.
        co_return;
    }
    // Edits outweigh a deletion elsewhere: the draft is sent again. One without edits is deleted
    // only if this account's list once held it and the present list is complete; a draft that was
    // never listed stays.
    if (entry.ForceUpload || entry.HasUnsentEdits()) {
        if (FileExists(DraftUtils::DraftFilePath(entry.Id))) {
            co_await UploadDraft(entry.Id);
        }
    } else if (wasListed && isListComplete) {
        Log("SyncDraft deleted on server: " + entry.Id);
        co_await SaveGameController::DeleteSaveGame(entry.Id);
    }
}

Task<> RemoteDraftsController::CheckVersionForDraft(DraftMetaData entry, Draft draft) {
    const bool isHere = FileExists(DraftUtils::DraftFilePath(entry.Id));
    try {
        // With a local time of 200 against the server's 150 the draft is uploaded if its file is
        // here. At 100, or at 200 without the file, the server's version is taken.
        if (entry.TimeStamp == draft.updatedAt) {
            Log("CheckVersionForDraft remote and local are already up to date!");
        } else if (isHere && entry.TimeStamp > draft.updatedAt) {
            Log("CheckVersionForDraft upload more recent draft with id: " + entry.Id);
            co_await UploadDraft(entry.Id);
        } else {
            Log("CheckVersionForDraft DOWNLOAD more recent draft with id on device: " + entry.Id);
            // Files that are here must not pass for the newer version without being it.
            co_await (isHere ? TakeServerCopy(draft) : DownloadCoverPictureAndUpdateDraftMetadata(draft));
        }
    } catch (const IoError& error) {
        Logging::LogCrashReportException(
            Format("CheckVersionForDraft failed: {0}, message: {1}", entry.Id, error.what()));
    }
}

Task<> RemoteDraftsController::DownloadCoverPictureAndUpdateDraftMetadata(Draft draft) {
    co_await DownloadCover(draft);
    // Without a file the entry may carry the server's time, as there is no older content that it
    // would pass off as current.
    if (!FileExists(DraftUtils::DraftFilePath(draft.idInTheDevice))) {
        AddOrUpdateDraftMetadata(draft);
    }
}

Task<> RemoteDraftsController::DownloadDrafts() {
    return isDownloading ? Task<>() : KeepRunning(RunDownload());
}

Task<> RemoteDraftsController::RunDownload() {
    Log("onDownloadButton");
    isDownloading = true;
    // Runs after a failure too; a flag left set would block later downloads and reloads.
    const ScopeExit done([this] { isDownloading = false; });
    co_await SyncDraft(true);
    // A copy, since another sync during the awaits clears the list.
    const std::vector<Draft> missing = draftsToUpdate;
    for (const Draft& draft : missing) {
        co_await DownloadCoverPictureAndUpdateDraftMetadata(draft);
    }
}

Task<> RemoteDraftsController::DeleteDraftInServer(std::string gameDraftIdInTheDevice) {
    return KeepRunning(RunDeletion(std::move(gameDraftIdInTheDevice)));
}

Task<> RemoteDraftsController::RunDeletion(std::string idInTheDevice) {
    // An upload that arrived after the deletion would bring it back.
    co_await WhenAny({uploads[idInTheDevice].task});
    if (co_await Queries::Instance()->DeleteGameDraftsByIdInTheDevice(idInTheDevice)) {
        // Taken out first, or the sync, which can reuse the remembered list, would still see the
        // draft on the server.
        RemoveFromRemoteDrafts(idInTheDevice);
        // The deletion has worked, whatever becomes of this.
        SyncDraft(false).IgnoreFailure();
    }
}

}  // namespace tavrik
