/*
 * Turns a reminder into a checked local notification and hands it to one of two stores. The shared
 * base moves the date back a little, checks title, body and date, builds the notification and
 * passes it to a storage hook that each subclass fills in. The mobile subclass forwards to the
 * device's local notifications, while the editor subclass keeps records in a vector. Listing and
 * cancelling go straight to the same store.
 */
#include "engagement/notifications/push_notifications_scheduler.h"

#include <stdexcept>

#include "core/diagnostics/logging.h"
#include "engine/io/enum_names.h"
#include "engine/io/format.h"

namespace tavrik {

namespace {

// Added to each requested date before it is checked against the clock. A reminder asked for at
// 12:00:00 is delivered at 12:01:00, so the request still passes at 12:00:30 and throws from
// 12:01:00 on.
constexpr double ExtraSeconds = 60;

}  // namespace

LocalNotifications::Notification APushNotificationScheduler::CreateNotification(const std::string& title,
                                                                                const std::string& body,
                                                                                DateTime deliveryDate,
                                                                                std::optional<int> id) {
    if (title.empty()) {
        throw std::invalid_argument("Notification title can not be null or empty");
    }
    if (body.empty()) {
        throw std::invalid_argument("Notification body can not be null or empty");
    }
    if (deliveryDate <= DateTime::Now()) {
        throw std::invalid_argument(Format("Scheduled date {0} is anterior to schedule call", deliveryDate.ToIso()));
    }
    // A missing id becomes 0, so reminders scheduled without one share that number here. The group
    // is the same constant that the mobile constructor registers as its channel; change both
    // together.
    return {.id = id.value_or(0),
            .title = title,
            .body = body,
            .group = ChannelId,
            .smallIcon = SmallIcon,
            .largeIcon = LargeIcon,
            .deliveryTime = deliveryDate};
}

void APushNotificationScheduler::ScheduleNotification(PushNotificationType type, const std::string& title,
                                                      const std::string& body, DateTime scheduledDate,
                                                      std::optional<int> id) {
    const DateTime delivery = scheduledDate.AddSeconds(ExtraSeconds);
    // The checks run while the argument is built, so a rejected reminder throws to the caller
    // before anything is stored or logged.
    CreateNotificationInternal(CreateNotification(title, body, delivery, id));
    Logging::Log(Format("[PushNotificationsManager] scheduled new notification of type {0} scheduled at {1}: {2} - {3}",
                        EnumName(type), delivery.ToIso(), title, body),
                 LogLevel::Debug);
}

// The library is initialized first: when that throws, no channel is registered.
MobilePushNotificationsScheduler::MobilePushNotificationsScheduler(const std::string& folder) {
    LocalNotifications::Initialize(folder);
    LocalNotifications::RegisterChannel({.id = ChannelId,
                                         .name = "Game Alerts",
                                         .description = "Game notifications",
                                         .showsBadge = true,
                                         .enableLights = false,
                                         .enableVibration = true,
                                         .isHighPriority = false});
}

void MobilePushNotificationsScheduler::CreateNotificationInternal(
    const LocalNotifications::Notification& notification) {
    LocalNotifications::Schedule(notification);
}

std::vector<LocalNotifications::Notification> MobilePushNotificationsScheduler::GetPendingNotifications() {
    return LocalNotifications::Pending();
}

void MobilePushNotificationsScheduler::CancelNotification(int id) {
    LocalNotifications::Cancel(id);
}

void EditorPushNotificationsScheduler::CreateNotificationInternal(
    const LocalNotifications::Notification& notification) {
    // Subtitle, data, badge number and auto-cancel keep the struct's defaults, since the base
    // never sets them. Entries are appended without looking for an equal id.
    pending.push_back({.Id = notification.id,
                       .Title = notification.title,
                       .Body = notification.body,
                       .Group = notification.group,
                       .DeliveryTime = notification.deliveryTime,
                       .Scheduled = true,
                       .SmallIcon = notification.smallIcon,
                       .LargeIcon = notification.largeIcon});
}

// Builds fresh copies, so changing the result leaves the store as it was. Entries whose delivery
// time has passed are still listed, because nothing here removes them by time.
std::vector<LocalNotifications::Notification> EditorPushNotificationsScheduler::GetPendingNotifications() {
    std::vector<LocalNotifications::Notification> list;
    for (const EditorPushNotification& notification : pending) {
        list.push_back({.id = notification.Id,
                        .title = notification.Title,
                        .body = notification.Body,
                        .group = notification.Group,
                        .smallIcon = notification.SmallIcon,
                        .largeIcon = notification.LargeIcon,
                        .deliveryTime = notification.DeliveryTime});
    }
    return list;
}

void EditorPushNotificationsScheduler::CancelNotification(int id) {
    // Removes every entry with this id, not just the first; an unknown id changes nothing.
    std::erase_if(pending, [id](const EditorPushNotification& notification) { return notification.Id == id; });
}

}  // namespace tavrik
