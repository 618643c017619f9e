#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/types/faction.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace tavrik {

class Material;
class X_Asset;
struct PlayerInfo;

struct FactionData {
    tavrik::Faction Faction = tavrik::Faction::Neutral;
    int Score = 0;
};

/// The factions of the run: their colours and names, their players and their scores.
class FactionManager : public Component {
public:
    static void Describe(Fields<FactionManager>& fields);

    // The lists go by faction number.
    std::vector<Color> FactionColors;
    Color DamageAllFactionColor = Color::White;
    std::vector<std::shared_ptr<Material>> SelectCircleMaterials;

    /// Neutral without a faction power.
    static Faction FactionOf(const X_Asset& asset);
    /// False unless both exist and have a faction power.
    static bool IsSameFaction(const X_Asset* firstAsset, const X_Asset* secondAsset);

    Color GetFactionColor(Faction faction) const;
    std::string GetLocalizedFactionName(Faction faction) const;

    /// Gives each faction that an asset has a score of 0.
    void UpdateFactions();
    int CountPlayedFactions() const;
    /// Refills FactionsAlive with those that still have a player in the game, and gives their number.
    int UpdateAliveFactions();
    const std::vector<Faction>& FactionsAlive() const { return factionsAlive; }
    /// The players who have an asset, in the room's order.
    std::map<Faction, std::vector<PlayerInfo>> GetFactionsAndPlayers() const;

    // A faction that no asset had at the start has no score: it reads as 0 and stays so.
    void SetFactionScore(Faction faction, int score);
    void AddFactionScore(Faction faction, int score) { SetFactionScore(faction, GetFactionScore(faction) + score); }
    int GetFactionScore(Faction faction) const;
    void OnRestoreSnapshot();

private:
    std::vector<std::string> factionNameLocaKeys;
    std::vector<FactionData> factionsData;
    std::vector<Faction> factionsAlive;
};

}  // namespace tavrik
