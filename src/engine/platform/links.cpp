/*
 * Passes a link from a second start of the app to the running one, over a local socket named after
 * the data folder. The second start connects, writes the link, ends its writing side and waits for
 * a one-byte answer. The running app's listener thread checks the sender and the text, posts the
 * link to the main thread and answers. There it raises an event, or is kept until someone takes
 * it. In a page the handover does nothing.
 */
#include "engine/platform/links.h"

#ifndef __EMSCRIPTEN__
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <thread>
#include <utility>

#include "engine/tasks/workers.h"

namespace tavrik::Links {
namespace {

// Neither string has a lock: the listener thread leaves them alone and reaches `keptLink` only
// through a task on the main thread.
std::string launchAddress;
std::string keptLink;

#ifndef __EMSCRIPTEN__
/// Closes its socket when it goes.
class LinkSocket {
public:
    explicit LinkSocket(int descriptor = -1) : descriptor(descriptor) {}
    LinkSocket(LinkSocket&& other) noexcept : descriptor(std::exchange(other.descriptor, -1)) {}
    // The swap hands the old descriptor to `other`, whose destructor closes it; assigning an empty
    // temporary therefore closes the socket at once.
    LinkSocket& operator=(LinkSocket&& other) noexcept {
        std::swap(descriptor, other.descriptor);
        return *this;
    }
    ~LinkSocket() {
        if (descriptor >= 0) {
            close(descriptor);
        }
    }
    int Get() const { return descriptor; }
    explicit operator bool() const { return descriptor >= 0; }

private:
    int descriptor;
};

sockaddr_un Address(const std::string& dataFolder, socklen_t& length) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A name in the abstract namespace starts with a zero byte, and leaves no file behind.
    const std::string name = ListenerName(dataFolder);
    std::memcpy(address.sun_path + 1, name.data(), std::min(name.size(), sizeof(address.sun_path) - 1));
    // In the abstract namespace every byte within the length belongs to the name, so the length
    // stops at the name's end. Counting the zeros after it would give another address.
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    return address;
}

bool WaitForSocket(int descriptor, short events, int milliseconds) {
    pollfd entry{.fd = descriptor, .events = events, .revents = 0};
    // A timeout and a failed or interrupted poll all count as not ready.
    return poll(&entry, 1, milliseconds) == 1 && (entry.revents & events) != 0;
}

/// Reads until the peer stops writing; false past the most a link may hold, or when the peer is too slow.
bool ReadAllOf(int descriptor, std::string& text) {
    char buffer[512];
    while (WaitForSocket(descriptor, POLLIN, 1000)) {
        const ssize_t count = read(descriptor, buffer, sizeof buffer);
        // The link is sent without its length, so the end of the stream marks its end; HandOver
        // causes it with `shutdown`.
        if (count == 0) {
            return true;
        }
        // Checked before appending, so the text never outgrows the limit: with 2048 bytes held,
        // one more is refused.
        if (count < 0 || text.size() + static_cast<size_t>(count) > MostLinkBytes) {
            return false;
        }
        text.append(buffer, static_cast<size_t>(count));
    }
    return false;
}

bool WriteAllTo(int descriptor, std::string_view text) {
    while (!text.empty()) {
        // `send` may take only part of the text, hence the loop. Without MSG_NOSIGNAL, a peer that
        // has gone would raise SIGPIPE, which by default ends the program.
        const ssize_t count = send(descriptor, text.data(), text.size(), MSG_NOSIGNAL);
        if (count <= 0) {
            return false;
        }
        text.remove_prefix(static_cast<size_t>(count));
    }
    return true;
}

// An abstract name has no file permissions to keep other users out, so the kernel is asked who
// connected.
bool IsFromThisUser(int descriptor) {
    ucred peer{};
    socklen_t length = sizeof peer;
    return getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == getuid();
}

void Serve(LinkSocket connection) {
    std::string link;
    if (!IsFromThisUser(connection.Get()) || !ReadAllOf(connection.Get(), link) || !IsAcceptable(link)) {
        // Returning closes the connection unanswered, which HandOver reads as a refusal.
        return;
    }
    // The task holds its own copy, as it may run after this function has returned. The answer
    // therefore means that the link was queued, not that Activate has run.
    Workers::PostToMainThread([link] { Activate(link); });
    WriteAllTo(connection.Get(), "1");
}

// A joinable thread marks that listening is on. StopListening must run before statics are
// destroyed, as destroying a joinable `std::thread` terminates the program.
struct Listener {
    LinkSocket socket;
    std::atomic<bool> isStopping = false;
    std::thread thread;
};

Listener& TheLinkListener() {
    static Listener listener;
    return listener;
}

void ListenLoop(Listener& listener) {
    while (!listener.isStopping) {
        // The short wait lets the loop notice `isStopping` within about 100 ms when no connection
        // comes.
        if (!WaitForSocket(listener.socket.Get(), POLLIN, 100)) {
            continue;
        }
        LinkSocket connection(accept4(listener.socket.Get(), nullptr, nullptr, SOCK_CLOEXEC));
        if (connection) {
            Serve(std::move(connection));
        }
    }
}
#endif

}  // namespace

