/*
 * Lays items out in a grid that is filled row by row, or column by column once the number of rows
 * is given. ColumnsFor settles how many columns there are, and Track turns an item's index into
 * its column or row. The width has to be settled before the height, because it can decide the
 * columns, and these decide which items share a row. RowHeights serves both Measure and Arrange,
 * so the height asked for is that of the rows placed.
 */
#include "engine/ui/layout/grid_layout.h"

#include <algorithm>
#include <numeric>

#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(GridLayout);

void GridLayout::Describe(Fields<GridLayout>& fields) {
    fields.Base<LayoutGroup>();
    fields.Add("cellSize", &GridLayout::cellSize);
    fields.Add("spacing", &GridLayout::spacing);
    fields.Add("minCellWidth", &GridLayout::minCellWidth);
    fields.Add("columns", &GridLayout::columns);
    fields.Add("rows", &GridLayout::rows);
    fields.Add("justify", &GridLayout::justify);
}

int GridLayout::ColumnCount() const {
    GetRect().Size();
    return ColumnsFor(static_cast<int>(Items().size()));
}

int GridLayout::ColumnsFor(int itemCount) const {
    if (rows > 0) {
        // Rounds up: 7 items in 3 rows take 3 columns. It is at least 1 even without items, since
        // Arrange divides by it.
        return std::max(1, (itemCount + rows - 1) / rows);
    }
    const float step = std::max(1.f, (cellSize.x > 0 ? cellSize.x : minCellWidth) + spacing.x);
    // The last column needs no gap after it, so one gap is added to the length: 320 with cells of
    // 100 and gaps of 10 gives 330 / 110 = 3. The 0.01 keeps a rounding error from losing a column
    // that just fits.
    return columns > 0 ? columns : std::max(1, FloorToInt((InnerLength(AxisX) + spacing.x + 0.01f) / step));
}

int GridLayout::Track(Axis axis, int index, int columnCount) const {
    if (rows > 0) {
        // With 3 rows, the item at index 7 stands in column 2, row 1.
        return axis == AxisX ? index / rows : index % rows;
    }
    return axis == AxisX ? index % columnCount : index / columnCount;
}

std::vector<float> GridLayout::RowHeights(const std::vector<UiRect*>& items) const {
    const int count = static_cast<int>(items.size());
    const int columnCount = ColumnsFor(count);
    std::vector<float> heights(rows > 0 ? std::min(rows, count) : (count + columnCount - 1) / columnCount, cellSize.y);
    // A fixed cell height is already in each row, so the items are measured only without one.
    for (int index = 0; index < count && cellSize.y <= 0; ++index) {
        float& height = heights[Track(AxisY, index, columnCount)];
        height = std::max(height, OuterHint(*items[index], AxisY).preferred);
    }
    return heights;
}

SizeHint GridLayout::Measure(Axis axis) {
    const std::vector<UiRect*> items = Items();
    // Each track is counted below with a gap after it, so one gap is taken off here: two rows of
    // 40 with a gap of 10 make -10 + 20 + 80 = 90.
    const float around = Padding().Sum(axis) - (items.empty() ? 0 : spacing[axis]);
    if (axis == AxisY) {
        const std::vector<float> heights = RowHeights(items);
        const float height = std::accumulate(heights.begin(), heights.end(), around + spacing.y * heights.size());
        return {height, height};
    }
    const int count = static_cast<int>(items.size());
    const bool isCountGiven = rows > 0 || columns > 0;
    const float step = (cellSize.x > 0 ? cellSize.x : minCellWidth) + spacing.x;
    // When the width is to decide the columns, the grid prefers room for all items side by side.
    const float width = around + step * (isCountGiven && count > 0 ? ColumnsFor(count) : count);
    return {isCountGiven && cellSize.x > 0 ? width : 0, width};
}

void GridLayout::Arrange(Axis axis) {
    const std::vector<UiRect*> items = Items();
    const int count = static_cast<int>(items.size());
    const int columnCount = ColumnsFor(count);
    std::vector<float> lengths;
    float start = Padding().Leading(axis);
    float gap = spacing[axis];
    if (axis == AxisY) {
        lengths = RowHeights(items);
    } else {
        const float room = InnerLength(AxisX) - gap * (columnCount - 1);
        const float width = cellSize.x > 0 ? cellSize.x : room / columnCount;
        // For 3 columns of 80 in 320 with gaps of 10, the room is 300 and 60 are spare: End starts
        // 60 further on, Center 30, and Between widens both gaps to 40.
        const float spare = room - width * columnCount;
        lengths.assign(std::min(columnCount, count), width);
        start += justify == Justify::End ? spare : (justify == Justify::Center ? spare / 2 : 0);
        gap += justify == Justify::Between && columnCount > 1 ? spare / (columnCount - 1) : 0;
    }

    std::vector<float> starts;
    for (const float length : lengths) {
        starts.push_back(start);
        start += length + gap;
    }
    for (int index = 0; index < count; ++index) {
        const int track = Track(axis, index, columnCount);
        const Insets margin = items[index]->Margin();
        Place(*items[index], axis, starts[track] + margin.Leading(axis), lengths[track] - margin.Sum(axis));
    }
}

}  // namespace tavrik
