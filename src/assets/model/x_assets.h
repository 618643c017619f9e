#pragma once

#include "assets/model/x_asset.h"
#include "catalogue/bundles/pack_item.h"
#include "core/facades/tavrik_object_registry.h"
#include "core/types/faction.h"

namespace tavrik {

class AssetsCulling;
class DropShadow;
class Material;
class X_Style;

/// The registry of the assets in the game scene: it creates, clones, pools and removes them. The component sits on the
/// object that is their parent; the rest is static, and is reset when that object is destroyed.
///
/// The maps are the registry's own, so copy one before a loop that adds or removes assets.
class X_Assets : public Component {
public:
    static void Describe(Fields<X_Assets>& fields);

    static constexpr int NoId = -1;
    static constexpr const char* GraphBehavioursSelfIdentifier = "Self";

    Ref<tavrik::Transform> assetsPoolTransform;
    Ref<SceneObject> teamCircleTemplate;
    std::shared_ptr<Material> assetHighlightedMaterial;

    static inline Ref<X_Assets> instance;
    static inline bool IsInit = false;
    static inline AssetMap Assets;
    static inline InstanceMap<X_Asset> AssetsPool;
    static inline std::map<GraphGuid, Ref<X_Asset>> GuidToAssetMap;
    static inline InstanceMap<X_FactionAsset> FactionAssets;
    static inline InstanceMap<X_FactionAsset> PlayableAssets;
    static inline InstanceMap<X_WinWhenDefended> DefendableAssets;
    static inline InstanceMap<X_Asset> NonStaticAssets;
    static inline InstanceMap<X_Asset> EquipmentHolderAssets;
    static inline InstanceMap<X_Water> WaterAssets;
    static inline InstanceMap<X_Asset> CustomLogicAssets;

    static inline Ref<X_FactionAsset> CurrentPlayerAsset;
    static inline int PreviousCurrentPlayerAssetId = 0;
    static inline Faction CurrentPlayerFaction = Faction::Good;
    static inline int InitialAssetCount = 0;
    static inline Ref<X_Style> StyleAsset;
    static inline std::vector<Ref<X_Style>> LoadedStyles;
    static inline Ref<X_EquipmentHolder> ActivatedEquipmentHolder;
    static inline Ref<tavrik::DropShadow> DropShadow;

    static inline Event<X_Asset*> OnCreateAsset;  ///< Gives the template or the clone's source, which may be null.
    static inline Event<X_Asset*> OnDeleteAsset;  ///< A second after the creator deleted it.
    static inline Event<X_Asset*> OnRemoveAsset;
    static inline Event<X_Asset*> OnRequestRemoveAsset;  ///< Only during the tutorial.

    /// Once for each game scene, before anything else here.
    static void Initialization();
    /// The parent of the live assets.
    static Ref<tavrik::Transform> Transform() { return instance->transform; }
    static Ref<SceneObject> FactionCircleTemplate() { return instance->teamCircleTemplate; }
    static bool HasCustomLogic() { return !CustomLogicAssets.empty(); }

    // Lists and the player (x_assets.cpp).

    static void AddToFactionAssetsList(X_FactionAsset* asset);
    static void RemoveFromFactionAssetsList(X_FactionAsset* asset);
    static void ClearFactionAssetsList() { FactionAssets.clear(); }
    static void AddToPlayableAssetsList(X_FactionAsset* asset);
    /// Outside play, the first remaining playable asset takes over from a player that goes.
    static void RemoveFromPlayableAssetsList(X_FactionAsset* asset);
    static void AddToDefendableAssetsList(X_WinWhenDefended* defendable);
    static void RemoveFromDefendableAssetsList(X_WinWhenDefended* defendable);
    static void AddToWaterAssetsList(X_Water* water);
    static void RemoveFromWaterAssetsList(X_Water* water);
    static void AddToNonStaticAssetsList(X_Asset* asset);
    static void RemoveFromNonStaticAssetsList(X_Asset* asset);
    static void AddToEquipmentHolderAssetsList(X_Asset* asset);
    static void RemoveFromEquipmentHolderAssetsList(X_Asset* asset);
    static void AddToCustomLogicAssetsList(X_Asset* asset);
    static void RemoveFromCustomLogicAssetsList(X_Asset* asset);

    static void SetPlayable(X_FactionAsset* playerAsset, bool playable);
    static void SetPlayerAsset(X_FactionAsset* playerAsset);
    static void ChangeCurrentPlayerAsset(X_FactionAsset* from, X_FactionAsset* to, bool mounting);
    static void RemovePlayerAsset(X_FactionAsset* asset);
    static bool HasMultiplePlayableAssets() { return PlayableAssets.size() > 1; }

