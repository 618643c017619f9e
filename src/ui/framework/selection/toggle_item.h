#pragma once

#include "engine/object/event.h"
#include "engine/scene/component.h"

namespace tavrik {

/// Something that is on or off, and says so through two events.
class ToggleItem : public Component {
public:
    static void Describe(Fields<ToggleItem>& fields);

    Event<> onToggleOn;
    Event<> onToggleOff;
    bool allowToggleOff = true;  ///< Without it, toggling an item that is on announces that again.

    bool Toogle() const { return toggle; }
    virtual void Toggle();
    virtual void On();
    virtual void Off();

protected:
    bool toggle = false;
};

/// The same for the context menu, whose handlers run before the state changes.
class TavrikToggle : public Component {
public:
    static void Describe(Fields<TavrikToggle>& fields);

    Event<> onCallback;
    Event<> offCallback;

    bool IsOn() const { return on; }
    void Toggle();
    void On();
    void Off();

protected:
    bool on = false;
};

}  // namespace tavrik
