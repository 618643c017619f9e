/*
 * Fills a two-button question popup with localized texts, keeps one handler for each answer, and
 * opens the panel through the inherited Show. Each button method runs its handler first and then
 * hides the popup.
 */
#include "ui/framework/notifications/popup_confirm.h"

#include "catalogue/localization/main_localization_service.h"
#include "engine/templates/fields.h"
#include "engine/ui/text/text_label.h"

namespace tavrik {

TAVRIK_REGISTER(PopupConfirm);

void PopupConfirm::Describe(Fields<PopupConfirm>& fields) {
    fields.Base<UIPanel>();
    // ShowPopupConfirm uses the labels without a null check, so it relies on all four being bound.
    fields.Required("titleText", &PopupConfirm::titleText);
    fields.Required("messageText", &PopupConfirm::messageText);
    fields.Required("yesButtonText", &PopupConfirm::yesButtonText);
    fields.Required("noButtonText", &PopupConfirm::noButtonText);
    fields.Method("OnYesButtonClick", &PopupConfirm::OnYesButtonClick);
    fields.Method("OnNoButtonClick", &PopupConfirm::OnNoButtonClick);
}

void PopupConfirm::ShowPopupConfirm(std::string_view title, std::string_view message, std::string_view yes,
                                    std::string_view no, Handler<> onYes, Handler<> onNo) {
    // A question may come without a title; its label then takes no room.
    titleText->sceneObject->SetActive(!title.empty());
    titleText->SetText(title.empty() ? std::string() : Localize(title));
    messageText->SetText(Localize(message));
    yesButtonText->SetText(Localize(yes));
    noButtonText->SetText(Localize(no));
    // Show ignores a panel that is already active, but the texts and handlers are replaced all the
    // same: an open popup turns into the new question.
    yesAction = std::move(onYes);
    noAction = std::move(onNo);
    Show();
}

void PopupConfirm::OnYesButtonClick() {
    yesAction();
    Hide();
}

void PopupConfirm::OnNoButtonClick() {
    noAction();
    Hide();
}

}  // namespace tavrik
