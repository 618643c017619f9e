#pragma once

#include "engine/object/event.h"
#include "engine/ui/events/pointer_listeners.h"
#include "engine/ui/layout/ui_rect.h"

namespace tavrik {

class ScrollView;

/// Makes the sideways scroll view on its object, whose content is a grid of one row, come to rest on whole cells.
class ScrollviewGallery : public UiComponent, public DragListener, public EndDragListener {
public:
    static void Describe(Fields<ScrollviewGallery>& fields);

    Event<> onLerpComplete;
    Event<int> onRelease;  ///< Gives the cell that it goes to.

    int CellIndex() const { return cellIndex; }
    /// At once. Both ignore an index that is out of range.
    void MoveToIndex(int index);
    void SnapToIndex(int index);
    /// The last index at which the view is still full.
    int CalculateMaxIndex() const;

    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;

private:
    void OnWake() override;
    void OnDisable() override;
    void StartLerping();
    Task<> LerpToElement();
    void WrapElementAround();
    bool ReachedThreshold();
    bool Wraps() const { return wrapAround && CalculateMaxIndex() > 0; }
    ScrollView& View() const;
    float CellWidth() const;
    float RestingX() const { return -static_cast<float>(cellIndex) * CellWidth(); }
    void SetContentX(float x);

    int startingIndex = 0;
    bool wrapAround = false;
    float lerpTimeMs = 200;
    float percentageThreshold = 10;   ///< A pull of so much of a cell turns the page.
    float accelerationThreshold = 1;  ///< So does a flick of so many pixels a millisecond.
    int cellIndex = 0;
    bool indexChangeTriggered = false;
    TaskHandle lerp;
};

}  // namespace tavrik
