#include "server/http/listener.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <httplib.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <set>
#include <thread>

#include "engine/io/files.h"
#include "engine/io/hash.h"
#include "engine/io/text.h"
#include "server/http/router.h"

namespace tavrik::server {
namespace {

using Clock = std::chrono::steady_clock;

// A form's part up to this size stays in memory; a larger one goes to a file.
constexpr size_t PartInMemoryBytes = 64 << 10;
// Only a form may be larger than a JSON body.
constexpr size_t PlainBodyBytes = 1 << 20;

/// Every connection is let in by one thread, woken for each and working a few microseconds each time. Woken onto a
/// processor that an upload's thread held, it waited until that thread slept, often 3 ms or more, while connections
/// queued behind it; a thread that asks for short turns runs first. Where the kernel takes no such request, the thread
/// runs as before.
void AskForShortTurns() {
    struct Attributes {
        uint32_t size = sizeof(Attributes);
        uint32_t policy = SCHED_OTHER;
        uint64_t flags = 0;
        int32_t nice = 0;
        uint32_t priority = 0;
        uint64_t runtime = 100'000;  // Nanoseconds: the shortest turn that may be asked for.
        uint64_t deadline = 0;
        uint64_t period = 0;
    } attributes;
    attributes.nice = getpriority(PRIO_PROCESS, 0);
    syscall(SYS_sched_setattr, 0, &attributes, 0);
}

/// Starts a thread for a connection only when no idle one is left for it, up to a number; more connections wait their
/// turn.
class GrowingPool : public httplib::TaskQueue {
public:
    explicit GrowingPool(size_t largest) : largest(largest) {}

    void enqueue(std::function<void()> job) override {
        {
            const std::scoped_lock lock(mutex);
            jobs.push_back(std::move(job));
            // A thread woken for an earlier connection counts as idle until it takes one, so each queued connection
            // needs an idle thread of its own; otherwise a burst let in faster than threads wake leaves some waiting
            // for a busy thread, which a client that trickles its headers holds until their deadline.
            if (jobs.size() > idle && threads.size() < largest) {
                threads.emplace_back([this] { Work(); });
                return;
            }
        }
        // Woken once the lock is free: woken inside it, the thread often found it held, slept on it again and had to
        // be woken a second time by the accepting thread as it let go. Under a crowd of resets the server's threads
        // made 6.1 futex calls and 4.2 switches a connection that way, and 3.8 and 2.3 this way.
        wake.notify_one();
    }

    void shutdown() override {
        {
            const std::scoped_lock lock(mutex);
            isShuttingDown = true;
        }
        wake.notify_all();
        for (std::thread& thread : threads) {
            thread.join();
        }
    }

private:
    void Work() {
        pthread_setname_np(pthread_self(), ThreadName);
        std::unique_lock lock(mutex);
        for (;;) {
            ++idle;
            wake.wait(lock, [this] { return !jobs.empty() || isShuttingDown; });
            --idle;
            if (jobs.empty()) {
                return;
            }
            std::function<void()> job = std::move(jobs.front());
            jobs.pop_front();
            lock.unlock();
            job();
            lock.lock();
        }
    }

    const size_t largest;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    std::vector<std::thread> threads;
    size_t idle = 0;
    bool isShuttingDown = false;
};

/// A connection that must deliver its headers by one deadline and its body by another, however it trickles them.
class DeadlineStream : public httplib::Stream {
public:
    DeadlineStream(int socket, const ServerLimits& limits)
        : socket_(socket),
          deadline(Clock::now() + std::chrono::seconds(limits.headerSeconds)),
          bodyTime(std::chrono::seconds(limits.bodySeconds)),
          answerTime(std::chrono::seconds(limits.answerSeconds)),
          slowestReading(limits.slowestReadingKilobytes * 1024) {}

    bool is_readable() const override { return taken < buffered.size() || Wait(POLLIN, deadline); }
    // The answer has a time of its own, and more for each part of it that the client takes at the slowest rate.
    bool is_writable() const override {
        if (answerStart == Clock::time_point()) {
            answerStart = Clock::now();
        }
        const auto earned = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(static_cast<double>(written) / static_cast<double>(slowestReading)));
        return Wait(POLLOUT, answerStart + answerTime + earned);
    }

    // The request's line and headers are read a byte at a time, so what the socket has is taken at once and handed
    // out from here: a call to the socket for each byte took 0.8 ms of a 1 ms request with a token.
    ssize_t read(char* bytes, size_t size) override {
        if (taken == buffered.size()) {
            if (size >= ReadAhead) {
                return Receive(bytes, size);
            }
            buffered.resize(ReadAhead);
            const ssize_t count = Receive(buffered.data(), ReadAhead);
            buffered.resize(static_cast<size_t>(std::max<ssize_t>(count, 0)));
            taken = 0;
            if (count <= 0) {
                return count;
            }
        }
        const size_t count = std::min(size, buffered.size() - taken);
        std::copy_n(buffered.data() + taken, count, bytes);
        taken += count;
        return static_cast<ssize_t>(count);
    }

