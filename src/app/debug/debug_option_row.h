#pragma once

#include "app/debug/debug_option.h"
#include "engine/scene/component.h"

namespace tavrik {

class Button;
class Dropdown;
class InputField;
class TextLabel;
class Toggle;

/// Shows one option with the control that its kind needs.
class DebugOptionRow : public Component {
public:
    static void Describe(Fields<DebugOptionRow>& fields);

    Event<> used;

    void Show(DebugOption shown);
    /// Reads the value anew.
    void Refresh();

private:
    void Apply(const std::string& text);

    DebugOption option;
    Ref<TextLabel> title;
    Ref<Button> action;
    Ref<TextLabel> value;
    Ref<Toggle> flag;
    Ref<InputField> number;
    Ref<Dropdown> choice;
};

}  // namespace tavrik
