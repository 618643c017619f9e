/*
 * Puts the game scene back to a snapshot and passes undo on to SaveGameController. PlayAgain picks
 * the substate to end in and starts RestoreSnapshotRoutine, which brings up the loading screen and
 * then runs RestoreSnapshot without a pause. That first adds recorded assets that are gone, then
 * applies the scene's values and style, removes what does not belong and sets up the rest from
 * their records. Ground, online progress, parents and graph variables follow, as they build on the
 * assets and settings that the earlier steps leave. The loading flags and the network's message
 * queue are switched for the duration and put back on every way out.
 */
#include <unordered_set>

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/model/x_assets.h"
#include "assets/model/x_composites.h"
#include "assets/parts/x_asset_equipping.h"
#include "behaviours/graphs/ai_designer_save.h"
#include "behaviours/graphs/graph_behaviour_utils.h"
#include "core/diagnostics/logging.h"
#include "core/facades/tavrik_hud.h"
#include "core/timing/routines.h"
#include "core/types/gui_state.h"
#include "engine/io/picture.h"
#include "engine/object/failure.h"
#include "engine/object/scope_exit.h"
#include "engine/render/texture.h"
#include "engine/tasks/clock.h"
#include "game/play/cutscene_manager.h"
#include "game/play/game_manager.h"
#include "game/play/play_savegame_controller.h"
#include "game/play/scene.h"
#include "game/scenes/scene_controller.h"
#include "game/scenes/scene_settings.h"
#include "hosted/rooms/room_client.h"
#include "multiplayer/avatars/avatar_switch.h"
#include "multiplayer/lobby/character_select_lobby_menu.h"
#include "multiplayer/room/net_players.h"
#include "savegames/records/play_savegame.h"
#include "savegames/save_game_controller.h"
#include "ui/framework/loading/loading_screen.h"
#include "ui/framework/ui_manager.h"
#include "world/ground/ground.h"
#include "world/ground/ground_draw.h"
#include "world/ground/ground_height.h"

