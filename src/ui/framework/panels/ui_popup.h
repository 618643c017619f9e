#pragma once

#include <string>

#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

class Button;
class RichTranslationText;

/// A popup with a title, a description, and buttons to close and to confirm. It is opened through UiManager.
class UIPopup : public AnimatedPanel {
public:
    static void Describe(Fields<UIPopup>& fields);

    void OnCloseButtonClicked();
    virtual void OnConfirmButtonClicked() {}

protected:
    void OnWake() override;
    void OnFirstFrame() override;

    // Text keys; an empty one leaves its label as it is.
    std::string titleString;
    std::string descriptionString;
    std::string closeButtonString;
    std::string confirmButtonString;
    Ref<RichTranslationText> titleLabel;
    Ref<RichTranslationText> descriptionLabel;
    Ref<RichTranslationText> closeButtonLabel;
    Ref<RichTranslationText> confirmButtonLabel;
    Ref<Button> closeButton;
    Ref<Button> confirmButton;
};

}  // namespace tavrik
