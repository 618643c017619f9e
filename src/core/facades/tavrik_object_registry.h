/*
 * Gives the game static access to the scene's objects: its containers and managers, the player's
 * asset, the maps of assets and the calls that add, find and remove them. Each static call passes
 * its arguments to the same-named function of the installed IImplementation, with no IsInstalled
 * check first, so an implementation has to be installed before use. GetAssetsWithPower differs in
 * that it first turns its template type into a PowerTest. The maps come back by reference, so
 * callers share them with the AddTo and RemoveFrom calls that change them.
 */
#pragma once

#include <map>
#include <string>

#include "core/facades/facade.h"
#include "core/helpers/multi_key_dictionary.h"
#include "core/types/faction.h"
#include "engine/math/vector.h"
#include "engine/scene/scene_element.h"

namespace tavrik {

// Declared only, which keeps this header free of their definitions. The forwarders still return
// Ref of these by value, so Ref has to work with an incomplete type, and a caller that uses the
// object behind it includes that type's header itself.
class CutsceneManager;
class GameCoverCreatorManager;
class InputController;
class KillCamController;
class LoadOutManagerCreator;
class LoadOutManagerPlayer;
class MultiSelectManager;
class TavrikSkybox;
class X_Asset;
class X_CharacterAsset;
class X_EquipmentHolder;
class X_FactionAsset;
class X_Water;
class X_WinWhenDefended;
class X_WinWhenPassedInTime;
struct SaveGameSceneAsset;

/// Objects by their instance ids, and so from the oldest to the newest.
template <class T>
using InstanceMap = std::map<int, Ref<T>>;

/// Assets by instance id, and by the asset id that is saved with the game.
using AssetMap = MultiKeyDictionary<int, int, Ref<X_Asset>>;

/// How to tell whether an asset has one class of component.
struct PowerTest {
    // Turns a compile-time type into plain function pointers. A virtual function cannot be a
    // template, so this is how the type named by a caller reaches
    // IImplementation::GetAssetsWithPower.
    template <class Power>
    static PowerTest For() {
        // The lambdas capture nothing, which is what lets them convert to function pointers, and
        // the stated bool return type makes the signatures match. Their order follows the fields
        // below; both have the same type, so swapping them would still compile and would swap the
        // two tests.
        return {[](const SceneElement& asset) -> bool { return asset.GetComponent<Power>(); },
                [](const SceneElement& asset) -> bool { return asset.GetComponentInChildren<Power>(); }};
    }

    // False for an asset that has the component only on a child. An asset still queued to be made
    // is judged by this test on its template, so such an asset is found only once it has been
    // made.
    bool (*isOnObject)(const SceneElement& asset);
    // The wider test, used for living assets: a component on a child is enough.
    bool (*isOnObjectOrBelow)(const SceneElement& asset);
};

/// The objects of the game scene. Its maps are the scene's own, so copy one before a loop that adds or removes assets.
class TavrikObjectRegistry : public Facade<TavrikObjectRegistry> {
public:
    // A new function goes in here as a pure virtual and again below as a static forwarder. The two
    // can share a name because this nested class is a scope of its own.
    class IImplementation {
    public:
        // Virtual, so that deleting an implementation through this interface runs its own
        // destructor.
        virtual ~IImplementation() = default;

        virtual Ref<Transform> ObjectContainer() = 0;
        /// The parent of the scene's assets and of the pooled ones.
        virtual Ref<Transform> ObjectPoolContainer() = 0;
        virtual Ref<TavrikSkybox> CurrentSkybox() = 0;
        virtual void SetCurrentSkybox(TavrikSkybox* skybox) = 0;

        // The Get prefix keeps the function's name apart from its return type's: a member called
        // InputController would hide the class of that name inside this one. The same holds for
        // the managers that follow.
        virtual Ref<InputController> GetInputController() = 0;
        virtual Ref<GameCoverCreatorManager> GetGameCoverCreatorManager() = 0;
        virtual Ref<CutsceneManager> GetCutsceneManager() = 0;
        virtual Ref<MultiSelectManager> GetMultiSelectManager() = 0;
        virtual Ref<KillCamController> GetKillCamController() = 0;
        virtual Ref<LoadOutManagerCreator> GetLoadOutManagerCreator() = 0;
        virtual Ref<LoadOutManagerPlayer> GetLoadOutManagerPlayer() = 0;

