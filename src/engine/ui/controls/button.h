#pragma once

#include "engine/ui/controls/control.h"

namespace tavrik {

/// A control that is clicked.
class Button : public Control, public PointerClickListener {
public:
    static void Describe(Fields<Button>& fields);

    Event<> onClick;

    /// Raises onClick if it accepts input.
    void Click();

    void OnPointerClick(PointerEvent& event) override;
};

}  // namespace tavrik
