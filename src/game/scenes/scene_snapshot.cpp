/*
 * Turns the live scene into a savegame plus a copy of the heightmap, and hands the pair on as a
 * snapshot. A writer walks the scene's assets and has each one fill its record in place, then adds
 * what the scene cannot supply from the cached savegame: records without an asset, their graphs
 * and unloaded inventory items. An asset that fails to save falls back to its previous record, so
 * one failure does not end the snapshot. Each asset remembers its latest record for that purpose,
 * which ties the assets to the snapshot's memory.
 */
#include "game/scenes/scene_snapshot.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "assets/gameplay/characters/x_controls.h"
#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/x_progression.h"
#include "assets/gameplay/pickups/x_get_picked_up.h"
#include "assets/model/x_assets.h"
#include "assets/model/x_composites.h"
#include "assets/parts/x_asset_anatomy.h"
#include "assets/parts/x_asset_dialogue.h"
#include "assets/parts/x_asset_select_and_drag.h"
#include "assets/parts/x_asset_transform.h"
#include "assets/parts/x_equipment_holder.h"
#include "assets/parts/x_skins.h"
#include "behaviours/graphs/ai_designer_save.h"
#include "behaviours/graphs/x_ai_designer_agent.h"
#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "catalogue/elements/game_element_cache.h"
#include "controls/cameras/cameras.h"
#include "controls/cameras/editor_camera.h"
#include "core/config/app_config.h"
#include "core/config/game_environment.h"
#include "core/diagnostics/logging.h"
#include "core/facades/tavrik_inventory.h"
#include "core/helpers/x_asset_util.h"
#include "core/types/gui_state.h"
#include "engine/io/guid.h"
#include "engine/io/text.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/play/game_manager.h"
#include "game/play/scene.h"
#include "game/scenes/scene_controller.h"
#include "game/scenes/scene_settings.h"
#include "savegames/drafts/draft_utils.h"
#include "savegames/save_game_controller.h"
#include "world/ground/ground.h"
#include "world/ground/ground_height.h"
#include "world/style/x_style.h"

