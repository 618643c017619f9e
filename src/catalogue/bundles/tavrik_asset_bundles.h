#pragma once

#include <cstdint>
#include <variant>

#include "catalogue/bundles/pack_item.h"
#include "engine/scene/component.h"

namespace tavrik {

class AnimatorController;
class ControlsInterface;
class Texture;
class X_CustomItem;
class X_Item;
enum class GuiState;
struct AssetBundle;
struct CustomInfos;
struct GameElement;
struct SaveGame;
struct SaveGameSceneAsset;
struct UserAvatar;

/// What a bundle is loaded for. A template that carries an item is given as that item.
using LoadedAsset = std::variant<std::monostate, Ref<X_Item>, Ref<SceneObject>, std::shared_ptr<Texture>,
                                 std::shared_ptr<AnimatorController>>;

struct UnloadAssetBundleOptions {
    bool ForceUnload = false;             ///< Its dependencies go too, whoever else needs them.
    bool UnloadAllLoadedObjects = false;  ///< What was loaded from it is destroyed and forgotten.
};

/// Downloads, caches and loads the bundles that assets, textures and styles come in, and finds what was loaded by slug.
/// The component starts it and stays for the whole run. Every load ends, and goes on if its caller is stopped; what
/// could not be loaded is in CheckForErrorAssets.
class TavrikAssetBundles : public Component {
public:
    // The cache and the manifest (bundle_start_up.cpp).

    /// Once, after the first scene has loaded.
    static void InitializeCache();
    static void ClearCache();
    static std::int64_t MaximumCacheSizeBytes();
    static void SetMaximumCacheSizeBytes(std::int64_t bytes);
    static std::int64_t CacheSpaceUsedBytes();
    static std::int64_t CacheSpaceFreeBytes();

    static bool IsManifestPresent();
    static bool IsAssetBundleInManifest(std::string_view name);
    static std::string GetAssetBundleUri(std::string_view name);

    /// For what ships as a template of the app, and is never looked for in a bundle.
    static void IgnoreAssetSlug(std::string slug);
    static bool IsAssetSlugIgnored(const std::string& slug);
    static Ref<ControlsInterface> GetControlsInterfaceBySlug(std::string_view slug);

    // Single bundles (bundle_loading.cpp).

    /// Loads the item's bundle after those it depends on, and lists its main object. Gives nothing when that fails.
    /// Requests for one bundle share one download.
    static Task<LoadedAsset> LoadRequiredAsset(PackItem item);
    static bool IsAssetBundleLoading(const std::string& name);
    static bool IsAssetBundleLoaded(const std::string& name);
    static bool IsLoadingAssets();
    /// How many loaded bundles depend on it.
    static int GetReferenceCounter(const std::string& name);

    /// Also unloads the dependencies that nothing else needs. Gives whether it was loaded.
    static bool UnloadBundle(const std::string& name, UnloadAssetBundleOptions options = {});
    /// Also empties the lists of loaded objects.
    static void UnloadAllBundles(UnloadAssetBundleOptions options = {});
    static void UnloadAllBundlesWhere(const std::function<bool(const std::string&)>& matches,
                                      UnloadAssetBundleOptions options = {});

    /// How many slugs were asked for in this scene.
    static int LoadedAssetsCount();
    /// Forgets those, at a change of scene.
    static void ClearAllLoadedBundles();

    // Lists of bundles (required_assets.cpp).

    static inline std::vector<PackItem> BundlesToLoad;
    /// Raised when assets picked in the library have reached the editor's inventory.
    static inline Event<> OnLoadedCollectionBundles;