    // Without waiting in the call, which would outlast any deadline while the client reads nothing.
    ssize_t write(const char* bytes, size_t size) override {
        for (;;) {
            if (!is_writable()) {
                return -1;
            }
            const ssize_t count = send(socket_, bytes, size, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (count >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
                written += count > 0 ? static_cast<size_t>(count) : 0;
                return count;
            }
        }
    }

    /// Before any other read: reads the request line's start until it tells whether it is `GET PATH` then ' ' or '?',
    /// and gives all that was received so far. Whatever it gives is read again next.
    bool AsksFor(std::string_view path, std::string& received) {
        const std::string wanted = "GET " + std::string(path);
        while (buffered.size() <= wanted.size() && std::string_view(wanted).starts_with(buffered)) {
            char bytes[ReadAhead];
            const ssize_t count = Receive(bytes, sizeof bytes);
            if (count <= 0) {
                break;
            }
            buffered.append(bytes, static_cast<size_t>(count));
        }
        received = buffered;
        return received.size() > wanted.size() && received.starts_with(wanted) &&
               (received[wanted.size()] == ' ' || received[wanted.size()] == '?');
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { AddressOf(getpeername, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { AddressOf(getsockname, ip, port); }
    socket_t socket() const override { return socket_; }

private:
    static constexpr size_t ReadAhead = 4096;

    ssize_t Receive(char* bytes, size_t size) {
        for (;;) {
            if (!Wait(POLLIN, deadline)) {
                return -1;
            }
            const ssize_t count = recv(socket_, bytes, size, MSG_DONTWAIT);
            if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
                continue;
            }
            if (count > 0 && !isInBody) {
                FindEndOfHeaders(bytes, static_cast<size_t>(count));
            }
            return count;
        }
    }

    bool Wait(short events, Clock::time_point until) const {
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
            if (left <= 0) {
                return false;
            }
            pollfd wanted{.fd = socket_, .events = events, .revents = 0};
            const int ready = poll(&wanted, 1, static_cast<int>(left));
            if (ready > 0) {
                return true;
            }
            if (ready == 0 || errno != EINTR) {
                return false;
            }
        }
    }

    void FindEndOfHeaders(const char* bytes, size_t size) {
        for (size_t index = 0; index < size && !isInBody; ++index) {
            lastFour = (lastFour << 8) | static_cast<unsigned char>(bytes[index]);
            if (lastFour == 0x0d0a0d0a) {
                isInBody = true;
                deadline = Clock::now() + bodyTime;
            }
        }
    }

    void AddressOf(int (*query)(int, sockaddr*, socklen_t*), std::string& ip, int& port) const {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        char text[INET6_ADDRSTRLEN] = "";
        port = -1;
        if (query(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            return;
        }
        if (address.ss_family == AF_INET) {
            const auto& inet = reinterpret_cast<const sockaddr_in&>(address);
            inet_ntop(AF_INET, &inet.sin_addr, text, sizeof text);
            port = ntohs(inet.sin_port);
        } else if (address.ss_family == AF_INET6) {
            const auto& inet6 = reinterpret_cast<const sockaddr_in6&>(address);
            inet_ntop(AF_INET6, &inet6.sin6_addr, text, sizeof text);
            port = ntohs(inet6.sin6_port);
        }
        ip = text;
    }

    const int socket_;
    Clock::time_point deadline;
    const Clock::duration bodyTime;
    const Clock::duration answerTime;
    const size_t slowestReading;
    mutable Clock::time_point answerStart;
    size_t written = 0;
    std::string buffered;  ///< Received, read up to `taken`.
    size_t taken = 0;
    bool isInBody = false;
    uint32_t lastFour = 0;
};

/// Removes its file when the last copy of the request that holds it goes.
struct TemporaryFile {
    explicit TemporaryFile(std::string path) : path(std::move(path)) {}
    ~TemporaryFile() { RemoveFile(path); }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::string path;
};

/// Takes a form's parts as they arrive: small ones into memory, larger ones into files.
class FormReceiver {
public:
    FormReceiver(Request& request, const std::string& folder) : request(request), folder(folder) {}
    ~FormReceiver() { Close(); }

    bool Begin(const httplib::MultipartFormData& part) {
        Close();
        name = part.name;
        bytes.clear();
        return !request.fields.contains(name) && !request.files.contains(name);
    }

    bool Take(const char* data, size_t size) {
        if (file < 0 && bytes.size() + size <= PartInMemoryBytes) {
            bytes.append(data, size);
            return true;
        }
        if (file < 0 && !Spill()) {
            return false;
        }
        request.files.at(name).size += static_cast<int64_t>(size);
        return WriteAll(data, size);
    }

    /// Gives false when a part could not be kept.
    bool Finish() { return Close(); }

    bool IsOutOfSpace() const { return isOutOfSpace; }

private:
    bool Spill() {
        CreateFolder(folder);
        const std::string path = JoinPath(folder, ToHex(RandomBytes(16)));
        file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (file < 0) {
            return Failed();
        }
        const auto removal = std::make_shared<const TemporaryFile>(path);
        request.files[name] = {.path = path, .size = 0, .removal = removal};
        std::string held = std::move(bytes);
        bytes.clear();
        return Take(held.data(), held.size());
    }

    bool WriteAll(const char* data, size_t size) {
        while (size > 0) {
            const ssize_t written = ::write(file, data, size);
            if (written <= 0) {
                return Failed();
            }
            data += written;
            size -= static_cast<size_t>(written);
        }
        return true;
    }

    bool Failed() {
        isOutOfSpace = errno == ENOSPC || errno == EDQUOT;
        return false;
    }

    bool Close() {
        bool isKept = true;
        if (file >= 0) {
            isKept = close(file) == 0 || Failed();
            file = -1;
        } else if (!name.empty()) {
            request.fields.emplace(name, std::move(bytes));
        }
        name.clear();
        return isKept;
    }

    Request& request;
    const std::string& folder;
    std::string name;
    std::string bytes;
    int file = -1;
    bool isOutOfSpace = false;
};

Request ReadHead(const httplib::Request& from) {
    Request request{.method = from.method == "HEAD" ? "GET" : from.method,
                    .path = from.path,
                    .address = from.remote_addr,
                    .body = from.body};
    for (const auto& [name, value] : from.headers) {
        request.headers.emplace(ToLower(name), value);
    }
    request.fields.insert(from.params.begin(), from.params.end());
    return request;
}

void WriteResponse(Response response, httplib::Response& to) {
    to.status = static_cast<int>(response.status);
    to.body = std::move(response.body);
    to.headers.insert(response.headers.begin(), response.headers.end());
    to.set_header("Content-Type", response.contentType);
    to.set_header("X-Content-Type-Options", "nosniff");
}

// The library's size limit holds only for a plain body whose length is announced.
httplib::Server::HandlerResponse RefuseUnboundedBody(const httplib::Request& request, httplib::Response& response) {
    const bool hasBody =
        request.method == "POST" || request.method == "PATCH" || request.method == "PUT" || request.method == "PRI";
    if (request.has_header("Content-Encoding") || request.has_header("Transfer-Encoding") ||
        (hasBody && !request.has_header("Content-Length"))) {
        WriteResponse(MessageResponse(Status::LengthRequired, "Send a plain body with a Content-Length."), response);
        return httplib::Server::HandlerResponse::Handled;
    }
    return httplib::Server::HandlerResponse::Unhandled;
}

void ExplainBareError(const httplib::Request&, httplib::Response& response) {
    if (response.body.empty()) {
        const auto status = static_cast<Status>(response.status);
        const char* message = status == Status::TooLarge ? "The request is too large." : "The request is malformed.";
        WriteResponse(MessageResponse(status, message), response);
    }
}

}  // namespace

class Listener::Http : public httplib::Server {
public:
    Http(const std::string& address, int wantedPort, const ServerLimits& limits, std::string incomingFolder)
        : port(wantedPort), limits(limits), incomingFolder(std::move(incomingFolder)) {
        new_task_queue = [this] { return new GrowingPool(static_cast<size_t>(this->limits.connections)); };
        // The library's default would let two servers share one port.
        set_socket_options([](socket_t socket) {
            const int yes = 1;
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        });
        set_tcp_nodelay(true);
        set_payload_max_length(static_cast<size_t>(limits.requestMegabytes) << 20);
        set_pre_routing_handler(RefuseUnboundedBody);
        set_error_handler(Handler(ExplainBareError));

        if (port == 0 ? (port = bind_to_any_port(address)) < 0 : !bind_to_port(address, port)) {
            throw std::runtime_error(fmt::format("Cannot listen on {} port {}.", address, wantedPort));
        }
        // The library queues only five connections; a screenful of covers would wait a second to be let in.
        ::listen(svr_sock_, SOMAXCONN);
    }

    ~Http() override {
        if (!acceptor.joinable()) {
            close(svr_sock_);
            return;
        }
        stop();
        CutConnections();
        acceptor.join();
    }

    void Serve(const Router& router) {
        const Handler answer = [&router](const httplib::Request& request, httplib::Response& response) {
            WriteResponse(router.Answer(ReadHead(request)), response);
        };
        const HandlerWithContentReader answerStreamed = [this, &router](const httplib::Request& head,
                                                                        httplib::Response& response,
                                                                        const httplib::ContentReader& read) {
            Request request = ReadHead(head);
            bool isOutOfSpace = false;
            if (!ReadBody(head, read, request, isOutOfSpace)) {
                // The library reads on to the end of a body that is too large, so that the client hears why.
                const bool isTooLarge =
                    std::stoull("0" + head.get_header_value("Content-Length")) > payload_max_length_;
                WriteResponse(isOutOfSpace ? MessageResponse(Status::InsufficientStorage, OutOfSpaceMessage)
                              : isTooLarge ? MessageResponse(Status::TooLarge, "The request is too large.")
                                           : MessageResponse(Status::BadRequest, "The body could not be read."),
                              response);
                return;
            }
            if (request.body.size() > PlainBodyBytes) {
                WriteResponse(MessageResponse(Status::TooLarge, "Only a form may be larger than 1 MB."), response);
                return;
            }
            WriteResponse(router.Answer(std::move(request)), response);
        };
        Get(".*", answer);
        Post(".*", answerStreamed).Patch(".*", answerStreamed).Put(".*", answerStreamed);
        Delete(".*", answerStreamed);
        acceptor = std::thread([this] {
            pthread_setname_np(pthread_self(), ThreadName);
            AskForShortTurns();
            listen_after_bind();
        });
        // Stopping has no effect before the loop runs.
        while (!is_running()) {
            std::this_thread::yield();
        }
    }

    int port;
    std::string upgradePath;
    Listener::Upgrade upgrade;

private:
    bool ReadBody(const httplib::Request& head, const httplib::ContentReader& read, Request& request,
                  bool& isOutOfSpace) const {
        if (head.is_multipart_form_data()) {
            FormReceiver form(request, incomingFolder);
            const bool isRead = read([&](const httplib::MultipartFormData& part) { return form.Begin(part); },
                                     [&](const char* data, size_t size) { return form.Take(data, size); }) &&
                                form.Finish();
            isOutOfSpace = form.IsOutOfSpace();
            return isRead;
        }
        // What is beyond the limit is read and dropped, so that the client hears the refusal.
        const bool isRead = read([&](const char* data, size_t size) {
            if (request.body.size() <= PlainBodyBytes) {
                request.body.append(data, std::min(size, PlainBodyBytes + 1 - request.body.size()));
            }
            return true;
        });
        if (isRead && head.get_header_value("Content-Type").starts_with("application/x-www-form-urlencoded")) {
            httplib::Params params;
            httplib::detail::parse_query_text(request.body, params);
            request.fields.insert(params.begin(), params.end());
        }
        return isRead;
    }

    // One request to a connection, so that an idle client holds neither a thread nor the shutdown.
    bool process_and_close_socket(socket_t socket) override {
        bool isServed = false;
        if (Admit(socket)) {
            DeadlineStream stream(socket, limits);
            std::string received;
            if (upgrade && stream.AsksFor(upgradePath, received)) {
                // The socket is the taker's from here.
                {
                    const std::scoped_lock lock(mutex);
                    openSockets.erase(socket);
                }
                upgrade(socket, std::move(received));
                return true;
            }
            bool isClosed = false;
            isServed = process_request(stream, true, isClosed, nullptr);
        }
        // Closed outside the lock, which every connection takes as it starts and ends: once out of the set, no
        // shutdown reaches the socket.
        {
            const std::scoped_lock lock(mutex);
            openSockets.erase(socket);
        }
        close(socket);
        return isServed;
    }

    bool Admit(socket_t socket) {
        const std::scoped_lock lock(mutex);
        openSockets.insert(socket);
        return !isStopping;
    }

    void CutConnections() {
        const std::scoped_lock lock(mutex);
        isStopping = true;
        for (const socket_t socket : openSockets) {
            shutdown(socket, SHUT_RDWR);
        }
    }

    const ServerLimits& limits;
    const std::string incomingFolder;
    std::thread acceptor;
    std::mutex mutex;
    std::set<socket_t> openSockets;
    bool isStopping = false;
};

Listener::Listener(const std::string& address, int port, const ServerLimits& limits, std::string incomingFolder)
    : http(std::make_unique<Http>(address, port, limits, std::move(incomingFolder))) {}

Listener::~Listener() = default;

void Listener::TakeUpgrades(std::string path, Upgrade take) {
    http->upgradePath = std::move(path);
    http->upgrade = std::move(take);
}

void Listener::Serve(const Router& router) {
    http->Serve(router);
}

int Listener::Port() const {
    return http->port;
}

}  // namespace tavrik::server
