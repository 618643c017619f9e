/*
 * Schedules a notification and follows it over a real message bus to a service played by the test.
 * PrivateSessionBus starts its own bus daemon, points the session bus variable at it and answers
 * Notify calls on a thread of its own, recording each one under a lock. The test moves the
 * engine's clock instead of waiting, steps frames until the delivery is reported, and then
 * compares the report with the call that the service got. The bus must be up before the
 * notifications are initialised, and must outlive their shutdown.
 */
#include "engine/platform/notifications.h"

#include <gio/gio.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <mutex>
#include <thread>

#include "engine/io/files.h"
#include "engine/platform/host.h"
#include "tests/support/test_world.h"

extern char** environ;

namespace tavrik {
namespace {

// The arguments are, in order, app name, id to replace, icon, summary, body, actions, hints and
// timeout; the reply is the notification's id. GLib checks calls against this description before
// the handler sees them.
constexpr const char* NotificationsInterface = R"(
<node>
  <interface name="org.freedesktop.Notifications">
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/><arg type="u" direction="out"/>
    </method>
  </interface>
</node>)";

struct NotifyCall {
    std::string app;
    std::string icon;
    std::string summary;
    std::string body;
    std::string image;
    // Stays at -1 if the call carries no urgency hint.
    int urgency = -1;
};

/// A session bus of the test's own, on which the test plays the desktop's notification service.
class PrivateSessionBus {
public:
    PrivateSessionBus() {
        int output[2];
        EXPECT_EQ(pipe(output), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The daemon prints its address to its standard output, which is made the writing end of
        // the pipe.
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, output[0]);
        const std::string address = "--address=unix:dir=" + DataFolder();
        const char* arguments[] = {"dbus-daemon",       "--session",     "--nofork",
                                   "--print-address=1", address.c_str(), nullptr};
        EXPECT_EQ(posix_spawnp(&daemon, "dbus-daemon", &actions, nullptr, const_cast<char**>(arguments), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        // The parent must close its writing end before it reads: if the daemon failed to start,
        // the read then meets the end of the pipe instead of waiting for ever.
        close(output[1]);
        char line[512] = {};
        size_t length = 0;
        // Reads single bytes up to the line's end, because the daemon keeps running and the pipe
        // may not close. At most 511 bytes are taken, which leaves room for the closing zero.
        while (length < sizeof line - 1 && read(output[0], line + length, 1) == 1 && line[length] != '\n') {
            ++length;
        }
        line[length] = 0;
        close(output[0]);
        busAddress = line;
        // Clients in this process find the bus by this variable, so it must be set before they
        // first connect.
        setenv("DBUS_SESSION_BUS_ADDRESS", busAddress.c_str(), 1);
    }

    ~PrivateSessionBus() {
        // The loop exists only if ServeNotifications got that far. The thread is joined before the
        // loop and connection it uses are released, and the daemon goes last.
        if (loop) {
            g_main_loop_quit(loop);
            listener.join();
            g_main_loop_unref(loop);
        }
        if (connection) {
            g_object_unref(connection);
        }
        kill(daemon, SIGTERM);
        // Collects the ended daemon, which would otherwise stay behind as a zombie process.
        waitpid(daemon, nullptr, 0);
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }

    /// Owns the service's name, and answers each call with the next id.
    void ServeNotifications() {
        GMainContext* context = g_main_context_new();
        // GLib delivers an object's calls to the context that is the thread's default when the
        // object is registered. So this private context is pushed first, and later run by the
        // listener thread.
        g_main_context_push_thread_default(context);
        GError* error = nullptr;
        connection =
            g_dbus_connection_new_for_address_sync(busAddress.c_str(),
                                                   GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                                                   nullptr, nullptr, &error);
        ASSERT_TRUE(connection) << (error ? error->message : "");
        GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(NotificationsInterface, nullptr);
        // Static, since the table must live as long as the registration. The lambda captures
        // nothing, so that it converts to a C function pointer, and gets its object through the
        // last argument. The reply has the id 7 for every call.
        static const GDBusInterfaceVTable table{[](GDBusConnection*, const gchar*, const gchar*, const gchar*,
                                                   const gchar*, GVariant* parameters,
                                                   GDBusMethodInvocation* invocation, gpointer self) {
            static_cast<PrivateSessionBus*>(self)->Record(parameters);
            g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", 7u));
        }};
        g_dbus_connection_register_object(connection, "/org/freedesktop/Notifications", node->interfaces[0], &table,
                                          this, nullptr, &error);
        g_dbus_node_info_unref(node);
        // The name is claimed only after the object is registered, so a caller that finds the name
        // also finds the object behind it. The call gives up after 2,000 milliseconds.
        GVariant* owned = g_dbus_connection_call_sync(
            connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
            g_variant_new("(su)", "org.freedesktop.Notifications", 4u), G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE,
            2000, nullptr, &error);
        ASSERT_TRUE(owned) << (error ? error->message : "");
        g_variant_unref(owned);
        g_main_context_pop_thread_default(context);
        loop = g_main_loop_new(context, false);
        // The loop holds its own reference to the context, so this one can go.
        g_main_context_unref(context);
        listener = std::thread([this] {
            g_main_context_push_thread_default(g_main_loop_get_context(loop));
            g_main_loop_run(loop);
        });
        // A loop told to quit before it runs would run for ever.
        while (!g_main_loop_is_running(loop)) {
            std::this_thread::yield();
        }
    }

    // Returns a copy, because the listener thread may add to the list at any time.
    std::vector<NotifyCall> Calls() {
        const std::scoped_lock lock(mutex);
        return calls;
    }

private:
    void Record(GVariant* parameters) {
        const gchar *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
        guint32 replaces = 0;
        gint32 timeout = 0;
        GVariantIter* actions = nullptr;
        GVariant* hints = nullptr;
        // With "&s" the strings still belong to the parameters and are valid only during the call,
        // so they are copied into NotifyCall below. The actions iterator and the hints are the
        // receiver's own and are freed further down.
        g_variant_get(parameters, "(&su&s&s&sas@a{sv}i)", &app, &replaces, &icon, &summary, &body, &actions, &hints,
                      &timeout);
        NotifyCall call{app, icon, summary, body};
        const gchar* image = nullptr;
        if (g_variant_lookup(hints, "image-path", "&s", &image)) {
            call.image = image;
        }
        // The hint is a single byte on the bus, so it has to be read into a byte and not straight
        // into the int.
        guchar urgency = 0;
        if (g_variant_lookup(hints, "urgency", "y", &urgency)) {
            call.urgency = urgency;
        }
        g_variant_iter_free(actions);
        g_variant_unref(hints);
        const std::scoped_lock lock(mutex);
        calls.push_back(call);
    }

    pid_t daemon = 0;
    std::string busAddress;
    GDBusConnection* connection = nullptr;
    GMainLoop* loop = nullptr;
    std::thread listener;
    std::mutex mutex;
    std::vector<NotifyCall> calls;
};

/// The delivery thread looks at the clock in real time.
bool WaitUntil(const std::function<bool()>& condition) {
    // 200 tries of 50 milliseconds allow at least ten seconds. The frame stepped after each pause
    // lets the engine pass on what the delivery thread has done.
    for (int tries = 0; tries < 200 && !condition(); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        StepFrames(1);
    }
    // Asked once more, so that the last frame's outcome still counts.
    return condition();
}

TEST(Notifications, ADueOneGoesOnceToTheDesktopServiceWithTheAppsIconsAndAnEscapedBody) {
    PrivateSessionBus bus;
    bus.ServeNotifications();
    std::vector<std::pair<int, bool>> delivered;
    Object listener;
    LocalNotifications::Delivered().Add(&listener, [&](const LocalNotifications::Notification& notification,
                                                       bool shown) { delivered.emplace_back(notification.id, shown); });
    LocalNotifications::Initialize(DataFolder());
    // A shared pointer calls its deleter even when it holds null, so this shuts the notifications
    // down however the test ends. It is declared after the bus and the listener and is therefore
    // destroyed before them.
    const std::shared_ptr<void> shutDown(nullptr, [](void*) { LocalNotifications::ShutDown(); });
    LocalNotifications::UseDesktopService(true);
    LocalNotifications::Schedule({.id = 3,
                                  .title = "<b>x</b>",
                                  .body = "See how \"A & <i>B</i>\" is doing.",
                                  .smallIcon = "icon_0",
                                  .largeIcon = "icon_1",
                                  .deliveryTime = DateTime::Now().AddSeconds(120)});
    // A real pause, long enough for the delivery thread to look at the clock and wrongly deliver
    // early.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    StepFrames(2);
    EXPECT_TRUE(delivered.empty()) << "not yet due";

    // One second past the 120 for which it was scheduled, without waiting for them.
    DateTime::AdvanceClock(121);
    ASSERT_TRUE(WaitUntil([&] { return !delivered.empty(); }));
    // Time for a second delivery to turn up, which the exact lists and the count of one call below
    // would reveal.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    StepFrames(2);
    EXPECT_EQ(delivered, (std::vector<std::pair<int, bool>>{{3, true}}));
    EXPECT_TRUE(LocalNotifications::Pending().empty());
    const std::vector<NotifyCall> calls = bus.Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].app, "Tavrik");
    // The summary goes out as written, while in the body the characters that mean something in
    // markup are escaped, so the user's text is shown and not interpreted.
    EXPECT_EQ(calls[0].summary, "<b>x</b>");
    EXPECT_EQ(calls[0].body, "See how &quot;A &amp; &lt;i&gt;B&lt;/i&gt;&quot; is doing.");
    EXPECT_EQ(calls[0].urgency, 1);
    // The service gets paths of real files, not the icons' names: the small icon as the icon
    // argument, the large one as the image hint.
    for (const std::string& icon : {calls[0].icon, calls[0].image}) {
        EXPECT_TRUE(FileExists(icon)) << icon;
    }
    EXPECT_TRUE(calls[0].icon.ends_with("/icon_0.png"));
    EXPECT_TRUE(calls[0].image.ends_with("/icon_1.png"));
}

}  // namespace
}  // namespace tavrik
