#pragma once

#include <vector>

#include "assets/model/script_controller.h"
#include "catalogue/bundles/pack_item.h"
#include "engine/tasks/task.h"

namespace tavrik {

class AvatarSaveController;
class Camera;
class Characters;
class CharacterCreatorBundlesLoader;
class X_CustomItemHolder;

/// The avatar creator scene's controller: once the scene has loaded it loads the avatar's bundles behind the loading
/// screen, shows the character, and on leaving saves the avatar with its pictures and goes back to the menu.
class CharacterCreator : public ScriptController {
public:
    static void Describe(Fields<CharacterCreator>& fields);

    static inline Ref<CharacterCreator> Instance;
    static inline Ref<tavrik::Characters> Characters;
    static inline Ref<CharacterCreatorBundlesLoader> BundlesLoader;
    static inline Ref<AvatarSaveController> SaveController;
    /// Holders that wear a piece the user has not unlocked; emptied when the creator is left.
    static inline std::vector<Ref<X_CustomItemHolder>> EquippedLockedItems;

    static bool IsOpen() { return static_cast<bool>(Instance); }
    /// Called by the scene loader once the scene has loaded.
    static void OpenAvatarCreator();
    static void QuitCharacterCreator();
    /// Puts every holder in EquippedLockedItems back on its defaults, so that no locked piece is stored.
    static void CheckEquippedLockedItems();

    Camera* AvatarCamera() const { return avatarCamera.Get(); }
    Camera* ProfilePictureCamera() const { return profilePictureCamera.Get(); }
    Camera* MainCamera() const { return mainCamera.Get(); }

    /// Once the loading screen has gone and the tab bar shows.
    bool IsEditing() const { return tabBar && tabBar->IsActiveSelf(); }

    void Init() override;
    /// The close button's action.
    void Close() { QuitCharacterCreator(); }

private:
    void OnDestroy() override;
    Task<> SplashRoutine();
    Task<> QuitRoutine();

    Ref<Camera> avatarCamera;
    Ref<Camera> profilePictureCamera;
    Ref<Camera> mainCamera;
    Ref<SceneObject> tabBar;
    TaskHandle quitting;
    bool hasUnloaded = false;
};

/// Loads the bundles of the base characters and of what the avatar wears.
class CharacterCreatorBundlesLoader : public Component {
public:
    static void Describe(Fields<CharacterCreatorBundlesLoader>& fields);

    std::vector<std::string> CharacterBundles;  ///< The slugs of the base characters offered.
    bool IsInit = false;
    bool HasLoadedItems = false;

    Task<> LoadRequiredBundlesRoutine();
};

}  // namespace tavrik
