/*
 * Binds one DebugOption to a row that holds a control for each kind and activates just the
 * matching one. Show stores the option and connects the controls, whose input goes as text through
 * Apply to the option's setter. Refresh goes the other way and needs Show to have run first.
 */
#include "app/debug/debug_option_row.h"

#include <algorithm>

#include "engine/io/format.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/text/text_label.h"

namespace tavrik {

TAVRIK_REGISTER(DebugOptionRow);

void DebugOptionRow::Describe(Fields<DebugOptionRow>& fields) {
    fields.Required("title", &DebugOptionRow::title);
    fields.Required("action", &DebugOptionRow::action);
    fields.Required("value", &DebugOptionRow::value);
    fields.Required("flag", &DebugOptionRow::flag);
    fields.Required("number", &DebugOptionRow::number);
    fields.Required("choice", &DebugOptionRow::choice);
}

void DebugOptionRow::Show(DebugOption shown) {
    using Kind = DebugOption::Kind;
    option = std::move(shown);
    sceneObject->name = option.name;
    title->SetPlainText(option.name);
    choice->SetOptionTexts(option.choices);

    action->sceneObject->SetActive(option.kind == Kind::Action);
    value->sceneObject->SetActive(option.kind == Kind::Value);
    flag->sceneObject->SetActive(option.kind == Kind::Flag);
    number->sceneObject->SetActive(option.kind == Kind::Number);
    choice->sceneObject->SetActive(option.kind == Kind::Choice);

    action->onClick.Add(this, [this] { Apply({}); });
    flag->onValueChanged.Add(this, [this](bool on) { Apply(ToText(on)); });
    number->onEndEdit.Add(this, &DebugOptionRow::Apply);
    choice->onValueChanged.Add(this, [this](int index) { Apply(option.choices.at(index)); });
}

void DebugOptionRow::Refresh() {
    // Actions have no getter, hence nothing to read.
    if (!option.get) {
        return;
    }
    const std::string text = option.get();
    value->SetPlainText(text);
    // The silent setters keep a refresh from raising the change events, which would call Apply and
    // write the value back.
    flag->SetOnSilently(text == ToText(true));
    number->SetTextSilently(text);
    // For choices A, B, C the text "B" gives index 1. Other kinds have no choices and get 0.
    choice->SetValueSilently(static_cast<int>(std::ranges::find(option.choices, text) - option.choices.begin()));
}

void DebugOptionRow::Apply(const std::string& text) {
    option.set(text);
    // Raised after the setter, so a listener that refreshes reads the new value.
    used();
}

}  // namespace tavrik
