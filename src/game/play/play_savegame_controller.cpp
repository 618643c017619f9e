/*
 * Keeps a player's progress in one JSON file per game. Load fills CurrentPlaySavegame from the
 * file, Save captures the scene into a new record and writes it, and Overwrite writes an almost
 * empty one. Purchases must outlive all of these: they are held in CurrentPlaySavegame and copied
 * into each new record, so Load has to come before the first Save, or those in the file are lost.
 * File work goes through SaveQueue, and the routine of StartAutoSaving calls Save at intervals
 * while the run goes on.
 */
#include "game/play/play_savegame_controller.h"

#include <algorithm>

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/combat/x_attack.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/gameplay/items/x_inventory.h"
#include "assets/gameplay/rules/game_mechanics.h"
#include "assets/model/x_assets.h"
#include "assets/weapons/x_weapon.h"
#include "catalogue/localization/main_localization_service.h"
#include "core/diagnostics/logging.h"
#include "core/facades/tavrik_hud.h"
#include "core/timing/routines.h"
#include "core/types/gui_state.h"
#include "engine/platform/lifecycle.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/loadouts/load_out_manager_player.h"
#include "game/play/game_manager.h"
#include "game/play/scene.h"
#include "game/scenes/scene_controller.h"
#include "game/scenes/scene_settings.h"
#include "hosted/rooms/room_client.h"
#include "multiplayer/avatars/avatar_switch.h"
#include "multiplayer/connection/net_reconnect.h"
#include "multiplayer/room/net_pause_handler.h"
#include "multiplayer/room/net_players.h"
#include "savegames/records/play_savegame.h"
#include "savegames/records/savers.h"
#include "savegames/save_queue.h"
#include "ui/framework/ui_manager.h"

