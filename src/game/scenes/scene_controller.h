#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace tavrik {

class IUndoCommand;
class X_Asset;
enum class GuiSubstate;
struct PlaySavegameAsset;
struct SaveGame;
struct SaveGameSceneAsset;
struct Snapshot;

struct SceneRestoreEventArgs {
    std::shared_ptr<const SaveGame> RestoredSavegame;
};

/// Turns a savegame into the running scene, and puts the scene back to a snapshot. The component lives in the game
/// scene; its state is static, so that anyone can ask whether a scene is loading.
class SceneController : public Component {
public:
    using Record = std::shared_ptr<SaveGameSceneAsset>;

    static constexpr const char* LoadingGameWorldLoadingKey = "loading.game_world";
    static constexpr const char* LoadingSaveGameLoadingKey = "loading.save_game";

    static inline Ref<SceneController> instance;
    /// The far assets that are still to be made, nearest to the player first.
    static inline std::deque<Record> AssetsToInstantiateAsync;
    /// The records of which no asset could be made. They stay in the draft.
    static inline std::vector<Record> AssetsNotLoaded;
    /// By asset id, the player's progress that waits for the far assets.
    static inline std::map<int, std::shared_ptr<const PlaySavegameAsset>> progressOfFarAssets;
    static inline std::shared_ptr<SaveGame> CurrentRestoredSavegame;
    /// The one whose settings are in force, and from which graphs are restored.
    static inline std::shared_ptr<SaveGame> cachedSaveGame;
    /// Once the near assets exist.
    static inline Event<const SceneRestoreEventArgs&> RestoredScene;

    static inline bool IsLoadingAssets = false;
    static inline bool IsLoadingBuildMode = false;
    static inline bool IsRestoringSnapshot = false;
    static inline bool IsAsyncInstantiationRunning = false;
    static inline bool IsAutoSetFirstCharacterAsPlayerCurrentAsset = true;
    static inline int NewRoundId = 0;  ///< For the next snapshot restore.

    static bool IsLoading() { return IsLoadingAssets || IsRestoringSnapshot; }

    // Opening a game (scene_controller.cpp).

    /// A failure is shown to the user, who is taken back to the menu.
    static Task<> RestoreSceneRoutine(std::shared_ptr<SaveGame> saveGame, bool loadBuildMode, bool isTemplate,
                                      bool isRemotePlay);
    /// Stops the restore and the making of far assets.
    static void CancelLoading();
    /// The game's, or the plain one.
    static void CloseLoadingScreen();
    static void SetCustomSceneValues(const SaveGame& saveGame);

    // Making the assets (scene_population.cpp).

    /// Has the far assets come nearest to this one first.
    static void RefreshAsyncInstantiation(X_Asset* newPlayer);
    /// Makes all the far assets inside the call, for whoever needs the whole scene.
    static void FinishAsyncInstantiation();
    static void RestoreParents();
    static void RestorePlayerPurchasedAssets(X_Asset* player);

    // One asset from its record (saved_assets.cpp). Empty for a style, and for what is not loaded.

    /// With the parts of a composite.
    static Ref<X_Asset> AddSceneAsset(const SaveGameSceneAsset& sceneAsset, bool asyncLoading);
    /// The asset of that id, from the scene or the pool, else a new one.
    static Ref<X_Asset> SetupSceneAsset(const SaveGameSceneAsset& sceneAsset);
    static Ref<X_Asset> InitializeAssetFromSaveGameAsset(const SaveGameSceneAsset& sceneAsset, X_Asset* newAsset);

    // Going back (snapshot_restore.cpp).

    /// Without `resetStaticAssets`, of the assets that are still there only those that move or live are reset.
    static void RestoreSnapshot(std::shared_ptr<Snapshot> snapshot, bool resetStaticAssets);
    /// Restores the current snapshot behind the loading screen.
    static Task<> RestoreSnapshotRoutine(GuiSubstate newSubstate);
    static void PlayAgain();
    static std::shared_ptr<IUndoCommand> Undo();

    // Templates that a running game turns out to need (dynamic_loading.cpp). Nobody is called for one that fails.

    static void LoadAssetDynamically(const std::string& assetSlug, Handler<X_Asset*> onLoadedCallback);
    /// Gives them in the order they arrived.
    static void LoadAssetsDynamically(const std::vector<std::string>& assetSlugs,
                                      Handler<const std::vector<Ref<X_Asset>>&> onLoadedCallback);

private:
    struct Restore;

    void OnWake() override;
    void OnDestroy() override;

    static void SetupAssets(const std::shared_ptr<SaveGame>& saveGame, bool loadBuildMode);
    static void SetupStackedSceneAssets();
    static void LoadPlaySaveGameForAsset(const Ref<X_Asset>& asset);
    static void StartFarAssets();
    static void AddNextFarAsset();
    Task<> SetupFarAssetsAsync();
    Task<> LoadAssetAndDependencies(std::string slugToLoad, Handler<X_Asset*> onAssetLoaded);

    static inline TaskHandle asyncInstantiationRoutine;
};

}  // namespace tavrik
