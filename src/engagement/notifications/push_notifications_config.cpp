/*
 * Names the fields of the reminder settings for the asset loader and turns a category of triggers
 * into concrete reminders. GenerateNotificationConfigs checks each trigger, draws one text pair
 * and converts the delay to minutes. It returns either the whole category or, by throwing,
 * nothing.
 */
#include "engagement/notifications/push_notifications_config.h"

#include <set>
#include <stdexcept>

#include "engine/io/format.h"
#include "engine/math/random.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(PushNotificationsConfig);

void NotificationTextKeys::Describe(Fields<NotificationTextKeys>& fields) {
    fields.Add("titleKey", &NotificationTextKeys::titleKey);
    fields.Add("bodyKey", &NotificationTextKeys::bodyKey);
}

void DelayedNotificationTriggerConfig::Describe(Fields<DelayedNotificationTriggerConfig>& fields) {
    fields.Add("delayHours", &DelayedNotificationTriggerConfig::delayHours);
    fields.Add("textsKeysPool", &DelayedNotificationTriggerConfig::textsKeysPool);
}

void NotificationCategoryConfig::Describe(Fields<NotificationCategoryConfig>& fields) {
    fields.Add("triggerConfigs", &NotificationCategoryConfig::triggerConfigs);
}

void PushNotificationsConfig::Describe(Fields<PushNotificationsConfig>& fields) {
    fields.Add("loginReminderNotificationsConfig", &PushNotificationsConfig::loginReminderNotificationsConfig);
    fields.Add("newPublishedGameNotificationsConfig", &PushNotificationsConfig::newPublishedGameNotificationsConfig);
    fields.Add("newUnpublishedDraftNotificationsConfig",
               &PushNotificationsConfig::newUnpublishedDraftNotificationsConfig);
    fields.Add("superLikeConfig", &PushNotificationsConfig::superLikeConfig);
}

std::vector<NotificationConfig> GenerateNotificationConfigs(const NotificationCategoryConfig& category) {
    std::vector<NotificationConfig> configs;
    // Lives for one call, so a delay must be unique within its category while two categories may
    // share it.
    std::set<int> delays;
    for (const DelayedNotificationTriggerConfig& trigger : category.triggerConfigs) {
        // Has to come before the draw, since an empty pool has no valid index.
        if (trigger.textsKeysPool.empty()) {
            throw std::invalid_argument(
                Format("PushNotificationsConfig: trigger config with delay {0} has no text keys", trigger.delayHours));
        }
        // The field's default of 0 fails here too, so a trigger whose delay was never set is
        // refused.
        if (trigger.delayHours < 1) {
            throw std::invalid_argument(
                Format("PushNotificationsConfig: trigger config with invalid delay {0}", trigger.delayHours));
        }
        // With delays 24, 72 and 24 the third insert fails and the two reminders already built are
        // discarded.
        if (!delays.insert(trigger.delayHours).second) {
            throw std::invalid_argument(
                Format("PushNotificationsConfig: duplicated trigger config with delay {0}", trigger.delayHours));
        }
        // The index relies on Range leaving out its upper bound: a pool of three must give 0, 1 or
        // 2.
        const auto pick = Random::Range(0, static_cast<int>(trigger.textsKeysPool.size()));
        // A delay of 24 hours becomes 1440 minutes.
        configs.push_back({trigger.delayHours * 60, trigger.textsKeysPool[static_cast<size_t>(pick)]});
    }
    return configs;
}

}  // namespace tavrik
