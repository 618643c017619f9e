#pragma once

#include "backend/records/list_data.h"
#include "ui/menu/cards/game_row_cell_view.h"

namespace tavrik {

/// One row of cards in a vertical list. Its layout is `GameCardRow`, which has up to four, and a margin at both sides.
class GameCellView : public CellView {
public:
    static void Describe(Fields<GameCellView>& fields);

    /// 2, 3 or 4 for a list of that width; each divides a page of 24.
    static int CardsPerRow(float listWidth);
    /// With the gap to the next row.
    static float DesiredHeight(float listWidth, int cardsPerRow);

    GameCardType CardType = GameCardType::GameCard;  ///< Set it before the games.

    /// The record is a GameRowData.
    void SetData(int newDataIndex, std::any newData) override;
    /// Shows the games from `first` on.
    void SetData(const std::vector<GameData>& games, int first, int cardsPerRow);
    /// The row is divided into as many places as the record has slots; an empty slot leaves a gap.
    void SetRowData(const GameRowData& row);

private:
    void Fill(const std::vector<const GameData*>& slots);

    std::vector<Ref<GameRowCellView>> gameRowCellViews;
};

}  // namespace tavrik
