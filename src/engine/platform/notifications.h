#pragma once

#include <string>
#include <vector>

#include "engine/io/date_time.h"
#include "engine/io/record.h"
#include "engine/object/event.h"

/// Notifications that the app schedules for itself on this device. A desktop has no alarm that wakes a closed program,
/// so they are shown only while the app runs: through the desktop's notification service, or, where none answers, as
/// a banner in the app.
namespace tavrik::LocalNotifications {

struct Channel {
    std::string id;
    std::string name;
    std::string description;
    bool showsBadge = true;
    bool enableLights = false;
    bool enableVibration = true;
    bool isHighPriority = false;
};

struct Notification {
    int id = 0;
    std::string title;
    std::string body;
    std::string group;      ///< The channel's id.
    std::string smallIcon;  ///< The name of an icon of the app.
    std::string largeIcon;
    DateTime deliveryTime;
    TAVRIK_RECORD(id, title, body, group, smallIcon, largeIcon, deliveryTime)
};

enum class Permission { Allowed, Denied };

/// Reads the schedule kept in this folder; one that came due while the app was closed is dropped, and logged. Throws
/// when it was opened already.
void Initialize(const std::string& folder);
bool IsInitialized();
/// Closes the schedule and ends the thread that delivers.
void ShutDown();

void RegisterChannel(const Channel& channel);
const std::vector<Channel>& Channels();
/// A desktop asks nobody.
Permission RequestPermission();

/// An id that is scheduled already is replaced.
void Schedule(const Notification& notification);
std::vector<Notification> Pending();
void Cancel(int id);

/// Raised on the main thread for each notification that came due; `shownByService` tells whether the desktop showed
/// it, else the app shows it itself.
Event<const Notification&, bool>& Delivered();
/// Where `Delivered` gives what reaches the desktop's service: none in a run without a window.
void UseDesktopService(bool use);

/// The line of the log for notifications dropped at start.
Event<const std::string&>& Logged();

}  // namespace tavrik::LocalNotifications
