/*
 * Schedules and cancels the app's local reminders through one component that outlives scene
 * changes. The static operations work on that instance and do nothing without it. Each reminder
 * exists twice under the same id, in the metadata file and in the platform scheduler, and
 * ScheduleNotification and CancelNotification keep the two in step. The methods for each kind of
 * reminder first cancel the earlier ones, then schedule new ones from the config. Notifications
 * that the system delivers without showing are queued and appear as banners inside the app.
 */
#include "engagement/notifications/push_notifications_manager.h"

#include <cmath>

#include "catalogue/localization/main_localization_service.h"
#include "core/config/edition.h"
#include "core/diagnostics/logging.h"
#include "engine/io/files.h"
#include "engine/math/random.h"
#include "engine/platform/host.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/text/rich_text.h"
#include "ui/framework/ui_manager.h"

namespace tavrik {

namespace {

/// Older versions gave their login reminders these ids.
constexpr int FirstLegacyLoginId = 100;
// Serves both as the alert's duration and as the wait before the next one, so banners follow each
// other without overlapping.
constexpr double BannerSeconds = 5;

// Keeps a failure in reminders, such as an invalid trigger in the config, from reaching the
// caller. What the action did before the exception stays done: if GenerateNotificationConfigs
// throws, the old reminders are already cancelled and no new ones replace them.
void Guard(const char* what, const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        Logging::LogCrashReportException(std::string("[PushNotificationsManager] ") + what + ": " + error.what());
    }
}

std::string Text(const std::string& key, const TextParameters& parameters = {}) {
    return MainLocalizationService::Instance().GetLocalizedValue(key, parameters);
}

}  // namespace

TAVRIK_REGISTER(PushNotificationsManager);

void PushNotificationsManager::Describe(Fields<PushNotificationsManager>& fields) {
    fields.Add("config", &PushNotificationsManager::configName);
}

void PushNotificationsManager::OnWake() {
    // A second copy, or one in Studio, leaves before it sets anything up. OnDestroy compares
    // instance with this, so the copy's end neither clears the live instance nor shuts
    // notifications down.
    if (instance || TavrikProduct::IsStudio()) {
        Destroy(this);
        return;
    }
    instance = this;
    // Must be loaded before Init, which counts the login triggers in it.
    config = ResourceSet::App().Load<PushNotificationsConfig>(configName);
    Init(std::make_unique<MobilePushNotificationsScheduler>(DataFolder()), DataFolder());
    LocalNotifications::UseDesktopService(&Host::Current() != &HeadlessHost::Get());
    LocalNotifications::Logged().Add(this, [](const std::string& line) { Logging::Log(line, LogLevel::Debug); });
    LocalNotifications::Delivered().Add(this, [this](const LocalNotifications::Notification& notification, bool shown) {
        if (!shown) {
            banners.push_back(notification);
            // Only the step from empty to one starts the routine. A second notification makes the
            // size 2 and is picked up by the routine already running; starting another would show
            // banners on top of each other.
            if (banners.size() == 1) {
                bannerRoutine = StartRoutine(ShowBanners());
            }
        }
    });
    sceneObject->KeepAcrossScenes();
}

void PushNotificationsManager::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
        LocalNotifications::ShutDown();
    }
}

void PushNotificationsManager::Init(std::unique_ptr<IPushNotificationsScheduler> scheduler, const std::string& folder) {
    pushNotificationsScheduler = std::move(scheduler);
    metaDataManager = std::make_unique<PushNotificationMetaDataManager>(folder);
    // Reminders from older versions are not in the metadata, so they can't be found by type and
    // are cancelled by their fixed ids instead. With three login triggers in the config these are
    // 100, 101 and 102; without a config none are cancelled.
    if (metaDataManager->IsNewFile()) {
        Logging::Log("No notifications metadata file found, cancelling scheduled legacy login reminder notifications",
                     LogLevel::Debug);
        const int logins = config ? config->LoginReminderNotificationsConfig().NumTriggerConfigs() : 0;
        for (int id = FirstLegacyLoginId; id < FirstLegacyLoginId + logins; ++id) {
            pushNotificationsScheduler->CancelNotification(id);
        }
    }
}

Task<> PushNotificationsManager::ShowBanners() {
    // The one that shows stays first in the queue, so that one that comes meanwhile waits for it.
    while (!banners.empty()) {
        // This reference is used only before the wait. A notification arriving during the wait is
        // appended to the vector, which may move its elements and leave the reference dangling.
        const LocalNotifications::Notification& next = banners.front();
        // A title or body that a user typed shows as typed, tags and all.
        UiManager::ShowAlert("<b>" + EscapeRichText(next.title) + "</b>\n" + EscapeRichText(next.body), BannerSeconds,
                             AlertNotificationTypeEnum::Info, false, true);
        co_await RealSeconds(BannerSeconds);
        banners.erase(banners.begin());
    }
}

int PushNotificationsManager::ScheduleNotification(PushNotificationType type, const std::string& title,
                                                   const std::string& body, DateTime date, const std::string& data) {
    if (!instance) {
        return 0;
    }
    PushNotificationMetaDataManager& metaData = *instance->metaDataManager;
    // The id comes from the metadata and is recorded there before the scheduler gets it, so the
    // next call can't pick it again. The caller can hand the returned id to CancelNotification.
    const int id = metaData.FreeId();
    metaData.Add({.Type = type, .Id = id, .Data = data, .ScheduledTimeStamp = date.UnixSeconds()});
    instance->pushNotificationsScheduler->ScheduleNotification(type, title, body, date, id);
    return id;
}

