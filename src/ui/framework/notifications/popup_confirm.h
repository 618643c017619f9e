/*
 * Declares a panel that asks a yes-or-no question and holds one handler for each answer.
 */
#pragma once

#include <string_view>

#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

class TextLabel;

/// A question with two answers.
class PopupConfirm : public UIPanel {
public:
    static void Describe(Fields<PopupConfirm>& fields);

    /// The four texts are keys.
    void ShowPopupConfirm(std::string_view title, std::string_view message, std::string_view yes, std::string_view no,
                          Handler<> onYes, Handler<> onNo = {});
    void OnYesButtonClick();
    void OnNoButtonClick();

private:
    Ref<TextLabel> titleText;
    Ref<TextLabel> messageText;
    Ref<TextLabel> yesButtonText;
    Ref<TextLabel> noButtonText;
    // Hiding does not clear the handlers; what they capture lives until the next ShowPopupConfirm
    // or the end of the panel.
    Handler<> yesAction;
    Handler<> noAction;
};

}  // namespace tavrik
