#include "ui/menu/play/see_all.h"

#include "core/diagnostics/logging.h"
#include "engine/io/format.h"
#include "engine/templates/fields.h"
#include "ui/menu/shell/main_menu_ui.h"

namespace tavrik {

namespace {

void OpenSearchWith([[maybe_unused]] SearchQueryParameters query) {
    // TODO(build): give MainMenuUI::SearchScreen() the query with its searchLimit as the limit, show it, and have its
    // SearchFiltersBehaviour SetFilters and ApplyFilters.
}

}  // namespace

TAVRIK_REGISTER(SeeAllButton);
TAVRIK_REGISTER(GameRowSeeAllCellView);

void SeeAllButton::Describe(Fields<SeeAllButton>& fields) {
    fields.Method("OnClick", &SeeAllButton::OnClick);
}

void SeeAllButton::OnClick() {
    if (categorySearchQueryParameters) {
        OpenSearchWith(*categorySearchQueryParameters);
    }
}

void GameRowSeeAllCellView::Describe(Fields<GameRowSeeAllCellView>& fields) {
    fields.Base<CellView>();
    fields.Method("OnClick", &GameRowSeeAllCellView::OnClick);
}

void GameRowSeeAllCellView::OnClick() {
    if (const auto* seeAll = DataAs<SeeAllGameData>()) {
        OpenSearchWith(seeAll->CategorySearchQueryParameters);
    }
}

}  // namespace tavrik