namespace tavrik {
namespace {

// The one style that is also saved as a scene asset with its own pose; see `WriteStyle`.
constexpr const char* EditorStyleSlug = "x_style_all";

// Either a coin price above 0 or an ad is enough; an asset without terms is not premium.
bool HasPremiumPrice(const X_Asset& asset) {
    const auto terms = asset.GetTradableProperties();
    return terms && (terms->coinsAmount > 0 || terms->isAd);
}

// Goes down through all levels of composite children, since each child may own graphs under its
// own Guid.
void CollectGuids(const SaveGameSceneAsset& record, std::set<GraphGuid>& guids) {
    guids.insert(record.Guid);
    for (const SaveGameSceneAsset& child : record.savedCompositeChildren) {
        CollectGuids(child, guids);
    }
}

/// Asks memory, some turns of the snapshot's walk ahead, for what it reads of an asset: the asset spans many lines, and
/// its parts and its last record lie elsewhere in the heap. Each stage reads only what an earlier one asked for.
void AskAhead(const std::vector<Ref<X_Asset>>& assets, std::size_t index) {
    // At index 10 this asks for the object of asset 18, the other lines of 14, the parts of 12 and
    // the first graph of 11. Asset 18 thus passes through the later stages at indexes 14, 16 and
    // 17. The distances must keep falling in this order, or a stage would itself wait for memory.
    constexpr std::size_t ObjectAhead = 8;
    constexpr std::size_t LinesAhead = 4;
    constexpr std::size_t PartsAhead = 2;
    constexpr std::size_t InnerAhead = 1;
    constexpr std::size_t Line = 64;
    if (index + ObjectAhead < assets.size()) {
        assets[index + ObjectAhead].Prefetch();
    }
    if (index + LinesAhead < assets.size()) {
        if (const X_Asset* ahead = assets[index + LinesAhead].Get()) {
            const char* bytes = reinterpret_cast<const char*>(ahead);
            // Starts at the second line, as the first belongs to the object stage.
            for (std::size_t offset = Line; offset < sizeof(X_Asset); offset += Line) {
                __builtin_prefetch(bytes + offset);
            }
        }
    }
    if (index + PartsAhead < assets.size()) {
        if (const X_Asset* ahead = assets[index + PartsAhead].Get()) {
            // Its pose and whether that is fresh lie on two lines.
            __builtin_prefetch(ahead->transform);
            // A prefetch of a bad address does not fault, so the pointer needs no null check here.
            // Reading through it would.
            __builtin_prefetch(reinterpret_cast<const char*>(ahead->transform) + Line);
            const RefBase* parts[] = {&ahead->Transform,      &ahead->X_SelectAndDrag, &ahead->Anatomy,
                                      &ahead->Skins,          &ahead->Composites,      &ahead->FactionAsset,
                                      &ahead->aiDesignerAgent};
            for (const RefBase* part : parts) {
                part->Prefetch();
            }
            if (const SaveGameSceneAsset* last = ahead->SavegameAsset.get()) {
                __builtin_prefetch(&last->customValues);
            }
        }
    }
    if (index + InnerAhead < assets.size()) {
        // Whether the asset has graphs to save is read from its agent's first graph.
        const X_Asset* ahead = assets[index + InnerAhead].Get();
        if (const X_AIDesignerAgent* agent = ahead ? ahead->aiDesignerAgent.Get() : nullptr) {
            // `front()` is undefined on an empty vector, so this check has to stay.
            if (!agent->BehaviorGraphs.empty()) {
                __builtin_prefetch(agent->BehaviorGraphs.front().get());
            }
        }
    }
}

/// Builds the savegame of a snapshot. What the scene cannot tell is taken from the savegame that it was made from.
class SnapshotWriter {
public:
    // Keeps references to the pointer and to the savegame behind it, so the caller's `shared_ptr`
    // must outlive the writer.
    explicit SnapshotWriter(const std::shared_ptr<SaveGame>& snapshot) : snapshot(snapshot), savegame(*snapshot) {}

    // The order matters. Players are counted before `CarryRecords` adds to the count, graphs are
    // carried once all carried Guids are known, and the settings are written after premium content
    // has been found.
    void Write() {
        savegame.name = GameManager::CurrentGame && !GameManager::CurrentGame->title.empty()
                            ? GameManager::CurrentGame->title
                            : origin.name;
        // A version code that cannot be parsed is stored as 0, which `SceneSettings::ReadFrom`
        // treats apart for friendly fire.
        savegame.bundleVersionCode = ParseInt(AppConfig::Instance().versionCode).value_or(0);
        savegame.assetBundleVersion = GameEnvironment::AssetBundleVersion;
        savegame.heightmap = DraftUtils::GetHeightMapIDStructured(savegame.id);
        savegame.timestamp = static_cast<int>(DateTime::Now().UnixSeconds());
        savegame.cutscenes = origin.cutscenes;
        WriteInventory();
        WriteCamera();
        WritePlayers();
        WriteAssets();
        CarryRecords(SceneController::AssetsToInstantiateAsync);
        CarryRecords(SceneController::AssetsNotLoaded);
        CarryGraphs();
        WriteStyle();
        savegame.isMultiplayer = savegame.playableAssetCount > 1;
        // Changes the live settings as well as the savegame: once premium content has been seen,
        // the flag stays on in the scene.
        Scene::Settings.PlaySavegameEnabled |= savegame.containsPremiumContent;
        Scene::Settings.WriteTo(savegame);
        // Now that the records stay where they are, each asset keeps its own in the snapshot rather than a copy.
        for (const auto& [asset, index] : written) {
            // This pointer shares ownership of the whole savegame, which therefore lives as long
            // as any asset refers to it. Nothing may be added to or removed from `assetsInScene`
            // from here on, as a reallocation would leave the assets pointing at freed records.
            asset->SavegameAsset = std::shared_ptr<SaveGameSceneAsset>(snapshot, &savegame.assetsInScene[index]);
        }
    }

private:
    /// An item whose bundle did not load has no entry in the bar, and is kept for a day when it does.
    void WriteInventory() {
        // No entries at all differs from an empty bar: the former keeps the old list, the latter
        // clears it.
        const auto entries = TavrikInventory::Entries();
        if (!entries) {
            savegame.inventoryAssets = origin.inventoryAssets;
            return;
        }
        savegame.inventoryAssets.clear();
        for (const TavrikInventory::Entry& entry : *entries) {
            savegame.inventoryAssets.push_back({.slug = entry.Slug,
                                                .assetName = XAssetUtil::GetAssetNameFromSlug(entry.Slug),
                                                .title = entry.Title,
                                                .isEngineOwned = entry.IsEngineOwned});
        }
        // If the origin held A, B and C, only B failed to load and the bar now shows C alone, the
        // result is C, B. A is loaded but gone from the bar, so it counts as removed.
        std::ranges::copy_if(origin.inventoryAssets, std::back_inserter(savegame.inventoryAssets),
                             [](const auto& item) { return !TavrikAssetBundles::HasLoadedAsset(item.slug); });
    }

