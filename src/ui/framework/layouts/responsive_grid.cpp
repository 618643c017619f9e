/*
 * Fits a grid's columns and cell size to the room it has, on enabling and whenever its rectangle
 * or the screen changes size. The screen's width picks the column count, the rectangle's width is
 * shared among the columns, and the cell's height follows from its width.
 */
#include "ui/framework/layouts/responsive_grid.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/layout/grid_layout.h"

namespace tavrik {

TAVRIK_REGISTER(ResponsiveGrid);
TAVRIK_REGISTER(ResizeTile);

void BreakPoint::Describe(Fields<BreakPoint>& fields) {
    fields.Add("screenMinWidth", &BreakPoint::screenMinWidth);
    fields.Add("numberCols", &BreakPoint::numberCols);
}

void ResponsiveGrid::Describe(Fields<ResponsiveGrid>& fields) {
    fields.Base<UiComponent>();
    fields.Requires<GridLayout>();
    fields.Add("breakPoints", &ResponsiveGrid::breakPoints);
    fields.Add("aspectRatio", &ResponsiveGrid::aspectRatio);
    fields.Add("heightOffset", &ResponsiveGrid::heightOffset);
}

void ResponsiveGrid::OnWake() {
    GetRect().resized.Add(this, &ResponsiveGrid::UpdateLayout);
    Screen::Resized().Add(this, &ResponsiveGrid::UpdateLayout);
}

void ResponsiveGrid::UpdateLayout() {
    if (breakPoints.empty()) {
        return;
    }
    int columns = breakPoints.front().numberCols;
    for (const BreakPoint& point : breakPoints) {
        // The last match wins, so the points should rise in width. With 0, 600 and 1000, a screen
        // of 800 takes the second.
        if (Screen::Width() >= point.screenMinWidth) {
            columns = point.numberCols;
        }
    }
    GridLayout& grid = *GetComponent<GridLayout>();
    const auto count = static_cast<float>(std::max(1, columns));
    const float room = GetRect().Width() - grid.Padding().Sum(AxisX) - grid.Spacing().x * (count - 1);
    // Rounded down to whole units: a room of 950 for 4 columns gives 237. Where padding and gaps
    // exceed the width, it is 0.
    const float width = std::max(0.0f, std::floor(room / count));
    grid.SetColumns(columns);
    // The ratio is width over height, so a Square cell 200 wide with an offset of 40 is 240 high.
    grid.SetCellSize({width, width / GetAspectRatio() + heightOffset});
}

float ResponsiveGrid::GetAspectRatio() const {
    // In the order of AspectRatio, whose value is the index.
    constexpr float Ratios[] = {1, 1.33334f, 1.77778f, 2.33334f};
    return Ratios[static_cast<int>(aspectRatio)];
}

void ResizeTile::Describe(Fields<ResizeTile>& fields) {
    fields.Base<UiComponent>();
    fields.Add("x", &ResizeTile::x);
    fields.Add("y", &ResizeTile::y);
}

}  // namespace tavrik
