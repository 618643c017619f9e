/*
 * Moves drafts between this device and the server. An upload reads the files through the save
 * queue, posts them and enters the server's time in the index; uploads of one draft run one after
 * another. A download fetches and checks the whole content before it replaces local files, and
 * makes edits that were never sent into a separate draft. Both compare the index entry from before
 * their awaits with the one after, because the user can save in between. Both also bring the
 * remembered server list up to date.
 */
#include "savegames/cloud/remote_drafts_controller.h"

#include "backend/accounts/authenticator.h"
#include "backend/graphql/queries.h"
#include "backend/pictures/texture_urls.h"
#include "backend/rest/http_request_handler.h"
#include "backend/rest/remote_get_request.h"
#include "core/config/edition.h"
#include "core/config/web_constants.h"
#include "core/diagnostics/logging.h"
#include "engine/io/files.h"
#include "engine/io/format.h"
#include "engine/io/guid.h"
#include "engine/io/gzip.h"
#include "engine/io/picture.h"
#include "engine/io/text.h"
#include "engine/object/immortal.h"
#include "engine/tasks/workers.h"
#include "savegames/cloud/draft_lock_validator.h"
#include "savegames/draft_check.h"
#include "savegames/drafts/draft_utils.h"
#include "savegames/drafts/drafts_metadata_controller.h"
#include "savegames/records/save_game.h"
#include "savegames/save_game_controller.h"
#include "savegames/save_queue.h"

