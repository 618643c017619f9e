/*
 * Builds the lobby's list of names, grouped by team. Opening the list collects the network players
 * first and then the other named assets, and fills rows from two pools that are reused from one
 * rebuild to the next. The player's own team goes under a fixed headline, and each other team gets
 * a headline row followed by its names under the enemies' parent.
 */
#include "multiplayer/lobby/other_players.h"

#include <algorithm>

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/x_faction.h"
#include "assets/model/x_assets.h"
#include "engine/io/text.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text_label.h"
#include "game/play/faction_manager.h"
#include "game/play/game_manager.h"
#include "multiplayer/lobby/character_select_lobby_menu.h"
#include "multiplayer/names/x_player_name.h"
#include "multiplayer/room/net_players.h"
#include "multiplayer/sync/x_asset_networking.h"

namespace tavrik {

TAVRIK_REGISTER(TeamField);
TAVRIK_REGISTER(PlayerField);
TAVRIK_REGISTER(CharacterSelectMenu_OtherPlayers);

namespace {

struct TeamNames {
    Faction faction;
    std::vector<std::string> names;
};

// Teams keep the order in which they first appear: names from red, blue and red give red with two
// names, then blue with one. The asset must have a Faction.
void AddToTeam(std::vector<TeamNames>& teams, const X_Asset& asset, std::string name) {
    const Faction faction = asset.Faction->Faction();
    const auto team = std::ranges::find(teams, faction, &TeamNames::faction);
    (team != teams.end() ? *team : teams.emplace_back(TeamNames{faction, {}})).names.push_back(std::move(name));
}

/// A free row of the pool or a new one, active and last under the parent.
template <class Row>
Row& TakePooledRow(std::vector<Ref<Row>>& pool, const Ref<Row>& rowTemplate, Transform* parent) {
    const auto free = std::ranges::find_if(pool, [](const Ref<Row>& row) { return !row->sceneObject->IsActiveSelf(); });
    Row& row = *(free != pool.end() ? *free : pool.emplace_back(Instantiate(rowTemplate, parent)));
    // A reused row may have hung under the other parent, for instance if its last name was an
    // enemy's.
    row.transform->SetParent(parent, Keep::LocalPose);
    // Puts rows in the order they are taken, which keeps each team headline directly above its
    // names.
    row.transform->SetAsLastSibling();
    // Also marks the row as taken; otherwise the next call would hand out the same one.
    row.sceneObject->SetActive(true);
    return row;
}

}  // namespace

void TeamField::Describe(Fields<TeamField>& fields) {
    // The key is "label", unlike the name of the member.
    fields.Required("label", &TeamField::text);
}

void TeamField::SetTeam(Faction faction) {
    text->color = GameManager::Factions().GetFactionColor(faction);
    text->SetText(ToUpper(GameManager::Factions().GetLocalizedFactionName(faction)));
}

void PlayerField::Describe(Fields<PlayerField>& fields) {
    fields.Required("teamColorSide", &PlayerField::teamColorSide);
    fields.Required("nameText", &PlayerField::nameText);
}

void PlayerField::SetPlayer(const std::string& name, Color color) {
    teamColorSide->color = color;
    nameText->SetPlainText(name);
}

void CharacterSelectMenu_OtherPlayers::Describe(Fields<CharacterSelectMenu_OtherPlayers>& fields) {
    using Self = CharacterSelectMenu_OtherPlayers;
    fields.Required("playerFieldTemplate", &Self::playerFieldTemplate);
    fields.Required("teamFieldTemplate", &Self::teamFieldTemplate);
    fields.Required("playerFieldsTeamHeadline", &Self::playerFieldsTeamHeadline);
    fields.Required("playerFieldsTeamParent", &Self::playerFieldsTeamParent);
    fields.Required("playerFieldsEnemiesParent", &Self::playerFieldsEnemiesParent);
    fields.Method("TogglePlayerList", &Self::TogglePlayerList);
}

void CharacterSelectMenu_OtherPlayers::TogglePlayerList() {
    sceneObject->SetActive(!sceneObject->IsActiveSelf());
    // Rows are rebuilt on opening only; closing just hides the object.
    if (sceneObject->IsActiveSelf()) {
        Refresh();
    }
}

void CharacterSelectMenu_OtherPlayers::Refresh() {
    // With a single playable asset there is no one else to list. While an asset request is
    // pending, the rows stay as they are. Current must be set by then.
    if (X_Assets::PlayableAssets.size() != 1 && !CharacterSelectLobbyMenu::Current->IsRequestingAsset) {
        InstantiatePlayers();
    }
}

void CharacterSelectMenu_OtherPlayers::InstantiatePlayers() {
    const Faction ownFaction = X_Assets::CurrentPlayerFaction;
    std::vector<TeamNames> teams;
    for (const PlayerInfo& info : NetPlayers::PlayerInfos) {
        if (info.Asset) {
            AddToTeam(teams, *info.Asset, info.NetPlayer.NickName());
        }
    }
    // Checked before the other assets are added, so only a network player with an asset counts. If
    // the own team has none yet, the method returns before touching a row and the previous list
    // stays.
    if (std::ranges::count(teams, ownFaction, &TeamNames::faction) == 0) {
        return;
    }
    for (const auto& [instanceId, asset] : X_Assets::PlayableAssets) {
        // Players' assets are skipped because their names came from PlayerInfos above and would
        // otherwise appear twice.
        if (asset && asset->PlayerName && !(asset->Networking && asset->Networking->IsPlayer)) {
            AddToTeam(teams, *asset, asset->PlayerName->Nickname());
        }
    }

    // All rows must be freed before the first is taken; rows still active would count as in use,
    // and each rebuild would add its names below the old ones.
    for (const Ref<PlayerField>& row : playerFields) {
        row->sceneObject->SetActive(false);
    }
    for (const Ref<TeamField>& row : teamFields) {
        row->sceneObject->SetActive(false);
    }
    playerFieldsTeamHeadline->SetTeam(ownFaction);
    for (const auto& [faction, names] : teams) {
        Transform* parent = faction == ownFaction ? playerFieldsTeamParent : playerFieldsEnemiesParent;
        // The own team has its fixed headline, so only the others take one from the pool. With A
        // and B on the own team and C on red, the enemies' parent gets red's headline and then C.
        if (faction != ownFaction) {
            TakePooledRow(teamFields, teamFieldTemplate, parent).SetTeam(faction);
        }
        for (const std::string& name : names) {
            TakePooledRow(playerFields, playerFieldTemplate, parent)
                .SetPlayer(name, GameManager::Factions().GetFactionColor(faction));
        }
    }
}

}  // namespace tavrik
