#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/date_time.h"
#include "engine/io/record.h"

namespace tavrik {

/// One draft in the index. Its times are seconds since 1970.
struct DraftMetaData {
    std::string Id;
    int FormatVersion = 1;
    std::int64_t TimeStamp = 0;  ///< Of the last change.
    std::string CoverPicture;    ///< Of an update, the published game's stored picture; else a file of the draft.
    std::string HeightMap;
    std::string UpdatingGameId;  ///< The published game that it will replace.
    bool ForceUpload = false;
    std::string ListedForUserId;       ///< Whose list of drafts on the server has shown it.
    std::int64_t ServerTimeStamp = 0;  ///< Of the server's copy, when that last was the same as the files here.
    TAVRIK_RECORD(Id, FormatVersion, TimeStamp, CoverPicture, HeightMap, UpdatingGameId, ForceUpload, ListedForUserId,
                  ServerTimeStamp)

    bool IsUpdatingGame() const { return !UpdatingGameId.empty(); }
    bool HasTimeStamp() const { return TimeStamp > 0; }
    DateTime TimestampAsUnixDate() const;
    bool HasUnsentEdits() const { return TimeStamp != ServerTimeStamp; }
};

/// The index of the drafts on this device, newest first. A pointer to an entry holds until the next change.
struct DraftsMetadata {
    int FormatVersion = 1;
    std::vector<DraftMetaData> Drafts;
    TAVRIK_RECORD(FormatVersion, Drafts)

    /// Throws for an id that is listed.
    DraftMetaData& AddDraft(const std::string& saveGameId, const std::string& coverPicture,
                            const std::string& heightMap, std::int64_t timeStamp, const std::string& updateGameId,
                            const std::string& updateCover, bool forceUpload);
    bool HasDraft(const std::string& id) { return GetDraftById(id) != nullptr; }
    DraftMetaData* GetDraftById(const std::string& id);
    void UpdateDraftTimeStamp(const std::string& saveGameId, std::int64_t timestamp);
    void RemoveDraft(const std::string& id);
    void SortDraftsByTimestamp();

    std::vector<DraftMetaData> UpdateGameDrafts() const;
    std::vector<DraftMetaData> UnpublishedDrafts() const;
};

}  // namespace tavrik
