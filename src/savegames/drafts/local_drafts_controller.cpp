/*
 * Gives the menu its cover textures from a cache keyed by draft id, and passes deleting and
 * reloading on to the savegame and remote controllers. The save button at the end only forwards
 * its press to SaveGameController.
 */
#include "savegames/drafts/local_drafts_controller.h"

#include "core/diagnostics/logging.h"
#include "engine/io/files.h"
#include "engine/io/picture.h"
#include "engine/object/immortal.h"
#include "engine/render/texture.h"
#include "engine/templates/fields.h"
#include "savegames/cloud/remote_drafts_controller.h"
#include "savegames/drafts/draft_utils.h"
#include "savegames/save_game_controller.h"

namespace tavrik {
namespace {

// The id is taken by value, so the coroutine owns it across both waits. The server is asked only
// after the local deletion has finished.
Task<> DeleteHereAndOnServer(std::string draftId) {
    co_await SaveGameController::DeleteSaveGame(draftId);
    co_await RemoteDraftsController::Instance().DeleteDraftInServer(draftId);
}

}  // namespace

LocalDraftsController& LocalDraftsController::Instance() {
    return Immortal<LocalDraftsController>();
}

std::shared_ptr<Texture> LocalDraftsController::LoadDraftCoverTexture(const std::string& draftId) {
    try {
        const std::string path = DraftUtils::CoverPicturePath(draftId);
        if (!FileExists(path)) {
            return nullptr;
        }
        Cover& cover = draftCoverTextureCache[draftId];
        if (const DateTime written = FileWriteTime(path); written != cover.written) {
            // The picture is read before the assignment, so if that throws, the entry keeps its
            // old time and the next request tries again.
            cover = {written, Texture::FromPicture(ReadPicture(path))};
        }
        return cover.texture;
    } catch (const IoError& error) {
        Logging::LogError(error.what());
        return nullptr;
    }
}

Task<> LocalDraftsController::DeleteDraftFromDevice(std::string draftId) {
    // Must come before the id is moved into the task below.
    draftCoverTextureCache.erase(draftId);
    return KeepRunning(DeleteHereAndOnServer(std::move(draftId)));
}

Task<> LocalDraftsController::Reload() {
    return RemoteDraftsController::Instance().Reload();
}

bool LocalDraftsController::HasRemoteDrafts() const {
    return RemoteDraftsController::Instance().HasRemoteDrafts();
}

TAVRIK_REGISTER(SaveDraftButton);

void SaveDraftButton::Describe(Fields<SaveDraftButton>& fields) {
    fields.Method("SaveDraft", &SaveDraftButton::SaveDraft);
}

void SaveDraftButton::SaveDraft() {
    SaveGameController::ForceSave(true);
}

}  // namespace tavrik
