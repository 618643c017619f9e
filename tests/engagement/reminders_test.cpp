/*
 * Checks that reminders are scheduled, replaced, cancelled and read back, and that the platform's
 * local notifications are delivered when due. The manager turns a category's triggers into
 * notifications, hands them to a scheduler and records them in a JSON file; the tests look at both
 * the scheduler's pending list and the records. Restart gives the same manager a new scheduler and
 * lets it read the file again, as a new run of the app would. Long delays pass by advancing the
 * clock, not by waiting.
 */
#include <thread>

#include "engagement/notifications/push_notifications_manager.h"
#include "engine/io/files.h"
#include "engine/platform/host.h"
#include "engine/platform/notifications.h"
#include "engine/scene/scene_object.h"
#include "tests/support/test_world.h"

namespace tavrik {
namespace {

DelayedNotificationTriggerConfig Trigger(int hours) {
    return {.delayHours = hours, .textsKeysPool = {{"Reminder", "About {title}"}}};
}

/// The manager over a schedule in memory, with triggers of 24 and 72 hours for logins and published games.
class Reminders : public testing::Test {
protected:
    Reminders() {
        object = InstantiateXml("<Object><PushNotificationsManager/></Object>");
        Restart();
    }

    void Restart(std::shared_ptr<PushNotificationsConfig> config = {}) {
        if (!config) {
            config = std::make_shared<PushNotificationsConfig>();
            config->loginReminderNotificationsConfig.triggerConfigs = {Trigger(24), Trigger(72)};
            config->newPublishedGameNotificationsConfig.triggerConfigs = {Trigger(24), Trigger(72)};
            config->newUnpublishedDraftNotificationsConfig.triggerConfigs = {Trigger(24), Trigger(48)};
            config->superLikeConfig = Trigger(1);
        }
        auto scheduler = std::make_unique<EditorPushNotificationsScheduler>();
        // The raw pointer is taken before ownership moves to the manager, and each Restart has to
        // set it anew because it brings a new scheduler.
        editor = scheduler.get();
        Manager().SetConfig(config);
        Manager().Init(std::move(scheduler), DataFolder());
    }

    static PushNotificationsManager& Manager() { return *PushNotificationsManager::instance; }
    static std::vector<PushNotification> Recorded() { return Manager().MetaData().Notifications(); }
    static std::string File() { return ReadFile(JoinPath(DataFolder(), PushNotificationMetaDataManager::FileName)); }