namespace tavrik {
namespace {

constexpr int SecondsBetweenPlaySaves = 5;

// The test for a current game also covers the code behind this check, which reads CurrentGame's id
// and version without testing again.
bool KeepsProgress() {
    return GameManager::CurrentGame && !GuiPhase::IsEditorMode() && Scene::Settings.PlaySavegameEnabled;
}

std::string PlaySavePathOf(const std::string& gameId) {
    // The id becomes part of a path, so one that is not a plain file name must not get any
    // further. An id of "abc" gives "abc.json" in the save folder.
    if (!IsPlainFileName(gameId)) {
        throw IoError(gameId, "not the id of a game");
    }
    return PlaySavegameController::SavegamePath() + gameId + ".json";
}

Task<bool> WritePlaySave(PlaySavegame progress) {
    try {
        // The id is copied now, so a change of game while the job waits cannot send this progress
        // to another game's file.
        co_await SaveQueue::Run([progress = std::move(progress), id = GameManager::CurrentGame->id] {
            JsonSaver::Save(PlaySavePathOf(id), progress);
        });
        co_return true;
    } catch (const IoError& error) {
        Logging::LogCrashReportError(error.what());
    }
    // During quitting the failure is still logged and returned, but no alert is raised.
    if (!Lifecycle::IsQuitting()) {
        UiManager::ShowAlert(Localize("play.save_failed"), 0, AlertNotificationTypeEnum::Error);
    }
    co_return false;
}

/// Null unless the player's avatar stands in for a character.
const SwitchAsset* SwitchInForce() {
    // Both assets are required, since the callers use them without a further test.
    const SwitchAsset* mine = AvatarSwitch::MySwitchAsset();
    return mine && mine->IsSwitched && mine->OriginalAsset && mine->SwitchedAsset ? mine : nullptr;
}

int PlayerAssetId() {
    // The original character's id is used even while the avatar is played, because SaveAllAssets
    // files the avatar's state under the original's record. 0 means that there is no player.
    if (const SwitchAsset* mine = AvatarSwitch::MySwitchAsset(); mine && mine->OriginalAsset) {
        return mine->OriginalAsset->id;
    }
    const PlayerInfo* info = NetPlayers::MyPlayerInfo();
    return info ? info->AsId : 0;
}

// Puts the avatar's state over what the original character has just saved. Values not named here
// stay the original's.
void RewriteFromAvatar(PlaySavegameAsset& record, X_CharacterAsset& avatar) {
    record.Pos = avatar.transform->Position();
    record.Rot = avatar.transform->Rotation();
    record.Scale = avatar.transform->WorldScale();
    record.SaveValue("HP", avatar.Health->CurrentHitpoints);
    const Ref<X_Weapon> weapons[] = {avatar.Attack->CurrentWeapon, avatar.Attack->CurrentWeaponLeft};
    // Bounded by the slots in the record: an original that saved one weapon takes just the
    // avatar's first, and one that saved none takes nothing.
    for (std::size_t hand = 0; hand < std::min(std::size(weapons), record.Weapons.size()); ++hand) {
        if (weapons[hand]) {
            record.Weapons[hand] = weapons[hand]->CreatePlaySavegameWeapon();
        }
    }
    if (const std::optional<int> mountId = avatar.MountedOnId()) {
        record.SaveValue("MountedOnId", *mountId);
    } else {
        // The original's own save may have left a mount here that the avatar is not riding.
        record.RemoveValue("MountedOnId");
    }
    record.Inventory = avatar.Inventory->ItemDataList();
}

void SaveAllAssets(std::vector<PlaySavegameAsset>& records) {
    const SwitchAsset* avatarSwitch = SwitchInForce();
    const auto save = [&](const Ref<X_Asset>& asset) {
        if (asset && asset->IsPlaySaved()) {
            asset->OnPlaySave(records.emplace_back());
            if (avatarSwitch && avatarSwitch->OriginalAsset == asset) {
                // The record to rewrite is the one appended just above, so nothing may be added to
                // the list between the two steps.
                RewriteFromAvatar(records.back(), *avatarSwitch->SwitchedAsset);
            }
        }
    };
    std::ranges::for_each(X_Assets::Assets.Values(), save);
    for (const auto& [instanceId, asset] : X_Assets::AssetsPool) {
        // An asset can be in both collections; without this test it would be recorded twice.
        if (!X_Assets::Assets.ContainsPrimaryKey(instanceId)) {
            save(asset);
        }
    }
    // Far assets that still wait to be created have no object to ask. Their loaded progress is
    // carried over as it is, or a save made before the player comes near would lose it.
    for (const SceneController::Record& far : SceneController::AssetsToInstantiateAsync) {
        const auto& waiting = SceneController::progressOfFarAssets;
        if (const auto progress = waiting.find(far->id); progress != waiting.end()) {
            records.push_back(*progress->second);
        }
    }
}

PlaySavegame CaptureProgress() {
    const SceneSettings& settings = Scene::Settings;
    PlaySavegame progress;
    progress.GameVersion = GameManager::CurrentGame->contentVersion;
    progress.CurrentPlayerAsset = PlayerAssetId();
    progress.Score = GameManager::Score;
    progress.UseAvatar = AvatarSwitch::UseAvatar;
    // The HUD is tested before its timer is read. A timer at zero leaves the field at its default.
    if (TavrikHud::HasIngame() && TavrikHud::Timer() > 0) {
        progress.Timer = TavrikHud::Timer();
    }
    progress.SavePoint = GameMechanics::CurrentSavepoint.value_or(SavepointData());
    if (const Ref<LoadOutManagerPlayer> loadOuts = Scene::LoadOutManagerPlayer();
        loadOuts && loadOuts->LoadOutPlayerData) {
        progress.LoadOutPlayerData = *loadOuts->LoadOutPlayerData;
    }
    // In the first four, -1 stands for a value that the scene does not customise: no custom
    // gravity is stored as -1, a custom 5 as 5.
    progress.SceneSettings = {settings.CustomFogStart.value_or(-1), settings.CustomGravity.value_or(-1),
                              settings.CustomWaterHeight.value_or(-1), settings.CustomLightIntensity.value_or(-1),
                              settings.WeatherEffect()};
    // Offline the whole scene is this player's to save; in a room only their own character is.
    if (RoomClient::OfflineMode()) {
        SaveAllAssets(progress.SavegameAssets);
    } else if (const Ref<X_Asset> player = PlaySavegameController::GetSavedAssetInMultiplayer()) {
        player->OnPlaySave(progress.SavegameAssets.emplace_back());
    }
    PlaySavegameController::ApplyPurchasedItemsCache(progress);
    return progress;
}

/// A purchase must reach the disk even at a moment at which the game's state may not.
void SavePurchases() {
    const Task<bool> whole = PlaySavegameController::Save();
    // Save finishes at once when it refuses, for instance because the player is dead. The last
    // captured state is then written with the changed purchases. If Save is still at work, its
    // record already includes them. Both callers make sure that CurrentPlaySavegame exists.
    if (whole.IsDone() && KeepsProgress()) {
        WritePlaySave(*PlaySavegameController::CurrentPlaySavegame);
    }
}

Task<> AutoSave() {
    while (true) {
        // Each save is awaited before the next wait begins, so saves from this loop never overlap.
        // The run's state is checked after the wait, as it may have ended meanwhile.
        co_await Seconds(SecondsBetweenPlaySaves);
        if (!GameManager::IsRunning()) {
            co_return;
        }
        co_await PlaySavegameController::Save();
    }
}

}  // namespace

std::string PlaySavegameController::SavegamePath() {
    return JoinPath(DataFolder(), "PlaySavegames") + "/";
}

Task<std::shared_ptr<PlaySavegame>> PlaySavegameController::Load() {
    if (!KeepsProgress()) {
        co_return nullptr;
    }
    // A failed read falls through to the return at the end, so what an earlier game left there has
    // to be cleared first.
    Reset();
    try {
        CurrentPlaySavegame = co_await SaveQueue::Run([id = GameManager::CurrentGame->id] {
            const std::string path = PlaySavePathOf(id);
            // The size is checked before parsing, so an oversized file is never read into memory.
            if (FileExists(path) && FileSize(path) > MaxFileBytes) {
                SaveQueue::SetAside(path);
                throw IoError(path, "too large for a play save");
            }
            try {
                auto progress = JsonSaver::Load<PlaySavegame>(path);
                // Null here means that there is no progress yet, which is no error and raises no
                // alert.
                return progress ? std::make_shared<PlaySavegame>(std::move(*progress)) : nullptr;
            } catch (const JsonError&) {
                // Moved out of the way before the error goes on, so that the next load does not
                // meet the same file.
                SaveQueue::SetAside(path);
                throw;
            }
        });
    } catch (const IoError& error) {
        Logging::LogCrashReportError(error.what());
        UiManager::ShowAlert(Localize("play.save_damaged"), 0, AlertNotificationTypeEnum::Warning);
    }
    co_return CurrentPlaySavegame;
}

Task<bool> PlaySavegameController::Save() {
    const bool isPlayerDead = X_Assets::CurrentPlayerAsset && X_Assets::CurrentPlayerAsset->IsDead();
    // These are moments at which the scene is not fit to be restored, such as a dead player or a
    // scene that is half loaded. False tells the caller that nothing was written.
    if (!KeepsProgress() || isPlayerDead || NetPauseHandler::IsPause || NetReconnect::IsReconnecting ||
        SceneController::IsLoading()) {
        co_return false;
    }
    // The capture is complete before the assignment, which matters because it copies the purchases
    // out of the old CurrentPlaySavegame.
    CurrentPlaySavegame = std::make_shared<PlaySavegame>(CaptureProgress());
    // The write gets its own copy, so later changes to the record do not reach it. KeepRunning is
    // there because the auto-save routine that awaits this can be stopped halfway.
    co_return co_await KeepRunning(WritePlaySave(*CurrentPlaySavegame));
}

// The new file holds just the player's id and the purchases. CurrentPlaySavegame itself is not
// replaced.
void PlaySavegameController::Overwrite() {
    if (KeepsProgress()) {
        PlaySavegame fresh;
        fresh.CurrentPlayerAsset = PlayerAssetId();
        ApplyPurchasedItemsCache(fresh);
        WritePlaySave(std::move(fresh));
    }
}

void PlaySavegameController::StartAutoSaving() {
    // Ends an earlier routine first, so a restart does not leave two of them saving.
    EndAutoSaving();
    if (KeepsProgress()) {
        autoSaveRoutine = Routines::StartRoutine(AutoSave());
    }
}

void PlaySavegameController::OnEndGame() {
    // Stopped before the file is written, or a late auto-save could put the finished run's
    // progress back.
    EndAutoSaving();
    // Offline, a finished run starts afresh next time; in a room the player's own character is
    // kept.
    if (RoomClient::OfflineMode()) {
        Overwrite();
    } else {
        Save();
    }
}

void PlaySavegameController::AddPurchasedItemToSaveGame(X_Asset* asset, PremiumAssetType type) {
    if (!KeepsProgress()) {
        return;
    }
    // A purchase can come before any progress exists, and it needs a record to be kept in.
    if (!CurrentPlaySavegame) {
        CurrentPlaySavegame = std::make_shared<PlaySavegame>();
    }
    SaveGamePurchasedAsset purchase{{asset->id, asset->sceneObject->name, asset->assetName, asset->slug}, type};
    // An asset that came from a savegame passes its custom values on to the purchase.
    if (asset->SavegameAsset) {
        purchase.customValues = asset->SavegameAsset->customValues;
    }
    CurrentPlaySavegame->PurchasedAssets.push_back(std::move(purchase));
    SavePurchases();
}

void PlaySavegameController::RemovePurchasedItemFromSaveGame(int id) {
    if (HasPurchasedAssets()) {
        // Removes every purchase with this id, should there be several.
        std::erase_if(CurrentPlaySavegame->PurchasedAssets, [&](const auto& purchase) { return purchase.id == id; });
        SavePurchases();
    }
}

std::vector<ItemSyncData> PlaySavegameController::LoadPurchasedItemDataList() {
    std::vector<ItemSyncData> items;
    if (!HasPurchasedAssets()) {
        return items;
    }
    for (const SaveGamePurchasedAsset& purchase : CurrentPlaySavegame->PurchasedAssets) {
        // Gates are purchases but not items to carry: a bought gate and a bought sword give a list
        // of one.
        if (purchase.premiumAssetType != PremiumAssetType::Gate) {
            ItemSyncData& item = items.emplace_back();
            item.id = ToText(purchase.id);
            item.slug = purchase.slug;
        }
    }
    return items;
}

void PlaySavegameController::ApplyPurchasedItemsCache(PlaySavegame& newSavegame) {
    // The list is replaced, not merged. Without purchases the new record is left as it is.
    if (HasPurchasedAssets()) {
        newSavegame.PurchasedAssets = CurrentPlaySavegame->PurchasedAssets;
    }
}

std::vector<std::string> PlaySavegameController::DefineRequiredBundleSlugs() {
    std::vector<std::string> slugs;
    if (!HasSavegame()) {
        return slugs;
    }
    for (const PlaySavegameAsset& asset : CurrentPlaySavegame->SavegameAssets) {
        for (const ItemData& item : asset.Inventory) {
            // Each slug is listed once, in order of first appearance: sword, potion, sword gives
            // sword, potion.
            if (std::ranges::count(slugs, item.slug) == 0) {
                slugs.push_back(item.slug);
            }
        }
    }
    return slugs;
}

Ref<X_Asset> PlaySavegameController::GetSavedAssetInMultiplayer() {
    // The avatar comes first, as it is the one being played. The result may be null, and
    // CaptureProgress then saves no asset.
    if (const SwitchAsset* avatarSwitch = SwitchInForce()) {
        return avatarSwitch->SwitchedAsset;
    }
    const PlayerInfo* info = NetPlayers::MyPlayerInfo();
    return info ? info->Asset : nullptr;
}

}  // namespace tavrik