    // The editor camera must exist, even when the snapshot is forced. The rig's pose and the
    // camera's offset within it are stored separately.
    void WriteCamera() {
        const EditorCamera& rig = *Cameras::EditorCamera;
        savegame.editorCameraPosition = rig.transform->Position();
        savegame.editorCameraRotation = rig.transform->Rotation();
        savegame.cameraLocalPosition = rig.Camera->transform->LocalPosition();
    }

    void WritePlayers() {
        // An id of 0 stands for no current player, which lets `CarryRecords` fill it in later.
        savegame.currentPlayerAsset = X_Assets::CurrentPlayerAsset ? X_Assets::CurrentPlayerAsset->id : 0;
        savegame.playableAssetCount = static_cast<int>(X_Assets::PlayableAssets.size());
        savegame.hasPlayableAssetsProgression = std::ranges::any_of(X_Assets::PlayableAssets, [](const auto& entry) {
            return entry.second && entry.second->Progression && entry.second->Progression->IsEnabledProgression;
        });
    }

    void WriteAssets() {
        // Room for the scene's assets, those still loading and the style's record. This only saves
        // reallocations: `written` holds indexes, which survive growth.
        savegame.assetsInScene.reserve(X_Assets::Assets.Count() + SceneController::AssetsToInstantiateAsync.size() + 1);
        const std::vector<Ref<X_Asset>> assets = X_Assets::Assets.Values();
        for (std::size_t index = 0; index < assets.size(); ++index) {
            AskAhead(assets, index);
            const Ref<X_Asset>& asset = assets[index];
            if (!asset) {
                Logging::LogCrashReportException("Issue when trying to save draft, sceneAsset is null");
            } else if (asset->IsSaved && asset->IsNotCompositeAssets()) {
                WriteAsset(*asset);
                savegame.containsPremiumContent |=
                    SaveGameController::IsPremium(asset->slug) || HasPremiumPrice(*asset);
            }
        }
    }

