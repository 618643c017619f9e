#pragma once

#include "engine/ui/layout/line_layout.h"

namespace tavrik {

/// Puts its children into equal cells, row by row from the top left.
class GridLayout : public LayoutGroup {
public:
    static void Describe(Fields<GridLayout>& fields);

    /// With a width of 0 the columns share the grid's; with a height of 0 a row is as tall as its tallest item.
    Vector2 CellSize() const { return cellSize; }
    void SetCellSize(Vector2 size) { Change(cellSize, size); }
    Vector2 Spacing() const { return spacing; }
    void SetSpacing(Vector2 gaps) { Change(spacing, gaps); }
    /// 0 for as many as fit.
    void SetColumns(int count) { Change(columns, count); }
    /// Above 0, the grid grows sideways instead, column by column.
    void SetRows(int count) { Change(rows, count); }
    /// How many there are now.
    int ColumnCount() const;

    SizeHint Measure(Axis axis) override;
    void Arrange(Axis axis) override;

private:
    int ColumnsFor(int itemCount) const;
    int Track(Axis axis, int index, int columnCount) const;
    std::vector<float> RowHeights(const std::vector<UiRect*>& items) const;

    Vector2 cellSize;
    Vector2 spacing;
    float minCellWidth = 100;  ///< Decides the columns when neither their count nor the cell's width is given.
    int columns = 0;
    int rows = 0;
    Justify justify = Justify::Start;  ///< Of cells with a fixed width.
};

}  // namespace tavrik
