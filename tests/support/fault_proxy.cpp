/*
 * Runs a small HTTP proxy on the loopback address. An acceptor thread gives each connection a
 * thread of its own, which reads one request, notes it, picks a rule and then sends a canned
 * answer, the server's answer or nothing. The rules, the noted requests and the stalled sockets
 * are shared with the test's thread under one mutex. Network traffic stays outside that lock, so a
 * slow server does not hold up other requests.
 */
#include "tests/support/fault_proxy.h"

#include <arpa/inet.h>
#include <unistd.h>

#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

#include "engine/io/format.h"
#include "engine/io/text.h"

namespace tavrik {
namespace {

// A set fault decides first, then a non-empty answer, which is sent as it stands. With neither, as
// in the default rule for an unmatched request, the request is forwarded.
struct ProxyRule {
    std::string match;
    int timesLeft = 0;
    std::optional<Fault> fault;
    std::string answer;
};

sockaddr_in LoopbackAddress(int port) {
    return {.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
}

// False at the end of the stream and on an error alike. The -1 of an error is raised to 0, as it
// would otherwise become a huge length in append.
bool ReceiveMore(int socket, std::string& bytes) {
    char buffer[65536];
    const ssize_t count = recv(socket, buffer, sizeof buffer, 0);
    bytes.append(buffer, std::max<ssize_t>(count, 0));
    return count > 0;
}

void SendAll(int socket, const std::string& bytes) {
    // Without MSG_NOSIGNAL, a client that has already hung up would end the whole test process
    // with SIGPIPE.
    send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

std::string CannedAnswer(int status, const std::string& body) {
    return Format("HTTP/1.1 {0} Canned\r\nContent-Length: {1}\r\nConnection: close\r\n\r\n{2}", status, body.size(),
                  body);
}

/// With its first line as it came.
std::optional<FaultProxy::Request> ReceiveRequest(int socket) {
    std::string bytes;
    while (!Contains(bytes, "\r\n\r\n")) {
        if (!ReceiveMore(socket, bytes)) {
            return std::nullopt;
        }
    }
    const std::size_t lineEnd = bytes.find("\r\n");
    const std::size_t headEnd = bytes.find("\r\n\r\n");
    // The headers keep the line break of their last line, on which Forward relies. For "GET /
    // HTTP/1.1", "Host: a" and a blank line, lineEnd is 14 and headEnd 23, so 9 bytes are taken
    // from 16: "Host: a" and its break. What was read past the blank line already belongs to the
    // body.
    FaultProxy::Request request{bytes.substr(0, lineEnd), bytes.substr(lineEnd + 2, headEnd - lineEnd),
                                bytes.substr(headEnd + 4)};
    const auto pieces = Split(request.headers, "Content-Length:");
    const std::size_t length = pieces.size() > 1 ? ParseUInt64(Split(pieces[1], "\r")[0]).value_or(0) : 0;
    // Reads just what is still lacking; if the client hangs up early, the shorter body is kept.
    while (request.body.size() < length && ReceiveMore(socket, request.body)) {
    }
    return request;
}

bool RequestMatches(const FaultProxy::Request& request, const std::string& match) {
    return Contains(request.line, match) || Contains(request.body, match);
}

}  // namespace

/// One thread and one request to a connection.
class FaultProxy::Relay {
public:
    explicit Relay(int serverPort) : serverPort(serverPort) {
        sockaddr_in address = LoopbackAddress(0);
        socklen_t size = sizeof address;
        auto* general = reinterpret_cast<sockaddr*>(&address);
        // Binding to port 0 lets the system choose a free port, which getsockname then reports.
        // Listening starts before the acceptor thread, so early connections queue up.
        if (bind(listener, general, size) != 0 || listen(listener, SOMAXCONN) != 0 ||
            getsockname(listener, general, &size) != 0) {
            throw std::runtime_error("The proxy cannot listen");
        }
        port = ntohs(address.sin_port);
        acceptor = std::thread([this] { Accept(); });
    }

    ~Relay() {
        // The order matters. Shutting the listener down makes accept4 fail and ends the acceptor,
        // and only after its join is the connection list no longer changing. Shutting a socket
        // down then wakes a thread waiting in recv on it, and its descriptor is closed after that
        // thread is joined.
        shutdown(listener, SHUT_RDWR);
        acceptor.join();
        for (auto& [socket, thread] : connections) {
            shutdown(socket, SHUT_RDWR);
            thread.join();
            close(socket);
        }
        close(listener);
    }

    int port = 0;
    std::mutex mutex;
    std::vector<ProxyRule> rules;
    std::vector<Request> seen;
    // Sockets whose clients still wait for an answer. The connection list owns them; Heal only
    // shuts them down.
    std::vector<int> stalled;

private:
    void Accept() {
        for (int socket = 0; (socket = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
            connections.emplace_back(socket, std::thread([this, socket] { Serve(socket); }));
        }
    }

    void Serve(int socket) {
        if (const auto request = ReceiveRequest(socket)) {
            const ProxyRule rule = Note(*request, socket);
            if (rule.fault == Fault::Stall) {
                // Leaves the socket open, so the client goes on waiting although this thread ends.
                return;
            }
            SendAll(socket, AnswerFor(*request, rule));
        }
        // Ends the connection for the client but keeps the descriptor, which the destructor
        // closes. Closing it here would free its number for reuse while the list still holds it.
        shutdown(socket, SHUT_RDWR);
    }

    // Works on a copy, so the unescaped line serves matching and records while Serve forwards the
    // line as it came.
    ProxyRule Note(Request request, int socket) {
        const std::scoped_lock lock(mutex);
        // Escaping each plus first makes it survive: "a+b" becomes "a%2Bb" and then "a+b" again.
        request.line = UrlUnescape(Replace(request.line, "+", "%2B"));
        seen.push_back(request);
        // Newest first, passing over rules that are used up. After a lasting NotFound and then an
        // Answer for one time on the same text, the first request gets the answer and the second
        // the 404.
        for (auto rule = rules.rbegin(); rule != rules.rend(); ++rule) {
            if (rule->timesLeft > 0 && RequestMatches(request, rule->match)) {
                --rule->timesLeft;
                if (rule->fault == Fault::Stall) {
                    // Noted under the lock that took the rule, so a Heal that comes later finds
                    // the socket.
                    stalled.push_back(socket);
                }
                // Returned as a copy, because Heal may clear the rules once the lock is released.
                return *rule;
            }
        }
        return {};
    }

    std::string AnswerFor(const Request& request, const ProxyRule& rule) const {
        if (!rule.fault) {
            return rule.answer.empty() ? Forward(request) : rule.answer;
        }
        switch (*rule.fault) {
            case Fault::ServerError:
                return CannedAnswer(500, "Internal Server Error");
            case Fault::NotFound:
                return CannedAnswer(404, "Not Found");
            case Fault::NotJson:
                return CannedAnswer(200, "<html>Sign in to this network</html>");
            case Fault::Cut:
                // The length is counted before the dots are trimmed: 13 bytes are promised and 8
                // come.
                return TrimEnd(CannedAnswer(200, "{\"data\":....."), ".");
            default:
                // The server handles the request, but its answer is dropped and the client sees
                // the connection end without a byte.
                Forward(request);
                return "";
        }
    }

    std::string Forward(const Request& request) const {
        if (serverPort == 0) {
            return CannedAnswer(404, "Not Found");
        }
        const int server = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_in address = LoopbackAddress(serverPort);
        std::string answer;
        if (connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            // Asking the server to close makes the end of its answer the end of the stream, which
            // stops the loop below. The headers bring their own last line break, so one more makes
            // the blank line.
            SendAll(server, request.line + "\r\nConnection: close\r\n" + request.headers + "\r\n" + request.body);
            while (ReceiveMore(server, answer)) {
            }
        }
        close(server);
        return answer;
    }

    const int serverPort;
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    std::thread acceptor;
    std::vector<std::pair<int, std::thread>> connections;
};

FaultProxy::FaultProxy(int serverPort) : relay(std::make_unique<Relay>(serverPort)) {}

// Defined here because unique_ptr needs the complete Relay to delete it.
FaultProxy::~FaultProxy() = default;

int FaultProxy::Port() const {
    return relay->port;
}

std::string FaultProxy::Url() const {
    return Format("http://127.0.0.1:{0}/", Port());
}

void FaultProxy::Inject(const std::string& match, Fault fault, int times) {
    const std::scoped_lock lock(relay->mutex);
    relay->rules.push_back({match, times, fault});
}

void FaultProxy::Answer(const std::string& match, int status, const std::string& body, int times) {
    const std::scoped_lock lock(relay->mutex);
    // Without a fault, AnswerFor sends this text, which is built once and reused for each match.
    relay->rules.push_back({match, times, std::nullopt, CannedAnswer(status, body)});
}

void FaultProxy::Heal() {
    const std::scoped_lock lock(relay->mutex);
    relay->rules.clear();
    // Taking the list empty keeps a second Heal from shutting the same sockets down again.
    for (const int socket : std::exchange(relay->stalled, {})) {
        shutdown(socket, SHUT_RDWR);
    }
}

std::vector<FaultProxy::Request> FaultProxy::Requests(const std::string& match) const {
    const std::scoped_lock lock(relay->mutex);
    // A copy, so the caller can read it without the lock while more requests arrive. A request is
    // in it before its answer is sent.
    std::vector<Request> requests = relay->seen;
    std::erase_if(requests, [&](const Request& request) { return !RequestMatches(request, match); });
    return requests;
}

}  // namespace tavrik