        virtual Ref<X_FactionAsset> CurrentPlayerAsset() = 0;
        /// Only stores it; SetPlayerAsset is what hands control over.
        virtual void SetCurrentPlayerAsset(X_FactionAsset* asset) = 0;
        // A number and not a Ref, so it does not tell whether that asset still exists.
        virtual int PreviousCurrentPlayerAssetId() = 0;
        virtual void SetPreviousCurrentPlayerAssetId(int id) = 0;
        virtual Faction CurrentPlayerFaction() = 0;
        virtual void SetCurrentPlayerFaction(Faction faction) = 0;
        virtual void SetPlayerAsset(X_FactionAsset* asset) = 0;
        virtual void RemovePlayerAsset(X_FactionAsset* asset) = 0;
        virtual void SetPlayable(X_FactionAsset* playerAsset, bool playable) = 0;

        // The one map here with two keys; the others go by instance id alone.
        virtual AssetMap& AllAssetsInScene() = 0;
        virtual InstanceMap<X_Asset>& AssetsPool() = 0;
        virtual InstanceMap<X_FactionAsset>& FactionAssets() = 0;
        virtual InstanceMap<X_FactionAsset>& PlayableAssets() = 0;
        virtual InstanceMap<X_WinWhenDefended>& DefendableAssets() = 0;
        /// Those that move or live.
        virtual InstanceMap<X_Asset>& NonStaticAssets() = 0;
        // Holds the assets, while SetActivatedEquipmentHolder takes the X_EquipmentHolder itself.
        virtual InstanceMap<X_Asset>& EquipmentHolderAssets() = 0;
        virtual InstanceMap<X_Water>& WaterAssets() = 0;

        /// These two go by asset id, and give an empty result for an unknown one.
        virtual Ref<X_Asset> GetAssetById(int id) = 0;
        virtual Ref<X_FactionAsset> GetFactionAssetById(int id) = 0;
        /// The living assets with the power on their object or below; then, for each asset that is still queued to be
        /// made, its template if that has the power on its own object.
        virtual std::vector<Ref<X_Asset>> GetAssetsWithPower(PowerTest test) = 0;
        /// Of the active, living assets.
        virtual std::vector<Ref<X_WinWhenPassedInTime>> GetAssetsWithWinWhenPassedInTimePower() = 0;

        /// Makes an asset from a template or takes one from the pool; empty when it refuses. An id of -1 asks for a
        /// new.
        virtual Ref<X_Asset> AddAsset(X_Asset* asset, Vector3 position, const std::string& slug, bool isAvatar,
                                      int assetId, int cloneFromID) = 0;
        virtual Ref<X_Asset> CloneAsset(X_Asset* asset, Vector3 position, const std::string& slug, int id) = 0;
        virtual Ref<X_Asset> InitializeAssetFromSaveGameAsset(const SaveGameSceneAsset& sceneAsset,
                                                              X_Asset* newAsset) = 0;
        /// Registers a child that has left its composite as an asset of its own.
        virtual void InstantiateCompositeChildrenAsset(X_Asset* compositeAsset) = 0;
        /// Without `destroy` it also leaves the room. Nothing happens while ConditionHandler::AssetDeletion is blocked.
        virtual void RemoveAsset(X_Asset* asset, bool destroy) = 0;

        // Each AddTo call has a RemoveFrom that takes the same type, which is also the type that
        // the matching map holds where there is one. AllAssetsInScene and AssetsPool have no such
        // pair.
        virtual void AddToNonStaticAssetsList(X_Asset* asset) = 0;
        virtual void RemoveFromNonStaticAssetsList(X_Asset* asset) = 0;
        virtual void AddToEquipmentHolderAssetsList(X_Asset* asset) = 0;
        virtual void RemoveFromEquipmentHolderAssetsList(X_Asset* asset) = 0;
        virtual void AddToDefendableAssetsList(X_WinWhenDefended* defendable) = 0;
        virtual void RemoveFromDefendableAssetsList(X_WinWhenDefended* defendable) = 0;
        virtual void AddToWaterAssetsList(X_Water* asset) = 0;
        virtual void RemoveFromWaterAssetsList(X_Water* asset) = 0;
        virtual void AddToFactionAssetsList(X_FactionAsset* asset) = 0;
        virtual void RemoveFromFactionAssetsList(X_FactionAsset* asset) = 0;
        virtual void AddToPlayableAssetsList(X_FactionAsset* asset) = 0;
        virtual void RemoveFromPlayableAssetsList(X_FactionAsset* asset) = 0;
        // This list can be changed through the facade but not read: no accessor here returns it.
        virtual void AddToCustomLogicAssetsList(X_Asset* asset) = 0;
        virtual void RemoveFromCustomLogicAssetsList(X_Asset* asset) = 0;

