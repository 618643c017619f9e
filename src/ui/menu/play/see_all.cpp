/*
 * Opens the search screen with a row's query, from the button in the row's header or from the cell
 * that closes the row.
 */
#include "ui/menu/play/see_all.h"

#include "engine/templates/fields.h"
#include "ui/menu/search/search_screen.h"
#include "ui/menu/shell/main_menu_ui.h"

namespace tavrik {

TAVRIK_REGISTER(SeeAllButton);
TAVRIK_REGISTER(GameRowSeeAllCellView);

void SeeAllButton::Describe(Fields<SeeAllButton>& fields) {
    fields.Method("OnClick", &SeeAllButton::OnClick);
}

void SeeAllButton::OnClick() {
    // Until SetData has given it a query, the button does nothing.
    if (categorySearchQueryParameters) {
        MainMenuUI::SearchScreen()->ShowCategory(*categorySearchQueryParameters);
    }
}

void GameRowSeeAllCellView::Describe(Fields<GameRowSeeAllCellView>& fields) {
    fields.Base<CellView>();
    fields.Method("OnClick", &GameRowSeeAllCellView::OnClick);
}

void GameRowSeeAllCellView::OnClick() {
    // The query comes from the bound record, and a click is ignored when that is not a
    // SeeAllGameData.
    if (const auto* seeAll = DataAs<SeeAllGameData>()) {
        MainMenuUI::SearchScreen()->ShowCategory(seeAll->CategorySearchQueryParameters);
    }
}

}  // namespace tavrik
