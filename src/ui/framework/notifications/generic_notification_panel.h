#pragma once

#include <string>
#include <vector>

#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

class Button;
class RichTranslationText;

struct GenericNotificationData : IUiData {
    std::string TitleLocaKey;
    std::string MessageLocaKey;
    std::string ConfirmButtonLocaKey;
    Handler<> ConfirmButtonCallback;
    std::string CancelButtonLocaKey;  ///< Empty for no cancel button.
    Handler<> CancelButtonCallback;
    std::vector<std::string> MessageLocaParams;  ///< A user's words need EscapeRichText.
};

/// A message to confirm or to cancel. A running game's controls rest while it shows.
class GenericNotificationPanel : public AnimatedPanel {
public:
    using GenericNotificationData = tavrik::GenericNotificationData;

    static void Describe(Fields<GenericNotificationPanel>& fields);

    /// Only the first answer of a showing counts.
    void OnConfirm() { Answer(confirmActionCallback); }
    void OnCancel() { Answer(cancelActionCallback); }
    bool ConsumesEscapeKey() const override { return true; }
    void ConsumeEscapeKey() override { OnCancel(); }

protected:
    void OnWake() override;
    void OnDestroy() override;
    void Update() override;
    Task<> ShowRoutine() override;
    Task<> HideRoutine() override;

private:
    void Apply(const GenericNotificationData& data);
    void Answer(Handler<> action);

    Ref<RichTranslationText> title;
    Ref<RichTranslationText> message;
    Ref<RichTranslationText> confirmButtonLabel;
    Ref<RichTranslationText> cancelButtonLabel;
    Ref<Button> confirmButton;
    Ref<Button> cancelButton;
    Ref<Button> closeButton;
    Handler<> confirmActionCallback;
    Handler<> cancelActionCallback;
    bool awaitsAnswer = false;
};

/// A second one, which can be open at the same time.
class GenericNotificationPopup : public GenericNotificationPanel {};

}  // namespace tavrik
