#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/tasks/task.h"
#include "savegames/cloud/draft.h"

namespace tavrik {

class GraphAnswer;
struct DraftMetaData;

/// Keeps the user's drafts on the device and on the server in step. Its flows run to their end even when whoever
/// started them is gone.
class RemoteDraftsController {
public:
    static RemoteDraftsController& Instance();

    bool enableLogging = false;

    // Single drafts (remote_drafts_controller.cpp).

    bool HasRemoteDrafts() const { return !remoteDrafts.empty(); }
    /// Of two copies with one device id, the newer stays.
    void AddToRemoteDrafts(const Draft& remoteDraft);
    void RemoveFromRemoteDrafts(const std::string& idOnDevice) { remoteDrafts.erase(idOnDevice); }
    /// The server's id; empty when no copy is known.
    std::string GetIdFromDeviceID(const std::string& inTheDeviceID) const;

    /// Gives whether the server took it. Uploads of one draft keep their order.
    Task<bool> UploadDraft(std::string draftId);
    /// Gives the server's copy, or nothing after a failure. The files here are replaced unless they are newer.
    Task<std::optional<Draft>> DownloadDraft(std::string idInTheDevice);
    /// The same for a record of the backend; `id` becomes the copy's remote id. A failure throws, and changes nothing.
    Task<Draft> DeserializeDraft(GraphAnswer record, std::string id);

    static std::int64_t RemoveMillisecondsFromStringTimeStamp(const std::string& timestampString);

    // All of them (draft_sync.cpp). These throw when the server's list cannot be had.

    static bool IsUserLoggedIn();
    bool IsDownloading() const { return isDownloading; }
    /// A forced sync, for a user who has signed in.
    Task<> Reload();
    /// While one runs, this is that one. Unless it is forced, it goes by the list that it already has.
    Task<> SyncDraft(bool forceSync);
    /// A forced sync, after which the drafts that only the server has are listed here with their covers.
    Task<> DownloadDrafts();
    Task<> DeleteDraftInServer(std::string gameDraftIdInTheDevice);

private:
    struct Upload {
        Task<bool> task;
        bool isWaiting = false;  ///< For the one before it.
    };

    void Log(const std::string& message) const;
    static Draft ReadDraft(const GraphAnswer& record, bool isUploadAnswer);

    Task<bool> UploadAfter(TaskHandle earlier, std::string draftId);
    Task<bool> UploadDraftWebService(std::string draftId);
    void UploadCallback(const std::string& text, const DraftMetaData& sent);
    Task<std::optional<Draft>> FindAndDownload(std::string idInTheDevice);
    Task<> TakeServerCopy(Draft draft);
    static Task<bool> DownloadCover(const Draft& draft);
    static void AddOrUpdateDraftMetadata(const Draft& draft);

    Task<> RunSync(bool forceSync);
    Task<> RunDownload();
    Task<> RunDeletion(std::string idInTheDevice);
    /// Gives whether the list can be trusted to lack only what the server lacks.
    Task<bool> FetchDraftsFromServer();
    /// Gives the device ids of the elements that were the user's drafts.
    std::vector<std::string> ParseRemoteDrafts(const std::vector<GraphAnswer>& draftsFromServer);
    Task<> SettleDraftMissingOnServer(DraftMetaData entry, bool isListComplete);
    Task<> CheckVersionForDraft(DraftMetaData entry, Draft draft);
    Task<> DownloadCoverPictureAndUpdateDraftMetadata(Draft draft);

    std::map<std::string, Draft> remoteDrafts;  ///< By device id.
    std::map<std::string, Upload> uploads;      ///< The last of each draft.
    std::vector<Draft> draftsToUpdate;          ///< Those that only the server has.
    std::string fetchedForUserId;               ///< Empty until a list has been fetched.
    Task<> sync;
    bool isDownloading = false;
};

}  // namespace tavrik
