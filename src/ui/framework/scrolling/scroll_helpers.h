#pragma once

#include "engine/math/color.h"
#include "engine/ui/controls/scroll_view.h"

namespace tavrik {

class Button;
class Image;
class PanelAnimation;

/// Every scroll view hands a drag along the other axis to the one around it.
using ScrollRectAxis = ScrollView;

/// A scroll view with a hint, which goes as soon as the user scrolls.
class ScrollRectWithIndicator : public ScrollView {
public:
    static void Describe(Fields<ScrollRectWithIndicator>& fields);

    void OnBeginDrag(PointerEvent& event) override;
    void OnScroll(PointerEvent& event) override;

private:
    void OnEnable() override;

    Ref<SceneObject> indicator;
};

/// Says when the scroll view on its object moves at its bottom or right end.
class ScrollRectEvents : public Component {
public:
    static void Describe(Fields<ScrollRectEvents>& fields);

    Event<> onReachedVerticalEnd;
    Event<> onReachedHorizontalEnd;

    /// For the view's onValueChanged.
    void CheckReachedVerticalEnd();
    void CheckReachedHorizontalEnd();
};

/// Pull to refresh, for the scroll view on its object.
class ScrollRectRefresh : public Component, public DragListener, public EndDragListener {
public:
    static void Describe(Fields<ScrollRectRefresh>& fields);

    Event<> refreshEvent;

    void OnPull(float distance);
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;

private:
    void OnEnable() override { OnPull(0); }

    Ref<Image> refreshIcon;
    float pullDistanceRequiredRefresh = 300;  ///< How far the content must come down, in points.
    Color refreshReadyColor = Color::White;
    Color refreshDefaultColor = Color::Gray;
    bool readyToRefresh = false;
};

/// Slides a header away while the user scrolls down a list, and back when they scroll up.
class AutoHideScrollrectHeader : public Component {
public:
    static void Describe(Fields<AutoHideScrollrectHeader>& fields);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnScroll(Vector2 position);
    void SetHeaderHidden(bool hidden);
    void SetTopRoom(float room);

    Ref<ScrollView> scrollRect;
    Ref<UiRect> viewportRectTransform;
    Ref<UiRect> scrollbarRectTransform;
    Ref<PanelAnimation> panelAnimation;
    float headerPadding = 390;  ///< The room that the header takes from the list.
    float lastPosition = 1;
    bool isHidden = false;
    TaskHandle resize;
};

/// Keeps the input field on its object off until the button that covers it is clicked, so that drags reach the list.
class ScrollableInputField : public Component {
private:
    void OnWake() override;
    void SetEditing(bool editing);

    Ref<Button> activateInputButton;
};

/// Marks a place to scroll to.
class ScrollAnchor : public UiComponent {};

}  // namespace tavrik
