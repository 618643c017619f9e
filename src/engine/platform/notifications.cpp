/*
 * Keeps scheduled notifications in a JSON file and, outside a web page, runs one thread that takes
 * out those that are due. The public functions and that thread share a single state, whose mutex
 * guards the list. A due notification leaves the list and the file first, is then offered to the
 * desktop's service on that thread, and is at last raised through `Delivered` on the main thread.
 * Initialize comes before Schedule, and ShutDown before another Initialize.
 */
#include "engine/platform/notifications.h"

#ifndef __EMSCRIPTEN__
#include <gio/gio.h>
#endif

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

#include "engine/io/files.h"
#include "engine/io/io_error.h"
#include "engine/platform/host.h"
#include "engine/tasks/workers.h"
#ifndef __EMSCRIPTEN__
#include "engine/platform/shared_libraries.h"
#endif

namespace tavrik::LocalNotifications {
namespace {

// The longest that one Notify call may block the delivering thread, and so also a ShutDown that is
// waiting to join it.
constexpr int ServiceTimeoutMilliseconds = 2000;
// The longest sleep between two looks at the list, so an idle thread notices a due notification
// some 100 ms late at most.
constexpr auto CheckInterval = std::chrono::milliseconds(100);

struct PendingList {
    std::vector<Notification> pending;
    TAVRIK_RECORD(pending)
};

// `usesService` is atomic because the delivering thread reads it after letting go of the mutex,
// and UseDesktopService sets it without taking the mutex.
struct NotificationState {
    std::mutex mutex;
    std::condition_variable wake;
    std::string file;
    PendingList schedule;
    std::vector<Channel> channels;
    std::thread thread;
    bool isInPage = false;  ///< A page delivers nothing: it has neither a second thread nor a notification service.
    bool isStopping = false;
    std::atomic<bool> usesService = false;
};

// Built at the first call. Where the thread runs, ShutDown has to come before the program ends:
// destroying a std::thread that is still joinable calls std::terminate.
NotificationState& TheNotificationState() {
    static NotificationState state;
    return state;
}

/// With the lock held.
void SavePending(NotificationState& state) {
    // The whole list is rewritten each time, so the file never has to be merged with what it held
    // before.
    WriteFile(state.file, ToJsonText(state.schedule), FileAccess::OwnerOnly);
}

/// Asks the desktop's notification service to show it; false when none answers in time.
#ifdef __EMSCRIPTEN__
bool ShowThroughService(const Notification&) {
    return false;
}
#else
/// The message bus's functions that the notifications call. The program does not link its library: it and what it
/// needs in turn are seven libraries that every start would load and bind, while only the user's own app calls them.
struct BusLibrary {
    decltype(&::g_bus_get_sync) connect = nullptr;
    decltype(&::g_dbus_connection_call_sync) call = nullptr;
    decltype(&::g_object_unref) unref = nullptr;
};

/// Loaded at the first call from any thread; nothing where the machine lacks it, as where no service answers.
const BusLibrary* Bus() {
    return LoadedOnceOrNone<BusLibrary>([] {
        SharedLibraries open("notifications", "this machine has no message bus");
        void* const gio = open.Open("libgio-2.0.so.0");
        BusLibrary functions;
        open.Find(gio, "g_bus_get_sync", functions.connect);
        open.Find(gio, "g_dbus_connection_call_sync", functions.call);
        // This function belongs to GObject, which GIO depends on. A symbol lookup through a handle
        // searches the library's dependencies too, so the one handle is enough.
        open.Find(gio, "g_object_unref", functions.unref);
        // Without this the destructor of `open` would close the library, and the pointers just
        // returned would lead nowhere. When a Find throws, this is not reached, and the library is
        // closed again.
        open.Keep();
        return functions;
    });
}

// Blocks until the service answers or the time is up, which is why it is called on the delivering
// thread. A missing library, a missing session bus and a failed call all give false.
bool ShowThroughService(const Notification& notification) {
    const BusLibrary* library = Bus();
    if (!library) {
        return false;
    }
    // GLib wants an error pointer to be null before the call that may fill it.
    GError* error = nullptr;
    GDBusConnection* bus = library->connect(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        g_clear_error(&error);
        return false;
    }
    const std::string icons = JoinPath(ExecutableFolder(), "../baked/ui/icons/");
    GVariantBuilder actions;
    // Left empty: the notification offers no buttons.
    g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
    GVariantBuilder hints;
    g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
    // Each hint is a name with a boxed value. The new values are floating references that the
    // builder takes over, so nothing here frees them.
    g_variant_builder_add(&hints, "{sv}", "urgency", g_variant_new_byte(1));
    g_variant_builder_add(&hints, "{sv}", "image-path",
                          g_variant_new_string((icons + notification.largeIcon + ".png").c_str()));
    // The service reads the body as markup, which a title typed by a user must not be.
    gchar* body = g_markup_escape_text(notification.body.c_str(), -1);
    // Passing the builders to g_variant_new uses them up. The 0 replaces no earlier notification,
    // and the -1 leaves the time on show to the service. An answer of another type than "(u)"
    // counts as an error, and gives null.
    GVariant* answer =
        library->call(bus, "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                      "org.freedesktop.Notifications", "Notify",
                      g_variant_new("(susssasa{sv}i)", "Tavrik", 0u, (icons + notification.smallIcon + ".png").c_str(),
                                    notification.title.c_str(), body, &actions, &hints, -1),
                      G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, ServiceTimeoutMilliseconds, nullptr, &error);
    g_free(body);
    // Given back before the answer is looked at, so that the failing path releases the connection
    // as well.
    library->unref(bus);
    if (!answer) {
        g_clear_error(&error);
        return false;
    }
    g_variant_unref(answer);
    return true;
}
#endif

// The service is asked here, on the calling thread; only the result goes to the main thread. The
// lambda copies the notification, since the caller's list is gone by the time it runs.
void Deliver(const Notification& notification, bool usesService) {
    const bool shown = usesService && ShowThroughService(notification);
    Workers::PostToMainThread([notification, shown] {
        if (&Host::Current() == &HeadlessHost::Get()) {
            HeadlessHost::Get().deliveredNotifications.push_back(notification);
        }
        Delivered()(notification, shown);
    });
}

// Holds the lock except while it sleeps or delivers. After ShutDown's signal it looks at the list
// once more before the loop ends, so what is due at that moment is still delivered.
[[maybe_unused]] void DeliverWhenDue(NotificationState& state) {
    std::unique_lock lock(state.mutex);
    while (!state.isStopping) {
        // No condition is passed: whether woken by a signal, by the time or by chance, the thread
        // just looks at the list again.
        state.wake.wait_for(lock, CheckInterval);
        const DateTime now = DateTime::Now();
        std::vector<Notification> due;
        // The predicate runs exactly once for each element, so collecting inside it adds no
        // notification twice. `due` keeps the order of the list, not that of the times.
        std::erase_if(state.schedule.pending, [&](const Notification& notification) {
            const bool isDue = notification.deliveryTime <= now;
            if (isDue) {
                due.push_back(notification);
            }
            return isDue;
        });
        if (due.empty()) {
            continue;
        }
        SavePending(state);
        // With the lock held, a slow service would hold up Schedule, Pending and Cancel for up to
        // two seconds per notification. Those in `due` have left the list already, so Cancel no
        // longer reaches them.
        lock.unlock();
        for (const Notification& notification : due) {
            Deliver(notification, state.usesService);
        }
        lock.lock();
    }
}

}  // namespace

void Initialize(const std::string& folder) {
    NotificationState& state = TheNotificationState();
    const std::scoped_lock lock(state.mutex);
    // A running thread marks the initialized state; in a page, which has none, the flag stands in
    // for it.
    if (state.thread.joinable() || state.isInPage) {
        throw std::logic_error("Attempting to initialize GameNotificationsManager again");
    }
    state.file = JoinPath(folder, "notifications/pending.json");
    state.schedule = {};
    if (const auto text = ReadFileIfExists(state.file)) {
        try {
            state.schedule = FromJsonText<PendingList>(*text);
        } catch (const std::exception&) {
            // Text that cannot be parsed counts as an empty schedule, and the save below then
            // replaces it.
            state.schedule = {};
        }
    }
    const DateTime now = DateTime::Now();
    std::vector<std::string> dropped;
    std::erase_if(state.schedule.pending, [&](const Notification& notification) {
        // One due exactly now is dropped, in line with the thread, which counts a time equal to
        // now as due.
        if (notification.deliveryTime > now) {
            return false;
        }
        dropped.push_back("[LocalNotifications] Dropped notification " + std::to_string(notification.id) + ", due at " +
                          notification.deliveryTime.ToIso() + " while Tavrik was closed");
        return true;
    });
    SavePending(state);
    // Still true after an earlier ShutDown; the new thread would end at once if this were not
    // reset before it starts.
    state.isStopping = false;
#ifdef __EMSCRIPTEN__
    state.isInPage = true;
#else
    state.thread = std::thread(DeliverWhenDue, std::ref(state));
#endif
    for (const std::string& line : dropped) {
        Logged()(line);
    }
}

bool IsInitialized() {
    NotificationState& state = TheNotificationState();
    const std::scoped_lock lock(state.mutex);
    return state.thread.joinable() || state.isInPage;
}

void ShutDown() {
    NotificationState& state = TheNotificationState();
    {
        const std::scoped_lock lock(state.mutex);
        // The exchange is reached only without a thread. In a page the first call clears the flag
        // and goes on, and a second one returns here.
        if (!state.thread.joinable() && !std::exchange(state.isInPage, false)) {
            return;
        }
        state.isStopping = true;
    }
    state.wake.notify_all();
    // Joined without the lock, because the thread has to take it again to come out of its wait.
    if (state.thread.joinable()) {
        state.thread.join();
    }
    const std::scoped_lock lock(state.mutex);
    state.channels.clear();
    // Only the memory is cleared. The file keeps what is pending for the next Initialize.
    state.schedule = {};
}

void RegisterChannel(const Channel& channel) {
    NotificationState& state = TheNotificationState();
    const std::scoped_lock lock(state.mutex);
    std::erase_if(state.channels, [&](const Channel& other) { return other.id == channel.id; });
    state.channels.push_back(channel);
}

const std::vector<Channel>& Channels() {
    return TheNotificationState().channels;
}

Permission RequestPermission() {
    return Permission::Allowed;
}

void Schedule(const Notification& notification) {
    NotificationState& state = TheNotificationState();
    {
        const std::scoped_lock lock(state.mutex);
        // The path is empty until Initialize has set it.
        if (state.file.empty()) {
            throw std::logic_error("The local notifications are not initialized");
        }
        // Scheduling id 7 for noon and then again for one o'clock leaves a single entry, for one
        // o'clock, at the end of the list.
        std::erase_if(state.schedule.pending, [&](const Notification& other) { return other.id == notification.id; });
        state.schedule.pending.push_back(notification);
        SavePending(state);
    }
    state.wake.notify_all();
}

std::vector<Notification> Pending() {
    NotificationState& state = TheNotificationState();
    const std::scoped_lock lock(state.mutex);
    return state.schedule.pending;
}

void Cancel(int id) {
    NotificationState& state = TheNotificationState();
    const std::scoped_lock lock(state.mutex);
    // An id that is not pending leaves the file untouched.
    if (std::erase_if(state.schedule.pending, [&](const Notification& other) { return other.id == id; }) > 0) {
        SavePending(state);
    }
}

Event<const Notification&, bool>& Delivered() {
    static Event<const Notification&, bool> event;
    return event;
}

void UseDesktopService(bool use) {
    TheNotificationState().usesService = use;
}

Event<const std::string&>& Logged() {
    static Event<const std::string&> event;
    return event;
}

}  // namespace tavrik::LocalNotifications
