/*
 * Fills the two team lists of the scoreboard panel from the assets in play. Showing the panel
 * first gathers a row for each asset that a player or a bot plays, split by faction and sorted;
 * each team's controller then keeps its rows and reloads its list. The list turns back to the
 * controller for the number, height and content of its cells, and a cell writes its row into
 * labels. The figures are a snapshot: a kill made later shows up after the next LoadData.
 */
#include "ui/game/hud/deathmatch/scoreboard.h"

#include <algorithm>
#include "engine/templates/fields.h"

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/x_faction.h"
#include "assets/model/x_assets.h"
#include "behaviours/x_npc_player.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text_label.h"
#include "multiplayer/names/x_player_name.h"
#include "multiplayer/room/net_players.h"
#include "multiplayer/room/player_info.h"
#include "multiplayer/sync/x_asset_networking.h"

namespace tavrik {

TAVRIK_REGISTER(ScoreboardPlayerCellView);

void ScoreboardPlayerCellView::Describe(Fields<ScoreboardPlayerCellView>& fields) {
    fields.Add("DesiredHeight", &ScoreboardPlayerCellView::DesiredHeight);
    fields.Required("playernameText", &ScoreboardPlayerCellView::playernameText);
    fields.Required("killsText", &ScoreboardPlayerCellView::killsText);
    fields.Required("deathsText", &ScoreboardPlayerCellView::deathsText);
    fields.Required("scoreText", &ScoreboardPlayerCellView::scoreText);
    fields.Required("myPlayerScore", &ScoreboardPlayerCellView::myPlayerScore);
    fields.Add("blueTeamColor", &ScoreboardPlayerCellView::blueTeamColor);
    fields.Add("redTeamColor", &ScoreboardPlayerCellView::redTeamColor);
}

// The base call takes over newData, so the row is read back through DataAs. Data of another type
// leaves the labels as they were.
void ScoreboardPlayerCellView::SetData(int newDataIndex, std::any newData) {
    CellView::SetData(newDataIndex, std::move(newData));
    if (const auto* row = DataAs<PlayerScoreData>()) {
        playernameText->SetPlainText(row->PlayerName);
        killsText->SetPlainText(std::to_string(row->Kills));
        deathsText->SetPlainText(std::to_string(row->Deaths));
        scoreText->SetPlainText(std::to_string(row->Score));
        myPlayerScore->color = row->Faction == Faction::Good ? blueTeamColor : redTeamColor;
        // Set both ways, because the list reuses cells: one that last held the local player would
        // otherwise keep its highlight on somebody else's row.
        myPlayerScore->sceneObject->SetActive(row->IsLocalPlayer);
    }
}

TAVRIK_REGISTER(ScoreboardScrollerController);

void ScoreboardScrollerController::Describe(Fields<ScoreboardScrollerController>& fields) {
    fields.Required("Scroller", &ScoreboardScrollerController::Scroller);
    fields.Required("CellViewPrefab", &ScoreboardScrollerController::CellViewPrefab);
}

// The rows must be in place before Reload, as the list reads them through this controller.
void ScoreboardScrollerController::LoadData(std::vector<PlayerScoreData> rows) {
    dataList = std::move(rows);
    Scroller->SetDataSource(this);
    Scroller->Reload();
}

// The lookup is unchecked, so dataIndex must be below GetNumberOfCells. The cell gets its own copy
// of the row in a std::any, which must hold exactly PlayerScoreData for SetData to recognise it.
Ref<ListCell> ScoreboardScrollerController::GetCellView(RecyclingList& list, int dataIndex, int) {
    const auto cell = list.TakeCell(CellViewPrefab);
    cell->sceneObject->name = Format("PlayerCell {0}", dataIndex);
    cell->SetData(dataIndex, dataList[dataIndex]);
    return cell;
}

TAVRIK_REGISTER(Scoreboard);

void Scoreboard::Describe(Fields<Scoreboard>& fields) {
    fields.Base<UIPanel>();
    fields.Required("scrollerControllerBlueTeam", &Scoreboard::scrollerControllerBlueTeam);
    fields.Required("scrollerControllerRedTeam", &Scoreboard::scrollerControllerRedTeam);
    fields.Add("pointsMultiplier", &Scoreboard::pointsMultiplier);
}

// Loading comes first so that the panel opens with current rows, not those of its last showing.
Task<> Scoreboard::ShowRoutine() {
    LoadData();
    return UIPanel::ShowRoutine();
}

void Scoreboard::ToggleScoreboard() {
    if (IsActive()) {
        // When neither this test nor the next one holds, the toggle does nothing.
        Hide();
    } else if (IsInactive()) {
        Show();
    }
}

void Scoreboard::LoadData() {
    scrollerControllerBlueTeam->LoadData(RowsOf(Faction::Good));
    scrollerControllerRedTeam->LoadData(RowsOf(Faction::Evil));
}

std::vector<PlayerScoreData> Scoreboard::RowsOf(Faction team) const {
    std::vector<PlayerScoreData> rows;
    for (const auto& [instanceId, asset] : X_Assets::PlayableAssets) {
        if (const auto row = asset ? ConvertToScoreData(*asset) : std::nullopt; row && row->Faction == team) {
            rows.push_back(*row);
        }
    }
    // Highest score first, then fewest deaths, then the local player, since false sorts before
    // true. Rows of 300 points with 2 deaths, 300 with 4 and 200 with 0 come out in that order.
    // Full ties keep the order of PlayableAssets.
    std::ranges::stable_sort(
        rows, {}, [](const PlayerScoreData& row) { return std::tuple(-row.Score, row.Deaths, !row.IsLocalPlayer); });
    return rows;
}

std::optional<PlayerScoreData> Scoreboard::ConvertToScoreData(X_FactionAsset& asset) const {
    // Generic because player infos and bots are different types that both have Kills and Deaths.
    // At the default multiplier of 100, 7 kills score 700; deaths don't lower it.
    const auto rowOf = [&](const auto* player, bool isLocal) -> std::optional<PlayerScoreData> {
        if (!player) {
            return std::nullopt;
        }
        return PlayerScoreData{asset.PlayerName ? asset.PlayerName->Nickname() : asset.Name,
                               player->Kills,
                               player->Deaths,
                               pointsMultiplier * player->Kills,
                               isLocal,
                               asset.Faction->Faction()};
    };
    if (!asset.Networking) {
        return std::nullopt;
    }
    // A player's figures are looked up by the asset's owner, a bot's are on the asset itself. A
    // bot's row is never marked local, even where IsMine holds.
    return asset.Networking->IsPlayer
               ? rowOf(NetPlayers::GetPlayerInfo(asset.Networking->Owner), asset.Networking->IsMine)
               : rowOf(asset.NpcPlayer.Get(), false);
}

}  // namespace tavrik
