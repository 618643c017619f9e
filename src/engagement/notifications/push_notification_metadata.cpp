/*
 * Keeps the list of scheduled reminders in memory and mirrors it as JSON in one file. The
 * constructor loads the list, drops expired entries and saves the result; after that Add and
 * Remove save whenever they alter it. RemoveExpired changes only the list in memory, so the
 * constructor's final write is what stores its effect.
 */
#include "engagement/notifications/push_notification_metadata.h"

#include <algorithm>
#include <climits>
#include <set>
#include <stdexcept>

#include "core/diagnostics/logging.h"
#include "engine/io/date_time.h"
#include "engine/io/files.h"
#include "engine/io/format.h"

namespace tavrik {

PushNotificationMetaDataManager::PushNotificationMetaDataManager(const std::string& folder)
    : path(JoinPath(folder, FileName)) {
    const std::optional<std::string> text = ReadFileIfExists(path);
    // True for a missing file and, further down, for an unreadable one.
    // PushNotificationsManager::Init takes it as the sign to cancel reminders from older versions.
    isNewFile = !text;
    if (text) {
        try {
            metaData = FromJsonText<PushNotificationsMetaData>(*text);
            RemoveExpired();
        } catch (const std::exception& error) {
            Logging::LogCrashReportException(std::string("Error when parsing notifications metadata file: ") +
                                             error.what());
            // Starts again with an empty list, so the write below replaces the unreadable file and
            // the next run can parse it.
            metaData = {};
            isNewFile = true;
        }
    }
    Write();
}

std::vector<PushNotification> PushNotificationMetaDataManager::OfType(PushNotificationType type) const {
    std::vector<PushNotification> found;
    for (const PushNotification& notification : metaData.PushNotifications) {
        if (notification.Type == type) {
            found.push_back(notification);
        }
    }
    return found;
}

std::optional<PushNotification> PushNotificationMetaDataManager::WithId(int id) const {
    for (const PushNotification& notification : metaData.PushNotifications) {
        if (notification.Id == id) {
            return notification;
        }
    }
    return std::nullopt;
}

// Ids of removed entries are given out again: with 0, 1 and 3 in use the result is 2, and with an
// empty list it is 0.
int PushNotificationMetaDataManager::FreeId() const {
    std::set<int> used;
    for (const PushNotification& notification : metaData.PushNotifications) {
        used.insert(notification.Id);
    }
    for (int id = 0; id < INT_MAX; ++id) {
        if (!used.contains(id)) {
            return id;
        }
    }
    throw std::runtime_error("No available notification id found");
}

void PushNotificationMetaDataManager::Add(const PushNotification& notification) {
    // Checked before anything changes, so a refused entry leaves both list and file as they were.
    if (WithId(notification.Id)) {
        throw std::invalid_argument(Format("Notification with id {0} already exists", notification.Id));
    }
    metaData.PushNotifications.push_back(notification);
    Write();
}

void PushNotificationMetaDataManager::Remove(int id) {
    auto& list = metaData.PushNotifications;
    const auto found = std::ranges::find(list, id, &PushNotification::Id);
    // An unknown id is ignored without a write. One erase is enough for entries that came through
    // Add, which refuses a duplicate id.
    if (found != list.end()) {
        list.erase(found);
        Write();
    }
}

void PushNotificationMetaDataManager::RemoveExpired() {
    const std::int64_t now = DateTime::Now().UnixSeconds();
    // An entry due exactly now stays: at 1000, a stamp of 999 goes and 1000 remains.
    std::erase_if(metaData.PushNotifications,
                  [&](const PushNotification& notification) { return notification.ScheduledTimeStamp < now; });
}

void PushNotificationMetaDataManager::Write() const {
    WriteFile(path, ToJsonText(metaData));
}

}  // namespace tavrik