    // Either adds one finished record, or falls back to the asset's last one. An asset that fails
    // and was never saved before is left out.
    void WriteAsset(X_Asset& asset) {
        const std::size_t at = savegame.assetsInScene.size();
        try {
            // Written where it stays: building it aside and moving it in cost as much again.
            SceneSnapshot::WriteSaveAsset(asset, savegame, savegame.assetsInScene.emplace_back());
            written.emplace_back(&asset, at);
        } catch (const std::exception& error) {
            // If `emplace_back` itself threw, there is no half-written record to remove, and an
            // unconditional pop would take the previous asset's.
            if (savegame.assetsInScene.size() > at) {
                savegame.assetsInScene.pop_back();
            }
            Logging::LogCrashReportError("Exception when trying to save asset: " + asset.slug);
            Logging::LogCrashReportException(std::string("Exception when trying to save asset: ") + error.what());
            if (asset.SavegameAsset) {
                savegame.assetsInScene.push_back(*asset.SavegameAsset);
                // The old record comes without its graphs, so its Guids are noted for
                // `CarryGraphs`.
                CollectGuids(*asset.SavegameAsset, carried);
            }
        }
    }

    /// Of those that have no asset yet, or could not get one.
    template <class Records>
    void CarryRecords(const Records& records) {
        for (const SceneController::Record& record : records) {
            // An asset that has appeared in the scene since has already been dealt with by
            // `WriteAssets`; adding its record too would duplicate the id.
            if (X_Assets::GetAssetById(record->id)) {
                continue;
            }
            savegame.assetsInScene.push_back(*record);
            CollectGuids(*record, carried);
            savegame.containsPremiumContent |=
                SaveGameController::IsPremium(record->slug) || SaveGameController::HasPremiumPrice(*record);
            savegame.playableAssetCount += record->isPlayable ? 1 : 0;
            // The player's asset may still be loading, in which case the scene reports none. The
            // origin's choice is then kept, provided that its record is carried.
            if (savegame.currentPlayerAsset == 0 && record->id == origin.currentPlayerAsset) {
                savegame.currentPlayerAsset = record->id;
            }
        }
    }

    /// For the records carried over from the origin: the scene's assets have written their own, and one whose creator
    /// removed its graph must not get it back.
    void CarryGraphs() {
        if (origin.BehaviourGraphData.empty()) {
            return;
        }
        // With A and B carried and a graph already written for A, only B is lacking. Origin graphs
        // of A are then skipped, and so are those of C, an asset that wrote its own record.
        std::set<GraphGuid> lacking = carried, wanted;
        for (const GraphData& graphs : savegame.BehaviourGraphData) {
            lacking.erase(graphs.SaveGameAssetGuid);
        }
        for (const GraphData& graphs : origin.BehaviourGraphData) {
            if (lacking.contains(graphs.SaveGameAssetGuid)) {
                savegame.BehaviourGraphData.push_back(graphs);
                for (const SubGraphData& graph : graphs.SubGraphData) {
                    wanted.insert(graph.AuthoringGraphGuid);
                }
            }
        }
        for (const AuthoringGraphData& graph : savegame.AuthoringGraphData) {
            // A graph that is already in the savegame must not be copied a second time. If B
            // refers to g1 and g2 and g1 is present, only g2 is taken from the origin.
            wanted.erase(graph.AuthoringGraphGuid);
        }
        std::ranges::copy_if(
            origin.AuthoringGraphData, std::back_inserter(savegame.AuthoringGraphData),
            [&](const AuthoringGraphData& graph) { return wanted.contains(graph.AuthoringGraphGuid); });
    }

    void WriteStyle() {
        const Ref<X_Style> style = X_Assets::StyleAsset;
        // While no style is loaded the origin's slug is kept, so saving early does not lose the
        // choice.
        savegame.currentStyleAsset = style ? style->slug : origin.currentStyleAsset;
        if (style && style->slug == EditorStyleSlug) {
            SaveGameSceneAsset& record = savegame.assetsInScene.emplace_back();
            static_cast<SaveGameAsset&>(record) = {style->id, style->sceneObject->name, style->assetName, style->slug};
            record.position = style->transform->Position();
            record.rotation = style->transform->Rotation();
            record.scale = style->transform->LocalScale();
        }
    }

