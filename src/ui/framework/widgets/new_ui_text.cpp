/*
 * Writes text into a label found at or below the object, in capitals if asked. The label is looked
 * up at each call and isn't cached.
 */
#include "ui/framework/widgets/new_ui_text.h"

#include "engine/io/text.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/text/text_label.h"

namespace tavrik {

TAVRIK_REGISTER(NewUIText);
TAVRIK_REGISTER(Tooltip);

void NewUIText::Describe(Fields<NewUIText>& fields) {
    fields.Base<NewUICanvasGroup>();
    fields.Add("uppercase", &NewUIText::uppercase);
}

void NewUIText::OnWake() {
    if (uppercase) {
        // Translation comes first, so that the capitals are made from the translated text.
        Label().Translate();
        Label().SetText(ToUpper(Label().Text()));
    }
    NewUICanvasGroup::OnWake();
}

void NewUIText::SetText(const std::string& message) {
    Label().SetText(uppercase ? ToUpper(message) : message);
    GetRect().SetWidth(std::nullopt);
}

TextLabel& NewUIText::Label() const {
    // Inactive children count too, so a hidden label can be written. One must exist, as the result
    // is dereferenced unchecked.
    return *GetComponentInChildren<TextLabel>(Include::Inactive);
}

}  // namespace tavrik
