#pragma once

#include <optional>

#include "engine/ui/layout/layout_group.h"

namespace tavrik {

/// Where a line's items gather when they leave room. Between spreads them from end to end.
enum class Justify { Start, Center, End, Between };

/// Lines its children up. Those that grow share what the others leave; when room is short, the longest shrink first.
class LineLayout : public LayoutGroup {
public:
    static void Describe(Fields<LineLayout>& fields);

    float Spacing() const { return spacing; }
    void SetSpacing(float gap) { Change(spacing, gap); }
    /// Along the line.
    Justify GetJustify() const { return justify; }
    void SetJustify(Justify where) { Change(justify, where); }
    /// Across the line.
    Align GetAlign() const { return align; }
    void SetAlign(Align where) { Change(align, where); }

    SizeHint Measure(Axis axis) override;
    void Arrange(Axis axis) override;

    /// Rows run from the right while the language is written so.
    static bool IsRightToLeft() { return isRightToLeft; }
    static void SetRightToLeft(bool rightToLeft);
    /// Keeps this row left to right whatever the language, for whoever places its items by their order.
    void KeepLeftToRight() { Change(keepsLeftToRight, true); }

protected:
    explicit LineLayout(Align align) : align(align) {}

    virtual Axis Direction() const = 0;
    virtual Align CrossAlign() const { return align; }

private:
    std::vector<float> ShareOut(const std::vector<UiRect*>& items, float room) const;

    static inline bool isRightToLeft = false;

    float spacing = 0;
    bool keepsLeftToRight = false;
    Justify justify = Justify::Start;
    Align align;
};

/// From left to right, centred in height.
class RowLayout : public LineLayout {
public:
    RowLayout() : LineLayout(Align::Center) {}

private:
    Axis Direction() const override { return AxisX; }
};

/// From the top down, at full width.
class ColumnLayout : public LineLayout {
public:
    ColumnLayout() : LineLayout(Align::Stretch) {}

private:
    Axis Direction() const override { return AxisY; }
};

/// A column on an upright screen and a row on one turned sideways.
class TurningLayout : public LineLayout {
public:
    static void Describe(Fields<TurningLayout>& fields);

    TurningLayout() : LineLayout(Align::Stretch) {}

    /// Across the line while it is a row, in place of `align`: a tall item beside a short one need not stretch.
    std::optional<Align> sidewaysAlign;

private:
    Axis Direction() const override;
    Align CrossAlign() const override;
};

}  // namespace tavrik
