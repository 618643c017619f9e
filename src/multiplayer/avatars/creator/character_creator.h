#pragma once

#include <functional>
#include <set>
#include <vector>

#include "assets/model/script_controller.h"
#include "catalogue/bundles/pack_item.h"
#include "engine/math/color.h"
#include "engine/tasks/task.h"

namespace tavrik {

class AvatarSaveController;
class Camera;
class Characters;
class CharacterCreatorBundlesLoader;
class Renderer;
class UIPanel;
class X_CustomItemHolder;
struct GameItem;

/// The avatar creator scene's controller: once the scene has loaded it loads the avatar's bundles behind the loading
/// screen, shows the character, and on leaving saves the avatar with its pictures and goes back to the menu.
class CharacterCreator : public ScriptController {
public:
    static void Describe(Fields<CharacterCreator>& fields);

    static inline Ref<CharacterCreator> Instance;
    static inline Ref<tavrik::Characters> Characters;
    static inline Ref<CharacterCreatorBundlesLoader> BundlesLoader;
    static inline Ref<AvatarSaveController> SaveController;
    // The panels stand above this layer: the scene binds them, and they are set up through their IInit.
    static inline Ref<UIPanel> TopBar;
    static inline Ref<UIPanel> CharacterPanel;
    static inline Ref<UIPanel> Cosmetics;
    static inline Ref<UIPanel> Weapons;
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
    bool IsEditing() const;

    /// Tints the backdrop and the podium, and keeps the colour and the slider's place in the current avatar.
    void SetBackgroundColor(Color color, float index);
    /// Made and removed through the creator's controller, so that their components join its update lists.
    static Ref<SceneObject> InstantiateChildObject(SceneObject& original, Transform& parent);
    static void DestroyChildObject(SceneObject& object);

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
    Ref<UIPanel> tabBar;
    Ref<UIPanel> characterPanel;
    Ref<UIPanel> cosmeticsPanel;
    Ref<UIPanel> weaponsPanel;
    Ref<Renderer> backgroundSprite;
    Ref<Renderer> podestSprite;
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
    /// The slugs loaded here and not let go since.
    static inline std::set<std::string, std::less<>> loadedBundles;
    static inline std::vector<PackItem> itemBundles;

    Task<> LoadRequiredBundlesRoutine();
    /// Loads one piece's bundles, unless there is no piece; `onComplete` runs either way, also after a failure.
    static Task<> LoadCustomItem(const GameItem* item, std::function<void()> onComplete = {});
    /// Lets go of the clothing bundles that the shown character neither wears nor has as defaults.
    static void UnloadUnselectedBundles();
    static void UnloadAllBundlesExcept(const std::vector<std::string>& bundlesToExclude);

private:
    static Task<> LoadCustomItemRoutine(GameItem item, std::function<void()> onComplete);
    static void ShowLoadFailure(const std::vector<PackItem>& failed);
};

}  // namespace tavrik
