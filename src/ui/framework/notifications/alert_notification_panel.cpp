/*
 * Shows one alert as a coloured toast and dismisses it after a delay. OnShow copies the alert into
 * `previewData` and styles the panel from that copy; ShowRoutine later reads the duration from the
 * same copy, so OnShow has to run first. HideRoutine slides the toast out and then deactivates it.
 */
#include "ui/framework/notifications/alert_notification_panel.h"

#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text_label.h"

namespace tavrik {

TAVRIK_REGISTER(AlertNotificationPanel);

void AlertNotificationPanel::Describe(Fields<AlertNotificationPanel>& fields) {
    fields.Base<AnimatedPanel>();
    fields.Required("backgroundImage", &AlertNotificationPanel::backgroundImage);
    fields.Required("closeButtonImage", &AlertNotificationPanel::closeButtonImage);
    fields.Required("typeImage", &AlertNotificationPanel::typeImage);
    fields.Required("message", &AlertNotificationPanel::message);
    fields.Add("typeIcons", &AlertNotificationPanel::typeIcons);
    fields.Add("infoColor", &AlertNotificationPanel::infoColor);
    fields.Add("successColor", &AlertNotificationPanel::successColor);
    fields.Add("warningColor", &AlertNotificationPanel::warningColor);
    fields.Add("errorColor", &AlertNotificationPanel::errorColor);
    fields.Add("textPrimaryColor", &AlertNotificationPanel::textPrimaryColor);
    fields.Add("textSecondaryColor", &AlertNotificationPanel::textSecondaryColor);
    fields.Add("defaultDuration", &AlertNotificationPanel::defaultDuration);
}

// Info leaves the switch by its break and shares the final return, which also covers a value
// outside the enum.
Color AlertNotificationPanel::GetAlertTypeColor(AlertNotificationTypeEnum type) const {
    switch (type) {
        case AlertNotificationTypeEnum::Success:
            return successColor;
        case AlertNotificationTypeEnum::Warning:
            return warningColor;
        case AlertNotificationTypeEnum::Error:
            return errorColor;
        case AlertNotificationTypeEnum::Info:
            break;
    }
    return infoColor;
}

void AlertNotificationPanel::OnShow(const UiData& data) {
    // Data of another type leaves `previewData` as it was, so the panel then repeats the previous
    // alert, or the defaults if there was none.
    if (const auto* alert = data.As<AlertNotificationUIData>()) {
        previewData = *alert;
    }
    const Color ink = previewData.AlertType == AlertNotificationTypeEnum::Info ? textPrimaryColor : textSecondaryColor;
    backgroundImage->color = GetAlertTypeColor(previewData.AlertType);
    // The enum value is the index: Warning is 2 and takes the third icon. The template has to
    // supply four icons, since at() throws when the list is too short.
    typeImage->sprite = typeIcons.at(static_cast<std::size_t>(previewData.AlertType));
    typeImage->color = ink;
    closeButtonImage->color = ink;
    message->color = ink;
    message->SetText(previewData.Message);
    message->SetWeight(previewData.BoldText ? FontWeight::Bold : FontWeight::Regular);
}

Task<> AlertNotificationPanel::ShowRoutine() {
    state = PanelStates::Active;
    co_await AnimateIn();
    // The wait starts once the slide-in has ended. A Duration of 0 takes `defaultDuration`, which
    // is 5 seconds unless the template sets another.
    co_await RealSeconds(previewData.Duration == 0 ? defaultDuration : previewData.Duration);
    Hide();
}

Task<> AlertNotificationPanel::HideRoutine() {
    state = PanelStates::Inactive;
    co_await AnimateOut();
    // Comes after the animation, because deactivating the object earlier would cut the slide-out
    // short.
    sceneObject->SetActive(false);
}

}  // namespace tavrik