namespace tavrik {
namespace {

constexpr int HttpCreated = 201;

/// Throws for a draft that is missing or damaged, and gives no fields for one without a cover.
WebForm ReadDraftFiles(const std::string& id) {
    const auto text = ReadFileIfExists(DraftUtils::DraftFilePath(id));
    if (!text) {
        throw IoError("", Format("Could not upload. The draft with id {0} is missing locally.", id));
    }
    const auto cover = ReadFileIfExists(DraftUtils::CoverPicturePath(id));
    if (!cover) {
        return {};
    }
    // A damaged draft must not take the place of a sound copy.
    CheckSaveGameText(*text);
    // Has to run before the heightmap is read below, since that read expects the file.
    DraftUtils::CreateAndSaveDefaultHeightMap(id);
    return {WebFormField::File("coverPicture", *cover, DraftUtils::CoverPictureFileName(id), "image/jpeg"),
            WebFormField::File("savegame", Gzip(*text), id + ".gz", "application/gzip"),
            WebFormField::File("heightmap", ReadFile(DraftUtils::HeightMapPath(id)), DraftUtils::HeightMapFileName(id),
                               "image/png")};
}

Task<std::string> DownloadDraftFile(std::string name) {
    HttpResponse response = co_await RemoteGetRequest::Get(WebConstants::DRAFTS_URL() + name);
    if (!response.IsValid()) {
        throw IoError(name, response.error);
    }
    co_return std::move(response.body);
}

/// The two files that make a draft's content.
struct DraftContent {
    std::string text;
    std::string heightmap;
};

Task<DraftContent> DownloadContent(Draft draft) {
    std::string packed = co_await DownloadDraftFile(draft.savegame);
    // As it was stored, since the image service may scale it.
    std::string heightmap = draft.heightmap.empty() ? "" : co_await DownloadDraftFile(draft.heightmap);
    co_return co_await RunOnWorker([packed = std::move(packed), heightmap = std::move(heightmap)] {
        // An empty heightmap stands for a draft without one and becomes the default picture.
        // Another is decoded and encoded again, so that a damaged picture fails here and what gets
        // stored is PNG.
        DraftContent content{Gunzip(packed), EncodePng(heightmap.empty() ? DraftUtils::CreateDefaultHeightMap()
                                                                         : DecodePicture(heightmap))};
        // The parsed game is dropped; the call is here to throw on a damaged text before it can
        // replace a sound one.
        SaveGameController::GetSaveGameFromJson(content.text);
        return content;
    });
}

void CopyDraft(const std::string& id, SaveGame savegame, const std::string& newId) {
    savegame.id = savegame.screenshot = newId;
    savegame.heightmap = DraftUtils::HeightMapFileName(newId);
    // A picture that is absent is passed over. The draft text is written last, so that a failed
    // picture copy leaves no draft file.
    for (const auto pathOf : {DraftUtils::CoverPicturePath, DraftUtils::HeightMapPath}) {
        if (const auto bytes = ReadFileIfExists(pathOf(id))) {
            WriteFile(pathOf(newId), *bytes);
        }
    }
    WriteFile(DraftUtils::DraftFilePath(newId), savegame.ToText());
}

/// Edits that the server never got become a draft of their own, whose id this gives. A damaged text is put aside.
std::string ReplaceDraftFiles(const std::string& id, const DraftContent& content, bool hasUnsentEdits) {
    const std::string path = DraftUtils::DraftFilePath(id);
    std::string rescuedId;
    // Only a text that differs from the server's can hold something to rescue.
    if (const auto text = ReadFileIfExists(path); text && *text != content.text) {
        try {
            const auto own = SaveGameController::GetSaveGameFromJson(*text);
            if (hasUnsentEdits) {
                rescuedId = Guid::New().ToText();
                CopyDraft(id, *own, rescuedId);
            }
        } catch (const JsonError&) {
            SaveQueue::SetAside(path);
        }
    }
    // The rescue is on disk by now; had it failed, its exception would have prevented this
    // overwrite.
    SaveQueue::WriteTogether({{DraftUtils::HeightMapPath(id), content.heightmap}, {path, content.text}});
    return rescuedId;
}

}  // namespace

std::string Draft::ToText() const {
    return Format(
        "Id: {0}, idInTheDevice: {1}, userId: {2}, savegame: {3}, coverPicture: {4}, heightmap: {5}, updatedAt: {6}",
        remoteId, idInTheDevice, userId.id, savegame, coverPicture, heightmap, updatedAt);
}

RemoteDraftsController& RemoteDraftsController::Instance() {
    return Immortal<RemoteDraftsController>();
}

void RemoteDraftsController::Log(const std::string& message) const {
    if (enableLogging) {
        Logging::Log("[RemoteDraftsController] " + message, LogLevel::Debug);
    }
}

void RemoteDraftsController::AddToRemoteDrafts(const Draft& remoteDraft) {
    // An unknown id starts as an empty draft with time 0 and so gets filled. Against a known 150
    // an arriving 120 is dropped, while 150 or 160 replaces it.
    Draft& known = remoteDrafts[remoteDraft.idInTheDevice];
    if (known.updatedAt <= remoteDraft.updatedAt) {
        known = remoteDraft;
    }
}

std::string RemoteDraftsController::GetIdFromDeviceID(const std::string& inTheDeviceID) const {
    const auto known = remoteDrafts.find(inTheDeviceID);
    return known != remoteDrafts.end() ? known->second.remoteId : "";
}

std::int64_t RemoteDraftsController::RemoveMillisecondsFromStringTimeStamp(const std::string& timestampString) {
    const auto milliseconds = ParseInt64(timestampString);
    if (!milliseconds) {
        throw JsonError(timestampString, "not a time");
    }
    // 1700000000999 gives 1700000000: the fraction is cut off, not rounded.
    return *milliseconds / 1000;
}

// Reads a record in either of two shapes: the answer to an upload has the user's id as a plain
// field and may give the time as a date, while lists and queries nest the id and give
// milliseconds. A missing cover, heightmap or game becomes an empty string.
Draft RemoteDraftsController::ReadDraft(const GraphAnswer& record, bool isUploadAnswer) {
    const auto optional = [&](const char* key) { return record.Find<std::string>(key).value_or(""); };
    Draft draft{.remoteId = record.Get<std::string>("id"),
                .idInTheDevice = record.Get<std::string>("idInTheDevice"),
                .userId = {record.Get<std::string>(isUploadAnswer ? "userId" : "userId.id")},
                .savegame = record.Get<std::string>("savegame"),
                .coverPicture = optional("coverPicture"),
                .heightmap = optional("heightmap"),
                .gameId = optional("gameId")};
    const auto updatedAt = record.Get<std::string>("updatedAt");
    const auto date = isUploadAnswer ? DateTime::Parse(updatedAt) : std::nullopt;
    draft.updatedAt = date ? date->UnixSeconds() : RemoveMillisecondsFromStringTimeStamp(updatedAt);
    // This throws for an id that is more than a file name.
    DraftUtils::DraftFilePath(draft.idInTheDevice);
    return draft;
}

Task<bool> RemoteDraftsController::UploadDraft(std::string draftId) {
    // One that still waits its turn will read the files as they are by then.
    Upload& upload = uploads[draftId];
    // Two calls during a running upload lead to one more run, not two: the first queues behind it
    // and the second gets that same task.
    if (!upload.isWaiting) {
        upload.task = KeepRunning(UploadAfter(upload.task, draftId));
    }
    return upload.task;
}

// Waits for the draft's earlier upload, so that two do not overlap and the later files reach the
// server last. An IoError becomes false here, so a sync that awaits the upload goes on with its
// other drafts.
Task<bool> RemoteDraftsController::UploadAfter(TaskHandle earlier, std::string draftId) {
    if (earlier.IsRunning()) {
        uploads[draftId].isWaiting = true;
        co_await WhenAny({earlier});
        uploads[draftId].isWaiting = false;
    }
    try {
        co_return co_await UploadDraftWebService(draftId);
    } catch (const IoError& error) {
        Logging::LogCrashReportException(std::string("Draft Can't be uploaded") + error.what());
    }
    co_return false;
}

Task<bool> RemoteDraftsController::UploadDraftWebService(std::string draftId) {
    // Lets queued saves finish before the entry and the files are read.
    co_await SaveQueue::Idle();
    // This copy of the entry describes what is sent; UploadCallback compares it with the index
    // afterwards to notice a save during the post.
    const auto entry = DraftsMetaDataController::Instance().GetLocalDraftWithId(draftId);
    if (!entry || !Authenticator::HasUser()) {
        co_return false;
    }
    WebForm form = co_await SaveQueue::Run([draftId] { return ReadDraftFiles(draftId); });
    if (form.empty()) {
        co_return false;
    }
    form.insert(form.begin(), {{"id", draftId}, {"idInTheDevice", draftId}, {"userId", Authenticator::CurrentUser.id}});
    if (entry->IsUpdatingGame()) {
        form.push_back({"gameId", entry->UpdatingGameId});
    }
    const HttpResponse response = co_await HttpRequestHandler::Post(WebConstants::SERVERLESS_REST_URL() + "game-draft/",
                                                                    RequestMethod::POST, std::move(form));
    // Just 201 counts as success; another status, even one in the 200s, leaves the index
    // untouched.
    if (response.statusCode != HttpCreated) {
        Log("[Build-DraftsScreen] Failed to Upload: " + response.body);
        co_return false;
    }
    UploadCallback(response.body, *entry);
    // Without this note, the fresh time of this device's own upload would look like another
    // device's edit when the draft is opened.
    DraftLockValidator::AddDraftToBeIgnored(draftId);
    Logging::Log("Draft with id " + draftId + " was uploaded", LogLevel::Debug);
    co_return true;
}

void RemoteDraftsController::UploadCallback(const std::string& text, const DraftMetaData& sent) {
    Log("[Build-DraftsScreen] Uploaded successfully.");
    const Draft draft = ReadDraft(GraphAnswer::Parse(text), true);
    DraftsMetaDataController::Instance().Change({sent.Id}, [&](DraftMetaData& entry) {
        // What was saved while this was on its way stays the newer.
        const bool wasEdited = entry.TimeStamp != sent.TimeStamp;
        // Sent with time 100 and answered with 110, an untouched entry becomes 110. One saved at
        // 105 meanwhile becomes 111, so that the next sync finds it newer than the server's 110
        // and uploads it.
        entry.TimeStamp = wasEdited ? std::max(entry.TimeStamp, draft.updatedAt + 1) : draft.updatedAt;
        entry.ServerTimeStamp = draft.updatedAt;
        entry.ForceUpload = false;
    });
    AddToRemoteDrafts(draft);
    Log(Format("UploadCallback updateTimeStamp {0}", draft.updatedAt));
}

Task<std::optional<Draft>> RemoteDraftsController::DownloadDraft(std::string idInTheDevice) {
    return KeepRunning(FindAndDownload(std::move(idInTheDevice)));
}

Task<std::optional<Draft>> RemoteDraftsController::FindAndDownload(std::string idInTheDevice) {
    const GraphAnswer answer = co_await Queries::Instance()->PostQuery("getGameDraft", {{"id", idInTheDevice}});
    try {
        if (const GraphAnswer record = answer.At("data.getGameDraft")) {
            co_return co_await DeserializeDraft(record, idInTheDevice);
        }
    } catch (const IoError& error) {
        Logging::LogError(std::string("DownloadDraft failed: ") + error.what());
    }
    co_return std::nullopt;
}

Task<Draft> RemoteDraftsController::DeserializeDraft(GraphAnswer record, std::string id) {
    Draft draft = ReadDraft(record, false);
    draft.remoteId = id;
    co_await KeepRunning(TakeServerCopy(draft));
    // The server's draft is returned even if the local one was newer and kept, so the caller sees
    // the server's time.
    co_return draft;
}

// Replaces the local draft by the server's version in the order check, download, check again,
// write files, update the index. The index comes after the files, so that a failed write leaves
// the old time there and a later sync tries again.
Task<> RemoteDraftsController::TakeServerCopy(Draft draft) {
    const std::string id = draft.idInTheDevice;
    DraftsMetaDataController& index = DraftsMetaDataController::Instance();
    AddToRemoteDrafts(draft);
    co_await SaveQueue::Idle();
    const auto before = index.GetLocalDraftWithId(id);
    // A newer local draft is kept, but just if its file exists; an entry alone has no content to
    // lose.
    if (before && before->TimeStamp > draft.updatedAt && FileExists(DraftUtils::DraftFilePath(id))) {
        co_return;
    }
    DraftContent content = co_await DownloadContent(draft);
    const auto now = index.GetLocalDraftWithId(id);
    if (before && (!now || now->TimeStamp != before->TimeStamp)) {
        // It was saved or deleted here meanwhile.
        co_return;
    }
    const std::string rescuedId =
        co_await SaveQueue::Run([id, content = std::move(content), isEdited = now && now->HasUnsentEdits()] {
            return ReplaceDraftFiles(id, content, isEdited);
        });
    // A rescue needs unsent edits, and those need an entry, so now holds a value here. The new
    // draft keeps the time of the edits.
    if (!rescuedId.empty()) {
        index.AddOrUpdateDraftMetadata(rescuedId, now->TimeStamp, "", "", true);
    }
    AddOrUpdateDraftMetadata(draft);
    // The cover that was taken here is larger than the download.
    if (!before || before->TimeStamp != draft.updatedAt || !FileExists(DraftUtils::CoverPicturePath(id))) {
        co_await DownloadCover(draft);
    }
}

Task<bool> RemoteDraftsController::DownloadCover(const Draft& draft) {
    const ImageSizes size = TavrikProduct::IsStudio() ? ImageSizes::Medium : ImageSizes::Small;
    return SaveGameController::LoadTextureFromWeb(
        WebConstants::GetResizedImageURL(size, "uploads/games-drafts/", draft.coverPicture), draft.idInTheDevice, true);
}

// With both times equal to the server's, the entry counts as up to date. The user id lets a later
// sync tell a draft deleted on the server from one that was never there.
void RemoteDraftsController::AddOrUpdateDraftMetadata(const Draft& draft) {
    DraftsMetaDataController& index = DraftsMetaDataController::Instance();
    index.AddOrUpdateDraftMetadata(draft.idInTheDevice, draft.updatedAt, draft.gameId, "", false);
    index.Change({draft.idInTheDevice}, [&](DraftMetaData& entry) {
        entry.ServerTimeStamp = draft.updatedAt;
        entry.ListedForUserId = draft.userId.id;
    });
}

}  // namespace tavrik
