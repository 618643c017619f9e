#pragma once

#include <string>
#include <vector>

#include "engine/templates/resources.h"

namespace tavrik {

template <class T>
class Fields;

struct NotificationTextKeys {
    static void Describe(Fields<NotificationTextKeys>& fields);
    std::string titleKey;
    std::string bodyKey;
};

struct DelayedNotificationTriggerConfig {
    static void Describe(Fields<DelayedNotificationTriggerConfig>& fields);
    int delayHours = 0;
    std::vector<NotificationTextKeys> textsKeysPool;
};

struct NotificationCategoryConfig {
    static void Describe(Fields<NotificationCategoryConfig>& fields);
    std::vector<DelayedNotificationTriggerConfig> triggerConfigs;

    int NumTriggerConfigs() const { return static_cast<int>(triggerConfigs.size()); }
};

/// One reminder of a category, as it is to be scheduled.
struct NotificationConfig {
    int delayMinutes = 0;
    NotificationTextKeys textKeys;
};

/// The reminders' delays and texts: `content/config/push_notifications.xml`.
class PushNotificationsConfig : public ConfigAsset {
public:
    static void Describe(Fields<PushNotificationsConfig>& fields);

    const NotificationCategoryConfig& LoginReminderNotificationsConfig() const {
        return loginReminderNotificationsConfig;
    }
    const NotificationCategoryConfig& NewPublishedGameNotificationsConfig() const {
        return newPublishedGameNotificationsConfig;
    }
    const NotificationCategoryConfig& NewUnpublishedDraftNotificationsConfig() const {
        return newUnpublishedDraftNotificationsConfig;
    }
    const DelayedNotificationTriggerConfig& SuperLikeConfig() const { return superLikeConfig; }

    NotificationCategoryConfig loginReminderNotificationsConfig;
    NotificationCategoryConfig newPublishedGameNotificationsConfig;
    NotificationCategoryConfig newUnpublishedDraftNotificationsConfig;
    DelayedNotificationTriggerConfig superLikeConfig;  ///< Only its texts are used.
};

/// One reminder a trigger, its texts drawn at random from the trigger's pool. Throws at a pool that is empty, a delay
/// below an hour or one that came before in the category.
std::vector<NotificationConfig> GenerateNotificationConfigs(const NotificationCategoryConfig& category);

}  // namespace tavrik
