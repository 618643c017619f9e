/*
 * Answers which factions are in the game, how they look and are named, and what they have scored.
 * Membership is read from the assets each time, through `FactionOf`, while the scores live in a
 * list that `UpdateFactions` builds. That call has to come before any score is set, because
 * setting a score only changes entries that exist. The list of living factions is separate and is
 * as fresh as the last `UpdateAliveFactions`.
 */
#include "game/play/faction_manager.h"

#include <algorithm>

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/x_faction.h"
#include "assets/model/x_assets.h"
#include "catalogue/localization/main_localization_service.h"
#include "engine/render/material.h"
#include "engine/templates/fields.h"
#include "multiplayer/room/net_players.h"
#include "multiplayer/sync/x_asset_networking.h"

namespace tavrik {

TAVRIK_REGISTER(FactionManager);

void FactionManager::Describe(Fields<FactionManager>& fields) {
    fields.Add("FactionColors", &FactionManager::FactionColors);
    fields.Add("DamageAllFactionColor", &FactionManager::DamageAllFactionColor);
    fields.Add("SelectCircleMaterials", &FactionManager::SelectCircleMaterials);
    fields.Add("factionNameLocaKeys", &FactionManager::factionNameLocaKeys);
}

Faction FactionManager::FactionOf(const X_Asset& asset) {
    return asset.Faction ? asset.Faction->Faction() : Faction::Neutral;
}

bool FactionManager::IsSameFaction(const X_Asset* firstAsset, const X_Asset* secondAsset) {
    // The powers are checked here because `FactionOf` gives Neutral without one, and two assets
    // without a power would otherwise count as allies.
    return firstAsset && secondAsset && firstAsset->Faction && secondAsset->Faction &&
           FactionOf(*firstAsset) == FactionOf(*secondAsset);
}

Color FactionManager::GetFactionColor(Faction faction) const {
    if (faction == Faction::DamageAll) {
        return DamageAllFactionColor;
    }
    // A number beyond the list falls back to entry 0: with four colours, faction 6 gets the first.
    // The list needs at least one entry, as `at` throws on an empty one.
    const auto index = static_cast<std::size_t>(faction);
    return FactionColors.at(index < FactionColors.size() ? index : 0);
}

std::string FactionManager::GetLocalizedFactionName(Faction faction) const {
    // Falls back like the colours do, but `DamageAll` has no special case here and goes by its
    // number.
    const auto index = static_cast<std::size_t>(faction);
    return Localize(factionNameLocaKeys.at(index < factionNameLocaKeys.size() ? index : 0));
}

void FactionManager::UpdateFactions() {
    // Old scores go with the old entries. Assets of factions 1, 1 and 2 then give two entries,
    // both at 0.
    factionsData.clear();
    for (const auto& [instanceId, asset] : X_Assets::FactionAssets) {
        if (asset && std::ranges::count(factionsData, FactionOf(*asset), &FactionData::Faction) == 0) {
            factionsData.push_back({FactionOf(*asset)});
        }
    }
}

int FactionManager::CountPlayedFactions() const {
    std::vector<Faction> played;
    for (const PlayerInfo& player : NetPlayers::PlayerInfos) {
        // The validity check stands first because `Asset` is dereferenced right after it. Players
        // of factions 1, 1 and 3 count as 2.
        if (player.IsValidNetworkPlayer() && std::ranges::count(played, FactionOf(*player.Asset)) == 0) {
            played.push_back(FactionOf(*player.Asset));
        }
    }
    return static_cast<int>(played.size());
}

int FactionManager::UpdateAliveFactions() {
    factionsAlive.clear();
    for (const PlayerInfo& player : NetPlayers::PlayerInfos) {
        // One player still in play keeps a faction alive: with two players in faction 1, one of
        // them out, the faction is still listed once.
        if (player.IsValidNetworkPlayer() && player.Asset->Networking->OwnerState == GameStates::Play &&
            std::ranges::count(factionsAlive, FactionOf(*player.Asset)) == 0) {
            factionsAlive.push_back(FactionOf(*player.Asset));
        }
    }
    return static_cast<int>(factionsAlive.size());
}

std::map<Faction, std::vector<PlayerInfo>> FactionManager::GetFactionsAndPlayers() const {
    std::map<Faction, std::vector<PlayerInfo>> players;
    for (const PlayerInfo& player : NetPlayers::PlayerInfos) {
        // Asks only for an asset, so this can include players whom the two counts above leave out.
        if (player.Asset) {
            players[FactionOf(*player.Asset)].push_back(player);
        }
    }
    return players;
}

void FactionManager::SetFactionScore(Faction faction, int score) {
    if (const auto data = std::ranges::find(factionsData, faction, &FactionData::Faction); data != factionsData.end()) {
        data->Score = score;
    }
}

int FactionManager::GetFactionScore(Faction faction) const {
    const auto data = std::ranges::find(factionsData, faction, &FactionData::Faction);
    return data == factionsData.end() ? 0 : data->Score;
}

void FactionManager::OnRestoreSnapshot() {
    // Entries stay and only their scores drop to 0, so later scores still find their faction.
    for (FactionData& data : factionsData) {
        data.Score = 0;
    }
}

}  // namespace tavrik
