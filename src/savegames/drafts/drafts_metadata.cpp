/*
 * Keeps the list of drafts in memory, finds entries by a linear search on their id and sorts the
 * list again whenever one is added or gets a new time. Sorting moves entries within the vector, so
 * a pointer taken before it may then point at another draft. Nothing here writes to disk: that is
 * left to the caller.
 */
#include "savegames/drafts/drafts_metadata.h"

#include <algorithm>

#include "core/diagnostics/logging.h"
#include "engine/io/format.h"

namespace tavrik {

DateTime DraftMetaData::TimestampAsUnixDate() const {
    return DateTime::FromUnixSeconds(TimeStamp);
}

DraftMetaData& DraftsMetadata::AddDraft(const std::string& saveGameId, const std::string& coverPicture,
                                        const std::string& heightMap, std::int64_t timeStamp,
                                        const std::string& updateGameId, const std::string& updateCover,
                                        bool forceUpload) {
    if (HasDraft(saveGameId)) {
        throw std::invalid_argument("Draft with ID " + saveGameId + " already exists");
    }
    Logging::Log("[DraftsMetadata] Adding new draft with id " + saveGameId, LogLevel::Debug);
    // With a game to update, the cover is updateCover even when that is empty; coverPicture is
    // then ignored.
    Drafts.push_back({.Id = saveGameId,
                      .TimeStamp = timeStamp,
                      .CoverPicture = updateGameId.empty() ? coverPicture : updateCover,
                      .HeightMap = heightMap,
                      .UpdatingGameId = updateGameId,
                      .ForceUpload = forceUpload});
    SortDraftsByTimestamp();
    // The sort may have moved the new entry away from the back, so it is looked up again.
    return *GetDraftById(saveGameId);
}

DraftMetaData* DraftsMetadata::GetDraftById(const std::string& id) {
    const auto found = std::ranges::find(Drafts, id, &DraftMetaData::Id);
    return found != Drafts.end() ? &*found : nullptr;
}

void DraftsMetadata::UpdateDraftTimeStamp(const std::string& saveGameId, std::int64_t timestamp) {
    Logging::Log(Format("[DraftsMetadata] Updating draft {0}, timestamp: {1}", saveGameId, timestamp), LogLevel::Debug);
    if (DraftMetaData* entry = GetDraftById(saveGameId)) {
        entry->TimeStamp = timestamp;
        SortDraftsByTimestamp();
    }
}

void DraftsMetadata::RemoveDraft(const std::string& id) {
    // Removes every entry with this id, should the index file have listed one twice.
    const bool wasListed = std::erase_if(Drafts, [&](const DraftMetaData& entry) { return entry.Id == id; }) > 0;
    Logging::Log(
        (wasListed ? "DraftsMetadata removed " : "DraftsMetadata couldn't find draft to remove with id: ") + id,
        LogLevel::Debug);
}

void DraftsMetadata::SortDraftsByTimestamp() {
    // Stable, so drafts with equal times keep their order: adding a draft of time 20 to 30, 20
    // puts it last.
    std::ranges::stable_sort(Drafts, std::greater(), &DraftMetaData::TimeStamp);
}

std::vector<DraftMetaData> DraftsMetadata::UpdateGameDrafts() const {
    std::vector<DraftMetaData> updates = Drafts;
    // Works on a copy, so the index keeps all its entries and the result keeps their order.
    std::erase_if(updates, std::not_fn(&DraftMetaData::IsUpdatingGame));
    return updates;
}

std::vector<DraftMetaData> DraftsMetadata::UnpublishedDrafts() const {
    std::vector<DraftMetaData> unpublished = Drafts;
    std::erase_if(unpublished, std::mem_fn(&DraftMetaData::IsUpdatingGame));
    return unpublished;
}

}  // namespace tavrik
