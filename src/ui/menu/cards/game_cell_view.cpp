/*
 * Lays out one row of game cards for a vertical list. Both ways of giving it games, a row record
 * or a range of a longer list, are turned into a list of slots, and Fill hands these to the cards.
 * The static methods work out from the list's width how many cards fit and how tall a row is.
 */
#include "ui/menu/cards/game_cell_view.h"

#include <algorithm>

#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(GameCellView);

void GameCellView::Describe(Fields<GameCellView>& fields) {
    fields.Base<CellView>();
    fields.Add("CardType", &GameCellView::CardType);
    fields.Add("gameRowCellViews", &GameCellView::gameRowCellViews);
}

int GameCellView::CardsPerRow(float listWidth) {
    constexpr float NarrowestCard = 180;
    // The division is cut to a whole number: 632 / 180 gives 3, and a width of 1000 gives 5, which
    // is held to 4.
    return std::clamp(static_cast<int>(listWidth / NarrowestCard), 2, 4);
}

float GameCellView::DesiredHeight(float listWidth, int cardsPerRow) {
    // As in the layout.
    constexpr float SideMargin = 16;
    constexpr float Gap = 12;
    // A row of n cards has n - 1 gaps, so one gap is added before dividing and taken off each
    // share. For a width of 632 and 3 cards that is 612 / 3 - 12 = 192.
    const float cardWidth = (listWidth - 2 * SideMargin + Gap) / static_cast<float>(cardsPerRow) - Gap;
    // The cover is counted as tall as the card is wide. A list that has no width yet would give a
    // negative size, hence the floor of 0.
    return std::max(cardWidth, 0.f) + GameRowCellView::CaptionHeight + Gap;
}

void GameCellView::SetData(int newDataIndex, std::any newData) {
    CellView::SetData(newDataIndex, std::move(newData));
    const auto* row = DataAs<GameRowData>();
    // A record of another type gives an empty row, which switches off all its cards.
    SetRowData(row ? *row : GameRowData());
}

void GameCellView::SetData(const std::vector<GameData>& games, int first, int cardsPerRow) {
    std::vector<const GameData*> slots;
    for (int i = first; i < first + cardsPerRow; ++i) {
        // The last row is filled up with nulls: with 50 games, a first index of 48 and 4 cards,
        // the slots are two games and two gaps.
        slots.push_back(i < std::ssize(games) ? &games[i] : nullptr);
    }
    Fill(slots);
}

void GameCellView::SetRowData(const GameRowData& row) {
    std::vector<const GameData*> slots;
    for (const auto& game : row.Games) {
        slots.push_back(game.get());
    }
    Fill(slots);
}

void GameCellView::Fill(const std::vector<const GameData*>& slots) {
    for (std::size_t i = 0; i < gameRowCellViews.size(); ++i) {
        GameRowCellView& card = *gameRowCellViews[i];
        // A card beyond the slots is switched off and takes no place, while one with an empty slot
        // stays active and hides its content.
        card.sceneObject->SetActive(i < slots.size());
        // The kind goes first, because the card's SetData chooses by it what to show.
        card.CardType = CardType;
        card.SetData(i < slots.size() ? slots[i] : nullptr, false);
    }
}

}  // namespace tavrik