const std::string& LaunchAddress() {
    return launchAddress;
}

void SetLaunchAddress(std::string address) {
    launchAddress = std::move(address);
}

Event<const std::string&>& Activated() {
    static Event<const std::string&> event;
    return event;
}

void Activate(const std::string& link) {
    if (Activated().IsEmpty()) {
        keptLink = link;
        return;
    }
    Activated()(link);
}

std::string TakeKept() {
    return std::exchange(keptLink, {});
}

// Accepts the bytes 0x20 to 0x7e only. A byte of 0x80 or more fails whether `char` is signed or
// not, so letters beyond ASCII must come percent-encoded.
bool IsAcceptable(std::string_view link) {
    return !link.empty() && link.size() <= MostLinkBytes &&
           std::ranges::all_of(link, [](char c) { return c >= 0x20 && c < 0x7f; });
}

std::string ListenerName(const std::string& dataFolder) {
    std::error_code error;
    // Different spellings of one folder, such as `data` and `./data`, must give one name, or two
    // starts would not meet. If resolving fails, the path is hashed as given.
    const std::string folder = std::filesystem::weakly_canonical(dataFolder, error).string();
    // FNV-1a, which stays the same from one build to the next.
    uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : error ? dataFolder : folder) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    char name[40];
    std::snprintf(name, sizeof name, "tavrik-links-%016llx", static_cast<unsigned long long>(hash));
    return name;
}

#ifdef __EMSCRIPTEN__
// A page's links are its own address: there is no other copy to hand one to, and nothing to listen for.
bool HandOver(const std::string&, const std::string&) {
    return false;
}

bool Listen(const std::string&) {
    return true;
}

void StopListening() {}
#else
bool HandOver(const std::string& dataFolder, const std::string& link) {
    if (!IsAcceptable(link)) {
        return false;
    }
    const LinkSocket socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    socklen_t length = 0;
    const sockaddr_un address = Address(dataFolder, length);
    if (!socket || connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address), length) != 0 ||
        !WriteAllTo(socket.Get(), link) || shutdown(socket.Get(), SHUT_WR) != 0) {
        return false;
    }
    char answer = 0;
    // A connection closed without an answer makes `read` give 0, so a refusal is known without
    // waiting out the two seconds.
    return WaitForSocket(socket.Get(), POLLIN, 2000) && read(socket.Get(), &answer, 1) == 1 && answer == '1';
}

bool Listen(const std::string& dataFolder) {
    Listener& listener = TheLinkListener();
    if (listener.thread.joinable()) {
        return true;
    }
    LinkSocket socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    socklen_t length = 0;
    const sockaddr_un address = Address(dataFolder, length);
    // Binding fails while another process holds the name, which is how a second app on the folder
    // is found. The kernel frees the name with the socket, even after a crash.
    if (!socket || bind(socket.Get(), reinterpret_cast<const sockaddr*>(&address), length) != 0 ||
        listen(socket.Get(), 8) != 0) {
        return false;
    }
    // The socket and the flag are set before the thread starts, since the loop reads both from its
    // first turn.
    listener.socket = std::move(socket);
    listener.isStopping = false;
    listener.thread = std::thread(ListenLoop, std::ref(listener));
    return true;
}

void StopListening() {
    Listener& listener = TheLinkListener();
    if (listener.thread.joinable()) {
        listener.isStopping = true;
        // Joined before the socket is closed, so that the loop cannot poll a descriptor that is
        // closed or already reused.
        listener.thread.join();
        listener.socket = LinkSocket();
    }
}
#endif

}  // namespace tavrik::Links
