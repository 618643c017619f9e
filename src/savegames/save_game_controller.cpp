#include "savegames/save_game_controller.h"

#include "catalogue/localization/main_localization_service.h"
#include "core/diagnostics/logging.h"
#include "core/facades/tavrik_draft_scene.h"
#include "core/messages/message_broker.h"
#include "core/messages/messages.h"
#include "core/types/gui_state.h"
#include "engagement/tutorials/tavrik_tutorial_state.h"
#include "engine/io/files.h"
#include "engine/io/picture.h"
#include "engine/platform/lifecycle.h"
#include "engine/render/texture.h"
#include "engine/scene/loaded_scene.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "savegames/cloud/remote_drafts_controller.h"
#include "savegames/drafts/draft_utils.h"
#include "savegames/drafts/drafts_metadata_controller.h"
#include "savegames/records/save_game.h"
#include "savegames/save_queue.h"
#include "ui/framework/ui_manager.h"

namespace tavrik {
namespace {

constexpr int SecondsBetweenUploads = 30;

bool IsEditorOpen() {
    return GuiPhase::SubState == GuiSubstate::EditorBegin || GuiPhase::SubState == GuiSubstate::EditorActive;
}

/// Cancels what waits on the source, and gives the token of a new one in its place.
CancellationToken Restart(CancellationSource& source) {
    source.Cancel();
    source = CancellationSource();
    return source.Token();
}

/// A draft is whole without its cover, so a failure here is only logged.
Task<> WriteCover(std::string path, Task<std::string> capture) {
    try {
        std::string jpeg = co_await capture;
        if (!jpeg.empty()) {
            co_await SaveQueue::Run([path, jpeg = std::move(jpeg)] { WriteFile(path, jpeg); });
        }
    } catch (const TaskCancelled&) {
        throw;
    } catch (...) {
        Logging::LogError("[Take Screenshot Exception]: " + SaveQueue::Describe(std::current_exception()));
    }
}

}  // namespace

TAVRIK_REGISTER(SaveGameController);

std::string SaveGameController::SaveGamePath() {
    return JoinPath(DataFolder(), "TavrikSavegames") + "/";
}

void SaveGameController::OnWake() {
    CommandManager.Clear();
    if (instance) {
        Destroy(sceneObject);
        return;
    }
    instance = this;
    sceneObject->KeepAcrossScenes();
    LoadedScene::ActiveChanged().Add(this, &SaveGameController::OnActiveSceneChanged);
    Lifecycle::Quitting().Add(this, [] { ForceSave(false); });
    SaveQueue::Add([path = SaveGamePath()] { CreateFolder(path); },
                   [](std::exception_ptr error) {
                       if (error) {
                           Logging::LogError("[Savegame Path Exception]: " + SaveQueue::Describe(error));
                       }
                   });
}

void SaveGameController::OnDestroy() {
    if (instance != this) {
        return;
    }
    OnActiveSceneChanged();
    CommandManager.Clear();
    CurrentSnapshot = nullptr;
    TavrikDraftScene::RestartPictureNumbers();
}

void SaveGameController::OnActiveSceneChanged() {
    restoredDraftId.clear();
    saveCancellationToken.Cancel();
    uploadCancellationToken.Cancel();
    TavrikDraftScene::StopPictures();
}

bool SaveGameController::CanAddUndoCommand() {
    // A new creator's first visit builds along the guided tutorial, which nothing is to undo or save on the way.
    return TavrikTutorialState::IsEditorTutorialDone();
}

void SaveGameController::AddUndoCommand(std::shared_ptr<IUndoCommand> command) {
    if (!CanAddUndoCommand()) {
        return;
    }
    CommandManager.AddCommand(std::move(command));
    MessageBroker::Instance().Publish(ModifyAssetEvent{});
    StartSaveRoutine();
}

std::shared_ptr<IUndoCommand> SaveGameController::Undo() {
    // Undone first, so that a save that this request makes at once holds it.
    std::shared_ptr<IUndoCommand> command = CommandManager.Undo();
    StartSaveRoutine();
    return command;
}

void SaveGameController::StartSaveRoutine() {
    if (GuiPhase::SubState != GuiSubstate::EditorActive) {
        return;
    }
    if (++savesCounter > CountToForceSave) {
        SaveOnceLetGo();
    }
    WaitAndSave(SecondsToAutoSave, Restart(saveCancellationToken));
}

Task<> SaveGameController::SaveOnceLetGo() {
    // An asset taken from the bar is placed, and so saved, only when the finger lets it go; its drag begins after it
    // has been counted.
    co_await NextFrame();
    co_await Until([] { return !TavrikDraftScene::IsDragActive(); });
    co_await InternalSave(true);
}

Task<> SaveGameController::WaitAndSave(int seconds, CancellationToken token) {
    OnSaveTimerStarts(seconds);
    co_await Seconds(seconds, token);
    // Outside the editor the camera shows no cover.
    InternalSave(GuiPhase::IsBuildMode());
    MessageBroker::Instance().Publish(ModifyAssetEvent{});
}

Task<bool> SaveGameController::ForceSave(bool takeScreenshot) {
    co_return IsEditorOpen() && co_await KeepRunning(InternalSave(takeScreenshot));
}

Task<bool> SaveGameController::InternalSave(bool takeScreenshot) {
    savesCounter = 0;
    saveCancellationToken.Cancel();
    if (restoredDraftId.empty()) {
        co_return false;
    }
    Logging::LogCrashReport("BuildMode>QuickSave");
    // Freeing a large game's records takes about a millisecond, so the snapshot that this one replaces is kept until
    // the write is done, out of the frame that takes the new one.
    const std::shared_ptr<Snapshot> previous = CurrentSnapshot;
    TavrikDraftScene::CreateSnapshot();
    if (!CurrentSnapshot || CurrentSnapshot->SaveGame->id != restoredDraftId) {
        co_return false;
    }
    if (CurrentSnapshot == previous) {
        // No snapshot could be taken (a test play, or a restore under way), so the one in force is stored again. An
        // earlier save may still be writing it, so this one writes a copy, which takes its place.
        AddSnapshot(
            std::make_shared<Snapshot>(Snapshot{std::make_shared<SaveGame>(*previous->SaveGame), previous->Heightmap}));
    }
    const std::string id = restoredDraftId;
    const bool isWritten = co_await WriteDraft(CurrentSnapshot->SaveGame, takeScreenshot);
    if (isWritten) {
        UploadDraft(id);
    }
    co_return isWritten;
}

Task<bool> SaveGameController::StoreSaveGame(std::shared_ptr<SaveGame> savegame, bool takeScreenshot) {
    const bool isUploaded = IsEditorOpen();
    // The caller may go on changing its savegame; the queue writes a copy of it.
    const bool isWritten = co_await KeepRunning(WriteDraft(std::make_shared<SaveGame>(*savegame), takeScreenshot));
    if (isWritten && isUploaded) {
        co_await KeepRunning(UploadDraft(savegame->id));
    }
    co_return isWritten;
}

Task<bool> SaveGameController::WriteDraft(std::shared_ptr<SaveGame> savegame, bool takeScreenshot) {
    DraftsMetaDataController& index = DraftsMetaDataController::Instance();
    try {
        savegame->editCounts = EditCounts;
        savegame->isBranchedGame = IsBranched;
        savegame->heightmap = DraftUtils::HeightMapFileName(savegame->id);
        savegame->SetFileInfo(GetSaveGameFile(savegame->id));
        savegame->timestamp = static_cast<int>(DateTime::Now().UnixSeconds());
        // Drawn in this frame, whose snapshot it shows, and read back and written while the next ones go on.
        std::optional<Task<>> cover;
        if (takeScreenshot) {
            cover = WriteCover(DraftUtils::CoverPicturePath(savegame->id), TavrikDraftScene::CaptureCover());
        }
        // The index learns of an edit first: after a crash it must not take the server's copy for as good as this one.
        const bool isListed = index.GetLocalDraftWithId(savegame->id).has_value();
        if (isListed) {
            index.AddOrUpdateDraftMetadata(*savegame);
        }
        co_await SaveQueue::Run([written = std::shared_ptr<const SaveGame>(savegame), heightmap = GetHeightMap()] {
            SaveQueue::WriteTogether({{DraftUtils::PathOf(written->heightmap), EncodePng(heightmap)},
                                      {written->fileInfo, written->ToText()}});
        });
        if (!isListed) {
            index.AddOrUpdateDraftMetadata(*savegame);
        }
        // An upload or a publish that follows the save sends its cover.
        if (cover) {
            co_await *cover;
        }
        co_return true;
    } catch (const IoError& error) {
        Logging::LogCrashReportError(error.what());
    }
    if (!Lifecycle::IsQuitting()) {
        UiManager::ShowAlert(Localize("draft.save_failed"), 0, AlertNotificationTypeEnum::Error, true, true);
    }
    co_return false;
}

Task<> SaveGameController::SaveToJsonFile(const SaveGame& savegame) {
    return SaveQueue::Run([copy = savegame, path = GetSaveGameFile(savegame.id)] { WriteFile(path, copy.ToText()); });
}

Picture SaveGameController::GetHeightMap() {
    if (std::optional<Picture> ground = TavrikDraftScene::GroundHeightmap()) {
        return std::move(*ground);
    }
    return CurrentSnapshot && CurrentSnapshot->Heightmap ? CurrentSnapshot->Heightmap->ToPicture()
                                                         : DraftUtils::CreateDefaultHeightMap();
}

Task<> SaveGameController::UploadDraft(std::string id) {
    if (!Lifecycle::IsQuitting()) {
        co_await RemoteDraftsController::Instance().UploadDraft(id);
    }
    if (id == restoredDraftId) {
        UploadGame(id, Restart(uploadCancellationToken));
    }
}

Task<> SaveGameController::UploadGame(std::string id, CancellationToken token) {
    do {
        co_await Seconds(SecondsBetweenUploads, token);
    } while (!IsEditorOpen());
    UploadDraft(id);
}

}  // namespace tavrik
