/*
 * Scene components for the web player and its forms: one opens an address on a click, one fits the
 * wheel step of scroll views to touch or mouse wheel, and one hands drags on to other scroll
 * views. The sensitivity component also registers its two scroll callbacks by name, and both lead
 * to TrySwapMode.
 */
#include "backend/web/web_components.h"

#include "engine/platform/desktop.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/scroll_view.h"

namespace tavrik {

TAVRIK_REGISTER(LinkOpener);
TAVRIK_REGISTER(ScrollViewSensitivityWebFixer);
TAVRIK_REGISTER(PostFormInputField);

void LinkOpener::Describe(Fields<LinkOpener>& fields) {
    fields.Add("url", &LinkOpener::url);
}

void LinkOpener::OnWake() {
    // Without a button on the same object nothing happens. The address is read at the click, so a
    // change made after waking counts.
    if (const Ref<Button> button = GetComponent<Button>()) {
        button->onClick.Add(this, [this] { OpenLink(url); });
    }
}

void ScrollViewSensitivityWebFixer::Describe(Fields<ScrollViewSensitivityWebFixer>& fields) {
    fields.Add("touchScrollSensitivity", &ScrollViewSensitivityWebFixer::touchScrollSensitivity);
    fields.Add("mouseWheelScrollSensitivity", &ScrollViewSensitivityWebFixer::mouseWheelScrollSensitivity);
    fields.Method(EventTouchCallbackName, &ScrollViewSensitivityWebFixer::OnTouchScrollEvent);
    fields.Method(EventMouseWheelCallbackName, &ScrollViewSensitivityWebFixer::OnMouseWheelScrollEvent);
}

void ScrollViewSensitivityWebFixer::TrySwapMode(bool isTouch) {
    // Counts reports in a row that contradict the current mode; one that agrees resets the count.
    // In wheel mode, four touch events followed by a wheel event change nothing, while five touch
    // events in a row switch to touch.
    cachedEventsToChange = isTouch == cachedIsTouch ? 0 : cachedEventsToChange + 1;
    if (cachedEventsToChange >= EventsBeforeChangeMode) {
        SwapMode(isTouch);
    }
}

void ScrollViewSensitivityWebFixer::SwapMode(bool isTouch) {
    cachedIsTouch = isTouch;
    cachedEventsToChange = 0;
    // Inactive views are included so that one shown later already has the right step. A view
    // created after the switch keeps its own step until the next one.
    for (const Ref<ScrollView>& view : FindComponents<ScrollView>(Include::Inactive)) {
        view->wheelStep = isTouch ? touchScrollSensitivity : mouseWheelScrollSensitivity;
    }
}

void PostFormInputField::Describe(Fields<PostFormInputField>& fields) {
    fields.Add("inputField", &PostFormInputField::inputField);
    fields.Add("inputFieldName", &PostFormInputField::inputFieldName);
    fields.Add("dragScrollRects", &PostFormInputField::dragScrollRects);
}

void PostFormInputField::OnBeginDrag(PointerEvent& event) {
    PassOn(&ScrollView::OnBeginDrag, event);
}

void PostFormInputField::OnDrag(PointerEvent& event) {
    PassOn(&ScrollView::OnDrag, event);
}

void PostFormInputField::OnEndDrag(PointerEvent& event) {
    PassOn(&ScrollView::OnEndDrag, event);
}

// The member pointer chooses which drag handler runs, so the start, the moves and the end of a
// drag reach the same views. Empty entries in the list are skipped.
void PostFormInputField::PassOn(void (ScrollView::*listener)(PointerEvent&), PointerEvent& event) const {
    for (ScrollView* view : dragScrollRects) {
        if (view) {
            (view->*listener)(event);
        }
    }
}

}  // namespace tavrik