    /// Tells every asset, the culling and the style of the current sub-state.
    static void OnSubstateChange();
    static void CheckAssetCulling();
    void LockAllAssets();
    static void DisplayAllEquipmentPossibilities(X_Asset* other);
    static void HideAllEquipmentPossibilities();
    static void SetActivatedEquipmentHolder(X_EquipmentHolder* holder);

    // Queries (asset_queries.cpp). Each gives an empty result for what is not there.

    static Ref<X_Asset> GetAssetById(int id);
    /// Also finds the style.
    static Ref<X_Item> GetItemById(int id);
    static Ref<X_FactionAsset> GetFactionAssetById(int id);
    static Ref<X_FactionAsset> GetPlayableAssetById(int id);
    static Ref<X_Asset> GetAssetBySlug(const std::string& slug);
    /// Without `includeStacked`, those that are equipped on another are left out.
    static std::vector<Ref<X_Asset>> GetAssetsBySlug(const std::string& slug, bool includeStacked);
    /// An empty slug stands for any.
    static Ref<X_Asset> GetClosestAssetOfTypeToPoint(Vector3 point, const std::string& slug);
    /// The living ones; then the template of each asset that is still queued to be made.
    static std::vector<Ref<X_Asset>> GetAssetsWithPower(PowerTest test);
    template <class Power>
    static std::vector<Ref<X_Asset>> GetAssetsWithPower() {
        return GetAssetsWithPower(PowerTest::For<Power>());
    }
    static Ref<X_FactionAsset> CheckIfUniquePowerAlreadyExists(PowerTest test);
    static bool CheckIfAssetWithPowerAndEquipmentExists(PowerTest test);
    static std::vector<Ref<X_WinWhenPassedInTime>> CheckIfAssetWithWinWhenPassedInTimePowerExists();
    /// The height of the ground or asset below the point; 0 over nothing.
    static float FindFlatBelowHeight(Vector3 origin);

    // Creating and pooling (asset_creation.cpp).

    /// Makes an asset of the slug, or takes one from the pool; an id that is registered sets that asset up anew.
    /// `asset` is the template, or the source of a clone. Empty when the slug is not loaded.
    static Ref<X_Asset> AddAsset(X_Asset* asset, Vector3 position, const std::string& slug, bool isAvatar = false,
                                 int assetId = NoId, int cloneFromID = NoId, GraphGuid guid = {});
    static Ref<X_Asset> CloneAsset(X_Asset* source, Vector3 position, const std::string& slug, int id = NoId);
    static void InstantiateNewAsset(X_Asset* asset, Vector3 position, int id, GraphGuid guid, int cloneFromId,
                                    X_Asset* newAsset, bool isAvatar, bool isInstantiatedIngame);
    /// Copies the source's equipment, pose and custom settings.
    static void SetupClonedAsset(X_Asset& clone, X_Asset& source);
    static void InstantiateCompositeChildrenAsset(X_Asset* child);
    static void AddToAssets(X_Asset* asset);
    /// A copy that is not registered.
    Ref<X_Asset> AddAssetRaw(X_Asset* original, Vector3 position);

    static Ref<X_Asset> GetPooledAsset(int id);
    static Ref<X_Asset> GetPooledAsset(const std::string& slug);
    static void AddToAssetsPool(X_Asset* asset);
    static void ClearAssetsPool();

    // Removing (asset_removal.cpp).

    /// Into the pool, unless `destroy`. A part of a composite takes the whole with it. Nothing happens while
    /// ConditionHandler::AssetDeletion is blocked.
    static void RemoveAsset(X_Asset* asset, bool destroy);
    static void RemoveOneAsset(X_Asset* asset, bool destroy);
    void AssetManuallyDeleted(X_Asset* asset);
    static void RemoveAllAssets();
    /// No asset is told.
    static void DestroyAllAssets();
    static void ClearListOfAssetsCompletely(const std::vector<PackItem>& items);

    // Styles (asset_styles.cpp).

    static void AddStyle(X_Style* original);
    static void SetStyle(const std::string& styleSlug);
    static Ref<X_Style> ConvertOldStyleToNew(X_Style* oldStyle);
    static int GetCurrentStyleIndex();

private:
    void OnDestroy() override;

    static void SetStyleAsset(X_Style* style);
    static void ForgetAssets();
    static const InstanceMap<X_Asset>& RegisteredWithSlug(const std::string& slug);

    static inline Ref<AssetsCulling> culling;
    // These may list more than Assets and AssetsPool hold, and are checked against them when read.
    static inline std::unordered_map<std::string, InstanceMap<X_Asset>> assetsBySlug;
    static inline std::unordered_map<std::string, InstanceMap<X_Asset>> pooledBySlug;
    static inline std::unordered_map<int, Ref<X_Asset>> pooledById;
};

}  // namespace tavrik
