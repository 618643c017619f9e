/*
 * Plain records for the scores of factions and players, both starting out neutral and at zero.
 */
#pragma once

#include "backend/records/data.h"
#include "core/types/faction.h"

namespace tavrik {

struct FactionData : Data {
    // The type is qualified because the member of the same name hides it here.
    tavrik::Faction Faction = tavrik::Faction::Neutral;
    int Score = 0;

    TAVRIK_DERIVED_RECORD(Data, Faction, Score)
};

struct PlayerScoreData : Data {
    std::string PlayerName;
    int Kills = 0;
    int Deaths = 0;
    int Score = 0;
    bool IsLocalPlayer = false;
    tavrik::Faction Faction = tavrik::Faction::Neutral;

    TAVRIK_DERIVED_RECORD(Data, PlayerName, Kills, Deaths, Score, IsLocalPlayer, Faction)
};

}  // namespace tavrik
