#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/tasks/task.h"

namespace tavrik {

class Camera;
class Texture;
class X_Asset;
class X_Composites;
class X_EquipmentHolder;
enum class ScreenShotSource;
struct Picture;
struct SaveGame;
struct SaveGameEquipmentHolder;
struct SaveGameSceneAsset;
struct Snapshot;

/// Takes the game scene's snapshots and pictures. SaveGameController keeps the snapshot in force, and writes it and
/// the pictures as a draft's; it asks for them through TavrikDraftScene.
class SceneSnapshot {
public:
    // Snapshots (scene_snapshot.cpp).

    /// An empty id asks for a new one.
    static std::shared_ptr<Snapshot> CreateNewSnapshot(std::string id);
    /// Makes it the one in force. Unless it is forced, only in EditorActive.
    static void CreateSnapshot(bool force = false);
    /// Also adds the asset's graphs to the savegame, and keeps a copy of the record as the asset's.
    static SaveGameSceneAsset CreateSaveAssetFromAsset(X_Asset& sceneAsset, SaveGame& savegame);
    /// The same, without the copy.
    static SaveGameSceneAsset WriteSaveAsset(X_Asset& sceneAsset, SaveGame& savegame);
    /// The same into a record of its defaults, where it is to stay.
    static void WriteSaveAsset(X_Asset& sceneAsset, SaveGame& savegame, SaveGameSceneAsset& record);
    static SaveGameSceneAsset InitNewSaveGameAsset(X_Asset& sceneAsset);
    static void InitNewSaveGameAsset(X_Asset& sceneAsset, SaveGameSceneAsset& record);
    static std::vector<SaveGameEquipmentHolder> GetEquipmentHolderSavesFromSceneAsset(X_Asset& sceneAsset);
    static std::vector<int> GetStackedItemIds(X_EquipmentHolder& holder);
    static std::vector<SaveGameSceneAsset> GetSavesGameFromComposite(X_Composites& parent, SaveGame& savegame);

    // Pictures (scene_pictures.cpp). They are written on a worker; the tasks give whether that worked.

    /// Without gizmos. Empty when there is nothing to draw into.
    static Picture CaptureCamera(Camera* camera);
    /// A JPEG of the same, drawn now, read back while frames go on (`ReadPictureLater`) and encoded on a worker.
    static Task<std::string> CaptureJpegLater(Camera* camera);
    /// A JPEG of what the camera sees, without gizmos. Empty when there is nothing to draw into.
    static std::string TakeRenderTextureScreenshot(Camera* camera);
    static Task<bool> ManualScreenshot(ScreenShotSource source);
    /// Takes pictures during a test play, for the creator to choose a cover from.
    static void StartScreenshotRoutine();
    static void StopScreenshotRoutine() { screenshotRoutine.Stop(); }
    /// The pictures of the next test play are numbered from the first again.
    static void RestartScreenshotNumbers() { screenshotId = 0; }

private:
    /// Into the kept target of pictures, which it gives; none when there is nothing to draw into.
    static std::shared_ptr<Texture> DrawWithoutGizmos(Camera* camera);
    static Task<> ScreenshotRoutine();

    static inline TaskHandle screenshotRoutine;
    static inline int screenshotId = 0;
};

}  // namespace tavrik
