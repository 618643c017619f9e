#pragma once

#include <functional>
#include <vector>

#include "server/http/message.h"

namespace tavrik::server {

struct Backend;

/// Hands each request to the first route that fits, and turns its failures into answers.
class Router {
public:
    using Handler = std::function<Response(Backend&, const Request&)>;

    explicit Router(Backend& backend) : backend(backend) {}

    /// A pattern is a whole path, or the start of one followed by `*`.
    void Add(std::string method, std::string pattern, Handler handler);

    Response Answer(Request request) const;

private:
    struct Route {
        std::string method;
        std::string pattern;
        Handler handler;
    };

    Response Dispatch(Request& request) const;

    Backend& backend;
    std::vector<Route> routes;
};

}  // namespace tavrik::server
