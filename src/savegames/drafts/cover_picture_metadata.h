#pragma once

#include <optional>

#include "engine/io/record.h"
#include "savegames/save_game_controller.h"

namespace tavrik {

/// The small file beside a picture that says how the picture was made. These may be called from a worker.
struct GameCoverPictureMetadata {
    static constexpr const char* FileExtension = ".meta";

    ScreenShotSource Source = ScreenShotSource::EditorModeByUser;

    TAVRIK_RECORD(Source)

    static std::string AddFileExtension(const std::string& picturePath) { return picturePath + FileExtension; }
    /// Throws an IoError.
    void Save(const std::string& picturePath) const;
    /// None for a picture without a readable one.
    static std::optional<GameCoverPictureMetadata> Load(const std::string& picturePath);
};

}  // namespace tavrik
