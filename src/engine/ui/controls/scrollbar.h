#pragma once

#include "engine/ui/controls/control.h"

namespace tavrik {

class ScrollView;

/// Shows where a scroll view stands, and scrolls it when dragged. It is hidden while the content fits.
class Scrollbar : public Control, public PotentialDragListener, public DragListener {
public:
    static void Describe(Fields<Scrollbar>& fields);

    Ref<ScrollView> view;  ///< The nearest above it when empty.
    Ref<UiRect> handle;    ///< Ranges over the bar.
    bool vertical = true;
    float shortestHandle = 32;

    void OnPointerDown(PointerEvent& event) override;
    void OnPotentialDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;

protected:
    void OnWake() override;
    void LateUpdate() override;

private:
    Axis Along() const { return vertical ? AxisY : AxisX; }
    /// These are shares of the bar's length, from its left or top end.
    float HandleLength() const;
    float HandleStart() const;
    float PlaceOf(const PointerEvent& event) const;

    float grabbedAt = 0;
};

}  // namespace tavrik
