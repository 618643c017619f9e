#pragma once

#include "engine/platform/screen.h"
#include "engine/ui/layout/layout_group.h"

namespace tavrik {

/// A grid whose rows, columns and cells follow from the number of its items and the room it has.
class FlexibleGridLayout : public LayoutGroup {
public:
    /// The first three are as square as they can be; Width then drops empty rows, and Height empty columns.
    enum class FitType { Uniform, Width, Height, FixedRows, FixedColumns };
    enum class AspectMode { None, WidthControlHeight, HeightControlWidth };

    static void Describe(Fields<FlexibleGridLayout>& fields);

    /// As given, for FixedColumns.
    int Columns() const { return columns; }
    void SetColumns(int count) { Change(columns, count); }

    SizeHint Measure(Axis axis) override;
    void Arrange(Axis axis) override;

private:
    /// The columns along x, the rows along y.
    int Tracks(Axis axis) const;
    float FittedLength(Axis axis) const;
    float CellLength(Axis axis) const;

    FitType fitType = FitType::Uniform;
    int rows = 1;
    int columns = 1;
    Vector2 cellSize{100, 100};
    Vector2 spacing;
    bool fitX = false;
    bool fitY = false;
    bool verticalContentSizeFitter = false;  ///< It asks for the height of its rows.
    AspectMode aspectMode = AspectMode::None;
    float aspectRatio = 1;  ///< The derived length over the controlling one.
};

/// Gives a flexible grid more columns on a screen that is turned sideways.
class DynamicGridLayoutCells : public Component {
public:
    static void Describe(Fields<DynamicGridLayoutCells>& fields);

private:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FlexibleGridOrientationSetup();

    Ref<FlexibleGridLayout> flexibleGridLayout;
    float columnMultiplier = 2;
    int defaultColumns = 1;
};

/// As tall as its first item, and as wide as it is given.
class ChildHeightContentSizeFitter : public LayoutGroup {
public:
    SizeHint Measure(Axis axis) override;
    void Arrange(Axis axis) override;
};

}  // namespace tavrik
