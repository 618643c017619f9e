#include "engine/templates/fields.h"
#include "engine/ui/controls/recycling_list.h"
#include "engine/ui/text/text_label.h"

namespace tavrik {

/// Fills the recycling list on its object with rows that show their number, so that a gallery needs no data.
class NumberedRows : public Component, public ListDataSource {
public:
    static void Describe(Fields<NumberedRows>& fields) {
        fields.Required("row", &NumberedRows::row);
        fields.Add("count", &NumberedRows::count);
        fields.Add("rowSize", &NumberedRows::rowSize);
    }

private:
    void OnWake() override { GetComponent<RecyclingList>()->SetDataSource(this); }

    int GetNumberOfCells() override { return count; }
    float GetCellViewSize(int) override { return rowSize; }

    Ref<ListCell> GetCellView(RecyclingList& list, int dataIndex, int) override {
        const Ref<ListCell> cell = list.TakeCell(row);
        cell->GetComponentInChildren<TextLabel>()->SetText("Row " + std::to_string(dataIndex + 1));
        return cell;
    }

    Ref<ListCell> row;
    int count = 0;
    float rowSize = 44;
};

TAVRIK_REGISTER(NumberedRows);

}  // namespace tavrik
