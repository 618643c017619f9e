#pragma once

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace tavrik {

enum class Fault {
    ServerError,  ///< 500, with a body that is not JSON.
    NotFound,     ///< 404, with a body that is not JSON.
    NotJson,      ///< 200, with a web page.
    Stall,        ///< Never answers.
    Cut,          ///< Begins a 200 and hangs up half way.
    LoseAnswer,   ///< The server does the work, but its answer never arrives.
};

/// Stands between the app and a server on this machine, to watch requests and make some of them fail. Point the app at
/// it with `Http::MapHost(host, proxy.Port())`. A request matches a text that occurs in its first line or its body.
class FaultProxy {
public:
    static constexpr int Always = std::numeric_limits<int>::max();

    struct Request {
        std::string line;     ///< As "GET /path?query HTTP/1.1", unescaped.
        std::string headers;  ///< One to a line.
        std::string body;
    };

    /// Without a server, whatever has no rule is not found.
    explicit FaultProxy(int serverPort = 0);
    ~FaultProxy();

    int Port() const;
    /// As "http://127.0.0.1:PORT/".
    std::string Url() const;

    /// The latest rule that matches holds.
    void Inject(const std::string& match, Fault fault, int times = Always);
    void Answer(const std::string& match, int status, const std::string& body, int times = Always);
    /// Drops every rule, and hangs up on stalled requests.
    void Heal();

    std::vector<Request> Requests(const std::string& match = {}) const;
    int Count(const std::string& match = {}) const { return static_cast<int>(Requests(match).size()); }

private:
    class Relay;

    std::unique_ptr<Relay> relay;
};

}  // namespace tavrik
