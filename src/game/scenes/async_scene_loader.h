#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace tavrik {

struct Draft;
struct GameData;
struct GameTemplateData;
struct HostOptions;
struct SaveGame;

/// The one place that switches between the app's scenes. It wakes in the bootstrap scene and stays for the whole run.
class AsyncSceneLoader : public Component {
public:
    enum class Scenes { MainMenu, TavrikMobile, AvatarCreator, WebPlayer };

    static inline Ref<AsyncSceneLoader> Instance;
    /// A switch is running, and any other is dropped.
    static inline bool IsLoading = false;
    /// Runs once, at the end of the next switch.
    static inline std::function<void()> onSceneLoaded;

    /// `onBeforeStartScene` is run to its end before the scene is loaded.
    static void LoadScene(Scenes scene, std::function<Task<>()> onBeforeStartScene = {});
    static bool IsSceneLoaded(Scenes scene);
    /// For whoever loads and unloads scenes without it.
    static void ResetLoadedScenes();
    /// The catalogues that a game needs.
    static Task<> EnsureValidStateBeforeEnteringGame();

    // The ways into the game scene.

    /// Without a savegame, the game's own is downloaded.
    static void Play(const GameData& game, const HostOptions& hostOptions, std::shared_ptr<SaveGame> saveGame = {});
    static void BuildTemplate(const GameTemplateData& gameTemplate);
    static void UpdatePublishedGame(const GameData& game);
    /// Its savegame and heightmap are the paths of the draft's files; empty ones stand for those of its id.
    static void BuildDraft(const GameData& game, bool showLoadingScreen);
    static void BuildRemotePlayDraft(const Draft& draft);
    static void OpenAvatarCreator();

    // The ways out.

    static void BackToMenu();
    static void BackToMainMenu() { BackToScene(UnLoad); }
    static void BackToWebPlayer() { BackToScene(UnloadWebPlayer); }
    /// Goes back, and tells the user why.
    static void BackToMenuAfterFailure(const std::string& textKey);
    static void StopRemotePlay();
    /// To the menu's publish screen.
    static void ShareGame();
    static void UnLoad();
    static void UnloadWebPlayer();

private:
    void OnWake() override;
    void OnDestroy() override;
    Task<> LoadRoutine(Scenes scene, std::function<Task<>()> onBeforeStartScene);

    static void Replace(Scenes scene);
    static void InternalUnload();
    static void BackToScene(void (*changeSceneAction)());
    static void OpenPublishScreen();

    static inline std::vector<Scenes> loadedScenes;

    TaskHandle switching;
};

namespace ScenesExtension {

/// As LoadScene of the engine takes it.
std::string Name(AsyncSceneLoader::Scenes scene);

}  // namespace ScenesExtension

}  // namespace tavrik
