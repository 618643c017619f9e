/*
 * Loads the index of drafts on first use, reconciles it with the save files that exist, and queues
 * a rewrite of the whole file after a change. Access to the entries goes through Index(), which
 * loads again when the data folder's path has changed. Entries that cannot be read are held in
 * damagedEntries, apart from the usable ones, and Save() merges them back into the text. The file
 * is written by SaveQueue jobs, which get finished text and never touch the live index.
 */
#include "savegames/drafts/drafts_metadata_controller.h"

#include <algorithm>

#include "core/diagnostics/logging.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/object/immortal.h"
#include "savegames/drafts/draft_utils.h"
#include "savegames/records/save_game.h"
#include "savegames/save_game_controller.h"
#include "savegames/save_queue.h"

namespace tavrik {
namespace {

// The same test as in DraftUtils::PathOf, but answered with a bool, so that a stray file or a bad
// entry is skipped instead of throwing.
bool IsDraftId(const std::string& id) {
    return IsPlainFileName(id) && !id.starts_with('.');
}

/// Also finds a draft whose first save was followed by a crash. One whose entry is damaged stays out.
void AddUnlistedFiles(DraftsMetadata& metadata, const std::vector<std::string>& damagedIds) {
    for (const std::string& path : ListFiles(SaveGameController::SaveGamePath())) {
        // The id is the file's stem: "a.txt" is draft "a". Damaged ids are passed over because a
        // fresh entry would not know which game the draft updates, and Save() would then drop the
        // damaged entry in its favour.
        if (const std::string id = StemOf(path); path.ends_with(".txt") && IsDraftId(id) && !metadata.HasDraft(id) &&
                                                 std::ranges::find(damagedIds, id) == damagedIds.end()) {
            // The file's write time stands in for the time of the last change. The server time
            // stays 0, so the draft counts as having unsent edits.
            metadata.AddDraft(id, DraftUtils::CoverPictureFileName(id), DraftUtils::HeightMapFileName(id),
                              FileWriteTime(path).UnixSeconds(), "", "", false);
        }
    }
}

/// None when the entry cannot be read, or names a picture outside the drafts' folder.
std::optional<DraftMetaData> SoundEntry(const Json& entry) {
    try {
        DraftMetaData read = FromJson<DraftMetaData>(entry, JsonMode::Fields, "an entry of the drafts' index");
        if (!read.HeightMap.empty()) {
            // Called only for its exception: the path is thrown away, and an unusable name makes
            // the whole entry damaged.
            DraftUtils::HeightMapPath(read.HeightMap);
        }
        return read;
    } catch (const IoError&) {
        return std::nullopt;
    }
}

}  // namespace

DraftsMetaDataController& DraftsMetaDataController::Instance() {
    return Immortal<DraftsMetaDataController>();
}

DraftsMetadata& DraftsMetaDataController::Index() {
    if (const std::string path = JoinPath(DataFolder(), std::string(FileName) + ".txt"); path != filePath) {
        // Set before anything else, since the parser reads from filePath, and since Save() below
        // calls Index() again: with the path already equal, that call returns at once instead of
        // loading without end.
        filePath = path;
        currentDraftsMetadata = ParseFromExistingFile();
        RemoveMissingFiles(currentDraftsMetadata);
        // DamagedIds() relies on the list that the parser has just filled, so this has to follow
        // it.
        AddUnlistedFiles(currentDraftsMetadata, DamagedIds());
        Save();
    }
    return currentDraftsMetadata;
}

DraftsMetadata DraftsMetaDataController::ParseFromExistingFile() {
    // A load for another data folder must not carry over the damaged entries of the previous one.
    damagedEntries.clear();
    try {
        const auto text = ReadFileIfExists(filePath);
        if (!text) {
            // Without a file the index starts empty, and the folder scan in Index() then lists the
            // drafts that are there.
            return {};
        }
        Json index = ParseJson(*text, filePath);
        Json entries = Json::array();
        if (index.is_object() && index.contains("Drafts") && index.at("Drafts").is_array()) {
            // The entries are taken out and an empty array is left in their place, so that reading
            // the rest of the index cannot fail because of one bad entry. They are then read one
            // at a time.
            entries = std::exchange(index.at("Drafts"), Json::array());
        }
        DraftsMetadata metadata = FromJson<DraftsMetadata>(index, JsonMode::Fields, filePath);
        for (Json& entry : entries) {
            if (std::optional<DraftMetaData> sound = SoundEntry(entry)) {
                metadata.Drafts.push_back(std::move(*sound));
            } else {
                Logging::LogCrashReportError("A draft's entry in its index is damaged, so it is left out: " +
                                             entry.dump());
                damagedEntries.push_back(std::move(entry));
            }
        }
        return metadata;
    } catch (const IoError& error) {
        Logging::LogCrashReportException(std::string("Error when parsing drafts metadata file: ") + error.what());
        // The scan cannot know which published games the drafts update: that stays in the damaged file.
        SaveQueue::Add([path = filePath] { SaveQueue::SetAside(path); },
                       [](std::exception_ptr failure) {
                           if (failure) {
                               Logging::LogCrashReportError(SaveQueue::Describe(failure));
                           }
                       });
        return {};
    }
}

void DraftsMetaDataController::RemoveMissingFiles(DraftsMetadata& metadata) {
    // The id is tested first because DraftFilePath throws for a name that is not plain. Only the
    // save file counts: a draft without a cover or heightmap stays listed.
    std::erase_if(metadata.Drafts, [](const DraftMetaData& entry) {
        return !IsDraftId(entry.Id) || !FileExists(DraftUtils::DraftFilePath(entry.Id));
    });
}

std::vector<std::string> DraftsMetaDataController::DamagedIds() const {
    std::vector<std::string> ids;
    for (const Json& entry : damagedEntries) {
        // An entry without a text id cannot be matched to a save file, so the scan may list that
        // draft anew while the entry itself is still kept.
        if (const Json& id = JsonAt(entry, "Id"); id.is_string()) {
            ids.push_back(id.get<std::string>());
        }
    }
    return ids;
}

void DraftsMetaDataController::Save() {
    // Index() has to come first: it may load another folder's index, which also replaces filePath
    // and damagedEntries. What follows then belongs to one and the same file.
    std::string text = ToJsonText(Index(), JsonMode::Fields);
    // A damaged entry is written back as it was, until the draft gets a sound one.
    std::erase_if(damagedEntries, [this](const Json& entry) {
        const Json& id = JsonAt(entry, "Id");
        return id.is_string() && currentDraftsMetadata.HasDraft(id.get<std::string>());
    });
    // The damaged entries exist only as JSON, so the finished text is parsed again and they are
    // appended after the sound ones.
    if (!damagedEntries.empty()) {
        Json index = ParseJson(text);
        for (const Json& entry : damagedEntries) {
            index["Drafts"].push_back(entry);
        }
        text = index.dump();
    }
    // Path and text are copied into the job, so it writes the index as it was at this call,
    // whatever changes before it runs.
    SaveQueue::Add([path = filePath, text] { WriteFile(path, text); },
                   [](std::exception_ptr error) {
                       if (error) {
                           Logging::LogCrashReportError(SaveQueue::Describe(error));
                       }
                   });
}

void DraftsMetaDataController::ClearMetaData() {
    Index().Drafts.clear();
    Save();
}

std::optional<DraftMetaData> DraftsMetaDataController::GetLocalDraftWithId(const std::string& id) {
    const DraftMetaData* entry = Index().GetDraftById(id);
    // Hands out a copy, since a pointer into the index would not outlast the next change.
    return entry ? std::optional(*entry) : std::nullopt;
}

std::optional<DraftMetaData> DraftsMetaDataController::GetLocalDraftByUpdateGameId(const std::string& id) {
    // Unpublished drafts have an empty UpdatingGameId, so without the test for an empty id the
    // first of them would match. If several drafts update the same game, the first in the list is
    // taken.
    const auto ids = IdsWhere([&](const DraftMetaData& entry) { return !id.empty() && entry.UpdatingGameId == id; });
    return ids.empty() ? std::nullopt : GetLocalDraftWithId(ids.front());
}

// The ids are copied out, so a caller can change or remove entries while going through the result.
std::vector<std::string> DraftsMetaDataController::IdsWhere(const std::function<bool(const DraftMetaData&)>& matches) {
    std::vector<std::string> ids;
    for (const DraftMetaData& entry : Index().Drafts) {
        if (matches(entry)) {
            ids.push_back(entry.Id);
        }
    }
    return ids;
}

std::vector<std::string> DraftsMetaDataController::GetAllLocalDraftIds() {
    return IdsWhere([](const DraftMetaData&) { return true; });
}

std::vector<std::string> DraftsMetaDataController::GetLocalUpdatingDraftIds() {
    return IdsWhere(&DraftMetaData::IsUpdatingGame);
}

std::vector<std::string> DraftsMetaDataController::GetLocalUnpublishedDraftIds() {
    return IdsWhere(std::not_fn(&DraftMetaData::IsUpdatingGame));
}

std::vector<std::string> DraftsMetaDataController::GetLocalDraftIdsToForceUpload() {
    // std::function also accepts a pointer to a data member, so the flag itself serves as the
    // test.
    return IdsWhere(&DraftMetaData::ForceUpload);
}

std::optional<DateTime> DraftsMetaDataController::GetDraftCoverPictureFileLastWriteDate(const std::string& id) {
    const std::string path = DraftUtils::CoverPicturePath(id);
    return FileExists(path) ? std::optional(FileWriteTime(path)) : std::nullopt;
}

void DraftsMetaDataController::AddOrUpdateDraftMetadata(const SaveGame& savegame, const std::string& updateGameId) {
    const DraftMetaData* entry = Index().GetDraftById(savegame.id);
    // An entry at 100 and a savegame stamped 90 give 101, while a savegame stamped 150 gives 150.
    // For a new draft the lower bound is 0.
    const std::int64_t earliest = entry ? entry->TimeStamp + 1 : 0;
    AddOrUpdateDraftMetadata(savegame.id, std::max<std::int64_t>(savegame.timestamp, earliest), updateGameId, "",
                             savegame.isBranchedGame);
}

void DraftsMetaDataController::AddOrUpdateDraftMetadata(const std::string& id, std::int64_t timeStamp,
                                                        const std::string& updateGameId, const std::string& updateCover,
                                                        bool forceUpload) {
    if (DraftMetaData* entry = Index().GetDraftById(id)) {
        // The first game to update sticks: a later call with another id does not replace it. The
        // cover and forceUpload arguments matter only for a new entry.
        if (!entry->IsUpdatingGame()) {
            entry->UpdatingGameId = updateGameId;
        }
        // Sorts the list, so entry must not be used after this. It also saves, which covers the
        // game id set above.
        UpdateDraftTimeStamp(id, timeStamp);
        return;
    }
    Index().AddDraft(id, DraftUtils::CoverPictureFileName(id), DraftUtils::HeightMapFileName(id), timeStamp,
                     updateGameId, updateCover, forceUpload);
    Save();
}

void DraftsMetaDataController::UpdateDraftTimeStamp(const std::string& draftId, std::int64_t timestamp) {
    Index().UpdateDraftTimeStamp(draftId, timestamp);
    Save();
}

void DraftsMetaDataController::Change(const std::vector<std::string>& ids,
                                      const std::function<void(DraftMetaData&)>& change) {
    // Each id is looked up afresh. Sorting and saving wait until the end because change may alter
    // the times, and so that a batch costs one write.
    for (const std::string& id : ids) {
        if (DraftMetaData* entry = Index().GetDraftById(id)) {
            change(*entry);
        }
    }
    Index().SortDraftsByTimestamp();
    Save();
}

void DraftsMetaDataController::RemoveDraftMetadata(const std::string& id) {
    Index().RemoveDraft(id);
    Save();
}

}  // namespace tavrik
