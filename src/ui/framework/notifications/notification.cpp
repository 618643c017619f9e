/*
 * Sets a text, raises the show event and, where a duration applies, schedules the hide event.
 * `delayedHide` holds the one pending timer, which each new message replaces.
 */
#include "ui/framework/notifications/notification.h"

#include <cmath>

#include "engine/templates/fields.h"
#include "engine/ui/text/text_label.h"

namespace tavrik {

TAVRIK_REGISTER(Notification);

void Notification::Describe(Fields<Notification>& fields) {
    fields.Required("text", &Notification::text);
    fields.Add("defaultDuration", &Notification::defaultDuration);
    fields.Add("onShowNotification", &Notification::onShowNotification);
    fields.Add("onHideNotification", &Notification::onHideNotification);
    fields.Method("HideNotification", &Notification::HideNotification);
}

void Notification::ShowNotification(std::string message) {
    // The 0 keeps the other overload from starting a timer, since the next line starts one with
    // the default. The absolute value makes a default of -2 wait 2 seconds.
    ShowNotification(std::move(message), 0);
    delayedHide = HideAfter(std::abs(defaultDuration));
}

void Notification::ShowNotification(std::string message, float duration) {
    text->SetText(std::move(message));
    onShowNotification();
    // Without this, the timer of an earlier message would hide the new one too soon.
    delayedHide.Stop();
    if (duration > 0) {
        delayedHide = HideAfter(duration);
    }
}

void Notification::HideNotification() {
    onHideNotification();
}

Task<> Notification::HideAfter(float seconds) {
    co_await Seconds(seconds);
    HideNotification();
}

}  // namespace tavrik
