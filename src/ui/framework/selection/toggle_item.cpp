/*
 * Holds two small on/off switches that templates can drive by method name and listen to through
 * events. In both, Toggle picks On or Off from the stored flag, and calling On or Off directly
 * raises the event even if the state stays the same. They differ in when the flag changes relative
 * to the event.
 */
#include "ui/framework/selection/toggle_item.h"

#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(ToggleItem);
TAVRIK_REGISTER(TavrikToggle);

void ToggleItem::Describe(Fields<ToggleItem>& fields) {
    fields.Add("onToggleOn", &ToggleItem::onToggleOn);
    fields.Add("onToggleOff", &ToggleItem::onToggleOff);
    fields.Add("allowToggleOff", &ToggleItem::allowToggleOff);
    fields.Method("Toggle", &ToggleItem::Toggle);
    fields.Method("On", &ToggleItem::On);
    fields.Method("Off", &ToggleItem::Off);
}

void ToggleItem::Toggle() {
    if (toggle && allowToggleOff) {
        Off();
    } else {
        On();
    }
}

void ToggleItem::On() {
    // Set before the event, so handlers that ask for the state get the new one.
    toggle = true;
    onToggleOn();
}

void ToggleItem::Off() {
    toggle = false;
    onToggleOff();
}

void TavrikToggle::Describe(Fields<TavrikToggle>& fields) {
    fields.Add("onCallback", &TavrikToggle::onCallback);
    fields.Add("offCallback", &TavrikToggle::offCallback);
    fields.Add("on", &TavrikToggle::on);
    fields.Method("Toggle", &TavrikToggle::Toggle);
    fields.Method("On", &TavrikToggle::On);
    fields.Method("Off", &TavrikToggle::Off);
}

void TavrikToggle::Toggle() {
    if (on) {
        Off();
    } else {
        On();
    }
}

void TavrikToggle::On() {
    // Handlers run first and still read the old state from IsOn.
    onCallback();
    on = true;
}

void TavrikToggle::Off() {
    offCallback();
    on = false;
}

}  // namespace tavrik
