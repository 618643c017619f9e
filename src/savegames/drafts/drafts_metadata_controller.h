#pragma once

#include <functional>
#include <optional>

#include "engine/io/json_fwd.h"
#include "savegames/drafts/drafts_metadata.h"

namespace tavrik {

struct SaveGame;

/// Holds the index of the drafts, and rewrites its file after every change. It loads the index when it is first needed.
/// A draft that is still being written is not yet listed, so a screen first awaits `SaveQueue::Idle()`.
class DraftsMetaDataController {
public:
    static constexpr const char* FileName = "drafts_metadata";
    static constexpr int CurrentFormatVersion = 1;

    static DraftsMetaDataController& Instance();

    void LoadOrCreate() { Index(); }
    void Save();
    void ClearMetaData();

    int NumDrafts() { return static_cast<int>(Index().Drafts.size()); }
    std::optional<DraftMetaData> GetLocalDraftWithId(const std::string& id);
    DraftMetaData GetLocalDraftByIndex(int i) { return Index().Drafts.at(i); }
    std::optional<DraftMetaData> GetLocalDraftByUpdateGameId(const std::string& id);
    std::vector<std::string> GetAllLocalDraftIds();
    std::vector<std::string> GetLocalUpdatingDraftIds();
    std::vector<std::string> GetLocalUnpublishedDraftIds();
    std::vector<std::string> GetLocalDraftIdsToForceUpload();
    static std::optional<DateTime> GetDraftCoverPictureFileLastWriteDate(const std::string& id);

    /// After the savegame was written here. The entry always ends up newer than it was, whatever the clock says.
    void AddOrUpdateDraftMetadata(const SaveGame& savegame, const std::string& updateGameId = {});
    /// An entry that exists takes the time, and the game to update if it had none.
    void AddOrUpdateDraftMetadata(const std::string& id, std::int64_t timeStamp, const std::string& updateGameId,
                                  const std::string& updateCover, bool forceUpload);
    void UpdateDraftTimeStamp(const std::string& draftId, std::int64_t timestamp);
    /// Ids without an entry are skipped.
    void Change(const std::vector<std::string>& ids, const std::function<void(DraftMetaData&)>& change);
    void RemoveDraftMetadata(const std::string& id);

private:
    static void RemoveMissingFiles(DraftsMetadata& metadata);
    DraftsMetadata& Index();
    /// Keeps aside the entries that cannot be used, which then cost only their own drafts.
    DraftsMetadata ParseFromExistingFile();
    std::vector<std::string> DamagedIds() const;
    std::vector<std::string> IdsWhere(const std::function<bool(const DraftMetaData&)>& matches);

    std::string filePath;
    DraftsMetadata currentDraftsMetadata;
    std::vector<Json> damagedEntries;  ///< As they were in the file, to which they are written back.
};

}  // namespace tavrik
