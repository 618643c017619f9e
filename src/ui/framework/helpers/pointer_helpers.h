#pragma once

#include "engine/scene/component.h"
#include "engine/ui/events/pointer_listeners.h"
#include "engine/ui/graphics/graphic.h"

namespace tavrik {

/// A graphic by itself draws nothing and takes the pointer.
using Touchable = Graphic;

/// Passes a click on to the buttons that lie under its object.
class ClickThroughUIHelper : public Component, public PointerClickListener {
public:
    static constexpr float ClickCooldownTime = 0.5f;

    static void Describe(Fields<ClickThroughUIHelper>& fields);

    void StartClickCooldown();
    void OnPointerClick(PointerEvent& event) override;

private:
    int buttonsCountLimit = 1;  ///< 0 for all of them.
    double readyAt = 0;
};

/// Opens the link that is tapped in the label on its object, if that is a web or mail address.
class OpenHyperlinks : public Component, public PointerClickListener {
public:
    void OnPointerClick(PointerEvent& event) override;
};

/// Moves the keyboard's focus through a form.
class InputFieldTabulator : public Component {
public:
    static void Describe(Fields<InputFieldTabulator>& fields);

    void Tab(bool backward);
};

}  // namespace tavrik
