/*
 * Lays out items row by row in a grid whose tracks are counted from the number of items and the
 * fit type. Tracks feeds FittedLength, which shares out the room, and CellLength may then derive
 * one side from the other; Measure and Arrange both build on these. A companion component changes
 * the column count with the screen's orientation, and a simpler layout takes its height from its
 * first item.
 */
#include "ui/framework/layouts/flexible_grid_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/templates/fields.h"
#include "ui/framework/orientation/orientation_handler.h"

namespace tavrik {

TAVRIK_REGISTER(FlexibleGridLayout);
TAVRIK_REGISTER(DynamicGridLayoutCells);
TAVRIK_REGISTER(ChildHeightContentSizeFitter);

void FlexibleGridLayout::Describe(Fields<FlexibleGridLayout>& fields) {
    fields.Base<LayoutGroup>();
    fields.Add("fitType", &FlexibleGridLayout::fitType);
    fields.Add("rows", &FlexibleGridLayout::rows);
    fields.Add("columns", &FlexibleGridLayout::columns);
    fields.Add("cellSize", &FlexibleGridLayout::cellSize);
    fields.Add("spacing", &FlexibleGridLayout::spacing);
    fields.Add("fitX", &FlexibleGridLayout::fitX);
    fields.Add("fitY", &FlexibleGridLayout::fitY);
    fields.Add("verticalContentSizeFitter", &FlexibleGridLayout::verticalContentSizeFitter);
    fields.Add("aspectMode", &FlexibleGridLayout::aspectMode);
    fields.Add("aspectRatio", &FlexibleGridLayout::aspectRatio);
}

int FlexibleGridLayout::Tracks(Axis axis) const {
    // A double, so that the division below keeps its fraction and can be rounded up.
    const auto count = static_cast<double>(Items().size());
    const int side = CeilToInt(std::sqrt(count));
    const int given =
        std::max(1, fitType == FitType::FixedRows ? rows : (fitType == FitType::FixedColumns ? columns : side));
    // One axis has its count given and the other follows from it. Five items have a side of 3:
    // Uniform makes 3 by 3, Width 3 columns and 2 rows, Height 3 rows and 2 columns. FixedColumns
    // with 2 columns makes 3 rows. Both counts are at least 1, even without items, so they can be
    // divided by.
    const Axis givenAxis = fitType == FitType::Height || fitType == FitType::FixedRows ? AxisY : AxisX;
    return axis == givenAxis || fitType == FitType::Uniform ? given : std::max(1, CeilToInt(count / given));
}

float FlexibleGridLayout::FittedLength(Axis axis) const {
    const bool hasFixedTracks = fitType == FitType::FixedRows || fitType == FitType::FixedColumns;
    // The fit flags count only for the two fixed types; the others share out the room on both
    // axes.
    if (hasFixedTracks && !(axis == AxisX ? fitX : fitY)) {
        return cellSize[axis];
    }
    const auto tracks = static_cast<float>(Tracks(axis));
    // There is one gap fewer than tracks: 320 of room with 3 tracks and a spacing of 10 gives
    // cells of 100.
    return (InnerLength(axis) - spacing[axis] * (tracks - 1)) / tracks;
}

float FlexibleGridLayout::CellLength(Axis axis) const {
    const bool isDerived =
        aspectMode == (axis == AxisX ? AspectMode::HeightControlWidth : AspectMode::WidthControlHeight);
    // A derived side starts from the other's fitted length: a width of 100 and a ratio of 1.5 give
    // a height of 150.
    return isDerived ? FittedLength(axis == AxisX ? AxisY : AxisX) * aspectRatio : FittedLength(axis);
}

SizeHint FlexibleGridLayout::Measure(Axis axis) {
    if (axis == AxisX || !verticalContentSizeFitter) {
        return {};
    }
    const float height = (spacing.y + CellLength(AxisY)) * static_cast<float>(Tracks(AxisY)) + Padding().Sum(AxisY);
    return {height, height};
}

void FlexibleGridLayout::Arrange(Axis axis) {
    // Needed for both axes, since the rows are filled from the columns: with 3 columns, the item
    // at index 4 stands in column 1 of row 1.
    const int columnCount = Tracks(AxisX);
    const float length = CellLength(axis);
    int index = 0;
    for (UiRect* item : Items()) {
        const int track = axis == AxisX ? index % columnCount : index / columnCount;
        Place(*item, axis, Padding().Leading(axis) + (length + spacing[axis]) * static_cast<float>(track), length);
        ++index;
    }
}

void DynamicGridLayoutCells::Describe(Fields<DynamicGridLayoutCells>& fields) {
    fields.Required("flexibleGridLayout", &DynamicGridLayoutCells::flexibleGridLayout);
    fields.Add("columnMultiplier", &DynamicGridLayoutCells::columnMultiplier);
}

void DynamicGridLayoutCells::OnWake() {
    // Kept before the first change, so that the multiplier applies to the template's number and
    // does not build up with each turn of the screen.
    defaultColumns = flexibleGridLayout->Columns();
}

void DynamicGridLayoutCells::OnEnable() {
    OrientationHandler::Instance().Changed.Add(this, &DynamicGridLayoutCells::FlexibleGridOrientationSetup);
    // The screen may have turned while this was disabled and not listening.
    FlexibleGridOrientationSetup();
}

void DynamicGridLayoutCells::OnDisable() {
    OrientationHandler::Instance().Changed.RemoveAll(this);
}

void DynamicGridLayoutCells::FlexibleGridOrientationSetup() {
    // Rounded up: 3 columns times 1.5 become 5. The grid heeds the number only if its type is
    // FixedColumns.
    const int alternativeColumns = CeilToInt(columnMultiplier * static_cast<float>(defaultColumns));
    flexibleGridLayout->SetColumns(OrientationHandler::Instance().IsPortrait() ? defaultColumns : alternativeColumns);
}

SizeHint ChildHeightContentSizeFitter::Measure(Axis axis) {
    const std::vector<UiRect*> items = Items();
    return axis == AxisY && !items.empty() ? OuterHint(*items.front(), axis) : SizeHint{};
}

void ChildHeightContentSizeFitter::Arrange(Axis axis) {
    // Every item gets the whole inner length, though only the first one is measured.
    for (UiRect* item : Items()) {
        PlaceWithin(*item, axis, Padding().Leading(axis), InnerLength(axis), Align::Stretch);
    }
}

}  // namespace tavrik