        /// The holder under the dragged asset, or null.
        virtual void SetActivatedEquipmentHolder(X_EquipmentHolder* holder) = 0;
        virtual void CheckAssetCulling() = 0;
        /// Has the assets that are still to be made come nearest to this character first.
        virtual void RefreshAsyncInstantiation(X_CharacterAsset* character) = 0;
    };

    static Ref<Transform> ObjectContainer() { return Installed().ObjectContainer(); }
    // Pooled assets share this parent with those in the scene, so being its child does not show
    // that an asset is in play.
    static Ref<Transform> ObjectPoolContainer() { return Installed().ObjectPoolContainer(); }
    static Ref<TavrikSkybox> CurrentSkybox() { return Installed().CurrentSkybox(); }
    static void SetCurrentSkybox(TavrikSkybox* skybox) { Installed().SetCurrentSkybox(skybox); }

    static Ref<InputController> GetInputController() { return Installed().GetInputController(); }
    static Ref<GameCoverCreatorManager> GetGameCoverCreatorManager() {
        return Installed().GetGameCoverCreatorManager();
    }
    static Ref<CutsceneManager> GetCutsceneManager() { return Installed().GetCutsceneManager(); }
    static Ref<MultiSelectManager> GetMultiSelectManager() { return Installed().GetMultiSelectManager(); }
    static Ref<KillCamController> GetKillCamController() { return Installed().GetKillCamController(); }
    static Ref<LoadOutManagerCreator> GetLoadOutManagerCreator() { return Installed().GetLoadOutManagerCreator(); }
    static Ref<LoadOutManagerPlayer> GetLoadOutManagerPlayer() { return Installed().GetLoadOutManagerPlayer(); }

    static Ref<X_FactionAsset> CurrentPlayerAsset() { return Installed().CurrentPlayerAsset(); }
    static void SetCurrentPlayerAsset(X_FactionAsset* asset) { Installed().SetCurrentPlayerAsset(asset); }
    static int PreviousCurrentPlayerAssetId() { return Installed().PreviousCurrentPlayerAssetId(); }
    static void SetPreviousCurrentPlayerAssetId(int id) { Installed().SetPreviousCurrentPlayerAssetId(id); }
    static Faction CurrentPlayerFaction() { return Installed().CurrentPlayerFaction(); }
    static void SetCurrentPlayerFaction(Faction faction) { Installed().SetCurrentPlayerFaction(faction); }
    static void SetPlayerAsset(X_FactionAsset* asset) { Installed().SetPlayerAsset(asset); }
    static void RemovePlayerAsset(X_FactionAsset* asset) { Installed().RemovePlayerAsset(asset); }
    static void SetPlayable(X_FactionAsset* playerAsset, bool playable) {
        Installed().SetPlayable(playerAsset, playable);
    }

    // For a copy, write auto and not auto&: auto& names the scene's own map. In the InstanceMaps,
    // erasing the entry that a loop stands on makes its iterator invalid, so a loop over the map
    // itself breaks when its body removes that asset.
    static AssetMap& AllAssetsInScene() { return Installed().AllAssetsInScene(); }
    static InstanceMap<X_Asset>& AssetsPool() { return Installed().AssetsPool(); }
    static InstanceMap<X_FactionAsset>& FactionAssets() { return Installed().FactionAssets(); }
    static InstanceMap<X_FactionAsset>& PlayableAssets() { return Installed().PlayableAssets(); }
    static InstanceMap<X_WinWhenDefended>& DefendableAssets() { return Installed().DefendableAssets(); }
    static InstanceMap<X_Asset>& NonStaticAssets() { return Installed().NonStaticAssets(); }
    static InstanceMap<X_Asset>& EquipmentHolderAssets() { return Installed().EquipmentHolderAssets(); }
    static InstanceMap<X_Water>& WaterAssets() { return Installed().WaterAssets(); }

    // Both kinds of id are plain int, so the compiler does not catch a mix-up. For an asset with
    // instance id 4120 and asset id 7, GetAssetById(7) finds it, while FactionAssets() and the
    // other InstanceMaps would hold it under 4120.
    static Ref<X_Asset> GetAssetById(int id) { return Installed().GetAssetById(id); }
    static Ref<X_FactionAsset> GetFactionAssetById(int id) { return Installed().GetFactionAssetById(id); }
    // Unlike GetAssetsWithPower, this returns the X_WinWhenPassedInTime objects and not their
    // assets, and it leaves out assets still queued to be made.
    static std::vector<Ref<X_WinWhenPassedInTime>> GetAssetsWithWinWhenPassedInTimePower() {
        return Installed().GetAssetsWithWinWhenPassedInTimePower();
    }

