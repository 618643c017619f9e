#pragma once

#include "engine/ui/layout/ui_rect.h"

namespace tavrik {

/// Places and sizes its children. A subclass gives Measure and Arrange; all widths are done before any height.
class LayoutGroup : public UiComponent, public SizedContent {
public:
    static void Describe(Fields<LayoutGroup>& fields);

    Insets Padding() const { return padding; }
    void SetPadding(Insets room) { Change(padding, room); }

    /// Calls Place for each item. Its own length along the axis is settled by then.
    virtual void Arrange(Axis axis) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

    /// The active children that do not float.
    std::vector<UiRect*> Items() const;
    /// `start` counts from the left or the top edge.
    void Place(UiRect& item, Axis axis, float start, float length);
    /// Places the item in that stretch by its own wishes: margin, limits and alignment.
    void PlaceWithin(UiRect& item, Axis axis, float start, float room, Align align);
    /// The item's hint with its margin.
    static SizeHint OuterHint(UiRect& item, Axis axis);
    /// Its own length less the padding.
    float InnerLength(Axis axis) const;

    template <class Value>
    void Change(Value& field, const Value& value) {
        if (!(field == value)) {
            field = value;
            GetRect().MarkLayoutDirty();
        }
    }

private:
    Insets padding;
};

}  // namespace tavrik