namespace tavrik {
namespace {

// A restore neither removes such a character nor sets it up again from its own SavegameAsset.
bool IsAvatarCharacter(const X_Asset& asset) {
    return asset.CharacterAsset && asset.CharacterAsset->Avatar;
}

bool IsEquipped(const X_Asset& asset) {
    return asset.Equipping && asset.Equipping->IsEquipped;
}

// A copy, so that callers can remove or set up assets while they walk it without disturbing the
// container in X_Assets.
std::vector<Ref<X_Asset>> NonStaticAssets() {
    std::vector<Ref<X_Asset>> assets;
    for (const auto& [instanceId, asset] : X_Assets::NonStaticAssets) {
        assets.push_back(asset);
    }
    return assets;
}

/// With the parts of a composite. A failure is reported, and the other assets still go back.
Ref<X_Asset> Reapply(const SaveGameSceneAsset& record) {
    Ref<X_Asset> asset;
    Guarded(SceneController::instance.Get(), "restoring " + record.slug, [&] {
        // Assigned before the parts are set up: if a part fails, the parent is still returned and
        // counts as loaded.
        asset = SceneController::SetupSceneAsset(record);
        if (asset && asset->Composites && asset->Composites->IsParentWithComposites()) {
            asset->Composites->SetupChildrenFromSaveGame(record.savedCompositeChildren);
        }
    });
    return asset;
}

/// Static ones too, whatever else is reset: one that stayed away would be missing from the next save.
void AddAssetsNotInScene(const std::shared_ptr<SaveGame>& saveGame) {
    // The snapshot has their records.
    SceneController::AssetsToInstantiateAsync.clear();
    SceneController::AssetsNotLoaded.clear();
    for (SaveGameSceneAsset& record : saveGame->assetsInScene) {
        // What is already in the scene is left to ResetAssets. Records with "style" in their slug
        // are not set up as assets here, since RestoreSnapshot applies the style through SetStyle.
        if (X_Assets::GetAssetById(record.id) || record.slug.find("style") != std::string::npos) {
            continue;
        }
        const Ref<X_Asset> asset = Reapply(record);
        if (!asset) {
            // This passes the address of an element of assetsInScene, which holds only while the
            // savegame lives and that vector is not resized. Hence the loop by reference and the
            // shared savegame beside it.
            SceneController::AssetsNotLoaded.emplace_back(saveGame, &record);
        } else if (asset->FactionAsset && record.isPlayable) {
            X_Assets::SetPlayable(asset->FactionAsset, true);
            if (saveGame->currentPlayerAsset == record.id) {
                X_Assets::SetPlayerAsset(asset->FactionAsset);
            }
        }
    }
}

// Lists the assets that the snapshot does not account for. A full reset looks at all assets and
// goes by id: with saved ids 3 and 7, a plain asset 9 is listed. Otherwise only non-static assets
// are looked at, and those without a record, or whose record has no slug, are listed.
std::vector<Ref<X_Asset>> GetAssetsToRemove(const SaveGame& saveGame, bool resetStaticAssets) {
    std::unordered_set<int> savedIds;
    for (const SaveGameSceneAsset& record : saveGame.assetsInScene) {
        savedIds.insert(record.id);
    }
    const auto belongs = [&](const X_Asset& asset) {
        if (!resetStaticAssets) {
            return asset.SavegameAsset && !asset.SavegameAsset->slug.empty();
        }
        // Parts of composites are kept here because they go with their parent. The water and the
        // current player stay even when the snapshot has no record with their id.
        return !asset.IsNotCompositeAssets() || asset.slug == Scene::Settings.Water() || savedIds.contains(asset.id) ||
               asset.IsCurrentPlayerAsset();
    };
    std::vector<Ref<X_Asset>> strangers;
    for (const Ref<X_Asset>& asset : resetStaticAssets ? X_Assets::Assets.Values() : NonStaticAssets()) {
        if (!asset) {
            Logging::LogCrashReportException(TavrikLifeCycleException(
                "A Null asset in Assets has been detected. Some asset was not cleaned up properly."));
        } else if (!belongs(*asset) && !IsAvatarCharacter(*asset)) {
            strangers.push_back(asset);
        }
    }
    return strangers;
}

// Strangers go first, so that the second pass sets up only assets that stay. Equipped ones are
// passed over there; a full reset sets them up last, from the snapshot's records rather than from
// their own.
void ResetAssets(const SaveGame& saveGame, bool resetStaticAssets) {
    for (const Ref<X_Asset>& asset : GetAssetsToRemove(saveGame, resetStaticAssets)) {
        if (asset) {
            X_Assets::RemoveAsset(asset, false);
        }
    }
    for (const Ref<X_Asset>& asset : NonStaticAssets()) {
        if (asset && asset->SavegameAsset && !IsAvatarCharacter(*asset) && !IsEquipped(*asset)) {
            // Reapply takes the record by reference, so this extra owner keeps it alive even if
            // the setup gives the asset another one.
            Reapply(*std::shared_ptr(asset->SavegameAsset));
        }
    }
    if (resetStaticAssets) {
        for (const SaveGameSceneAsset& record : saveGame.assetsInScene) {
            if (const Ref<X_Asset> asset = X_Assets::GetAssetById(record.id); asset && IsEquipped(*asset)) {
                Reapply(record);
            }
        }
    }
}

void ResetGround(const Snapshot& snapshot, float previousHeight, bool resetStaticAssets) {
    // Held on to, as the next statement replaces the map and the two are compared below.
    const std::shared_ptr<Texture> previous = Ground::Height->Heightmap;
    Ground::Height->Heightmap = snapshot.Heightmap ? Texture::FromPicture(snapshot.Heightmap->ToPicture())
                                                   : GroundHeight::CreateBlankHeightmap();
    // Building the mesh is skipped when nothing would change. Height 20 before and after with
    // equal bytes counts as unchanged; 20 before and 30 after does not, nor does a ground that had
    // no map yet.
    const bool isUnchanged = previous && previousHeight == Scene::Settings.TerrainHeight() &&
                             std::ranges::equal(previous->Bytes(), Ground::Height->Heightmap->Bytes());
    if (resetStaticAssets && !isUnchanged) {
        Ground::Draw->GenerateGroundMesh();
    }
}

/// Online, what a player has earned outlasts the round.
void KeepOnlineProgress(X_Asset& player) {
    // Offline, or without a play savegame, score and player stay as the restore left them.
    const auto progress = PlaySavegameController::CurrentPlaySavegame;
    if (progress && !RoomClient::OfflineMode()) {
        GameManager::Score = progress->Score;
        if (!progress->SavegameAssets.empty()) {
            player.OnPlayLoad(progress->SavegameAssets.front());
        }
    }
}

}  // namespace

void SceneController::RestoreSnapshot(std::shared_ptr<Snapshot> snapshot, bool resetStaticAssets) {
    // Runs on the early return and on an exception as well, so a failed restore leaves neither the
    // message queue stopped nor the loading screen open.
    const ScopeExit finish([] {
        IsLoadingAssets = IsRestoringSnapshot = false;
        IsAutoSetFirstCharacterAsPlayerCurrentAsset = true;
        Clock::SetTimeScale(1);
        RoomClient::SetMessageQueueRunning(true);
        CloseLoadingScreen();
    });
    if (!snapshot) {
        return;
    }
    const SaveGame& saveGame = *snapshot->SaveGame;
    AiDesignerSave::ClearSerializedBehaviourState();
    const PlayerInfo* myInfo = NetPlayers::MyPlayerInfo();
    // Taken before any asset is touched. It is null without player info, and then purchases and
    // online progress are passed over.
    const Ref<X_FactionAsset> player = myInfo ? myInfo->Asset : nullptr;
    RoomClient::SetMessageQueueRunning(false);
    // Off during a full reset, where AddAssetsNotInScene picks the player by the savegame's
    // currentPlayerAsset; finish turns it on again.
    IsAutoSetFirstCharacterAsPlayerCurrentAsset = !resetStaticAssets;
    Logging::Log(Format("[SceneController] Restore Snapshot, Reset static assets: {0}", resetStaticAssets),
                 LogLevel::Debug);
    Scene::CutsceneManager()->EndCutScene();

    cachedSaveGame = snapshot->SaveGame;
    progressOfFarAssets.clear();
    AddAssetsNotInScene(snapshot->SaveGame);
    GameManager::OnRestoreSnapshot();
    // Must be read before SetCustomSceneValues applies the snapshot's settings, or ResetGround
    // would compare the new height with itself.
    const float previousTerrainHeight = Scene::Settings.TerrainHeight();
    SetCustomSceneValues(saveGame);
    Logging::Log("[STYLE] current style asset " + saveGame.currentStyleAsset, LogLevel::Debug);
    X_Assets::SetStyle(saveGame.currentStyleAsset);

    IsLoadingAssets = true;
    ResetAssets(saveGame, resetStaticAssets);
    if (player) {
        RestorePlayerPurchasedAssets(player);
    } else {
        Logging::Log("[SceneController] Can not restore purchased assets without a playable character",
                     LogLevel::Debug);
    }
    SetupStackedSceneAssets();
    IsLoadingAssets = false;

    ResetGround(*snapshot, previousTerrainHeight, resetStaticAssets);
    Scene::RemoveStuff();
    AvatarSwitch::OnRestoreSnapshot();
    if (GuiPhase::SubState != GuiSubstate::EditorActive) {
        X_Assets::CheckAssetCulling();
    }
    GameManager::GameInfo.RoundId = NewRoundId;
    if (player) {
        KeepOnlineProgress(*player);
    }
    if (CharacterSelectLobbyMenu::Current && X_Assets::CurrentPlayerAsset) {
        CharacterSelectLobbyMenu::Current->OnRestoreSnapshot();
    }
    // Left until assets have been added, removed and set up, so that links between them are made
    // among those that remain.
    RestoreParents();
    GraphBehaviourUtils::SetUpAllGraphVariables();
}

Task<> SceneController::RestoreSnapshotRoutine(GuiSubstate newSubstate) {
    IsRestoringSnapshot = true;
    UiManager::OpenPanel<LoadingScreen>(
        LoadingUiData{.LoadingTextKey = LoadingScreen::LoadingTextKey, .HideLoadingBar = true}, UiLayer::LoadingScreen);
    // The restore blocks the frame it runs in, so these waits give the loading screen a chance to
    // be drawn first.
    co_await EndOfFrame();
    co_await EndOfFrame();
    // The controller may have gone during the waits. The snapshot is also read only now, so it is
    // the one in force at this moment.
    if (instance) {
        RestoreSnapshot(SaveGameController::CurrentSnapshot, true);
        TavrikHud::ChangeSubState(newSubstate);
    }
}

// Each mode returns to its own select substate. In any other phase nothing is started.
void SceneController::PlayAgain() {
    if (GuiPhase::IsPlayMode()) {
        Routines::StartRoutine(RestoreSnapshotRoutine(GuiSubstate::PlaySelect));
    } else if (GuiPhase::IsEditorMode()) {
        Routines::StartRoutine(RestoreSnapshotRoutine(GuiSubstate::EditorSelect));
    } else if (GuiPhase::IsRemoteMode()) {
        Routines::StartRoutine(RestoreSnapshotRoutine(GuiSubstate::RemoteSelect));
    }
}

std::shared_ptr<IUndoCommand> SceneController::Undo() {
    return SaveGameController::Undo();
}

}  // namespace tavrik