    const std::shared_ptr<SaveGame>& snapshot;
    SaveGame& savegame;
    std::vector<std::pair<X_Asset*, std::size_t>> written;  ///< The assets whose records were made, and where they are.
    std::set<GraphGuid> carried;                            ///< Of the records taken over as they were.
    // Declared before `origin`, which may refer to it: members are initialised in the order of
    // declaration.
    const SaveGame none;
    const SaveGame& origin = SceneController::cachedSaveGame ? *SceneController::cachedSaveGame : none;
};

}  // namespace

// An empty id gets a new Guid, which the caller learns only from the snapshot. The heightmap is
// copied so that later digging does not alter it.
std::shared_ptr<Snapshot> SceneSnapshot::CreateNewSnapshot(std::string id) {
    const auto savegame = std::make_shared<SaveGame>(id.empty() ? Guid::New().ToText() : id);
    SnapshotWriter(savegame).Write();
    return std::make_shared<Snapshot>(savegame, Ground::Height->CreateCopyOfHeightmap());
}

// `force` skips both the editor check and the loading check. A current game must be set in either
// case.
void SceneSnapshot::CreateSnapshot(bool force) {
    // After a test play the editor is back a little before the draft is.
    if (!force && (GuiPhase::SubState != GuiSubstate::EditorActive || SceneController::IsLoading())) {
        return;
    }
    // Taken by reference so that a new id stays with the current game, and its next snapshots go
    // under the same one.
    std::string& id = GameManager::CurrentGame.value().id;
    if (id.empty()) {
        id = Guid::New().ToText();
    }
    SaveGameController::AddSnapshot(CreateNewSnapshot(id));
}

// Serves composite children, which `SnapshotWriter` does not list in `written`. The asset gets its
// own copy, because the returned record is moved into the parent's list and has no fixed address.
SaveGameSceneAsset SceneSnapshot::CreateSaveAssetFromAsset(X_Asset& sceneAsset, SaveGame& savegame) {
    SaveGameSceneAsset record = WriteSaveAsset(sceneAsset, savegame);
    sceneAsset.SavegameAsset = std::make_shared<SaveGameSceneAsset>(record);
    return record;
}

SaveGameSceneAsset SceneSnapshot::WriteSaveAsset(X_Asset& sceneAsset, SaveGame& savegame) {
    SaveGameSceneAsset record;
    WriteSaveAsset(sceneAsset, savegame, record);
    return record;
}

// Expects a freshly constructed record, since fields of parts that the asset lacks are left
// untouched. An exception may leave it half filled, and the caller must then discard it.
void SceneSnapshot::WriteSaveAsset(X_Asset& sceneAsset, SaveGame& savegame, SaveGameSceneAsset& record) {
    // Initialised first, as the steps below read the asset's parts.
    if (!sceneAsset.IsInit) {
        sceneAsset.Init();
    }
    InitNewSaveGameAsset(sceneAsset, record);
    if (sceneAsset.SavegameAsset) {
        // An asset keeps the same values from save to save.
        record.customValues.reserve(sceneAsset.SavegameAsset->customValues.size());
    }
    sceneAsset.SaveCustomizableValues(record);
    record.savedEquipmentHolders = GetEquipmentHolderSavesFromSceneAsset(sceneAsset);
    if (sceneAsset.Composites && sceneAsset.Composites->IsParentWithComposites()) {
        constexpr const char* Failed = "Exception when trying to save composite asset: ";
        try {
            // Recursive: each child passes through `WriteSaveAsset` and may have children of its
            // own.
            record.savedCompositeChildren = GetSavesGameFromComposite(*sceneAsset.Composites, savegame);
        } catch (const std::exception& error) {
            // Without its parts the record could not be opened again, so the snapshot keeps the previous one.
            Logging::LogCrashReportError(Failed + sceneAsset.slug);
            // Passes up through every enclosing composite to `WriteAsset`, so a failing part makes
            // the whole top-level asset fall back to its old record. Each level puts the prefix in
            // front again.
            throw std::runtime_error(Failed + std::string(error.what()));
        }
    }
    // The key by which `CarryGraphs` matches graphs to records.
    record.Guid = sceneAsset.GUID;
    AiDesignerSave::SaveGraph(record, savegame, sceneAsset);
}

SaveGameSceneAsset SceneSnapshot::InitNewSaveGameAsset(X_Asset& sceneAsset) {
    SaveGameSceneAsset record;
    InitNewSaveGameAsset(sceneAsset, record);
    return record;
}

void SceneSnapshot::InitNewSaveGameAsset(X_Asset& sceneAsset, SaveGameSceneAsset& record) {
    record.id = sceneAsset.id;
    record.name = sceneAsset.Name;
    record.assetName = sceneAsset.assetName;
    record.slug = sceneAsset.slug;
    record.position = sceneAsset.transform->Position();
    record.rotation = sceneAsset.transform->Rotation();
    record.scale = sceneAsset.transform->LocalScale();
    // `Transform` is the asset's own part, not the engine's `transform` read above, and must be
    // present.
    record.createdScale = sceneAsset.Transform->CreatedScale;
    record.targetScale = sceneAsset.Transform->TargetScale;
    if (sceneAsset.FactionAsset && sceneAsset.FactionAsset->Controls) {
        record.activeControlsIndex = sceneAsset.FactionAsset->Controls->ActiveControlsIndex;
    }
    record.activeSkinIndex = sceneAsset.Skins ? sceneAsset.Skins->GetActiveSkinIndex() : 0;
    record.minY = sceneAsset.X_SelectAndDrag ? sceneAsset.X_SelectAndDrag->MinY : 0;
    if (sceneAsset.Dialogue && sceneAsset.Dialogue->DialogueData) {
        record.dialogueData.dialogueBubbleData = sceneAsset.Dialogue->DialogueData->dialogueBubbleData;
    }
    if (const Ref<X_GetPickedUp>& pickup = sceneAsset.GetPickedUp) {
        // A pickup must have these properties, whereas the premium ones may be missing.
        record.newExchangeProperties = *pickup->NewPickupExchangeProperties;
        if (pickup->PremiumExchangeProperties) {
            record.premiumExchangeProperties = *pickup->PremiumExchangeProperties;
        }
    }
    if (sceneAsset.Lockable && sceneAsset.Lockable->LockableProperties) {
        record.lockableProperties = *sceneAsset.Lockable->LockableProperties;
    }
}

std::vector<SaveGameEquipmentHolder> SceneSnapshot::GetEquipmentHolderSavesFromSceneAsset(X_Asset& sceneAsset) {
    std::vector<SaveGameEquipmentHolder> saves;
    // Every holder gets an entry, even an empty one, so the position in the list tells which
    // holder it belongs to. The asset must have an `Anatomy`.
    for (X_EquipmentHolder* holder : sceneAsset.Anatomy->allEquipmentHolders) {
        saves.push_back({GetStackedItemIds(*holder)});
    }
    return saves;
}

std::vector<int> SceneSnapshot::GetStackedItemIds(X_EquipmentHolder& holder) {
    std::vector<int> ids;
    for (const X_Asset* item : holder.stackedItems) {
        // Items that are gone are skipped and leave no gap: 5, null, 9 is saved as 5, 9.
        if (item) {
            ids.push_back(item->id);
        }
    }
    return ids;
}

// Keeps the order of the children. Each must have an `X_Asset` on its object, and the first
// exception abandons the list.
std::vector<SaveGameSceneAsset> SceneSnapshot::GetSavesGameFromComposite(X_Composites& parent, SaveGame& savegame) {
    std::vector<SaveGameSceneAsset> children;
    for (const Ref<X_Composites>& child : parent.Composites) {
        children.push_back(CreateSaveAssetFromAsset(*child->GetComponent<X_Asset>(), savegame));
    }
    return children;
}

}  // namespace tavrik
