/*
 * Turns the records of a savegame into assets in the scene. AddSceneAsset checks that the template
 * is loaded, SetupSceneAsset finds or creates the asset, and InitializeAssetFromSaveGameAsset
 * writes the record into it, with helpers for trade and lock settings that also read the older
 * formats. Children of a composite come last, from the record of their parent. A null result means
 * that the record gave no asset, which is normal for a style.
 */
#include "assets/gameplay/characters/x_controls.h"
#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/pickups/x_get_picked_up.h"
#include "assets/gameplay/props/x_teleporter.h"
#include "assets/model/x_assets.h"
#include "assets/model/x_composites.h"
#include "assets/parts/x_asset_dialogue.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "assets/parts/x_asset_select_and_drag.h"
#include "assets/parts/x_asset_transform.h"
#include "assets/parts/x_skins.h"
#include "behaviours/graphs/ai_designer_save.h"
#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "core/diagnostics/logging.h"
#include "core/types/gui_state.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/scenes/scene_controller.h"
#include "savegames/records/save_game_asset.h"
#include "world/ground/ground.h"
#include "world/style/x_style.h"

namespace tavrik {
namespace {

// The current fields are applied first, and legacy ones then replace them if they are set. A
// legacy exchange that cannot be converted leaves the current settings in place.
void ApplyTradeSettings(const SaveGameSceneAsset& record, X_GetPickedUp& pickup) {
    const auto setPrice = [&](int coins) {
        pickup.PremiumExchangeProperties = coins > 0 ? std::make_shared<PremiumExchangeProperties>(coins) : nullptr;
    };
    setPrice(record.premiumExchangeProperties.coinsAmount);
    *pickup.NewPickupExchangeProperties = record.newExchangeProperties;
    const ExchangeProperties& legacy = record.exchangeProperties;
    if (!legacy.IsSet()) {
        return;
    }
    if (legacy.exchangeType == ExchangeType::Premium) {
        // At least 1, because `setPrice` removes the price at 0: a legacy premium item with value
        // 0 costs 1 coin instead of losing its price.
        setPrice(std::max(1, legacy.premiumCoinsValue));
    } else if (const auto converted = NewExchangeProperties::FromLegacyProperties(legacy)) {
        *pickup.NewPickupExchangeProperties = *converted;
    }
}

// Two linked portals share one settings object, so a change through either shows in both. A part
// of a composite adopts what its sister already has; otherwise the settings are built from the
// record and handed to the sister too.
void ApplyLockSettings(const SaveGameSceneAsset& record, X_Asset& asset) {
    const Ref<X_Teleporter> sister = asset.Portal ? asset.Portal->SisterPortal() : nullptr;
    auto& settings = asset.Lockable->LockableProperties;
    if (sister && !asset.IsNotCompositeAssets() && sister->LockableProperties) {
        settings = sister->LockableProperties;
        return;
    }
    settings = std::make_shared<LockableProperties>(
        LockableProperties::FromLegacyProperties(record.unlockExchangeProperties).value_or(record.lockableProperties));
    if (sister) {
        sister->LockableProperties = settings;
    }
}

// Moves the asset from the pool to the assets in use, so that it is never listed in both. The
// lookup goes by saved id, the removal by instance id.
Ref<X_Asset> TakeFromPool(int id) {
    const Ref<X_Asset> asset = X_Assets::GetPooledAsset(id);
    if (asset) {
        X_Assets::AssetsPool.erase(asset.InstanceId());
        X_Assets::AddToAssets(asset);
    }
    return asset;
}

// Null stands for two cases: a style, which is registered and not placed, and a slug with no
// usable template. Only a newly created asset raises the initial count; one from the pool does
// not.
Ref<X_Asset> CreateFromTemplate(const SaveGameSceneAsset& record) {
    const Ref<X_Item> item = TavrikAssetBundles::GetLoadedItemBySlug(record.slug);
    if (auto* style = item ? item->As<X_Style>() : nullptr) {
        X_Assets::AddStyle(style);
        return nullptr;
    }
    X_Asset* assetTemplate = item ? item->As<X_Asset>() : nullptr;
    if (!assetTemplate) {
        return nullptr;
    }
    ++X_Assets::InitialAssetCount;
    return X_Assets::AddAsset(assetTemplate, record.position, assetTemplate->slug, false, record.id, X_Assets::NoId,
                              record.Guid);
}

}  // namespace

Ref<X_Asset> SceneController::AddSceneAsset(const SaveGameSceneAsset& sceneAsset, bool asyncLoading) {
    if (!TavrikAssetBundles::GetLoadedItemBySlug(sceneAsset.slug)) {
        Logging::LogError("Skipping asset that isn't loaded: " + sceneAsset.slug);
        return nullptr;
    }
    const Ref<X_Asset> asset = SetupSceneAsset(sceneAsset);
    if (!asset) {
        return nullptr;
    }
    // The other assets may still be on their way, so the body stays kinematic and does not react
    // to forces until they are there.
    if (asyncLoading && asset->Rigid) {
        asset->Rigid->SetKinematicUntilAsyncInstantiationComplete();
    }
    if (asset->Composites && asset->Composites->IsParentWithComposites()) {
        asset->Composites->SetupChildrenFromSaveGame(sceneAsset.savedCompositeChildren);
    }
    return asset;
}

Ref<X_Asset> SceneController::SetupSceneAsset(const SaveGameSceneAsset& sceneAsset) {
    if (!Ground::Splatmap()) {
        Ground::SetSplatmap(Ground::CreateBlankSplatmap());
    }
    // The style in use has a record too, but no object to place.
    if (X_Assets::StyleAsset && X_Assets::StyleAsset->id == sceneAsset.id) {
        return nullptr;
    }
    // An asset already in the scene is reused first, then a pooled one, and only then is a new one
    // created. Restoring the same id twice therefore makes no duplicate.
    Ref<X_Asset> asset = X_Assets::GetAssetById(sceneAsset.id);
    asset = asset ? asset : TakeFromPool(sceneAsset.id);
    asset = asset ? asset : CreateFromTemplate(sceneAsset);
    if (!asset) {
        return nullptr;
    }
    // The part of a composite is saved with its parent.
    asset->IsSaved = asset->IsNotCompositeAssets();
    return InitializeAssetFromSaveGameAsset(sceneAsset, asset);
}

Ref<X_Asset> SceneController::InitializeAssetFromSaveGameAsset(const SaveGameSceneAsset& sceneAsset,
                                                               X_Asset* newAsset) {
    X_Asset& asset = *newAsset;
    // If the record is the asset's own, replacing it could free the object that `sceneAsset`
    // refers to while it is still being read below.
    if (asset.SavegameAsset.get() != &sceneAsset) {
        asset.SavegameAsset = std::make_shared<SaveGameSceneAsset>(sceneAsset);
    }
    asset.Name = sceneAsset.name;
    asset.transform->SetPosition(sceneAsset.position);
    asset.Transform->InitialPosition = sceneAsset.position;
    asset.Transform->SetInitialRotation(sceneAsset.rotation);
    asset.LoadCustomizableValues(sceneAsset);
    asset.Transform->SetScale(sceneAsset.scale, sceneAsset.targetScale, sceneAsset.createdScale);
    if (asset.X_SelectAndDrag) {
        asset.X_SelectAndDrag->MinY = sceneAsset.minY;
    }
    if (asset.Skins) {
        asset.Skins->ApplySkin(sceneAsset.activeSkinIndex);
    }
    if (asset.GetPickedUp) {
        ApplyTradeSettings(sceneAsset, *asset.GetPickedUp);
    }
    if (asset.Lockable) {
        ApplyLockSettings(sceneAsset, asset);
    }
    if (asset.Dialogue) {
        const DialogueData& dialogue = sceneAsset.dialogueData;
        // A dialogue without bubbles is stored as none, before the check for a notification looks
        // at it.
        asset.Dialogue->DialogueData = dialogue.dialogueBubbleData.empty() ? std::nullopt : std::optional(dialogue);
        asset.Dialogue->CheckIfNeedsDialogueNotificationAndAdd();
    }
    if (asset.FactionAsset && asset.FactionAsset->Controls) {
        asset.FactionAsset->Controls->SetActiveControls(sceneAsset.activeControlsIndex);
    }
    // A pickup that has been used stays hidden; anything else is shown.
    asset.sceneObject->SetActive(!asset.GetPickedUp || !asset.GetPickedUp->IsItemUsed());
    asset.OnRestoreSnapshot();
    asset.OnSubstateChange(GuiPhase::SubState);
    // The old key is erased before the GUID changes, or the map would keep an entry under it. An
    // empty saved GUID leaves the asset with its own.
    if (!sceneAsset.Guid.IsEmpty() && asset.GUID != sceneAsset.Guid) {
        X_Assets::GuidToAssetMap.erase(asset.GUID);
        asset.GUID = sceneAsset.Guid;
        X_Assets::GuidToAssetMap[asset.GUID] = &asset;
    }
    AiDesignerSave::RestoreGraph(sceneAsset, cachedSaveGame, asset);
    return &asset;
}

}  // namespace tavrik
