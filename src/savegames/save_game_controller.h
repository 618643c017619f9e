#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "savegames/undo/command_manager.h"

namespace tavrik {

class Texture;
struct Picture;
struct SaveGame;
struct SaveGameSceneAsset;

/// The game in the scene as it was at one moment. Nothing changes its savegame once a save has begun to write it, as
/// the write reads it on a worker; the scene's assets keep their records in it.
struct Snapshot {
    std::shared_ptr<tavrik::SaveGame> SaveGame;
    std::shared_ptr<Texture> Heightmap;  ///< Its own copy; may be null.
};

enum class ScreenShotSource { EditorModeByUser, PlayModeByUser, Custom };

/// Takes snapshots of the game scene, and stores, loads and deletes drafts. The component wakes with the first game
/// scene and then stays; each later game scene's copy only empties the undo stack.
class SaveGameController : public Component {
public:
    static constexpr int SecondsToAutoSave = 30;
    static constexpr int CountToForceSave = 10;
    static constexpr int MaxScreenshots = 5;
    static constexpr int MAX_SCREENSHOT_SIZE = 1024;

    static inline Ref<SaveGameController> instance;
    static inline std::shared_ptr<Snapshot> CurrentSnapshot;
    static inline tavrik::CommandManager CommandManager;
    static inline Event<int> OnSaveTimerStarts;  ///< Gives the seconds until the save.
    static inline int EditCounts = 0;
    static inline bool IsBranched = false;

    /// The drafts folder, with a closing slash.
    static std::string SaveGamePath();

    // Edits and saving (save_game_controller.cpp). Nobody needs to await these.

    static void RegisterEdit() { ++EditCounts; }
    static bool CanAddUndoCommand();
    /// Also asks for a save.
    static void AddUndoCommand(std::shared_ptr<IUndoCommand> command);
    static std::shared_ptr<IUndoCommand> Undo();

    /// Says which draft the scene holds in full. Nothing is stored before that, nor after it is given an empty id.
    static void SetRestoredDraft(std::string id) { restoredDraftId = std::move(id); }
    /// Saves once the creator has paused, or at once after many edits. Only while building.
    static void StartSaveRoutine();
    static void ForceStartSaveRoutine() { StartSaveRoutine(); }
    /// Takes the snapshot inside the call, and gives whether the draft reached the disk; the upload follows. A failed
    /// write has been shown to the user. False outside EditorBegin and EditorActive.
    static Task<bool> ForceSave(bool takeScreenshot);
    /// Writes it as the open draft, with the terrain, and waits for the upload too. Gives whether it reached the disk.
    static Task<bool> StoreSaveGame(std::shared_ptr<SaveGame> savegame, bool takeScreenshot);
    static Task<> SaveToJsonFile(const SaveGame& savegame);
    static Picture GetHeightMap();

    // Snapshots: SceneSnapshot takes them, in the game layer.

    static void AddSnapshot(std::shared_ptr<Snapshot> snapshot) { CurrentSnapshot = std::move(snapshot); }
    static void AddSnapshotFromSavegame(std::shared_ptr<SaveGame> savegame, std::shared_ptr<Texture> heightmap) {
        CurrentSnapshot = std::make_shared<Snapshot>(std::move(savegame), std::move(heightmap));
    }

    // What a draft holds (draft_contents.cpp).

    static std::vector<std::string> GetAllAssetsUsedInSaveGame(const SaveGame& savegame);
    static void RemoveAllPremiumContentFromSaveGame(SaveGame& savegame);
    /// Its game element says so. One that the catalogue lacks is not.
    static bool IsPremium(const std::string& slug);
    /// It is sold for coins or an advert, or locked behind them.
    static bool HasPremiumPrice(const SaveGameSceneAsset& record);

    // Loading and deleting (draft_loading.cpp). Each first waits for the writes in flight.

    /// Null when there is no such draft, here or, with `download`, on the server. A damaged one throws.
    static Task<std::shared_ptr<SaveGame>> GetSaveGame(std::string id, std::string heightmapPath,
                                                       std::string savegamePath, bool download);
    /// Of today's format or the old one. Throws for anything else.
    static std::shared_ptr<SaveGame> GetSaveGameFromJson(std::string_view text);
    /// Null when the bytes are no savegame.
    static Task<std::shared_ptr<SaveGame>> GetFromGzip(std::string bytes);
    static std::string GetSaveGameFile(const std::string& id);
    /// Empty when there is none.
    static Task<std::string> GetLocalDraftJson(std::string id);
    /// Null when there is no such file. A damaged one throws.
    static Task<std::shared_ptr<Texture>> LoadHeightmap(std::string heightmap);
    /// Stores it as the draft's cover or heightmap, and gives whether that worked.
    static Task<bool> LoadTextureFromWeb(std::string url, std::string id, bool isCoverPhoto);
    /// With its pictures and its entry in the index.
    static Task<> DeleteSaveGame(std::string id);
    static Task<> DeleteAllSavedGames();

    // Screenshots (draft_screenshots.cpp), which SceneSnapshot takes. They are written on a worker; the tasks give
    // whether that worked.

    static Task<bool> SaveScreenshotAsJPG(Picture picture, int number, int width = MAX_SCREENSHOT_SIZE,
                                          int height = MAX_SCREENSHOT_SIZE);
    static Task<bool> SaveScreenshotAsJPG(Picture picture, ScreenShotSource source, int width = MAX_SCREENSHOT_SIZE,
                                          int height = MAX_SCREENSHOT_SIZE);
    static Task<bool> SaveScreenshot(std::string jpeg, int width, int height, int number);
    static Task<bool> SaveScreenshot(std::string jpeg, int width, int height, ScreenShotSource source);
    static Task<bool> StoreScreenshot(std::string bytes, std::string path);
    /// As a JPEG; with a source, also its metadata file.
    static Task<bool> StoreScreenshot(Picture picture, std::string path, std::optional<ScreenShotSource> source);
    static std::string ScreenshotFileName(const std::string& gameId, int width, int height, int number);
    /// Of the current game.
    static std::string ScreenshotFilePath(int number, int width = MAX_SCREENSHOT_SIZE,
                                          int height = MAX_SCREENSHOT_SIZE);
    static std::string ScreenshotFilePath(ScreenShotSource source, int width = MAX_SCREENSHOT_SIZE,
                                          int height = MAX_SCREENSHOT_SIZE);
    static Task<std::vector<std::string>> GetBuildScreenshotPaths(const std::string& id);

private:
    void OnWake() override;
    void OnDestroy() override;
    void OnActiveSceneChanged();

    static Task<> WaitAndSave(int seconds, CancellationToken token);
    static Task<bool> InternalSave(bool takeScreenshot);
    static Task<> SaveOnceLetGo();
    /// The savegame is the queue's to read from then on: nothing changes it after this call.
    static Task<bool> WriteDraft(std::shared_ptr<SaveGame> savegame, bool takeScreenshot);
    /// Now, and every 30 seconds for as long as the draft is open: to other devices that means it is in use.
    static Task<> UploadDraft(std::string id);
    static Task<> UploadGame(std::string id, CancellationToken token);

    static inline std::string restoredDraftId;
    static inline int savesCounter = 0;
    static inline CancellationSource saveCancellationToken;
    static inline CancellationSource uploadCancellationToken;
};

}  // namespace tavrik
