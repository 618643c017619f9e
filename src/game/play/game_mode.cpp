/*
 * Decides how a run is won and keeps the score of a team deathmatch. StartGameMode hooks CheckWin
 * to the frame update and EndGameMode unhooks it; the frame check and the kill count both finish
 * in EndForEveryone, which ends the run here first and then tells the room. Team scores live in
 * the scene's FactionManager, while personal kills and deaths live in the player's record or on
 * the bot. ScoreGoal is read from the scene's settings in InitGameMode, so that has to run before
 * a kill is counted.
 */
#include "game/play/game_mode.h"

#include <algorithm>

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/x_faction.h"
#include "assets/model/x_assets.h"
#include "behaviours/x_npc_player.h"
#include "core/facades/tavrik_hud.h"
#include "core/timing/update_provider.h"
#include "engine/scene/loaded_scene.h"
#include "game/play/cutscene_manager.h"
#include "game/play/faction_manager.h"
#include "game/play/game_manager.h"
#include "game/play/resources_loader.h"
#include "game/play/scene.h"
#include "game/scenes/scene_settings.h"
#include "hosted/rooms/room_client.h"
#include "multiplayer/room/net_players.h"
#include "multiplayer/room/net_scene_controller.h"
#include "multiplayer/sync/x_asset_networking.h"

