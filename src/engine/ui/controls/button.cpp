/*
 * Raises onClick for a left click or a call of Click, both passing the same AcceptsInput check.
 */
#include "engine/ui/controls/button.h"

#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(Button);

void Button::Describe(Fields<Button>& fields) {
    fields.Base<Control>();
    fields.Add("onClick", &Button::onClick);
    fields.Method("Click", &Button::Click);
}

void Button::Click() {
    if (AcceptsInput()) {
        onClick();
    }
}

void Button::OnPointerClick(PointerEvent& event) {
    if (event.button == PointerButton::Left) {
        Click();
    }
}

}  // namespace tavrik
