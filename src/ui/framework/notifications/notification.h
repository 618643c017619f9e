#pragma once

#include <string>

#include "engine/object/event.h"
#include "engine/scene/component.h"

namespace tavrik {

class TextLabel;

/// A short notice inside a screen. Its template binds the two events to whatever shows and hides it.
class Notification : public Component {
public:
    static void Describe(Fields<Notification>& fields);

    Event<> onShowNotification;
    Event<> onHideNotification;

    void ShowNotification(std::string message);
    /// With a duration of 0 it stays until it is hidden.
    void ShowNotification(std::string message, float duration);
    void HideNotification();

private:
    Task<> HideAfter(float seconds);

    Ref<TextLabel> text;
    float defaultDuration = 2;
    TaskHandle delayedHide;
};

}  // namespace tavrik
