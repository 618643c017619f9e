#pragma once

#include <optional>

#include "backend/records/list_data.h"
#include "ui/framework/cells/cell_view.h"

namespace tavrik {

/// The button in a row's header, which opens the search with the row's query.
class SeeAllButton : public Component {
public:
    static void Describe(Fields<SeeAllButton>& fields);

    void SetData(const SearchQueryParameters& query) { categorySearchQueryParameters = query; }
    void OnClick();

private:
    std::optional<SearchQueryParameters> categorySearchQueryParameters;
};

/// The cell that closes a row, and does the same. Its record is a SeeAllGameData.
class GameRowSeeAllCellView : public CellView {
public:
    static void Describe(Fields<GameRowSeeAllCellView>& fields);

    void OnClick();
};

}  // namespace tavrik
