/*
 * Serves the core's lookups of shared objects and of bundle contents by slug. Slugs go unchanged
 * to TavrikAssetBundles, and the shared objects come from X_Assets and GameManager.
 * InstallTavrikAppXAssetStorage has to run before core code asks XAssetStorage for anything.
 */
#include "app/facades/tavrik_app_x_asset_storage.h"

#include "assets/model/x_assets.h"
#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "core/facades/x_asset_storage.h"
#include "game/play/game_manager.h"

namespace tavrik {
namespace {

class TavrikAppXAssetStorage : public XAssetStorage::IImplementation {
    Ref<SceneObject> FactionCircleTemplate() override { return X_Assets::FactionCircleTemplate(); }
    std::shared_ptr<Material> AssetHighlightedMaterial() override {
        // The material belongs to the X_Assets instance, so without an instance the answer is null
        // and callers must allow for it.
        return X_Assets::instance ? X_Assets::instance->assetHighlightedMaterial : nullptr;
    }
    // A reference to the game manager's own object: changes made through it are seen by the whole
    // game.
    FactionManager& Factions() override { return GameManager::Factions(); }
    Ref<SceneObject> GetSceneObjectBySlug(std::string_view slug) override {
        return TavrikAssetBundles::GetLoadedSceneObjectBySlug(slug);
    }
    std::shared_ptr<Texture> GetTextureBySlug(std::string_view slug) override {
        return TavrikAssetBundles::GetLoadedTextureBySlug(slug);
    }
    Ref<X_Item> GetItemBySlug(std::string_view slug) override { return TavrikAssetBundles::GetLoadedItemBySlug(slug); }
    Ref<X_CustomItem> GetCustomItemBySlug(std::string_view slug) override {
        return TavrikAssetBundles::GetLoadedCustomItemBySlug(slug);
    }
    std::shared_ptr<AnimatorController> GetAnimatorControllerBySlug(std::string_view slug) override {
        return TavrikAssetBundles::GetLoadedAnimatorControllerBySlug(slug);
    }
    Ref<ControlsInterface> GetControlsInterfaceBySlug(std::string_view slug) override {
        return TavrikAssetBundles::GetControlsInterfaceBySlug(slug);
    }
};

}  // namespace

void InstallTavrikAppXAssetStorage() {
    // The storage takes over the new implementation through the unique_ptr.
    XAssetStorage::Initialize(std::make_unique<TavrikAppXAssetStorage>());
}

}  // namespace tavrik
