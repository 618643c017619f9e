/*
 * Declares the scoreboard panel, the controller behind each team's list, the cell that draws one
 * row, and the row itself. Rows travel by value from the panel through a controller to a cell, so
 * a cell doesn't depend on the asset its figures came from.
 */
#pragma once

#include "core/types/faction.h"
#include "engine/math/color.h"
#include "engine/ui/controls/recycling_list.h"
#include "ui/framework/cells/cell_view.h"
#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

class Image;
class TextLabel;
class X_FactionAsset;

struct PlayerScoreData {
    std::string PlayerName;
    int Kills = 0;
    int Deaths = 0;
    int Score = 0;
    bool IsLocalPlayer = false;
    // The type is qualified because the member has the same name and hides it inside the struct.
    tavrik::Faction Faction = tavrik::Faction::Good;
};

class ScoreboardPlayerCellView : public CellView {
public:
    static void Describe(Fields<ScoreboardPlayerCellView>& fields);

    // The controller reads this from the prefab, so changing it on a single cell has no effect on
    // the list's layout.
    float DesiredHeight = 36;

    void SetData(int newDataIndex, std::any newData) override;

private:
    Ref<TextLabel> playernameText;
    Ref<TextLabel> killsText;
    Ref<TextLabel> deathsText;
    Ref<TextLabel> scoreText;
    // Active just on the local player's row, tinted in the team's colour.
    Ref<Image> myPlayerScore;
    Color blueTeamColor;
    Color redTeamColor;
};

/// One team's list.
class ScoreboardScrollerController : public Component, public ListDataSource {
public:
    static void Describe(Fields<ScoreboardScrollerController>& fields);

    void LoadData(std::vector<PlayerScoreData> rows);
    // Loading an empty set also reloads the list, so the rows leave the screen as well as the
    // data.
    void ClearCellViews() { LoadData({}); }
    const std::vector<PlayerScoreData>& DataList() const { return dataList; }

private:
    int GetNumberOfCells() override { return static_cast<int>(dataList.size()); }
    float GetCellViewSize(int) override { return CellViewPrefab->DesiredHeight; }
    Ref<ListCell> GetCellView(RecyclingList& list, int dataIndex, int cellIndex) override;

    Ref<RecyclingList> Scroller;
    Ref<ScoreboardPlayerCellView> CellViewPrefab;
    // A cell's dataIndex is a position in here, so the order of the rows is the order on screen.
    std::vector<PlayerScoreData> dataList;
};

/// The players of both teams, best first.
class Scoreboard : public UIPanel {
public:
    static void Describe(Fields<Scoreboard>& fields);

    void LoadData();
    void ToggleScoreboard();

private:
    Task<> ShowRoutine() override;
    std::vector<PlayerScoreData> RowsOf(Faction team) const;
    /// Nothing for an asset that neither a player nor a bot plays.
    std::optional<PlayerScoreData> ConvertToScoreData(X_FactionAsset& asset) const;

    Ref<ScoreboardScrollerController> scrollerControllerBlueTeam;
    Ref<ScoreboardScrollerController> scrollerControllerRedTeam;
    // Points for one kill: 3 kills give 300.
    int pointsMultiplier = 100;
};

}  // namespace tavrik