void PushNotificationsManager::CancelNotification(int id) {
    if (instance) {
        // Removing the entry also frees its id for a later reminder, so the scheduler must drop
        // the old one as well.
        instance->metaDataManager->Remove(id);
        instance->pushNotificationsScheduler->CancelNotification(id);
    }
}

void PushNotificationsManager::CancelAllNotificationsOfType(PushNotificationType type) {
    if (instance) {
        // OfType returns copies, so CancelNotification can erase entries from the manager's list
        // while this loop runs.
        for (const PushNotification& notification : instance->metaDataManager->OfType(type)) {
            CancelNotification(notification.Id);
        }
    }
}

void PushNotificationsManager::CancelPublishedGameReminders(const std::string& gameId) {
    if (instance) {
        for (const PushNotification& notification :
             instance->metaDataManager->OfType(PushNotificationType::NewGamePublishedReminder)) {
            // For this type Data holds the game's id, so reminders for other published games stay.
            if (notification.Data == gameId) {
                CancelNotification(notification.Id);
            }
        }
    }
}

void PushNotificationsManager::ScheduleLoginReminders() {
    if (!instance || !instance->config) {
        return;
    }
    Guard("login reminders", [] {
        // Every call restarts the series from now. A trigger of 24 hours is due 1440 minutes after
        // the latest call, however often the method runs.
        CancelAllNotificationsOfType(PushNotificationType::LoginReminder);
        for (const NotificationConfig& reminder :
             GenerateNotificationConfigs(instance->config->LoginReminderNotificationsConfig())) {
            ScheduleNotification(PushNotificationType::LoginReminder, Text(reminder.textKeys.titleKey),
                                 Text(reminder.textKeys.bodyKey),
                                 DateTime::Now().AddSeconds(reminder.delayMinutes * SecondsPerMinute),
                                 std::to_string(reminder.delayMinutes));
        }
    });
}

void PushNotificationsManager::SchedulePublishedGameReminders(const std::string& gameTitle, const std::string& gameId) {
    if (!instance || !instance->config) {
        return;
    }
    Guard("published game reminders", [&] {
        // Publishing the same game again replaces its reminders instead of adding a second set.
        // Draft reminders go whatever game they were meant for, as they carry no game id.
        CancelPublishedGameReminders(gameId);
        CancelAllNotificationsOfType(PushNotificationType::NewDraftUnpublishedReminder);
        for (const NotificationConfig& reminder :
             GenerateNotificationConfigs(instance->config->NewPublishedGameNotificationsConfig())) {
            ScheduleNotification(PushNotificationType::NewGamePublishedReminder, Text(reminder.textKeys.titleKey),
                                 Text(reminder.textKeys.bodyKey, {{"title", gameTitle}}),
                                 DateTime::Now().AddSeconds(reminder.delayMinutes * SecondsPerMinute), gameId);
        }
    });
}

void PushNotificationsManager::ScheduleUnpublishedDraftReminders() {
    if (!instance || !instance->config) {
        return;
    }
    Guard("draft reminders", [] {
        CancelAllNotificationsOfType(PushNotificationType::NewDraftUnpublishedReminder);
        for (const NotificationConfig& reminder :
             GenerateNotificationConfigs(instance->config->NewUnpublishedDraftNotificationsConfig())) {
            // No data is passed, so these reminders can be found again only by their type.
            ScheduleNotification(PushNotificationType::NewDraftUnpublishedReminder, Text(reminder.textKeys.titleKey),
                                 Text(reminder.textKeys.bodyKey),
                                 DateTime::Now().AddSeconds(reminder.delayMinutes * SecondsPerMinute));
        }
    });
}

void PushNotificationsManager::ScheduleFreeSuperLikeReminders() {
    if (!instance || !instance->config) {
        return;
    }
    Guard("free super like reminder", [] {
        CancelAllNotificationsOfType(PushNotificationType::FreeSuperLike);
        // Without a callback the cooldown counts as 0, which makes the reminder due at once.
        const double milliseconds = remainingFreeSuperLikeCooldown ? remainingFreeSuperLikeCooldown() : 0;
        // Rounds up so that the reminder never comes before the cooldown ends: 90500 milliseconds
        // are about 1.51 minutes and become 2.
        const int minutes = static_cast<int>(std::ceil(milliseconds / 1000 / SecondsPerMinute));
        const auto& pool = instance->config->SuperLikeConfig().textsKeysPool;
        // An empty pool is no error here, unlike in GenerateNotificationConfigs. The earlier
        // reminder is already cancelled by then, so none remains.
        if (pool.empty()) {
            return;
        }
        const NotificationTextKeys& keys = pool[static_cast<size_t>(Random::Range(0, static_cast<int>(pool.size())))];
        ScheduleNotification(PushNotificationType::FreeSuperLike, Text(keys.titleKey), Text(keys.bodyKey),
                             DateTime::Now().AddSeconds(minutes * SecondsPerMinute), std::to_string(minutes));
    });
}

}  // namespace tavrik
