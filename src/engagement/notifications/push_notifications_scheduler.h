#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engagement/notifications/push_notification_metadata.h"
#include "engine/io/date_time.h"
#include "engine/platform/notifications.h"

namespace tavrik {

/// Hands reminders to the device's local notifications.
class IPushNotificationsScheduler {
public:
    virtual ~IPushNotificationsScheduler() = default;
    virtual void ScheduleNotification(PushNotificationType type, const std::string& title, const std::string& body,
                                      DateTime scheduledDate, std::optional<int> id = {}) = 0;
    virtual std::vector<LocalNotifications::Notification> GetPendingNotifications() = 0;
    virtual void CancelNotification(int id) = 0;
};

class APushNotificationScheduler : public IPushNotificationsScheduler {
public:
    static constexpr const char* ChannelId = "tavrik_channel_main";
    static constexpr const char* SmallIcon = "icon_0";
    static constexpr const char* LargeIcon = "icon_1";

    void ScheduleNotification(PushNotificationType type, const std::string& title, const std::string& body,
                              DateTime scheduledDate, std::optional<int> id = {}) override;

protected:
    /// Throws at an empty title or body, and at a delivery that is not later than now.
    static LocalNotifications::Notification CreateNotification(const std::string& title, const std::string& body,
                                                               DateTime deliveryDate, std::optional<int> id);
    virtual void CreateNotificationInternal(const LocalNotifications::Notification& notification) = 0;
};

/// The device's own schedule. Creating it registers the app's one channel.
class MobilePushNotificationsScheduler : public APushNotificationScheduler {
public:
    /// Throws when the local notifications were initialized already.
    explicit MobilePushNotificationsScheduler(const std::string& folder);

    std::vector<LocalNotifications::Notification> GetPendingNotifications() override;
    void CancelNotification(int id) override;

private:
    void CreateNotificationInternal(const LocalNotifications::Notification& notification) override;
};

struct EditorPushNotification {
    int Id = 0;
    std::string Title;
    std::string Body;
    std::string Subtitle;
    std::string Data;
    std::string Group;
    int BadgeNumber = 0;
    bool ShouldAutoCancel = true;
    DateTime DeliveryTime;
    bool Scheduled = false;
    std::string SmallIcon;
    std::string LargeIcon;
};

/// In memory, for tests and tools, which must not touch the device's schedule.
class EditorPushNotificationsScheduler : public APushNotificationScheduler {
public:
    std::vector<LocalNotifications::Notification> GetPendingNotifications() override;
    void CancelNotification(int id) override;

    std::vector<EditorPushNotification> pending;

private:
    void CreateNotificationInternal(const LocalNotifications::Notification& notification) override;
};

}  // namespace tavrik
