#pragma once

#include "backend/rest/http_request_handler.h"
#include "ui/publishing/share/share_controller.h"

namespace tavrik {

/// What the creator says about a game that they publish.
struct GameUploadDetails {
    std::string title;
    std::string description;
    std::string genreId;
    bool isBranching = false;
    std::string coverPath;
};

namespace GameUpload {

/// Sends the draft as a new game, or as the update of one. Fails with an IoError when a file cannot be read.
Task<HttpResponse> Send(DraftInfo draft, GameUploadDetails details);
/// Tells whoever counts published games, and deletes the draft unless it is kept for more edits.
void Conclude(const DraftInfo& draft, const GameData& published, bool deletesDraft = true);

}  // namespace GameUpload

}  // namespace tavrik
