#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engagement/notifications/push_notification_metadata.h"
#include "engagement/notifications/push_notifications_config.h"
#include "engagement/notifications/push_notifications_scheduler.h"
#include "engine/scene/component.h"

namespace tavrik {

/// Brings users back with reminders that the device shows later: after a launch, a publish, a first draft and when the
/// next free super like can be claimed. It wakes in the bootstrap scene and stays; Studio has none. Each operation does
/// nothing without it.
class PushNotificationsManager : public Component {
public:
    static void Describe(Fields<PushNotificationsManager>& fields);

    static inline Ref<PushNotificationsManager> instance;
    /// How long until the next free super like, in milliseconds; the super likes set it.
    static inline std::function<double()> remainingFreeSuperLikeCooldown;

    static void ScheduleLoginReminders();
    static void SchedulePublishedGameReminders(const std::string& gameTitle, const std::string& gameId);
    static void CancelPublishedGameReminders(const std::string& gameId);
    static void ScheduleUnpublishedDraftReminders();
    static void ScheduleFreeSuperLikeReminders();
    /// Gives the id, or 0 without a manager.
    static int ScheduleNotification(PushNotificationType type, const std::string& title, const std::string& body,
                                    DateTime date, const std::string& data = {});
    static void CancelAllNotificationsOfType(PushNotificationType type);
    static void CancelNotification(int id);

    /// For tests and tools: the manager over this scheduler and data folder.
    void Init(std::unique_ptr<IPushNotificationsScheduler> scheduler, const std::string& folder);
    void SetConfig(std::shared_ptr<const PushNotificationsConfig> newConfig) { config = std::move(newConfig); }
    IPushNotificationsScheduler& Scheduler() { return *pushNotificationsScheduler; }
    PushNotificationMetaDataManager& MetaData() { return *metaDataManager; }

private:
    void OnWake() override;
    void OnDestroy() override;
    /// Shows those that no desktop service took, one after another.
    Task<> ShowBanners();

    std::string configName = "config/push_notifications";
    std::shared_ptr<const PushNotificationsConfig> config;
    std::unique_ptr<IPushNotificationsScheduler> pushNotificationsScheduler;
    std::unique_ptr<PushNotificationMetaDataManager> metaDataManager;
    std::vector<LocalNotifications::Notification> banners;
    Task<> bannerRoutine;
};

}  // namespace tavrik
