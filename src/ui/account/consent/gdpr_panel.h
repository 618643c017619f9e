#pragma once

#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

class Button;
class RichTranslationText;

/// Asks for consent to the terms, and stays until it is given. Its layout is ui/account/consent/gdpr_panel.
class GDPRPanel : public UIPanel {
public:
    static void Describe(Fields<GDPRPanel>& fields);

private:
    void OnWake() override;
    Task<> ShowRoutine() override;
    Task<> SubmitGDPRAsync();

    Ref<RichTranslationText> descriptionTextField;
    Ref<Button> submitButton;
};

}  // namespace tavrik