    // Test the result before use, since a refusal gives an empty Ref. The last two arguments are
    // both int, so swapping them compiles: -1 belongs in assetId when a new id is wanted.
    static Ref<X_Asset> AddAsset(X_Asset* asset, Vector3 position, const std::string& slug, bool isAvatar, int assetId,
                                 int cloneFromID) {
        return Installed().AddAsset(asset, position, slug, isAvatar, assetId, cloneFromID);
    }
    static Ref<X_Asset> CloneAsset(X_Asset* asset, Vector3 position, const std::string& slug, int id) {
        return Installed().CloneAsset(asset, position, slug, id);
    }
    static Ref<X_Asset> InitializeAssetFromSaveGameAsset(const SaveGameSceneAsset& sceneAsset, X_Asset* newAsset) {
        return Installed().InitializeAssetFromSaveGameAsset(sceneAsset, newAsset);
    }
    static void InstantiateCompositeChildrenAsset(X_Asset* compositeAsset) {
        Installed().InstantiateCompositeChildrenAsset(compositeAsset);
    }
    // Returns nothing, so a caller cannot tell from the call whether deletion was blocked. A loop
    // that removes assets until a map is empty might never end; go once through a copy instead.
    static void RemoveAsset(X_Asset* asset, bool destroy) { Installed().RemoveAsset(asset, destroy); }

    static void AddToNonStaticAssetsList(X_Asset* asset) { Installed().AddToNonStaticAssetsList(asset); }
    static void RemoveFromNonStaticAssetsList(X_Asset* asset) { Installed().RemoveFromNonStaticAssetsList(asset); }
    static void AddToEquipmentHolderAssetsList(X_Asset* asset) { Installed().AddToEquipmentHolderAssetsList(asset); }
    static void RemoveFromEquipmentHolderAssetsList(X_Asset* asset) {
        Installed().RemoveFromEquipmentHolderAssetsList(asset);
    }
    static void AddToDefendableAssetsList(X_WinWhenDefended* defendable) {
        Installed().AddToDefendableAssetsList(defendable);
    }
    static void RemoveFromDefendableAssetsList(X_WinWhenDefended* defendable) {
        Installed().RemoveFromDefendableAssetsList(defendable);
    }
    static void AddToWaterAssetsList(X_Water* asset) { Installed().AddToWaterAssetsList(asset); }
    static void RemoveFromWaterAssetsList(X_Water* asset) { Installed().RemoveFromWaterAssetsList(asset); }
    static void AddToFactionAssetsList(X_FactionAsset* asset) { Installed().AddToFactionAssetsList(asset); }
    static void RemoveFromFactionAssetsList(X_FactionAsset* asset) { Installed().RemoveFromFactionAssetsList(asset); }
    static void AddToPlayableAssetsList(X_FactionAsset* asset) { Installed().AddToPlayableAssetsList(asset); }
    static void RemoveFromPlayableAssetsList(X_FactionAsset* asset) { Installed().RemoveFromPlayableAssetsList(asset); }
    static void AddToCustomLogicAssetsList(X_Asset* asset) { Installed().AddToCustomLogicAssetsList(asset); }
    static void RemoveFromCustomLogicAssetsList(X_Asset* asset) { Installed().RemoveFromCustomLogicAssetsList(asset); }

    static void SetActivatedEquipmentHolder(X_EquipmentHolder* holder) {
        Installed().SetActivatedEquipmentHolder(holder);
    }
    static void CheckAssetCulling() { Installed().CheckAssetCulling(); }
    static void RefreshAsyncInstantiation(X_CharacterAsset* character) {
        Installed().RefreshAsyncInstantiation(character);
    }

    // Power appears in no parameter, so it cannot be deduced and the caller has to name it in
    // angle brackets.
    template <class Power>
    static std::vector<Ref<X_Asset>> GetAssetsWithPower() {
        // The result can mix assets in the scene with templates of queued ones, so an entry is not
        // proof that the asset has been made.
        return Installed().GetAssetsWithPower(PowerTest::For<Power>());
    }
};

}  // namespace tavrik