    Ref<SceneObject> object;
    EditorPushNotificationsScheduler* editor = nullptr;
};

TEST_F(Reminders, APublishedGameGetsOneSeriesThatReusesItsIds) {
    PushNotificationsManager::ScheduleUnpublishedDraftReminders();
    ASSERT_EQ(Recorded().size(), 2u);
    // Only the draft reminder with id 1 is left now, so the published series has to end it as well
    // and take ids 0 and 1 again.
    PushNotificationsManager::CancelNotification(0);
    PushNotificationsManager::SchedulePublishedGameReminders("<b>A</b>", "A");
    PushNotificationsManager::SchedulePublishedGameReminders("<b>A</b>", "A");
    const std::vector<PushNotification> recorded = Recorded();
    ASSERT_EQ(recorded.size(), 2u) << "publishing again replaced the series, and ended the drafts'";
    for (int index : {0, 1}) {
        EXPECT_EQ(recorded[index].Id, index);
        EXPECT_EQ(recorded[index].Type, PushNotificationType::NewGamePublishedReminder);
        EXPECT_EQ(recorded[index].Data, "A");
    }
    EXPECT_EQ(editor->pending.size(), 2u);
    EXPECT_EQ(editor->pending[0].Body, "About <b>A</b>");
    // The trigger of 72 hours is delivered a minute after the full delay: 259,200 + 60 = 259,260
    // seconds from now, give or take 5.
    EXPECT_NEAR(editor->pending[1].DeliveryTime - DateTime::Now(), 72 * 3600 + 60, 5);
    EXPECT_EQ(File(), R"({"FormatVersion":1,"PushNotifications":[{"Type":3,"Id":0,"Data":"A","ScheduledTimeStamp":)" +
                          std::to_string(recorded[0].ScheduledTimeStamp) +
                          R"(},{"Type":3,"Id":1,"Data":"A","ScheduledTimeStamp":)" +
                          std::to_string(recorded[1].ScheduledTimeStamp) + "}]}");

    PushNotificationsManager::SchedulePublishedGameReminders("B", "B");
    // The series for A was already replaced by B's, and cancelling by A's data must leave that one
    // alone.
    PushNotificationsManager::CancelPublishedGameReminders("A");
    EXPECT_EQ(Recorded().size(), 2u);
    EXPECT_EQ(Recorded()[0].Data, "B");
    EXPECT_EQ(editor->pending.size(), 2u);
}

TEST_F(Reminders, LoginsAndTheFreeSuperLikeRecordTheirDelaysInMinutes) {
    PushNotificationsManager::ScheduleLoginReminders();
    PushNotificationsManager::ScheduleLoginReminders();
    PushNotificationsManager::remainingFreeSuperLikeCooldown = [] { return 90'000.0; };
    PushNotificationsManager::ScheduleFreeSuperLikeReminders();
    std::vector<std::string> data;
    for (const PushNotification& notification : Recorded()) {
        data.push_back(std::to_string(static_cast<int>(notification.Type)) + ":" + std::to_string(notification.Id) +
                       ":" + notification.Data);
    }
    // Each text is type:id:data. The login data is the delay in minutes, 24 x 60 = 1440 and 72 x
    // 60 = 4320, and the second login call replaced the first instead of adding to it.
    EXPECT_EQ(data, (std::vector<std::string>{"2:0:1440", "2:1:4320", "5:2:2"}));
}

TEST_F(Reminders, ABadCategoryIsRefusedWholeAfterItsCancellations) {
    // Recorded first so that the refused calls below have something to cancel: the old reminders
    // go, and no new one is added, not even for the valid first trigger of the duplicated pair.
    PushNotificationsManager::ScheduleLoginReminders();
    for (const auto& [triggers, text] :
         std::vector<std::pair<std::vector<DelayedNotificationTriggerConfig>, std::string>>{
             {{Trigger(24), Trigger(24)}, "duplicated trigger config with delay 24"},
             {{Trigger(0)}, "trigger config with invalid delay 0"},
             {{{.delayHours = 5, .textsKeysPool = {}}}, "trigger config with delay 5 has no text keys"}}) {
        NotificationCategoryConfig category{triggers};
        EXPECT_THROW(
            {
                try {
                    GenerateNotificationConfigs(category);
                } catch (const std::invalid_argument& error) {
                    EXPECT_THAT(error.what(), testing::HasSubstr(text));
                    // The message is checked inside and the error thrown on, so that EXPECT_THROW
                    // can check its type too.
                    throw;
                }
            },
            std::invalid_argument);
        auto config = std::make_shared<PushNotificationsConfig>();
        config->loginReminderNotificationsConfig = category;
        Manager().SetConfig(config);
        const ExpectedFailures failures;
        PushNotificationsManager::ScheduleLoginReminders();
        EXPECT_TRUE(Recorded().empty()) << text;
    }
}

TEST_F(Reminders, TheFileDropsWhatExpiredAndOneUnreadableIsReplaced) {
    PushNotificationsManager::ScheduleLoginReminders();
    // 25 hours go past the first reminder, due after 24, but not the second at 72, so only 4320 is
    // left.
    DateTime::AdvanceClock(25 * 3600);
    Restart();
    ASSERT_EQ(Recorded().size(), 1u);
    EXPECT_EQ(Recorded()[0].Data, "4320");
    EXPECT_FALSE(Manager().MetaData().IsNewFile());

    // A file that cannot be parsed counts as new: the records start empty and a valid file
    // replaces it at once.
    WriteFile(JoinPath(DataFolder(), PushNotificationMetaDataManager::FileName), "{not json");
    {
        const ExpectedFailures failures;
        Restart();
    }
    EXPECT_TRUE(Manager().MetaData().IsNewFile());
    EXPECT_TRUE(Recorded().empty());
    EXPECT_EQ(File(), R"({"FormatVersion":1,"PushNotifications":[]})");
}

TEST(LocalNotifications, ShowsEachOnceWhenDueAndDropsThoseDueWhileClosed) {
    const std::string folder = DataFolder();
    LocalNotifications::Initialize(folder);
    EXPECT_THROW(LocalNotifications::Initialize(folder), std::logic_error);
    // Static, since the handlers added here are not removed and the lambdas use the vectors
    // without a capture.
    static std::vector<int> delivered;
    LocalNotifications::Delivered().Add([](const LocalNotifications::Notification& notification, bool shown) {
        EXPECT_FALSE(shown);
        delivered.push_back(notification.id);
    });
    const auto at = [](double seconds) { return DateTime::Now().AddSeconds(seconds); };
    LocalNotifications::Schedule({.id = 1, .title = "Soon", .body = "x", .deliveryTime = at(120)});
    // The same id replaces the earlier entry, so id 1 is now due after 60 seconds instead of 120;
    // with id 3 cancelled, two stay pending.
    LocalNotifications::Schedule({.id = 1, .title = "Sooner", .body = "x", .deliveryTime = at(60)});
    LocalNotifications::Schedule({.id = 2, .title = "Later", .body = "x", .deliveryTime = at(3600)});
    LocalNotifications::Schedule({.id = 3, .title = "Cancelled", .body = "x", .deliveryTime = at(30)});
    LocalNotifications::Cancel(3);
    ASSERT_EQ(LocalNotifications::Pending().size(), 2u);

    // The platform's thread looks at the clock, with no frame needed; the main thread hears of it at its next frame.
    const auto waitReally = [](double seconds) {
        // Sleeps in real steps of 10 ms, 50 of them for half a second, and runs a frame after each
        // so the main thread gets the news.
        for (int step = 0; step < seconds * 100; ++step) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            StepFrames();
        }
    };
    // 90 seconds are past id 1 at 60 and short of id 2 at 3600.
    DateTime::AdvanceClock(90);
    waitReally(0.5);
    EXPECT_EQ(delivered, std::vector<int>{1});
    EXPECT_EQ(HeadlessHost::Get().deliveredNotifications.size(), 1u);
    EXPECT_EQ(HeadlessHost::Get().deliveredNotifications.at(0).title, "Sooner");
    EXPECT_EQ(LocalNotifications::Pending().size(), 1u);

    // Closed, the app misses the next one: it is dropped at the next start, and said so.
    LocalNotifications::ShutDown();
    // With the earlier 90 seconds this makes at least 3690, past the 3600 of id 2, while nothing
    // runs to deliver it.
    DateTime::AdvanceClock(3600);
    static std::vector<std::string> logged;
    LocalNotifications::Logged().Add([](const std::string& line) { logged.push_back(line); });
    LocalNotifications::Initialize(folder);
    EXPECT_TRUE(LocalNotifications::Pending().empty());
    EXPECT_EQ(logged.size(), 1u);
    EXPECT_THAT(logged.at(0), testing::HasSubstr("Dropped notification 2"));
    waitReally(0.3);
    EXPECT_EQ(delivered, std::vector<int>{1});
    LocalNotifications::ShutDown();
}

}  // namespace
}  // namespace tavrik
