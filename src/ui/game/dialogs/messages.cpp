/*
 * Small message widgets that the game's dialogs are put together from. Most setters return the
 * object itself, so that setting a text and showing it can be chained. Initialization is a
 * separate call that the owner makes: it captures a default text, stretches a popup or hides the
 * fader, depending on the class.
 */
#include "ui/game/dialogs/messages.h"

#include "core/config/edition.h"
#include "engine/animation/tween.h"
#include "engine/templates/fields.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text/text_label.h"

namespace tavrik {

TAVRIK_REGISTER(InternetConnectionToastMessage);
TAVRIK_REGISTER(FormMessage);
TAVRIK_REGISTER(Message);
TAVRIK_REGISTER(MessageHolder);
TAVRIK_REGISTER(PopupPanel);
TAVRIK_REGISTER(Fader);

void InternetConnectionToastMessage::Describe(Fields<InternetConnectionToastMessage>& fields) {
    fields.Required("errorPanel", &InternetConnectionToastMessage::errorPanel);
    fields.Required("loadingPanel", &InternetConnectionToastMessage::loadingPanel);
    fields.Method("Retry", &InternetConnectionToastMessage::Retry);
}

void InternetConnectionToastMessage::SetState(State newState) {
    // Exactly one of the two panels is active after this call, whichever state is given. Until the
    // first call their activity is what the layout set.
    state = newState;
    loadingPanel->SetActive(state == State::Loading);
    errorPanel->SetActive(state == State::Error);
}

void FormMessage::Describe(Fields<FormMessage>& fields) {
    fields.Required("text", &FormMessage::text);
}

FormMessage& FormMessage::SetMessage(std::string message) {
    text->SetText(std::move(message));
    return *this;
}

FormMessage& FormMessage::ShowFormMessage() {
    sceneObject->SetActive(true);
    return *this;
}

FormMessage& FormMessage::HideMessage() {
    sceneObject->SetActive(false);
    // The text is emptied as well, so showing the line again without a new message doesn't bring
    // back the old one.
    return SetMessage({});
}

void Message::Describe(Fields<Message>& fields) {
    fields.Base<Panel>();
    fields.Required("text", &Message::text);
}

Message& Message::Initialization() {
    // Must run before the first SetMessage, or that message becomes the default. Without it,
    // ResetMessage writes an empty text.
    defaultText = text->Text();
    return *this;
}

Message& Message::SetMessage(std::string message) {
    text->SetText(std::move(message));
    return *this;
}

void MessageHolder::Describe(Fields<MessageHolder>& fields) {
    fields.Base<Panel>();
    fields.Required("message", &MessageHolder::message);
}

PopupPanel& PopupPanel::Initialization() {
    if (TavrikPlatform::IsMobile()) {
        // Anchors from corner to corner tie the panel to the whole of its parent.
        GetRect().SetAnchors({0, 0}, {1, 1});
    }
    return *this;
}

PopupPanel& PopupPanel::ShowPopup() {
    FadeIn();
    return *this;
}

PopupPanel& PopupPanel::HidePopup() {
    // Closes without a fade, unlike showing.
    Hide();
    return *this;
}

void Fader::Describe(Fields<Fader>& fields) {
    fields.Required("canvasGroup", &Fader::canvasGroup);
}

void Fader::Initialization() {
    sceneObject->SetActive(false);
}

void Fader::FadeIn(Handler<> callback) {
    // A second call abandons the fade in progress along with its callback, which then never runs.
    fading.Stop();
    sceneObject->SetActive(true);
    fading = StartRoutine(Fade(std::move(callback)));
}

Task<> Fader::Fade(Handler<> callback) {
    co_await Tween(this, {.seconds = 0.2f, .ease = Ease::Linear}, [this](float t) { canvasGroup->alpha = t; });
    // Reached only after the tween has finished, so the caller's work starts behind a full cover.
    callback();
}

}  // namespace tavrik
