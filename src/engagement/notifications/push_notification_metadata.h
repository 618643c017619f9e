#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/record.h"

namespace tavrik {

enum class PushNotificationType {
    None,
    Debug,
    LoginReminder,
    NewGamePublishedReminder,
    NewDraftUnpublishedReminder,
    FreeSuperLike
};

/// A reminder that the app scheduled, as its file keeps it.
struct PushNotification {
    PushNotificationType Type = PushNotificationType::None;
    int Id = 0;
    std::string Data;                     ///< The delay in minutes, or the published game's id.
    std::int64_t ScheduledTimeStamp = 0;  ///< Seconds since 1970 in UTC.
    TAVRIK_RECORD(Type, Id, Data, ScheduledTimeStamp)
};

struct PushNotificationsMetaData {
    static constexpr int CurrentFormatVersion = 1;
    int FormatVersion = CurrentFormatVersion;
    std::vector<PushNotification> PushNotifications;
    TAVRIK_RECORD(FormatVersion, PushNotifications)
};

/// The reminders that the app scheduled, so that it can find its own by kind or game in later runs. It reads the file
/// once and writes it whole at every change.
class PushNotificationMetaDataManager {
public:
    static constexpr const char* FileName = "notifications_metadata.txt";

    /// Reads the file in the folder, drops what has expired and writes it back.
    explicit PushNotificationMetaDataManager(const std::string& folder);

    bool IsNewFile() const { return isNewFile; }
    const std::vector<PushNotification>& Notifications() const { return metaData.PushNotifications; }

    std::vector<PushNotification> OfType(PushNotificationType type) const;
    std::optional<PushNotification> WithId(int id) const;
    /// The lowest id that no entry uses.
    int FreeId() const;
    /// Throws at an id that is there already.
    void Add(const PushNotification& notification);
    void Remove(int id);
    void RemoveExpired();

private:
    void Write() const;

    std::string path;
    PushNotificationsMetaData metaData;
    bool isNewFile = false;
};

}  // namespace tavrik
