/*
 * Wires a popup's optional buttons when it wakes and fills its optional labels on its first frame;
 * showing, hiding and animation come from AnimatedPanel. Closing goes through UiManager, and
 * confirming is left to derived classes.
 */
#include "ui/framework/panels/ui_popup.h"

#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "ui/framework/text/rich_translation_text.h"
#include "ui/framework/ui_manager.h"

namespace tavrik {

TAVRIK_REGISTER(UIPopup);

void UIPopup::Describe(Fields<UIPopup>& fields) {
    fields.Base<AnimatedPanel>();
    fields.Add("titleString", &UIPopup::titleString);
    fields.Add("descriptionString", &UIPopup::descriptionString);
    fields.Add("closeButtonString", &UIPopup::closeButtonString);
    fields.Add("confirmButtonString", &UIPopup::confirmButtonString);
    fields.Add("titleLabel", &UIPopup::titleLabel);
    fields.Add("descriptionLabel", &UIPopup::descriptionLabel);
    fields.Add("closeButtonLabel", &UIPopup::closeButtonLabel);
    fields.Add("confirmButtonLabel", &UIPopup::confirmButtonLabel);
    fields.Add("closeButton", &UIPopup::closeButton);
    fields.Add("confirmButton", &UIPopup::confirmButton);
}

void UIPopup::OnWake() {
    if (closeButton) {
        closeButton->onClick.Add(this, &UIPopup::OnCloseButtonClicked);
    }
    if (confirmButton) {
        // The handler is virtual, so a derived class's override is called. The base version does
        // nothing and leaves the popup open.
        confirmButton->onClick.Add(this, &UIPopup::OnConfirmButtonClicked);
    }
}

void UIPopup::OnFirstFrame() {
    const auto show = [](RichTranslationText* label, const std::string& key) {
        // With only titleString set, only the title label is written and the others keep their
        // text. The strings are read once, so later changes to them do not reach the labels.
        if (label && !key.empty()) {
            label->SetText(key);
        }
    };
    show(titleLabel, titleString);
    show(descriptionLabel, descriptionString);
    show(closeButtonLabel, closeButtonString);
    show(confirmButtonLabel, confirmButtonString);
}

void UIPopup::OnCloseButtonClicked() {
    // Hide is not called directly: UiManager opened the popup and is the one told to close it.
    UiManager::ClosePanel(*this);
}

}  // namespace tavrik
