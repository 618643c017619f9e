#include "server/http/listener.h"

#include <fmt/format.h>
#include <httplib.h>
#include <pthread.h>

#include <set>

#include "engine/io/text.h"
#include "server/http/router.h"

namespace tavrik::server {
namespace {

constexpr size_t MaxRequestBytes = 32 << 20;
constexpr size_t WorkerCount = 16;
constexpr time_t SilenceLimitSeconds = 20;

Request ReadRequest(const httplib::Request& from) {
    Request request{.method = from.method == "HEAD" ? "GET" : from.method,
                    .path = from.path,
                    .address = from.remote_addr,
                    .body = from.body};
    for (const auto& [name, value] : from.headers) {
        request.headers.emplace(ToLower(name), value);
    }
    request.fields.insert(from.params.begin(), from.params.end());
    for (const auto& [name, part] : from.files) {
        request.fields.emplace(name, part.content);
    }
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
    Http(const std::string& address, int wantedPort) : port(wantedPort) {
        new_task_queue = [] { return new httplib::ThreadPool(WorkerCount); };
        // The library's default would let two servers share one port.
        set_socket_options([](socket_t socket) {
            const int yes = 1;
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        });
        set_tcp_nodelay(true);
        set_payload_max_length(MaxRequestBytes);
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
            WriteResponse(router.Answer(ReadRequest(request)), response);
        };
        Get(".*", answer).Post(".*", answer).Patch(".*", answer).Put(".*", answer).Delete(".*", answer);
        acceptor = std::thread([this] {
            pthread_setname_np(pthread_self(), ThreadName);
            listen_after_bind();
        });
        // Stopping has no effect before the loop runs.
        while (!is_running()) {
            std::this_thread::yield();
        }
    }

    int port;

private:
    // One request to a connection, so that an idle client holds neither a worker nor the shutdown.
    bool process_and_close_socket(socket_t socket) override {
        const auto serve = [this](httplib::Stream& stream) {
            bool isClosed = false;
            return process_request(stream, true, isClosed, nullptr);
        };
        const bool isServed = Admit(socket) && httplib::detail::process_client_socket(socket, SilenceLimitSeconds, 0,
                                                                                      SilenceLimitSeconds, 0, serve);
        const std::scoped_lock lock(mutex);
        openSockets.erase(socket);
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

    std::thread acceptor;
    std::mutex mutex;
    std::set<socket_t> openSockets;
    bool isStopping = false;
};

Listener::Listener(const std::string& address, int port) : http(std::make_unique<Http>(address, port)) {}

Listener::~Listener() = default;

void Listener::Serve(const Router& router) {
    http->Serve(router);
}

int Listener::Port() const {
    return http->port;
}

}  // namespace tavrik::server