    /// Fills BundlesToLoad with what the game needs in Play or in the Editor, moving the loading bar up to 0.2.
    static Task<> DefineRequiredPackItems(std::shared_ptr<const SaveGame> savegame, GuiState context);
    /// Loads side by side, moving the loading bar towards 0.6; then lets the files go and keeps the objects.
    static Task<> LoadAllRequiredAssetBundles(std::vector<PackItem> items);
    static Task<> LoadAssetToScene(std::string slug);
    static Task<> LoadListOfAssetsInCollection(std::vector<PackItem> items, std::vector<PackItem> inventoryItems);
    /// Gives those that failed.
    static Task<std::vector<PackItem>> LoadAssetBundlesForGameElements(std::vector<GameElement> elements);
    /// What has failed to load since this was last asked, placed assets that the server no longer has included.
    static std::vector<PackItem> CheckForErrorAssets();

    /// Those of the items that should have been loaded and are not. Each is logged.
    static std::vector<PackItem> CheckLoadedItems(std::vector<PackItem> requiredAssets);

    // These two take items out of the list, and give their slugs.
    static std::vector<std::string> PreProcessAssetRequestList(std::vector<PackItem>& items);
    static std::vector<std::string> CheckAndFilterMissingAssets(std::vector<PackItem>& items);

    /// Without the assets themselves.
    static std::vector<PackItem> GetXAssetDependencies(const std::vector<std::string>& slugs, GuiState state);
    static std::vector<PackItem> GetXAssetDependencies(const std::vector<PackItem>& items, GuiState state);
    /// The asset itself, and what it needs in the editor.
    static std::vector<PackItem> GetRequiredAssetDependencies(const std::string& slug);
    static std::vector<PackItem> GetCustomInfoPackItems(const UserAvatar& avatar, GuiState state);
    static std::vector<std::string> GetCustomItemSlugs(const SaveGameSceneAsset& asset);
    static std::vector<std::string> GetCustomItemSlugs(const CustomInfos& infos);

    // These two take old names to today's.
    static PackItem CreatePackItemFromSlug(const std::string& slug);
    static PackItem CreatePackItem(std::string_view slug, std::string_view assetName, std::string title,
                                   bool isEngineOwned);
    static PackItem CreatePackItemFromGameElement(const GameElement& element);

    // What has been loaded (loaded_assets.cpp). It stays when its bundle is unloaded. A lookup may give an empty
    // result.

    static bool AddAssetToLoadedList(const std::string& slug, const LoadedAsset& asset);
    static bool RemoveAssetFromLoadedList(const std::string& slug);
    /// The templates are destroyed, unless their bundle is still loaded.
    static void ClearLoadedAssets();

    static LoadedAsset GetLoadedAssetBySlug(std::string_view slug);
    static bool HasLoadedAsset(std::string_view slug) { return GetLoadedAssetBySlug(slug).index() != 0; }
    /// Not a custom item.
    static Ref<X_Item> GetLoadedItemBySlug(std::string_view slug);
    static Ref<X_Item> GetLoadedItemByPackItem(const PackItem& item) { return GetLoadedItemBySlug(item.slug); }
    static std::vector<Ref<X_Item>> GetLoadedItemsBySlug(const std::vector<std::string>& slugs);
    static Ref<X_CustomItem> GetLoadedCustomItemBySlug(std::string_view slug);
    static Ref<SceneObject> GetLoadedSceneObjectBySlug(std::string_view slug);
    static std::shared_ptr<Texture> GetLoadedTextureBySlug(std::string_view slug);
    static std::shared_ptr<AnimatorController> GetLoadedAnimatorControllerBySlug(std::string_view slug);
    /// Every item that is loaded, by slug.
    static std::vector<Ref<X_Item>> LoadedItems();

private:
    void OnWake() override;
    Task<> Initialize();
};

/// On the manager's object: the handle by which the game scene lets go of everything.
class AssetBundlesLoader : public Component {
public:
    static inline Ref<AssetBundlesLoader> Instance;

    void Initialization();
    void UnloadAllLoadedAssetbundles() { TavrikAssetBundles::UnloadAllBundles({.UnloadAllLoadedObjects = true}); }
};

}  // namespace tavrik
