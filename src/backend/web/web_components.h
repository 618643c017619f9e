#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/events/pointer_listeners.h"

namespace tavrik {

class InputField;
class ScrollView;

/// Makes the button on its object open a web address.
class LinkOpener : public Component {
public:
    static void Describe(Fields<LinkOpener>& fields);

    std::string url;

private:
    void OnWake() override;
};

/// For the web player, whose page reports each scroll: sets how fast all scroll views scroll once the user has clearly
/// changed between touch and the mouse wheel.
class ScrollViewSensitivityWebFixer : public Component {
public:
    static constexpr const char* EventTouchCallbackName = "OnTouchScrollEvent";
    static constexpr const char* EventMouseWheelCallbackName = "OnMouseWheelScrollEvent";

    static void Describe(Fields<ScrollViewSensitivityWebFixer>& fields);

    float touchScrollSensitivity = 20;
    float mouseWheelScrollSensitivity = 60;

    void OnTouchScrollEvent() { TrySwapMode(true); }
    void OnMouseWheelScrollEvent() { TrySwapMode(false); }
    void TrySwapMode(bool isTouch);
    void SwapMode(bool isTouch);

private:
    static constexpr int EventsBeforeChangeMode = 5;

    bool cachedIsTouch = false;
    int cachedEventsToChange = 0;
};

/// Lets a drag that starts on a form's text field scroll the views around it.
class PostFormInputField : public Component, public BeginDragListener, public DragListener, public EndDragListener {
public:
    static void Describe(Fields<PostFormInputField>& fields);

    Ref<InputField> inputField;
    std::string inputFieldName;
    std::vector<Ref<ScrollView>> dragScrollRects;

    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;

private:
    void PassOn(void (ScrollView::*listener)(PointerEvent&), PointerEvent& event) const;
};

}  // namespace tavrik
