#pragma once

#include <string>

#include "ui/framework/widgets/new_ui_canvas_group.h"

namespace tavrik {

class TextLabel;

/// Shows either that the app is reconnecting, or that it could not.
class InternetConnectionToastMessage : public Component {
public:
    enum class State { Loading, Error };

    static void Describe(Fields<InternetConnectionToastMessage>& fields);

    Event<> onRetry;

    State CurrentState() const { return state; }
    void SetState(State newState);

private:
    void Retry() { onRetry(); }

    Ref<SceneObject> errorPanel;
    Ref<SceneObject> loadingPanel;
    State state = State::Loading;
};

/// A line below a form.
class FormMessage : public Component {
public:
    static void Describe(Fields<FormMessage>& fields);

    FormMessage& SetMessage(std::string message);
    FormMessage& ShowFormMessage();
    FormMessage& HideMessage();

private:
    Ref<TextLabel> text;
};

/// A text that can go back to what its layout wrote.
class Message : public Panel {
public:
    static void Describe(Fields<Message>& fields);

    Message& Initialization();
    Message& SetMessage(std::string message);
    Message& ResetMessage() { return SetMessage(defaultText); }

private:
    Ref<TextLabel> text;
    std::string defaultText;
};

class MessageHolder : public Panel {
public:
    static void Describe(Fields<MessageHolder>& fields);

    Ref<Message> message;
};

/// A panel that fades in, and on a phone fills its parent.
class PopupPanel : public Panel {
public:
    PopupPanel& Initialization();
    PopupPanel& ShowPopup();
    PopupPanel& HidePopup();
};

/// Covers the screen in a fifth of a second.
class Fader : public Component {
public:
    static void Describe(Fields<Fader>& fields);

    void Initialization();
    void FadeIn(Handler<> callback = {});

private:
    Task<> Fade(Handler<> callback);

    Ref<CanvasGroup> canvasGroup;
    TaskHandle fading;
};

}  // namespace tavrik
