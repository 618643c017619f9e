/*
 * Joins the core's object registry to the state of the running scene. Lists of assets and the
 * player's data live in X_Assets, managers come from Scene, and work on saved or asynchronously
 * created assets goes to SceneController. The class holds no data, so each call sees the present
 * state of those owners. Nothing is installed by itself here: InstallTavrikAppObjectRegistry has
 * to run before core code uses the registry.
 */
#include "app/facades/tavrik_app_object_registry.h"

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/model/x_assets.h"
#include "controls/controls.h"
#include "core/facades/tavrik_object_registry.h"
#include "game/play/scene.h"
#include "game/scenes/scene_controller.h"
#include "world/style/tavrik_skybox.h"
#include "world/style/x_style.h"

namespace tavrik {
namespace {

// The overrides are private, so they are reached through the IImplementation interface and not
// through this type.
class TavrikAppObjectRegistry : public TavrikObjectRegistry::IImplementation {
    Ref<Transform> ObjectContainer() override { return Scene::AssetStuff; }
    // The pool hangs under the transform of X_Assets itself, apart from the container that
    // ObjectContainer gives for the scene's assets.
    Ref<Transform> ObjectPoolContainer() override { return X_Assets::Transform(); }
    // Null while no style asset exists, for instance before a scene has one. SetCurrentSkybox has
    // no such case: it writes into the style asset, which must be there by then.
    Ref<TavrikSkybox> CurrentSkybox() override {
        return X_Assets::StyleAsset ? X_Assets::StyleAsset->CurrentSkybox : nullptr;
    }
    void SetCurrentSkybox(TavrikSkybox* skybox) override { X_Assets::StyleAsset->CurrentSkybox = skybox; }
    Ref<InputController> GetInputController() override { return Controls::InputController; }
    // This and the manager getters below ask Scene anew on each call. A caller that keeps the
    // result across a change of scene may hold on to a manager of the old one.
    Ref<GameCoverCreatorManager> GetGameCoverCreatorManager() override { return Scene::GameCoverCreatorManager(); }
    Ref<CutsceneManager> GetCutsceneManager() override { return Scene::CutsceneManager(); }
    Ref<MultiSelectManager> GetMultiSelectManager() override { return Scene::MultiSelectManager(); }
    Ref<KillCamController> GetKillCamController() override { return Scene::KillCamController(); }
    Ref<LoadOutManagerCreator> GetLoadOutManagerCreator() override { return Scene::LoadOutManagerCreator(); }
    Ref<LoadOutManagerPlayer> GetLoadOutManagerPlayer() override { return Scene::LoadOutManagerPlayer(); }
    Ref<X_FactionAsset> CurrentPlayerAsset() override { return X_Assets::CurrentPlayerAsset; }
    // A plain assignment: the previous asset id and the current faction stay as they were. Code
    // that changes the player has to set those through their own setters where they matter.
    void SetCurrentPlayerAsset(X_FactionAsset* asset) override { X_Assets::CurrentPlayerAsset = asset; }
    int PreviousCurrentPlayerAssetId() override { return X_Assets::PreviousCurrentPlayerAssetId; }
    void SetPreviousCurrentPlayerAssetId(int id) override { X_Assets::PreviousCurrentPlayerAssetId = id; }
    Faction CurrentPlayerFaction() override { return X_Assets::CurrentPlayerFaction; }
    void SetCurrentPlayerFaction(Faction faction) override { X_Assets::CurrentPlayerFaction = faction; }
    // Unlike SetCurrentPlayerAsset, which only writes the field, this runs the function in
    // X_Assets, as do RemovePlayerAsset and SetPlayable.
    void SetPlayerAsset(X_FactionAsset* asset) override { X_Assets::SetPlayerAsset(asset); }
    void RemovePlayerAsset(X_FactionAsset* asset) override { X_Assets::RemovePlayerAsset(asset); }
    void SetPlayable(X_FactionAsset* playerAsset, bool playable) override {
        X_Assets::SetPlayable(playerAsset, playable);
    }
    // This and the maps below are handed out by reference, so they are the registry's own and not
    // copies. A caller's change is seen by everyone else, and adding or removing assets during a
    // loop over one changes the map being walked.
    AssetMap& AllAssetsInScene() override { return X_Assets::Assets; }
    InstanceMap<X_Asset>& AssetsPool() override { return X_Assets::AssetsPool; }
    InstanceMap<X_FactionAsset>& FactionAssets() override { return X_Assets::FactionAssets; }
    InstanceMap<X_FactionAsset>& PlayableAssets() override { return X_Assets::PlayableAssets; }
    InstanceMap<X_WinWhenDefended>& DefendableAssets() override { return X_Assets::DefendableAssets; }
    InstanceMap<X_Asset>& NonStaticAssets() override { return X_Assets::NonStaticAssets; }
    InstanceMap<X_Asset>& EquipmentHolderAssets() override { return X_Assets::EquipmentHolderAssets; }
    InstanceMap<X_Water>& WaterAssets() override { return X_Assets::WaterAssets; }
    Ref<X_Asset> GetAssetById(int id) override { return X_Assets::GetAssetById(id); }
    Ref<X_FactionAsset> GetFactionAssetById(int id) override { return X_Assets::GetFactionAssetById(id); }
    // The result is a list of its own, unlike the maps above: adding to it or removing from it
    // leaves the registry unchanged.
    std::vector<Ref<X_Asset>> GetAssetsWithPower(PowerTest test) override { return X_Assets::GetAssetsWithPower(test); }
    std::vector<Ref<X_WinWhenPassedInTime>> GetAssetsWithWinWhenPassedInTimePower() override {
        // The function's name sounds like a yes-or-no test, but it returns the assets themselves.
        return X_Assets::CheckIfAssetWithWinWhenPassedInTimePowerExists();
    }
    // The last two arguments are both int, so swapping them would still compile: first the id for
    // the new asset, then the id of the one it is cloned from.
    Ref<X_Asset> AddAsset(X_Asset* asset, Vector3 position, const std::string& slug, bool isAvatar, int assetId,
                          int cloneFromID) override {
        return X_Assets::AddAsset(asset, position, slug, isAvatar, assetId, cloneFromID);
    }
    Ref<X_Asset> CloneAsset(X_Asset* asset, Vector3 position, const std::string& slug, int id) override {
        return X_Assets::CloneAsset(asset, position, slug, id);
    }
    // Goes to SceneController rather than X_Assets, since it sets up an existing asset from its
    // saved scene data instead of registering one by position and slug.
    Ref<X_Asset> InitializeAssetFromSaveGameAsset(const SaveGameSceneAsset& sceneAsset, X_Asset* newAsset) override {
        return SceneController::InitializeAssetFromSaveGameAsset(sceneAsset, newAsset);
    }
    void InstantiateCompositeChildrenAsset(X_Asset* compositeAsset) override {
        X_Assets::InstantiateCompositeChildrenAsset(compositeAsset);
    }
    void RemoveAsset(X_Asset* asset, bool destroy) override { X_Assets::RemoveAsset(asset, destroy); }
    // From here on, the lists are changed through pairs of add and remove functions in X_Assets.
    // Going through them, rather than writing to the maps handed out above, keeps any further work
    // those functions do.
    void AddToNonStaticAssetsList(X_Asset* asset) override { X_Assets::AddToNonStaticAssetsList(asset); }
    void RemoveFromNonStaticAssetsList(X_Asset* asset) override { X_Assets::RemoveFromNonStaticAssetsList(asset); }
    void AddToEquipmentHolderAssetsList(X_Asset* asset) override { X_Assets::AddToEquipmentHolderAssetsList(asset); }
    void RemoveFromEquipmentHolderAssetsList(X_Asset* asset) override {
        X_Assets::RemoveFromEquipmentHolderAssetsList(asset);
    }
    void AddToDefendableAssetsList(X_WinWhenDefended* defendable) override {
        X_Assets::AddToDefendableAssetsList(defendable);
    }
    void RemoveFromDefendableAssetsList(X_WinWhenDefended* defendable) override {
        X_Assets::RemoveFromDefendableAssetsList(defendable);
    }
    void AddToWaterAssetsList(X_Water* asset) override { X_Assets::AddToWaterAssetsList(asset); }
    void RemoveFromWaterAssetsList(X_Water* asset) override { X_Assets::RemoveFromWaterAssetsList(asset); }
    void AddToFactionAssetsList(X_FactionAsset* asset) override { X_Assets::AddToFactionAssetsList(asset); }
    void RemoveFromFactionAssetsList(X_FactionAsset* asset) override { X_Assets::RemoveFromFactionAssetsList(asset); }
    void AddToPlayableAssetsList(X_FactionAsset* asset) override { X_Assets::AddToPlayableAssetsList(asset); }
    void RemoveFromPlayableAssetsList(X_FactionAsset* asset) override { X_Assets::RemoveFromPlayableAssetsList(asset); }
    // The interface can change this list but has no getter for it, in contrast to the other lists
    // with such a pair.
    void AddToCustomLogicAssetsList(X_Asset* asset) override { X_Assets::AddToCustomLogicAssetsList(asset); }
    void RemoveFromCustomLogicAssetsList(X_Asset* asset) override { X_Assets::RemoveFromCustomLogicAssetsList(asset); }
    // The activated holder can only be set here; the interface offers no way to read it back.
    void SetActivatedEquipmentHolder(X_EquipmentHolder* holder) override {
        X_Assets::SetActivatedEquipmentHolder(holder);
    }
    void CheckAssetCulling() override { X_Assets::CheckAssetCulling(); }
    void RefreshAsyncInstantiation(X_CharacterAsset* character) override {
        SceneController::RefreshAsyncInstantiation(character);
    }
};

}  // namespace

// Gives TavrikObjectRegistry the ownership of a new implementation. This is an explicit call, not
// a static initializer, so the program that links the app decides when it happens.
void InstallTavrikAppObjectRegistry() {
    TavrikObjectRegistry::Initialize(std::make_unique<TavrikAppObjectRegistry>());
}

}  // namespace tavrik