namespace tavrik {
namespace {

// The score as it travels to a late joiner: blue is Good and red is Evil. GetSyncJson writes it
// and OnRecievedGameModeSync reads it, so both must agree on the fields.
struct TeamDeathmatchScoreData {
    int BlueTeamScore = 0;
    int RedTeamScore = 0;
    TAVRIK_RECORD(BlueTeamScore, RedTeamScore)
};

// False for every other faction, Neutral included; such assets are the ones that
// OnAssetInstantiated recolours and that CanStartPlaying objects to.
bool IsBlueOrRed(const X_Asset& asset) {
    const Faction faction = FactionManager::FactionOf(asset);
    return faction == Faction::Good || faction == Faction::Evil;
}

/// Null unless a player controls it.
PlayerInfo* RecordOfPlayerAsset(const X_Asset& asset) {
    // Networking is tested before Owner is read, so an asset without it gives null and the callers
    // go on to look for a bot.
    return asset.Networking && asset.Networking->IsPlayer ? NetPlayers::GetPlayerInfo(asset.Networking->Owner)
                                                          : nullptr;
}

}  // namespace

void GameMode::SubscribeEvent() {
    // The exchange sets the flag and yields its old value, so a second call registers nothing and
    // CheckWin does not run twice a frame.
    if (!std::exchange(isSubscribed, true)) {
        // CheckWin is virtual, so this pointer reaches the override of the actual mode.
        // Unsubscribe has to be given the same pair.
        UpdateProvider::Instance().Subscribe({this, &GameMode::CheckWin}, UpdateProvider::UpdateType::OncePerFrame);
        LoadedScene::ActiveChanged().Add(this, &GameMode::UnsubscribeEvent);
    }
}

void GameMode::UnsubscribeEvent() {
    // The end of a run, a restored snapshot and a change of scene can each lead here, in any
    // order; the calls after the first do nothing.
    if (std::exchange(isSubscribed, false)) {
        UpdateProvider::Instance().Unsubscribe({this, &GameMode::CheckWin}, UpdateProvider::UpdateType::OncePerFrame);
        LoadedScene::ActiveChanged().Remove(this, &GameMode::UnsubscribeEvent);
    }
}

void GameMode::EndForEveryone(GameEndTypes gameEndType, Faction winnerFaction) {
    // When no run is going here, the room is not told of an end either.
    if (GameManager::IsRunning()) {
        GameManager::EndGame(gameEndType, winnerFaction, true);
        NetSceneController::RaiseEndGame(gameEndType, winnerFaction);
    }
}

void GameMode::CheckWin() {
    const auto winner = std::ranges::find_if(NetPlayers::PlayerInfos, [](const PlayerInfo& player) {
        // The validity test comes first because the rest of the line follows Asset and Networking
        // without checking them.
        return player.IsValidNetworkPlayer() && player.Asset->Networking->OwnerState == GameStates::Victory;
    });
    if (winner != NetPlayers::PlayerInfos.end()) {
        // One player's victory counts for their whole faction. If two players have reached it in
        // the same frame, the one earlier in the list decides.
        EndForEveryone(GameEndTypes::Default, FactionManager::FactionOf(*winner->Asset));
    }
}

void GameModeDefault::CheckWin() {
    GameMode::CheckWin();
    // The check above may just have ended the run, and the factions must not then be counted for a
    // second result.
    if (!GameManager::IsRunning()) {
        return;
    }
    FactionManager& factions = GameManager::Factions();
    const int played = factions.CountPlayedFactions();
    const int alive = factions.UpdateAliveFactions();
    // A lone survivor wins only against others: with three factions played and two wiped out,
    // alive is 1 and the third wins. With a single faction played, alive stays 1 and the run goes
    // on; when it falls too, alive is 0 and the run ends with Neutral, which means no winner.
    if (played > 1 && alive == 1) {
        EndForEveryone(GameEndTypes::Default, factions.FactionsAlive().front());
    } else if (played > 0 && alive == 0) {
        EndForEveryone(GameEndTypes::Default, Faction::Neutral);
    }
}

void GameModeTeamDeathmatch::InitGameMode() {
    UseInfiniteLives = HasTeamUIColors = HasScore = HasAutoHeal = true;
    MaxTeamCount = 2;
    ScoreGoal = Scene::Settings.TeamDeathMatchEliminationCount;
}

void GameModeTeamDeathmatch::StartGameMode() {
    InitGameMode();
    SubscribeEvent();
    const ResourcesLoaderAsset& resources = ResourcesLoader::Resources();
    Scene::CutsceneManager()->LoadCutscenes({resources.TDMStartCutscene->Cutscene, resources.TDMEndCutscene->Cutscene});
    TavrikHud::HideTeamDeathmatchOutro();
}

void GameModeTeamDeathmatch::OnStartPlaying() {
    TavrikHud::ShowTeamDeathmatch();
}

void GameModeTeamDeathmatch::EndGameMode(GameEndTypes gameEndType, Faction winnerFaction, bool isCanceled) {
    // Unhooked first, so the frame check cannot run on while the result is shown.
    UnsubscribeEvent();
    // CheckTeamWin ends a run with TeamDeathMatch, which gets the outro. Other ends, such as the
    // Default one from CheckWin, just take the team display down.
    if (gameEndType == GameEndTypes::TeamDeathMatch) {
        TavrikHud::EndTeamDeathmatch(winnerFaction, isCanceled);
        TavrikHud::ShowHideInventory(false);
    } else {
        TavrikHud::HideTeamDeathmatch();
    }
}

void GameModeTeamDeathmatch::OnAssetInstantiated(X_Asset* asset) {
    // A character outside both teams joins blue; those already blue or red keep their side.
    if (asset && asset->FactionAsset && asset->Faction && !IsBlueOrRed(*asset)) {
        asset->Faction->SetCustomFaction(Faction::Good);
    }
}

void GameModeTeamDeathmatch::OnAssetDeath(X_Asset* asset, X_Asset* killer) {
    // A death without a killer, or with one that has no faction part, changes neither the score
    // nor anyone's deaths.
    if (!asset || !killer || !asset->FactionAsset || !killer->FactionAsset) {
        return;
    }
    const Faction scorer = FactionManager::FactionOf(*killer);
    GameManager::Factions().AddFactionScore(scorer, ScorePerKill);
    // A player's record has precedence over the bot's counter. A killer with neither still scores
    // for the team.
    if (PlayerInfo* player = RecordOfPlayerAsset(*killer)) {
        ++player->Kills;
    } else if (const Ref<X_NPC_Player> bot = killer->FactionAsset->NpcPlayer) {
        ++bot->Kills;
    }
    if (PlayerInfo* player = RecordOfPlayerAsset(*asset)) {
        ++player->Deaths;
    } else if (const Ref<X_NPC_Player> bot = asset->FactionAsset->NpcPlayer) {
        ++bot->Deaths;
    }
    TavrikHud::RefreshTeamScore();
    TavrikHud::RefreshScoreboard();
    // Only the room's master client compares the score with the goal, so that the end is declared
    // from one machine.
    if (RoomClient::IsMasterClient()) {
        CheckTeamWin(scorer);
    }
}

Task<> GameModeTeamDeathmatch::CheckTeamWin(Faction faction) {
    if (GameManager::Factions().GetFactionScore(faction) >= ScoreGoal) {
        // The goal is tested at once but the run ends after the frame, when the death that led
        // here has been dealt with. EndForEveryone looks at the run's state after this wait, so a
        // run that ended meanwhile is left alone.
        co_await EndOfFrame();
        EndForEveryone(GameEndTypes::TeamDeathMatch, faction);
    }
}

void GameModeTeamDeathmatch::OnRestoreSnapshot() {
    // Undoes what StartGameMode and OnStartPlaying set up: the frame check, the team display and
    // the two cutscenes.
    UnsubscribeEvent();
    TavrikHud::HideTeamDeathmatch();
    Scene::CutsceneManager()->RemoveCutscene(CutsceneManager::StartGameCutscene);
    Scene::CutsceneManager()->RemoveCutscene(CutsceneManager::EndGameCutscene);
}

std::string GameModeTeamDeathmatch::GetSyncJson() {
    const FactionManager& factions = GameManager::Factions();
    return ToJsonText(
        TeamDeathmatchScoreData{factions.GetFactionScore(Faction::Good), factions.GetFactionScore(Faction::Evil)},
        JsonMode::Fields);
}

void GameModeTeamDeathmatch::OnRecievedGameModeSync(const std::string& gameModeJSON) {
    const auto scores = FromJsonText<TeamDeathmatchScoreData>(gameModeJSON, JsonMode::Fields);
    // The scores are set, not added, so whatever was counted here before is replaced.
    GameManager::Factions().SetFactionScore(Faction::Good, scores.BlueTeamScore);
    GameManager::Factions().SetFactionScore(Faction::Evil, scores.RedTeamScore);
    TavrikHud::RefreshTeamScore();
}

bool GameModeTeamDeathmatch::CanStartPlaying() {
    const auto hasTeam = [](Faction faction) {
        return std::ranges::any_of(X_Assets::FactionAssets, [&](const auto& entry) {
            // An empty entry is no team member here, and in the test below it is no obstacle. Blue
            // and red characters with one neutral playable asset give false.
            return entry.second && FactionManager::FactionOf(*entry.second) == faction;
        });
    };
    return hasTeam(Faction::Good) && hasTeam(Faction::Evil) &&
           std::ranges::all_of(X_Assets::PlayableAssets,
                               [](const auto& entry) { return !entry.second || IsBlueOrRed(*entry.second); });
}

std::string GameModeTeamDeathmatch::GetStartPlayEditorError() {
    return "There must be a blue and red team in Team Deathmatch.";
}

}  // namespace tavrik
