/*
 * Puts the text it is opened with into one label, just before the panel's object is activated.
 */
#include "ui/framework/notifications/show_text_on_screen_panel.h"

#include "engine/templates/fields.h"
#include "engine/ui/text/text_label.h"

namespace tavrik {

TAVRIK_REGISTER(ShowTextOnScreenPanel);

void ShowTextOnScreenPanel::Describe(Fields<ShowTextOnScreenPanel>& fields) {
    fields.Base<UIPanel>();
    fields.Required("textToShow", &ShowTextOnScreenPanel::textToShow);
}

void ShowTextOnScreenPanel::OnShow(const UiData& data) {
    const auto* text = data.As<ShowTextOnScreenPanelData>();
    // The pointer is null for no data or another type; the label is then emptied, so that no
    // earlier text stays.
    textToShow->SetPlainText(text ? text->TextToShow : "");
}

}  // namespace tavrik
