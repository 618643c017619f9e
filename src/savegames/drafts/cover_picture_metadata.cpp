/*
 * Writes the record as JSON beside the picture, at the picture's path plus the extension, and
 * reads it back from there; a missing file gives none without a log entry.
 */
#include "savegames/drafts/cover_picture_metadata.h"

#include "core/diagnostics/logging.h"
#include "engine/io/files.h"
#include "engine/tasks/workers.h"

namespace tavrik {

void GameCoverPictureMetadata::Save(const std::string& picturePath) const {
    WriteFile(AddFileExtension(picturePath), ToJsonText(*this));
}

std::optional<GameCoverPictureMetadata> GameCoverPictureMetadata::Load(const std::string& picturePath) {
    try {
        if (const auto text = ReadFileIfExists(AddFileExtension(picturePath))) {
            return FromJsonText<GameCoverPictureMetadata>(*text);
        }
    } catch (const std::exception& error) {
        // The message is copied into the job, because the exception is gone by the time the main
        // thread runs it.
        Workers::PostToMainThread([reason = std::string(error.what())] {
            Logging::LogError("Failed reading cover picture metadata file! " + reason);
        });
    }
    return std::nullopt;
}

}  // namespace tavrik
