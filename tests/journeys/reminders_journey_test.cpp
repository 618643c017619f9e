/*
 * Runs the app without a window and compares three views of a reminder: the manager's recorded
 * metadata, what the platform still holds as pending, and the banner on the screen. A test first
 * brings the app to its menu and then reads the metadata. The app's clock is pushed forward where
 * a reminder must fall due.
 */
#include <chrono>
#include <thread>

#include "engagement/notifications/push_notifications_manager.h"
#include "engine/io/files.h"
#include "engine/platform/host.h"
#include "engine/platform/notifications.h"
#include "tests/journeys/game_pages_journey.h"
#include "ui/menu/shell/main_menu_ui.h"

namespace tavrik {
namespace {

using RemindersJourney = GamePagesJourney;

TEST_F(RemindersJourney, TheMenuSchedulesLoginRemindersAndADueOneShowsAsABanner) {
    OpenMenu();
    const std::vector<PushNotification> logins =
        PushNotificationsManager::instance->MetaData().OfType(PushNotificationType::LoginReminder);
    ASSERT_EQ(logins.size(), 2u);
    EXPECT_EQ(logins[0].Data, "1440");
    EXPECT_EQ(logins[1].Data, "4320");
    EXPECT_TRUE(FileExists(JoinPath(DataFolder(), "notifications_metadata.txt")));

    PushNotificationsManager::ScheduleNotification(PushNotificationType::Debug, "<b>x</b>", "Typed as it is.",
                                                   DateTime::Now().AddSeconds(60));
    // The debug reminder is set for 60 seconds ahead, so a jump of 121 leaves it about 61 seconds
    // overdue, while the two login reminders stay pending.
    DateTime::AdvanceClock(121);
    // The platform's thread sees the clock; no desktop service answers in a run without a window.
    for (int step = 0; step < 100 && HeadlessHost::Get().deliveredNotifications.empty(); ++step) {
        // A real sleep, because delivery happens on another thread. A hundred rounds of 10 ms give
        // it at least a second before the count below fails.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        app.Step();
    }
    ASSERT_EQ(HeadlessHost::Get().deliveredNotifications.size(), 1u);
    // The title's tags show as typed, on the line above the body.
    const std::string banner = "<b>x</b> Typed as it is.";
    app.Until(banner);
    EXPECT_EQ(LocalNotifications::Pending().size(), 2u) << "the two login reminders are left";
    // Nothing taps the banner, so it has to go by itself within this wait.
    app.Wait(6);
    EXPECT_FALSE(app.IsVisible(banner));
}

TEST_F(RemindersJourney, ClaimingTheFreeSuperLikeRemindsWhenTheNextIsDue) {
    OpenMenu();
    app.Tap("Coins");
    app.Until("Claim");
    // Read before the tap, so the time the claim takes adds to the measured gap; the tolerance of
    // 120 seconds covers it.
    const DateTime claimed = DateTime::Now();
    app.Tap("Claim");
    app.Until([] {
        return !PushNotificationsManager::instance->MetaData().OfType(PushNotificationType::FreeSuperLike).empty();
    });
    const std::vector<PushNotification> reminders =
        PushNotificationsManager::instance->MetaData().OfType(PushNotificationType::FreeSuperLike);
    ASSERT_EQ(reminders.size(), 1u);
    // The next one is a day away.
    EXPECT_NEAR(static_cast<double>(reminders[0].ScheduledTimeStamp - claimed.UnixSeconds()), 24 * 3600, 120);
}

TEST_F(RemindersJourney, StudioHasNoReminders) {
    Start({.edition = Edition::Studio});
    app.Until([] { return MainMenuUI::IsActive; });
    // Absence cannot be waited for, so the app gets a second in which a reminder could still
    // appear.
    app.Wait(1);
    EXPECT_FALSE(PushNotificationsManager::instance);
    EXPECT_FALSE(FileExists(JoinPath(DataFolder(), "notifications_metadata.txt")));
    EXPECT_FALSE(LocalNotifications::IsInitialized());
}

}  // namespace
}  // namespace tavrik
