#pragma once

#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/ui/graphics/sprite.h"
#include "ui/framework/notifications/alert_notification_type.h"
#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

class Image;
class TextLabel;

struct AlertNotificationUIData : IUiData {
    std::string Message;
    float Duration = 0;  ///< In seconds; 0 for the panel's default.
    AlertNotificationTypeEnum AlertType = AlertNotificationTypeEnum::Info;
    bool BoldText = false;
};

/// The toast of UiManager::ShowAlert: it slides in, stays for a while, and leaves by itself.
class AlertNotificationPanel : public AnimatedPanel {
public:
    static void Describe(Fields<AlertNotificationPanel>& fields);

    Color GetAlertTypeColor(AlertNotificationTypeEnum type) const;

private:
    void OnShow(const UiData& data) override;
    Task<> ShowRoutine() override;
    Task<> HideRoutine() override;

    Ref<Image> backgroundImage;
    Ref<Image> closeButtonImage;
    Ref<Image> typeImage;
    Ref<TextLabel> message;
    std::vector<Sprite> typeIcons;  ///< In the order of the types.
    Color infoColor;
    Color successColor;
    Color warningColor;
    Color errorColor;
    Color textPrimaryColor;  ///< On the info colour.
    Color textSecondaryColor;
    float defaultDuration = 5;
    AlertNotificationUIData previewData;
};

}  // namespace tavrik
